#pragma once

#include "ui/dialogs/custdialog.h"

// A message with an icon and an "ok" button; "ok" accepts. A backslash-n
// pair in the text starts a new centred line.
class CustMsgDialog : public CustDialog
{
    Q_OBJECT

public:
    CustMsgDialog(QWidget *parent, const QString &text);

    // Lets the user select and copy the message's lines (an address to
    // open by hand, for instance).
    void setTextSelectable();
};
