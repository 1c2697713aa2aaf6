// The command line's grammar: what each valid line asks for, why each
// invalid one is refused (exit code 2), the framework's own window options
// passed on, and the command carried to a running window and back.
#include "app/commandline.h"

#include <QJsonDocument>
#include <QtTest>

// Registered so that the Action enum can be a column of the validLines table.
Q_DECLARE_METATYPE(CliCommand::Action)

namespace {

// Puts the program name in argv[0] and splits the rest with shell-like quoting, so "\"My Pen\""
// becomes one argument and "\"\"" becomes one empty argument.
QStringList argv(const QString &line)
{
    return QStringList{QStringLiteral("tavokit")} + QProcess::splitCommand(line);
}

// The fields of a command that the tables compare, as one line of text.
QString summary(const CliCommand &c)
{
    // A command without a name prints as "-", flags print as 0 or 1, and names are joined by "|".
    // For example, "export A B -o f" gives "export slot=0 target= names=A|B all=0 file=f json=0
    // local=0 yes=0".
    return QStringLiteral("%1 slot=%2 target=%3 names=%4 all=%5 file=%6 json=%7 local=%8 yes=%9")
        .arg(c.name().isEmpty() ? QStringLiteral("-") : c.name())
        .arg(c.slot)
        .arg(c.target, c.names.join(QLatin1Char('|')), c.all ? QStringLiteral("1") : QStringLiteral("0"), c.file,
             c.json ? QStringLiteral("1") : QStringLiteral("0"),
             c.localOnly ? QStringLiteral("1") : QStringLiteral("0"),
             c.yes ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void validLines_data();
    void validLines();
    void usageErrors_data();
    void usageErrors();
    void windowOptionsArePassedOn_data();
    void windowOptionsArePassedOn();
    void helpAndVersion();
    void languageOption_data();
    void languageOption();
    void commandTravelsAsJson_data();
    void commandTravelsAsJson();
    void malformedRequestsAreRefused_data();
    void malformedRequestsAreRefused();
};

// The rows vary where options stand: before the command, short or long, "--opt=value" or a
// separate value, and "--" ending option parsing.
void TestCommandLine::validLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<CliCommand::Action>("action");
    QTest::addColumn<QString>("fields");
    using A = CliCommand::Action;

    // An empty line asks for the window, and every field keeps its default.
    QTest::newRow("no command: the window")
        << "" << A::Window << "- slot=0 target= names= all=0 file= json=0 local=0 yes=0";
    QTest::newRow("status") << "status" << A::Status << "status slot=0 target= names= all=0 file= json=0 local=0 yes=0";
    QTest::newRow("status as JSON") << "status --json" << A::Status
                                    << "status slot=0 target= names= all=0 file= json=1 local=0 yes=0";
    QTest::newRow("list") << "list" << A::List << "list slot=0 target= names= all=0 file= json=0 local=0 yes=0";
    // Options may come before the command word; "list" is still found as the command and both
    // flags apply to it.
    QTest::newRow("list, options first") << "--json --local list" << A::List
                                         << "list slot=0 target= names= all=0 file= json=1 local=1 yes=0";
    QTest::newRow("activate 1") << "activate 1" << A::Activate
                                << "activate slot=1 target= names= all=0 file= json=0 local=0 yes=0";
    QTest::newRow("activate 3") << "activate 3" << A::Activate
                                << "activate slot=3 target= names= all=0 file= json=0 local=0 yes=0";
    // The value after --slot is taken as the slot, and the remaining bare word becomes the target.
    QTest::newRow("apply a name") << "apply Procreate --slot 3" << A::Apply
                                  << "apply slot=3 target=Procreate names= all=0 file= json=0 local=0 yes=0";
    QTest::newRow("apply, short slot option first")
        << "apply -s 2 ./pen.json" << A::Apply
        << "apply slot=2 target=./pen.json names= all=0 file= json=0 local=0 yes=0";
    // The quoted name keeps its space, and "--slot=1" works like "--slot 1".
    QTest::newRow("apply, --slot=") << "apply \"My Pen\" --slot=1" << A::Apply
                                    << "apply slot=1 target=My Pen names= all=0 file= json=0 local=0 yes=0";
    // After "--", a leading dash no longer marks an option, so "-Pen" is the target.
    QTest::newRow("apply a name that starts with a dash, after --")
        << "apply --slot 1 -- -Pen" << A::Apply << "apply slot=1 target=-Pen names= all=0 file= json=0 local=0 yes=0";
    // Export names keep the order they were given in, including the CJK one, and -o may come after
    // them.
    QTest::newRow("export names")
        << "export ZBrush SAI 画笔 -o drawing.json" << A::Export
        << "export slot=0 target= names=ZBrush|SAI|画笔 all=0 file=drawing.json json=0 local=0 yes=0";
    QTest::newRow("export, --output=") << "export --output=/tmp/a.json Pen" << A::Export
                                       << "export slot=0 target= names=Pen all=0 file=/tmp/a.json json=0 local=0 yes=0";
    QTest::newRow("export all") << "export --all -o all.json" << A::Export
                                << "export slot=0 target= names= all=1 file=all.json json=0 local=0 yes=0";
    QTest::newRow("import") << "import drawing.json" << A::Import
                            << "import slot=0 target= names= all=0 file=drawing.json json=0 local=0 yes=0";
    QTest::newRow("reset --yes") << "reset --yes" << A::Reset
                                 << "reset slot=0 target= names= all=0 file= json=0 local=0 yes=1";
    QTest::newRow("reset -y") << "reset -y" << A::Reset
                              << "reset slot=0 target= names= all=0 file= json=0 local=0 yes=1";
    // --lang is taken out before the command is read, so it never becomes the command or one of
    // its arguments; given alone, it leaves the window action.
    QTest::newRow("--lang with a command")
        << "--lang en activate 2" << A::Activate << "activate slot=2 target= names= all=0 file= json=0 local=0 yes=0";
    QTest::newRow("--lang alone: the window")
        << "--lang=zh" << A::Window << "- slot=0 target= names= all=0 file= json=0 local=0 yes=0";
}

void TestCommandLine::validLines()
{
    QFETCH(QString, line);
    QFETCH(CliCommand::Action, action);
    QFETCH(QString, fields);

    // The second argument is copied into the command's workingDirectory; the other tests call
    // parse without it.
    const CommandLine::Result result = CommandLine::parse(argv(line), QStringLiteral("/home/user"));
    QVERIFY2(result.isValid(), qPrintable(result.error));
    QCOMPARE(result.command.action, action);
    QCOMPARE(summary(result.command), fields);
    QCOMPARE(result.command.workingDirectory, QStringLiteral("/home/user"));
}

// Each message names the word at fault, so the first check that fails decides which message
// appears.
void TestCommandLine::usageErrors_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("error");

    QTest::newRow("unknown command") << "switch 2"
                                     << "unknown command 'switch'";
    QTest::newRow("unknown option") << "status --verbose"
                                    << "unknown option 'verbose'";
    QTest::newRow("unknown option without a command") << "--frobnicate"
                                                      << "unknown option 'frobnicate'";
    // A command option given without any command gets its own message rather than being reported
    // as unknown.
    QTest::newRow("command option without a command") << "--json"
                                                      << "--json goes with a command";
    // --json is known to the parser but belongs only to status and list, so here it is refused for
    // the command it follows.
    QTest::newRow("option of another command") << "activate 2 --json"
                                               << "--json does not go with 'activate'";
    QTest::newRow("--yes with list") << "list --yes"
                                     << "--yes does not go with 'list'";
    QTest::newRow("--local with status") << "status --local"
                                         << "--local does not go with 'status'";
    QTest::newRow("argument to status") << "status now"
                                        << "'status' takes no argument, not 'now'";
    QTest::newRow("activate without a slot") << "activate"
                                             << "'activate' needs a slot (1, 2 or 3)";
    QTest::newRow("activate 0") << "activate 0"
                                << "the slot is 1, 2 or 3, not '0'";
    QTest::newRow("activate 4") << "activate 4"
                                << "the slot is 1, 2 or 3, not '4'";
    // "02" is refused even though it would convert to 2: only the exact texts 1, 2 and 3 pass as a
    // slot.
    QTest::newRow("activate 02") << "activate 02"
                                 << "the slot is 1, 2 or 3, not '02'";
    QTest::newRow("activate a name") << "activate Pen"
                                     << "the slot is 1, 2 or 3, not 'Pen'";
    QTest::newRow("activate two slots") << "activate 1 2"
                                        << "'activate' takes a slot (1, 2 or 3), not '2'";
    QTest::newRow("apply without a slot") << "apply Pen"
                                          << "'apply' needs --slot 1, 2 or 3";
    QTest::newRow("apply to slot 5") << "apply Pen --slot 5"
                                     << "the slot is 1, 2 or 3, not '5'";
    // --slot given as the last word has no value to take.
    QTest::newRow("apply with no value for --slot") << "apply Pen --slot"
                                                    << "missing value after '--slot'";
    // A repeated --slot is refused rather than letting the last one win, unlike --lang in
    // languageOption.
    QTest::newRow("apply with two slots") << "apply Pen -s 1 -s 2"
                                          << "--slot is given more than once";
    QTest::newRow("apply without a name") << "apply --slot 1"
                                          << "'apply' needs a configuration's name or a file";
    // An empty argument counts as no name at all.
    QTest::newRow("apply with an empty name") << "apply \"\" --slot 1"
                                              << "'apply' needs a configuration's name or a file";
    QTest::newRow("apply two names") << "apply Pen Ink --slot 1"
                                     << "'apply' takes a configuration's name or a file, not 'Ink'";
    QTest::newRow("export without names") << "export -o a.json"
                                          << "'export' needs the names of local configurations, or --all";
    QTest::newRow("export names and --all") << "export Pen --all -o a.json"
                                            << "'export' takes names or --all, not both";
    QTest::newRow("export without a file") << "export Pen"
                                           << "'export' needs -o FILE";
    // "--output=" with nothing after the "=" counts as no file; the trailing space in the line is
    // dropped by splitCommand and adds no argument.
    QTest::newRow("export to an empty file name") << "export Pen --output= "
                                                  << "'export' needs -o FILE";
    QTest::newRow("import without a file") << "import"
                                           << "'import' needs a file";
    QTest::newRow("import two files") << "import a.json b.json"
                                      << "'import' takes a file, not 'b.json'";
    // Reset without --yes is refused, and the message says what would be erased.
    QTest::newRow("reset without --yes")
        << "reset"
        << "'reset' erases the keypad's configurations and the local ones: confirm with --yes";
}

void TestCommandLine::usageErrors()
{
    QFETCH(QString, line);
    QFETCH(QString, error);

    const CommandLine::Result result = CommandLine::parse(argv(line));
    QVERIFY(!result.isValid());
    QCOMPARE(result.error, error);
}

// windowArguments begin with the program name and collect the framework's own options together
// with their values, such as "-platform offscreen", so they reach the window unchanged.
void TestCommandLine::windowOptionsArePassedOn_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("command");

    QTest::newRow("a session manager's restart") << "-session 1a2b3c"
                                                 << "tavokit -session 1a2b3c"
                                                 << "-";
    QTest::newRow("platform and style") << "-platform offscreen --style=fusion -reverse"
                                        << "tavokit -platform offscreen --style=fusion -reverse"
                                        << "-";
    // With a command present, the framework options are still collected and the command is parsed
    // from the remaining words.
    QTest::newRow("with a command they change nothing") << "-platform offscreen activate 2"
                                                        << "tavokit -platform offscreen"
                                                        << "activate";
    // After "--", "-style" is the target for apply, so windowArguments hold only the program name.
    QTest::newRow("after -- they are arguments") << "apply --slot 1 -- -style"
                                                 << "tavokit"
                                                 << "apply";
}

void TestCommandLine::windowOptionsArePassedOn()
{
    QFETCH(QString, line);
    QFETCH(QString, window);
    QFETCH(QString, command);

    const CommandLine::Result result = CommandLine::parse(argv(line));
    QVERIFY2(result.isValid(), qPrintable(result.error));
    QCOMPARE(result.windowArguments.join(QLatin1Char(' ')), window);
    QCOMPARE(result.command.name().isEmpty() ? QStringLiteral("-") : result.command.name(), command);
}

void TestCommandLine::helpAndVersion()
{
    // Help is reached five ways, including "help apply" and "apply --help", and each one yields
    // the Help action rather than an error.
    for (const QString &line : {QStringLiteral("--help"), QStringLiteral("-h"), QStringLiteral("help"),
                                QStringLiteral("apply --help"), QStringLiteral("help apply")}) {
        const CommandLine::Result result = CommandLine::parse(argv(line));
        QVERIFY2(result.isValid(), qPrintable(line));
        QCOMPARE(result.command.action, CliCommand::Action::Help);
    }
    for (const QString &line : {QStringLiteral("--version"), QStringLiteral("-v")})
        QCOMPARE(CommandLine::parse(argv(line)).command.action, CliCommand::Action::Version);
    // The version text is compared in full.
    QCOMPARE(CommandLine::versionText(), QStringLiteral("tavokit 2.0"));

    // Laid out like a manual page, every command in it, no line too wide
    // for a terminal.
    const QString help = CommandLine::helpText();
    // Headings are the lines that start in column 0, and every other non-empty line is indented,
    // so the unindented lines give the list of headings in order.
    QStringList sections;
    for (const QString &line : help.split(QLatin1Char('\n'))) {
        QVERIFY2(line.size() <= 80, qPrintable(line));
        if (!line.isEmpty() && !line.startsWith(QLatin1Char(' ')))
            sections << line;
    }
    QCOMPARE(sections, (QStringList{"NAME", "SYNOPSIS", "DESCRIPTION", "COMMANDS", "OPTIONS", "FILES", "EXIT STATUS",
                                    "EXAMPLES"}));
    // Each command's synopsis must appear word for word, and --lang must be listed with both of
    // its values.
    for (const char *word : {"status", "list", "activate SLOT", "apply NAME|FILE --slot SLOT", "export NAME... -o FILE",
                             "import FILE", "reset --yes", "--lang zh|en"})
        QVERIFY2(help.contains(QLatin1String(word)), word);
}

// --lang is accepted anywhere on the line, and its value is kept as given, including its case.
void TestCommandLine::languageOption_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("language");
    QTest::newRow("none") << ""
                          << "";
    QTest::newRow("--lang en") << "--lang en"
                               << "en";
    QTest::newRow("--lang=zh") << "--lang=zh"
                               << "zh";
    // A repeated --lang replaces the earlier value, so "en" wins here.
    QTest::newRow("the last counts") << "--lang zh --lang en"
                                     << "en";
    // Checked by the language choice, which names what it passes over.
    QTest::newRow("any value") << "--lang fr"
                               << "fr";
    // "-style fusion" goes to the window, and "--lang=EN" is still read, with its capital letters
    // kept.
    QTest::newRow("among the window's options") << "-style fusion --lang=EN"
                                                << "EN";
    QTest::newRow("with a command") << "status --lang en"
                                    << "en";
}

void TestCommandLine::languageOption()
{
    QFETCH(QString, line);
    QFETCH(QString, language);
    const CommandLine::Result result = CommandLine::parse(argv(line));
    QVERIFY2(result.isValid(), qPrintable(result.error));
    QCOMPARE(result.command.language, language);
}

// One row for each action that a running window can be asked to perform; the window, help and
// version actions do not travel.
void TestCommandLine::commandTravelsAsJson_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("status") << "status --json";
    QTest::newRow("list") << "list --local";
    QTest::newRow("activate") << "activate 3";
    QTest::newRow("apply") << "apply \"My Pen\" --slot 2";
    QTest::newRow("export") << "export A B 画笔 -o out.json";
    QTest::newRow("export all") << "export --all -o out.json";
    QTest::newRow("import") << "import ../in.json";
    QTest::newRow("reset") << "reset --yes";
}

void TestCommandLine::commandTravelsAsJson()
{
    QFETCH(QString, line);
    // The command is parsed as though it were given in /home/user/shared, so relative files must
    // resolve against that folder.
    const CliCommand sent = CommandLine::parse(argv(line), QStringLiteral("/home/user/shared")).command;
    // Through the text of the line, as the channel carries it.
    const QJsonObject object =
        QJsonDocument::fromJson(QJsonDocument(sent.toJson()).toJson(QJsonDocument::Compact)).object();
    // fromJson fills received on success; on failure it returns false and writes the reason to
    // error.
    CliCommand received;
    QString error;
    QVERIFY2(CliCommand::fromJson(object, &received, &error), qPrintable(error));
    QCOMPARE(received.action, sent.action);
    QCOMPARE(summary(received), summary(sent));
    QCOMPARE(received.workingDirectory, QStringLiteral("/home/user/shared"));
    // Files are taken from the folder the command was given in.
    if (!received.file.isEmpty())
        QVERIFY(received.absolutePath(received.file).startsWith(QStringLiteral("/home/user/")));
    // absolutePath joins a relative path to workingDirectory and collapses "..":
    // "/home/user/shared" plus "../in.json" gives "/home/user/in.json".
    QCOMPARE(received.absolutePath(QStringLiteral("../in.json")), QStringLiteral("/home/user/in.json"));
}

// A request is refused unless it names a real command and carries an absolute working directory.
// An empty action is refused like a missing one, so a request cannot ask for the window.
void TestCommandLine::malformedRequestsAreRefused_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");
    QTest::newRow("no action") << QByteArray(R"({"cwd": "/"})") << "unknown command ''";
    QTest::newRow("the window is no command") << QByteArray(R"({"action": "", "cwd": "/"})") << "unknown command ''";
    QTest::newRow("unknown action") << QByteArray(R"({"action": "format", "cwd": "/"})") << "unknown command 'format'";
    QTest::newRow("no folder") << QByteArray(R"({"action": "import", "file": "a.json"})") << "no working directory";
    // A relative cwd such as "home" gets the same message as a missing one.
    QTest::newRow("relative folder") << QByteArray(R"({"action": "import", "file": "a.json", "cwd": "home"})")
                                     << "no working directory";
}

void TestCommandLine::malformedRequestsAreRefused()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    CliCommand command;
    QString why;
    // Invalid JSON or an object missing the required fields must make fromJson return false, with
    // the reason in why.
    QVERIFY(!CliCommand::fromJson(QJsonDocument::fromJson(json).object(), &command, &why));
    QCOMPARE(why, error);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
