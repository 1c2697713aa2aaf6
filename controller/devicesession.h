#pragma once

#include "controller/deviceworker.h"
#include "controller/opresult.h"
#include "controller/readresult.h"
#include "model/tavoconfigdatanode.h"

#include <QHash>
#include <QObject>
#include <QThread>

#include <functional>

// The program's one way to the keypad. The device link and its handle live
// on a thread of the session's own; opening, reading, writing, switching
// the active slot and the factory reset are requests that run there
// strictly one after another, in the order they were made. A request made
// while another runs waits for its turn, so no two ever overlap, whoever
// makes them.
//
// The session itself lives on the thread that made it (the GUI thread).
// Every result comes back there as a plain value: to the handler given with
// the request, then to everyone through readFinished or operationFinished.
// Whenever the link finds the keypad usable or lost it says so with
// connectionChanged, before the result of the request that found it out;
// a keypad there that this user may not open comes as accessDenied, just
// before the connectionChanged(false) of that open.
class DeviceSession : public QObject
{
    Q_OBJECT

public:
    using ReadHandler = std::function<void(const ReadResult &)>;
    using OpHandler = std::function<void(const OpResult &)>;

    explicit DeviceSession(QObject *parent = nullptr);
    // Lets the request under way finish, drops those still waiting and
    // closes the device.
    ~DeviceSession() override;

    // Each returns the request's number, which its result carries.
    quint64 open(OpHandler done = {});
    quint64 read(ReadHandler done = {});
    // Reads one slot back; its configuration is the result's only one.
    quint64 readSlot(int slot, ReadHandler done = {});
    quint64 write(int slot, const TAVO_CONFIG_DATA_NODE &config, OpHandler done = {});
    quint64 activate(int slot, OpHandler done = {});
    quint64 reset(OpHandler done = {});
    // Asks the open keypad for a row; where it no longer answers, the
    // connection is reported lost.
    quint64 verify(OpHandler done = {});

    // A write in turn with the others, whose outcome is waited for. Blocks
    // the calling thread (never the session's own) until it is done.
    bool writeAndWait(int slot, const TAVO_CONFIG_DATA_NODE &config);

    // Requests made and not yet answered.
    int pendingRequests() const { return m_pending; }
    bool isBusy() const { return m_pending > 0; }
    // The system path of the node the last open reached; empty when the
    // last open failed.
    QString openNode() const { return m_openNode; }

signals:
    void connectionChanged(bool connected);
    void accessDenied(const QString &node, const QString &error);
    void readFinished(const ReadResult &result);
    void operationFinished(const OpResult &result);
    void busyChanged(bool busy);

private:
    quint64 post(DeviceWorker::Kind kind, int slot = -1, const TAVO_CONFIG_DATA_NODE &config = {});
    quint64 operation(DeviceWorker::Kind kind, OpHandler done, int slot = -1,
                      const TAVO_CONFIG_DATA_NODE &config = {});
    quint64 reading(DeviceWorker::Kind kind, ReadHandler done, int slot = -1);
    void onReadDone(const ReadResult &result);
    void onOpDone(const OpResult &result);
    void requestAnswered();

    QThread m_thread;
    DeviceWorker *m_worker = nullptr;
    quint64 m_lastRequest = 0;
    int m_pending = 0;
    QString m_openNode;
    QHash<quint64, ReadHandler> m_readHandlers;
    QHash<quint64, OpHandler> m_opHandlers;
};
