/*
 * Checks how LanguageChoice settles on zh or en, which locale name it reads from the desktop, and
 * what happens once its catalogs are installed. The choice rows give choose() a --lang value, a
 * TAVOKIT_LANG value and a desktop locale, and name the language expected. desktopLocaleName() is
 * tested against LC_ALL, LC_MESSAGES and LANG set in the process itself. installCatalogs() is
 * tested by translating one program string and one framework string while its translators live,
 * and once more after they are gone.
 */
#include "app/languagechoice.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QtTest>

// Which language the program speaks, and its catalogs.
class TestLanguageChoice : public QObject
{
    Q_OBJECT

private slots:
    // Each _data slot runs before the slot of the same name and fills the rows that QFETCH reads
    // there; QtTest runs that slot once per row.
    void choice_data();
    void choice();
    void unknownValuesArePassedOver_data();
    void unknownValuesArePassedOver();
    void desktopLocaleForMessages_data();
    void desktopLocaleForMessages();
    void catalogsSpeakTheLanguage_data();
    void catalogsSpeakTheLanguage();
};

void TestLanguageChoice::choice_data()
{
    // The value of --lang as the command line gave it (tst_commandline
    // checks how it is read from the arguments).
    QTest::addColumn<QString>("requested");
    // Empty means TAVOKIT_LANG is not set; a value may be a bare code or a whole locale such as
    // en_GB.UTF-8.
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");

    // A null QString, unlike the "" literals in the other columns, so these rows pass a --lang
    // that was never given.
    const QString none;
    // The desktop's locale alone.
    QTest::newRow("Chinese desktop") << none << ""
                                     << "zh_CN.UTF-8"
                                     << "zh";
    // Only the language part counts, so zh_CN and zh_TW both give zh.
    QTest::newRow("Taiwanese desktop") << none << ""
                                       << "zh_TW.UTF-8"
                                       << "zh";
    // C, C.UTF-8, POSIX and an empty name carry no language, and each gives zh, so zh is what is
    // left when nothing else decides.
    QTest::newRow("C locale") << none << ""
                              << "C"
                              << "zh";
    QTest::newRow("C.UTF-8 locale") << none << ""
                                    << "C.UTF-8"
                                    << "zh";
    QTest::newRow("POSIX locale") << none << ""
                                  << "POSIX"
                                  << "zh";
    QTest::newRow("no locale at all") << none << ""
                                      << ""
                                      << "zh";
    QTest::newRow("English desktop") << none << ""
                                     << "en_US.UTF-8"
                                     << "en";
    // Any language but zh or en falls to en, whatever country, codeset, @modifier or hyphenated
    // form it has.
    QTest::newRow("German desktop") << none << ""
                                    << "de_DE.UTF-8"
                                    << "en";
    QTest::newRow("German desktop with modifier") << none << ""
                                                  << "de_DE@euro"
                                                  << "en";
    QTest::newRow("Japanese desktop") << none << ""
                                      << "ja_JP.UTF-8"
                                      << "en";
    QTest::newRow("Windows-style language") << none << ""
                                            << "fr-FR"
                                            << "en";
    // The environment before the locale, the command line before both.
    QTest::newRow("TAVOKIT_LANG en on a Chinese desktop") << none << "en"
                                                          << "zh_CN.UTF-8"
                                                          << "en";
    QTest::newRow("TAVOKIT_LANG zh on a German desktop") << none << "zh"
                                                         << "de_DE.UTF-8"
                                                         << "zh";
    // A locale-shaped TAVOKIT_LANG is cut down to its language: en_GB.UTF-8 gives en, even over
    // the C locale.
    QTest::newRow("TAVOKIT_LANG as a locale") << none << "en_GB.UTF-8"
                                              << "C"
                                              << "en";
    QTest::newRow("--lang en") << "en"
                               << ""
                               << "C"
                               << "en";
    // --lang decides even when TAVOKIT_LANG and the locale both name some other language.
    QTest::newRow("--lang zh over TAVOKIT_LANG and locale") << "zh"
                                                            << "en"
                                                            << "de_DE"
                                                            << "zh";
    // Case is folded, so EN is taken as en.
    QTest::newRow("--lang EN") << "EN"
                               << ""
                               << "C"
                               << "en";
}

void TestLanguageChoice::choice()
{
    QFETCH(QString, requested);
    QFETCH(QString, environment);
    QFETCH(QString, locale);
    QFETCH(QString, language);

    // choose() takes its three sources as arguments, so these rows need no environment to be set.
    QCOMPARE(LanguageChoice::choose(requested, environment, locale), language);
}

void TestLanguageChoice::unknownValuesArePassedOver_data()
{
    QTest::addColumn<QString>("requested");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("language");

    // An unknown --lang brings a warning and is skipped; the next source, TAVOKIT_LANG, then gives
    // en.
    QTest::newRow("--lang fr, then TAVOKIT_LANG") << "fr"
                                                  << "en"
                                                  << "Unknown language \"fr\" in --lang (zh or en)"
                                                  << "en";
    // With no --lang and an unknown TAVOKIT_LANG, the C.UTF-8 locale fixed in the test body
    // decides, and by the C.UTF-8 choice row that gives zh.
    QTest::newRow("TAVOKIT_LANG de, then the locale") << QString() << "de"
                                                      << "Unknown language \"de\" in TAVOKIT_LANG (zh or en)"
                                                      << "zh";
}

void TestLanguageChoice::unknownValuesArePassedOver()
{
    QFETCH(QString, requested);
    QFETCH(QString, environment);
    QFETCH(QString, warning);
    QFETCH(QString, language);

    // ignoreMessage both hides the warning and fails the test if that exact text is never logged,
    // so its wording, quotes included, is checked too.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    QCOMPARE(LanguageChoice::choose(requested, environment, QStringLiteral("C.UTF-8")), language);
}

void TestLanguageChoice::desktopLocaleForMessages_data()
{
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcMessages");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("locale");

    // The rows take the three variables away one at a time: LC_ALL wins over LC_MESSAGES, which
    // wins over LANG.
    QTest::newRow("LC_ALL first") << "de_DE.UTF-8"
                                  << "zh_CN.UTF-8"
                                  << "en_US.UTF-8"
                                  << "de_DE.UTF-8";
    QTest::newRow("then LC_MESSAGES") << ""
                                      << "zh_CN.UTF-8"
                                      << "en_US.UTF-8"
                                      << "zh_CN.UTF-8";
    QTest::newRow("then LANG") << ""
                               << ""
                               << "en_US.UTF-8"
                               << "en_US.UTF-8";
    // With none of them set the name is empty, which choose() treats as in the no-locale-at-all
    // row.
    QTest::newRow("none") << ""
                          << ""
                          << ""
                          << "";
}

void TestLanguageChoice::desktopLocaleForMessages()
{
    QFETCH(QString, lcAll);
    QFETCH(QString, lcMessages);
    QFETCH(QString, lang);
    QFETCH(QString, locale);

    // The three variables are saved first and put back after the call, so later rows and tests see
    // the process's own environment; a null QByteArray marks one that was unset, which is unset
    // again rather than left empty.
    const QByteArray saved[] = {qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG")};
    const char *names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    const QString values[] = {lcAll, lcMessages, lang};
    for (int i = 0; i < 3; ++i) {
        // An empty column unsets the variable instead of setting it to "", so what is tested is a
        // variable that is absent.
        if (values[i].isEmpty())
            qunsetenv(names[i]);
        else
            qputenv(names[i], values[i].toUtf8());
    }
    // Read between the two loops because QCOMPARE returns from the function on failure, and
    // comparing first would leave the environment changed.
    const QString found = LanguageChoice::desktopLocaleName();
    for (int i = 0; i < 3; ++i) {
        if (saved[i].isNull())
            qunsetenv(names[i]);
        else
            qputenv(names[i], saved[i]);
    }
    QCOMPARE(found, locale);
}

void TestLanguageChoice::catalogsSpeakTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("moreButton");
    QTest::addColumn<QString>("frameworkCancel");

    // Each row pairs a language with what its catalogs give for a program string and for a string
    // from Qt's own dialogs, so the program's catalogs and the framework's are both shown to be
    // loaded.
    QTest::newRow("Chinese") << "zh" << QString::fromUtf8("更多配置") << QString::fromUtf8("取消");
    QTest::newRow("English") << "en"
                             << "More configs"
                             << "Cancel";
}

void TestLanguageChoice::catalogsSpeakTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, moreButton);
    QFETCH(QString, frameworkCancel);

    {
        // installCatalogs() must log the chosen language at debug level; ignoring that message
        // checks its text and keeps the output quiet.
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("Language: \"%1\"").arg(language)));
        // The translators stay installed only while this container lives, which is to the end of
        // the block.
        const auto catalogs = LanguageChoice::installCatalogs(language);
        // One translator for each catalog that catalogs() names for the language, with none
        // skipped.
        QCOMPARE(int(catalogs.size()), LanguageChoice::catalogs(language).size());
        QCOMPARE(QCoreApplication::translate("TavoCfgWidget", "more cfg"), moreButton);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), frameworkCancel);
    }
    // Gone with the translators.
    QCOMPARE(QCoreApplication::translate("TavoCfgWidget", "more cfg"), QStringLiteral("more cfg"));
}

// QTEST_GUILESS_MAIN makes a QCoreApplication, which is enough for translators and the
// environment, and needs no display.
QTEST_GUILESS_MAIN(TestLanguageChoice)
#include "tst_languagechoice.moc"
