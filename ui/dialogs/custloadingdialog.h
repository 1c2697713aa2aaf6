#pragma once

#include "ui/dialogs/custdialog.h"

// A box with the loading animation and a text, shown while a background
// task runs. Only its owner closes it (or deletes it, which also ends a
// modal run); the user cannot dismiss it.
class CustLoadingDialog : public CustDialog
{
    Q_OBJECT

public:
    CustLoadingDialog(QWidget *parent, const QString &text);
};
