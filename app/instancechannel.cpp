#include "app/instancechannel.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocalServer>
#include <QLocalSocket>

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
    // Only this user may talk to the running instance.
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
    m_handlers.insert(command, handler);
}

void InstanceChannel::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        // Lines may have come with the connection.
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void InstanceChannel::onReadyRead(QLocalSocket *socket)
{
    while (socket->canReadLine()) {
        const QByteArray request = socket->readLine(kMaxLineBytes + 1);
        if (!request.endsWith('\n')) {
            socket->write(line(failure(QStringLiteral("line too long"))));
            socket->disconnectFromServer();
            return;
        }
        socket->write(line(answer(request.trimmed())));
    }
    if (socket->bytesAvailable() > kMaxLineBytes) {
        socket->write(line(failure(QStringLiteral("line too long"))));
        socket->disconnectFromServer();
        return;
    }
    socket->flush();
}

QJsonObject InstanceChannel::answer(const QByteArray &requestLine) const
{
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(requestLine, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return failure(QStringLiteral("not a JSON object"));
    const QJsonObject request = document.object();
    const QString command = request.value(QStringLiteral("command")).toString();
    const auto handler = m_handlers.constFind(command);
    if (handler == m_handlers.constEnd())
        return failure(QStringLiteral("unknown command: %1").arg(command));
    QJsonObject reply = (*handler)(request);
    if (!reply.contains(QStringLiteral("ok")))
        reply.insert(QStringLiteral("ok"), true);
    return reply;
}

QJsonObject InstanceChannel::request(const QString &serverName, const QJsonObject &request, int timeoutMs,
                                     QString *error)
{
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
