/*
 * Builds a fixed 302 by 180 message dialog: an icon, the message lines and a single ok button
 * stacked in one column inside CustDialog's inner frame. Ok accepts, so exec() returns Accepted
 * through it, and setTextSelectable works on the lines already built by the constructor.
 */
#include "ui/dialogs/custmsgdialog.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CustMsgDialog::CustMsgDialog(QWidget *parent, const QString &text) : CustDialog(parent, QSize(302, 180))
{
    QLabel *icon = makeMessageIcon(innerFrame());

    auto *okButton = new QPushButton(tr("ok"), innerFrame());
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setFixedSize(230, 28);
    okButton->setCursor(Qt::PointingHandCursor);
    okButton->setStyleSheet(QStringLiteral("QPushButton{border-radius:4px;color:#ffffff;background:#0bcdff;"
                                           "font-size:14px;font-family:Microsoft YaHei;}"));
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(innerFrame());
    layout->setContentsMargins(20, 0, 20, 0);
    layout->setSpacing(0);
    layout->addSpacing(20);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addSpacing(6);
    layout->addLayout(buildMessageBox(innerFrame(), text, 250));
    // The stretch takes whatever height the lines leave, keeping the ok button 18 pixels above the
    // bottom however many lines there are.
    layout->addStretch();
    layout->addWidget(okButton, 0, Qt::AlignHCenter);
    layout->addSpacing(18);
}

void CustMsgDialog::setTextSelectable()
{
    // findChildren searches every descendant of the inner frame, so lines nested inside the layout
    // from buildMessageBox are found too.
    const QList<QLabel *> labels = innerFrame()->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (label->objectName().startsWith(QLatin1String("messageLine")))
            label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
}
