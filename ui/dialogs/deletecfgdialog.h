#pragma once

#include "ui/dialogs/custdialog.h"

class QPushButton;

// Asks whether to delete a local configuration: "delete" accepts, "cancel"
// rejects.
class DeleteCfgDialog : public CustDialog
{
    Q_OBJECT

public:
    explicit DeleteCfgDialog(QWidget *parent);

    QPushButton *cancelButton() const { return m_cancelButton; }
    QPushButton *deleteButton() const { return m_deleteButton; }

private:
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
};
