/*
 * A bordered icon-and-text button. The constructor builds a centred row of an icon label and a
 * text label. CustHoverWidget calls showLook on mouse enter and leave to restyle the border, icon
 * and text. A mouse press or a press key emits clicked. Both labels must exist before the
 * constructor's showLook(false) call, because showLook uses them.
 */
#include "ui/controls/custborderbutton.h"

#include "ui/controls/presskey.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

CustBorderButton::CustBorderButton(QWidget *parent, const QString &iconPath, const QString &text)
    : CustHoverWidget(parent, iconPath)
{
    setFixedSize(120, 28);
    setAttribute(Qt::WA_StyledBackground);

    m_iconLabel = new QLabel(this);
    m_iconLabel->setObjectName(QStringLiteral("icon"));
    m_iconLabel->setFixedSize(16, 16);
    m_iconLabel->setStyleSheet(QStringLiteral("QLabel{border:none;}"));
    m_textLabel = new QLabel(text, this);
    m_textLabel->setObjectName(QStringLiteral("text"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretches on both sides centre the icon and text within the fixed 120-pixel width.
    layout->addStretch();
    layout->addWidget(m_iconLabel);
    layout->addSpacing(2);
    layout->addWidget(m_textLabel);
    layout->addStretch();

    setFocusPolicy(Qt::TabFocus);
    showLook(false);
}

void CustBorderButton::mousePressEvent(QMouseEvent *event)
{
    emit clicked();
    event->accept();
}

void CustBorderButton::showLook(bool hovered)
{
    const QLatin1String colour(hovered ? "#0bcdff" : "#b5b5b5");
    // A widget's style sheet also reaches its children, so this QWidget rule matches the labels
    // too; that is why they set border:none in their own sheets.
    setStyleSheet(QStringLiteral("QWidget{border:1px solid %1;border-radius:4px;background:transparent;}").arg(colour));
    m_iconLabel->setPixmap(icon(hovered));
    m_textLabel->setStyleSheet(
        QStringLiteral("QLabel{border:none;font-size:14px;font-family:Microsoft YaHei;color:%1;}")
            .arg(QLatin1String(hovered ? "#0bcdff" : "#333333")));
}

void CustBorderButton::keyPressEvent(QKeyEvent *event)
{
    if (isPressKey(event)) {
        event->accept();
        emit clicked();
        return;
    }
    CustHoverWidget::keyPressEvent(event);
}
