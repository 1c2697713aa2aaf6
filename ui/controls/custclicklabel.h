#pragma once

#include <QLabel>
#include <QList>

class QEvent;
class QKeyEvent;
class QMouseEvent;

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
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QList<int> m_activationKeys{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space};
};
