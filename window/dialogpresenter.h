#pragma once

#include "controller/tavocontroller.h"

#include <QObject>
#include <QPointer>

class QDialog;
class QWidget;

// Shows the main window's dialogs for the controller: toasts and messages,
// the loading box or the veil while a long operation runs, and the
// questions (which slot to replace, whether to restore the factory
// settings, the new configuration's name, whether to delete, whether to
// write a slot again that did not hold what was written), whose
// answers it hands back. Each dialog runs modally, so the controller's
// request returns once the user has seen or answered it.
class DialogPresenter : public QObject
{
    Q_OBJECT

public:
    DialogPresenter(QWidget *window, TavoController *controller);

private:
    void showToast(const QString &text);
    void showMessage(const QString &text);
    void showBusy(TavoController::Busy kind, const QString &text);
    void closeBusy();
    void askSlot(const QStringList &slotNames);
    void askRestore(const QString &text);
    void askNewName();
    void askDelete(const QString &name);
    void askRewrite(const QString &text);

    QWidget *m_window = nullptr;
    TavoController *m_controller = nullptr;
    // The loading box or veil on view, closed when the operation ends.
    QPointer<QDialog> m_busy;
    // The toast on view, if any.
    QPointer<QDialog> m_toast;
};
