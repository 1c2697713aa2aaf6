#pragma once

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

class QLocalServer;
class QLocalSocket;

// The line through which a second start talks to the running instance. A
// small request and response protocol over a local socket: the client sends
// one JSON object per line, {"command":"activate"}, and the server answers
// each with one JSON object per line, {"ok":true} or {"ok":false,"error":...}.
// Commands are registered with their handlers; an unknown command, a line
// that is no JSON object or an overlong line is answered with an error.
// A handler may also answer later (a command that waits for the keypad):
// the connection's further lines wait for that answer, so answers always
// come in the order of the requests.
class InstanceChannel : public QObject
{
    Q_OBJECT

public:
    // Takes the request, gives the answer; "ok" is added when missing.
    using Handler = std::function<QJsonObject(const QJsonObject &request)>;
    // Gives the answer of a request, once; "ok" is added when missing. The
    // answer is dropped when the client has gone meanwhile.
    using Reply = std::function<void(const QJsonObject &answer)>;
    // Takes the request and answers through reply, now or later.
    using DeferredHandler = std::function<void(const QJsonObject &request, const Reply &reply)>;

    // The longest line the server takes; a longer one ends the connection.
    static constexpr int kMaxLineBytes = 64 * 1024;

    explicit InstanceChannel(QObject *parent = nullptr);
    ~InstanceChannel() override;

    // Listens at serverName (a socket path on Unix). A socket left there by
    // an instance that died is removed first: the caller makes sure no live
    // instance uses the name. The socket file is removed again on close.
    // Only this user can reach it: through its folder when that is private
    // (isPrivateFolder), else through the socket's own permissions.
    bool listen(const QString &serverName);
    void close();
    bool isListening() const;
    QString serverName() const;

    // On Unix, whether path is a folder (not a link to one) that only this
    // user can enter and write to.
    static bool isPrivateFolder(const QString &path);

    void setHandler(const QString &command, const Handler &handler);
    void setDeferredHandler(const QString &command, const DeferredHandler &handler);

    // The client side, blocking: connects, sends one request and waits for
    // its answer. An empty object when there was none; error tells why, and
    // delivered whether the request reached a server (which may then carry
    // it out although its answer did not come in time).
    static QJsonObject request(const QString &serverName, const QJsonObject &request, int timeoutMs,
                               QString *error = nullptr, bool *delivered = nullptr);

private:
    void onNewConnection();
    void onReadyRead(QLocalSocket *socket);
    // Answers one request line, now or (a deferred handler) later.
    void answer(QLocalSocket *socket, const QByteArray &line);
    void sendAnswer(QLocalSocket *socket, QJsonObject answer);

    QLocalServer *m_server = nullptr;
    QHash<QString, Handler> m_handlers;
    QHash<QString, DeferredHandler> m_deferredHandlers;
    // Connections whose last request awaits its answer.
    QSet<QLocalSocket *> m_waiting;
};
