/*
 * Carries out DeviceSession's requests on the device thread against the BlueHidDev link it owns.
 * run handles both read kinds itself and hands every other kind to perform, which builds an
 * OpResult. Each result carries the request's id, plus an English error text on failure, and
 * leaves by signal. After stop, run returns at once, and shutDown, the last queued call, deletes
 * the link and quits the thread.
 */
#include "controller/deviceworker.h"

#include "controller/configorder.h"
#include "device/bluehiddev.h"

#include <QThread>

// The link is the worker's child, so moveToThread takes it along to the device thread.
DeviceWorker::DeviceWorker() : m_link(new BlueHidDev(this)) {}

DeviceWorker::~DeviceWorker() = default;

void DeviceWorker::run(const Request &request)
{
    // A dropped request emits nothing, so its handler is never called.
    if (m_stopped)
        return;
    if (request.kind != Kind::Read && request.kind != Kind::ReadSlot) {
        emit opDone(perform(request));
        return;
    }
    ReadResult result;
    result.request = request.id;
    if (request.kind == Kind::Read) {
        result.ok = m_link->readHidDevConfig(result.configs);
        // Taken from the first record as the keypad returned it, before any sorting; an empty list
        // gives -1.
        result.activeSlot = ConfigOrder::activeSlot(result.configs);
        if (!result.ok)
            result.error = QStringLiteral("reading the keypad's configurations failed");
    } else {
        TAVO_CONFIG_DATA_NODE config;
        result.ok = m_link->readHidDevSlot(request.slot, config);
        // Only a successful slot read adds a configuration, so a failed one leaves configs empty.
        if (result.ok)
            result.configs.append(config);
        else
            result.error = QStringLiteral("reading slot %1 failed").arg(request.slot);
    }
    emit readDone(result);
}

// Reached through the session's blocking call; it neither checks m_stopped nor emits a result.
bool DeviceWorker::writeNow(int slot, const TAVO_CONFIG_DATA_NODE &config)
{
    return m_link->writeHidDevConfig(slot, config);
}

OpResult DeviceWorker::perform(const Request &request)
{
    OpResult result;
    result.request = request.id;
    switch (request.kind) {
    case Kind::Open:
        result.op = OpResult::Op::Open;
        m_link->hidDevStart();
        result.ok = m_link->isOpen();
        result.node = m_link->openNode();
        if (!result.ok)
            result.error = QStringLiteral("no keypad could be opened");
        break;
    case Kind::Write:
        result.op = OpResult::Op::Write;
        result.slot = request.slot;
        result.ok = m_link->writeHidDevConfig(request.slot, request.config);
        if (!result.ok)
            result.error = QStringLiteral("writing slot %1 failed").arg(request.slot);
        break;
    case Kind::Activate:
        result.op = OpResult::Op::Activate;
        result.slot = request.slot;
        result.ok = m_link->setActiveCfg(request.slot);
        if (!result.ok)
            result.error = QStringLiteral("making slot %1 active failed").arg(request.slot);
        break;
    case Kind::Reset:
        result.op = OpResult::Op::Reset;
        result.ok = m_link->setFactoryReSet();
        if (!result.ok)
            result.error = QStringLiteral("the factory reset failed");
        break;
    case Kind::Verify:
        result.op = OpResult::Op::Verify;
        result.ok = m_link->verifyHidDev();
        if (!result.ok)
            result.error = QStringLiteral("the keypad does not answer any more");
        break;
    // Reads never get here because run answers them itself; the result keeps its defaults.
    case Kind::Read:
    case Kind::ReadSlot:
        break;
    }
    return result;
}

void DeviceWorker::shutDown()
{
    // Deleting the link on its own thread closes the device there; link() returns null afterwards.
    delete m_link;
    m_link = nullptr;
    thread()->quit();
}
