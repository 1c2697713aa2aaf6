#pragma once

#include "ui/dialogs/custdialog.h"

#include <QPixmap>

class QPaintEvent;

// A dark veil over the whole page area with a white box holding the loading
// animation and a text, shown while a long task runs. Only its owner closes
// it. It takes the size and place of the main page stack; without one (no
// main window yet) it covers its parent, or is just large enough for the box.
//
// Where windows cannot be see-through, the veil is laid over a picture of
// the pages taken when the mask is made, so the user still sees them dimmed.
class CustMaskDialog : public CustDialog
{
    Q_OBJECT

public:
    CustMaskDialog(QWidget *parent, const QString &text);

    static QSize veilSize(const QWidget *parent);
    // A picture of the pages as the window shows them.
    static QPixmap pictureOf(QWidget *pages);

    // The picture under the veil; null when the dialog is see-through.
    QPixmap backdrop() const { return m_backdrop; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_backdrop;
};
