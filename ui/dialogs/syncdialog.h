#pragma once

#include "ui/dialogs/custdialog.h"

#include <QList>
#include <QStringList>

class NameLineEdit;
class QLabel;
class QPushButton;

// Asks which of the device's three slots a local configuration shall
// replace. "accept" refuses until a slot is chosen; then it sends the
// slot's index with selectedIndex and accepts the dialog.
class SyncDialog : public CustDialog
{
    Q_OBJECT

public:
    explicit SyncDialog(QWidget *parent);

    // Puts names[i] into slot row i; at most three names are used.
    void setName(const QStringList &names);

    // The chosen slot, -1 while none is.
    int currentIndex() const { return m_selectedIndex; }
    const QList<NameLineEdit *> &rows() const { return m_rows; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QPushButton *acceptButton() const { return m_acceptButton; }

signals:
    void selectedIndex(int index);

private:
    void onRowClicked(NameLineEdit *row);
    void onAcceptClicked();

    NameLineEdit *m_row1 = nullptr;
    NameLineEdit *m_row2 = nullptr;
    NameLineEdit *m_row3 = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_acceptButton = nullptr;
    QList<NameLineEdit *> m_rows;
    int m_selectedIndex = -1;
};
