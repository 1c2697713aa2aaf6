/*
 * Checks KeyPositionTable's static conversions between the program's usage codes and two platform
 * codes. One is the evdev code, named by the kernel's KEY_ constants; the other is the Windows
 * scan code, in which extended keys carry 0x100 (keypad Enter is 0x11C, main Enter 0x1C).
 * positions checks all four directions on each row of positions_data, so every pair must be
 * one-to-one. everyVocabularyKeyHasOnePosition sweeps all 65536 usages to show that nothing
 * outside the known set has a position. nativeScanCodes checks usageFromScanCode, which reads a
 * raw code by the chosen Scheme.
 */
#include "model/hexcodeconvert.h"
#include "model/keypositiontable.h"

#include <QtTest>

#include <linux/input-event-codes.h>

// The positions of the keys the keypad knows, against the kernel's names of
// the evdev key codes and the Windows scan codes.
class TestKeyPositionTable : public QObject
{
    Q_OBJECT

private slots:
    void positions_data();
    void positions();
    void everyVocabularyKeyHasOnePosition();
    void nativeScanCodes_data();
    void nativeScanCodes();
};

using Scheme = KeyPositionTable::Scheme;

// Usage numbering as the loops build it: A to Z are 4 to 29, digits 1 to 9 then 0 are 30 to 39, F1
// to F12 are 58 to 69, F13 to F24 are 104 to 115, and keypad 1 to 9 are 89 to 97.
void TestKeyPositionTable::positions_data()
{
    QTest::addColumn<int>("usage");
    QTest::addColumn<int>("evdev");
    QTest::addColumn<int>("windows");

    const int letters[26] = {KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L, KEY_M,
                             KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z};
    const int letterScanCodes[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                     0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    for (int i = 0; i < 26; ++i)
        QTest::addRow("letter %c", 'A' + i) << 4 + i << letters[i] << letterScanCodes[i];
    const int digits[10] = {KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9, KEY_0};
    for (int i = 0; i < 10; ++i)
        QTest::addRow("digit %d", (i + 1) % 10) << 30 + i << digits[i] << 0x02 + i;
    const int functionKeys[24] = {KEY_F1,  KEY_F2,  KEY_F3,  KEY_F4,  KEY_F5,  KEY_F6,  KEY_F7,  KEY_F8,
                                  KEY_F9,  KEY_F10, KEY_F11, KEY_F12, KEY_F13, KEY_F14, KEY_F15, KEY_F16,
                                  KEY_F17, KEY_F18, KEY_F19, KEY_F20, KEY_F21, KEY_F22, KEY_F23, KEY_F24};
    const int functionScanCodes[24] = {0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x57, 0x58,
                                       0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x76};
    for (int i = 0; i < 24; ++i)
        QTest::addRow("F%d", i + 1) << (i < 12 ? 58 + i : 104 + i - 12) << functionKeys[i] << functionScanCodes[i];
    const int pad[9] = {KEY_KP1, KEY_KP2, KEY_KP3, KEY_KP4, KEY_KP5, KEY_KP6, KEY_KP7, KEY_KP8, KEY_KP9};
    const int padScanCodes[9] = {0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
    for (int i = 0; i < 9; ++i)
        QTest::addRow("keypad %d", i + 1) << 89 + i << pad[i] << padScanCodes[i];

    // Keys that follow no run of numbers get one row each; keypad 0 (98) and the keypad point (99)
    // come after keypad 1 to 9.
    const struct
    {
        const char *name;
        int usage;
        int evdev;
        int windows;
    } named[] = {
        {"Enter", 40, KEY_ENTER, 0x1C},
        {"Esc", 41, KEY_ESC, 0x01},
        {"BackSpace", 42, KEY_BACKSPACE, 0x0E},
        {"Tab", 43, KEY_TAB, 0x0F},
        {"Space", 44, KEY_SPACE, 0x39},
        {"minus", 45, KEY_MINUS, 0x0C},
        {"equal", 46, KEY_EQUAL, 0x0D},
        {"left bracket", 47, KEY_LEFTBRACE, 0x1A},
        {"right bracket", 48, KEY_RIGHTBRACE, 0x1B},
        {"backslash", 49, KEY_BACKSLASH, 0x2B},
        {"semicolon", 51, KEY_SEMICOLON, 0x27},
        {"apostrophe", 52, KEY_APOSTROPHE, 0x28},
        {"grave", 53, KEY_GRAVE, 0x29},
        {"comma", 54, KEY_COMMA, 0x33},
        {"period", 55, KEY_DOT, 0x34},
        {"slash", 56, KEY_SLASH, 0x35},
        {"CapsLock", 57, KEY_CAPSLOCK, 0x3A},
        {"PrtSc", 70, KEY_SYSRQ, 0x137},
        {"ScrollLock", 71, KEY_SCROLLLOCK, 0x46},
        {"Pause", 72, KEY_PAUSE, 0x45},
        {"Insert", 73, KEY_INSERT, 0x152},
        {"Home", 74, KEY_HOME, 0x147},
        {"PgUp", 75, KEY_PAGEUP, 0x149},
        {"Del", 76, KEY_DELETE, 0x153},
        {"End", 77, KEY_END, 0x14F},
        {"PgDn", 78, KEY_PAGEDOWN, 0x151},
        {"Right", 79, KEY_RIGHT, 0x14D},
        {"Left", 80, KEY_LEFT, 0x14B},
        {"Down", 81, KEY_DOWN, 0x150},
        {"Up", 82, KEY_UP, 0x148},
        {"NumLock", 83, KEY_NUMLOCK, 0x145},
        {"keypad slash", 84, KEY_KPSLASH, 0x135},
        {"keypad asterisk", 85, KEY_KPASTERISK, 0x37},
        {"keypad minus", 86, KEY_KPMINUS, 0x4A},
        {"keypad plus", 87, KEY_KPPLUS, 0x4E},
        {"keypad Enter", 88, KEY_KPENTER, 0x11C},
        {"keypad 0", 98, KEY_KP0, 0x52},
        {"keypad point", 99, KEY_KPDOT, 0x53},
    };
    // The row name comes from the name field through %s.
    for (const auto &row : named)
        QTest::addRow("%s", row.name) << row.usage << row.evdev << row.windows;
}

// Each row is checked both ways on both platforms, so no two rows may share an evdev code or a
// scan code.
void TestKeyPositionTable::positions()
{
    QFETCH(int, usage);
    QFETCH(int, evdev);
    QFETCH(int, windows);

    QCOMPARE(int(KeyPositionTable::evdevFromUsage(quint16(usage))), evdev);
    QCOMPARE(int(KeyPositionTable::usageFromEvdev(quint32(evdev))), usage);
    QCOMPARE(int(KeyPositionTable::windowsScanCodeFromUsage(quint16(usage))), windows);
    QCOMPARE(int(KeyPositionTable::usageFromWindowsScanCode(quint32(windows))), usage);
}

void TestKeyPositionTable::everyVocabularyKeyHasOnePosition()
{
    // Every key with a name, the nameless key beside Enter on ISO keyboards
    // (50) and F13 to F24 have a position on both platforms; nothing else.
    QSet<quint32> evdevCodes;
    QSet<quint32> scanCodes;
    // An int counter passes 0xFFFF and stops; a quint16 counter would wrap to 0 and never end the
    // loop.
    for (int usage = 0; usage <= 0xFFFF; ++usage) {
        const auto code = quint16(usage);
        // A usage counts as known if it has a key name, is 50, or lies in 104 to 115, the F13 to
        // F24 range from the table above.
        const bool known = !HexCodeConvert::keyName(code).isEmpty() || usage == 50 || (usage >= 104 && usage <= 115);
        const quint32 evdev = KeyPositionTable::evdevFromUsage(code);
        const quint32 windows = KeyPositionTable::windowsScanCodeFromUsage(code);
        if (!known) {
            // Unknown usages must map to 0 on both platforms.
            QVERIFY2(evdev == 0 && windows == 0, qPrintable(QString::number(usage)));
            continue;
        }
        QVERIFY2(evdev != 0 && windows != 0, qPrintable(QString::number(usage)));
        if (usage == 50) {
            // It shares its position with the backslash key, which keeps it.
            QCOMPARE(evdev, KeyPositionTable::evdevFromUsage(49));
            QCOMPARE(windows, KeyPositionTable::windowsScanCodeFromUsage(49));
            // Only the evdev direction is checked back; from that code the reverse lookup gives
            // 49, so 50 never comes back.
            QCOMPARE(int(KeyPositionTable::usageFromEvdev(evdev)), 49);
            // Leaves the loop before the sets below, so 50 is neither checked for duplicates nor
            // counted.
            continue;
        }
        // A usage landing on a code that is already taken fails, with the usage as the message.
        QVERIFY2(!evdevCodes.contains(evdev), qPrintable(QString::number(usage)));
        QVERIFY2(!scanCodes.contains(windows), qPrintable(QString::number(usage)));
        evdevCodes.insert(evdev);
        scanCodes.insert(windows);
    }
    // The sum is 107, the same as the number of rows in positions_data: 26 letters, 10 digits, 24
    // function keys, 9 keypad digits and 38 named keys.
    QCOMPARE(evdevCodes.size(), 26 + 10 + 10 + 7 + 12 + 9 + 4 + 6 + 11 + 12);
}

void TestKeyPositionTable::nativeScanCodes_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<quint32>("scanCode");
    QTest::addColumn<int>("usage");

    // Schemes go through the data table as int and are turned back with Scheme(scheme).
    const int x = int(Scheme::XKeyCode);
    const int windows = int(Scheme::WindowsScanCode);
    QTest::newRow("X: key code of A is evdev plus 8") << x << quint32(KEY_A + 8) << 4;
    QTest::newRow("X: evdev code of A taken as key code is U") << x << quint32(KEY_A) << 24;
    // KEY_Y + 8 gives usage 28, the Y position (4 + 24): the result follows the key's position,
    // not the letter a layout prints on it.
    QTest::newRow("X: German Z key") << x << quint32(KEY_Y + 8) << 28;
    QTest::newRow("X: keypad Enter") << x << quint32(KEY_KPENTER + 8) << 88;
    QTest::newRow("X: F24") << x << quint32(KEY_F24 + 8) << 115;
    // Known evdev keys that have no usage give 0.
    QTest::newRow("X: ISO key left of Z is outside the vocabulary") << x << quint32(KEY_102ND + 8) << 0;
    QTest::newRow("X: menu key is outside the vocabulary") << x << quint32(KEY_COMPOSE + 8) << 0;
    // Key code 8 is evdev code 0, which has no usage.
    QTest::newRow("X: lowest key code") << x << quint32(8) << 0;
    QTest::newRow("X: no scan code") << x << quint32(0) << 0;
    // The largest 32-bit value must give 0 as well.
    QTest::newRow("X: largest code") << x << quint32(0xFFFFFFFF) << 0;
    QTest::newRow("Windows: A") << windows << quint32(0x1E) << 4;
    QTest::newRow("Windows: Enter") << windows << quint32(0x1C) << 40;
    // The 0x100 bit tells the keypad key from the main key that shares its low byte.
    QTest::newRow("Windows: extended Enter is the keypad's") << windows << quint32(0x11C) << 88;
    QTest::newRow("Windows: slash") << windows << quint32(0x35) << 56;
    QTest::newRow("Windows: extended slash is the keypad's") << windows << quint32(0x135) << 84;
    // NumLock arrives with 0x100 (0x145) and Pause without it (0x45), matching the positions
    // table.
    QTest::newRow("Windows: NumLock comes extended") << windows << quint32(0x145) << 83;
    QTest::newRow("Windows: Pause comes plain") << windows << quint32(0x45) << 72;
    QTest::newRow("Windows: no scan code") << windows << quint32(0) << 0;
    // With Scheme::None every code here gives 0.
    QTest::newRow("none: a scan code says nothing") << int(Scheme::None) << quint32(KEY_A + 8) << 0;
}

void TestKeyPositionTable::nativeScanCodes()
{
    QFETCH(int, scheme);
    QFETCH(quint32, scanCode);
    QFETCH(int, usage);
    QCOMPARE(int(KeyPositionTable::usageFromScanCode(Scheme(scheme), scanCode)), usage);
}

// Creates only a QCoreApplication, since no test here needs widgets.
QTEST_GUILESS_MAIN(TestKeyPositionTable)
#include "tst_keypositiontable.moc"
