#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into a signal of the event loop, so that
// the program can quit cleanly (its destructors run, its lock and socket go
// away) when the session ends or someone asks it to stop. The handler only
// writes the signal's number to a socket pair; the notifier reads it on the
// GUI thread. One watcher at a time.
class UnixSignalWatcher : public QObject
{
    Q_OBJECT

public:
    explicit UnixSignalWatcher(QObject *parent = nullptr);
    // Puts the default handlers back.
    ~UnixSignalWatcher() override;

    bool isWatching() const { return m_notifier != nullptr; }
    // True once a signal has come.
    bool received() const { return m_received; }

signals:
    void signalReceived(int signalNumber);

private:
    void onReadable();

    QSocketNotifier *m_notifier = nullptr;
    bool m_received = false;
};
