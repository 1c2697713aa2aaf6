#pragma once

#include "controller/opresult.h"
#include "controller/readresult.h"
#include "model/tavoconfigdatanode.h"

#include <QObject>

#include <atomic>

class BlueHidDev;

// The keypad's side of a DeviceSession: it lives on the session's own
// thread together with the device link, and carries out one request after
// another in the order they were posted. Nothing here touches a widget or
// the session's state; results leave by signal.
class DeviceWorker : public QObject
{
    Q_OBJECT

public:
    enum class Kind { Open, Read, ReadSlot, Write, Activate, Reset, Verify };

    struct Request
    {
        quint64 id = 0;
        Kind kind = Kind::Open;
        int slot = -1;
        TAVO_CONFIG_DATA_NODE config;
    };

    // Made on the session's thread and then moved to its own, with the link.
    DeviceWorker();
    ~DeviceWorker() override;

    // On the worker's thread: carries out the request and reports it with
    // readDone or opDone, unless stop() came first.
    void run(const Request &request);
    // On the worker's thread too: a write whose outcome is returned.
    bool writeNow(int slot, const TAVO_CONFIG_DATA_NODE &config);
    // From any thread: requests not started yet are dropped from now on.
    void stop() { m_stopped = true; }
    // On the worker's thread, last: closes the device and ends the thread.
    void shutDown();

    BlueHidDev *link() const { return m_link; }

signals:
    void readDone(const ReadResult &result);
    void opDone(const OpResult &result);

private:
    OpResult perform(const Request &request);

    BlueHidDev *m_link = nullptr;
    std::atomic<bool> m_stopped{false};
};
