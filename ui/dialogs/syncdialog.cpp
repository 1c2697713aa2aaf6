/*
 * Builds the slot-replacement dialog: two rich-text titles, three NameLineEdit rows, and cancel
 * and accept buttons. m_rows holds the rows in layout order, and each row's click reaches
 * onRowClicked, which stores its index in m_selectedIndex and highlights that row alone. setName
 * fills the rows from the owner's list; onAcceptClicked refuses while the index is still -1,
 * otherwise emits selectedIndex and accepts.
 */
#include "ui/dialogs/syncdialog.h"

#include "ui/controls/custbuttonstyle.h"
#include "ui/dialogs/custmsgdialog.h"
#include "ui/dialogs/namelineedit.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLabel *makeTitle(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    // The catalog's titles colour one word with a font element.
    label->setTextFormat(Qt::RichText);
    label->setText(text);
    label->setStyleSheet(QStringLiteral("QLabel{background:transparent;font-size:14px;color:#333333;"
                                        "font-family:Microsoft YaHei;font-weight:bold;}"));
    return label;
}
} // namespace

SyncDialog::SyncDialog(QWidget *parent) : CustDialog(parent, QSize(302, 295))
{
    QLabel *title = makeTitle(tr("tavo supports only three config"), QStringLiteral("titleLabel"), innerFrame());
    QLabel *subtitle = makeTitle(tr("select the config to be replaced"), QStringLiteral("subtitleLabel"), innerFrame());

    m_row1 = new NameLineEdit(innerFrame());
    m_row2 = new NameLineEdit(innerFrame());
    m_row3 = new NameLineEdit(innerFrame());
    // This list fixes the indices: the top row is 0, and that position is what selectedIndex
    // reports.
    m_rows = {m_row1, m_row2, m_row3};
    for (int i = 0; i < m_rows.size(); ++i) {
        NameLineEdit *row = m_rows.at(i);
        row->setObjectName(QStringLiteral("slotRow%1").arg(i));
        // Capturing the row lets one slot serve all three rows.
        connect(row, &NameLineEdit::clicked, this, [this, row] { onRowClicked(row); });
    }

    m_cancelButton = new QPushButton(tr("cancel"), innerFrame());
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    CustButtonStyle::apply(m_cancelButton, CustButtonStyle::Look::White);
    // Accept is the default, so Enter presses it, and it still refuses until a row is chosen.
    m_cancelButton->setAutoDefault(false);
    m_acceptButton = new QPushButton(tr("accept"), innerFrame());
    m_acceptButton->setObjectName(QStringLiteral("acceptButton"));
    CustButtonStyle::apply(m_acceptButton, CustButtonStyle::Look::Blue);
    m_acceptButton->setDefault(true);

    auto *layout = new QVBoxLayout(innerFrame());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addSpacing(28);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addSpacing(2);
    layout->addWidget(subtitle, 0, Qt::AlignHCenter);
    layout->addSpacing(10);
    layout->addWidget(m_row1, 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    layout->addWidget(m_row2, 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    layout->addWidget(m_row3, 0, Qt::AlignHCenter);
    layout->addSpacing(32);
    layout->addLayout(CustButtonStyle::buttonRow(m_cancelButton, m_acceptButton));
    layout->addStretch();

    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_acceptButton, &QPushButton::clicked, this, &SyncDialog::onAcceptClicked);
}

void SyncDialog::setName(const QStringList &names)
{
    // Extra names are ignored and rows past a short list keep their text: two names fill rows 0
    // and 1 and leave row 2 unchanged.
    const int count = qMin(names.size(), m_rows.size());
    for (int i = 0; i < count; ++i) {
        m_rows.at(i)->setText(names.at(i));
        m_rows.at(i)->setAccessibleName(names.at(i));
    }
}

void SyncDialog::onRowClicked(NameLineEdit *row)
{
    m_selectedIndex = m_rows.indexOf(row);
    // Every row is restyled, so picking a new row drops the old row's highlight.
    for (NameLineEdit *each : qAsConst(m_rows))
        each->setSelected(each == row);
}

void SyncDialog::onAcceptClicked()
{
    if (m_selectedIndex == -1) {
        // The refusal returns without closing the dialog, so a row can still be picked.
        CustMsgDialog message(this, tr("Please select one of them to replace"));
        message.exec();
        return;
    }
    emit selectedIndex(m_selectedIndex);
    accept();
}
