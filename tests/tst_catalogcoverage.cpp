// Every text the program passes through tr() has its Chinese entry in the
// compiled catalog, except the few that are meant to stay as they are, and
// every entry of the catalog sources is a text the program really uses (a
// typo in a key on either side would silently show English).

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

using Key = QPair<QString, QString>; // context, source text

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

// Texts that the catalog leaves as they are on purpose.
const QSet<Key> &untranslated()
{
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

class TestCatalogCoverage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyShownTextHasItsEntry();
    void everyEntryIsUsed();

private:
    QTemporaryDir m_dir;
    QList<Key> m_used;
};

void TestCatalogCoverage::initTestCase()
{
    // lupdate lists every tr() text of the sources, with its context.
    const QString source = QStringLiteral(TAVO_SOURCE_DIR);
    const QString out = m_dir.filePath(QStringLiteral("used.ts"));
    QProcess lupdate;
    lupdate.setWorkingDirectory(source);
    lupdate.start(QStringLiteral(TAVO_LUPDATE),
                  {QStringLiteral("-silent"), QStringLiteral("-no-obsolete"), QStringLiteral("-locations"),
                   QStringLiteral("none"), QStringLiteral("-I"), source, QStringLiteral("app"), QStringLiteral("model"),
                   QStringLiteral("device"), QStringLiteral("store"), QStringLiteral("ui"),
                   QStringLiteral("controller"), QStringLiteral("window"), QStringLiteral("-ts"), out});
    QVERIFY(lupdate.waitForFinished(60000));
    QCOMPARE(lupdate.exitCode(), 0);
    const QByteArray warnings = lupdate.readAllStandardError();
    QVERIFY2(warnings.isEmpty(), warnings.constData());
    m_used = readTs(out);
    QVERIFY(m_used.size() > 100);
}

void TestCatalogCoverage::everyShownTextHasItsEntry()
{
    QTranslator catalog;
    QVERIFY(catalog.load(QStringLiteral(":/qm/QuorinTavokitStringCN")));
    QStringList missing;
    QStringList unexpected;
    for (const Key &key : qAsConst(m_used)) {
        const QString translation =
            catalog.translate(key.first.toUtf8().constData(), key.second.toUtf8().constData());
        const bool keptAsIs = untranslated().contains(key);
        if (translation.isEmpty() && !keptAsIs)
            missing << key.first + QStringLiteral(": ") + key.second;
        if (!translation.isEmpty() && keptAsIs)
            unexpected << key.first + QStringLiteral(": ") + key.second;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no catalog entry for\n  ") + missing.join("\n  ")));
    QVERIFY2(unexpected.isEmpty(), qPrintable(QStringLiteral("entry for a kept text\n  ") + unexpected.join("\n  ")));
}

void TestCatalogCoverage::everyEntryIsUsed()
{
    const QSet<Key> used(m_used.cbegin(), m_used.cend());
    QDir dir(QStringLiteral(TAVO_SOURCE_DIR "/resources/translations"));
    const QStringList files = dir.entryList({QStringLiteral("*.ts")}, QDir::Files);
    QVERIFY(!files.isEmpty());
    QStringList stale;
    QSet<Key> seen;
    for (const QString &name : files) {
        for (const Key &key : readTs(dir.filePath(name))) {
            if (!used.contains(key))
                stale << name + QStringLiteral(" ") + key.first + QStringLiteral(": ") + key.second;
            QVERIFY2(!seen.contains(key), qPrintable(QStringLiteral("entry twice: ") + key.first + ": " + key.second));
            seen.insert(key);
        }
    }
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("catalog entries no code uses\n  ") + stale.join("\n  ")));
}

QTEST_GUILESS_MAIN(TestCatalogCoverage)
#include "tst_catalogcoverage.moc"
