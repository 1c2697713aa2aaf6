// The bash completion that the package installs, run in bash against a
// stand-in tavokit: commands, options, slots, files and the local
// configurations' names, which are never expanded by the shell.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Runs the installed completion script in bash against a shell function named tavokit, and
// compares the words that _tavokit offers.
class TestCompletion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void completes_data();
    void completes();

private:
    // Lives as long as the test object, so the files exist for every row and are removed
    // afterwards.
    QTemporaryDir m_dir;
};

// Skips every row when no bash is found. Otherwise it creates two .json files, a .txt file and the
// folder "shared" in the temporary directory, which becomes bash's working directory, so file
// completion has a known set of candidates.
void TestCompletion::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("bash")).isEmpty())
        QSKIP("no bash");
    QVERIFY(m_dir.isValid());
    for (const char *name : {"drawing.json", "draft.txt", "pen.json"}) {
        QFile file(m_dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("shared")));
}

void TestCompletion::completes_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("expected");

    // Both lists are sorted before they are compared, so the order in which COMPREPLY is filled
    // does not matter.
    QTest::newRow("commands") << "tavokit " << QStringList{"activate", "apply", "export", "help",
                                                           "import",   "list",  "reset",  "status"};
    QTest::newRow("a command begun") << "tavokit st" << QStringList{"status"};
    QTest::newRow("options without a command") << "tavokit --" << QStringList{"--help", "--lang", "--version"};
    QTest::newRow("languages") << "tavokit --lang " << QStringList{"en", "zh"};
    QTest::newRow("a command after --lang") << "tavokit --lang en a" << QStringList{"activate", "apply"};
    QTest::newRow("slots to activate") << "tavokit activate " << QStringList{"1", "2", "3"};
    // Once the single slot is given, nothing more is offered.
    QTest::newRow("one slot only") << "tavokit activate 2 " << QStringList{};
    QTest::newRow("list options") << "tavokit list --" << QStringList{"--json", "--local"};
    QTest::newRow("status options") << "tavokit status -" << QStringList{"--json"};
    QTest::newRow("reset option") << "tavokit reset -" << QStringList{"--yes"};
    QTest::newRow("slot of apply") << "tavokit apply Pen --slot " << QStringList{"1", "2", "3"};
    QTest::newRow("slot of apply, short") << "tavokit apply -s " << QStringList{"1", "2", "3"};
    // The candidates are the four local names from the function together with every file and
    // folder in the working directory; draft.txt is offered too, so files are not filtered by
    // extension.
    QTest::newRow("names and files to apply")
        << "tavokit apply " << QStringList{"$(touch pwned)", "My Pen",   "Procreate", "draft.txt",
                                           "drawing.json",   "pen.json", "shared",    "画笔"};
    QTest::newRow("names and files begun") << "tavokit apply P" << QStringList{"Procreate"};
    QTest::newRow("a name with a space, escaped") << "tavokit apply My\\ " << QStringList{"My Pen"};
    QTest::newRow("a name with a space, quoted") << "tavokit apply \"My" << QStringList{"My Pen"};
    QTest::newRow("files to apply") << "tavokit apply dr" << QStringList{"draft.txt", "drawing.json"};
    // A name already given, such as Procreate, is still offered again.
    QTest::newRow("names to export") << "tavokit export Procreate "
                                     << QStringList{"$(touch pwned)", "My Pen", "Procreate", "画笔"};
    QTest::newRow("CJK name") << "tavokit export 画" << QStringList{"画笔"};
    QTest::newRow("file to export to") << "tavokit export Pen -o d" << QStringList{"draft.txt", "drawing.json"};
    QTest::newRow("export options") << "tavokit export --" << QStringList{"--all", "--output"};
    QTest::newRow("file to import") << "tavokit import p" << QStringList{"pen.json"};
}

void TestCompletion::completes()
{
    QFETCH(QString, line);
    QFETCH(QStringList, expected);

    // A line ending in a space splits into a last empty word, which becomes the word being
    // completed: "tavokit " gives ["tavokit", ""].
    QStringList words = line.split(QLatin1Char(' '));
    // "My\ " is one word, as readline splits it.
    for (int i = 0; i + 1 < words.size(); ++i) {
        if (words.at(i).endsWith(QLatin1Char('\\'))) {
            words[i] += QLatin1Char(' ') + words.takeAt(i + 1);
            --i;
        }
    }
    QString array;
    // Each word is single-quoted, with any quote inside written as '\'', so that bash stores it in
    // COMP_WORDS exactly as it is.
    for (const QString &word : words)
        array += QLatin1Char('\'') + QString(word).replace(QLatin1Char('\''), QLatin1String("'\\''")) + "' ";

    // set -u turns any unset variable into an error, which fails the exit-code check. The tavokit
    // function answers only "list --local". compopt is made a no-op because it works only inside
    // real completion. _tavokit receives the command, the current word and the previous word, as
    // bash passes them.
    const QString script = QStringLiteral(R"(
set -u
# The stand-in for the program: its local configurations, one a line.
tavokit() {
    [[ $# -eq 2 && $1 == list && $2 == --local ]] || return 1
    printf '%s\n' Procreate 'My Pen' '画笔' '$(touch pwned)'
}
compopt() { :; }
source "%1"
COMP_WORDS=(%2)
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
_tavokit tavokit "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
printf '%s\n' "${COMPREPLY[@]}"
)")
                               .arg(QStringLiteral(TAVO_COMPLETION_FILE), array);
    QProcess bash;
    bash.setWorkingDirectory(m_dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A fixed UTF-8 locale makes the handling of the CJK name independent of the environment the
    // tests run in.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    bash.setProcessEnvironment(env);
    // --norc keeps the user's startup files from defining functions or options that could change
    // the result.
    bash.start(QStringLiteral("bash"), {QStringLiteral("--norc"), QStringLiteral("-c"), script});
    QVERIFY(bash.waitForFinished(10000));
    QVERIFY2(bash.exitCode() == 0, bash.readAllStandardError().constData());
    // SkipEmptyParts drops the trailing newline, and also the single empty line that printf prints
    // when COMPREPLY is empty, as in the "one slot only" row.
    QStringList actual = QString::fromUtf8(bash.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    actual.sort();
    expected.sort();
    QCOMPARE(actual, expected);
    // The file "pwned" can only exist if bash ran the name as a command substitution while
    // completing.
    QVERIFY2(!QFile::exists(m_dir.filePath(QStringLiteral("pwned"))), "a configuration's name ran as a command");
}

QTEST_GUILESS_MAIN(TestCompletion)
#include "tst_completion.moc"
