/*
 * Checks the static naming and key-code functions of HexCodeConvert: labels of the keypad's slots,
 * key names, modifier and shortcut texts, names taken from the keyboard layout, and the mapping of
 * Qt keys to HID codes. Each test function gets a fresh TestEnvironment from init. Its
 * installCatalog switches lookups to the translated texts, so most tests compare one call before
 * and one after installing the catalog. The layout key names are static state shared by all tests,
 * so cleanup clears them before dropping the environment. Most tests are data-driven, with one row
 * per case from the matching _data slot.
 */
#include "model/hexcodeconvert.h"
#include "tests/support/testenvironment.h"

#include <QMap>
#include <QtTest>

namespace {

// Every key code with a name, written out as the keypad's documentation
// lists them; every other code must have no name.
QMap<int, QString> expectedKeyNames(bool translated)
{
    // Map from key code to expected name; codes never inserted read back as an empty QString
    // through value(), which is what a nameless code must return.
    QMap<int, QString> names;
    // Letters fill codes 4 to 29, so i = 25 puts "Z" at 4 + 25 = 29.
    for (int i = 0; i < 26; ++i)
        names[4 + i] = QString(QChar('A' + i));
    // The digit row starts at 1 and ends with 0, so code 30 is "1" and code 39 is "0".
    const char *digits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    for (int i = 0; i < 10; ++i)
        names[30 + i] = QString::fromLatin1(digits[i]);
    // Codes 40 to 49, in the listed order.
    const QStringList named = {"Enter", "Esc", "BackSpace", "Tab", "Space", "-", "=", "[", "]", "\\"};
    for (int i = 0; i < named.size(); ++i)
        names[40 + i] = named.at(i);
    // Codes 51 to 57; code 50 is skipped, so it must stay nameless.
    const QStringList punctuation = {";", "'", "`", ",", ".", "/", "CapsLock"};
    for (int i = 0; i < punctuation.size(); ++i)
        names[51 + i] = punctuation.at(i);
    // F1 lands at 57 + 1 = 58 and F12 at 69.
    for (int i = 1; i <= 12; ++i)
        names[57 + i] = QStringLiteral("F%1").arg(i);
    // Codes 70 to 78.
    const QStringList block = {"PrtSc", "ScrollLock", "Pause", "Insert", "Home", "PgUp", "Del", "End", "PgDn"};
    for (int i = 0; i < block.size(); ++i)
        names[70 + i] = block.at(i);
    // Codes 79 to 82; with the catalog installed the arrows are expected as glyphs instead of
    // words.
    const QStringList arrows = translated ? QStringList{"→", "←", "↓", "↑"}
                                          : QStringList{"Right", "Left", "Down", "Up"};
    for (int i = 0; i < arrows.size(); ++i)
        names[79 + i] = arrows.at(i);
    // Codes 83 to 88.
    const QStringList pad = {"NumLock", "Num/", "Num*", "Num-", "Num+", "NumEnter"};
    for (int i = 0; i < pad.size(); ++i)
        names[83 + i] = pad.at(i);
    // Num1 to Num9 at codes 89 to 97, so Num0 follows Num9 at 98 rather than preceding Num1.
    for (int i = 1; i <= 9; ++i)
        names[88 + i] = QStringLiteral("Num%1").arg(i);
    names[98] = QStringLiteral("Num0");
    names[99] = QStringLiteral("Num.");
    return names;
}

} // namespace

// Each private slot without the _data suffix runs once per row that its _data slot adds.
class TestHexCodeConvert : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void slotName_data();
    void slotName();
    void unknownSlotsHaveNoName_data();
    void unknownSlotsHaveNoName();

    void keyNameCoversEveryCode_data();
    void keyNameCoversEveryCode();
    void layoutNamesOnlyForLayoutKeys_data();
    void layoutNamesOnlyForLayoutKeys();

    void modifierNames_data();
    void modifierNames();

    void shortcutTexts_data();
    void shortcutTexts();

    void qtKeyToHidCode_data();
    void qtKeyToHidCode();

private:
    // Recreated for every test function, so an installed catalog never carries over to the next
    // test.
    std::unique_ptr<TestEnvironment> m_env;
};

void TestHexCodeConvert::init()
{
    m_env = std::make_unique<TestEnvironment>();
}

void TestHexCodeConvert::cleanup()
{
    // Clears the layout names even when a comparison failed before layoutNamesOnlyForLayoutKeys
    // could restore them itself.
    HexCodeConvert::setLayoutKeyNames({});
    m_env.reset();
}

// A slot code is a button in the high byte and an action in the low byte: 1 click, 2 long press, 3
// with S held. For example 1026 = 0x0402 is button 4 (E), long press.
void TestHexCodeConvert::slotName_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("translated");

    // Label and catalog text of all 27 slots; where the catalog has no
    // entry the label stays as it is.
    const struct
    {
        int code;
        const char *plain;
        const char *translated;
    } rows[] = {
        {1, "A(click)", "A（单击）"},        {2, "A(long press)", "A（长按）"}, {3, "S + A", "S + A"},
        {257, "B(click)", "B（单击）"},      {258, "B(long press)", "B（长按）"}, {259, "S + B", "S + B"},
        {513, "C(click)", "C（单击）"},      {514, "C(long press)", "C（长按）"}, {515, "S + C", "S + C"},
        {769, "D(click)", "D（单击）"},      {770, "D(long press)", "D（长按）"}, {771, "S + D", "S + D"},
        {1025, "E(click)", "E(click)"},      {1026, "E(long press)", "摇杆左摇"},  {1027, "S + E", "S+摇杆左摇"},
        {1281, "F(click)", "F(click)"},      {1282, "F(long press)", "摇杆上摇"},  {1283, "S + F", "S+摇杆上摇"},
        {1537, "G(click)", "G(click)"},      {1538, "G(long press)", "摇杆右摇"},  {1539, "S + G", "S+摇杆右摇"},
        {1793, "H(click)", "H(click)"},      {1794, "H(long press)", "摇杆下摇"},  {1795, "S + H", "S+摇杆下摇"},
        {2049, "S(click)", "S（单击）"},     {2050, "S(long press)", "S(long press)"}, {2051, "S +", "S +"},
    };
    // The row is named after the decimal code, for example "slot 1539".
    for (const auto &row : rows) {
        QTest::addRow("slot %d", row.code)
            << row.code << QString::fromUtf8(row.plain) << QString::fromUtf8(row.translated);
    }
}

void TestHexCodeConvert::slotName()
{
    QFETCH(int, code);
    QFETCH(QString, plain);
    QFETCH(QString, translated);

    QCOMPARE(HexCodeConvert::slotName(static_cast<quint16>(code)), plain);
    // The same code must give the untranslated label first and the catalog text after the catalog
    // is installed.
    QVERIFY(m_env->installCatalog());
    QCOMPARE(HexCodeConvert::slotName(static_cast<quint16>(code)), translated);
}

// Codes outside the nine buttons 0 to 8, or with actions other than 1 to 3, must have no label.
void TestHexCodeConvert::unknownSlotsHaveNoName_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("zero") << 0;
    QTest::newRow("button A, action 0") << 0x000;
    QTest::newRow("button A, action 4") << 4;
    QTest::newRow("settings row entry") << 0x0B00;
    QTest::newRow("settings row entry with duration high byte") << 0x0B01;
    QTest::newRow("button 9") << 0x0901;
    QTest::newRow("largest code") << 0xFFFF;
}

void TestHexCodeConvert::unknownSlotsHaveNoName()
{
    QFETCH(int, code);
    QVERIFY(HexCodeConvert::slotName(static_cast<quint16>(code)).isEmpty());
    // The catalog must not supply a label where there was none.
    QVERIFY(m_env->installCatalog());
    QVERIFY(HexCodeConvert::slotName(static_cast<quint16>(code)).isEmpty());
}

void TestHexCodeConvert::keyNameCoversEveryCode_data()
{
    QTest::addColumn<bool>("translated");
    QTest::newRow("without catalog") << false;
    QTest::newRow("with catalog") << true;
}

// Runs once without and once with the catalog, since the arrow names differ between the two.
void TestHexCodeConvert::keyNameCoversEveryCode()
{
    QFETCH(bool, translated);
    if (translated)
        QVERIFY(m_env->installCatalog());

    const QMap<int, QString> expected = expectedKeyNames(translated);
    // 95 entries: the last term covers Num1 to Num9 plus Num0 and Num. at 98 and 99. The count
    // would shrink if two ranges in expectedKeyNames overlapped and one entry overwrote another.
    QCOMPARE(expected.size(), 26 + 10 + 10 + 7 + 12 + 9 + 4 + 6 + 11);
    // Walks all 65536 codes, so a name returned for any code outside the table fails as surely as
    // a wrong name inside it; the first mismatch stops the test with the code and both strings.
    for (int code = 0; code <= 0xFFFF; ++code) {
        const QString name = HexCodeConvert::keyName(static_cast<quint16>(code));
        if (name != expected.value(code))
            QFAIL(qPrintable(QStringLiteral("key code %1: got \"%2\", expected \"%3\"")
                                 .arg(code)
                                 .arg(name, expected.value(code))));
    }
}

// Each row gives the modifier bits, the key code and the expected key name, Windows text and Mac
// text once the layout table below is set.
void TestHexCodeConvert::layoutNamesOnlyForLayoutKeys_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("keyName");
    QTest::addColumn<QString>("windows");
    QTest::addColumn<QString>("mac");

    // clang-format off
    QTest::newRow("letter") << 1 << 28 << "Z" << "Ctrl+Z" << "⌃Z";
    QTest::newRow("other letter") << 9 << 29 << "Y" << "Ctrl+Win+Y" << "⌃⌘Y";
    QTest::newRow("digit") << 1 << 30 << "&" << "Ctrl+&" << "⌃&";
    QTest::newRow("punctuation") << 0 << 45 << "ß" << "ß" << "ß";
    QTest::newRow("last punctuation") << 0 << 56 << "-" << "-" << "-";
    // Code 5 is given an empty name in the layout, and the US name "B" must win.
    QTest::newRow("empty layout name keeps the US one") << 0 << 5 << "B" << "B" << "B";
    QTest::newRow("Enter is never the layout's") << 0 << 40 << "Enter" << "Enter" << "Enter";
    QTest::newRow("Space is never the layout's") << 0 << 44 << "Space" << "Space" << "Space";
    QTest::newRow("arrow is never the layout's") << 0 << 79 << "→" << "→" << "→";
    // Code 50 has no US name, and the layout's "#" must not give it one, so the shortcut shows
    // only the modifier.
    QTest::newRow("nameless ISO key stays nameless") << 1 << 50 << "" << "Ctrl" << "⌃";
    QTest::newRow("keypad key is never the layout's") << 0 << 89 << "Num1" << "Num1" << "Num1";
    // Code 104 (F13) stays nameless even though the layout offers "F13".
    QTest::newRow("F13 stays nameless") << 0 << 104 << "" << "" << "";
    // clang-format on
}

void TestHexCodeConvert::layoutNamesOnlyForLayoutKeys()
{
    QFETCH(int, bits);
    QFETCH(int, key);
    QFETCH(QString, keyName);
    QFETCH(QString, windows);
    QFETCH(QString, mac);

    QVERIFY(m_env->installCatalog());
    const auto b = quint16(bits);
    const auto k = quint16(key);
    // Taken before the layout is set, to check that clearing the layout restores exactly this
    // name.
    const QString usName = HexCodeConvert::keyName(k);
    // A layout that names every key of this table, the keys it must not
    // name included.
    const QHash<quint16, QString> names = {
        {28, QStringLiteral("Z")},   {29, QStringLiteral("Y")},         {30, QStringLiteral("&")},
        {45, QStringLiteral("ß")},   {56, QStringLiteral("-")},         {5, QString()},
        {40, QStringLiteral("Ent")}, {44, QStringLiteral("Leertaste")}, {79, QStringLiteral("R")},
        {50, QStringLiteral("#")},   {89, QStringLiteral("1")},         {104, QStringLiteral("F13")},
    };
    HexCodeConvert::setLayoutKeyNames(names);
    // The getter must return the table unchanged, keys that are never used included.
    QCOMPARE(HexCodeConvert::layoutKeyNames(), names);
    QCOMPARE(HexCodeConvert::keyName(k), keyName);
    QCOMPARE(HexCodeConvert::shortcutName(b, k), windows);
    QCOMPARE(HexCodeConvert::macShortcutName(b, k), mac);

    // An empty table must fall back to the US names again.
    HexCodeConvert::setLayoutKeyNames({});
    QCOMPARE(HexCodeConvert::keyName(k), usName);
}

// Bit 1 is Ctrl, 2 Shift, 4 Alt and 8 Win. Windows names are joined by "+", Mac names are run
// together in Control, Shift, Option, Command order.
void TestHexCodeConvert::modifierNames_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<QString>("windows");
    QTest::addColumn<QString>("mac");
    QTest::addColumn<QString>("macTranslated");

    QTest::newRow("none") << 0 << "" << "" << "";
    QTest::newRow("ctrl") << 1 << "Ctrl" << "Control" << "⌃";
    QTest::newRow("shift") << 2 << "Shift" << "Shift" << "⇧";
    QTest::newRow("ctrl shift") << 3 << "Ctrl+Shift" << "ControlShift" << "⌃⇧";
    QTest::newRow("alt") << 4 << "Alt" << "Option" << "⌥";
    QTest::newRow("ctrl alt") << 5 << "Ctrl+Alt" << "ControlOption" << "⌃⌥";
    QTest::newRow("win") << 8 << "Win" << "Command" << "⌘";
    QTest::newRow("ctrl win") << 9 << "Ctrl+Win" << "ControlCommand" << "⌃⌘";
    QTest::newRow("shift win") << 10 << "Shift+Win" << "ShiftCommand" << "⇧⌘";
    QTest::newRow("alt win") << 12 << "Alt+Win" << "OptionCommand" << "⌥⌘";
    QTest::newRow("all four") << 15 << "Ctrl+Shift+Alt+Win" << "ControlShiftOptionCommand" << "⌃⇧⌥⌘";
    // Only the low four bits count: 0xF0 names nothing, and 0x102 = 0x100 | 0x2 names Shift alone.
    QTest::newRow("high bits ignored") << 0xF0 << "" << "" << "";
    QTest::newRow("high bits with shift") << 0x102 << "Shift" << "Shift" << "⇧";
}

void TestHexCodeConvert::modifierNames()
{
    QFETCH(int, bits);
    QFETCH(QString, windows);
    QFETCH(QString, mac);
    QFETCH(QString, macTranslated);

    const auto b = static_cast<quint16>(bits);
    QCOMPARE(HexCodeConvert::modifierName(b), windows);
    QCOMPARE(HexCodeConvert::macModifierName(b), mac);
    QVERIFY(m_env->installCatalog());
    // The Windows names are never translated.
    QCOMPARE(HexCodeConvert::modifierName(b), windows);
    // The Mac names switch to their symbols once the catalog is installed.
    QCOMPARE(HexCodeConvert::macModifierName(b), macTranslated);
}

// Key 0 and nameless keys add nothing, so the text is just the modifiers, or empty when there are
// none.
void TestHexCodeConvert::shortcutTexts_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("catalog");
    QTest::addColumn<QString>("windows");
    QTest::addColumn<QString>("mac");

    QTest::newRow("nothing") << 0 << 0 << false << "" << "";
    QTest::newRow("modifier without key") << 2 << 0 << false << "Shift" << "Shift";
    QTest::newRow("key without modifier") << 0 << 4 << false << "A" << "A";
    QTest::newRow("ctrl alt 1") << 5 << 30 << false << "Ctrl+Alt+1" << "ControlOption1";
    QTest::newRow("command A") << 8 << 4 << false << "Win+A" << "CommandA";
    QTest::newRow("command A translated") << 8 << 4 << true << "Win+A" << "⌘A";
    QTest::newRow("key without name") << 1 << 50 << false << "Ctrl" << "Control";
    QTest::newRow("F13 has no name") << 0 << 104 << false << "" << "";
    QTest::newRow("shift command Z translated") << 10 << 29 << true << "Shift+Win+Z" << "⇧⌘Z";
    // Code 82 is the Up arrow, shown as a glyph under the catalog in both styles.
    QTest::newRow("arrow translated") << 1 << 82 << true << "Ctrl+↑" << "⌃↑";
    QTest::newRow("plus key") << 1 << 46 << false << "Ctrl+=" << "Control=";
    // Code 87 is the keypad plus, named "Num+" with no modifier text in front.
    QTest::newRow("keypad plus") << 0 << 87 << false << "Num+" << "Num+";
}

void TestHexCodeConvert::shortcutTexts()
{
    QFETCH(int, bits);
    QFETCH(int, key);
    QFETCH(bool, catalog);
    QFETCH(QString, windows);
    QFETCH(QString, mac);

    if (catalog)
        QVERIFY(m_env->installCatalog());
    QCOMPARE(HexCodeConvert::shortcutName(static_cast<quint16>(bits), static_cast<quint16>(key)), windows);
    QCOMPARE(HexCodeConvert::macShortcutName(static_cast<quint16>(bits), static_cast<quint16>(key)), mac);
}

// The keypad flag selects the Num codes for keys that exist on both the keypad and the main
// keyboard.
void TestHexCodeConvert::qtKeyToHidCode_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<int>("expected"); // -1: the code stays unchanged

    // Keypad: digits, operators; anything else is left alone.
    for (int i = 1; i <= 9; ++i)
        QTest::addRow("keypad %d", i) << int(Qt::Key_0 + i) << true << 88 + i;
    QTest::newRow("keypad 0") << int(Qt::Key_0) << true << 98;
    // On the keypad * is code 85, while on the main keyboard the same Qt key is shifted 8 and maps
    // to 37.
    QTest::newRow("keypad *") << int(Qt::Key_Asterisk) << true << 85;
    QTest::newRow("keypad +") << int(Qt::Key_Plus) << true << 87;
    QTest::newRow("keypad -") << int(Qt::Key_Minus) << true << 86;
    QTest::newRow("keypad .") << int(Qt::Key_Period) << true << 99;
    QTest::newRow("keypad /") << int(Qt::Key_Slash) << true << 84;
    // Keypad Enter and NumLock are refused when the keypad flag is set, while without the flag
    // Key_Enter gives 88 and Key_NumLock gives 83.
    QTest::newRow("keypad Enter unchanged") << int(Qt::Key_Enter) << true << -1;
    QTest::newRow("keypad NumLock unchanged") << int(Qt::Key_NumLock) << true << -1;
    QTest::newRow("keypad letter unchanged") << int(Qt::Key_A) << true << -1;

    // Main keyboard.
    QTest::newRow("A") << int(Qt::Key_A) << false << 4;
    QTest::newRow("M") << int(Qt::Key_M) << false << 16;
    QTest::newRow("Z") << int(Qt::Key_Z) << false << 29;
    const int shiftedDigits[] = {Qt::Key_ParenRight, Qt::Key_Exclam, Qt::Key_At, Qt::Key_NumberSign,
                                 Qt::Key_Dollar, Qt::Key_Percent, Qt::Key_AsciiCircum, Qt::Key_Ampersand,
                                 Qt::Key_Asterisk, Qt::Key_ParenLeft};
    for (int i = 0; i <= 9; ++i) {
        // Digit 0 is code 39 and digits 1 to 9 are codes 30 to 38; for example i = 5 gives 29 + 5
        // = 34.
        const int expected = i == 0 ? 39 : 29 + i;
        QTest::addRow("digit %d", i) << int(Qt::Key_0 + i) << false << expected;
        // A shifted symbol maps to the code of its digit key, so Key_Exclam gives 30 like Key_1.
        QTest::addRow("shifted digit %d", i) << shiftedDigits[i] << false << expected;
    }
    for (int i = 0; i < 12; ++i) {
        QTest::addRow("F%d", i + 1) << int(Qt::Key_F1 + i) << false << 58 + i;
        // F13 to F24 continue at 104, so i = 11 gives F24 at 115; F25 has no code.
        QTest::addRow("F%d", i + 13) << int(Qt::Key_F13 + i) << false << 104 + i;
    }
    const struct
    {
        const char *name;
        int key;
        int code;
    } named[] = {
        {"Return", Qt::Key_Return, 40},      {"Escape", Qt::Key_Escape, 41},      {"Backspace", Qt::Key_Backspace, 42},
        {"Tab", Qt::Key_Tab, 43},            {"Space", Qt::Key_Space, 44},        {"Enter", Qt::Key_Enter, 88},
        {"CapsLock", Qt::Key_CapsLock, 57},  {"Print", Qt::Key_Print, 70},        {"ScrollLock", Qt::Key_ScrollLock, 71},
        {"Pause", Qt::Key_Pause, 72},        {"Insert", Qt::Key_Insert, 73},      {"Home", Qt::Key_Home, 74},
        {"PageUp", Qt::Key_PageUp, 75},      {"Delete", Qt::Key_Delete, 76},      {"End", Qt::Key_End, 77},
        {"PageDown", Qt::Key_PageDown, 78},  {"Right", Qt::Key_Right, 79},        {"Left", Qt::Key_Left, 80},
        {"Down", Qt::Key_Down, 81},          {"Up", Qt::Key_Up, 82},              {"NumLock", Qt::Key_NumLock, 83},
        {"`", Qt::Key_QuoteLeft, 53},        {"-", Qt::Key_Minus, 45},            {"_", Qt::Key_Underscore, 45},
        {"=", Qt::Key_Equal, 46},            {"+ (shift =)", Qt::Key_Plus, 46},   {"[", Qt::Key_BracketLeft, 47},
        {"{", Qt::Key_BraceLeft, 47},        {"]", Qt::Key_BracketRight, 48},     {"}", Qt::Key_BraceRight, 48},
        {"backslash", Qt::Key_Backslash, 49}, {"|", Qt::Key_Bar, 49},             {";", Qt::Key_Semicolon, 51},
        {":", Qt::Key_Colon, 51},            {"'", Qt::Key_Apostrophe, 52},       {"double quote", Qt::Key_QuoteDbl, 52},
        {",", Qt::Key_Comma, 54},            {"<", Qt::Key_Less, 54},             {".", Qt::Key_Period, 55},
        {">", Qt::Key_Greater, 55},          {"/", Qt::Key_Slash, 56},            {"?", Qt::Key_Question, 56},
    };
    // Shifted and unshifted symbols of one physical key share a row's code, for example "-" and
    // "_" both give 45.
    for (const auto &row : named)
        QTest::addRow("main %s", row.name) << row.key << false << row.code;

    // Keys without a code leave it unchanged.
    QTest::newRow("tilde") << int(Qt::Key_AsciiTilde) << false << -1;
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << false << -1;
    QTest::newRow("Control alone") << int(Qt::Key_Control) << false << -1;
    QTest::newRow("Alt alone") << int(Qt::Key_Alt) << false << -1;
    QTest::newRow("Meta alone") << int(Qt::Key_Meta) << false << -1;
    QTest::newRow("Menu") << int(Qt::Key_Menu) << false << -1;
    QTest::newRow("F25") << int(Qt::Key_F25) << false << -1;
    QTest::newRow("unknown") << int(Qt::Key_unknown) << false << -1;
}

void TestHexCodeConvert::qtKeyToHidCode()
{
    QFETCH(int, qtKey);
    QFETCH(bool, keypad);
    QFETCH(int, expected);

    // Starts from a value no row expects, so an unknown key that wrote to code would be caught.
    const quint16 before = 0xBEEF;
    quint16 code = before;
    // The return value reports whether a mapping exists; the code is passed by reference and is
    // written only on success.
    const bool known = HexCodeConvert::qtKeyToHidCode(qtKey, code, keypad);
    if (expected < 0) {
        QVERIFY(!known);
        QCOMPARE(code, before);
    } else {
        QVERIFY(known);
        QCOMPARE(int(code), expected);
    }
}

QTEST_GUILESS_MAIN(TestHexCodeConvert)
#include "tst_hexcodeconvert.moc"
