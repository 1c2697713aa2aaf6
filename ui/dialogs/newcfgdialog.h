#pragma once

#include "ui/dialogs/custdialog.h"

#include <QString>

#include <functional>

class QLineEdit;
class QPushButton;
class QShowEvent;

// Asks for the name of a new local configuration. "create" takes the name
// without its spaces and refuses an empty name or one that isTaken says is
// in use (the local store's names, for the owner to tell), keeping the
// dialog open; an accepted name is sent with sigName before the dialog is
// accepted.
class NewCfgDialog : public CustDialog
{
    Q_OBJECT

public:
    using NameCheck = std::function<bool(const QString &name)>;

    explicit NewCfgDialog(QWidget *parent, NameCheck isTaken = {});

    QLineEdit *nameField() const { return m_nameField; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QPushButton *createButton() const { return m_createButton; }

signals:
    void sigName(QString name);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onCreateClicked();
    void refuse(const QString &message);
    void focusName();

    QLineEdit *m_nameField = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_createButton = nullptr;
    NameCheck m_isTaken;
};
