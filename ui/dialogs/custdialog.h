#pragma once

#include <QDialog>
#include <QSize>

class QCloseEvent;
class QColor;
class QFrame;
class QKeyEvent;
class QLabel;
class QGraphicsDropShadowEffect;
class QPaintEvent;
class QVBoxLayout;

// The frame shared by the program's modal dialogs: a frameless, translucent
// tool window of fixed size, centred over the main window's page area, with
// a white rounded inner panel (inset 5 pixels, carrying a soft shadow) on
// which the subclass sets its layout.
//
// Where windows cannot be see-through (no compositing manager, see
// Translucency) the dialog is opaque instead: the panel fills the whole
// window, with square corners and a grey edge in place of the shadow.
class CustDialog : public QDialog
{
    Q_OBJECT

public:
    enum Option {
        NoOption = 0x0,
        // No inner panel and no shadow: the dialog paints its own background.
        NoInnerFrame = 0x1,
        // Leave the placement to the framework (over the parent window).
        DefaultPlacement = 0x2,
        // Only the owner closes it (a task is running): Escape and a close
        // request from the window system are ignored.
        OwnerCloses = 0x4,
    };
    Q_DECLARE_FLAGS(Options, Option)

    CustDialog(QWidget *parent, const QSize &size, Options options = NoOption);

    // The visible panel; null with NoInnerFrame.
    QFrame *innerFrame() const { return m_innerFrame; }
    // False when the dialog is drawn opaque.
    bool isTranslucent() const { return m_translucent; }

    // The panel's style without translucency: the panel's declarations,
    // with square corners and a visible edge for the panel itself.
    static QString opaquePanelStyle(const QString &declarations);

    // Where the frame puts a dialog of the given size: centred over the main
    // page stack, in global coordinates. False when there is no page stack.
    static bool centredOverPages(const QSize &size, QPoint *topLeft);

protected:
    // The panel's style sheet (declarations only, as the frame's own).
    void setInnerFrameStyle(const QString &style);
    // The panel's shadow; nothing when the dialog is opaque.
    void setInnerFrameShadow(const QColor &color, qreal blurRadius);

    // Builds the message column used by the message and confirmation
    // dialogs: the text split at each backslash-n pair into centred labels
    // 5 pixels apart, closed by a stretch. A real line break stays in its
    // label, which wraps by itself. The first label gets minimumWidth.
    static QVBoxLayout *buildMessageBox(QWidget *labelParent, const QString &text, int minimumWidth);

    // The 32 x 32 message icon ":/img/icon-msg" of the message, confirmation
    // and delete dialogs.
    static QLabel *makeMessageIcon(QWidget *parent);

    // Style sheets reach subclasses of QDialog only through this.
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    Options m_options;
    bool m_translucent = true;
    QFrame *m_innerFrame = nullptr;
    QGraphicsDropShadowEffect *m_shadow = nullptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CustDialog::Options)
