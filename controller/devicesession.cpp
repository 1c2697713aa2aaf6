/*
 * Runs every keypad request on one private thread through a DeviceWorker and delivers the results
 * on the session's own thread. Each public request goes through post, which numbers it, queues it
 * to the worker and counts it as pending. The worker's readDone and opDone arrive through queued
 * connections at onReadDone and onOpDone. These settle the count, call the handler saved under the
 * request's number and then broadcast the result.
 */
#include "controller/devicesession.h"

#include "device/bluehiddev.h"

DeviceSession::DeviceSession(QObject *parent) : QObject(parent)
{
    // Needed so these values can travel through queued signal connections between the two threads.
    qRegisterMetaType<ReadResult>("ReadResult");
    qRegisterMetaType<OpResult>("OpResult");
    TAVO_CONFIG_DATA_NODE::registerMetaTypes();

    m_thread.setObjectName(QStringLiteral("tavo-device"));
    // Made without a parent, since a QObject with a parent cannot be moved to another thread; the
    // destructor deletes it by hand.
    m_worker = new DeviceWorker;
    m_worker->moveToThread(&m_thread);
    // Emitted on the device thread, taken here in the order they were sent.
    connect(m_worker->link(), &BlueHidDev::hidDevAccessDenied, this, &DeviceSession::accessDenied);
    connect(m_worker->link(), &BlueHidDev::hidDevConnected, this, &DeviceSession::connectionChanged);
    connect(m_worker, &DeviceWorker::readDone, this, &DeviceSession::onReadDone);
    connect(m_worker, &DeviceWorker::opDone, this, &DeviceSession::onOpDone);
    m_thread.start();
}

DeviceSession::~DeviceSession()
{
    // stop first, so runs still queued return without touching the device. shutDown is queued
    // behind them and runs last, deleting the link and quitting the thread. Once wait returns, the
    // worker can be deleted from here.
    m_worker->stop();
    DeviceWorker *worker = m_worker;
    QMetaObject::invokeMethod(
        worker, [worker] { worker->shutDown(); }, Qt::QueuedConnection);
    m_thread.wait();
    delete m_worker;
}

quint64 DeviceSession::post(DeviceWorker::Kind kind, int slot, const TAVO_CONFIG_DATA_NODE &config)
{
    DeviceWorker::Request request;
    // Ids start at 1 and only grow, so a result's id finds at most one handler.
    request.id = ++m_lastRequest;
    request.kind = kind;
    request.slot = slot;
    request.config = config;
    DeviceWorker *worker = m_worker;
    // Queued events reach the worker in the order they were posted.
    QMetaObject::invokeMethod(
        worker, [worker, request] { worker->run(request); }, Qt::QueuedConnection);
    // Post-increment: busyChanged(true) fires only when the count goes from 0 to 1.
    if (m_pending++ == 0)
        emit busyChanged(true);
    return request.id;
}

quint64 DeviceSession::operation(DeviceWorker::Kind kind, OpHandler done, int slot, const TAVO_CONFIG_DATA_NODE &config)
{
    const quint64 id = post(kind, slot, config);
    // An empty handler is not stored; the result still reaches everyone through the signals.
    if (done)
        m_opHandlers.insert(id, std::move(done));
    return id;
}

quint64 DeviceSession::open(OpHandler done)
{
    return operation(DeviceWorker::Kind::Open, std::move(done));
}

quint64 DeviceSession::reading(DeviceWorker::Kind kind, ReadHandler done, int slot)
{
    const quint64 id = post(kind, slot);
    if (done)
        m_readHandlers.insert(id, std::move(done));
    return id;
}

quint64 DeviceSession::read(ReadHandler done)
{
    return reading(DeviceWorker::Kind::Read, std::move(done));
}

quint64 DeviceSession::readSlot(int slot, ReadHandler done)
{
    return reading(DeviceWorker::Kind::ReadSlot, std::move(done), slot);
}

quint64 DeviceSession::write(int slot, const TAVO_CONFIG_DATA_NODE &config, OpHandler done)
{
    return operation(DeviceWorker::Kind::Write, std::move(done), slot, config);
}

quint64 DeviceSession::activate(int slot, OpHandler done)
{
    return operation(DeviceWorker::Kind::Activate, std::move(done), slot);
}

quint64 DeviceSession::reset(OpHandler done)
{
    return operation(DeviceWorker::Kind::Reset, std::move(done));
}

quint64 DeviceSession::verify(OpHandler done)
{
    return operation(DeviceWorker::Kind::Verify, std::move(done));
}

bool DeviceSession::writeAndWait(int slot, const TAVO_CONFIG_DATA_NODE &config)
{
    // A blocking call into the worker from its own thread would wait on itself forever.
    Q_ASSERT(QThread::currentThread() != &m_thread);
    bool written = false;
    DeviceWorker *worker = m_worker;
    // The call queues behind earlier requests, so the write waits its turn. It is not counted in
    // m_pending and emits no busyChanged or operationFinished. Capturing written by reference
    // works because this thread blocks until the lambda has run.
    QMetaObject::invokeMethod(
        worker, [worker, slot, config, &written] { written = worker->writeNow(slot, config); },
        Qt::BlockingQueuedConnection);
    return written;
}

void DeviceSession::onReadDone(const ReadResult &result)
{
    requestAnswered();
    // take removes the handler, so each one runs at most once, before the broadcast.
    if (ReadHandler done = m_readHandlers.take(result.request))
        done(result);
    emit readFinished(result);
}

void DeviceSession::onOpDone(const OpResult &result)
{
    requestAnswered();
    // Every open result overwrites the node, a failed one included.
    if (result.op == OpResult::Op::Open)
        m_openNode = result.node;
    if (OpHandler done = m_opHandlers.take(result.request))
        done(result);
    emit operationFinished(result);
}

void DeviceSession::requestAnswered()
{
    if (--m_pending == 0)
        emit busyChanged(false);
}
