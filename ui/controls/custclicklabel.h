#pragma once

#include <QLabel>
#include <QList>

class QEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;

// A label that reports the mouse entering (sigShow), leaving (sigHide) and a
// click, which it sends when a mouse button is released. Tab reaches it, and
// Enter or Space clicks it (as do the keys given to addActivationKey).
class CustClickLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CustClickLabel(QWidget *parent = nullptr);

    // One more key that clicks the label while it has the focus.
    void addActivationKey(int key);

signals:
    void clicked();
    void sigShow();
    void sigHide();

protected slots:
    void mouseReleaseEvent(QMouseEvent *event) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // A label that may take the focus keeps its text in a text document,
    // which QLabel draws a few pixels lower than plain text (clipped in a
    // label as high as its font): plain text is drawn here as a label that
    // takes no focus draws it.
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QList<int> m_activationKeys{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space};
};
