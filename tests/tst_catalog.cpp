/*
 * Loads catalogs compiled into the resources and checks single entries. Each data row names the
 * catalog, the translation context, the source text and the expected result.
 * QTranslator::translate returns an empty string when the context has no entry for that text, so
 * an empty expected value stands for a key left untranslated or a key asked in the wrong context.
 * The framework's Chinese catalog is checked by one known entry of QPlatformTheme.
 */
#include <QTranslator>
#include <QtTest>

// The catalogs are compiled in: the program's own in Chinese and English,
// the framework's in Chinese (it speaks English by itself).
class TestCatalog : public QObject
{
    Q_OBJECT

private slots:
    void programCatalog_data();
    void programCatalog();
    void frameworkCatalog();
};

void TestCatalog::programCatalog_data()
{
    QTest::addColumn<QString>("catalog");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const QString chinese = QStringLiteral(":/qm/QuorinTavokitStringCN");
    // The context is the class that calls tr(), and the same source text can have a different
    // entry, or none, in each context.
    QTest::newRow("slot label") << chinese << "HexCodeConvert"
                                << "A(click)"
                                << "A（单击）";
    QTest::newRow("rocker label") << chinese << "HexCodeConvert"
                                  << "S + H"
                                  << "S+摇杆下摇";
    QTest::newRow("mac modifier") << chinese << "HexCodeConvert"
                                  << "Command"
                                  << "⌘";
    QTest::newRow("arrow key") << chinese << "HexCodeConvert"
                               << "Up"
                               << "↑";
    // The window title and the title label have different keys but share one translation.
    QTest::newRow("window title") << chinese << "TavoWidget"
                                  << "Tavokit"
                                  << "Tavo助手";
    QTest::newRow("title label") << chinese << "TavoWidget"
                                 << "Tavohub"
                                 << "Tavo助手";
    // No entry: the key stays as it is.
    QTest::newRow("label without entry") << chinese << "HexCodeConvert"
                                         << "E(click)"
                                         << "";
    // An entry under HexCodeConvert does not answer for TavoWidget.
    QTest::newRow("key of another context") << chinese << "TavoWidget"
                                            << "A(click)"
                                            << "";

    // Keys that are no English a user should read.
    const QString english = QStringLiteral(":/qm/QuorinTavokitStringEN");
    // In the English catalog, keys with typos or shorthand map to readable English.
    QTest::newRow("English: more cfg") << english << "TavoCfgWidget"
                                       << "more cfg"
                                       << "More configs";
    QTest::newRow("English: mac mod") << english << "KeyCfgWidget"
                                      << "mac mod"
                                      << "Mac mode";
    QTest::newRow("English: tavo key") << english << "KeyConfigList"
                                       << "tavo key"
                                       << "Tavo key";
    QTest::newRow("English: successd") << english << "TavoWidget"
                                       << "sync config successd"
                                       << "Configurations synchronized";
    QTest::newRow("English: coneect") << english << "WelcomeWidget"
                                      << "How to coneect"
                                      << "How to connect?";
    // An entry equal to its key still counts as an entry, so the English catalog is complete for
    // this text as well.
    QTest::newRow("English: window title") << english << "TavoWidget"
                                           << "Tavokit"
                                           << "Tavokit";
    // Mac notation keeps its symbols in every language.
    QTest::newRow("English: mac modifier") << english << "HexCodeConvert"
                                           << "Command"
                                           << "⌘";
    // Where the Chinese catalog keeps a key as it is, the English one still gives its own
    // spelling, here with a space.
    QTest::newRow("English: key kept as is in Chinese") << english << "HexCodeConvert"
                                                        << "E(click)"
                                                        << "E (click)";
    QTest::newRow("English: key of another context") << english << "TavoWidget"
                                                     << "A(click)"
                                                     << "";
}

void TestCatalog::programCatalog()
{
    QFETCH(QString, catalog);
    QFETCH(QString, context);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    QTranslator translator;
    QVERIFY(translator.load(catalog));
    // translate() takes char pointers, so the context and the key pass through UTF-8.
    QCOMPARE(translator.translate(context.toUtf8().constData(), key.toUtf8().constData()), expected);
}

void TestCatalog::frameworkCatalog()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/qm/qt_zh_CN")));
    // isEmpty() catches a load that found a file holding no messages.
    QVERIFY(!translator.isEmpty());
    // One known entry shows that the loaded file is the Chinese framework catalog.
    QCOMPARE(translator.translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
}

QTEST_GUILESS_MAIN(TestCatalog)
#include "tst_catalog.moc"
