#include "ui/controls/namefield.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {
// The margins a line edit keeps around its line of text (its own constants).
const int kHorizontalMargin = 2;
} // namespace

NameField::NameField(QWidget *parent) : CustLineEdit(parent) {}

void NameField::setName(const QString &name)
{
    setText(name);
    if (!hasFocus())
        showBeginning();
}

QString NameField::shownText() const
{
    const QString whole = text();
    if (hasFocus() || whole.isEmpty())
        return whole;
    // The line edit scrolls once the text and its cursor no longer fit.
    const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    const int width = lineRect().width();
    const QFontMetrics metrics = fontMetrics();
    if (metrics.horizontalAdvance(whole) + 1 + cursorWidth <= width)
        return whole;
    return metrics.elidedText(whole, Qt::ElideRight, width - 1 - cursorWidth);
}

QRect NameField::lineRect() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    const QFontMetrics metrics = fontMetrics();
    const int lineHeight = qMax(metrics.boundingRect(text()).height(), metrics.height());
    const int top = contents.y() + (contents.height() - lineHeight + 1) / 2;
    return QRect(contents.x() + kHorizontalMargin, top, contents.width() - 2 * kHorizontalMargin, lineHeight);
}

void NameField::paintEvent(QPaintEvent *event)
{
    const QString shown = shownText();
    if (shown == text()) {
        CustLineEdit::paintEvent(event);
        return;
    }
    // The line edit's own look (panel, colour, font, baseline), with the
    // shortened text in place of its scrolled one.
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect line = lineRect();
    painter.setClipRect(line);
    painter.setPen(palette().text().color());
    painter.drawText(QPoint(line.x(), line.y() + fontMetrics().ascent()), shown);
}

void NameField::focusInEvent(QFocusEvent *event)
{
    // The press that gave the focus comes next: it selects the whole name.
    m_selectOnPress = event->reason() == Qt::MouseFocusReason;
    CustLineEdit::focusInEvent(event);
}

void NameField::focusOutEvent(QFocusEvent *event)
{
    CustLineEdit::focusOutEvent(event);
    m_selectOnPress = false;
    // Back to the beginning, unless only a menu opened or the window went
    // to the background in the middle of typing.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        showBeginning();
}

void NameField::mousePressEvent(QMouseEvent *event)
{
    if (m_selectOnPress) {
        m_selectOnPress = false;
        m_pressSelectedAll = true;
        selectAll();
        event->accept();
        return;
    }
    CustLineEdit::mousePressEvent(event);
}

void NameField::mouseMoveEvent(QMouseEvent *event)
{
    // A hand shaking during that first click does not shrink the selection.
    if (m_pressSelectedAll) {
        event->accept();
        return;
    }
    CustLineEdit::mouseMoveEvent(event);
}

void NameField::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressSelectedAll) {
        m_pressSelectedAll = false;
        event->accept();
        return;
    }
    CustLineEdit::mouseReleaseEvent(event);
}

void NameField::showBeginning()
{
    setCursorPosition(0);
}
