/*
 * A frameless icon-and-text button. It lays out an icon label and a text label from the left,
 * showLook restyles them when CustHoverWidget reports enter and leave, and a mouse press or a
 * press key emits clicked. The labels must exist before the constructor's showLook(false) call.
 */
#include "ui/controls/custiconbutton.h"

#include "ui/controls/presskey.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

CustIconButton::CustIconButton(QWidget *parent, const QString &iconPath, const QString &text, int fontSize)
    : CustHoverWidget(parent, iconPath), m_text(text), m_fontSize(fontSize)
{
    // Preferred in both directions lets a layout size the button from its labels' hints, where the
    // border button uses a fixed size instead.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    m_iconLabel = new QLabel(this);
    m_iconLabel->setObjectName(QStringLiteral("icon"));
    m_textLabel = new QLabel(text, this);
    m_textLabel->setObjectName(QStringLiteral("text"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_iconLabel);
    layout->addSpacing(4);
    layout->addWidget(m_textLabel);

    setFocusPolicy(Qt::TabFocus);
    showLook(false);
}

void CustIconButton::mousePressEvent(QMouseEvent *event)
{
    emit clicked();
    event->accept();
}

void CustIconButton::showLook(bool hovered)
{
    m_iconLabel->setPixmap(icon(hovered));
    // The style sheet is rebuilt on each change of look, so the font size given to the constructor
    // holds in both looks.
    m_textLabel->setStyleSheet(QStringLiteral("QLabel{font-size:%1px;font-family:Microsoft YaHei;color:%2;}")
                                   .arg(m_fontSize)
                                   .arg(QLatin1String(hovered ? "#0bcdff" : "#555555")));
}

void CustIconButton::keyPressEvent(QKeyEvent *event)
{
    if (isPressKey(event)) {
        event->accept();
        emit clicked();
        return;
    }
    CustHoverWidget::keyPressEvent(event);
}
