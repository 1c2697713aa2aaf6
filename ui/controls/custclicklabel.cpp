#include "ui/controls/custclicklabel.h"

#include <QKeyEvent>
#include <QMouseEvent>

CustClickLabel::CustClickLabel(QWidget *parent) : QLabel(parent)
{
    // Reached with Tab only: a click keeps the focus where it was.
    setFocusPolicy(Qt::TabFocus);
}

void CustClickLabel::addActivationKey(int key)
{
    m_activationKeys.append(key);
}

void CustClickLabel::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() == Qt::NoModifier && m_activationKeys.contains(event->key())) {
        event->accept();
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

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
