// The README's example that switches the keypad's slot with the focused
// application, run as it is on an X server: this test plays the window
// manager (windows with their WM_CLASS, the root's _NET_ACTIVE_WINDOW) and
// records the commands the script gives in place of tavokit.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <xcb/xcb.h>

#include <csignal>
#include <cstring>

class TestFollowFocus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void switchesWithTheFocusedApplication();

private:
    xcb_atom_t atom(const char *name);
    xcb_window_t window(const QByteArray &instance, const QByteArray &windowClass);
    void focus(xcb_window_t window);
    QStringList commands() const;

    xcb_connection_t *m_x = nullptr;
    xcb_window_t m_root = 0;
    QTemporaryDir m_dir;
    QProcess m_script;
};

void TestFollowFocus::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("no X display (run through tests/run-on-xvfb.sh)");
    if (QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
        QSKIP("no xprop (x11-utils)");
    m_x = xcb_connect(nullptr, nullptr);
    QVERIFY(m_x && !xcb_connection_has_error(m_x));
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_x)).data->root;
    // A window manager names the property before anyone listens to it.
    QVERIFY(atom("_NET_ACTIVE_WINDOW") != XCB_ATOM_NONE);
}

void TestFollowFocus::cleanupTestCase()
{
    if (m_script.state() != QProcess::NotRunning) {
        // xprop -spy and the shell reading it: end the whole group.
        ::kill(-static_cast<pid_t>(m_script.processId()), SIGTERM);
        m_script.waitForFinished(5000);
    }
    if (m_x)
        xcb_disconnect(m_x);
}

xcb_atom_t TestFollowFocus::atom(const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(m_x, xcb_intern_atom(m_x, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return result;
}

xcb_window_t TestFollowFocus::window(const QByteArray &instance, const QByteArray &windowClass)
{
    const xcb_window_t id = xcb_generate_id(m_x);
    xcb_create_window(m_x, XCB_COPY_FROM_PARENT, id, m_root, 0, 0, 100, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    if (!instance.isNull()) {
        // Two strings, each ending in a NUL, as applications set it.
        const QByteArray value = instance + '\0' + windowClass + '\0';
        xcb_change_property(m_x, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                            static_cast<uint32_t>(value.size()), value.constData());
    }
    xcb_flush(m_x);
    return id;
}

void TestFollowFocus::focus(xcb_window_t window)
{
    xcb_change_property(m_x, XCB_PROP_MODE_REPLACE, m_root, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 32, 1,
                        &window);
    xcb_flush(m_x);
}

QStringList TestFollowFocus::commands() const
{
    QFile file(m_dir.filePath(QStringLiteral("commands")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void TestFollowFocus::switchesWithTheFocusedApplication()
{
    const xcb_window_t krita = window("krita", "krita");
    const xcb_window_t gimp = window("gimp-2.10", "Gimp-2.10");
    const xcb_window_t gimpToolbox = window("gimp-2.10", "Gimp-2.10");
    const xcb_window_t terminal = window("xterm", "XTerm");
    const xcb_window_t noClass = window(QByteArray(), QByteArray());
    const xcb_window_t blender = window("blender", "Blender");

    // In place of tavokit: writes down each command; slot 3 fails once, as
    // with the keypad out of reach.
    const QString stub = m_dir.filePath(QStringLiteral("tavokit"));
    QFile file(stub);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("#!/bin/sh\necho \"$*\" >> '%1'\n"
                              "if [ \"$2\" = 3 ] && [ ! -e '%2' ]; then touch '%2'; exit 1; fi\n")
                   .arg(m_dir.filePath(QStringLiteral("commands")), m_dir.filePath(QStringLiteral("failed")))
                   .toUtf8());
    file.close();
    QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TAVOKIT"), stub);
    m_script.setProcessEnvironment(env);
    m_script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A process group of its own, so that the pipeline ends with it.
    m_script.start(QStringLiteral("setsid"), {QStringLiteral(TAVO_FOLLOW_FOCUS_SCRIPT)});
    QVERIFY(m_script.waitForStarted());
    // xprop -spy reports the current value first; give it time to listen.
    QTest::qWait(500);

    struct Step
    {
        xcb_window_t window;
        QStringList expected;
    };
    const QList<Step> steps{
        {krita, {"activate 1"}},
        // Another application that has no slot, and a window without a
        // class: the slot stays.
        {terminal, {"activate 1"}},
        {noClass, {"activate 1"}},
        // The class is compared in lower case and with its pattern.
        {gimp, {"activate 1", "activate 2"}},
        // Another window of the same application: no command.
        {gimpToolbox, {"activate 1", "activate 2"}},
        // A command that failed is given again at the next focus.
        {blender, {"activate 1", "activate 2", "activate 3"}},
        {terminal, {"activate 1", "activate 2", "activate 3"}},
        {blender, {"activate 1", "activate 2", "activate 3", "activate 3"}},
        {krita, {"activate 1", "activate 2", "activate 3", "activate 3", "activate 1"}},
    };
    for (const Step &step : steps) {
        focus(step.window);
        QTRY_COMPARE_WITH_TIMEOUT(commands(), step.expected, 5000);
        // Nothing more comes after a while.
        QTest::qWait(200);
        QCOMPARE(commands(), step.expected);
    }
    QCOMPARE(m_script.state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(TestFollowFocus)
#include "tst_followfocus.moc"
