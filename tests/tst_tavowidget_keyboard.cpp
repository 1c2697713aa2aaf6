// The main flows walked with the keyboard alone: Tab to a control, the
// arrows in the lists, Enter or Space to press, Escape to cancel. No mouse
// event is sent in this file.

#include "tests/tst_tavowidget_harness.h"

#include "ui/controls/custborderbutton.h"
#include "ui/controls/custclicklabel.h"
#include "ui/controls/focusmark.h"
#include "ui/dialogs/custconfirmdialog.h"
#include "ui/dialogs/custloadingdialog.h"
#include "ui/dialogs/custmsgdialog.h"
#include "ui/dialogs/deletecfgdialog.h"
#include "ui/dialogs/namelineedit.h"
#include "ui/dialogs/newcfgdialog.h"
#include "ui/dialogs/syncdialog.h"
#include "ui/editor/keycfgwidget.h"
#include "ui/editor/keyconfigitem.h"
#include "ui/editor/keyconfiglist.h"
#include "ui/editor/keylineedit.h"
#include "ui/pages/morecfgdisplaywidget.h"
#include "ui/pages/morecfgwidget.h"
#include "ui/pages/tavocfgdisplaywidget.h"
#include "ui/pages/tavocfgwidget.h"
#include "ui/welcome/tipsdialog.h"
#include "ui/welcome/welcomewidget.h"

#include <QAccessible>
#include <QPushButton>
#include <QScrollBar>

#include <functional>

using namespace ControllerTest;

namespace {

// The main window: the offscreen platform does not give the focus back to
// it when a dialog or a toast has closed, as a window manager does.
QPointer<QWidget> mainWindow;

// A dialog that went away hands the keyboard back to the main window, as a
// window manager does; the offscreen platform leaves it in the hidden dialog.
void giveFocusBack()
{
    QWidget *focus = QApplication::focusWidget();
    if ((focus && focus->isVisible()) || QApplication::activeModalWidget() || !mainWindow)
        return;
    if (QApplication::activeWindow() != mainWindow)
        QApplication::setActiveWindow(mainWindow);
    if (!(QApplication::focusWidget() && QApplication::focusWidget()->isVisible()) && mainWindow->focusWidget())
        mainWindow->focusWidget()->setFocus(Qt::ActiveWindowFocusReason);
}

// Presses a key on whatever has the keyboard focus (the window when nothing
// inside it has).
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    giveFocusBack();
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    QVERIFY(target);
    QTest::keyClick(target, key, modifiers);
}

// A dialog just opened gets the keyboard, as a window manager would give it.
void activateDialog(QWidget *dialog)
{
    if (!dialog->isActiveWindow())
        QApplication::setActiveWindow(dialog);
    QTRY_VERIFY(dialog->isActiveWindow());
}

bool focusIsOn(QWidget *target)
{
    QWidget *focus = QApplication::focusWidget();
    return focus && (focus == target || target->isAncestorOf(focus));
}

// Tab until the focus is on target; false when a whole round of the
// window's controls did not reach it.
bool tabTo(QWidget *target, int *steps = nullptr)
{
    for (int i = 0; i < 200; ++i) {
        giveFocusBack();
        if (focusIsOn(target)) {
            if (steps)
                *steps = i;
            return true;
        }
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : QApplication::activeWindow(), Qt::Key_Tab);
    }
    return false;
}

} // namespace

class TestTavoWidgetKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void arrowsSwitchTheActiveSlot();
    void editRenameAndSave();
    void escapeCancelsTheEditor();
    void applyToASlot();
    void escapeCancelsTheNameAndSlotDialogs();
    void escapeClosesTheHelpButNotTheLoadingBox();
    void everyVisibleControlIsNamed();
    void welcomePageAndMessagesAreNamed();

private:
    void start();
    void activate();

    std::unique_ptr<Fixture> m_fixture;
};

void TestTavoWidgetKeyboard::init()
{
    m_fixture = std::make_unique<Fixture>();
}

void TestTavoWidgetKeyboard::cleanup()
{
    END_FIXTURE(m_fixture);
}

void TestTavoWidgetKeyboard::activate()
{
    Fixture &f = *m_fixture;
    mainWindow = f.window.get();
    f.window->show();
    QApplication::setActiveWindow(f.window.get());
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
}

void TestTavoWidgetKeyboard::start()
{
    Fixture &f = *m_fixture;
    seedStore({makeConfig(QStringLiteral("Pen"), 1), makeConfig(QStringLiteral("Ink"), 2)});
    f.startWindow();
    WAIT_FOR_DEVICE_PAGE(f);
    activate();
}

void TestTavoWidgetKeyboard::arrowsSwitchTheActiveSlot()
{
    Fixture &f = *m_fixture;
    start();
    VirtualTavo &keypad = VirtualTavo::instance();
    QCOMPARE(keypad.activeSlot(), 0);
    ConfigListWidget *list = f.window->devicePage()->configList();
    QVERIFY(tabTo(list));

    // The ring is drawn around the current row, in the window.
    FocusMark *mark = f.window->focusMark();
    QTRY_COMPARE(mark->markedWidget(), static_cast<QWidget *>(list));

    // Each switch is told with a toast, as after a click; the next key
    // waits for it to be gone.
    const auto switched = [&f](int toasts) {
        QTRY_COMPARE(f.dialogs->textsOf("CustToastDialog").size(), toasts);
        QTRY_VERIFY(!QApplication::activeModalWidget());
    };
    press(Qt::Key_Down);
    QTRY_COMPARE(keypad.activeSlot(), 1);
    switched(1);
    QCOMPARE(f.deviceModel()->currentRow(), 1);
    QVERIFY(list->label(1)->isSelected());
    QCOMPARE(f.window->devicePage()->currentConfig().name, slotNames().at(1));
    press(Qt::Key_End);
    QTRY_COMPARE(keypad.activeSlot(), 2);
    switched(2);
    // Beyond the last row nothing moves.
    press(Qt::Key_Down);
    press(Qt::Key_Up);
    QTRY_COMPARE(keypad.activeSlot(), 1);
    switched(3);
    // Nothing was asked: a click asks nothing either.
    QTRY_VERIFY(f.dialogs->allHandled());
    QCOMPARE(f.dialogs->textsOf("CustMsgDialog"), QStringList());
    QVERIFY(f.dialogs->unanswered().isEmpty());

    // A mouse press hides the ring; the keyboard brings it back.
    QTest::mousePress(f.window->pageStack(), Qt::LeftButton);
    QTRY_VERIFY(!mark->isShown());
    press(Qt::Key_Tab);
    QTRY_VERIFY(mark->isShown());
    QCOMPARE(mark->markedWidget(), QApplication::focusWidget());
    QVERIFY(mark->markedWidget() != list);
}

void TestTavoWidgetKeyboard::editRenameAndSave()
{
    Fixture &f = *m_fixture;
    start();
    const TAVO_CONFIG_DATA_NODE before = VirtualTavo::instance().configuration(0);
    TavoCfgDisplayWidget *page = f.window->devicePage()->currentSlotPage();
    QVERIFY(tabTo(page->editButton()));
    press(Qt::Key_Return);
    KeyCfgWidget *editor = f.window->editor();
    QTRY_VERIFY(editor->isVisible());
    QVERIFY(focusIsOn(editor));

    // The name row comes first; Tab selects its text, typing replaces it.
    QVERIFY(tabTo(editor->nameRow()->nameField()));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Keys"));
    QCOMPARE(editor->nameRow()->text(), QStringLiteral("Keys"));

    // Through the table to the first row's shortcut, which waits for Enter.
    KeyConfigItem *row = editor->slotTable()->item(0x001);
    QVERIFY(tabTo(row->shortcutEdit()));
    QVERIFY(!row->shortcutEdit()->isCapturing());
    press(Qt::Key_Return);
    QVERIFY(row->shortcutEdit()->isCapturing());
    press(Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(!row->shortcutEdit()->isCapturing());
    // On to the delete icon and past it, then on to save, through every row.
    press(Qt::Key_Tab);
    QVERIFY(focusIsOn(row->deleteIcon()));
    int steps = 0;
    QVERIFY(tabTo(editor->saveButton(), &steps));
    QVERIFY2(steps > 40, qPrintable(QString::number(steps)));
    press(Qt::Key_Space);

    QTRY_VERIFY_WITH_TIMEOUT(!editor->isVisible(), 10000);
    QTRY_COMPARE(VirtualTavo::instance().configuration(0).name, QStringLiteral("Keys"));
    const TAVO_KEY_DATA_NODE undo = VirtualTavo::instance().configuration(0).keys.value(0x001);
    QCOMPARE(int(undo.controlSort), 1);
    QCOMPARE(int(undo.keyValue), 28); // Y
    // The other rows kept theirs: Tab went through them without capturing.
    TAVO_CONFIG_DATA_NODE expected = before;
    expected.keys[0x001].controlSort = 1;
    expected.keys[0x001].keyValue = 28;
    QVERIFY(sameAssignments(VirtualTavo::instance().configuration(0), expected));
    QCOMPARE(f.window->devicePage()->configList()->names().at(0), QStringLiteral("Keys"));
    WAIT_FOR_LISTS(f);
}

void TestTavoWidgetKeyboard::escapeCancelsTheEditor()
{
    Fixture &f = *m_fixture;
    start();
    const TAVO_CONFIG_DATA_NODE before = VirtualTavo::instance().configuration(0);
    TavoCfgDisplayWidget *page = f.window->devicePage()->currentSlotPage();
    QVERIFY(tabTo(page->editButton()));
    press(Qt::Key_Space);
    KeyCfgWidget *editor = f.window->editor();
    QTRY_VERIFY(editor->isVisible());

    // A description typed, then Escape from inside its field.
    KeyConfigItem *row = editor->slotTable()->item(0x001);
    QVERIFY(tabTo(row->descriptionEdit()));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("X"));
    press(Qt::Key_Escape);
    QTRY_VERIFY(!editor->isVisible());
    // Nothing written, the page as it was, the focus back on "edit".
    QCOMPARE(VirtualTavo::instance().configuration(0).keys.value(0x001).comment, before.keys.value(0x001).comment);
    QCOMPARE(page->config().keys.value(0x001).comment, before.keys.value(0x001).comment);
    QVERIFY(focusIsOn(page->editButton()));

    // Escape while a shortcut listens is captured, not a cancel.
    press(Qt::Key_Return);
    QTRY_VERIFY(editor->isVisible());
    QVERIFY(tabTo(row->shortcutEdit()));
    press(Qt::Key_Space);
    press(Qt::Key_Escape);
    QVERIFY(editor->isVisible());
    QCOMPARE(int(row->keyCode()), 41); // Escape
    press(Qt::Key_Escape);
    QTRY_VERIFY(!editor->isVisible());
    QCOMPARE(VirtualTavo::instance().configuration(0).keys.value(0x001).keyValue, before.keys.value(0x001).keyValue);
}

void TestTavoWidgetKeyboard::applyToASlot()
{
    Fixture &f = *m_fixture;
    start();
    QVERIFY(tabTo(f.window->devicePage()->moreButton()));
    press(Qt::Key_Space);
    QTRY_COMPARE(f.page(), int(TavoWidget::LocalPage));
    MoreCfgWidget *local = f.window->localPage();
    // Down the local list to the second configuration.
    QVERIFY(tabTo(local->configList()));
    press(Qt::Key_Down);
    QTRY_COMPARE(local->currentConfigPage()->config().name, QStringLiteral("Ink"));

    f.dialogs->expect<SyncDialog>([](SyncDialog *dialog) {
        activateDialog(dialog);
        // The first row has the focus; Tab to the third, Space chooses it,
        // Tab on to "accept", Enter.
        QTRY_VERIFY(focusIsOn(dialog->rows().at(0)));
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        QVERIFY(focusIsOn(dialog->rows().at(2)));
        press(Qt::Key_Space);
        QCOMPARE(dialog->currentIndex(), 2);
        QVERIFY(tabTo(dialog->acceptButton()));
        press(Qt::Key_Return);
    });
    QVERIFY(tabTo(local->currentConfigPage()->applyButton()));
    press(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(f.dialogs->allHandled(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(VirtualTavo::instance().configuration(2).name, QStringLiteral("Ink"), 10000);
    QTRY_COMPARE(VirtualTavo::instance().activeSlot(), 2);
    WAIT_FOR_LISTS(f);
}

void TestTavoWidgetKeyboard::escapeCancelsTheNameAndSlotDialogs()
{
    Fixture &f = *m_fixture;
    start();
    const QStringList stored = storeNames();
    const QStringList onKeypad = slotNames();

    // "new cfg": the name dialog, a name typed, Escape.
    bool typedAndEscaped = false;
    f.dialogs->expect<NewCfgDialog>([&typedAndEscaped](NewCfgDialog *dialog) {
        activateDialog(dialog);
        QVERIFY(focusIsOn(dialog->nameField()));
        QTest::keyClicks(dialog->nameField(), QStringLiteral("Fresh"));
        press(Qt::Key_Escape);
        typedAndEscaped = !dialog->isVisible() && dialog->result() == QDialog::Rejected;
    });
    QVERIFY(tabTo(f.window->devicePage()->newButton()));
    press(Qt::Key_Return);
    QTRY_VERIFY(f.dialogs->allHandled());
    QVERIFY(typedAndEscaped);
    QVERIFY(!f.window->editor()->isVisible());
    QCOMPARE(storeNames(), stored);
    // The local page is on view (where a new configuration would be listed).
    QCOMPARE(f.page(), int(TavoWidget::LocalPage));

    // "apply": the slot dialog, a slot chosen, Escape.
    bool chosenAndEscaped = false;
    f.dialogs->expect<SyncDialog>([&chosenAndEscaped](SyncDialog *dialog) {
        activateDialog(dialog);
        QTRY_VERIFY(focusIsOn(dialog->rows().at(0)));
        press(Qt::Key_Space);
        QCOMPARE(dialog->currentIndex(), 0);
        press(Qt::Key_Escape);
        chosenAndEscaped = !dialog->isVisible() && dialog->result() == QDialog::Rejected;
    });
    QVERIFY(tabTo(f.window->localPage()->currentConfigPage()->applyButton()));
    press(Qt::Key_Space);
    QTRY_VERIFY(f.dialogs->allHandled());
    QVERIFY(chosenAndEscaped);
    QCOMPARE(slotNames(), onKeypad);
    QCOMPARE(f.page(), int(TavoWidget::LocalPage));
}

void TestTavoWidgetKeyboard::escapeClosesTheHelpButNotTheLoadingBox()
{
    Fixture &f = *m_fixture;
    // No keypad: the welcome screen with its help link.
    VirtualTavo::instance().setPresent(VirtualTavo::Link::Bluetooth, false);
    VirtualTavo::instance().setPresent(VirtualTavo::Link::Receiver, false);
    f.startWindow();
    activate();
    QCOMPARE(f.page(), int(TavoWidget::WelcomePage));
    auto *help = f.window->welcomePage()->findChild<CustClickLabel *>(QStringLiteral("helpLink"));
    QVERIFY(help);
    bool closed = false;
    f.dialogs->expect<TipsDialog>([&closed](TipsDialog *dialog) {
        activateDialog(dialog);
        press(Qt::Key_Escape);
        closed = !dialog->isVisible();
    });
    QVERIFY(tabTo(help));
    press(Qt::Key_Return);
    QTRY_VERIFY(f.dialogs->allHandled());
    QVERIFY(closed);

    // The keypad comes; "refresh" reads behind the loading box, which
    // stays through an Escape and closes by itself.
    VirtualTavo::instance().setPresent(VirtualTavo::Link::Bluetooth, true);
    WAIT_FOR_DEVICE_PAGE(f);
    activate();
    BlueHidDev::setPacingMs(20);
    bool stayed = false;
    f.dialogs->expect<CustLoadingDialog>([&stayed](CustLoadingDialog *dialog) {
        activateDialog(dialog);
        press(Qt::Key_Escape);
        stayed = dialog->isVisible();
    });
    QVERIFY(tabTo(f.window->devicePage()->refreshControl()));
    press(Qt::Key_Space);
    QTRY_VERIFY_WITH_TIMEOUT(f.dialogs->allHandled(), 10000);
    QVERIFY(stayed);
    QTRY_COMPARE_WITH_TIMEOUT(f.dialogs->textsOf("CustToastDialog").size(), 1, 10000);
    WAIT_FOR_LISTS(f);
}

namespace {

// The visible widgets under root that a screen reader would present with
// no name: every one but the containers (plain widgets, frames, stacks,
// scroll areas' parts) and the decorative pictures, listed here: the icon
// beside a button's text, the slot icons beside the slot's text, the keypad
// picture (it repeats the row under the mouse).
QStringList unnamedWidgets(QWidget *root)
{
    static const QStringList containers{"QWidget", "QFrame", "QStackedWidget", "QScrollArea", "QScrollBar",
                                        "KeyDisplayList", "KeyConfigList", "KeyDisplayItem", "KeyConfigItem",
                                        "SlotColumn", "CfgDisplayWidget", "TavoInfoColumn", "QListView",
                                        // the window's panel and its pages
                                        "ShadowBackdrop", "TavoCfgWidget", "TavoCfgDisplayWidget", "MoreCfgWidget",
                                        "MoreCfgDisplayWidget", "KeyCfgWidget", "WelcomeWidget", "AccessDeniedPanel"};
    static const QStringList decorative{"CustPixmapLabel"};
    QStringList unnamed;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (!widget->isVisible() || containers.contains(QLatin1String(widget->metaObject()->className())) ||
            decorative.contains(QLatin1String(widget->metaObject()->className())))
            continue;
        auto *label = qobject_cast<QLabel *>(widget);
        // A picture without text: a button's icon, a slot icon, a status icon.
        if (label && label->text().isEmpty() && !qobject_cast<CustClickLabel *>(widget))
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
        if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << QStringLiteral("%1 \"%2\" in %3")
                           .arg(QLatin1String(widget->metaObject()->className()), widget->objectName(),
                                QLatin1String(widget->parentWidget()->metaObject()->className()));
    }
    return unnamed;
}

} // namespace

// The device page, the editor, the local page and the slot and name dialogs:
// nothing visible goes unnamed.
void TestTavoWidgetKeyboard::everyVisibleControlIsNamed()
{
    Fixture &f = *m_fixture;
    start();
    QStringList unnamed = unnamedWidgets(f.window.get());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));

    // The active slot's row says it is selected; the others say they are not.
    ConfigListWidget *list = f.window->devicePage()->configList();
    for (int row = 0; row < list->count(); ++row) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(list->label(row));
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::ListItem);
        QCOMPARE(face->text(QAccessible::Name), list->label(row)->text());
        QCOMPARE(bool(face->state().selected), row == f.deviceModel()->currentRow());
    }
    // The refresh control is a button that can be pressed by name.
    QAccessibleInterface *refresh = QAccessible::queryAccessibleInterface(f.window->devicePage()->refreshControl());
    QCOMPARE(refresh->role(), QAccessible::Button);
    QCOMPARE(refresh->text(QAccessible::Name), QStringLiteral("重新读取Tavo配置"));
    QVERIFY(refresh->actionInterface());

    QVERIFY(tabTo(f.window->devicePage()->currentSlotPage()->editButton()));
    press(Qt::Key_Return);
    QTRY_VERIFY(f.window->editor()->isVisible());
    unnamed = unnamedWidgets(f.window->editor());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
    press(Qt::Key_Escape);
    QTRY_VERIFY(!f.window->editor()->isVisible());

    QVERIFY(tabTo(f.window->devicePage()->moreButton()));
    press(Qt::Key_Return);
    QTRY_COMPARE(f.page(), int(TavoWidget::LocalPage));
    unnamed = unnamedWidgets(f.window.get());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));

    QStringList inDialogs;
    f.dialogs->expect<SyncDialog>([&inDialogs](SyncDialog *dialog) {
        activateDialog(dialog);
        inDialogs << unnamedWidgets(dialog);
        press(Qt::Key_Escape);
    });
    QVERIFY(tabTo(f.window->localPage()->currentConfigPage()->applyButton()));
    press(Qt::Key_Return);
    QTRY_VERIFY(f.dialogs->allHandled());
    f.dialogs->expect<NewCfgDialog>([&inDialogs](NewCfgDialog *dialog) {
        activateDialog(dialog);
        inDialogs << unnamedWidgets(dialog);
        press(Qt::Key_Escape);
    });
    QVERIFY(tabTo(f.window->localPage()->newButton()));
    press(Qt::Key_Return);
    QTRY_VERIFY(f.dialogs->allHandled());
    QVERIFY2(inDialogs.isEmpty(), qPrintable(inDialogs.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestTavoWidgetKeyboard)
// The welcome page (waiting, and with access refused), the help and the
// message, confirmation and delete boxes: nothing visible goes unnamed.
void TestTavoWidgetKeyboard::welcomePageAndMessagesAreNamed()
{
    Fixture &f = *m_fixture;
    VirtualTavo::instance().setPresent(VirtualTavo::Link::Bluetooth, false);
    VirtualTavo::instance().setPresent(VirtualTavo::Link::Receiver, false);
    f.startWindow();
    activate();
    QCOMPARE(f.page(), int(TavoWidget::WelcomePage));
    QStringList unnamed = unnamedWidgets(f.window.get());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));

    f.window->welcomePage()->showAccessDenied(QStringLiteral("/dev/hidraw3"), QStringLiteral("Permission denied"));
    QVERIFY(f.window->welcomePage()->isAccessDenied());
    unnamed = unnamedWidgets(f.window.get());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));

    const QList<std::function<QDialog *(QWidget *)>> makers{
        [](QWidget *parent) { return new TipsDialog(parent); },
        [](QWidget *parent) { return new CustMsgDialog(parent, QStringLiteral("Pen")); },
        [](QWidget *parent) { return new CustConfirmDialog(parent, QStringLiteral("Pen")); },
        [](QWidget *parent) { return new DeleteCfgDialog(parent); },
    };
    for (const auto &make : makers) {
        std::unique_ptr<QDialog> dialog(make(f.window.get()));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        unnamed = unnamedWidgets(dialog.get());
        QVERIFY2(unnamed.isEmpty(), qPrintable(QLatin1String(dialog->metaObject()->className()) + QLatin1String(": ") +
                                               unnamed.join(QLatin1Char('\n'))));
    }
}

#include "tst_tavowidget_keyboard.moc"
