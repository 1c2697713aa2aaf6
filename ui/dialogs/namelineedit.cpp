#include "ui/dialogs/namelineedit.h"

#include "ui/controls/presskey.h"

#include <QKeyEvent>
#include <QMouseEvent>

NameLineEdit::NameLineEdit(QWidget *parent) : QLineEdit(parent)
{
    setFixedSize(224, 36);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches it (a click leaves the focus where it is); Enter or Space
    // chooses it as a click does.
    setFocusPolicy(Qt::TabFocus);
    setAlignment(Qt::AlignCenter);
    // A slot row is a choice, not a field: no typing, pasting or dropping
    // can change the name shown.
    setReadOnly(true);
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setStyleSheet(normalStyle());
}

QString NameLineEdit::normalStyle()
{
    return QStringLiteral("QLineEdit{background:#ffffff;border:1px solid #0bcdff;border-radius:4px;color:#333333;"
                          "font-size:14px;font-family:Microsoft YaHei;font-weight:bold;}");
}

QString NameLineEdit::selectedStyle()
{
    return QStringLiteral("QLineEdit{background:#0bcdff;border:1px solid #0bcdff;border-radius:4px;color:#ffffff;"
                          "font-size:14px;font-family:Microsoft YaHei;font-weight:bold;}");
}

void NameLineEdit::setSelected(bool selected)
{
    m_selected = selected;
    setStyleSheet(selected ? selectedStyle() : normalStyle());
}

void NameLineEdit::enterEvent(QEvent *event)
{
    setStyleSheet(selectedStyle());
    QLineEdit::enterEvent(event);
}

void NameLineEdit::leaveEvent(QEvent *event)
{
    setStyleSheet(m_selected ? selectedStyle() : normalStyle());
    QLineEdit::leaveEvent(event);
}

void NameLineEdit::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QLineEdit::mousePressEvent(event);
}

void NameLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (isPressKey(event)) {
        event->accept();
        emit clicked();
        return;
    }
    // Escape and the rest go on to the dialog.
    event->ignore();
}
