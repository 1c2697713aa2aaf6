// Every text the program passes through tr() has its entry in each compiled
// catalog (Chinese: except the few that are meant to stay as they are;
// English: all of them, since the keys are not the English a user reads),
// and every entry of the catalog sources is a text the program really uses
// (a typo in a key on either side would silently show the key).

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

using Key = QPair<QString, QString>; // context, source text

// Reads the context and source pairs of a .ts file. Each <name> element sets the context for the
// <source> elements that follow it, so the order of the XML decides the pairing. A file that
// cannot be opened gives an empty list.
QList<Key> readTs(const QString &path)
{
    QList<Key> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return keys;
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            keys.append({context, xml.readElementText()});
    }
    return keys;
}

// Texts that the Chinese catalog leaves as they are on purpose.
const QSet<Key> &untranslatedInChinese()
{
    // A static local, built once on the first call.
    static const QSet<Key> keys = {
        {QStringLiteral("HexCodeConvert"), QStringLiteral("S + B")},
        {QStringLiteral("HexCodeConvert"), QStringLiteral("S + C")},
        {QStringLiteral("HexCodeConvert"), QStringLiteral("S + D")},
        {QStringLiteral("HexCodeConvert"), QStringLiteral("E(click)")},
        {QStringLiteral("HexCodeConvert"), QStringLiteral("F(click)")},
        {QStringLiteral("HexCodeConvert"), QStringLiteral("G(click)")},
        {QStringLiteral("HexCodeConvert"), QStringLiteral("H(click)")},
        {QStringLiteral("HexCodeConvert"), QStringLiteral("S(long press)")},
        {QStringLiteral("HexCodeConvert"), QStringLiteral("S +")},
        {QStringLiteral("DefaultConfigData"), QStringLiteral("Procreate")},
    };
    return keys;
}

} // namespace

// Runs lupdate once over the sources, then checks both the compiled catalogs and the .ts sources
// against the list it produces.
class TestCatalogCoverage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyShownTextHasItsEntry_data();
    void everyShownTextHasItsEntry();
    void everyEntryIsUsed_data();
    void everyEntryIsUsed();
    void everyAreaInEveryLanguage();

private:
    // Holds the .ts file that lupdate writes; it is removed together with the test object.
    QTemporaryDir m_dir;
    // Filled once in initTestCase and read by every test.
    QList<Key> m_used;
};

void TestCatalogCoverage::initTestCase()
{
    // lupdate lists every tr() text of the sources, with its context.
    const QString source = QStringLiteral(TAVO_SOURCE_DIR);
    const QString out = m_dir.filePath(QStringLiteral("used.ts"));
    QProcess lupdate;
    lupdate.setWorkingDirectory(source);
    // Only the folders listed here, relative to the working directory, are scanned; "-locations
    // none" keeps file positions out of the output.
    lupdate.start(QStringLiteral(TAVO_LUPDATE),
                  {QStringLiteral("-silent"), QStringLiteral("-no-obsolete"), QStringLiteral("-locations"),
                   QStringLiteral("none"), QStringLiteral("-I"), source, QStringLiteral("app"), QStringLiteral("model"),
                   QStringLiteral("device"), QStringLiteral("store"), QStringLiteral("ui"),
                   QStringLiteral("controller"), QStringLiteral("window"), QStringLiteral("-ts"), out});
    // Waits up to 60 s; a failure in initTestCase skips every test of the class.
    QVERIFY(lupdate.waitForFinished(60000));
    QCOMPARE(lupdate.exitCode(), 0);
    const QByteArray warnings = lupdate.readAllStandardError();
    // Any lupdate warning fails here, and its text is shown.
    QVERIFY2(warnings.isEmpty(), warnings.constData());
    m_used = readTs(out);
    // More than 100 texts are required, so an empty or cut-short scan is caught.
    QVERIFY(m_used.size() > 100);
}

void TestCatalogCoverage::everyShownTextHasItsEntry_data()
{
    QTest::addColumn<QString>("catalog");
    QTest::addColumn<bool>("complete");

    // The Chinese catalog may leave out the texts listed in untranslatedInChinese(); the English
    // one must have them all.
    QTest::newRow("Chinese") << ":/qm/QuorinTavokitStringCN" << false;
    QTest::newRow("English") << ":/qm/QuorinTavokitStringEN" << true;
}

void TestCatalogCoverage::everyShownTextHasItsEntry()
{
    QFETCH(QString, catalog);
    QFETCH(bool, complete);

    QTranslator translator;
    QVERIFY(translator.load(catalog));
    QStringList missing;
    QStringList unexpected;
    for (const Key &key : qAsConst(m_used)) {
        const QString translation =
            translator.translate(key.first.toUtf8().constData(), key.second.toUtf8().constData());
        // The exceptions apply only to the incomplete catalog; in English a kept text still needs
        // its entry.
        const bool keptAsIs = !complete && untranslatedInChinese().contains(key);
        if (translation.isEmpty() && !keptAsIs)
            missing << key.first + QStringLiteral(": ") + key.second;
        // An exception that has gained a translation is reported too, so the list of exceptions
        // stays exact.
        if (!translation.isEmpty() && keptAsIs)
            unexpected << key.first + QStringLiteral(": ") + key.second;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no catalog entry for\n  ") + missing.join("\n  ")));
    QVERIFY2(unexpected.isEmpty(), qPrintable(QStringLiteral("entry for a kept text\n  ") + unexpected.join("\n  ")));
}

void TestCatalogCoverage::everyEntryIsUsed_data()
{
    QTest::addColumn<QString>("sources");

    // Each pattern picks every source .ts of one language in the translations folder.
    QTest::newRow("Chinese") << "*_zh_CN.ts";
    QTest::newRow("English") << "*_en.ts";
}

void TestCatalogCoverage::everyEntryIsUsed()
{
    QFETCH(QString, sources);

    // A set for lookup; context and text are matched together, so the same text under another
    // context counts as a different key.
    const QSet<Key> used(m_used.cbegin(), m_used.cend());
    QDir dir(QStringLiteral(TAVO_SOURCE_DIR "/resources/translations"));
    const QStringList files = dir.entryList({sources}, QDir::Files);
    QVERIFY(!files.isEmpty());
    QStringList stale;
    QSet<Key> seen;
    for (const QString &name : files) {
        for (const Key &key : readTs(dir.filePath(name))) {
            // Stale entries are gathered, so a single failure lists all of them.
            if (!used.contains(key))
                stale << name + QStringLiteral(" ") + key.first + QStringLiteral(": ") + key.second;
            // The same pair found twice among the files of one language fails at once, even when
            // the two entries sit in different area files.
            QVERIFY2(!seen.contains(key), qPrintable(QStringLiteral("entry twice: ") + key.first + ": " + key.second));
            seen.insert(key);
        }
    }
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("catalog entries no code uses\n  ") + stale.join("\n  ")));
}

void TestCatalogCoverage::everyAreaInEveryLanguage()
{
    // The build compiles <area>_zh_CN.ts and <area>_en.ts; any other name
    // would be left out silently.
    QDir dir(QStringLiteral(TAVO_SOURCE_DIR "/resources/translations"));
    QStringList chinese;
    QStringList english;
    for (const QString &name : dir.entryList({QStringLiteral("*.ts")}, QDir::Files)) {
        // chopped() removes the suffix: "ui_zh_CN.ts" and "ui_en.ts" both give "ui".
        if (name.endsWith(QLatin1String("_zh_CN.ts")))
            chinese << name.chopped(9);
        else if (name.endsWith(QLatin1String("_en.ts")))
            english << name.chopped(6);
        else
            QFAIL(qPrintable(QStringLiteral("a catalog source of no known language: ") + name));
    }
    QVERIFY(!chinese.isEmpty());
    // Both lists come from the same directory listing in the same order, so equal lists mean every
    // area has both languages and neither language has an extra area.
    QCOMPARE(english, chinese);
}

QTEST_GUILESS_MAIN(TestCatalogCoverage)
#include "tst_catalogcoverage.moc"
