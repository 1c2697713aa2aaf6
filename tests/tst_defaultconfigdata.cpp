// The three built-in presets: their exact assignments, their texts with and
// without the Chinese catalog, and the store after a factory reset.
#include "model/apppaths.h"
#include "model/hexcodeconvert.h"
#include "model/textlimit.h"
#include "store/defaultconfigdata.h"
#include "store/json.h"
#include "tests/support/testenvironment.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// One expected key binding: the preset it belongs to, its slot code, the value expected in
// controlSort, the one expected in keyValue, the text handed to DefaultConfigData::tr and what the
// Chinese catalog must turn that text into.
struct Assignment
{
    int preset; // 0 ZBrush, 1 SAI, 2 Procreate
    quint16 slot;
    // Procreate uses 8 and 10 here; macModeNames shows that 8 reads as Command and 10 as
    // ShiftCommand through macModifierName.
    quint16 modifiers;
    quint16 key;
    const char *source;
    const char *translated;
};

// The presets as the keypad's documentation lists them.
const Assignment kAssignments[] = {
    {0, 1, 0, 11, "hide ZScript", "Hide ZScript"},
    {0, 2, 2, 12, "Z strength", "Z强度"},
    {0, 3, 1, 39, "anti-aliasing", "抗锯齿"},
    {0, 257, 0, 6, "color", "拾取颜色"},
    {0, 258, 0, 16, "sign", "标记物体"},
    {0, 259, 1, 9, "Fill layer", "填充颜色"},
    {0, 513, 0, 20, "Drawing indicator", "Draw指示器"},
    {0, 514, 0, 8, "Zooming mode", "缩放模式"},
    {0, 515, 1, 4, "All mask", "全部遮罩"},
    {0, 769, 0, 21, "rotate", "顺/逆旋转"},
    {0, 770, 2, 22, "back up", "备份"},
    {0, 771, 1, 7, "Subdivision mesh", "细分网格"},
    {0, 1282, 0, 87, "Zoom In", "放大"},
    {0, 1794, 0, 45, "Zoom Out", "缩小"},
    {0, 2049, 2, 19, "the ground grid", "地面网格"},

    {1, 1, 0, 17, "pen", "铅笔/钢笔"},
    {1, 3, 1, 7, "cancel", "取消"},
    {1, 257, 0, 8, "eraser", "橡皮"},
    {1, 259, 1, 17, "new canvas", "新建画布"},
    {1, 513, 0, 6, "color pen", "水彩笔"},
    {1, 514, 3, 22, "save as", "另存为"},
    {1, 515, 1, 29, "restore", "还原"},
    {1, 769, 0, 22, "District to wipe", "选区擦"},
    {1, 1282, 1, 87, "Zoom In", "放大"},
    {1, 1794, 1, 45, "Zoom Out", "缩小"},
    {1, 2049, 1, 28, "redo", "重做"},

    {2, 1, 0, 8, "eraser", "橡皮"},
    {2, 257, 0, 27, "switch colors", "切换颜色"},
    {2, 513, 0, 5, "brush", "画笔"},
    {2, 769, 0, 15, "layer list", "图层列表"},
    {2, 2049, 0, 6, "palette", "色板"},
    {2, 514, 0, 22, "lasso", "套索"},
    {2, 770, 0, 44, "fast menu", "快速菜单"},
    {2, 3, 8, 6, "copy", "拷贝"},
    {2, 259, 8, 27, "cut", "剪切"},
    {2, 515, 8, 25, "paste", "粘贴"},
    {2, 771, 8, 13, "copy selection", "复制选区"},
    {2, 1026, 8, 29, "revocation", "撤销"},
    {2, 1282, 8, 24, "adjust HSB", "HSB调整"},
    {2, 1538, 10, 29, "reform", "重做"},
    {2, 1794, 8, 7, "deselect", "取消选区"},
    {2, 1027, 0, 7, "deformation pattern", "变形模式"},
    {2, 1283, 8, 47, "brushsize--", "画笔减"},
    {2, 1539, 8, 44, "clear layer", "清除图层"},
    {2, 1795, 8, 48, "brushsize++", "画笔加"},
};

// Indexed by Assignment::preset; the presets come back in this order and keep these names with or
// without the catalog.
const char *const kNames[] = {"ZBrush", "SAI", "Procreate"};

// Starts from an empty list, so the result holds just the three presets; their texts follow
// whichever catalog is installed when this is called.
QList<TAVO_CONFIG_DATA_NODE> presets()
{
    QList<TAVO_CONFIG_DATA_NODE> list;
    DefaultConfigData::defaultConfigs(list);
    return list;
}

} // namespace

class TestDefaultConfigData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void presetsAsBuilt_data();
    void presetsAsBuilt();
    void translated();
    void appendsToTheList();
    void macModeNames();
    void factoryReset();
    void textsFitTheKeypadInEveryLanguage_data();
    void textsFitTheKeypadInEveryLanguage();

private:
    void checkPresets(bool catalog);
    std::unique_ptr<TestEnvironment> m_env;
};

// Checks that the table has no two rows for the same preset and slot; a duplicate would let
// expected.insert in checkPresets keep only the later row and hide the other.
void TestDefaultConfigData::initTestCase()
{
    // The table above holds every assignment once.
    QSet<QPair<int, quint16>> seen;
    for (const Assignment &row : kAssignments)
        seen.insert({row.preset, row.slot});
    QCOMPARE(seen.size(), int(std::size(kAssignments)));
}

// Each test function gets a TestEnvironment of its own, created here and dropped in cleanup,
// instead of one shared by the whole class.
void TestDefaultConfigData::init()
{
    m_env = std::make_unique<TestEnvironment>();
    QVERIFY(m_env->isValid());
}

void TestDefaultConfigData::cleanup()
{
    m_env.reset();
}

void TestDefaultConfigData::checkPresets(bool catalog)
{
    const QList<TAVO_CONFIG_DATA_NODE> list = presets();
    QCOMPARE(list.size(), 3);
    for (int preset = 0; preset < 3; ++preset) {
        const TAVO_CONFIG_DATA_NODE &config = list.at(preset);
        // The names read the same in both languages; Procreate has no entry.
        QCOMPARE(config.name, QString::fromLatin1(kNames[preset]));
        QCOMPARE(config.duration, quint16(200));
        QCOMPARE(config.macmode, quint8(preset == 2 ? 1 : 0));
        QCOMPARE(config.cfgIndex, quint16(0));
        // QMap::keys() is ascending, so this also requires slotCodes() to list every slot once, in
        // ascending order.
        QCOMPARE(config.keys.keys(), TAVO_CONFIG_DATA_NODE::slotCodes());

        // Slots without a row stay out of this map, so expected.value yields a default
        // TAVO_KEY_DATA_NODE and the preset must leave those slots empty; ZBrush, with 15 rows,
        // must leave every other slot at the default.
        QMap<quint16, TAVO_KEY_DATA_NODE> expected;
        for (const Assignment &row : kAssignments) {
            if (row.preset != preset)
                continue;
            TAVO_KEY_DATA_NODE key;
            key.controlSort = row.modifiers;
            key.keyValue = row.key;
            // The same table row serves both runs: the catalog run expects the translated text,
            // the other run the source text.
            key.comment = QString::fromUtf8(catalog ? row.translated : row.source);
            expected.insert(row.slot, key);
        }
        for (quint16 slot : TAVO_CONFIG_DATA_NODE::slotCodes()) {
            const TAVO_KEY_DATA_NODE actual = config.keys.value(slot);
            const TAVO_KEY_DATA_NODE wanted = expected.value(slot);
            // The message prints both sides, so a failing slot shows the modifier, key and text
            // that differ.
            QVERIFY2(actual == wanted, qPrintable(QStringLiteral("%1 slot %2: %3 %4 \"%5\", expected %6 %7 \"%8\"")
                                                      .arg(config.name)
                                                      .arg(slot)
                                                      .arg(actual.controlSort)
                                                      .arg(actual.keyValue)
                                                      .arg(actual.comment)
                                                      .arg(wanted.controlSort)
                                                      .arg(wanted.keyValue)
                                                      .arg(wanted.comment)));
        }
        // No preset sets the click slots of E, F, G and H.
        for (quint16 slot : {1025, 1281, 1537, 1793})
            QCOMPARE(config.keys.value(slot), TAVO_KEY_DATA_NODE());
    }
}

// Runs checkPresets once against untranslated texts and once with the Chinese catalog installed.
void TestDefaultConfigData::presetsAsBuilt_data()
{
    QTest::addColumn<bool>("catalog");
    QTest::newRow("source texts") << false;
    QTest::newRow("Chinese catalog") << true;
}

void TestDefaultConfigData::presetsAsBuilt()
{
    QFETCH(bool, catalog);
    // Installed before checkPresets calls presets(), since the texts are fixed when the list is
    // built.
    if (catalog)
        QVERIFY(m_env->installCatalog());
    checkPresets(catalog);
}

void TestDefaultConfigData::translated()
{
    // Every description has its catalog entry in the context
    // "DefaultConfigData"; the preset names keep their text.
    QVERIFY(m_env->installCatalog());
    for (const Assignment &row : kAssignments)
        QCOMPARE(DefaultConfigData::tr(row.source), QString::fromUtf8(row.translated));
    QCOMPARE(DefaultConfigData::tr("ZBrush"), QStringLiteral("ZBrush"));
    QCOMPARE(DefaultConfigData::tr("SAI"), QStringLiteral("SAI"));
    QCOMPARE(DefaultConfigData::tr("Procreate"), QStringLiteral("Procreate"));
    QCOMPARE(QCoreApplication::translate("DefaultConfigData", "hide ZScript"), QStringLiteral("Hide ZScript"));
}

// defaultConfigs appends: an entry already in the list stays at index 0 and the presets follow at
// 1 to 3.
void TestDefaultConfigData::appendsToTheList()
{
    QList<TAVO_CONFIG_DATA_NODE> list;
    TAVO_CONFIG_DATA_NODE mine;
    mine.name = QStringLiteral("Mine");
    list.append(mine);
    DefaultConfigData::defaultConfigs(list);
    QCOMPARE(list.size(), 4);
    QCOMPARE(list.first().name, QStringLiteral("Mine"));
    QCOMPARE(list.at(1).name, QStringLiteral("ZBrush"));
    QCOMPARE(list.at(3).name, QStringLiteral("Procreate"));
}

void TestDefaultConfigData::macModeNames()
{
    // Procreate is the only preset with macmode set, so it is the one whose modifiers are read as
    // Mac names.
    const TAVO_CONFIG_DATA_NODE procreate = presets().at(2);
    QVERIFY(procreate.macmode != 0);
    QCOMPARE(HexCodeConvert::macModifierName(procreate.keys.value(3).controlSort), QStringLiteral("Command"));
    // Slot 1538 carries modifiers 10, which must read as ShiftCommand.
    const QString grip = HexCodeConvert::macModifierName(procreate.keys.value(1538).controlSort);
    QCOMPARE(grip, QStringLiteral("ShiftCommand"));
}

void TestDefaultConfigData::factoryReset()
{
    // What the factory reset does with the store: empty it, then append
    // the presets in order.
    QVERIFY(m_env->installCatalog());
    TAVO_CONFIG_DATA_NODE old;
    old.name = QStringLiteral("Old");
    QVERIFY(Json::appendLocalConfig(old));
    // A preset stored earlier must not survive as a duplicate: after the reset the store holds
    // three entries, not four.
    QVERIFY(Json::appendLocalConfig(presets().at(1))); // an earlier SAI

    Json::clearLocalConfig();
    for (const TAVO_CONFIG_DATA_NODE &preset : presets())
        QVERIFY(Json::appendLocalConfig(preset));

    QFile file(AppPaths::localConfigPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Reads the file itself as a JSON array, one object per stored config in append order.
    const QJsonArray stored = QJsonDocument::fromJson(file.readAll()).array();
    QCOMPARE(stored.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QJsonObject object = stored.at(i).toObject();
        QCOMPARE(object.value(QStringLiteral("name")).toString(), QString::fromLatin1(kNames[i]));
        // Every stored config writes 27 key entries, whether or not a slot is assigned.
        QCOMPARE(object.value(QStringLiteral("keys")).toArray().size(), 27);
        // macmode is stored as a JSON boolean, true only for Procreate at index 2.
        QCOMPARE(object.value(QStringLiteral("macmode")), QJsonValue(i == 2));
        QCOMPARE(object.value(QStringLiteral("duration")).toInt(), 200);
    }
    // Read back, they are the presets as built.
    QList<TAVO_CONFIG_DATA_NODE> listed;
    // With an empty first argument, the merged list here holds exactly the stored presets, in
    // stored order.
    Json::mergeConfig({}, listed);
    const QList<TAVO_CONFIG_DATA_NODE> built = presets();
    QCOMPARE(listed.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(listed.at(i).keys, built.at(i).keys);
        // Key maps are compared directly as well as through isSameConfig, so a key difference that
        // isSameConfig ignores still fails the key comparison.
        QVERIFY(Json::isSameConfig(listed.at(i), built.at(i)));
    }
}

void TestDefaultConfigData::textsFitTheKeypadInEveryLanguage_data()
{
    QTest::addColumn<QString>("language");

    // The program always runs with one of its catalogs.
    QTest::newRow("Chinese") << QStringLiteral("zh");
    QTest::newRow("English") << QStringLiteral("en");
}

void TestDefaultConfigData::textsFitTheKeypadInEveryLanguage()
{
    QFETCH(QString, language);

    // The presets are written to the keypad as they are translated: a
    // longer name or description would be cut there.
    QVERIFY(m_env->installCatalog(language));
    for (const TAVO_CONFIG_DATA_NODE &preset : presets()) {
        // The limit is in UTF-8 bytes, not characters: each Chinese character here takes three
        // bytes, so "细分网格" is 12 bytes.
        QVERIFY2(preset.name.toUtf8().size() <= TextLimit::kDeviceTextBytes, qPrintable(preset.name));
        for (const TAVO_KEY_DATA_NODE &key : preset.keys) {
            QVERIFY2(key.comment.toUtf8().size() <= TextLimit::kDeviceTextBytes, qPrintable(key.comment));
            // Cutting at the limit must return every description unchanged, so cutToUtf8Bytes
            // agrees with the size check above.
            QCOMPARE(TextLimit::cutToUtf8Bytes(key.comment, TextLimit::kDeviceTextBytes), key.comment);
        }
    }
}

QTEST_GUILESS_MAIN(TestDefaultConfigData)
#include "tst_defaultconfigdata.moc"
