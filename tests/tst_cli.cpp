// Every command of the command line as a process of its own, against the
// virtual keypad (kept in a state file, so that one process finds what
// another wrote, as with the real keypad), in a private home and runtime
// folder, without a display. Built twice: alone (no window runs, each
// command opens the keypad itself) and with a running window (each command
// is handed to it). The same steps give the same output and exit codes
// either way.

#include "model/apppaths.h"
#include "store/json.h"
#include "tests/support/seededconfig.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One command run and what it must give. Rows are brace lists, so each row's values follow the
// member order: arguments, exitCode, output, error, settles. output is null only when a list stops
// before it; an explicit "" is empty but not null, and then demands no output at all.
struct Step
{
    // The arguments, split at blanks; "{dir}" stands for the session folder.
    QString arguments;
    // A step that gives no code expects success.
    int exitCode = 0;
    // Standard output exactly ("{dir}" as above), or null to leave it.
    QString output;
    // The line on standard error, without its line end ("" for none).
    QString error;
    // With a window: the window may still be reading the keypad again (after
    // a reset), so the step is asked again until it gives this output.
    bool settles = false;
};

// exitCode -1 marks a run that hit the time limit, -2 one that did not exit normally (both set in
// run); otherwise it holds the process's own code.
struct Result
{
    int exitCode = -1;
    QString output;
    QString error;
};

// The three preset names as list prints them under the local count, four spaces deep, following
// the stored entries.
const QString kFactory = QStringLiteral("    Krita\n    LibreOffice\n    Kdenlive\n");

} // namespace

// Lets QList<Step> be used as a QTest data column type.
Q_DECLARE_METATYPE(QList<Step>)

class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commands_data();
    void commands();
    void withoutKeypad_data();
    void withoutKeypad();
    void usageErrors_data();
    void usageErrors();
#ifdef TAVO_CLI_WITH_WINDOW
    void windowCarriesOutAndKeepsItsLog();
#else
    void windowStartedMeanwhileWaits();
#endif

private:
    QProcessEnvironment environment(const QString &sim) const;
    Result run(const QString &arguments, const QString &sim = QString());
    void startWindow(const QString &sim = QString());
    // Replaces every "{dir}" in its own copy of the text with the session folder path, in
    // arguments, expected output and expected error alike.
    QString expand(QString text) const
    {
        return text.replace(QStringLiteral("{dir}"), m_dir->path());
    }
    QByteArray log() const;

    // Made fresh in init and dropped in cleanup, so each test function and data row gets its own
    // folder. Removing it deletes home, runtime, the keypad state file and every written file.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_home;
    QString m_runtime;
    // Set only while a window process runs; cleanup stops and deletes it.
    QProcess *m_window = nullptr;
};

// Runs before each row: a new session folder with a home that already holds the store's folder,
// and a runtime folder.
void TestCli::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_home = m_dir->filePath(QStringLiteral("home"));
    m_runtime = m_dir->filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkpath(m_home + QStringLiteral("/Documents/Velmora/Tavo")));
    QVERIFY(QDir().mkpath(m_runtime));
    // Owner-only, as the XDG base directory rules require of a runtime folder; Qt warns about any
    // other mode.
    QVERIFY(QFile::setPermissions(m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The store of the session, for the steps that look at it.
    AppPaths::setDocumentsFolder(m_home + QStringLiteral("/Documents"));
}

// Asks the window to end, kills it if it has not ended within 10 s, then waits again. When the
// current test failed, it prints the window's merged output and the log before the folder goes.
void TestCli::cleanup()
{
    if (m_window) {
        m_window->terminate();
        if (!m_window->waitForFinished(10000))
            m_window->kill();
        m_window->waitForFinished(5000);
        if (QTest::currentTestFailed())
            qWarning().noquote() << "window output:" << m_window->readAll();
        delete m_window;
        m_window = nullptr;
    }
    if (QTest::currentTestFailed())
        qWarning().noquote() << "log:\n" << log();
    m_dir.reset();
}

// Each process gets the private home, config and runtime folders and a fixed C.UTF-8 locale.
// TAVOKIT_SIM is built from the connection kind ("bluetooth" when sim is empty), a 300 ms reset
// and the shared state file. For example, sim "none" gives
// "none,reset-ms=300,state=<session>/keypad.state".
QProcessEnvironment TestCli::environment(const QString &sim) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("TAVOKIT_SIM"), (sim.isEmpty() ? QStringLiteral("bluetooth") : sim) +
                                                  QStringLiteral(",reset-ms=300,state=") +
                                                  m_dir->filePath(QStringLiteral("keypad.state")));
    // No display of any kind: a command must not need one.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    return env;
}

// Starts the program with the expanded arguments split at blanks, dropping empty pieces, so an
// argument can never hold a blank. It waits up to 120 s: on timeout the process is killed and the
// result keeps exitCode -1 with error "did not finish". Both streams are read only after the
// process has ended.
Result TestCli::run(const QString &arguments, const QString &sim)
{
    QProcess process;
    process.setProcessEnvironment(environment(sim));
    // The session folder, so relative names such as out.json and ./pen.json resolve there; the
    // expected "{dir}/out.json" outputs depend on this.
    process.setWorkingDirectory(m_dir->path());
    process.start(QStringLiteral(TAVOKIT_DEMO), expand(arguments).split(QLatin1Char(' '), Qt::SkipEmptyParts));
    Result result;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        result.error = QStringLiteral("did not finish");
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    result.output = QString::fromUtf8(process.readAllStandardOutput());
    result.error = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// Starts the program without arguments on the offscreen platform, merging its streams for
// cleanup's dump, then polls every 200 ms for up to 30 s. The window counts as up once the log
// shows it carried out a status command and, when a keypad is expected, a status run succeeds.
// QFAIL only leaves this method, so callers check currentTestFailed.
void TestCli::startWindow(const QString &sim)
{
    m_window = new QProcess;
    QProcessEnvironment env = environment(sim);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_window->setProcessEnvironment(env);
    m_window->setProcessChannelMode(QProcess::MergedChannels);
    m_window->start(QStringLiteral(TAVOKIT_DEMO), QStringList());
    QVERIFY(m_window->waitForStarted());
    // Up once it answers; the keypad read once it shows it.
    const bool keypad = !sim.startsWith(QLatin1String("none"));
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 30000) {
        if (m_window->state() != QProcess::Running)
            QFAIL("the window ended");
        // Asked with the window's keypad: a command that finds no window
        // carries itself out, and must not meet another keypad meanwhile.
        if (log().contains("command \"status\" in the window") && (!keypad || run("status", sim).exitCode == 0))
            return;
        if (!log().contains("command \"status\" in the window"))
            run(QStringLiteral("status"), sim);
        QTest::qWait(200);
    }
    QFAIL("the window did not come up");
}

// Reads the store folder's log in the private home; a missing or unreadable file gives an empty
// array, so checks for text in it simply fail.
QByteArray TestCli::log() const
{
    QFile file(m_home + QStringLiteral("/Documents/Velmora/Tavo/log.txt"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each row seeds the local store with entries in the form SeededConfig reads, then runs its steps
// in order against one keypad state file, so each step sees what the earlier ones changed.
void TestCli::commands_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QList<Step>>("steps");

    const QString penEntry = QStringLiteral("Pen:1");
    QTest::newRow("status") << QStringList{penEntry}
                            << QList<Step>{{"status", 0,
                                            "Keypad: connected (Bluetooth)\nActive slot: 1\nSlot 1: Krita\n"
                                            "Slot 2: LibreOffice\nSlot 3: Kdenlive\n",
                                            ""}};
    QTest::newRow("status as JSON")
        << QStringList{penEntry}
        << QList<Step>{{"status --json", 0,
                        "{\n    \"activeSlot\": 1,\n    \"connected\": true,\n    \"connection\": \"bluetooth\",\n"
                        "    \"slots\": [\n        {\n            \"active\": true,\n            \"name\": \"Krita\",\n"
                        "            \"slot\": 1\n        },\n        {\n            \"active\": false,\n"
                        "            \"name\": \"LibreOffice\",\n            \"slot\": 2\n        },\n        {\n"
                        "            \"active\": false,\n            \"name\": \"Kdenlive\",\n            \"slot\": 3\n"
                        "        }\n    ]\n}\n",
                        ""}};
    // The local count of 4 is Pen plus the three presets; list --local prints the stored entries
    // first, then the presets.
    QTest::newRow("list, the keypad's configurations merged")
        << QStringList{penEntry}
        << QList<Step>{{"list", 0,
                        "Keypad: connected (Bluetooth)\n* 1  Krita\n  2  LibreOffice\n  3  Kdenlive\n"
                        "Local configurations: 4\n    Pen\n" +
                            kFactory,
                        ""},
                       {"list --local", 0, "Pen\nKrita\nLibreOffice\nKdenlive\n", ""}};
    QTest::newRow("activate, then status")
        << QStringList{penEntry}
        << QList<Step>{{"activate 3", 0, "Slot 3 is active\n", ""},
                       {"status", 0,
                        "Keypad: connected (Bluetooth)\nActive slot: 3\nSlot 1: Krita\nSlot 2: LibreOffice\n"
                        "Slot 3: Kdenlive\n",
                        ""},
                       {"activate 1", 0, "Slot 1 is active\n", ""}};
    QTest::newRow("apply a local configuration")
        << QStringList{penEntry}
        << QList<Step>{{"apply Pen --slot 2", 0, "Pen written to slot 2, which is active now\n", ""},
                       {"status", 0,
                        "Keypad: connected (Bluetooth)\nActive slot: 2\nSlot 1: Krita\nSlot 2: Pen\n"
                        "Slot 3: Kdenlive\n",
                        ""}};
    // The export goes to the session folder, which is also the working folder, so ./pen.json finds
    // it; a missing file fails with exit 1 and one message covering both lookups.
    QTest::newRow("apply the first configuration of a file")
        << QStringList{penEntry}
        << QList<Step>{{"export Pen -o {dir}/pen.json", 0, "1 configuration written to {dir}/pen.json\n", ""},
                       {"apply ./pen.json --slot 3", 0, "Pen written to slot 3, which is active now\n", ""},
                       {"apply ./missing.json --slot 3", 1, "",
                        "tavokit: there is no local configuration called ./missing.json, and no file of that name"}};
    QTest::newRow("apply an unknown name")
        << QStringList{penEntry}
        << QList<Step>{{"apply Ink --slot 1", 1, "",
                        "tavokit: there is no local configuration called Ink, and no file of that name"}};
    // --all writes 5: Pen, Ink and the three presets. Re-importing out.json changes nothing, while
    // changed.json (written in commands) renames the differing Pen to Pen-01 and adds Brush at the
    // end of the list.
    QTest::newRow("export and import")
        << QStringList{penEntry, "Ink:2"}
        << QList<Step>{{"export Ink Pen -o out.json", 0, "2 configurations written to {dir}/out.json\n", ""},
                       {"export --all -o all.json", 0, "5 configurations written to {dir}/all.json\n", ""},
                       {"export Pen Nib -o nib.json", 1, "", "tavokit: there is no local configuration called Nib"},
                       {"import out.json", 0,
                        "Ink is kept already, exactly as it is\nPen is kept already, exactly as it is\n"
                        "0 of 2 configurations imported\n",
                        ""},
                       {"import changed.json", 0,
                        "Pen imported as Pen-01 (the name was taken)\nBrush imported\n2 of 2 configurations imported\n",
                        ""},
                       {"list --local", 0, "Pen\nInk\nKrita\nLibreOffice\nKdenlive\nPen-01\nBrush\n", ""}};
    // The nameless first entry is reported on standard output while Brush is still imported, and
    // the run exits 1. The version 2 file is refused whole, so the list gains only Brush.
    QTest::newRow("import a file with a bad entry, and a newer file")
        << QStringList{penEntry}
        << QList<Step>{
               {"import bad.json", 1, "entry 1: the name is empty\nBrush imported\n",
                "tavokit: 1 of 2 configurations left out"},
               {"import newer.json", 1, "",
                "tavokit: the file was made by a newer Tavokit (format version 2); this Tavokit reads version 1 "
                "and older: update Tavokit to import it"},
               {"import nothing.json", 1, "", "tavokit: cannot open {dir}/nothing.json: No such file or directory"},
               {"list --local", 0, "Pen\nKrita\nLibreOffice\nKdenlive\nBrush\n", ""}};
    // After the reset the keypad is read again, so the later steps are marked to settle and are
    // retried while a window catches up; the local list starts again from six entries.
    QTest::newRow("factory reset")
        << QStringList{penEntry}
        << QList<Step>{{"activate 2", 0, "Slot 2 is active\n", ""},
                       {"reset --yes", 0,
                        "The keypad is back to its factory settings, and the local list starts again from the three "
                        "presets\n",
                        ""},
                       {"status", 0,
                        "Keypad: connected (Bluetooth)\nActive slot: 1\nSlot 1: Krita\nSlot 2: LibreOffice\n"
                        "Slot 3: Kdenlive\n",
                        "", true},
                       {"list --local", 0, "ZBrush\nSAI\nProcreate\nKrita\nLibreOffice\nKdenlive\n", "", true}};
}

// Seeds the store and writes the import files, then starts a window or, when alone, runs list
// once. Each step must match its exit code (the failure message shows the arguments and standard
// error) and, when non-null, its output. Standard error must be the expected line plus a newline,
// or nothing.
void TestCli::commands()
{
    QFETCH(QStringList, stored);
    QFETCH(QList<Step>, steps);

    QVERIFY(SeededConfig::storeEntries(stored));
    // Files the steps import: Pen changed, and a new Brush; one with a
    // nameless entry; one of a newer format.
    const auto entry = [](const QString &seeded) {
        return QJsonObject::fromVariantMap(Json::configToVariant(SeededConfig::fromEntries({seeded}).first()));
    };
    const auto write = [this](const QString &name, const QJsonObject &document) {
        QFile file(m_dir->filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(document).toJson());
    };
    // Wraps configurations in the file header; version defaults to 1, and newer.json passes 2.
    const auto file = [](const QJsonArray &configurations, int version = 1) {
        return QJsonObject{
            {"format", "tavokit-configurations"}, {"version", version}, {"configurations", configurations}};
    };
    QJsonObject broken = entry(QStringLiteral("Broken:4"));
    // Blanking the name after conversion gives the nameless entry that bad.json needs.
    broken.insert(QStringLiteral("name"), QString());
    write(QStringLiteral("changed.json"), file({entry("Pen:7"), entry("Brush:8")}));
    write(QStringLiteral("bad.json"), file({broken, entry("Brush:8")}));
    write(QStringLiteral("newer.json"), file({entry("Brush:8")}, 2));

#ifdef TAVO_CLI_WITH_WINDOW
    startWindow();
    // A QFAIL inside startWindow returns only from there, so this stops the steps.
    if (QTest::currentTestFailed())
        return;
#else
    // The keypad read once, as a window reads it when it starts.
    QCOMPARE(run(QStringLiteral("list")).exitCode, 0);
#endif

    for (const Step &step : steps) {
        const QByteArray where = step.arguments.toUtf8();
        Result result = run(step.arguments);
#ifdef TAVO_CLI_WITH_WINDOW
        QElapsedTimer timer;
        timer.start();
        // Retries every 200 ms for up to 20 s while the output differs; the last result is checked
        // whatever it is.
        while (step.settles && result.output != expand(step.output) && timer.elapsed() < 20000) {
            QTest::qWait(200);
            result = run(step.arguments);
        }
#endif
        QVERIFY2(result.exitCode == step.exitCode,
                 where + ": exit code " + QByteArray::number(result.exitCode) + ", " + result.error.toUtf8());
        if (!step.output.isNull())
            QCOMPARE(result.output, expand(step.output));
        QCOMPARE(result.error, step.error.isEmpty() ? QString() : expand(step.error) + QLatin1Char('\n'));
    }
}

// With no keypad, keypad commands print their usual output, exit 1 and report "not connected" on
// standard error. list still exits 0 with the local entries, and export needs no keypad at all.
void TestCli::withoutKeypad_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("error");

    const QString notConnected = QStringLiteral("tavokit: the keypad is not connected\n");
    QTest::newRow("status") << "status" << 1 << "Keypad: not connected\n" << notConnected;
    QTest::newRow("status as JSON") << "status --json" << 1 << "{\n    \"connected\": false\n}\n" << notConnected;
    QTest::newRow("list: the local configurations still")
        << "list" << 0 << "Keypad: not connected\nLocal configurations: 1\n    Pen\n"
        << "";
    QTest::newRow("activate") << "activate 2" << 1 << "" << notConnected;
    QTest::newRow("apply") << "apply Pen --slot 2" << 1 << "" << notConnected;
    QTest::newRow("reset") << "reset --yes" << 1 << "" << notConnected;
    // The files need no keypad.
    QTest::newRow("export") << "export Pen -o pen.json" << 0 << "1 configuration written to {dir}/pen.json\n"
                            << "";
}

// With a window, it is started without a keypad too, so a command handed to it meets none either.
// The store must still hold exactly Pen:1 afterwards.
void TestCli::withoutKeypad()
{
    QFETCH(QString, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, error);

    QVERIFY(SeededConfig::storeEntries({"Pen:1"}));
#ifdef TAVO_CLI_WITH_WINDOW
    startWindow(QStringLiteral("none"));
    if (QTest::currentTestFailed())
        return;
#endif
    const Result result = run(arguments, QStringLiteral("none"));
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.output, expand(output));
    QCOMPARE(result.error, error);
    // Nothing changed in the local list (the reset does not begin).
    QCOMPARE(SeededConfig::storedEntries(), QStringList{"Pen:1"});
}

// Usage errors exit 2, unlike the 1 of a failed command, and print nothing on standard output.
void TestCli::usageErrors_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown command") << "format"
                                     << "tavokit: unknown command 'format' (tavokit --help tells more)\n";
    QTest::newRow("slot out of range") << "activate 4"
                                       << "tavokit: the slot is 1, 2 or 3, not '4' (tavokit --help tells more)\n";
    QTest::newRow("reset unconfirmed")
        << "reset"
        << "tavokit: 'reset' erases the keypad's configurations and the local ones: confirm with --yes "
           "(tavokit --help tells more)\n";
}

// With a window, an unchanged log shows that the command was refused in its own process and never
// handed over.
void TestCli::usageErrors()
{
    QFETCH(QString, arguments);
    QFETCH(QString, error);
#ifdef TAVO_CLI_WITH_WINDOW
    startWindow();
    if (QTest::currentTestFailed())
        return;
    const QByteArray logBefore = log();
#endif
    const Result result = run(arguments);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.output, QString());
    QCOMPARE(result.error, error);
#ifdef TAVO_CLI_WITH_WINDOW
    // Refused before anything was handed over.
    QCOMPARE(log(), logBefore);
#endif
}

#ifdef TAVO_CLI_WITH_WINDOW
// The window must keep a single log: one "App Start:", the handover of the command and its run in
// the window, no command run alone, and no more keypad opens than before.
void TestCli::windowCarriesOutAndKeepsItsLog()
{
    QVERIFY(SeededConfig::storeEntries({"Pen:1"}));
    startWindow();
    if (QTest::currentTestFailed())
        return;
    const QByteArray before = log();
    // Counted before the command, so the later comparison proves the command opened the keypad no
    // further times.
    const int opened = before.count("Open TAVOL hid device done.");
    const Result result = run(QStringLiteral("activate 2"));
    QCOMPARE(result.exitCode, 0);
    const QByteArray after = log();
    // The window's log goes on; the command was the window's, and no
    // other process opened the keypad.
    QVERIFY(after.startsWith(before));
    QCOMPARE(after.count("App Start:"), 1);
    QVERIFY(after.contains("command from the command line: \"activate\""));
    QVERIFY(after.contains("command \"activate\" in the window"));
    QVERIFY(!after.contains("alone"));
    QCOMPARE(after.count("Open TAVOL hid device done."), opened);
    QCOMPARE(m_window->state(), QProcess::Running);
}
#else
// Starts a status command alone and waits until it logs that it runs by itself. Then a window is
// started, and the command's full answer is gathered while the window waits. The command must end
// with code 0 before the window comes up and takes commands.
void TestCli::windowStartedMeanwhileWaits()
{
    // A command alone holds the keypad (its read takes seconds); a window
    // started meanwhile waits for it instead of giving up, then comes up as
    // usual.
    QVERIFY(SeededConfig::storeEntries({"Pen:1"}));
    QProcess command;
    command.setProcessEnvironment(environment(QString()));
    command.start(QStringLiteral(TAVOKIT_DEMO), {QStringLiteral("status")});
    QVERIFY(command.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(log().contains("command \"status\" alone"), 10000);

    m_window = new QProcess;
    QProcessEnvironment env = environment(QString());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_window->setProcessEnvironment(env);
    m_window->setProcessChannelMode(QProcess::MergedChannels);
    m_window->start(QStringLiteral(TAVOKIT_DEMO), QStringList());
    QVERIFY(m_window->waitForStarted());
    // The command prints its answer, then lets the keypad go, then its
    // process ends: a window that has started finds the answer complete,
    // although the command's process may still be ending.
    QByteArray output;
    // waitForFinished(50) is used as a short pause; output is gathered until the command ends or
    // the window logs its start.
    while (command.state() != QProcess::NotRunning && !log().contains("App Start:")) {
        QVERIFY(m_window->state() == QProcess::Running);
        command.waitForFinished(50);
        output += command.readAllStandardOutput();
    }
    // What the command had printed by then (no waiting for more).
    while (command.state() != QProcess::NotRunning && command.waitForReadyRead(0))
        output += command.readAllStandardOutput();
    output += command.readAllStandardOutput();
    QCOMPARE(QString::fromUtf8(output),
             QStringLiteral("Keypad: connected (Bluetooth)\nActive slot: 1\nSlot 1: Krita\nSlot 2: LibreOffice\n"
                            "Slot 3: Kdenlive\n"));
    QVERIFY(command.state() == QProcess::NotRunning || command.waitForFinished(10000));
    QCOMPARE(command.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(log().contains("App Start:"), 10000);
    QCOMPARE(m_window->state(), QProcess::Running);
    // And it answers commands.
    QTRY_COMPARE_WITH_TIMEOUT(run(QStringLiteral("activate 2")).exitCode, 0, 20000);
    QVERIFY(log().contains("command \"activate\" in the window"));
}
#endif

// No GUI application in the test process: it only runs other processes and reads files.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
