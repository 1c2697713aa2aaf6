#pragma once

#include <QLabel>

class QEvent;
class QMouseEvent;

// A label that reports the mouse entering (sigShow), leaving (sigHide) and a
// click, which it sends when a mouse button is released.
class CustClickLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CustClickLabel(QWidget *parent = nullptr);

signals:
    void clicked();
    void sigShow();
    void sigHide();

protected slots:
    void mouseReleaseEvent(QMouseEvent *event) override;

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
};
