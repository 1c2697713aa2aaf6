#include <QTranslator>
#include <QtTest>

// Both catalogs are compiled in and answer in Chinese.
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
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("slot label") << "HexCodeConvert" << "A(click)" << "A（单击）";
    QTest::newRow("rocker label") << "HexCodeConvert" << "S + H" << "S+摇杆下摇";
    QTest::newRow("mac modifier") << "HexCodeConvert" << "Command" << "⌘";
    QTest::newRow("arrow key") << "HexCodeConvert" << "Up" << "↑";
    QTest::newRow("window title") << "TavoWidget" << "Tavokit" << "Tavo助手";
    QTest::newRow("title label") << "TavoWidget" << "Tavohub" << "Tavo助手";
    // No entry: the key stays as it is.
    QTest::newRow("label without entry") << "HexCodeConvert" << "E(click)" << "";
    QTest::newRow("key of another context") << "TavoWidget" << "A(click)" << "";
}

void TestCatalog::programCatalog()
{
    QFETCH(QString, context);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/qm/QuorinTavokitStringCN")));
    QCOMPARE(translator.translate(context.toUtf8().constData(), key.toUtf8().constData()), expected);
}

void TestCatalog::frameworkCatalog()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/qm/qt_zh_CN")));
    QVERIFY(!translator.isEmpty());
    QCOMPARE(translator.translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
}

QTEST_GUILESS_MAIN(TestCatalog)
#include "tst_catalog.moc"
