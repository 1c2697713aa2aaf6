/*
 * Drives the key configuration editor through its real widgets. Each test loads a record from
 * sample, shows the editor at a fixed size, acts with mouse clicks, key presses or input-method
 * commits, and then compares currentConfig with the widgets' texts, looks and hover state. Rows
 * are found by slot code through slotTable. Every change a row makes must reach currentConfig at
 * once, and slots without a row must pass through unchanged. Mac mode gives each row a modifier
 * list and a key-only entry, and the tests check when these are made, their tab order, accessible
 * names and shared look. styleSheetsParse walks through each look while collecting warnings.
 */
#include "tests/support/testenvironment.h"
#include "tests/support/warningcatcher.h"
#include "ui/controls/configlabel.h"
#include "ui/controls/custclicklabel.h"
#include "ui/controls/custlineedit.h"
#include "ui/controls/custpixmaplabel.h"
#include "ui/editor/ckeycombobox.h"
#include "ui/editor/keycfgwidget.h"
#include "ui/editor/keyconfigitem.h"
#include "ui/editor/keyconfiglist.h"
#include "ui/editor/keylineedit.h"
#include "ui/frame/mainpagestack.h"

#include <QAbstractItemView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtTest>

// The configuration editor driven through its widgets: capture, Mac mode,
// descriptions, clearing a row, hover illustration, and what it hands back.
class TestKeyCfgWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void windowsModeCaptureStoresShortcut();
    void builtInStepsWorksAsBuiltAtOnce_data();
    void builtInStepsWorksAsBuiltAtOnce();
    void macModeCaptureTakesModifiersFromList();
    void descriptionKeepsFourteenBytes_data();
    void descriptionKeepsFourteenBytes();
    void descriptionReplacedBySameLengthTextIsStored();
    void loadedDescriptionIsCut_data();
    void loadedDescriptionIsCut();
    void loadedDescriptionShowsItsBeginning_data();
    void loadedDescriptionShowsItsBeginning();
    void clearingRowTouchesOnlyItsSlot();
    void macModeSwitchKeepsValues();
    void loadStartsFromConfigurationsMacMode_data();
    void loadStartsFromConfigurationsMacMode();
    void macModeRecordSavedUnchangedKeepsMacMode();
    void illustrationFollowsRowUnderMouse_data();
    void illustrationFollowsRowUnderMouse();
    void rowHoverLook();
    void hoverEndsWithTheModifierList_data();
    void hoverEndsWithTheModifierList();
    void reopenedEditorHasNoHoveredRow();
    void longNameShowsItsBeginning();
    void renameKeepsSlotsWithoutRow();
    void refreshReportsOnce_data();
    void refreshReportsOnce();
    void modifiersWithoutListItemKept_data();
    void modifiersWithoutListItemKept();
    void focusLooks();
    void macEntriesMadeLateKeepRowOrder_data();
    void macEntriesMadeLateKeepRowOrder();
    void macListsShareTheirClosedLook();
    void cancelResetsRowsAndHides();
    void showOverPagesAndNameRow();
    void styleSheetsParse();

private:
    // A configuration that exercises every kind of slot.
    static TAVO_CONFIG_DATA_NODE sample(quint8 macmode);
    // A "macmode" column: one row per shortcut mode.
    static void addModeRows();
    static void typeText(QLineEdit *edit, const QString &text);
    void showEditor(KeyCfgWidget &editor);

    TestEnvironment m_env;
};

void TestKeyCfgWidget::initTestCase()
{
    QVERIFY(m_env.isValid());
    QVERIFY(m_env.installCatalog());
}

// Slots 1, 2, 257 and 1539 have editor rows, while the three marked "no row" do not, so the tests
// can check that both kinds survive editing. cfgIndex and duration are set only so that tests can
// see them pass through unchanged.
TAVO_CONFIG_DATA_NODE TestKeyCfgWidget::sample(quint8 macmode)
{
    TAVO_CONFIG_DATA_NODE config;
    config.name = QStringLiteral("Painting");
    config.cfgIndex = 2;
    config.duration = 200;
    config.macmode = macmode;
    config.keys[1] = TAVO_KEY_DATA_NODE{1, 29, QStringLiteral("撤销")};        // Ctrl+Z
    config.keys[2] = TAVO_KEY_DATA_NODE{3, 29, QStringLiteral("重做")};        // Ctrl+Shift+Z
    config.keys[257] = TAVO_KEY_DATA_NODE{0, 5, QStringLiteral("brush")};      // B
    config.keys[1539] = TAVO_KEY_DATA_NODE{8, 46, QStringLiteral("zoom")};     // Win+=
    config.keys[1025] = TAVO_KEY_DATA_NODE{4, 10, QStringLiteral("no row E")}; // slots without a row
    config.keys[2050] = TAVO_KEY_DATA_NODE{2, 11, QStringLiteral("no row S long")};
    config.keys[2051] = TAVO_KEY_DATA_NODE{1, 12, QStringLiteral("no row S+")};
    return config;
}

void TestKeyCfgWidget::typeText(QLineEdit *edit, const QString &text)
{
    // ASCII arrives as key presses, anything else as an input-method commit
    // of one character, as from a Chinese input method.
    for (const uint codePoint : text.toUcs4()) {
        if (codePoint < 128) {
            QTest::keyClicks(edit, QString(QChar(codePoint)));
            continue;
        }
        QInputMethodEvent event;
        // fromUcs4 with a length of 1 builds a surrogate pair for code points above U+FFFF, so the
        // emoji is committed as one character.
        event.setCommitString(QString::fromUcs4(&codePoint, 1));
        QApplication::sendEvent(edit, &event);
    }
}

void TestKeyCfgWidget::showEditor(KeyCfgWidget &editor)
{
    editor.resize(920, 586);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
}

void TestKeyCfgWidget::windowsModeCaptureStoresShortcut()
{
    KeyCfgWidget editor;
    const TAVO_CONFIG_DATA_NODE original = sample(0);
    editor.setConfig(original);
    showEditor(editor);

    KeyConfigItem *row = editor.slotTable()->item(257);
    QCOMPARE(row->shortcutEdit()->text(), QStringLiteral("【B】"));
    // The click focuses the entry; QTRY waits because focus can arrive after the click returns.
    QTest::mouseClick(row->shortcutEdit(), Qt::LeftButton);
    QTRY_VERIFY(row->shortcutEdit()->hasFocus());
    // Ctrl+Shift+A must store bits 3 and code 4, and the description brush stays unchanged.
    QTest::keyClick(row->shortcutEdit(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);

    QCOMPARE(row->shortcutEdit()->text(), QStringLiteral("【Shift+Ctrl+A】"));
    const TAVO_CONFIG_DATA_NODE edited = editor.currentConfig();
    QCOMPARE(edited.keys[257], (TAVO_KEY_DATA_NODE{3, 4, QStringLiteral("brush")}));
    // The Mac-mode controls of the row follow.
    QCOMPARE(row->modifierBox()->currentCKey(), ushort(3));
    QCOMPARE(row->keyOnlyEdit()->text(), QStringLiteral("【A】"));
    // Every other slot, with a row or without, must compare equal to what was loaded.
    for (auto it = original.keys.constBegin(); it != original.keys.constEnd(); ++it) {
        if (it.key() != 257)
            QCOMPARE(edited.keys.value(it.key()), it.value());
    }
}

void TestKeyCfgWidget::builtInStepsWorksAsBuiltAtOnce_data()
{
    // Steps taken before the editor is used; the rest is completed by
    // loading the configuration.
    QTest::addColumn<int>("steps");
    QTest::newRow("frame only") << 0;
    QTest::newRow("one step") << 1;
    // -1 stands for all steps but the last; the count is worked out once the reference editor's
    // row count is known.
    QTest::newRow("all but the last") << -1;
    QTest::newRow("every step") << 100;
}

void TestKeyCfgWidget::builtInStepsWorksAsBuiltAtOnce()
{
    QFETCH(int, steps);
    // An editor built all at once gives the row count, slot order and geometry the stepped editor
    // must match.
    KeyCfgWidget reference;
    reference.setConfig(sample(0));
    showEditor(reference);

    KeyCfgWidget editor(nullptr, KeyCfgWidget::Build::InSteps);
    QVERIFY(!editor.isComplete());
    QVERIFY(editor.slotTable()->items().isEmpty());
    const int rows = reference.slotTable()->items().size();
    // Division rounded up, so a partial last step counts: 27 rows at 10 per step give (27 + 9) /
    // 10 = 3 steps.
    const int allSteps = (rows + KeyCfgWidget::kRowsPerStep - 1) / KeyCfgWidget::kRowsPerStep;
    if (steps < 0)
        steps = allSteps - 1;
    // The loop stops once the editor reports complete, so the "every step" row with 100 runs only
    // as many steps as exist.
    for (int i = 0; i < steps && !editor.isComplete(); ++i) {
        const bool complete = editor.buildStep();
        // buildStep returns true only on the step that adds the last rows. Each step adds
        // kRowsPerStep rows, except possibly the last.
        QCOMPARE(complete, i + 1 >= allSteps);
        QCOMPARE(editor.slotTable()->items().size(), qMin(rows, (i + 1) * KeyCfgWidget::kRowsPerStep));
    }
    // Loading a configuration must finish whatever steps are left, as the next check shows.
    editor.setConfig(sample(0));
    QVERIFY(editor.isComplete());
    showEditor(editor);

    // The same rows in the same places, showing the same values.
    QCOMPARE(editor.slotTable()->items().size(), rows);
    for (int i = 0; i < rows; ++i) {
        KeyConfigItem *row = editor.slotTable()->items().at(i);
        KeyConfigItem *expected = reference.slotTable()->items().at(i);
        // itemMap().key maps a row back to its slot code, so both editors must have rows for the
        // same slots in the same order.
        QCOMPARE(editor.slotTable()->itemMap().key(row), reference.slotTable()->itemMap().key(expected));
        QCOMPARE(row->geometry(), expected->geometry());
        QCOMPARE(row->shortcutEdit()->text(), expected->shortcutEdit()->text());
        QCOMPARE(row->descriptionEdit()->text(), expected->descriptionEdit()->text());
    }

    // Rows of the first and of the last step are wired: a capture is stored.
    for (const quint16 slotCode : {quint16(1), editor.slotTable()->itemMap().key(editor.slotTable()->items().last())}) {
        KeyConfigItem *row = editor.slotTable()->item(slotCode);
        QTest::mouseClick(row->shortcutEdit(), Qt::LeftButton);
        QTRY_VERIFY(row->shortcutEdit()->hasFocus());
        QTest::keyClick(row->shortcutEdit(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(editor.currentConfig().keys.value(slotCode).keyValue, quint16(4));
    }
    // Further steps change nothing.
    QVERIFY(editor.buildStep());
    QCOMPARE(editor.slotTable()->items().size(), rows);
}

void TestKeyCfgWidget::macModeCaptureTakesModifiersFromList()
{
    KeyCfgWidget editor;
    editor.setConfig(sample(1));
    showEditor(editor);

    KeyConfigItem *row = editor.slotTable()->item(1);
    // In a loaded Mac record, the list holds the modifier bits (1) and the key-only entry shows
    // the key alone.
    QVERIFY(row->isMacMode());
    QCOMPARE(row->modifierBox()->currentCKey(), ushort(1));
    QCOMPARE(row->keyOnlyEdit()->text(), QStringLiteral("【Z】"));

    // The key-only entry ignores the modifiers held while pressing.
    QTest::mouseClick(row->keyOnlyEdit(), Qt::LeftButton);
    QTRY_VERIFY(row->keyOnlyEdit()->hasFocus());
    // The Ctrl held while pressing A is ignored: the bits stay 1, taken from the list, and only
    // the key becomes 4.
    QTest::keyClick(row->keyOnlyEdit(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(editor.currentConfig().keys[1].controlSort, quint16(1));
    QCOMPARE(editor.currentConfig().keys[1].keyValue, quint16(4));
    QCOMPARE(row->keyOnlyEdit()->text(), QStringLiteral("【A】"));

    // Choosing Shift Alt CMD from the list.
    row->modifierBox()->setFocus();
    // End then Up selects the item just before the last, index 14. Its value is also 14, that is
    // Shift 2 + Alt 4 + CMD 8.
    QTest::keyClick(row->modifierBox(), Qt::Key_End);
    QTest::keyClick(row->modifierBox(), Qt::Key_Up);
    QCOMPARE(row->modifierBox()->currentIndex(), 14);
    QCOMPARE(editor.currentConfig().keys[1], (TAVO_KEY_DATA_NODE{14, 4, QStringLiteral("撤销")}));
    // The shortcut entry used in Windows mode is updated as well, with CMD shown as Win.
    QCOMPARE(row->shortcutEdit()->text(), QStringLiteral("【Shift+Alt+Win+A】"));
}

void TestKeyCfgWidget::descriptionKeepsFourteenBytes_data()
{
    // The limit is counted in UTF-8 bytes: each Chinese character here takes 3 bytes, each ASCII
    // letter 1 and the emoji 4.
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    // Four Chinese characters take 12 bytes; a fifth would make 15.
    QTest::newRow("fifth Chinese character refused")
        << QStringLiteral("一二三四") << QStringLiteral("五") << QStringLiteral("一二三四");
    // 12 + 2 = 14 fits exactly, while a third letter would make 15.
    QTest::newRow("two ASCII letters after four Chinese characters")
        << QStringLiteral("一二三四") << QStringLiteral("ab") << QStringLiteral("一二三四ab");
    QTest::newRow("third letter after four Chinese characters refused")
        << QStringLiteral("一二三四") << QStringLiteral("abc") << QStringLiteral("一二三四ab");
    QTest::newRow("fourteen ASCII letters")
        << QString() << QStringLiteral("abcdefghijklmnop") << QStringLiteral("abcdefghijklmn");
    // 11 + 4 = 15 would go over, so the whole emoji is refused instead of keeping part of its
    // bytes.
    QTest::newRow("a four-byte character is never split")
        << QStringLiteral("abcdefghijk") << QStringLiteral("😀") << QStringLiteral("abcdefghijk");
    // 10 + 4 = 14 fits, so the emoji is kept.
    QTest::newRow("a four-byte character that fits")
        << QStringLiteral("abcdefghij") << QStringLiteral("😀") << QStringLiteral("abcdefghij😀");
}

void TestKeyCfgWidget::descriptionKeepsFourteenBytes()
{
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    KeyCfgWidget editor;
    TAVO_CONFIG_DATA_NODE config = sample(0);
    // Slot 513 is not in sample; assigning through operator[] creates it with this description.
    config.keys[513].comment = start;
    editor.setConfig(config);
    showEditor(editor);

    CustLineEdit *field = editor.slotTable()->item(513)->descriptionEdit();
    QCOMPARE(field->text(), start);
    QTest::mouseClick(field, Qt::LeftButton);
    QTRY_VERIFY(field->hasFocus());
    // The cursor goes to the end, so the typed text is appended; false means nothing is selected.
    field->end(false);
    typeText(field, typed);

    QCOMPARE(field->text(), kept);
    QCOMPARE(editor.currentConfig().keys[513].comment, kept);
    // Guards the limit on the stored text as well, apart from what the field shows.
    QVERIFY(kept.toUtf8().size() <= 14);
}

void TestKeyCfgWidget::descriptionReplacedBySameLengthTextIsStored()
{
    KeyCfgWidget editor;
    editor.setConfig(sample(0));
    showEditor(editor);

    // Replacing the whole "brush" by five other characters leaves the cursor
    // where it was; the new text is stored all the same.
    CustLineEdit *field = editor.slotTable()->item(257)->descriptionEdit();
    QTest::mouseClick(field, Qt::LeftButton);
    QTRY_VERIFY(field->hasFocus());
    // Committing over the selection replaces all five characters with five others, so the length
    // and the cursor position are the same before and after.
    field->selectAll();
    QInputMethodEvent event;
    event.setCommitString(QStringLiteral("paint"));
    QApplication::sendEvent(field, &event);
    QCOMPARE(field->text(), QStringLiteral("paint"));
    QCOMPARE(editor.currentConfig().keys[257].comment, QStringLiteral("paint"));
}

void TestKeyCfgWidget::loadedDescriptionIsCut_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("kept");

    // Six Chinese characters are 18 bytes; the cut at 14 keeps four whole characters, 12 bytes.
    QTest::newRow("longer text") << QString() << QStringLiteral("一二三四五六") << QStringLiteral("一二三四");
    // The field showed five characters before, and the new five-character text is still cut to
    // four, so the cut goes by the bytes of the new text.
    QTest::newRow("as many characters as the text shown before")
        << QStringLiteral("abcde") << QStringLiteral("一二三四五") << QStringLiteral("一二三四");
    QTest::newRow("short text unchanged") << QStringLiteral("abc") << QStringLiteral("xyz") << QStringLiteral("xyz");
}

void TestKeyCfgWidget::loadedDescriptionIsCut()
{
    QFETCH(QString, before);
    QFETCH(QString, loaded);
    QFETCH(QString, kept);

    KeyCfgWidget editor;
    TAVO_CONFIG_DATA_NODE first = sample(0);
    first.keys[514].comment = before;
    editor.setConfig(first);
    TAVO_CONFIG_DATA_NODE second = sample(0);
    second.keys[514].comment = loaded;
    // A second load into the same editor must replace the first text, cutting it where needed,
    // even though the editor is never shown.
    editor.setConfig(second);

    QCOMPARE(editor.slotTable()->item(514)->descriptionEdit()->text(), kept);
    QCOMPARE(editor.currentConfig().keys[514].comment, kept);
}

void TestKeyCfgWidget::loadedDescriptionShowsItsBeginning_data()
{
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("wider");

    // 13 bytes, kept whole, yet wider than the field at the editor's size.
    QTest::newRow("text wider than the field")
        << QStringLiteral("Color sampler") << QStringLiteral("Color sampler") << true;
    // 19 bytes, cut to the first 14.
    QTest::newRow("text cut to fourteen bytes")
        << QStringLiteral("Colour sampler tool") << QStringLiteral("Colour sampler") << true;
    QTest::newRow("short text") << QStringLiteral("Undo") << QStringLiteral("Undo") << false;
}

void TestKeyCfgWidget::loadedDescriptionShowsItsBeginning()
{
    QFETCH(QString, loaded);
    QFETCH(QString, shown);
    QFETCH(bool, wider);

    KeyCfgWidget editor;
    // Shown before loading, so the field already has its final width when the text arrives.
    showEditor(editor);
    TAVO_CONFIG_DATA_NODE config = sample(0);
    config.keys[2049].comment = loaded;
    editor.setConfig(config);

    CustLineEdit *field = editor.slotTable()->item(2049)->descriptionEdit();
    QCOMPARE(field->text(), shown);
    QCOMPARE(field->cursorPosition(), 0);
    const int textWidth = field->fontMetrics().horizontalAdvance(shown);
    // Makes sure each row really is wider, or not wider, than the field's contents, as its name
    // says.
    QCOMPARE(textWidth > field->contentsRect().width(), wider);
    // The field scrolls to its cursor when painted: a long text starts at
    // the left edge.
    if (wider) {
        field->repaint();
        // ImCursorRectangle gives the cursor in the field's own coordinates; a value near 0 means
        // the text was not scrolled toward its end.
        const int cursorLeft = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
        QVERIFY2(cursorLeft < 8, qPrintable(QString::number(cursorLeft)));
    }

    // Typing still moves the cursor along.
    QTest::mouseClick(field, Qt::LeftButton);
    QTRY_VERIFY(field->hasFocus());
    // Emptied before typing, so the cursor position counts only the four typed letters.
    field->setText(QString());
    typeText(field, QStringLiteral("Pick"));
    QCOMPARE(field->cursorPosition(), 4);
    QCOMPARE(editor.currentConfig().keys[2049].comment, QStringLiteral("Pick"));
}

void TestKeyCfgWidget::clearingRowTouchesOnlyItsSlot()
{
    KeyCfgWidget editor;
    const TAVO_CONFIG_DATA_NODE original = sample(0);
    editor.setConfig(original);
    showEditor(editor);

    KeyConfigItem *row = editor.slotTable()->item(2);
    CustClickLabel *deleteIcon = row->deleteIcon();
    // The delete icon appears only while the mouse is over its row.
    QVERIFY(!deleteIcon->isVisible());
    QTest::mouseMove(row, QPoint(10, 10));
    QTRY_VERIFY(deleteIcon->isVisible());
    QTest::mouseClick(deleteIcon, Qt::LeftButton);

    const TAVO_CONFIG_DATA_NODE edited = editor.currentConfig();
    // The slot is reset to a default node and not removed, so the map keeps its size, as checked
    // below.
    QCOMPARE(edited.keys[2], TAVO_KEY_DATA_NODE());
    QCOMPARE(row->descriptionEdit()->text(), QString());
    QCOMPARE(row->shortcutEdit()->text(), QString());
    QCOMPARE(row->keyOnlyEdit()->text(), QString());
    QCOMPARE(row->modifierBox()->currentIndex(), 0);
    QCOMPARE(edited.keys.size(), original.keys.size());
    for (auto it = original.keys.constBegin(); it != original.keys.constEnd(); ++it) {
        if (it.key() != 2)
            QCOMPARE(edited.keys.value(it.key()), it.value());
    }
    // The other rows still show their values.
    QCOMPARE(editor.slotTable()->item(1)->shortcutEdit()->text(), QStringLiteral("【Ctrl+Z】"));
    QCOMPARE(editor.slotTable()->item(1)->descriptionEdit()->text(), QStringLiteral("撤销"));
}

void TestKeyCfgWidget::macModeSwitchKeepsValues()
{
    KeyCfgWidget editor;
    const TAVO_CONFIG_DATA_NODE original = sample(0);
    editor.setConfig(original);
    showEditor(editor);
    // The spy is attached after loading, so only the two button clicks are counted.
    QSignalSpy macMode(&editor, &KeyCfgWidget::sigMacMode);
    QLabel *macLabel = editor.slotTable()->macModifierLabel();
    QVERIFY(!macLabel->isVisible());

    QTest::mouseClick(editor.macModeButton(), Qt::LeftButton);
    QCOMPARE(macMode.count(), 1);
    QCOMPARE(macMode.last().at(0).toBool(), true);
    QVERIFY(editor.isMacMode());
    QVERIFY(editor.macModeButton()->isChecked());
    QVERIFY(editor.macModeButton()->styleSheet().contains(QStringLiteral("color:#0bcdff")));
    QVERIFY(macLabel->isVisible());
    QVERIFY(editor.slotTable()->macKeyLabel()->isVisible());
    for (KeyConfigItem *row : editor.slotTable()->items())
        QVERIFY(row->isMacMode());
    // Row 2 holds Ctrl+Shift (bits 3), and its list takes that value when Mac mode comes on.
    QCOMPARE(editor.slotTable()->item(2)->modifierBox()->currentCKey(), ushort(3));
    // Switching the mode changes macmode alone; every slot keeps its bits, key and description.
    TAVO_CONFIG_DATA_NODE expected = original;
    expected.macmode = 1;
    QCOMPARE(editor.currentConfig().keys, expected.keys);
    QCOMPARE(editor.currentConfig().macmode, quint8(1));

    QTest::mouseClick(editor.macModeButton(), Qt::LeftButton);
    QCOMPARE(macMode.count(), 2);
    QCOMPARE(macMode.last().at(0).toBool(), false);
    QVERIFY(!editor.macModeButton()->isChecked());
    QVERIFY(editor.macModeButton()->styleSheet().contains(QStringLiteral("color:#333333")));
    QVERIFY(!macLabel->isVisible());
    for (KeyConfigItem *row : editor.slotTable()->items())
        QVERIFY(!row->isMacMode());
    // Switching back restores the Windows look and leaves every slot as it was loaded.
    QCOMPARE(editor.currentConfig().keys, original.keys);
    QCOMPARE(editor.currentConfig().macmode, quint8(0));
}

void TestKeyCfgWidget::loadStartsFromConfigurationsMacMode_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("loaded");

    // -1 means no earlier load: the spied load is the editor's first.
    QTest::newRow("Mac record into a fresh editor") << -1 << 1;
    QTest::newRow("Windows record into a fresh editor") << -1 << 0;
    QTest::newRow("Windows record after a Mac one") << 1 << 0;
    QTest::newRow("Mac record after a Windows one") << 0 << 1;
}

void TestKeyCfgWidget::loadStartsFromConfigurationsMacMode()
{
    QFETCH(int, before);
    QFETCH(int, loaded);

    KeyCfgWidget editor;
    if (before >= 0)
        editor.setConfig(sample(quint8(before)));
    showEditor(editor);
    // Attached after any first load. Each load must report its mode exactly once, even when the
    // editor already had that mode, as for a Windows record loaded into a fresh editor.
    QSignalSpy macMode(&editor, &KeyCfgWidget::sigMacMode);
    editor.setConfig(sample(quint8(loaded)));

    const bool mac = loaded != 0;
    QCOMPARE(macMode.count(), 1);
    QCOMPARE(macMode.last().at(0).toBool(), mac);
    QCOMPARE(editor.isMacMode(), mac);
    QCOMPARE(editor.macModeButton()->isChecked(), mac);
    QCOMPARE(editor.slotTable()->macModifierLabel()->isVisible(), mac);
    for (KeyConfigItem *row : editor.slotTable()->items())
        QCOMPARE(row->isMacMode(), mac);
    QCOMPARE(editor.currentConfig().macmode, quint8(loaded));
}

void TestKeyCfgWidget::macModeRecordSavedUnchangedKeepsMacMode()
{
    // A preset-like Mac record: Command shortcuts, descriptions, all 27 slots.
    TAVO_CONFIG_DATA_NODE preset;
    preset.name = QStringLiteral("Procreate");
    preset.duration = 200;
    preset.macmode = 1;
    preset.keys[1] = TAVO_KEY_DATA_NODE{8, 29, QStringLiteral("撤销")};
    preset.keys[2] = TAVO_KEY_DATA_NODE{10, 29, QStringLiteral("重做")};
    preset.keys[257] = TAVO_KEY_DATA_NODE{0, 8, QStringLiteral("橡皮")};
    preset.keys[1282] = TAVO_KEY_DATA_NODE{8, 46, QStringLiteral("放大")};
    preset.keys[1794] = TAVO_KEY_DATA_NODE{8, 45, QStringLiteral("缩小")};

    KeyCfgWidget editor;
    editor.setConfig(preset);
    showEditor(editor);
    // Bits 10 in row 2 land on list index 9, so the list index is not always the bit value; the
    // list maps the stored value to its item.
    QCOMPARE(editor.slotTable()->item(2)->modifierBox()->currentIndex(), 9); // Shift CMD

    const TAVO_CONFIG_DATA_NODE saved = editor.currentConfig();
    QCOMPARE(saved.macmode, quint8(1));
    QCOMPARE(saved.name, preset.name);
    QCOMPARE(saved.duration, preset.duration);
    // Saving without any edit must give back the same slots and values as the preset, together
    // with macmode 1.
    QCOMPARE(saved.keys, preset.keys);
}

void TestKeyCfgWidget::illustrationFollowsRowUnderMouse_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("index");

    // index is the picture the illustration shows for the hovered slot. It starts at 1, and after
    // the mouse leaves the rows it becomes 0, as the end of the test checks.
    QTest::newRow("A press") << 1 << 2;
    QTest::newRow("B long press") << 258 << 6;
    QTest::newRow("S press") << 2049 << 22;
    QTest::newRow("rocker up") << 1282 << 14;
    // Slot 1539 lies beyond the first view of the scroll area, so it is scrolled into view before
    // the mouse moves to it.
    QTest::newRow("S + rocker right, scrolled into view") << 1539 << 21;
}

void TestKeyCfgWidget::illustrationFollowsRowUnderMouse()
{
    QFETCH(int, slot);
    QFETCH(int, index);

    KeyCfgWidget editor;
    editor.setConfig(sample(0));
    showEditor(editor);
    CustPixmapLabel *picture = editor.illustration();
    QCOMPARE(picture->index(), 1);

    KeyConfigItem *row = editor.slotTable()->item(quint16(slot));
    editor.slotTable()->scrollArea()->ensureWidgetVisible(row);
    QTest::mouseMove(row, QPoint(30, 12));
    QTRY_COMPARE(picture->index(), index);
    // Moving within the row, over its entries, keeps the highlight.
    QTest::mouseMove(row->shortcutArea(), QPoint(10, 10));
    QCOMPARE(picture->index(), index);

    // Leaving the rows for the save button gives picture 0, not the starting 1.
    QTest::mouseMove(editor.saveButton(), QPoint(5, 5));
    QTRY_COMPARE(picture->index(), 0);
}

void TestKeyCfgWidget::rowHoverLook()
{
    KeyCfgWidget editor;
    editor.setConfig(sample(0));
    showEditor(editor);
    KeyConfigItem *row = editor.slotTable()->item(257);
    QSignalSpy entered(row, &KeyConfigItem::enter);
    QSignalSpy left(row, &KeyConfigItem::leave);

    // Entering the row sends enter once, tints the row blue and shows its delete icon.
    QTest::mouseMove(row, QPoint(30, 12));
    QTRY_COMPARE(entered.count(), 1);
    QVERIFY(row->styleSheet().contains(QStringLiteral("rgba(11,205,255,0.16)")));
    QVERIFY(row->deleteIcon()->isVisible());

    // Leaving sends leave once, and the row goes back to the grey resting look without its icon.
    QTest::mouseMove(editor.cancelButton(), QPoint(5, 5));
    QTRY_COMPARE(left.count(), 1);
    QVERIFY(row->styleSheet().contains(QStringLiteral("#f8f8f8")));
    QVERIFY(!row->deleteIcon()->isVisible());
}

void TestKeyCfgWidget::hoverEndsWithTheModifierList_data()
{
    QTest::addColumn<QString>("mouseEndsOn");
    QTest::addColumn<bool>("hovered");

    QTest::newRow("another row") << "another row" << false;
    QTest::newRow("the save button") << "save button" << false;
    QTest::newRow("the row itself") << "the row" << true;
}

void TestKeyCfgWidget::hoverEndsWithTheModifierList()
{
    QFETCH(QString, mouseEndsOn);
    QFETCH(bool, hovered);

    KeyCfgWidget editor;
    editor.setConfig(sample(1));
    showEditor(editor);
    KeyConfigItem *row = editor.slotTable()->item(257);
    KeyConfigItem *otherRow = editor.slotTable()->item(769);
    QVERIFY(row->isMacMode());
    CKeyComboBox *box = row->modifierBox();

    // The mouse goes to the row's modifier list and opens it.
    QTest::mouseMove(box, QPoint(20, 10));
    QTRY_VERIFY(row->deleteIcon()->isVisible());
    // The click opens the popup list, which has its own window, so that window's visibility tells
    // whether the list is open or closed.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    QWidget *list = box->view()->window();
    QTRY_VERIFY(list->isVisible());

    // It picks "Alt" over the rows below, and the list closes.
    const QRect item = box->view()->visualRect(box->model()->index(3, 0));
    // The popup lies over the rows below this one, so the mouse leaves the row through the popup
    // and not through the row's own edge.
    QTest::mouseMove(box->view()->viewport(), item.center());
    QTest::mouseClick(box->view()->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(box->currentIndex(), 3);

    if (mouseEndsOn == QLatin1String("another row"))
        QTest::mouseMove(otherRow, QPoint(30, 12));
    else if (mouseEndsOn == QLatin1String("save button"))
        QTest::mouseMove(editor.saveButton(), QPoint(5, 5));
    else
        QTest::mouseMove(row, QPoint(30, 12));
    // Delivers pending enter and leave events before the looks are checked.
    QApplication::processEvents();

    const QString look = hovered ? QStringLiteral("rgba(11,205,255,0.16)") : QStringLiteral("#f8f8f8");
    QTRY_VERIFY2(row->styleSheet().contains(look), qPrintable(row->styleSheet()));
    QCOMPARE(row->deleteIcon()->isVisible(), hovered);
    // The sheet, the delete icon and isHovered must agree once the list has closed.
    QCOMPARE(row->isHovered(), hovered);
    // The list's box looks closed again.
    QVERIFY(box->styleSheet().contains(QStringLiteral("border:1px solid #b5b5b5")));
}

void TestKeyCfgWidget::reopenedEditorHasNoHoveredRow()
{
    KeyCfgWidget editor;
    editor.setConfig(sample(0));
    showEditor(editor);
    KeyConfigItem *row = editor.slotTable()->item(1);
    QTest::mouseMove(row, QPoint(30, 12));
    QTRY_VERIFY(row->isHovered());

    // Closed under the mouse, then opened on another configuration.
    editor.hide();
    editor.setConfig(sample(1));
    showEditor(editor);
    // Every row, including those rebuilt for the Mac record, must start without hover: no icon and
    // the grey look.
    for (KeyConfigItem *each : editor.slotTable()->items()) {
        QVERIFY(!each->isHovered());
        QVERIFY(!each->deleteIcon()->isVisible());
        QVERIFY(each->styleSheet().contains(QStringLiteral("#f8f8f8")));
    }
}

void TestKeyCfgWidget::longNameShowsItsBeginning()
{
    // The application font is set for the rest of the process, not just for this test.
    QApplication::setFont(QFont(QStringLiteral("Microsoft YaHei"), 10));
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *focusHolder = new QLineEdit(&window);
    auto *editor = new KeyCfgWidget(&window);
    layout->addWidget(focusHolder);
    layout->addWidget(editor);
    TAVO_CONFIG_DATA_NODE config = sample(0);
    config.name = QStringLiteral("WWWWWWWWWWWWWW");
    editor->setConfig(config);
    window.resize(920, 620);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A separate line edit takes the focus, so the name field shows its shortened, unfocused form.
    focusHolder->setFocus();

    // The name row shows the name's beginning, shortened; the editor hands
    // back the whole name.
    NameField *name = editor->nameRow()->nameField();
    QCOMPARE(name->cursorPosition(), 0);
    QVERIFY(name->shownText().startsWith(QStringLiteral("WWW")));
    // U+2026 is the ellipsis that ends the shortened text; the tooltip and currentConfig keep the
    // whole name.
    QVERIFY(name->shownText().endsWith(QChar(0x2026)));
    QCOMPARE(editor->nameRow()->toolTip(), config.name);
    QCOMPARE(editor->currentConfig().name, config.name);
}

void TestKeyCfgWidget::renameKeepsSlotsWithoutRow()
{
    KeyCfgWidget editor;
    const TAVO_CONFIG_DATA_NODE original = sample(0);
    editor.setConfig(original);
    showEditor(editor);
    QCOMPARE(editor.nameRow()->text(), QStringLiteral("Painting"));

    // The name row holds its own line edit, found with findChild.
    QLineEdit *name = editor.nameRow()->findChild<QLineEdit *>();
    QVERIFY(name);
    // Clicking the row starts editing and focuses that edit. The result is "Ink", not "Painting"
    // followed by "Ink", so starting to edit replaces the old name.
    QTest::mouseClick(editor.nameRow(), Qt::LeftButton);
    QTRY_VERIFY(name->hasFocus());
    QTest::keyClicks(name, QStringLiteral("Ink"));

    const TAVO_CONFIG_DATA_NODE edited = editor.currentConfig();
    QCOMPARE(edited.name, QStringLiteral("Ink"));
    QCOMPARE(edited.cfgIndex, original.cfgIndex);
    QCOMPARE(edited.duration, original.duration);
    // 1025, 2050 and 2051 are the sample slots without a row; 1281, 1537 and 1793 are not in
    // sample. Each must compare the same after the rename.
    for (quint16 code : {1025, 1281, 1537, 1793, 2050, 2051})
        QCOMPARE(edited.keys.value(code), original.keys.value(code));
    QCOMPARE(edited.keys, original.keys);
}

void TestKeyCfgWidget::addModeRows()
{
    // The column is a quint8 to match the type of macmode.
    QTest::addColumn<quint8>("macmode");

    QTest::newRow("Mac mode") << quint8(1);
    QTest::newRow("Windows mode") << quint8(0);
}

void TestKeyCfgWidget::refreshReportsOnce_data()
{
    addModeRows();
}

void TestKeyCfgWidget::refreshReportsOnce()
{
    QFETCH(quint8, macmode);

    KeyCfgWidget editor;
    editor.setConfig(sample(macmode));
    KeyConfigItem *row = editor.slotTable()->item(770);
    // Only Mac mode has the modifier list (made with the mode).
    QCOMPARE(row->findChild<CKeyComboBox *>() != nullptr, macmode != 0);
    QSignalSpy changed(row, &KeyConfigItem::keyChanged);

    // A new value moves the list without the list reporting it back.
    row->setModifierBits(6);
    row->setKeyCode(7);
    row->refresh();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.last().at(0).value<ushort>(), ushort(6));
    QCOMPARE(changed.last().at(1).value<ushort>(), ushort(7));
    // The editor stores what the row reports, so currentConfig follows at once.
    QCOMPARE(editor.currentConfig().keys[770].controlSort, quint16(6));
    if (macmode)
        QCOMPARE(row->modifierBox()->currentCKey(), ushort(6));

    // A refresh with no new value still reports, once.
    changed.clear();
    row->refresh();
    QCOMPARE(changed.count(), 1);
}

void TestKeyCfgWidget::modifiersWithoutListItemKept_data()
{
    addModeRows();
}

void TestKeyCfgWidget::modifiersWithoutListItemKept()
{
    QFETCH(quint8, macmode);

    // The list has items for the four left-hand modifiers only; a
    // configuration from the keypad or a file may hold right-hand ones.
    // Loaded after one whose row had a list item, they used to become the
    // list's first item (none) and were saved so.
    KeyCfgWidget editor;
    // The first load gives row 2 bits 3, which the list has an item for. The second load must then
    // not fall back to the list's first item.
    editor.setConfig(sample(macmode)); // row 2: Ctrl+Shift
    TAVO_CONFIG_DATA_NODE config = sample(macmode);
    config.keys[2].controlSort = 0x30; // right Ctrl + right Shift
    editor.setConfig(config);
    // Both the row and the saved record keep 0x30, and every other slot stays as loaded.
    QCOMPARE(editor.slotTable()->item(2)->modifierBits(), quint16(0x30));
    QCOMPARE(editor.currentConfig().keys[2].controlSort, quint16(0x30));
    QCOMPARE(editor.currentConfig().keys, config.keys);
}

void TestKeyCfgWidget::focusLooks()
{
    KeyCfgWidget editor;
    editor.setConfig(sample(0));
    showEditor(editor);
    KeyConfigItem *row = editor.slotTable()->item(1);
    const QColor grey(QStringLiteral("#b5b5b5"));
    const QColor blue(QStringLiteral("#0bcdff"));
    // The colour the entry's top border is drawn in.
    const auto border = [](QLineEdit *entry) { return entry->grab().toImage().pixelColor(entry->width() / 2, 0); };

    // Each entry turns blue with the focus, the others stay grey; the Mac
    // mode's key-only entry, whose look comes from the list of rows, too.
    const QList<QLineEdit *> windowsEntries = {row->descriptionEdit(), row->shortcutEdit()};
    // The first pass runs in Windows mode; the second switches to Mac mode with the button.
    for (int mac = 0; mac < 2; ++mac) {
        if (mac)
            QTest::mouseClick(editor.macModeButton(), Qt::LeftButton);
        const QList<QLineEdit *> entries =
            mac ? QList<QLineEdit *>{row->descriptionEdit(), row->keyOnlyEdit()} : windowsEntries;
        for (QLineEdit *entry : entries) {
            // Checked before the click as well, so a border left blue from the previous entry or
            // pass would fail.
            QCOMPARE(border(entry), grey);
            QTest::mouseClick(entry, Qt::LeftButton);
            QTRY_VERIFY(entry->hasFocus());
            QCOMPARE(border(entry), blue);
            for (QLineEdit *other : entries)
                if (other != entry)
                    QCOMPARE(border(other), grey);
        }
    }
    // The key-only entry has no sheet of its own, even after having the focus.
    QVERIFY(row->keyOnlyEdit()->styleSheet().isEmpty());
    // The shortcut entry used in Windows mode is back to grey after the Mac-mode pass.
    QCOMPARE(border(row->shortcutEdit()), grey);
}

void TestKeyCfgWidget::macEntriesMadeLateKeepRowOrder_data()
{
    QTest::addColumn<bool>("macConfig");

    // Made by the configuration's own Mac mode, or by the button later.
    QTest::newRow("Mac-mode configuration") << true;
    QTest::newRow("Mac mode switched on") << false;
}

void TestKeyCfgWidget::macEntriesMadeLateKeepRowOrder()
{
    QFETCH(bool, macConfig);

    KeyCfgWidget editor;
    editor.setConfig(sample(macConfig ? 1 : 0));
    showEditor(editor);
    // The Mac-mode lists exist only once Mac mode is on, from the record or from the button.
    QCOMPARE(editor.findChildren<CKeyComboBox *>().isEmpty(), !macConfig);
    if (!macConfig)
        QTest::mouseClick(editor.macModeButton(), Qt::LeftButton);

    // Tab walks each row's entries in the order they stand, then the next
    // row, although the Mac-mode ones were made after every row.
    const QList<KeyConfigItem *> &rows = editor.slotTable()->items();
    QVERIFY(rows.size() > 2);
    rows[0]->descriptionEdit()->setFocus();
    QTRY_VERIFY(rows[0]->descriptionEdit()->hasFocus());
    // The expected order is description, modifier list, key-only entry, then the delete icon if it
    // takes the focus, then the next row's description.
    for (int i = 0; i < 2; ++i) {
        KeyConfigItem *row = rows[i];
        QCOMPARE(QApplication::focusWidget(), row->descriptionEdit());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), row->modifierBox());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), row->keyOnlyEdit());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The delete icon may or may not take the focus, so one extra Tab passes it when it does.
        if (QApplication::focusWidget() == row->deleteIcon())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), rows[2]->descriptionEdit());

    // Named for screen readers like the entries made with the row.
    for (KeyConfigItem *row : rows) {
        // The part before the first comma names the slot. All three entries must share it, while
        // the list and the key-only entry must differ in the rest.
        const QString slot = row->descriptionEdit()->accessibleName().section(QLatin1Char(','), 0, 0);
        QVERIFY(!slot.isEmpty());
        QCOMPARE(row->modifierBox()->accessibleName().section(QLatin1Char(','), 0, 0), slot);
        QCOMPARE(row->keyOnlyEdit()->accessibleName().section(QLatin1Char(','), 0, 0), slot);
        QVERIFY(row->modifierBox()->accessibleName() != row->keyOnlyEdit()->accessibleName());
    }
}

void TestKeyCfgWidget::macListsShareTheirClosedLook()
{
    KeyCfgWidget editor;
    editor.setConfig(sample(1));
    showEditor(editor);
    const QList<CKeyComboBox *> boxes = editor.findChildren<CKeyComboBox *>();
    // One list for each row.
    QCOMPARE(boxes.size(), editor.slotTable()->items().size());
    // Closed and never opened, the lists have no sheet of their own: their
    // look comes from the list of rows.
    for (CKeyComboBox *box : boxes)
        QVERIFY(box->styleSheet().isEmpty());
    CKeyComboBox *box = editor.slotTable()->item(257)->modifierBox();
    // A picture of a box that has never been opened, drawn only from the sheet of the list of
    // rows.
    const QImage shared = box->grab().toImage();
    // Grey border, as the box's own sheet draws it.
    QCOMPARE(shared.pixelColor(box->width() / 2, 0), QColor(QStringLiteral("#b5b5b5")));

    // Once opened, the box has its own sheet, and looks the same closed.
    box->showPopup();
    QTRY_VERIFY(box->view()->isVisible());
    box->hidePopup();
    QTRY_VERIFY(!box->view()->isVisible());
    QVERIFY(box->styleSheet().contains(QStringLiteral("border:1px solid #b5b5b5")));
    QCOMPARE(box->grab().toImage(), shared);
}

void TestKeyCfgWidget::cancelResetsRowsAndHides()
{
    KeyCfgWidget editor;
    editor.setConfig(sample(1));
    showEditor(editor);
    QTest::mouseClick(editor.cancelButton(), Qt::LeftButton);
    // Cancel hides the editor and empties every row, not only edited ones; the modifier lists
    // exist because the record was in Mac mode.
    QVERIFY(!editor.isVisible());
    for (KeyConfigItem *row : editor.slotTable()->items()) {
        QCOMPARE(row->modifierBox()->currentIndex(), 0);
        QCOMPARE(row->shortcutEdit()->text(), QString());
        QCOMPARE(row->keyOnlyEdit()->text(), QString());
    }

    // Opening again shows the next configuration in full.
    editor.setConfig(sample(0));
    QCOMPARE(editor.slotTable()->item(2)->shortcutEdit()->text(), QStringLiteral("【Shift+Ctrl+Z】"));
    QCOMPARE(editor.currentConfig().keys, sample(0).keys);
}

void TestKeyCfgWidget::showOverPagesAndNameRow()
{
    QWidget window;
    window.resize(940, 636);
    auto *layout = new QVBoxLayout(&window);
    // The 40-pixel top margin puts the stack below a band, so the editor's geometry must match the
    // stack's, not the window's.
    layout->setContentsMargins(10, 40, 10, 10);
    auto *stack = new QStackedWidget(&window);
    stack->addWidget(new QWidget(stack));
    layout->addWidget(stack);
    // MainPageStack holds the stack process-wide, and it is set back to null at the end so later
    // tests cannot reach this window's stack.
    MainPageStack::set(stack);
    auto *editor = new KeyCfgWidget(&window);
    editor->hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    editor->setConfig(sample(0));
    // The flag set here is read back at once through isFromDevice.
    editor->setFromDevice(true);
    QVERIFY(editor->isFromDevice());
    editor->showOverPages();
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->geometry(), stack->geometry());

    // The name row's top-left corner moves to the given point inside the editor; the row keeps a
    // fixed 176 by 40 size and stays selected and editable.
    editor->moveNameRow(QPoint(0, 96));
    QCOMPARE(editor->nameRow()->mapTo(editor, QPoint(0, 0)), QPoint(0, 96));
    QCOMPARE(editor->nameRow()->size(), QSize(176, 40));
    QVERIFY(editor->nameRow()->isSelected());
    QVERIFY(editor->nameRow()->isEditable());
    MainPageStack::set(nullptr);
}

void TestKeyCfgWidget::styleSheetsParse()
{
    // Every look the editor switches to: hover, focus, Mac mode, open list.
    const WarningCatcher catcher;
    bool exposed = false;
    {
        KeyCfgWidget editor;
        editor.setConfig(sample(0));
        editor.resize(920, 586);
        editor.show();
        exposed = QTest::qWaitForWindowExposed(&editor);
        KeyConfigItem *row = editor.slotTable()->item(1);
        QTest::mouseMove(row, QPoint(30, 12));
        QTest::mouseMove(row->deleteIcon(), QPoint(4, 4));
        QTest::mouseClick(row->descriptionEdit(), Qt::LeftButton);
        QTest::mouseClick(editor.macModeButton(), Qt::LeftButton);
        row->modifierBox()->showPopup();
        row->modifierBox()->hidePopup();
        QTest::mouseMove(editor.saveButton(), QPoint(4, 4));
        // Polishing every child applies each sheet, including those of widgets that were never
        // shown.
        for (QWidget *child : editor.findChildren<QWidget *>())
            child->ensurePolished();
    }
    QVERIFY(exposed);
    // Qt reports a style sheet it cannot parse as a warning that mentions parsing.
    for (const QString &warning : catcher.warnings())
        QVERIFY2(!warning.contains(QStringLiteral("parse")), qPrintable(warning));
}

QTEST_MAIN(TestKeyCfgWidget)
#include "tst_keycfgwidget.moc"
