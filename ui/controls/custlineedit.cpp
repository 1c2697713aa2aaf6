/*
 * A line edit with its context menu turned off. It emits focusIn or focusOut before passing the
 * focus event on to QLineEdit.
 */
#include "ui/controls/custlineedit.h"

#include <QFocusEvent>

CustLineEdit::CustLineEdit(QWidget *parent) : QLineEdit(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
}

void CustLineEdit::focusInEvent(QFocusEvent *event)
{
    emit focusIn();
    QLineEdit::focusInEvent(event);
}

void CustLineEdit::focusOutEvent(QFocusEvent *event)
{
    emit focusOut();
    QLineEdit::focusOutEvent(event);
}
