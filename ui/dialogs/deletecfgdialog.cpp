/*
 * Builds the confirmation dialog for deleting a configuration: icon, one question line, and a
 * cancel and delete row laid out by CustButtonStyle::buttonRow. The answer is only the dialog
 * result, with delete accepting and cancel rejecting, and both buttons are exposed to the owner.
 */
#include "ui/dialogs/deletecfgdialog.h"

#include "ui/controls/custbuttonstyle.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DeleteCfgDialog::DeleteCfgDialog(QWidget *parent) : CustDialog(parent, QSize(302, 180))
{
    QLabel *icon = makeMessageIcon(innerFrame());

    auto *text = new QLabel(tr("are you sure to delete this cfg?"), innerFrame());
    text->setObjectName(QStringLiteral("messageLabel"));
    text->setStyleSheet(
        QStringLiteral("QLabel{border:none;font-size:14px;font-family:Microsoft YaHei;color:#333333;}"));

    // Cancel comes first and is the default: Enter alone never deletes.
    m_cancelButton = new QPushButton(tr("cancel"), innerFrame());
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    CustButtonStyle::apply(m_cancelButton, CustButtonStyle::Look::White);
    m_cancelButton->setDefault(true);
    m_deleteButton = new QPushButton(tr("delete"), innerFrame());
    m_deleteButton->setObjectName(QStringLiteral("deleteButton"));
    CustButtonStyle::apply(m_deleteButton, CustButtonStyle::Look::Blue);

    auto *layout = new QVBoxLayout(innerFrame());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addSpacing(20);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    layout->addWidget(text, 0, Qt::AlignHCenter);
    // The stretch absorbs the spare height of the fixed 302 by 180 size, keeping icon and text at
    // the top and the buttons 18 pixels above the bottom.
    layout->addStretch();
    layout->addLayout(CustButtonStyle::buttonRow(m_cancelButton, m_deleteButton));
    layout->addSpacing(18);

    // Neither button deletes anything itself; the owner acts on the result exec() returns.
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_deleteButton, &QPushButton::clicked, this, &QDialog::accept);
}
