#pragma once

#include "ui/dialogs/custdialog.h"

// A question with an icon, "cancel" (rejects) and "confirm" (accepts). A
// backslash-n pair in the text starts a new centred line.
class CustConfirmDialog : public CustDialog
{
    Q_OBJECT

public:
    CustConfirmDialog(QWidget *parent, const QString &text);
};
