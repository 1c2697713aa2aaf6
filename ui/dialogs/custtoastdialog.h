#pragma once

#include "ui/dialogs/custdialog.h"

class QShowEvent;
class QTimer;

// A short notice on a dark panel that closes and deletes itself one second
// after it is shown. Create it with new; a modal run returns by itself.
class CustToastDialog : public CustDialog
{
    Q_OBJECT

public:
    CustToastDialog(QWidget *parent, const QString &text);

    static constexpr int kLifetimeMs = 1000;
    // The widest line of text, inside the panel's 292 pixels.
    static constexpr int kMaxLineWidth = 268;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onExpired();

    QTimer *m_lifetime = nullptr;
};
