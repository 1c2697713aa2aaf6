/*
 * A clickable label. A mouse release and the activation keys emit clicked, and entering and
 * leaving emit sigShow and sigHide. Plain text is painted here rather than by QLabel, so a label
 * that can take the focus draws it where one without focus would.
 */
#include "ui/controls/custclicklabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>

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
    // Only presses without modifiers count, so Shift+Space or Ctrl+Enter fall through to QLabel.
    if (event->modifiers() == Qt::NoModifier && m_activationKeys.contains(event->key())) {
        event->accept();
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void CustClickLabel::paintEvent(QPaintEvent *event)
{
    const bool richText = textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(text()));
    // Rich text, a pixmap, a movie or empty text keep QLabel's own painting; only plain text takes
    // the path below.
    if (text().isEmpty() || richText || !pixmap(Qt::ReturnByValue).isNull() || movie()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    // This is the inset QLabel itself uses: the contents rect shrunk by margin on every side. For
    // example, margin 3 on a 100 x 20 contents rect leaves 94 x 14.
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    QStyleOption option;
    option.initFrom(this);
    int flags = int(QStyle::visualAlignment(layoutDirection(), alignment()));
    flags |= text().isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    style()->drawItemText(&painter, area, flags, option.palette, isEnabled(), text(), foregroundRole());
}

void CustClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // The release of any mouse button clicks, and the event still goes on to QLabel afterwards.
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
