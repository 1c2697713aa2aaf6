/*
 * Builds the panel shown when the keypad is present but this user may not open its node. It is a
 * white, shadowed frame 560 pixels wide with a title, an explanation, the two udev commands, a
 * copy button with a footnote, and a detail line. setDenial fills the detail line and then fixes
 * the panel's height to its wrapped contents. The copy button puts the commands on the clipboard,
 * reads "Copied" for a while, and then switches back.
 */
#include "ui/welcome/accessdeniedpanel.h"

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// The newline puts the commands on two lines in the label and sends both lines to the clipboard.
const char *const AccessDeniedPanel::kUdevCommands = "sudo udevadm control --reload\n"
                                                     "sudo udevadm trigger --subsystem-match=hidraw";

AccessDeniedPanel::AccessDeniedPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("accessDeniedPanel"));
    // The width is fixed, and setDenial derives the height from it.
    setFixedWidth(560);
    setStyleSheet(QStringLiteral("QFrame#accessDeniedPanel{background:#ffffff;border:1px solid #e6e6e6;"
                                 "border-radius:8px;}"));
    auto *shadow = new QGraphicsDropShadowEffect(this);
    // With no offset, the shadow spreads evenly around all four sides.
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 40));
    shadow->setBlurRadius(16);
    setGraphicsEffect(shadow);

    m_titleLabel = new QLabel(tr("Tavo is connected, but this user may not open it"), this);
    m_titleLabel->setObjectName(QStringLiteral("accessTitle"));
    m_titleLabel->setStyleSheet(QStringLiteral(
        "QLabel{background:transparent;color:#333333;font-size:16px;font-weight:bold;font-family:Microsoft YaHei;}"));

    m_explanationLabel =
        new QLabel(tr("Linux lets a user open the keypad through Tavokit's udev rule. Install the rule (the Tavokit "
                      "package brings it), run these two commands, then plug the receiver in again or reconnect "
                      "the keypad over Bluetooth:"),
                   this);
    m_explanationLabel->setObjectName(QStringLiteral("accessExplanation"));
    // Word wrap makes the height depend on the width, which the height setDenial computes relies
    // on.
    m_explanationLabel->setWordWrap(true);
    m_explanationLabel->setStyleSheet(
        QStringLiteral("QLabel{background:transparent;color:#666666;font-size:13px;font-family:Microsoft YaHei;}"));

    m_commandsLabel = new QLabel(QString::fromLatin1(kUdevCommands), this);
    m_commandsLabel->setObjectName(QStringLiteral("accessCommands"));
    // Mouse selection lets the user copy part of the commands by hand, while the button copies all
    // of them.
    m_commandsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_commandsLabel->setCursor(Qt::IBeamCursor);
    m_commandsLabel->setStyleSheet(
        QStringLiteral("QLabel{background:#F8F8F8;color:#333333;border:1px solid #e6e6e6;border-radius:4px;"
                       "padding:8px 10px;font-size:13px;font-family:\"DejaVu Sans Mono\",monospace;}"));

    // copyText gives the button's resting text, and the timer in copyCommands restores that same
    // text.
    m_copyButton = new QPushButton(copyText(), this);
    m_copyButton->setObjectName(QStringLiteral("accessCopyButton"));
    m_copyButton->setCursor(Qt::PointingHandCursor);
    m_copyButton->setFixedHeight(30);
    m_copyButton->setMinimumWidth(120);
    m_copyButton->setStyleSheet(
        QStringLiteral("QPushButton{background:#0bcdff;color:white;border:none;border-radius:4px;padding:0 14px;"
                       "font-size:13px;font-family:Microsoft YaHei;}"
                       "QPushButton:hover{background:#00b3e2;}"));
    connect(m_copyButton, &QPushButton::clicked, this, &AccessDeniedPanel::copyCommands);

    m_detailLabel = new QLabel(this);
    m_detailLabel->setObjectName(QStringLiteral("accessDetail"));
    m_detailLabel->setWordWrap(true);
    m_detailLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_detailLabel->setStyleSheet(
        QStringLiteral("QLabel{background:transparent;color:#999999;font-size:12px;font-family:Microsoft YaHei;}"));

    m_footnoteLabel = new QLabel(tr("Tavokit opens the keypad by itself as soon as access works."), this);
    m_footnoteLabel->setObjectName(QStringLiteral("accessFootnote"));
    m_footnoteLabel->setWordWrap(true);
    m_footnoteLabel->setStyleSheet(
        QStringLiteral("QLabel{background:transparent;color:#666666;font-size:13px;font-family:Microsoft YaHei;}"));

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(12);
    buttonRow->addWidget(m_copyButton);
    // Stretch factor 1 gives the footnote the rest of the row, so it wraps beside the button.
    buttonRow->addWidget(m_footnoteLabel, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(0);
    layout->addWidget(m_titleLabel);
    layout->addSpacing(8);
    layout->addWidget(m_explanationLabel);
    layout->addSpacing(10);
    layout->addWidget(m_commandsLabel);
    layout->addSpacing(12);
    layout->addLayout(buttonRow);
    layout->addSpacing(12);
    layout->addWidget(m_detailLabel);
}

void AccessDeniedPanel::setDenial(const QString &node, const QString &error)
{
    // The library's text names the node already; without one, the node alone.
    m_detailLabel->setText(error.isEmpty() ? node : error);
    // The wrapped texts decide the height, in the fonts their style sheets
    // give them: layouts around a centred widget would not ask.
    ensurePolished();
    setFixedHeight(heightForWidth(width()));
}

QString AccessDeniedPanel::detail() const
{
    // This is what setDenial set: the error text, or the node when the error was empty. Before any
    // call it is empty.
    return m_detailLabel->text();
}

QString AccessDeniedPanel::copyText()
{
    return tr("Copy commands");
}

void AccessDeniedPanel::copyCommands()
{
    // The clipboard gets the same constant the label shows, not the label's text.
    QApplication::clipboard()->setText(QString::fromLatin1(kUdevCommands));
    m_copyButton->setText(tr("Copied"));
    // After kCopiedFeedbackMs (2000 ms) the timer puts the resting text back. Because the panel is
    // its context, the timer doesn't fire once the panel is gone.
    QTimer::singleShot(kCopiedFeedbackMs, this, [this] { m_copyButton->setText(copyText()); });
}
