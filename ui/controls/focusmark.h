#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// The keyboard focus drawn in the program's own look: a 2-pixel accent ring
// with round corners around the control that has the focus (in a list,
// around its current row). It is shown only while the keyboard is in use,
// from a navigation key (Tab, Shift+Tab, the arrows) until the next mouse
// press, so that nothing looks different to a user of the mouse.
//
// It also lets Enter press the focused push button outside dialogs, as
// Space does (dialogs press their focused button on Enter themselves).
//
// One per application; it watches every event of the application.
class FocusMark : public QObject
{
    Q_OBJECT

public:
    explicit FocusMark(QObject *parent = nullptr);
    ~FocusMark() override;

    // Whether the mark is on view, and around which widget.
    bool isShown() const;
    QWidget *markedWidget() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    void placeLater();
    void hideRing();

    QPointer<QWidget> m_ring;
    QPointer<QWidget> m_target;
    bool m_keyboard = false;
    bool m_placePending = false;
};
