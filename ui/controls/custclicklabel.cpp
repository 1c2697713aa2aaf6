#include "ui/controls/custclicklabel.h"

#include <QMouseEvent>

CustClickLabel::CustClickLabel(QWidget *parent) : QLabel(parent) {}

void CustClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void CustClickLabel::enterEvent(QEvent *event)
{
    emit sigShow();
    QLabel::enterEvent(event);
}

void CustClickLabel::leaveEvent(QEvent *event)
{
    emit sigHide();
    QLabel::leaveEvent(event);
}
