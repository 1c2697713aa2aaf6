#pragma once

#include "ui/dialogs/custdialog.h"

// The Bluetooth connection help: a picture of pairing and the steps, closed
// by the cross in its top-right corner.
class TipsDialog : public CustDialog
{
    Q_OBJECT

public:
    explicit TipsDialog(QWidget *parent);
};
