/*
 * Lays out a confirmation dialog on the frame's inner panel: message icon, message column, then a
 * cancel and confirm button row near the bottom. Cancel rejects and confirm accepts, so exec()
 * returns QDialog::Rejected or QDialog::Accepted to the caller.
 */
#include "ui/dialogs/custconfirmdialog.h"

#include "ui/controls/custbuttonstyle.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CustConfirmDialog::CustConfirmDialog(QWidget *parent, const QString &text) : CustDialog(parent, QSize(302, 180))
{
    QLabel *icon = makeMessageIcon(innerFrame());

    auto *cancelButton = new QPushButton(tr("cancel"), innerFrame());
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    CustButtonStyle::apply(cancelButton, CustButtonStyle::Look::White);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *confirmButton = new QPushButton(tr("confirm"), innerFrame());
    confirmButton->setObjectName(QStringLiteral("confirmButton"));
    CustButtonStyle::apply(confirmButton, CustButtonStyle::Look::Blue);
    connect(confirmButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(innerFrame());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addSpacing(20);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addSpacing(6);
    // 230 pixels is the first line's minimum width inside the 292-wide panel of a translucent
    // 302-wide dialog.
    layout->addLayout(buildMessageBox(innerFrame(), text, 230));
    // The stretch pushes the buttons to the bottom, 18 pixels above the panel's edge.
    layout->addStretch();
    layout->addLayout(CustButtonStyle::buttonRow(cancelButton, confirmButton));
    layout->addSpacing(18);
}
