/*
 * Checks that shortcut names follow a keyboard layout that XKB compiles from a layout name.
 * layoutNames, usLayoutKeepsEveryName and unknownLayoutGivesNoNames read the per-position names
 * straight from KeyboardLayoutNames::namesOfLayout. captureAndShow installs those names into
 * HexCodeConvert and switches KeyLineEdit to X key codes. It then sends one synthetic key press to
 * an editor row, compares the stored bits and code with the texts of the editor and of the display
 * pages in both notations, and repeats the press in Mac mode. The installed names and the
 * scan-code scheme are process-wide, so cleanup restores both after every test function and data
 * row.
 */
#include "model/hexcodeconvert.h"
#include "model/keypositiontable.h"
#include "tests/support/testenvironment.h"
#include "ui/editor/keycfgwidget.h"
#include "ui/editor/keyconfigitem.h"
#include "ui/editor/keyconfiglist.h"
#include "ui/editor/keylineedit.h"
#include "ui/keyboard/keyboardlayoutnames.h"
#include "ui/pages/keydisplayitem.h"
#include "ui/pages/keydisplaylist.h"

#include <QKeyEvent>
#include <QLabel>
#include <QtTest>

#include <linux/input-event-codes.h>

// Shortcuts on other keyboard layouts than US: a key press is stored by the
// key's position, which is what the keypad sends, and every text shows the
// character that the layout puts at that position. The layouts are compiled
// by XKB from their names, as the X server would, without a display.
class TestKeyboardLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void layoutNames_data();
    void layoutNames();
    void usLayoutKeepsEveryName();
    void unknownLayoutGivesNoNames();

    void captureAndShow_data();
    void captureAndShow();

private:
    // Checked once in initTestCase: the whole run stops there when it is invalid or its catalog
    // cannot be installed.
    TestEnvironment m_env;
};

void TestKeyboardLayout::initTestCase()
{
    QVERIFY(m_env.isValid());
    QVERIFY(m_env.installCatalog());
}

// Qt calls this after each data row as well, so the layout one captureAndShow row installs never
// carries into the next row or the next test. The names are emptied and the scheme goes back to
// what the platform reports.
void TestKeyboardLayout::cleanup()
{
    HexCodeConvert::setLayoutKeyNames({});
    KeyLineEdit::setScanCodeScheme(KeyLineEdit::platformScanCodeScheme());
}

void TestKeyboardLayout::layoutNames_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("name");

    // The why text is used only in the row tag, so a failing row names the case it checks.
    const struct
    {
        const char *layout;
        int key;
        const char *name;
        const char *why;
    } rows[] = {
        {"de", 28, "Z", "Z and Y swap places"},
        {"de", 29, "Y", "Z and Y swap places"},
        {"de", 4, "A", "most letters stay"},
        {"de", 47, "Ü", "umlaut in capital, as Shift gives it"},
        {"de", 51, "Ö", "umlaut in capital, as Shift gives it"},
        {"de", 52, "Ä", "umlaut in capital, as Shift gives it"},
        {"de", 45, "ß", "sharp s whose Shift gives a question mark"},
        {"de", 46, "´", "dead acute accent"},
        {"de", 53, "^", "dead circumflex"},
        {"de", 48, "+", "punctuation moves"},
        {"de", 49, "#", "punctuation moves"},
        {"de", 56, "-", "punctuation moves"},
        {"de", 54, ",", "punctuation that stays"},
        {"de", 30, "1", "digits stay"},
        {"fr", 4, "Q", "A and Q swap places"},
        {"fr", 20, "A", "A and Q swap places"},
        {"fr", 26, "Z", "Z and W swap places"},
        {"fr", 29, "W", "Z and W swap places"},
        {"fr", 51, "M", "M beside L"},
        {"fr", 16, ",", "comma where US has M"},
        {"fr", 30, "1", "digit under Shift, ampersand unshifted"},
        {"fr", 31, "2", "digit under Shift, e acute unshifted"},
        {"fr", 39, "0", "digit under Shift, a grave unshifted"},
        {"fr", 52, "ù", "u grave whose Shift gives a percent sign"},
        {"fr", 47, "^", "dead circumflex"},
        {"fr", 53, "²", "superscript two"},
        {"fr", 56, "!", "exclamation mark where US has the slash"},
        {"ru", 4, "", "Cyrillic letters keep the US names"},
        {"ru", 30, "1", "digits of a Cyrillic layout"},
        {"us,ru", 4, "A", "the Latin layout of the keymap"},
    };
    for (const auto &row : rows) {
        // A tag reads like "de 28: Z and Y swap places". The expected name is decoded from UTF-8
        // so that Ü, ß, ´ and ² compare correctly.
        QTest::addRow("%s %d: %s", row.layout, row.key, row.why)
            << QString::fromLatin1(row.layout) << row.key << QString::fromUtf8(row.name);
    }
}

void TestKeyboardLayout::layoutNames()
{
    QFETCH(QString, layout);
    QFETCH(int, key);
    QFETCH(QString, name);

    // An empty hash is how namesOfLayout reports a layout it could not compile, as
    // unknownLayoutGivesNoNames also shows.
    const QHash<quint16, QString> names = KeyboardLayoutNames::namesOfLayout(layout);
    QVERIFY2(!names.isEmpty(), "XKB could not compile the layout (is xkb-data installed?)");
    // QHash::value gives an empty string for a position with no entry. The ru row, which expects
    // an empty name for a Cyrillic letter, passes this way.
    QCOMPARE(names.value(quint16(key)), name);
    // Only letter, digit and punctuation keys are named by the layout.
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        QVERIFY2(HexCodeConvert::isLayoutKey(it.key()), qPrintable(QString::number(it.key())));
}

// On US, every layout key must get exactly the built-in name HexCodeConvert already uses, and no
// other position may be named.
void TestKeyboardLayout::usLayoutKeepsEveryName()
{
    const QHash<quint16, QString> names = KeyboardLayoutNames::namesOfLayout(QStringLiteral("us"));
    int layoutKeys = 0;
    // The counter is a quint16 and not a quint8, so that it can reach 256 and end the loop.
    for (quint16 key = 0; key <= 255; ++key) {
        if (!HexCodeConvert::isLayoutKey(key))
            continue;
        ++layoutKeys;
        QCOMPARE(names.value(key), HexCodeConvert::keyName(key));
    }
    // 26 letters, 10 digits and 11 punctuation keys. If isLayoutKey accepts a different set, this
    // count has to change with it.
    QCOMPARE(layoutKeys, 26 + 10 + 11);
    // Equal sizes, together with the per-key match above, mean that no position outside the layout
    // keys carries a name.
    QCOMPARE(names.size(), layoutKeys);
}

void TestKeyboardLayout::unknownLayoutGivesNoNames()
{
    QVERIFY(KeyboardLayoutNames::namesOfLayout(QStringLiteral("no-such-layout")).isEmpty());
}

void TestKeyboardLayout::captureAndShow_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("position"); // evdev key code
    QTest::addColumn<int>("key");      // what the layout makes of it
    QTest::addColumn<int>("modifiers");
    // bits is the stored modifier field. The rows pair 1 with Ctrl, 2 with Shift, 3 with
    // Ctrl+Shift and 4 with Alt.
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("code");
    // The editor text puts Shift before Ctrl, the page text puts Ctrl first, and the Mac page uses
    // the modifier symbols.
    QTest::addColumn<QString>("editorText");
    QTest::addColumn<QString>("pageText");
    QTest::addColumn<QString>("macPageText");

    const int ctrl = Qt::ControlModifier;
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const int none = Qt::NoModifier;
    const int keypad = Qt::KeypadModifier;
    // clang-format off
    QTest::newRow("us Ctrl+Z") << "us" << KEY_Z << int(Qt::Key_Z) << ctrl
        << 1 << 29 << "【Ctrl+Z】" << "【Ctrl+Z】" << "【⌃Z】";
    // Qt reports the shifted character, but the stored code is the position of the 1 key, 30, and
    // every text shows 1, not the exclamation mark.
    QTest::newRow("us Ctrl+Shift+1 arrives as exclamation mark") << "us" << KEY_1 << int(Qt::Key_Exclam) << ctrlShift
        << 3 << 30 << "【Shift+Ctrl+1】" << "【Ctrl+Shift+1】" << "【⌃⇧1】";
    QTest::newRow("us Shift+grave arrives as tilde") << "us" << KEY_GRAVE << int(Qt::Key_AsciiTilde)
        << int(Qt::ShiftModifier) << 2 << 53 << "【Shift+`】" << "【Shift+`】" << "【⇧`】";
    QTest::newRow("us Alt+Space") << "us" << KEY_SPACE << int(Qt::Key_Space) << int(Qt::AltModifier)
        << 4 << 44 << "【Alt+Space】" << "【Alt+Space】" << "【⌥Space】";
    QTest::newRow("us keypad 1") << "us" << KEY_KP1 << int(Qt::Key_1) << keypad
        << 0 << 89 << "【Num1】" << "【Num1】" << "【Num1】";
    // Same physical key as the row above, but with Qt's End key the stored code is 77 instead of
    // 89. For the keypad, the stored code follows the Qt key and not the position alone.
    QTest::newRow("us keypad 1 with NumLock off is End") << "us" << KEY_KP1 << int(Qt::Key_End) << keypad
        << 0 << 77 << "【End】" << "【End】" << "【End】";
    QTest::newRow("us F5 by name") << "us" << KEY_F5 << int(Qt::Key_F5) << ctrl
        << 1 << 62 << "【Ctrl+F5】" << "【Ctrl+F5】" << "【⌃F5】";
    // The press of a modifier comes before its state: the event adds it.
    QTest::newRow("us Ctrl alone has no key") << "us" << KEY_LEFTCTRL << int(Qt::Key_Control) << none
        << 1 << 0 << "【Ctrl】" << "【Ctrl】" << "【⌃】";

    // On de, the key at the US Y position gives Z. What is stored is that position, 28, and the
    // texts show Z from the layout names.
    QTest::newRow("de Ctrl+Z stays undo") << "de" << KEY_Y << int(Qt::Key_Z) << ctrl
        << 1 << 28 << "【Ctrl+Z】" << "【Ctrl+Z】" << "【⌃Z】";
    QTest::newRow("de Ctrl+Y") << "de" << KEY_Z << int(Qt::Key_Y) << ctrl
        << 1 << 29 << "【Ctrl+Y】" << "【Ctrl+Y】" << "【⌃Y】";
    QTest::newRow("de Ctrl+o umlaut") << "de" << KEY_SEMICOLON << int(Qt::Key_Odiaeresis) << ctrl
        << 1 << 51 << "【Ctrl+Ö】" << "【Ctrl+Ö】" << "【⌃Ö】";
    QTest::newRow("de Ctrl+sharp s") << "de" << KEY_MINUS << int(Qt::Key_ssharp) << ctrl
        << 1 << 45 << "【Ctrl+ß】" << "【Ctrl+ß】" << "【⌃ß】";
    QTest::newRow("de Ctrl+minus") << "de" << KEY_SLASH << int(Qt::Key_Minus) << ctrl
        << 1 << 56 << "【Ctrl+-】" << "【Ctrl+-】" << "【⌃-】";
    QTest::newRow("de Ctrl+plus") << "de" << KEY_RIGHTBRACE << int(Qt::Key_Plus) << ctrl
        << 1 << 48 << "【Ctrl++】" << "【Ctrl++】" << "【⌃+】";
    QTest::newRow("de Ctrl+Shift+7 arrives as slash") << "de" << KEY_7 << int(Qt::Key_Slash) << ctrlShift
        << 3 << 36 << "【Shift+Ctrl+7】" << "【Ctrl+Shift+7】" << "【⌃⇧7】";
    // A dead key with no modifier still stores its position, 53, and shows the character the
    // layout names for it.
    QTest::newRow("de dead circumflex") << "de" << KEY_GRAVE << int(Qt::Key_Dead_Circumflex) << none
        << 0 << 53 << "【^】" << "【^】" << "【^】";
    // The de keypad decimal key gives a comma, yet the texts show the fixed keypad name Num., not
    // a layout character.
    QTest::newRow("de keypad comma") << "de" << KEY_KPDOT << int(Qt::Key_Comma) << keypad
        << 0 << 99 << "【Num.】" << "【Num.】" << "【Num.】";
    // The 102nd key stores code 0, so only the held Ctrl is kept and shown, as in the Ctrl-alone
    // row.
    QTest::newRow("de less-than key has no code") << "de" << KEY_102ND << int(Qt::Key_Less) << ctrl
        << 1 << 0 << "【Ctrl】" << "【Ctrl】" << "【⌃】";

    QTest::newRow("fr Ctrl+A") << "fr" << KEY_Q << int(Qt::Key_A) << ctrl
        << 1 << 20 << "【Ctrl+A】" << "【Ctrl+A】" << "【⌃A】";
    QTest::newRow("fr Ctrl+Q") << "fr" << KEY_A << int(Qt::Key_Q) << ctrl
        << 1 << 4 << "【Ctrl+Q】" << "【Ctrl+Q】" << "【⌃Q】";
    // On fr the digits sit under Shift, so the unshifted press arrives as an ampersand. It still
    // stores position 30 and shows 1, the name the layout gives that position.
    QTest::newRow("fr Ctrl+1 arrives as ampersand") << "fr" << KEY_1 << int(Qt::Key_Ampersand) << ctrl
        << 1 << 30 << "【Ctrl+1】" << "【Ctrl+1】" << "【⌃1】";
    QTest::newRow("fr Ctrl+Shift+1") << "fr" << KEY_1 << int(Qt::Key_1) << ctrlShift
        << 3 << 30 << "【Shift+Ctrl+1】" << "【Ctrl+Shift+1】" << "【⌃⇧1】";
    QTest::newRow("fr Ctrl+2 arrives as e acute") << "fr" << KEY_2 << int(Qt::Key_Eacute) << ctrl
        << 1 << 31 << "【Ctrl+2】" << "【Ctrl+2】" << "【⌃2】";
    QTest::newRow("fr Ctrl+M") << "fr" << KEY_SEMICOLON << int(Qt::Key_M) << ctrl
        << 1 << 51 << "【Ctrl+M】" << "【Ctrl+M】" << "【⌃M】";
    QTest::newRow("fr Ctrl+comma") << "fr" << KEY_M << int(Qt::Key_Comma) << ctrl
        << 1 << 16 << "【Ctrl+,】" << "【Ctrl+,】" << "【⌃,】";
    // A letter the US layout has no key for is named by the fr layout itself.
    QTest::newRow("fr u grave") << "fr" << KEY_APOSTROPHE << int(Qt::Key_Ugrave) << none
        << 0 << 52 << "【ù】" << "【ù】" << "【ù】";
    // clang-format on
}

void TestKeyboardLayout::captureAndShow()
{
    QFETCH(QString, layout);
    QFETCH(int, position);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, bits);
    QFETCH(int, code);
    QFETCH(QString, editorText);
    QFETCH(QString, pageText);
    QFETCH(QString, macPageText);

    const QHash<quint16, QString> names = KeyboardLayoutNames::namesOfLayout(layout);
    QVERIFY(!names.isEmpty());
    // Both settings hold for the whole process until cleanup runs. The rows read these names, and
    // native scan codes are decoded as X key codes.
    HexCodeConvert::setLayoutKeyNames(names);
    KeyLineEdit::setScanCodeScheme(KeyPositionTable::Scheme::XKeyCode);

    TAVO_CONFIG_DATA_NODE config;
    config.name = QStringLiteral("Layout");
    // Slot 1 starts with a different value, so a press that stored nothing would fail the bit,
    // code and text checks.
    config.keys[1] = TAVO_KEY_DATA_NODE{8, 41, QStringLiteral("old")};
    KeyCfgWidget editor;
    editor.setConfig(config);
    editor.resize(920, 586);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    KeyConfigItem *row = editor.slotTable()->item(1);
    QVERIFY(row);

    // Windows mode: modifiers and key from one press, as the platform
    // reports it with the X key code of the position.
    const auto press = [&](QWidget *target) {
        // The native scan code is position + 8, the X key code of an evdev code; for example,
        // KEY_Z (44) arrives as 52. The event carries no text, so the editor has only the key, the
        // modifiers and that code.
        QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), quint32(position + 8), 0, 0,
                        QString());
        QApplication::sendEvent(target, &event);
    };
    press(row->shortcutEdit());
    // value(1) would give a default node if the slot were gone, which fails the bit and code
    // checks.
    const TAVO_KEY_DATA_NODE stored = editor.currentConfig().keys.value(1);
    QCOMPARE(int(stored.controlSort), bits);
    QCOMPARE(int(stored.keyValue), code);
    QCOMPARE(row->shortcutEdit()->text(), editorText);

    // The device and local pages show what was stored, in both notations.
    KeyDisplayList display;
    TAVO_CONFIG_DATA_NODE saved = editor.currentConfig();
    // The same saved record is shown twice with only macmode changed, so the two texts differ in
    // notation alone.
    display.setConfig(saved);
    QCOMPARE(display.item(1)->shortcutLabel()->text(), pageText);
    saved.macmode = 1;
    display.setConfig(saved);
    QCOMPARE(display.item(1)->shortcutLabel()->text(), macPageText);

    // Mac mode: the key-only entry stores the same position.
    editor.onMacModeBtnClicked();
    // Cleared first, so the text checked below can only come from this press and not from the
    // switch to Mac mode.
    row->keyOnlyEdit()->clear();
    press(row->keyOnlyEdit());
    QCOMPARE(int(editor.currentConfig().keys.value(1).keyValue), code);
    // The expected text is HexCodeConvert's own name for the stored code. A code with no name,
    // such as 0 in the Ctrl-only rows, must leave the entry empty rather than show empty brackets.
    const QString keyText = HexCodeConvert::keyName(quint16(code));
    QCOMPARE(row->keyOnlyEdit()->text(), keyText.isEmpty() ? QString() : QStringLiteral("【%1】").arg(keyText));
}

QTEST_MAIN(TestKeyboardLayout)
#include "tst_keyboardlayout.moc"
