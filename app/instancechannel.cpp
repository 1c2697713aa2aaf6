#include "app/instancechannel.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QByteArray line(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

QJsonObject failure(const QString &error)
{
    return QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("error"), error}};
}

} // namespace

InstanceChannel::InstanceChannel(QObject *parent) : QObject(parent) {}

InstanceChannel::~InstanceChannel()
{
    close();
}

bool InstanceChannel::listen(const QString &serverName)
{
    close();
    m_server = new QLocalServer(this);
    // Only this user may talk to the running instance. In a private folder
    // (the user's runtime folder) the folder sees to that; elsewhere the
    // socket is made in a private folder of its own first and given
    // user-only permissions, which costs a start-up about a millisecond. A
    // bare name is a socket in the shared temporary folder.
#ifdef Q_OS_UNIX
    const QFileInfo socket(serverName);
    if (!socket.isAbsolute() || !isPrivateFolder(socket.absolutePath()))
#endif
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(serverName);
    if (!m_server->listen(serverName)) {
        delete m_server;
        m_server = nullptr;
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &InstanceChannel::onNewConnection);
    return true;
}

bool InstanceChannel::isPrivateFolder(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat info
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 0077) == 0;
#else
    Q_UNUSED(path)
    return false;
#endif
}

void InstanceChannel::close()
{
    if (!m_server)
        return;
    // Removes the socket file too.
    m_server->close();
    delete m_server;
    m_server = nullptr;
}

bool InstanceChannel::isListening() const
{
    return m_server && m_server->isListening();
}

QString InstanceChannel::serverName() const
{
    return m_server ? m_server->fullServerName() : QString();
}

void InstanceChannel::setHandler(const QString &command, const Handler &handler)
{
    m_deferredHandlers.remove(command);
    m_handlers.insert(command, handler);
}

void InstanceChannel::setDeferredHandler(const QString &command, const DeferredHandler &handler)
{
    m_handlers.remove(command);
    m_deferredHandlers.insert(command, handler);
}

void InstanceChannel::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this, [this, socket] { m_waiting.remove(socket); });
        // Requests are answered from the event loop, never inside the
        // socket's own signal: a handler may run an event loop (a dialog, a
        // command that waits for the keypad) in which the client goes and
        // its socket is deleted, which must not happen under the socket's
        // feet.
        const QPointer<QLocalSocket> client(socket);
        const auto serve = [this, client] {
            if (client)
                onReadyRead(client);
        };
        connect(socket, &QLocalSocket::readyRead, this, serve, Qt::QueuedConnection);
        // Lines may have come with the connection.
        if (socket->bytesAvailable() > 0)
            QMetaObject::invokeMethod(this, serve, Qt::QueuedConnection);
    }
}

void InstanceChannel::onReadyRead(QLocalSocket *socket)
{
    // A handler's event loop may see the client go and its socket deleted.
    const QPointer<QLocalSocket> alive(socket);
    // Lines behind a request that awaits its answer wait too.
    while (!m_waiting.contains(socket) && socket->canReadLine()) {
        const QByteArray request = socket->readLine(kMaxLineBytes + 1);
        if (!request.endsWith('\n')) {
            socket->write(line(failure(QStringLiteral("line too long"))));
            socket->disconnectFromServer();
            return;
        }
        answer(socket, request.trimmed());
        if (!alive)
            return;
    }
    if (socket->bytesAvailable() > kMaxLineBytes) {
        socket->write(line(failure(QStringLiteral("line too long"))));
        socket->disconnectFromServer();
        return;
    }
    socket->flush();
}

void InstanceChannel::answer(QLocalSocket *socket, const QByteArray &requestLine)
{
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(requestLine, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        sendAnswer(socket, failure(QStringLiteral("not a JSON object")));
        return;
    }
    const QJsonObject request = document.object();
    const QString command = request.value(QStringLiteral("command")).toString();
    const auto handler = m_handlers.constFind(command);
    if (handler != m_handlers.constEnd()) {
        sendAnswer(socket, (*handler)(request));
        return;
    }
    const auto deferred = m_deferredHandlers.constFind(command);
    if (deferred == m_deferredHandlers.constEnd()) {
        sendAnswer(socket, failure(QStringLiteral("unknown command: %1").arg(command)));
        return;
    }

    m_waiting.insert(socket);
    QPointer<InstanceChannel> self(this);
    QPointer<QLocalSocket> client(socket);
    auto answered = std::make_shared<bool>(false);
    const Reply reply = [this, self, client, answered](const QJsonObject &answer) {
        if (*answered)
            return;
        *answered = true;
        // The channel closed, or the client went away, meanwhile.
        if (!self || !client)
            return;
        m_waiting.remove(client);
        sendAnswer(client, answer);
        // The lines that came meanwhile, once the handler has returned.
        QMetaObject::invokeMethod(
            this,
            [this, client] {
                if (client)
                    onReadyRead(client);
            },
            Qt::QueuedConnection);
    };
    (*deferred)(request, reply);
}

void InstanceChannel::sendAnswer(QLocalSocket *socket, QJsonObject answer)
{
    if (!answer.contains(QStringLiteral("ok")))
        answer.insert(QStringLiteral("ok"), true);
    socket->write(line(answer));
    socket->flush();
}

QJsonObject InstanceChannel::request(const QString &serverName, const QJsonObject &request, int timeoutMs,
                                     QString *error, bool *delivered)
{
    if (delivered)
        *delivered = false;
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return QJsonObject();
    };
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime())))
        return fail(socket.errorString());
    socket.write(line(request));
    if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
        return fail(socket.errorString());
    if (delivered)
        *delivered = true;
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            return fail(QStringLiteral("no answer: %1").arg(socket.errorString()));
    }
    const QJsonDocument reply = QJsonDocument::fromJson(socket.readLine(kMaxLineBytes + 1));
    if (!reply.isObject())
        return fail(QStringLiteral("the answer is not a JSON object"));
    if (error)
        error->clear();
    return reply.object();
}
