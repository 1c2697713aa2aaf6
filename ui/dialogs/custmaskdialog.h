#pragma once

#include "ui/dialogs/custdialog.h"

// A dark veil over the whole page area with a white box holding the loading
// animation and a text, shown while a long task runs. Only its owner closes
// it. It takes the size and place of the main page stack; without one (no
// main window yet) it covers its parent, or is just large enough for the box.
class CustMaskDialog : public CustDialog
{
    Q_OBJECT

public:
    CustMaskDialog(QWidget *parent, const QString &text);

    static QSize veilSize(const QWidget *parent);
};
