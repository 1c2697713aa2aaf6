// The editor opened on a device or a local configuration: saving, renaming,
// the name check with its messages, cancelling, and a write that fails
// without losing the edits.

#include "tests/tst_tavowidget_harness.h"

#include "ui/controls/custborderbutton.h"
#include "ui/controls/custlineedit.h"
#include "ui/controls/custpixmaplabel.h"
#include "ui/dialogs/custmsgdialog.h"
#include "ui/dialogs/namelineedit.h"
#include "ui/dialogs/syncdialog.h"
#include "ui/editor/ckeycombobox.h"
#include "ui/editor/keycfgwidget.h"
#include "ui/editor/keyconfigitem.h"
#include "ui/editor/keyconfiglist.h"
#include "ui/pages/morecfgdisplaywidget.h"
#include "ui/pages/morecfgwidget.h"
#include "ui/pages/tavocfgdisplaywidget.h"
#include "ui/pages/tavocfgwidget.h"

#include <QPushButton>

using namespace ControllerTest;

namespace {

// Expected text of the message refused for an empty name; it is compared with the dialog's label
// texts joined by "|", so the dialog must show it as its only non-empty label.
const QString kEmptyMessage = QStringLiteral("配置名称不能为空");

// Builds the expected message for a name already in use; takenMessage("Ink") puts Ink into the %1
// placeholder, matching the dialog text exactly.
QString takenMessage(const QString &name)
{
    return QStringLiteral("名称“%1”已被占用，请输入其他名称").arg(name);
}

} // namespace

// QtTest calls init before and cleanup after every row of every test function, so each row starts
// with a fresh keypad, dialog driver and window.
class TestTavoWidgetEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // END_FIXTURE fails the row if a question went unanswered or the run logged any warning.
    void cleanup();

    // Each _data function adds rows, and QtTest runs the matching test once per row, with QFETCH
    // reading that row's columns.
    void editDeviceConfiguration_data();
    void editDeviceConfiguration();
    void editLocalConfiguration_data();
    void editLocalConfiguration();
    void refusedNameOnSave_data();
    void refusedNameOnSave();
    void leavingAnEmptyNamePutsThePreviousOneBack();
    void cancelLeavesEverythingAsItWas();
    void macEntriesBuiltAheadOnlyForMacModeOnView();
    void failingDeviceWriteKeepsTheEditsLocally_data();
    void failingDeviceWriteKeepsTheEditsLocally();

private:
    // Seeds the store, opens the window and waits for the device page; every test calls it first,
    // or uses its own seeding.
    void start();
    void openDeviceEditor();
    void openLocalEditor();
    // A real edit: the name typed over the old one, a description typed in
    // the first slot row.
    void typeName(const QString &name);
    void typeFirstDescription(const QString &text);
    void save();

    // The editor is one widget owned by the window and shared by the device and local pages;
    // isFromDevice tells which page opened it.
    KeyCfgWidget *editor() const { return m_fixture->window->editor(); }

    // Owned here and released through END_FIXTURE in cleanup.
    std::unique_ptr<Fixture> m_fixture;
};

void TestTavoWidgetEdit::init()
{
    m_fixture = std::make_unique<Fixture>();
}

void TestTavoWidgetEdit::cleanup()
{
    END_FIXTURE(m_fixture);
}

void TestTavoWidgetEdit::start()
{
    Fixture &f = *m_fixture;
    // Pen is seeded first, and openLocalEditor relies on Pen being the local page's current entry.
    seedStore({makeConfig(QStringLiteral("Pen"), 1), makeConfig(QStringLiteral("Ink"), 2)});
    f.startWindow();
    WAIT_FOR_DEVICE_PAGE(f);
    // The focus checks (hasFocus, focusWidget) only pass once the window is the active one, so the
    // test waits for that before going on.
    QApplication::setActiveWindow(f.window.get());
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
}

void TestTavoWidgetEdit::openDeviceEditor()
{
    Fixture &f = *m_fixture;
    // Slot 0 must be current, because the device tests read the result back through
    // configuration(0) and the model's row 0.
    QCOMPARE(f.deviceModel()->currentRow(), 0);
    TavoCfgDisplayWidget *page = f.window->devicePage()->currentSlotPage();
    QTest::mouseClick(page->editButton(), Qt::LeftButton);
    QTRY_VERIFY(editor()->isVisible());
    QVERIFY(editor()->isFromDevice());
    QCOMPARE(editor()->nameRow()->text(), page->config().name);
    // The illustration hides while editing; the save and cancel tests check that it comes back.
    QVERIFY(page->illustration()->isHidden());
    // The keypad's trace is cleared only once the editor is open.
    VirtualTavo::instance().clearTrace();
}

void TestTavoWidgetEdit::openLocalEditor()
{
    Fixture &f = *m_fixture;
    // The more button switches the window to the local page.
    QTest::mouseClick(f.window->devicePage()->moreButton(), Qt::LeftButton);
    MoreCfgDisplayWidget *page = f.window->localPage()->currentConfigPage();
    QCOMPARE(page->config().name, QStringLiteral("Pen"));
    QTest::mouseClick(page->editButton(), Qt::LeftButton);
    QTRY_VERIFY(editor()->isVisible());
    QVERIFY(!editor()->isFromDevice());
    QCOMPARE(editor()->nameRow()->text(), QStringLiteral("Pen"));
    QVERIFY(page->illustration()->isHidden());
    VirtualTavo::instance().clearTrace();
}

void TestTavoWidgetEdit::typeName(const QString &name)
{
    ConfigLabel *row = editor()->nameRow();
    // A click on the row's centre puts it into editing, and QTRY waits until the inner field
    // actually has the focus.
    QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, row->rect().center());
    QTRY_VERIFY(row->nameField()->hasFocus());
    // Select-all plus Backspace empties the field, so typeName(QString()) leaves an empty name,
    // since keyClicks with an empty string types nothing.
    row->nameField()->selectAll();
    QTest::keyClick(row->nameField(), Qt::Key_Backspace);
    QTest::keyClicks(row->nameField(), name);
    QCOMPARE(row->text(), name);
}

void TestTavoWidgetEdit::typeFirstDescription(const QString &text)
{
    // The saves read this row back through keys.value(0x001).comment.
    CustLineEdit *field = editor()->slotTable()->item(0x001)->descriptionEdit();
    QTest::mouseClick(field, Qt::LeftButton);
    // Selecting first makes the typed text replace any existing description instead of being
    // appended to it.
    field->selectAll();
    QTest::keyClicks(field, text);
}

void TestTavoWidgetEdit::save()
{
    QTest::mouseClick(editor()->saveButton(), Qt::LeftButton);
}

void TestTavoWidgetEdit::editDeviceConfiguration_data()
{
    QTest::addColumn<bool>("storedCopy");
    // true keeps the store's copy of slot 0's configuration; false removes it while the editor is
    // open.
    QTest::newRow("stored copy renamed in place") << true;
    QTest::newRow("no stored copy: appended") << false;
}

void TestTavoWidgetEdit::editDeviceConfiguration()
{
    QFETCH(bool, storedCopy);
    Fixture &f = *m_fixture;
    start();
    openDeviceEditor();
    // Rewrites the store without any entry named Krita, the name slot 0 shows in these tests.
    if (!storedCopy) {
        // The store loses its copy of Krita while the editor is open.
        ConfigLibrary *library = f.window->controller()->library();
        QList<TAVO_CONFIG_DATA_NODE> kept;
        for (const TAVO_CONFIG_DATA_NODE &stored : library->storedConfigs()) {
            if (stored.name != QStringLiteral("Krita"))
                kept << stored;
        }
        QVERIFY(library->replaceStore(kept));
    }
    // -1 when the copy was removed; only the storedCopy branch compares against it.
    const int storedAt = storeNames().indexOf(QStringLiteral("Krita"));

    typeName(QStringLiteral("B1"));
    typeFirstDescription(QStringLiteral("Undo2"));
    save();

    // The save returns once the write, its handler and the toast are done.
    QCOMPARE(f.dialogs->textsOf("CustLoadingDialog"), QStringList{QStringLiteral("正在同步配置")});
    QCOMPARE(f.dialogs->textsOf("CustToastDialog"), QStringList{QStringLiteral("配置已生效")});
    QVERIFY(f.dialogs->textsOf("CustMsgDialog").isEmpty());
    QVERIFY(!editor()->isVisible());
    QVERIFY(!f.window->isSavingConfig());
    QCOMPARE(f.page(), int(TavoWidget::DevicePage));

    // Slot 0 written, row 0 renamed, slot page 0 refilled.
    const TAVO_CONFIG_DATA_NODE onKeypad = VirtualTavo::instance().configuration(0);
    QCOMPARE(onKeypad.name, QStringLiteral("B1"));
    QCOMPARE(onKeypad.keys.value(0x001).comment, QStringLiteral("Undo2"));
    // Slot 1 must be untouched by a write to slot 0.
    QCOMPARE(VirtualTavo::instance().configuration(1).name, QStringLiteral("LibreOffice"));
    QCOMPARE(f.window->devicePage()->configList()->names().first(), QStringLiteral("B1"));
    QCOMPARE(f.deviceModel()->config(0).name, QStringLiteral("B1"));
    // sameAssignments compares controlSort, keyValue and comment for every slot code, but not the
    // name, so the name is checked separately.
    QVERIFY(sameAssignments(f.deviceModel()->config(0), onKeypad));
    QCOMPARE(f.window->devicePage()->currentConfig().name, QStringLiteral("B1"));
    QVERIFY(sameAssignments(f.window->devicePage()->currentConfig(), onKeypad));
    QVERIFY(!f.window->devicePage()->currentSlotPage()->illustration()->isHidden());

    // The store's copy of Krita became B1 where it stood, or B1 was appended.
    const QStringList names = storeNames();
    QVERIFY(!names.contains(QStringLiteral("Krita")));
    if (storedCopy)
        QCOMPARE(names.indexOf(QStringLiteral("B1")), storedAt);
    else
        QCOMPARE(names.last(), QStringLiteral("B1"));
    const TAVO_CONFIG_DATA_NODE stored = storeConfigs().at(names.indexOf(QStringLiteral("B1")));
    QVERIFY(sameAssignments(stored, onKeypad));
}

void TestTavoWidgetEdit::editLocalConfiguration_data()
{
    QTest::addColumn<QString>("newName");
    // The unchanged-name row shows that saving under its own name is neither refused nor
    // duplicated.
    QTest::newRow("renamed") << QStringLiteral("Brush");
    QTest::newRow("name unchanged") << QStringLiteral("Pen");
}

void TestTavoWidgetEdit::editLocalConfiguration()
{
    QFETCH(QString, newName);
    Fixture &f = *m_fixture;
    start();
    openLocalEditor();
    // The edited entry must stay at this index in the store, renamed or not.
    const int storedAt = storeNames().indexOf(QStringLiteral("Pen"));

    typeName(newName);
    typeFirstDescription(QStringLiteral("Zoom"));
    save();

    QCOMPARE(f.dialogs->textsOf("CustToastDialog"), QStringList{QStringLiteral("配置编辑完成")});
    QVERIFY(f.dialogs->textsOf("CustMsgDialog").isEmpty());
    QVERIFY(!editor()->isVisible());
    QCOMPARE(f.page(), int(TavoWidget::LocalPage));
    // Renaming keeps the list order: the edited entry stays first, ahead of Ink.
    QCOMPARE(f.window->localPage()->configList()->names(), (QStringList{newName, "Ink"}));
    MoreCfgDisplayWidget *page = f.window->localPage()->currentConfigPage();
    QCOMPARE(page->config().name, newName);
    QCOMPARE(page->config().keys.value(0x001).comment, QStringLiteral("Zoom"));
    QVERIFY(!page->illustration()->isHidden());

    const QStringList names = storeNames();
    QCOMPARE(names.indexOf(newName), storedAt);
    // Exactly one entry with the new name, so a save that kept the name replaced the entry instead
    // of appending a second one.
    QCOMPARE(names.count(newName), 1);
    QCOMPARE(storeConfigs().at(storedAt).keys.value(0x001).comment, QStringLiteral("Zoom"));
    // Nothing went to the keypad.
    QVERIFY(VirtualTavo::instance().acceptedFrames().isEmpty());
}

void TestTavoWidgetEdit::refusedNameOnSave_data()
{
    QTest::addColumn<bool>("fromDevice");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");

    // The rows cover both editors against a local name, a device name and an empty name.
    QTest::newRow("local: another local one's name") << false << QStringLiteral("Ink") << takenMessage("Ink");
    QTest::newRow("local: a device configuration's name")
        << false << QStringLiteral("Kdenlive") << takenMessage("Kdenlive");
    QTest::newRow("local: empty") << false << QString() << kEmptyMessage;
    QTest::newRow("device: a local one's name") << true << QStringLiteral("Pen") << takenMessage("Pen");
    QTest::newRow("device: another slot's name")
        << true << QStringLiteral("LibreOffice") << takenMessage("LibreOffice");
    QTest::newRow("device: empty") << true << QString() << kEmptyMessage;
}

void TestTavoWidgetEdit::refusedNameOnSave()
{
    QFETCH(bool, fromDevice);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Fixture &f = *m_fixture;
    start();
    if (fromDevice)
        openDeviceEditor();
    else
        openLocalEditor();
    // The name before the edit; after a refusal the row must show it again.
    const QString previous = editor()->nameRow()->text();
    const QStringList store = storeNames();

    typeName(typed);
    // The expectation must be registered before save, because the driver answers it by polling
    // while the modal dialog runs, pressing its real ok button.
    f.dialogs->expect<CustMsgDialog>([](CustMsgDialog *dialog) { clickButton(dialog, "CustMsgDialog", "ok"); });
    save();

    // One message, however the name field lost its focus meanwhile.
    QCOMPARE(f.dialogs->textsOf("CustMsgDialog"), QStringList{message});
    QVERIFY(f.dialogs->textsOf("CustToastDialog").isEmpty());
    QVERIFY(editor()->isVisible());
    QCOMPARE(editor()->nameRow()->text(), previous);
    QVERIFY(!f.window->isSavingConfig());
    // The name row takes the focus back with its text selected.
    QTRY_COMPARE(f.window->focusWidget(), editor()->nameRow()->nameField());
    // The whole restored name is selected, ready to be typed over.
    QCOMPARE(editor()->nameRow()->nameField()->selectedText(), previous);

    QCOMPARE(storeNames(), store);
    QVERIFY(VirtualTavo::instance().acceptedFrames().isEmpty());
    // Counted again after the focus wait, so focus returning to the name row did not raise a
    // second message.
    QCOMPARE(f.dialogs->textsOf("CustMsgDialog").size(), 1);
}

void TestTavoWidgetEdit::leavingAnEmptyNamePutsThePreviousOneBack()
{
    Fixture &f = *m_fixture;
    start();
    openLocalEditor();

    typeName(QString());
    f.dialogs->expect<CustMsgDialog>([](CustMsgDialog *dialog) { clickButton(dialog, "CustMsgDialog", "ok"); });
    // Leaving the name row for a description field.
    QTest::mouseClick(editor()->slotTable()->item(0x002)->descriptionEdit(), Qt::LeftButton);

    QTRY_COMPARE(f.dialogs->textsOf("CustMsgDialog"), QStringList{kEmptyMessage});
    // allHandled means the driver consumed the expected step, so the ok button was pressed.
    QTRY_VERIFY(f.dialogs->allHandled());
    QCOMPARE(editor()->nameRow()->text(), QStringLiteral("Pen"));
    QTRY_COMPARE(f.window->focusWidget(), editor()->nameRow()->nameField());
    QVERIFY(editor()->isVisible());

    // The name is good again: saving it raises no second message.
    save();
    // Still one message in total: the restored name passes the check that save runs.
    QCOMPARE(f.dialogs->textsOf("CustMsgDialog").size(), 1);
    QCOMPARE(f.dialogs->textsOf("CustToastDialog"), QStringList{QStringLiteral("配置编辑完成")});
    // Saved under the same name, so it replaced the entry and added none.
    QCOMPARE(storeNames().count(QStringLiteral("Pen")), 1);
}

void TestTavoWidgetEdit::cancelLeavesEverythingAsItWas()
{
    Fixture &f = *m_fixture;
    start();
    openDeviceEditor();
    const QStringList store = storeNames();

    // Even a name that would be refused is simply dropped.
    typeName(QString());
    QTest::mouseClick(editor()->cancelButton(), Qt::LeftButton);
    // The short wait gives any dialog the cancel might raise time to appear before shown() is
    // checked.
    QTest::qWait(100);

    QVERIFY(!editor()->isVisible());
    QVERIFY(f.dialogs->shown().isEmpty());
    QVERIFY(!f.window->devicePage()->currentSlotPage()->illustration()->isHidden());
    // The device list still matches the keypad's slots, so nothing was renamed.
    QCOMPARE(f.window->devicePage()->configList()->names(), slotNames());
    QCOMPARE(storeNames(), store);
    QVERIFY(VirtualTavo::instance().acceptedFrames().isEmpty());
}

void TestTavoWidgetEdit::failingDeviceWriteKeepsTheEditsLocally_data()
{
    // Reports before the keypad is gone: the write's select, its name, two
    // slots; or none of its records.
    QTest::addColumn<int>("reports");
    // slotAfterwards is slot 0's name once the keypad is back: Krita if nothing was written, B1 if
    // the name record went through before the unplug.
    QTest::addColumn<QString>("slotAfterwards");
    QTest::newRow("gone before the first record") << 1 << "Krita";
    QTest::newRow("gone half-way, the new name written") << 6 << "B1";
}

void TestTavoWidgetEdit::failingDeviceWriteKeepsTheEditsLocally()
{
    QFETCH(int, reports);
    QFETCH(QString, slotAfterwards);
    Fixture &f = *m_fixture;
    start();
    openDeviceEditor();

    typeName(QStringLiteral("B1"));
    typeFirstDescription(QStringLiteral("Kept"));
    // Arms the disconnect before the save, so the write itself is what fails.
    VirtualTavo::instance().unplugAfterReports(reports);
    f.dialogs->expect<CustMsgDialog>([](CustMsgDialog *dialog) { clickButton(dialog, "CustMsgDialog", "ok"); });
    save();
    // A wider timeout, because the failure reaches the message dialog only after the failed write.
    QTRY_VERIFY_WITH_TIMEOUT(f.dialogs->allHandled(), 5000);

    // Told where the edits are; the welcome screen waits for the keypad.
    QCOMPARE(f.dialogs->textsOf("CustMsgDialog"),
             QStringList{QStringLiteral("“B1”未能写入Tavo，|已保存在本地列表中，名称为|“B1-01”")});
    QVERIFY(f.dialogs->textsOf("CustToastDialog").isEmpty());
    QVERIFY(!editor()->isVisible());
    QCOMPARE(f.page(), int(TavoWidget::WelcomePage));
    // The poll timer runs while the keypad is away, and fastTiming sets it to 1500 ms.
    QVERIFY(f.window->connectionPollTimer().isActive());
    const QList<TAVO_CONFIG_DATA_NODE> stored = storeConfigs();
    // The edits are stored first, under the name given in the message.
    QCOMPARE(stored.first().name, QStringLiteral("B1-01"));
    QCOMPARE(stored.first().keys.value(0x001).comment, QStringLiteral("Kept"));

    // Back again: the keypad holds what it took, the edits are first on the
    // local page, and applying them from there writes them whole.
    VirtualTavo::instance().setPresent(VirtualTavo::Link::Bluetooth, true);
    WAIT_FOR_DEVICE_PAGE(f);
    QCOMPARE(VirtualTavo::instance().configuration(0).name, slotAfterwards);
    QCOMPARE(f.window->devicePage()->configList()->names().first(), slotAfterwards);
    QTest::mouseClick(f.window->devicePage()->moreButton(), Qt::LeftButton);
    MoreCfgDisplayWidget *page = f.window->localPage()->currentConfigPage();
    QCOMPARE(page->config().name, QStringLiteral("B1-01"));
    QCOMPARE(page->config().keys.value(0x001).comment, QStringLiteral("Kept"));
    // The sync dialog is answered by clicking its first row and then its accept button.
    f.dialogs->expect<SyncDialog>([](SyncDialog *dialog) {
        QTest::mouseClick(dialog->rows().at(0), Qt::LeftButton);
        QTest::mouseClick(dialog->acceptButton(), Qt::LeftButton);
    });
    QTest::mouseClick(page->applyButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(f.dialogs->textsOf("CustToastDialog").contains(QStringLiteral("配置切换成功")), 5000);
    // Applying from the local page writes the kept edits to slot 0, name and description.
    QCOMPARE(VirtualTavo::instance().configuration(0).name, QStringLiteral("B1-01"));
    QCOMPARE(VirtualTavo::instance().configuration(0).keys.value(0x001).comment, QStringLiteral("Kept"));
}

void TestTavoWidgetEdit::macEntriesBuiltAheadOnlyForMacModeOnView()
{
    Fixture &f = *m_fixture;
    TAVO_CONFIG_DATA_NODE mac = makeConfig(QStringLiteral("Mac"), 3);
    // Mac mode is set on this configuration only; the Pen configuration seeded beside it keeps its
    // default.
    mac.macmode = 1;
    mac.keys[1795].controlSort = 6; // Shift and Alt
    // Mac is seeded second, so its local row is after Pen's, which the macRow > 0 check relies on.
    seedStore({makeConfig(QStringLiteral("Pen"), 1), mac});
    f.startWindow();
    WAIT_FOR_DEVICE_PAGE(f);

    // Built ahead after the read, with nothing in Mac mode on view: the
    // rows have no Mac-mode entries.
    QTRY_VERIFY_WITH_TIMEOUT(!f.window->isBuildingAhead(), 10000);
    QVERIFY(!f.deviceModel()->currentConfig().macmode);
    QVERIFY(editor()->isComplete());
    // With nothing in Mac mode on view, the build adds no modifier combo box anywhere in the
    // editor.
    QVERIFY(editor()->findChildren<CKeyComboBox *>().isEmpty());

    // A configuration in Mac mode comes on view: they are added in idle time.
    QTest::mouseClick(f.window->devicePage()->moreButton(), Qt::LeftButton);
    // Looks the row up by name in the local model rather than assuming its index; the last match
    // wins.
    int macRow = -1;
    for (int row = 0; row < f.localModel()->rowCount(); ++row) {
        if (f.localModel()->config(row).name == mac.name)
            macRow = row;
    }
    QVERIFY(macRow > 0);
    clickRow(f.window->localPage()->configList(), macRow);
    const int rows = editor()->slotTable()->items().size();
    // One combo box per slot row once the idle-time build finishes.
    QTRY_COMPARE(editor()->findChildren<CKeyComboBox *>().size(), rows);
    QTRY_VERIFY(!f.window->isBuildingAhead());

    // "Edit" opens it in Mac mode, each row's list showing the row's modifiers.
    MoreCfgDisplayWidget *page = f.window->localPage()->currentConfigPage();
    QCOMPARE(page->config().name, mac.name);
    QTest::mouseClick(page->editButton(), Qt::LeftButton);
    QTRY_VERIFY(editor()->isVisible());
    for (KeyConfigItem *row : editor()->slotTable()->items()) {
        QVERIFY(row->isMacMode());
        QVERIFY(row->modifierBox()->isVisible());
        // Reverse lookup from the row widget to its key code, used to read the seeded value.
        const quint16 code = editor()->slotTable()->itemMap().key(row);
        QCOMPARE(row->modifierBox()->currentCKey(), row->modifierBits());
        // The shown modifiers match the configuration, including the nonzero value given to one
        // row above.
        QCOMPARE(row->modifierBits(), mac.keys.value(code).controlSort);
    }
}

// QTEST_MAIN supplies main; the moc include is needed because a Q_OBJECT class is declared in this
// source file.
QTEST_MAIN(TestTavoWidgetEdit)
#include "tst_tavowidget_edit.moc"
