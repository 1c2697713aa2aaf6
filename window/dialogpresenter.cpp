#include "window/dialogpresenter.h"

#include "ui/dialogs/custconfirmdialog.h"
#include "ui/dialogs/custloadingdialog.h"
#include "ui/dialogs/custmaskdialog.h"
#include "ui/dialogs/custmsgdialog.h"
#include "ui/dialogs/custtoastdialog.h"
#include "ui/dialogs/deletecfgdialog.h"
#include "ui/dialogs/newcfgdialog.h"
#include "ui/dialogs/syncdialog.h"

#include <QWidget>

namespace {

// Runs a dialog made for one use modally and lets it go afterwards.
bool runOnce(QDialog *dialog)
{
    const bool accepted = dialog->exec() == QDialog::Accepted;
    dialog->deleteLater();
    return accepted;
}

} // namespace

DialogPresenter::DialogPresenter(QWidget *window, TavoController *controller)
    : QObject(window), m_window(window), m_controller(controller)
{
    connect(controller, &TavoController::toastRequested, this, &DialogPresenter::showToast);
    connect(controller, &TavoController::messageRequested, this, &DialogPresenter::showMessage);
    connect(controller, &TavoController::busyStarted, this, &DialogPresenter::showBusy);
    connect(controller, &TavoController::busyFinished, this, &DialogPresenter::closeBusy);
    connect(controller, &TavoController::slotChoiceRequested, this, &DialogPresenter::askSlot);
    connect(controller, &TavoController::restoreConfirmationRequested, this, &DialogPresenter::askRestore);
    connect(controller, &TavoController::newNameRequested, this, &DialogPresenter::askNewName);
    connect(controller, &TavoController::deleteConfirmationRequested, this, &DialogPresenter::askDelete);
    connect(controller, &TavoController::rewriteConfirmationRequested, this, &DialogPresenter::askRewrite);
}

void DialogPresenter::showToast(const QString &text)
{
    // The toast closes and deletes itself after a second.
    auto *toast = new CustToastDialog(m_window, text);
    m_toast = toast;
    toast->exec();
}

void DialogPresenter::showMessage(const QString &text)
{
    runOnce(new CustMsgDialog(m_window, text));
}

void DialogPresenter::showBusy(TavoController::Busy kind, const QString &text)
{
    QDialog *dialog = nullptr;
    if (kind == TavoController::Busy::Mask)
        dialog = new CustMaskDialog(m_window, text);
    else
        dialog = new CustLoadingDialog(m_window, text);
    m_busy = dialog;
    // Returns once closeBusy has ended the run: the operation's outcome
    // has been handled inside it.
    dialog->exec();
}

void DialogPresenter::closeBusy()
{
    if (!m_busy)
        return;
    m_busy->done(QDialog::Accepted);
    m_busy->deleteLater();
    m_busy = nullptr;
}

void DialogPresenter::askSlot(const QStringList &slotNames)
{
    int slot = 0;
    auto *dialog = new SyncDialog(m_window);
    dialog->setName(slotNames);
    connect(dialog, &SyncDialog::selectedIndex, dialog, [&slot](int chosen) { slot = chosen; });
    // The dialog accepts only once a slot was chosen.
    m_controller->chooseSlot(runOnce(dialog) ? slot : -1);
}

void DialogPresenter::askRestore(const QString &text)
{
    m_controller->answerRestore(runOnce(new CustConfirmDialog(m_window, text)));
}

void DialogPresenter::askNewName()
{
    QString name;
    auto *dialog =
        new NewCfgDialog(m_window, [this](const QString &typed) { return m_controller->isNameTaken(typed); });
    connect(dialog, &NewCfgDialog::sigName, dialog, [&name](const QString &typed) { name = typed; });
    m_controller->answerNewName(runOnce(dialog) ? name : QString());
}

void DialogPresenter::askDelete(const QString &)
{
    m_controller->answerDelete(runOnce(new DeleteCfgDialog(m_window)));
}

void DialogPresenter::askRewrite(const QString &text)
{
    // The question comes from a read in the background, often while the
    // toast of the write is still up: it waits for the toast to go rather
    // than stand on it (queued: not from within the toast's destruction).
    if (m_toast) {
        connect(
            m_toast, &QObject::destroyed, this, [this, text] { askRewrite(text); }, Qt::QueuedConnection);
        return;
    }
    m_controller->answerRewrite(runOnce(new CustConfirmDialog(m_window, text)));
}
