/*
 * Base of the hover buttons. It stores the icon path, sets the pointing-hand cursor, and calls the
 * subclass's showLook(true) on mouse enter and showLook(false) on leave.
 */
#include "ui/controls/custhoverwidget.h"

CustHoverWidget::CustHoverWidget(QWidget *parent, const QString &iconPath) : QWidget(parent), m_iconPath(iconPath)
{
    setCursor(Qt::PointingHandCursor);
}

QPixmap CustHoverWidget::icon(bool hovered) const
{
    return QPixmap(hovered ? m_iconPath + QLatin1String("-selected") : m_iconPath);
}

void CustHoverWidget::enterEvent(QEvent *event)
{
    showLook(true);
    QWidget::enterEvent(event);
}

void CustHoverWidget::leaveEvent(QEvent *event)
{
    showLook(false);
    QWidget::leaveEvent(event);
}
