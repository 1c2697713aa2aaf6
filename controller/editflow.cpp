/*
 * Tracks one edit at a time. open takes a snapshot of the current row and record of the device or
 * local model and asks for the editor. save checks the name and hands the record to the device
 * write or to the library. close clears the snapshot. m_active, m_row and m_original tie these
 * calls together, so save does nothing before open or after close.
 */
#include "controller/editflow.h"

#include "controller/cfgnamecheck.h"
#include "controller/configlibrary.h"

#include <QCoreApplication>
#include <QDebug>

EditFlow::EditFlow(ConfigLibrary *library, DeviceWrite writeToDevice, QObject *parent)
    : QObject(parent), m_library(library), m_writeToDevice(std::move(writeToDevice))
{}

void EditFlow::open(bool fromDevice)
{
    const ConfigListModel *model = fromDevice ? m_library->deviceModel() : m_library->localModel();
    // Without a current row nothing changes, and any earlier edit's state stays as it was.
    if (model->currentRow() < 0)
        return;
    m_active = true;
    m_fromDevice = fromDevice;
    m_row = model->currentRow();
    m_original = model->currentConfig();
    emit editorRequested(m_original, fromDevice);
}

bool EditFlow::save(const TAVO_CONFIG_DATA_NODE &edited)
{
    if (!m_active || !verifyName(edited.name))
        return false;
    // A copy, because close() below resets m_original.
    const TAVO_CONFIG_DATA_NODE original = m_original;
    if (m_fromDevice) {
        qDebug() << "old config" << original.name << "new config" << edited.name;
        // The device path always closes and returns true; the write's outcome is not awaited here.
        m_writeToDevice(original, edited);
    } else if (m_library->editLocalConfig(m_row, original, edited)) {
        // The texts keep the main window's translation context.
        emit toastRequested(QCoreApplication::translate("TavoWidget", "cfg edit done"));
    } else {
        // The list shows what the file holds; the edits stay in the editor,
        // to be saved again or cancelled.
        emit messageRequested(m_library->failureMessage(
            QCoreApplication::translate("TavoWidget", "The changes to “%1” could not be saved.").arg(original.name)));
        // The editor stays open and m_original is kept, so the same edit can be saved again.
        return false;
    }
    close();
    return true;
}

void EditFlow::close()
{
    m_active = false;
    m_row = -1;
    m_original = TAVO_CONFIG_DATA_NODE();
    emit editorClosed();
}

bool EditFlow::verifyName(const QString &name)
{
    qDebug() << "verify config name";
    const QString previousName = m_original.name;
    // Whether a name is taken is decided by the library's store; the previous name is passed to
    // the check with it.
    const auto isStored = [this](const QString &candidate) { return m_library->isNameTaken(candidate); };
    switch (CfgNameCheck::check(name, previousName, isStored)) {
    case CfgNameCheck::Verdict::Accepted:
        return true;
    case CfgNameCheck::Verdict::Empty:
        emit messageRequested(QCoreApplication::translate("TavoWidget", "config name connot be empty"));
        break;
    case CfgNameCheck::Verdict::Taken:
        emit messageRequested(QCoreApplication::translate("TavoWidget", "config name") + name +
                              QCoreApplication::translate("TavoWidget", "has already exists"));
        break;
    }
    // Both refusals end here: first the message, then nameRefused with the name the editor opened
    // with.
    emit nameRefused(previousName);
    return false;
}
