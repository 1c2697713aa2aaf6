/*
 * Drives KeyLineEdit with synthetic key and mouse events from Qt Test and checks what it records.
 * cKeyChanged carries the modifier bits and key code, keyChanged carries only the code in key-only
 * mode, and modifierBits, keyCode and the text hold the last capture. In the data, Ctrl is bit 1,
 * Shift 2, Alt 4 and Win 8, and the entry's text lists them in the order Shift, Ctrl, Alt, Win.
 * Each capture test builds a Fixture through setUp and waits for the window and focus before
 * sending keys. The text functions setShortcutText, setKeyText and setBracketedText are also
 * tested on a plain QLineEdit.
 */
#include "tests/support/testenvironment.h"
#include "ui/editor/keylineedit.h"
#include "ui/editor/keytext.h"

#include <QShortcut>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

// Shortcut capture: what a key press turns into and what the entry shows.
class TestKeyLineEdit : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests; a failure here stops the whole run.
    void initTestCase();
    // Runs after each test, including a failed one, so the catalog removed by textWithoutCatalog
    // never carries into the next test.
    void cleanup();

    void capturesModifiersAndKey_data();
    void capturesModifiersAndKey();
    void keyOnlyModeIgnoresModifiers_data();
    void keyOnlyModeIgnoresModifiers();
    void altWithSpaceHeldGivesSpace();
    void releaseChangesNothing();
    void tabIsCapturedAndFocusStays_data();
    void tabIsCapturedAndFocusStays();
    void applicationShortcutsDoNotFire();
    void mouseGivesFocusButPlacesNoCursor();
    void reachedWithTabListensAfterEnterOrSpace_data();
    void reachedWithTabListensAfterEnterOrSpace();
    void focusSignals();

    void textFunctions_data();
    void textFunctions();
    void textWithoutCatalog();

private:
    // A window with two entries, the first focused; the entry shows each
    // capture the way an editor row does.
    struct Fixture
    {
        // Declared first, so it is destroyed last; both entries are its children and are deleted
        // with it.
        QWidget window;
        KeyLineEdit *edit = nullptr;
        KeyLineEdit *other = nullptr;
    };
    // Sets the key-only flag before anything is shown and wires the signals to the text functions.
    // It then waits until the window is active and the first entry has focus, because focus
    // arrives through the event loop.
    static void setUp(Fixture &f, bool keyOnly);

    TestEnvironment m_env;
};

void TestKeyLineEdit::initTestCase()
{
    QVERIFY(m_env.isValid());
    QVERIFY(m_env.installCatalog());
}

void TestKeyLineEdit::cleanup()
{
    QVERIFY(m_env.installCatalog());
}

void TestKeyLineEdit::setUp(Fixture &f, bool keyOnly)
{
    auto *layout = new QVBoxLayout(&f.window);
    f.edit = new KeyLineEdit(&f.window);
    f.edit->setKeyOnly(keyOnly);
    f.other = new KeyLineEdit(&f.window);
    layout->addWidget(f.edit);
    layout->addWidget(f.other);
    KeyLineEdit *edit = f.edit;
    // edit is the context object, so the lambda stops running once the entry is deleted.
    QObject::connect(edit, &KeyLineEdit::cKeyChanged, edit,
                     [edit](ushort cKey, ushort key) { setShortcutText(edit, cKey, key); });
    QObject::connect(edit, &KeyLineEdit::keyChanged, edit, [edit](ushort key) { setKeyText(edit, key); });
    f.window.show();
    f.window.activateWindow();
    f.edit->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QTRY_VERIFY(f.edit->hasFocus());
}

void TestKeyLineEdit::capturesModifiersAndKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");

    // Kept as int because the data columns are int; the test turns them back into
    // Qt::KeyboardModifiers.
    const int none = Qt::NoModifier;
    const int keypad = Qt::KeypadModifier;
    // Bits 3 are Ctrl (1) and Shift (2); key 4 is A.
    QTest::newRow("Ctrl+Shift+A, Shift shown first")
        << int(Qt::Key_A) << int(Qt::ControlModifier | Qt::ShiftModifier) << 3 << 4 << "【Shift+Ctrl+A】";
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << none << 2 << 0 << "【Shift】";
    QTest::newRow("Ctrl alone") << int(Qt::Key_Control) << none << 1 << 0 << "【Ctrl】";
    QTest::newRow("Alt alone") << int(Qt::Key_Alt) << none << 4 << 0 << "【Alt】";
    QTest::newRow("Win alone") << int(Qt::Key_Meta) << none << 8 << 0 << "【Win】";
    // A Super key sets the same Win bit, 8.
    QTest::newRow("Super alone counts as Win") << int(Qt::Key_Super_L) << none << 8 << 0 << "【Win】";
    // All four modifiers give 15 (1 + 2 + 4 + 8); F5 is key 62.
    QTest::newRow("all four modifiers with F5")
        << int(Qt::Key_F5) << int(Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier) << 15
        << 62 << "【Shift+Ctrl+Alt+Win+F5】";
    QTest::newRow("F5") << int(Qt::Key_F5) << none << 0 << 62 << "【F5】";
    // F13 gets key 104, but since it has no name and no modifier is held, the text is empty rather
    // than empty brackets.
    QTest::newRow("F13 has a code but no name") << int(Qt::Key_F13) << none << 0 << 104 << "";
    QTest::newRow("main keyboard 1") << int(Qt::Key_1) << none << 0 << 30 << "【1】";
    // With the keypad flag, the same Qt key maps to keypad code 89 instead of the main-keyboard
    // 30.
    QTest::newRow("keypad 1") << int(Qt::Key_1) << keypad << 0 << 89 << "【Num1】";
    QTest::newRow("keypad 0") << int(Qt::Key_0) << keypad << 0 << 98 << "【Num0】";
    QTest::newRow("keypad plus") << int(Qt::Key_Plus) << keypad << 0 << 87 << "【Num+】";
    // Qt reports Shift+= as Key_Plus without the keypad flag, so the capture goes back to the =
    // key, 46, and keeps the Shift bit; only the keypad flag selects Num+ (87).
    QTest::newRow("Shift+= arrives as plus") << int(Qt::Key_Plus) << int(Qt::ShiftModifier) << 2 << 46 << "【Shift+=】";
    QTest::newRow("keypad Enter is NumEnter") << int(Qt::Key_Enter) << keypad << 0 << 88 << "【NumEnter】";
    // Keypad Home with the keypad flag maps to the main Home key, 74, not to a keypad code.
    QTest::newRow("keypad Home with NumLock off") << int(Qt::Key_Home) << keypad << 0 << 74 << "【Home】";
    QTest::newRow("Return") << int(Qt::Key_Return) << none << 0 << 40 << "【Enter】";
    // Qt reports the shifted character, so the capture must turn Key_Exclam back into the 1 key,
    // 30.
    QTest::newRow("Ctrl+Shift+1 arrives as exclamation mark")
        << int(Qt::Key_Exclam) << int(Qt::ControlModifier | Qt::ShiftModifier) << 3 << 30 << "【Shift+Ctrl+1】";
    // A key without a code leaves key 0, so only the modifier is shown.
    QTest::newRow("tilde has no code") << int(Qt::Key_AsciiTilde) << int(Qt::ShiftModifier) << 2 << 0 << "【Shift】";
    QTest::newRow("Alt+Space") << int(Qt::Key_Space) << int(Qt::AltModifier) << 4 << 44 << "【Alt+Space】";
    QTest::newRow("Up arrow uses the catalog") << int(Qt::Key_Up) << none << 0 << 82 << "【↑】";
    // The signal still fires, carrying 0 and 0, and the text becomes empty.
    QTest::newRow("menu key gives nothing") << int(Qt::Key_Menu) << none << 0 << 0 << "";
}

// The old text "previous" proves that each capture rewrites the entry, even to an empty string.
// Only the last cKeyChanged is compared, and keyChanged must stay silent while key-only mode is
// off.
void TestKeyLineEdit::capturesModifiersAndKey()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, bits);
    QFETCH(int, code);
    QFETCH(QString, shown);

    Fixture f;
    setUp(f, false);
    QSignalSpy changed(f.edit, &KeyLineEdit::cKeyChanged);
    QSignalSpy keyOnly(f.edit, &KeyLineEdit::keyChanged);
    f.edit->setText(QStringLiteral("previous"));

    QTest::keyPress(f.edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().at(0).value<ushort>(), ushort(bits));
    QCOMPARE(changed.last().at(1).value<ushort>(), ushort(code));
    QCOMPARE(f.edit->modifierBits(), quint16(bits));
    QCOMPARE(f.edit->keyCode(), quint16(code));
    QCOMPARE(f.edit->text(), shown);
    QVERIFY(keyOnly.isEmpty());
}

void TestKeyLineEdit::keyOnlyModeIgnoresModifiers_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");

    // Ctrl is dropped: the code is 4 and the text shows no modifier.
    QTest::newRow("Ctrl+A gives A") << int(Qt::Key_A) << int(Qt::ControlModifier) << 4 << "【A】";
    // A modifier alone still emits keyChanged, with code 0, and clears the text.
    QTest::newRow("Shift alone gives no key") << int(Qt::Key_Shift) << int(Qt::NoModifier) << 0 << "";
    QTest::newRow("keypad 5") << int(Qt::Key_5) << int(Qt::KeypadModifier) << 93 << "【Num5】";
    // Tab is captured as 43 here too rather than moving focus.
    QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << 43 << "【Tab】";
}

// In key-only mode only keyChanged fires, and modifierBits stays 0 whatever modifier was held.
void TestKeyLineEdit::keyOnlyModeIgnoresModifiers()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, code);
    QFETCH(QString, shown);

    Fixture f;
    setUp(f, true);
    QSignalSpy changed(f.edit, &KeyLineEdit::keyChanged);
    QSignalSpy withModifiers(f.edit, &KeyLineEdit::cKeyChanged);
    f.edit->setText(QStringLiteral("previous"));

    QTest::keyPress(f.edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().at(0).value<ushort>(), ushort(code));
    QCOMPARE(f.edit->modifierBits(), quint16(0));
    QCOMPARE(f.edit->text(), shown);
    QVERIFY(withModifiers.isEmpty());
}

void TestKeyLineEdit::altWithSpaceHeldGivesSpace()
{
    Fixture f;
    setUp(f, false);

    // While Alt and the space bar are both held, any further key counts as Space.
    QTest::keyPress(f.edit, Qt::Key_Alt);
    QTest::keyPress(f.edit, Qt::Key_Space, Qt::AltModifier);
    QCOMPARE(f.edit->keyCode(), quint16(44));
    QTest::keyPress(f.edit, Qt::Key_A, Qt::AltModifier);
    // A pressed while Alt and Space are down records Alt (4) with Space's code 44, not A's code 4.
    QCOMPARE(f.edit->modifierBits(), quint16(4));
    QCOMPARE(f.edit->keyCode(), quint16(44));

    // Once the space bar is up, the key is its own again.
    QTest::keyRelease(f.edit, Qt::Key_Space, Qt::AltModifier);
    QTest::keyPress(f.edit, Qt::Key_A, Qt::AltModifier);
    QCOMPARE(f.edit->keyCode(), quint16(4));

    // Space held without Alt changes nothing.
    QTest::keyRelease(f.edit, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyPress(f.edit, Qt::Key_Space);
    QTest::keyPress(f.edit, Qt::Key_B);
    // B's own code, 5, is recorded rather than Space's 44.
    QCOMPARE(f.edit->keyCode(), quint16(5));
}

// The press before the spy records Ctrl+A (bits 1, key 4); the release after it must emit nothing
// and leave the state and the text as they were.
void TestKeyLineEdit::releaseChangesNothing()
{
    Fixture f;
    setUp(f, false);
    QTest::keyPress(f.edit, Qt::Key_A, Qt::ControlModifier);
    QSignalSpy changed(f.edit, &KeyLineEdit::cKeyChanged);
    QTest::keyRelease(f.edit, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(changed.isEmpty());
    QCOMPARE(f.edit->modifierBits(), quint16(1));
    QCOMPARE(f.edit->keyCode(), quint16(4));
    QCOMPARE(f.edit->text(), QStringLiteral("【Ctrl+A】"));
}

void TestKeyLineEdit::tabIsCapturedAndFocusStays_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("bits");

    QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << 0;
    // Qt sends Shift+Tab as Key_Backtab; both rows must record the Tab key, 43, with bits 0 or 2.
    QTest::newRow("Shift+Tab arrives as Backtab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << 2;
}

// keyClick sends a press and a release. A widget normally hands Tab to focus chaining, so focus
// staying on the entry and off the second entry shows the key was taken as a capture.
void TestKeyLineEdit::tabIsCapturedAndFocusStays()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, bits);

    Fixture f;
    setUp(f, false);
    QSignalSpy changed(f.edit, &KeyLineEdit::cKeyChanged);
    QTest::keyClick(f.edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().at(0).value<ushort>(), ushort(bits));
    QCOMPARE(changed.last().at(1).value<ushort>(), ushort(43));
    QVERIFY(f.edit->hasFocus());
    QVERIFY(!f.other->hasFocus());
}

void TestKeyLineEdit::applicationShortcutsDoNotFire()
{
    Fixture f;
    setUp(f, false);
    // A window-wide Ctrl+S shortcut, which would fire if the combination reached shortcut
    // handling.
    auto *shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+S")), &f.window);
    QSignalSpy fired(shortcut, &QShortcut::activated);
    QTest::keyClick(f.edit, Qt::Key_S, Qt::ControlModifier);
    // The shortcut stays silent while the entry records Ctrl (1) and S (22).
    QVERIFY(fired.isEmpty());
    QCOMPARE(f.edit->modifierBits(), quint16(1));
    QCOMPARE(f.edit->keyCode(), quint16(22));
}

void TestKeyLineEdit::mouseGivesFocusButPlacesNoCursor()
{
    Fixture f;
    setUp(f, false);
    // setText puts the cursor at the end of the text, which is the position checked after each
    // click.
    f.other->setText(QStringLiteral("【Shift+Ctrl+A】"));
    const int end = f.other->text().size();
    QCOMPARE(f.other->cursorPosition(), end);

    // A click near the left edge would normally move the cursor toward the start; here it must
    // only give focus.
    QTest::mouseClick(f.other, Qt::LeftButton, Qt::NoModifier, QPoint(4, f.other->height() / 2));
    QTRY_VERIFY(f.other->hasFocus());
    QCOMPARE(f.other->cursorPosition(), end);
    QVERIFY(!f.other->hasSelectedText());

    // A double click would normally select a word; no selection and an unmoved cursor are
    // expected.
    QTest::mouseDClick(f.other, Qt::LeftButton, Qt::NoModifier, QPoint(f.other->width() / 2, f.other->height() / 2));
    QVERIFY(!f.other->hasSelectedText());
    QCOMPARE(f.other->cursorPosition(), end);
    QVERIFY(f.other->isReadOnly());
    QCOMPARE(f.other->contextMenuPolicy(), Qt::NoContextMenu);
}

// Each focus change must emit exactly one focusIn on the entry gaining focus and one focusOut on
// the entry losing it, first through setFocus and then through a real mouse click.
void TestKeyLineEdit::focusSignals()
{
    Fixture f;
    setUp(f, false);
    QSignalSpy otherIn(f.other, &KeyLineEdit::focusIn);
    QSignalSpy editOut(f.edit, &KeyLineEdit::focusOut);

    f.other->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(otherIn.count(), 1);
    QCOMPARE(editOut.count(), 1);

    QSignalSpy editIn(f.edit, &KeyLineEdit::focusIn);
    QSignalSpy otherOut(f.other, &KeyLineEdit::focusOut);
    QTest::mouseClick(f.edit, Qt::LeftButton);
    QTRY_COMPARE(editIn.count(), 1);
    QCOMPARE(otherOut.count(), 1);
}

void TestKeyLineEdit::textFunctions_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shortcutText");
    QTest::addColumn<QString>("keyText");

    QTest::newRow("nothing shows no brackets") << 0 << 0 << ""
                                               << "";
    QTest::newRow("Ctrl+A") << 1 << 4 << "【Ctrl+A】"
                            << "【A】";
    QTest::newRow("Shift before Ctrl") << 3 << 4 << "【Shift+Ctrl+A】"
                                       << "【A】";
    // Bits 12 are Alt (4) and Win (8); with key 0 the key text is empty.
    QTest::newRow("modifiers only") << 12 << 0 << "【Alt+Win】"
                                    << "";
    // Key 50 has no name, so the shortcut shows only Ctrl and the key text is empty.
    QTest::newRow("modifier with a nameless key") << 1 << 50 << "【Ctrl】"
                                                  << "";
    // The backslash is escaped in the C++ literal, so each text holds one backslash in brackets.
    QTest::newRow("backslash key") << 0 << 49 << "【\\】"
                                   << "【\\】";
    // 15 is 1 + 2 + 4 + 8, every modifier bit.
    QTest::newRow("all four and Space") << 15 << 44 << "【Shift+Ctrl+Alt+Win+Space】"
                                        << "【Space】";
}

// The functions take any QLineEdit, so no KeyLineEdit is needed. "previous" is set before each
// call to show that both functions replace the text, even with an empty one.
void TestKeyLineEdit::textFunctions()
{
    QFETCH(int, bits);
    QFETCH(int, key);
    QFETCH(QString, shortcutText);
    QFETCH(QString, keyText);

    QLineEdit edit;
    edit.setText(QStringLiteral("previous"));
    setShortcutText(&edit, quint16(bits), quint16(key));
    QCOMPARE(edit.text(), shortcutText);
    edit.setText(QStringLiteral("previous"));
    setKeyText(&edit, quint16(key));
    QCOMPARE(edit.text(), keyText);
}

// Without the catalog the brackets come out as the untranslated words around the text. An empty
// string passed to setBracketedText still gives an empty text, with neither bracket word.
void TestKeyLineEdit::textWithoutCatalog()
{
    m_env.removeCatalog();
    QLineEdit edit;
    setShortcutText(&edit, 3, 4);
    QCOMPARE(edit.text(), QStringLiteral("left bracketShift+Ctrl+Aright bracket"));
    setBracketedText(&edit, QString());
    QCOMPARE(edit.text(), QString());
}

QTEST_MAIN(TestKeyLineEdit)

namespace {
// Counts the Escape presses that reach the watched widget.
class EscapeCounter : public QObject
{
public:
    // Number of Escape presses seen so far; starts at 0 for each filter object.
    int count = 0;

protected:
    // Counts without consuming the event: the base eventFilter returns false, so the event still
    // goes on to the watched object.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

// Reached with Tab the entry does not listen: Tab passes on and Escape goes
// to the owner, until Enter or Space starts a capture, which the first key
// (not a modifier alone) ends. Keys are "key" or "shift+key", "focus" is
// where the focus is at the end: "edit", "other" or "before".
void TestKeyLineEdit::reachedWithTabListensAfterEnterOrSpace_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("capturing");
    // Number of cKeyChanged emissions expected. lastKey is the code carried by the last emission
    // and is checked only when there is one.
    QTest::addColumn<int>("captures");
    QTest::addColumn<int>("lastKey");
    QTest::addColumn<QString>("focus");

    // With no capture running, Tab moves focus to the next entry and records nothing.
    QTest::newRow("Tab passes on") << QStringList{"Tab"} << false << 0 << 0 << "other";
    QTest::newRow("Shift+Tab passes back") << QStringList{"shift+Backtab"} << false << 0 << 0 << "before";
    QTest::newRow("Escape is left to the owner") << QStringList{"Escape"} << false << 0 << 0 << "edit";
    // Enter itself is not recorded; the Tab after it is the one capture, 43, which ends listening
    // with focus kept.
    QTest::newRow("Enter listens, Tab is captured") << QStringList{"Return", "Tab"} << false << 1 << 43 << "edit";
    QTest::newRow("Space listens, a modifier alone keeps listening")
        << QStringList{"Space", "Shift"} << true << 1 << 0 << "edit";
    QTest::newRow("a key ends it, then Tab passes on")
        << QStringList{"Space", "Z", "Tab"} << false << 1 << 29 << "other";
    // While the entry is listening, Escape is recorded as 41 and so never reaches the window.
    QTest::newRow("Escape captured while listening") << QStringList{"Return", "Escape"} << false << 1 << 41 << "edit";
}

void TestKeyLineEdit::reachedWithTabListensAfterEnterOrSpace()
{
    QFETCH(QStringList, keys);
    QFETCH(bool, capturing);
    QFETCH(int, captures);
    QFETCH(int, lastKey);
    QFETCH(QString, focus);

    Fixture f;
    setUp(f, false);
    // Something before the entry takes the focus, then Tab brings it in.
    auto *before = new QLineEdit(&f.window);
    // The chain before → entry → other lets Tab and Shift+Tab move between the three.
    QWidget::setTabOrder(before, f.edit);
    QWidget::setTabOrder(f.edit, f.other);
    // It is created after the window is shown and is not in the layout, so it has to be shown on
    // its own.
    before->show();
    before->setFocus();
    QTRY_VERIFY(before->hasFocus());
    QTest::keyClick(before, Qt::Key_Tab);
    QTRY_VERIFY(f.edit->hasFocus());
    // Arriving by Tab must not start a capture.
    QVERIFY(!f.edit->isCapturing());

    QSignalSpy changed(f.edit, &KeyLineEdit::cKeyChanged);
    // Installed on the window, so it sees only the Escape presses passed up from the focused
    // entry, not those the entry keeps.
    EscapeCounter escapes;
    f.window.installEventFilter(&escapes);
    for (const QString &press : keys) {
        const bool shift = press.startsWith(QLatin1String("shift+"));
        const QString name = shift ? press.mid(6) : press;
        const QKeySequence sequence(name);
        // A "shift+" prefix adds the Shift modifier. The rest is read as a key name through
        // QKeySequence, except "Shift", which is mapped straight to Key_Shift.
        const Qt::Key key = name == QLatin1String("Shift") ? Qt::Key_Shift : Qt::Key(sequence[0]);
        // Each key goes to whichever widget holds focus at that moment, so a focus move made by
        // one key decides where the next key goes.
        QWidget *target = QApplication::focusWidget();
        QVERIFY(target);
        QTest::keyClick(target, key, shift ? Qt::ShiftModifier : Qt::NoModifier);
    }
    QCOMPARE(f.edit->isCapturing(), capturing);
    // An Escape not captured reaches the window holding the entry.
    QCOMPARE(escapes.count, keys.contains(QLatin1String("Escape")) && captures == 0 ? 1 : 0);
    QCOMPARE(changed.size(), captures);
    if (captures > 0)
        QCOMPARE(int(changed.last().at(1).value<ushort>()), lastKey);
    // Any other name means "before", so the third line edit is the fallback.
    QWidget *expected = focus == QLatin1String("edit")    ? f.edit
                        : focus == QLatin1String("other") ? static_cast<QWidget *>(f.other)
                                                          : before;
    // QTRY_COMPARE waits, because focus moves through the event loop.
    QTRY_COMPARE(QApplication::focusWidget(), expected);
}

#include "tst_keylineedit.moc"
