// The line between a second start and the running instance: requests and
// answers one JSON object per line, errors answered without dropping the
// line, and a client that never hangs on a missing or silent server.

#include "app/instancechannel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtTest>

#include <sys/stat.h>

// Each test function runs against a fresh fixture: init builds a temporary folder, a channel
// listening on a socket inside it and four handlers, and cleanup tears them down, so no socket or
// pending reply carries over from one test to the next.
class TestInstanceChannel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void requestsAreAnswered_data();
    void requestsAreAnswered();
    void severalRequestsOnOneLine();
    void overlongLineEndsTheConnection();
    void clientDoesNotHang_data();
    void clientDoesNotHang();
    void closingRemovesTheSocket();
    void onlyThisUserReachesTheSocket_data();
    void onlyThisUserReachesTheSocket();
    void bareNameIsUserOnly();
    void privateFolders_data();
    void privateFolders();
    void deferredAnswersKeepTheOrder();
    void deferredAnswerToAClientThatLeft_data();
    void deferredAnswerToAClientThatLeft();
    void clientLeavesWhileAHandlerRunsAnEventLoop();

private:
    // The client blocks: it runs on a pool thread while this thread's event
    // loop serves.
    QJsonObject requestFromAnotherThread(const QJsonObject &request, int timeoutMs, QString *error = nullptr);

    // Owns the folder that holds the socket file; it must outlive the channel, which is why
    // cleanup resets the channel first.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<InstanceChannel> m_channel;
    QString m_name;
    // Counts calls of the "activate" handler; the tests compare it to prove whether a request
    // reached a handler or was stopped earlier.
    int m_activations = 0;
    // The answers of "later" requests not given yet.
    QList<InstanceChannel::Reply> m_pending;
};

// Runs before every row of every test, so each row gets a new socket path under a new temporary
// folder.
void TestInstanceChannel::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_name = m_dir->path() + QStringLiteral("/channel.socket");
    m_channel = std::make_unique<InstanceChannel>();
    m_activations = 0;
    // The handler returns an empty object, yet the expected answers in requestsAreAnswered_data
    // read {"ok":true}: the channel adds "ok":true unless the handler sets "ok" itself, as
    // "refuse" does.
    m_channel->setHandler(QStringLiteral("activate"), [this](const QJsonObject &) {
        ++m_activations;
        return QJsonObject();
    });
    m_channel->setHandler(QStringLiteral("echo"), [](const QJsonObject &request) {
        return QJsonObject{{QStringLiteral("echo"), request.value(QStringLiteral("text"))}};
    });
    m_channel->setHandler(QStringLiteral("refuse"), [](const QJsonObject &) {
        return QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("not now")}};
    });
    m_pending.clear();
    // Answered when the test says so; "now" answers at once, through the same way.
    m_channel->setDeferredHandler(QStringLiteral("later"),
                                  [this](const QJsonObject &request, const InstanceChannel::Reply &reply) {
                                      // A request carrying "now":true is answered inside the
                                      // handler; any other is parked in m_pending, and its Reply
                                      // is called later by the test.
                                      if (request.value(QStringLiteral("now")).toBool())
                                          reply(QJsonObject{{QStringLiteral("at"), QStringLiteral("once")}});
                                      else
                                          m_pending.append(reply);
                                  });
    // A failed QVERIFY here fails the current test before its body runs.
    QVERIFY(m_channel->listen(m_name));
}

void TestInstanceChannel::cleanup()
{
    // The channel goes first so that its socket is closed while the folder holding it still
    // exists.
    m_channel.reset();
    m_dir.reset();
}

QJsonObject TestInstanceChannel::requestFromAnotherThread(const QJsonObject &request, int timeoutMs, QString *error)
{
    // Copied into a local so that the pool thread captures only values and never reads the fixture
    // while the test thread changes it.
    const QString name = m_name;
    QFuture<QPair<QJsonObject, QString>> reply = QtConcurrent::run([name, request, timeoutMs] {
        QString why;
        const QJsonObject answer = InstanceChannel::request(name, request, timeoutMs, &why);
        return qMakePair(answer, why);
    });
    QElapsedTimer timer;
    timer.start();
    // QTest::qWait spins this thread's event loop, which is where the channel accepts and answers;
    // a plain blocking wait would leave the client with no one to answer it. The extra 2000 ms
    // gives the client time to give up by itself first.
    while (!reply.isFinished() && timer.elapsed() < timeoutMs + 2000)
        QTest::qWait(10);
    // A client that is still blocked after its own timeout plus the grace period is reported as
    // {"hung":true} instead of waiting further; checks on "ok" then fail rather than stall the
    // run.
    if (!reply.isFinished())
        return QJsonObject{{QStringLiteral("hung"), true}};
    if (error)
        *error = reply.result().second;
    return reply.result().first;
}

// Requests and expected answers are raw bytes, so rows can hold text that is not JSON at all, and
// answers are compared byte for byte.
void TestInstanceChannel::requestsAreAnswered_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("activations");

    QTest::newRow("activate") << QByteArray(R"({"command":"activate"})") << QByteArray(R"({"ok":true})") << 1;
    QTest::newRow("fields reach the handler")
        << QByteArray(R"({"command":"echo","text":"hello"})") << QByteArray(R"({"echo":"hello","ok":true})") << 0;
    QTest::newRow("a handler's own refusal")
        << QByteArray(R"({"command":"refuse"})") << QByteArray(R"({"error":"not now","ok":false})") << 0;
    QTest::newRow("unknown command") << QByteArray(R"({"command":"format-disk"})")
                                     << QByteArray(R"({"error":"unknown command: format-disk","ok":false})") << 0;
    // A request without "command" is treated as an empty command name, which shows up as nothing
    // after the colon in the error text.
    QTest::newRow("no command") << QByteArray(R"({"text":"x"})")
                                << QByteArray(R"({"error":"unknown command: ","ok":false})") << 0;
    QTest::newRow("not JSON") << QByteArray("activate please")
                              << QByteArray(R"({"error":"not a JSON object","ok":false})") << 0;
    QTest::newRow("JSON, not an object") << QByteArray(R"(["activate"])")
                                         << QByteArray(R"({"error":"not a JSON object","ok":false})") << 0;
}

void TestInstanceChannel::requestsAreAnswered()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, answer);
    QFETCH(int, activations);

    // Through a raw socket, exactly as the bytes go.
    QLocalSocket socket;
    socket.connectToServer(m_name);
    QVERIFY(socket.waitForConnected(2000));
    // The channel reads one JSON object per line, so the request only counts once its newline
    // arrives.
    socket.write(request + '\n');
    QTRY_VERIFY_WITH_TIMEOUT(socket.canReadLine(), 2000);
    // The expected bytes are compact JSON with keys in sorted order, "error" before "ok" and
    // "echo" before "ok", followed by one newline.
    QCOMPARE(socket.readLine(), answer + '\n');
    QCOMPARE(m_activations, activations);
    // The connection stays usable after an error.
    socket.write(R"({"command":"activate"})"
                 "\n");
    QTRY_VERIFY_WITH_TIMEOUT(socket.canReadLine(), 2000);
    QCOMPARE(socket.readLine(), QByteArray(R"({"ok":true})"
                                           "\n"));
    QCOMPARE(m_activations, activations + 1);

    // And through the client.
    QString error;
    // For rows whose bytes are not a JSON object, fromJson(...).object() yields an empty object;
    // that request is still sent, but its answer is only checked for rows that are objects.
    const QJsonObject reply = requestFromAnotherThread(QJsonDocument::fromJson(request).object(), 3000, &error);
    if (QJsonDocument::fromJson(request).isObject()) {
        QCOMPARE(QJsonDocument(reply).toJson(QJsonDocument::Compact), answer);
        QVERIFY(error.isEmpty());
    }
}

void TestInstanceChannel::severalRequestsOnOneLine()
{
    // Two requests in one write, the second cut in two writes.
    QLocalSocket socket;
    socket.connectToServer(m_name);
    QVERIFY(socket.waitForConnected(2000));
    socket.write(R"({"command":"activate"})"
                 "\n"
                 R"({"command":"ec)");
    // flush pushes the first full line and the cut start of the second to the server now, before
    // the rest is written.
    socket.flush();
    // The first request is handled while the second is still incomplete, so the server does not
    // wait for further bytes before serving a finished line.
    QTRY_COMPARE_WITH_TIMEOUT(m_activations, 1, 2000);
    socket.write(R"(ho","text":"two"})"
                 "\n");
    QByteArray answers;
    // Answers may come in several reads, so readAll is appended until both newline-terminated
    // answers are there.
    QTRY_VERIFY_WITH_TIMEOUT((answers += socket.readAll()).count('\n') == 2, 2000);
    QCOMPARE(answers, QByteArray(R"({"ok":true})"
                                 "\n"
                                 R"({"echo":"two","ok":true})"
                                 "\n"));
    QCOMPARE(m_activations, 1);
}

void TestInstanceChannel::overlongLineEndsTheConnection()
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    QVERIFY(socket.waitForConnected(2000));
    // kMaxLineBytes + 100 bytes with no newline at all: the server has to give up on the line
    // without ever seeing its end.
    socket.write(QByteArray(InstanceChannel::kMaxLineBytes + 100, 'x'));
    socket.flush();
    QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QLocalSocket::UnconnectedState, 3000);
    // Bytes that arrived before the disconnect stay readable, so the error answer can still be
    // checked after the state has dropped to unconnected.
    QCOMPARE(socket.readAll(), QByteArray(R"({"error":"line too long","ok":false})"
                                          "\n"));
    QCOMPARE(m_activations, 0);
    // The server goes on serving.
    QCOMPARE(requestFromAnotherThread(QJsonObject{{"command", "activate"}}, 3000).value("ok").toBool(), true);
}

void TestInstanceChannel::clientDoesNotHang_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("no socket") << QStringLiteral("none");
    QTest::newRow("a plain file") << QStringLiteral("file");
    QTest::newRow("a server that never answers") << QStringLiteral("silent");
}

void TestInstanceChannel::clientDoesNotHang()
{
    QFETCH(QString, kind);
    // A name other than the fixture's, so that the fixture's own listener plays no part in these
    // rows.
    const QString name = m_dir->path() + QStringLiteral("/other.socket");
    // Declared outside the branch so that, in the "silent" row, it keeps listening for the whole
    // request; it accepts nothing and never answers.
    QLocalServer silent;
    if (kind == QLatin1String("file")) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (kind == QLatin1String("silent")) {
        QVERIFY(silent.listen(name));
    }
    QElapsedTimer timer;
    timer.start();
    QString error;
    // Called on this thread on purpose: nothing here needs to serve, and a client that blocked
    // past its 700 ms would fail the 2000 ms check below.
    const QJsonObject reply = InstanceChannel::request(name, QJsonObject{{"command", "activate"}}, 700, &error);
    QVERIFY(reply.isEmpty());
    QVERIFY(!error.isEmpty());
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
}

void TestInstanceChannel::closingRemovesTheSocket()
{
    QVERIFY(QFile::exists(m_name));
    QVERIFY(m_channel->isListening());
    m_channel->close();
    QVERIFY(!QFile::exists(m_name));
    // A socket file left behind by a killed owner does not stop a new listener.
    QFile leftover(m_name);
    // An empty regular file stands where the socket was; listen has to replace it rather than
    // fail.
    QVERIFY(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    QVERIFY(m_channel->listen(m_name));
    QCOMPARE(requestFromAnotherThread(QJsonObject{{"command", "activate"}}, 3000).value("ok").toBool(), true);
}

void TestInstanceChannel::onlyThisUserReachesTheSocket_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<bool>("socketUserOnly");
    // A private folder keeps others out; in a folder others may enter, the
    // socket's own permissions do.
    QTest::newRow("private folder") << 0700 << false;
    QTest::newRow("folder others may enter") << 0755 << true;
    QTest::newRow("folder others may write to") << 0777 << true;
}

void TestInstanceChannel::onlyThisUserReachesTheSocket()
{
    QFETCH(int, folderMode);
    QFETCH(bool, socketUserOnly);
    // The fixture's listener is closed first, so the test only looks at the socket it creates
    // below.
    m_channel->close();
    const QString folder = m_dir->path() + QStringLiteral("/sockets");
    QVERIFY(QDir().mkdir(folder));
    // mkdir applies the umask, so the mode is set exactly with chmod afterwards.
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)) == 0);
    const QString name = folder + QStringLiteral("/channel.socket");
    QVERIFY(m_channel->listen(name));

    struct stat folderInfo
    {
    };
    QVERIFY(::stat(QFile::encodeName(folder).constData(), &folderInfo) == 0);
    // listen must leave the folder's own mode as the row set it.
    QCOMPARE(int(folderInfo.st_mode & 0777), folderMode);
    struct stat socketInfo
    {
    };
    QVERIFY(::stat(QFile::encodeName(name).constData(), &socketInfo) == 0);
    QVERIFY(S_ISSOCK(socketInfo.st_mode));
    // In a folder that others may enter, the socket file itself must carry no group or other bits;
    // in a private folder only the folder's bits are checked.
    if (socketUserOnly)
        QCOMPARE(int(socketInfo.st_mode & 0077), 0);
    else
        QCOMPARE(int(folderInfo.st_mode & 0077), 0);

    // requestFromAnotherThread connects to m_name, so it is pointed at the new socket before the
    // request.
    m_name = name;
    QCOMPARE(requestFromAnotherThread(QJsonObject{{"command", "activate"}}, 3000).value("ok").toBool(), true);
    QCOMPARE(m_activations, 1);
}

void TestInstanceChannel::bareNameIsUserOnly()
{
    // A bare name puts the socket in the temporary folder, whatever folder
    // the program runs in: a private working folder says nothing of it.
    m_channel->close();
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    // Restores the working folder on every exit, including an early return from a failing QVERIFY.
    const auto back = qScopeGuard([&before] { QDir::setCurrent(before); });
    QVERIFY(InstanceChannel::isPrivateFolder(m_dir->path()));
    // The process id keeps this name apart from that of any other run sharing the temporary
    // folder.
    const QString name = QStringLiteral("tavokit-bare-%1").arg(QCoreApplication::applicationPid());
    QVERIFY(m_channel->listen(name));

    const QString path = QDir::tempPath() + QLatin1Char('/') + name;
    struct stat socketInfo
    {
    };
    QVERIFY(::stat(QFile::encodeName(path).constData(), &socketInfo) == 0);
    QVERIFY(S_ISSOCK(socketInfo.st_mode));
    QCOMPARE(int(socketInfo.st_mode & 0077), 0);
    m_channel->close();
    // close must remove the socket file even when it lies outside the fixture's folder.
    QVERIFY(!QFile::exists(path));
}

void TestInstanceChannel::privateFolders_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("isPrivate");
    QTest::newRow("folder 0700") << "0700" << true;
    // Any group or other bit makes a folder count as not private: 0750 grants group access and
    // 0711 lets others pass through.
    QTest::newRow("folder 0750") << "0750" << false;
    QTest::newRow("folder 0711") << "0711" << false;
    // A symbolic link counts as not private even though its target is mode 0700.
    QTest::newRow("link to a private folder") << "link" << false;
    QTest::newRow("file") << "file" << false;
    QTest::newRow("missing") << "missing" << false;
}

void TestInstanceChannel::privateFolders()
{
    QFETCH(QString, kind);
    QFETCH(bool, isPrivate);
    const QString path = m_dir->path() + QStringLiteral("/probe");
    const QByteArray encoded = QFile::encodeName(path);
    if (kind == QLatin1String("link")) {
        const QString target = m_dir->path() + QStringLiteral("/target");
        QVERIFY(QDir().mkdir(target));
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0700) == 0);
        QVERIFY(QFile::link(target, path));
    } else if (kind == QLatin1String("file")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(::chmod(encoded.constData(), 0700) == 0);
    } else if (kind != QLatin1String("missing")) {
        QVERIFY(QDir().mkdir(path));
        // The row name is read in base 8, so "0750" gives 0750 (488 decimal) as mode_t.
        QVERIFY(::chmod(encoded.constData(), mode_t(kind.toInt(nullptr, 8))) == 0);
    }
    QCOMPARE(InstanceChannel::isPrivateFolder(path), isPrivate);
}

void TestInstanceChannel::deferredAnswersKeepTheOrder()
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    QVERIFY(socket.waitForConnected(2000));
    // A request answered later, then two that the server could answer at
    // once: they wait, so that the answers come in the order asked.
    socket.write(R"({"command":"later"})"
                 "\n"
                 R"({"command":"echo","text":"second"})"
                 "\n"
                 R"({"command":"later","now":true})"
                 "\n");
    socket.flush();
    // Only the first "later" ends up in m_pending; the third answers at once through its Reply,
    // yet must not go out before the first.
    QTRY_COMPARE_WITH_TIMEOUT(m_pending.size(), 1, 2000);
    QTest::qWait(100);
    // After 100 ms nothing has arrived: the echo's ready answer is held back behind the unanswered
    // first request.
    QCOMPARE(socket.bytesAvailable(), 0);

    const InstanceChannel::Reply reply = m_pending.takeFirst();
    // Answering the first request releases the answers held behind it, all three in the order they
    // were asked.
    reply(QJsonObject{{QStringLiteral("slot"), 2}});
    // A second answer to the same request is dropped.
    reply(QJsonObject{{QStringLiteral("slot"), 3}});
    QByteArray answers;
    QTRY_VERIFY_WITH_TIMEOUT((answers += socket.readAll()).count('\n') == 3, 2000);
    QCOMPARE(answers, QByteArray(R"({"ok":true,"slot":2})"
                                 "\n"
                                 R"({"echo":"second","ok":true})"
                                 "\n"
                                 R"({"at":"once","ok":true})"
                                 "\n"));
    QTest::qWait(100);
    // Confirms that the second call of the same Reply wrote nothing.
    QCOMPARE(socket.bytesAvailable(), 0);

    // Through the client, which waits for the answer however long it takes.
    QTimer::singleShot(300, this, [this] {
        if (!m_pending.isEmpty())
            m_pending.takeFirst()(QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("error"), "no keypad"}});
    });
    QString error;
    const QJsonObject late = requestFromAnotherThread(QJsonObject{{"command", "later"}}, 3000, &error);
    // A handler's own "ok":false and error pass through as the answer, while the client's error
    // string stays empty, because the exchange itself succeeded.
    QCOMPARE(late.value("error").toString(), QStringLiteral("no keypad"));
    QVERIFY(error.isEmpty());
}

void TestInstanceChannel::deferredAnswerToAClientThatLeft_data()
{
    QTest::addColumn<bool>("closeChannel");
    QTest::newRow("the client left") << false;
    QTest::newRow("the channel closed") << true;
}

void TestInstanceChannel::deferredAnswerToAClientThatLeft()
{
    QFETCH(bool, closeChannel);
    {
        QLocalSocket socket;
        socket.connectToServer(m_name);
        QVERIFY(socket.waitForConnected(2000));
        socket.write(R"({"command":"later"})"
                     "\n");
        socket.flush();
        QTRY_COMPARE_WITH_TIMEOUT(m_pending.size(), 1, 2000);
        // In this row the whole channel is destroyed while the request is still unanswered.
        if (closeChannel)
            m_channel.reset();
    }
    // The answer of a command that outlived its client goes nowhere.
    QTest::qWait(100);
    // Calling the stored Reply after its client or channel is gone must not crash; the answer is
    // simply dropped.
    m_pending.takeFirst()(QJsonObject{{QStringLiteral("done"), true}});
    QTest::qWait(100);
    // Only with the channel still alive can it be shown to go on serving; cleanup then resets an
    // already empty pointer.
    if (!closeChannel)
        QCOMPARE(requestFromAnotherThread(QJsonObject{{"command", "activate"}}, 3000).value("ok").toBool(), true);
}

void TestInstanceChannel::clientLeavesWhileAHandlerRunsAnEventLoop()
{
    // As a window does for a command: the answer goes out, then a dialog's
    // event loop runs, in which the client reads it, goes, and its socket
    // is deleted. The server must not touch that socket afterwards.
    m_channel->setDeferredHandler(QStringLiteral("dialog"),
                                  [](const QJsonObject &, const InstanceChannel::Reply &reply) {
                                      // The answer is sent before the nested loop starts, so the
                                      // client can read it and disconnect while the handler is
                                      // still running.
                                      reply(QJsonObject{{QStringLiteral("shown"), true}});
                                      QEventLoop loop;
                                      QTimer::singleShot(300, &loop, &QEventLoop::quit);
                                      loop.exec();
                                  });
    QString error;
    const QJsonObject reply = requestFromAnotherThread(QJsonObject{{"command", "dialog"}}, 3000, &error);
    QCOMPARE(reply.value("shown").toBool(), true);
    // Lets the channel go through the client's departure after the handler has returned, before
    // the next request checks that it still serves.
    QTest::qWait(500);
    // Still serving.
    QCOMPARE(requestFromAnotherThread(QJsonObject{{"command", "activate"}}, 3000).value("ok").toBool(), true);
}

// Builds a QCoreApplication without a GUI and runs every slot of the class in declaration order.
QTEST_GUILESS_MAIN(TestInstanceChannel)
#include "tst_instancechannel.moc"
