/*
 * Runs the layout checks against a live X server. initTestCase sets US with setxkbmap and starts
 * KeyboardLayoutNames::followDisplay, which keeps HexCodeConvert's layout names in step with the
 * server's keymap. Each typedOnLayout row switches the layout, waits for the names to follow, and
 * types a shortcut into a focused editor row with xdotool, so the events carry the server's own
 * key codes. namesFollowLayoutGroup locks the second group of a two-layout keymap and checks that
 * the names and the text of a stored shortcut switch with it. Deleting the follower in
 * cleanupTestCase must leave no names installed.
 */
#include "model/hexcodeconvert.h"
#include "tests/support/testenvironment.h"
#include "ui/editor/keycfgwidget.h"
#include "ui/editor/keyconfigitem.h"
#include "ui/editor/keyconfiglist.h"
#include "ui/editor/keylineedit.h"
#include "ui/keyboard/keyboardlayoutnames.h"
#include "ui/pages/keydisplayitem.h"
#include "ui/pages/keydisplaylist.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QX11Info>
#include <QtTest>

#include <xcb/xcb.h>
// The XKB protocol header has a member named "explicit".
#define explicit dont_use_cxx_explicit
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>

// On a real X server (Xvfb): the layout switched with setxkbmap, keys typed
// with xdotool through the X server, so the key events carry the X key codes
// the server gives them. What the editor stores and what the editor and the
// pages show must agree with the layout. Run by tests/run-on-xvfb.sh.
class TestKeyboardLayoutX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void typedOnLayout_data();
    void typedOnLayout();
    void namesFollowLayoutGroup();

private:
    static bool run(const QString &program, const QStringList &arguments);
    static bool lockLayoutGroup(quint8 group);

    TestEnvironment m_env;
    // Given this as parent in initTestCase, but deleted in cleanupTestCase so its effect on the
    // installed names can be checked while the test object still exists.
    KeyboardLayoutNames *m_names = nullptr;
};

// Succeeds only when the program exits normally with status 0 within ten seconds. A program that
// cannot be started fails too, because waitForFinished then returns false.
bool TestKeyboardLayoutX11::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Locks the keyboard in a layout group, as a layout switch key does.
bool TestKeyboardLayoutX11::lockLayoutGroup(quint8 group)
{
    xcb_connection_t *connection = QX11Info::connection();
    // Sets only the locked group: the modifier lock and latch masks are zero and group latching is
    // off. The checked variant makes the server's refusal come back as an error instead of being
    // dropped.
    const xcb_void_cookie_t cookie =
        xcb_xkb_latch_lock_state_checked(connection, XCB_XKB_ID_USE_CORE_KBD, 0, 0, 1, group, 0, 0, 0);
    xcb_generic_error_t *error = xcb_request_check(connection, cookie);
    // free accepts a null pointer, so the reply is freed either way, and afterwards only whether
    // it was null is used.
    std::free(error);
    return error == nullptr;
}

void TestKeyboardLayoutX11::initTestCase()
{
    // Under any other platform plugin there is no X connection for QX11Info or for the typed keys.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (run through tests/run-on-xvfb.sh)");
    QVERIFY(m_env.isValid());
    QVERIFY(m_env.installCatalog());
    // Starts from US, so the names the follower installs first are known.
    QVERIFY(run(QStringLiteral("setxkbmap"), {QStringLiteral("us")}));
    m_names = KeyboardLayoutNames::followDisplay(this);
    QVERIFY(m_names);
    // On xcb the editor must already decode native scan codes as X key codes by itself; nothing
    // sets the scheme here.
    QCOMPARE(KeyLineEdit::scanCodeScheme(), KeyPositionTable::Scheme::XKeyCode);
}

void TestKeyboardLayoutX11::cleanupTestCase()
{
    delete m_names;
    // Deleting the follower must take back the names it installed.
    QVERIFY(HexCodeConvert::layoutKeyNames().isEmpty());
}

void TestKeyboardLayoutX11::typedOnLayout_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("keys"); // as xdotool names them
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("editorText");
    QTest::addColumn<QString>("pageText");

    // clang-format off
    QTest::newRow("us Ctrl+Z") << "us" << "ctrl+z" << 1 << 29 << "【Ctrl+Z】" << "【Ctrl+Z】";
    // xdotool names keysyms, so each row types the character the layout puts on the key, and the
    // expected code is that key's position.
    QTest::newRow("us Ctrl+Shift+1") << "us" << "ctrl+shift+1" << 3 << 30 << "【Shift+Ctrl+1】" << "【Ctrl+Shift+1】";
    QTest::newRow("de Ctrl+Z") << "de" << "ctrl+z" << 1 << 28 << "【Ctrl+Z】" << "【Ctrl+Z】";
    QTest::newRow("de Ctrl+Y") << "de" << "ctrl+y" << 1 << 29 << "【Ctrl+Y】" << "【Ctrl+Y】";
    QTest::newRow("de Ctrl+o umlaut") << "de" << "ctrl+odiaeresis" << 1 << 51 << "【Ctrl+Ö】" << "【Ctrl+Ö】";
    QTest::newRow("de Ctrl+minus") << "de" << "ctrl+minus" << 1 << 56 << "【Ctrl+-】" << "【Ctrl+-】";
    QTest::newRow("de Ctrl+sharp s") << "de" << "ctrl+ssharp" << 1 << 45 << "【Ctrl+ß】" << "【Ctrl+ß】";
    QTest::newRow("fr Ctrl+A") << "fr" << "ctrl+a" << 1 << 20 << "【Ctrl+A】" << "【Ctrl+A】";
    // On fr, ampersand is the unshifted 1 key. The stored position 30 and the shown 1 match the
    // XKB-only test.
    QTest::newRow("fr Ctrl+1 typed as ampersand") << "fr" << "ctrl+ampersand" << 1 << 30 << "【Ctrl+1】" << "【Ctrl+1】";
    QTest::newRow("fr Ctrl+2 typed as e acute") << "fr" << "ctrl+eacute" << 1 << 31 << "【Ctrl+2】" << "【Ctrl+2】";
    QTest::newRow("fr Ctrl+M") << "fr" << "ctrl+m" << 1 << 51 << "【Ctrl+M】" << "【Ctrl+M】";
    // A function key keeps its fixed name on any layout, and with no modifier the bits are 0.
    QTest::newRow("fr F5 by name") << "fr" << "F5" << 0 << 62 << "【F5】" << "【F5】";
    // clang-format on
}

void TestKeyboardLayoutX11::typedOnLayout()
{
    QFETCH(QString, layout);
    QFETCH(QString, keys);
    QFETCH(int, bits);
    QFETCH(int, code);
    QFETCH(QString, editorText);
    QFETCH(QString, pageText);

    // The names follow the X server's layout as it changes.
    QVERIFY(run(QStringLiteral("setxkbmap"), {layout}));
    const QHash<quint16, QString> expectedNames = KeyboardLayoutNames::namesOfLayout(layout);
    QVERIFY(!expectedNames.isEmpty());
    QTRY_COMPARE(HexCodeConvert::layoutKeyNames(), expectedNames);

    TAVO_CONFIG_DATA_NODE config;
    config.name = QStringLiteral("Layout");
    config.keys[1] = TAVO_KEY_DATA_NODE{8, 41, QStringLiteral("old")};
    KeyCfgWidget editor;
    editor.setConfig(config);
    editor.resize(920, 586);
    editor.show();
    // xdotool's keys go through the server to the active window, so the editor must be active and
    // the entry focused, not merely exposed.
    editor.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    KeyConfigItem *row = editor.slotTable()->item(1);
    row->shortcutEdit()->setFocus();
    QTRY_VERIFY(row->shortcutEdit()->hasFocus());

    // --clearmodifiers releases modifiers still held on the server, so only the named ones reach
    // the editor.
    QVERIFY(run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys}));
    // Retried, because the events travel through the X server; the bits and text are checked once
    // the code has been stored.
    QTRY_COMPARE(int(editor.currentConfig().keys.value(1).keyValue), code);
    QCOMPARE(int(editor.currentConfig().keys.value(1).controlSort), bits);
    QCOMPARE(row->shortcutEdit()->text(), editorText);

    KeyDisplayList display;
    display.setConfig(editor.currentConfig());
    QCOMPARE(display.item(1)->shortcutLabel()->text(), pageText);

    // Pictures of the editor and the table to look at, when asked for.
    const QString shots = qEnvironmentVariable("TAVOKIT_LAYOUT_SHOTS");
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        // The data tag's spaces become hyphens, so the file names contain none.
        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        QVERIFY(editor.grab().save(shots + QStringLiteral("/editor-%1.png").arg(name)));
        // The display list was never shown, so it is given a size before being grabbed.
        display.resize(430, 200);
        QVERIFY(display.grab().save(shots + QStringLiteral("/page-%1.png").arg(name)));
    }
}

void TestKeyboardLayoutX11::namesFollowLayoutGroup()
{
    // Two layouts in one keymap, the second locked and unlocked again.
    QVERIFY(run(QStringLiteral("setxkbmap"), {QStringLiteral("us,de")}));
    // us and de must differ, or a change of group could not be told from no change.
    const QHash<quint16, QString> us = KeyboardLayoutNames::namesOfLayout(QStringLiteral("us"));
    const QHash<quint16, QString> de = KeyboardLayoutNames::namesOfLayout(QStringLiteral("de"));
    QVERIFY(!us.isEmpty() && us != de);
    QTRY_COMPARE(HexCodeConvert::layoutKeyNames(), us);

    QVERIFY(lockLayoutGroup(1));
    QTRY_COMPARE(HexCodeConvert::layoutKeyNames(), de);
    // With de locked, the stored position 28 reads as Ctrl+Z, the de undo key.
    QCOMPARE(HexCodeConvert::shortcutName(1, 28), QStringLiteral("Ctrl+Z"));

    QVERIFY(lockLayoutGroup(0));
    QTRY_COMPARE(HexCodeConvert::layoutKeyNames(), us);
    // Back on us, the same stored bits and position read as Ctrl+Y.
    QCOMPARE(HexCodeConvert::shortcutName(1, 28), QStringLiteral("Ctrl+Y"));
}

QTEST_MAIN(TestKeyboardLayoutX11)
#include "tst_keyboardlayout_x11.moc"
