/*
 * Builds the new-configuration name prompt: a title with a length hint, one name field whose input
 * rule NameFieldRule installs, and cancel and create buttons. Create runs onCreateClicked, which
 * strips spaces and checks the name, then either shows a message through refuse or emits sigName
 * and accepts. showEvent and refuse both end in focusName, so the field has focus and its text
 * selected whenever the prompt comes back to the front.
 */
#include "ui/dialogs/newcfgdialog.h"

#include "ui/controls/custbuttonstyle.h"
#include "ui/controls/namefieldrule.h"
#include "ui/dialogs/custmsgdialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

NewCfgDialog::NewCfgDialog(QWidget *parent, NameCheck isTaken)
    : CustDialog(parent, QSize(302, 180)), m_isTaken(std::move(isTaken))
{
    auto *title = new QLabel(tr("new cfg name"), innerFrame());
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setStyleSheet(QStringLiteral(
        "QLabel{border:none;font-size:14px;font-weight:bold;font-family:Microsoft YaHei; color:#333333}"));
    auto *hint = new QLabel(tr("maximum number of characters is 4"), innerFrame());
    hint->setObjectName(QStringLiteral("hintLabel"));
    hint->setStyleSheet(
        QStringLiteral("QLabel{border:none; font-size:10px;font-family:Microsoft YaHei;color:#b5b5b5;}"));

    m_nameField = new QLineEdit(innerFrame());
    // The field's accessible name and description reuse the translated title and hint texts.
    m_nameField->setAccessibleName(title->text());
    m_nameField->setAccessibleDescription(hint->text());
    m_nameField->setObjectName(QStringLiteral("nameField"));
    m_nameField->setFixedHeight(36);
    m_nameField->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_nameField->setStyleSheet(
        QStringLiteral("QLineEdit{border:1px solid #0bcdff;border-radius:4px;background:transparent;}"
                       "QLineEdit{padding-left:12px;font-size:14px;font-family:Microsoft YaHei;color:#333333;}"));
    NameFieldRule::install(m_nameField);

    m_cancelButton = new QPushButton(tr("cancel"), innerFrame());
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    CustButtonStyle::apply(m_cancelButton, CustButtonStyle::Look::White);
    // Cancel is not auto-default and create is the default, so Enter in the field runs the create
    // check rather than cancelling.
    m_cancelButton->setAutoDefault(false);
    m_createButton = new QPushButton(tr("create"), innerFrame());
    m_createButton->setObjectName(QStringLiteral("createButton"));
    CustButtonStyle::apply(m_createButton, CustButtonStyle::Look::Blue);
    m_createButton->setDefault(true);

    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(0);
    titleRow->addWidget(title, 0, Qt::AlignVCenter);
    titleRow->addSpacing(6);
    titleRow->addWidget(hint, 0, Qt::AlignBottom);
    titleRow->addStretch();

    auto *layout = new QVBoxLayout(innerFrame());
    layout->setContentsMargins(34, 28, 34, 0);
    layout->setSpacing(0);
    layout->addLayout(titleRow);
    layout->addStretch();
    layout->addWidget(m_nameField);
    layout->addStretch();
    layout->addLayout(CustButtonStyle::buttonRow(m_cancelButton, m_createButton));
    layout->addSpacing(18);

    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_createButton, &QPushButton::clicked, this, &NewCfgDialog::onCreateClicked);
}

void NewCfgDialog::showEvent(QShowEvent *event)
{
    CustDialog::showEvent(event);
    // Activating the dialog before focusing lets typing go straight into the name field once it
    // shows.
    activateWindow();
    focusName();
}

void NewCfgDialog::onCreateClicked()
{
    // Spaces are never part of a name: "My Pen" becomes "MyPen". The
    // full-width space of Chinese input methods counts as a space too.
    QString name;
    const QString typed = m_nameField->text();
    for (const QChar c : typed) {
        if (!c.isSpace())
            name += c;
    }
    // The cleaned name is written back, so typing " a b " leaves "ab" in the field, and a refused
    // name stays there to be corrected.
    m_nameField->setText(name);

    if (name.isEmpty()) {
        refuse(tr("config name cannot be empty"));
        return;
    }
    // With no isTaken given (the default), the check is skipped and any non-empty name passes.
    if (m_isTaken && m_isTaken(name)) {
        refuse(tr("config name") + name + tr("has already exists"));
        return;
    }
    // sigName fires before accept(), so receivers get the name while exec() has not yet returned.
    emit sigName(name);
    accept();
}

void NewCfgDialog::refuse(const QString &message)
{
    // The message runs its own modal loop; after it closes, the prompt is reactivated and the
    // field reselected so the user can retype at once.
    CustMsgDialog messageDialog(this, message);
    messageDialog.exec();
    activateWindow();
    focusName();
}

void NewCfgDialog::focusName()
{
    // Selecting all before focusing means the next keystroke replaces the whole name.
    m_nameField->selectAll();
    m_nameField->setFocus();
}
