// Local configurations: creating one (and the store's capacity), deleting
// one, and switching between the device page and the local page.

#include "tests/tst_tavowidget_harness.h"

#include "tests/support/messagecatcher.h"
#include "ui/controls/custborderbutton.h"
#include "ui/controls/custclicklabel.h"
#include "ui/controls/custpixmaplabel.h"
#include "ui/dialogs/custmsgdialog.h"
#include "ui/dialogs/deletecfgdialog.h"
#include "ui/dialogs/newcfgdialog.h"
#include "ui/editor/keycfgwidget.h"
#include "ui/pages/morecfgdisplaywidget.h"
#include "ui/pages/morecfgwidget.h"
#include "ui/pages/tavocfgwidget.h"

#include <QLineEdit>
#include <QPushButton>

using namespace ControllerTest;

class TestTavoWidgetLocal : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newConfigurationOpensTheEditorAtOnce_data();
    void newConfigurationOpensTheEditorAtOnce();
    void cancelledNewConfigurationChangesNothing();
    void newNameAlreadyStoredIsRefused_data();
    void newNameAlreadyStoredIsRefused();
    void storeHoldsAtMostOneHundred();
    void deleteLastConfigurationShowsTheEmptyState();
    void cancelledDeleteChangesNothing();
    void pagesSwitchBothWays();

private:
    void start(const QList<TAVO_CONFIG_DATA_NODE> &stored);
    void expectNewName(const QString &name);

    std::unique_ptr<Fixture> m_fixture;
};

void TestTavoWidgetLocal::init()
{
    m_fixture = std::make_unique<Fixture>();
}

void TestTavoWidgetLocal::cleanup()
{
    END_FIXTURE(m_fixture);
}

void TestTavoWidgetLocal::start(const QList<TAVO_CONFIG_DATA_NODE> &stored)
{
    Fixture &f = *m_fixture;
    seedStore(stored);
    f.startWindow();
    WAIT_FOR_DEVICE_PAGE(f);
    QApplication::setActiveWindow(f.window.get());
}

void TestTavoWidgetLocal::expectNewName(const QString &name)
{
    m_fixture->dialogs->expect<NewCfgDialog>([name](NewCfgDialog *dialog) {
        QTest::keyClicks(dialog->nameField(), name);
        QTest::mouseClick(dialog->createButton(), Qt::LeftButton);
    });
}

void TestTavoWidgetLocal::newConfigurationOpensTheEditorAtOnce_data()
{
    QTest::addColumn<bool>("fromDevicePage");
    QTest::newRow("local page's new button") << false;
    QTest::newRow("device page's new cfg") << true;
}

void TestTavoWidgetLocal::newConfigurationOpensTheEditorAtOnce()
{
    QFETCH(bool, fromDevicePage);
    Fixture &f = *m_fixture;
    start({makeConfig(QStringLiteral("Pen"), 1), makeConfig(QStringLiteral("Ink"), 2)});

    expectNewName(QStringLiteral("Fresh"));
    if (fromDevicePage) {
        QTest::mouseClick(f.window->devicePage()->newButton(), Qt::LeftButton);
    } else {
        QTest::mouseClick(f.window->devicePage()->moreButton(), Qt::LeftButton);
        QTest::mouseClick(f.window->localPage()->newButton(), Qt::LeftButton);
    }
    QTRY_VERIFY(f.dialogs->allHandled());
    QCOMPARE(f.page(), int(TavoWidget::LocalPage));

    // Row 0 and page 0, the first element of the store, all slots empty.
    MoreCfgWidget *local = f.window->localPage();
    QCOMPARE(local->configList()->names(), (QStringList{"Fresh", "Pen", "Ink"}));
    QCOMPARE(local->configList()->currentRow(), 0);
    QVERIFY(local->configList()->label(0)->isSelected());
    QCOMPARE(f.localModel()->currentRow(), 0);
    QCOMPARE(local->currentConfig().name, QStringLiteral("Fresh"));
    QCOMPARE(storeNames().first(), QStringLiteral("Fresh"));
    const TAVO_CONFIG_DATA_NODE stored = storeConfigs().first();
    QCOMPARE(stored.keys.size(), 27);
    for (const TAVO_KEY_DATA_NODE &key : stored.keys)
        QVERIFY(key.controlSort == 0 && key.keyValue == 0 && key.comment.isEmpty());
    QCOMPARE(local->viewSwitch()->currentIndex(), 1);

    // The editor is open on it.
    KeyCfgWidget *editor = f.window->editor();
    QVERIFY(editor->isVisible());
    QVERIFY(!editor->isFromDevice());
    QCOMPARE(editor->nameRow()->text(), QStringLiteral("Fresh"));
    QVERIFY(local->currentConfigPage()->illustration()->isHidden());
    // Laid over the page stack.
    const QWidget *pages = f.window->pageStack();
    QCOMPARE(editor->mapToGlobal(QPoint(0, 0)), pages->mapToGlobal(QPoint(0, 0)));
    QCOMPARE(editor->size(), pages->size());
    QVERIFY(f.window->isAncestorOf(editor));
}

void TestTavoWidgetLocal::cancelledNewConfigurationChangesNothing()
{
    Fixture &f = *m_fixture;
    start({makeConfig(QStringLiteral("Pen"), 1)});
    const QStringList store = storeNames();
    QTest::mouseClick(f.window->devicePage()->moreButton(), Qt::LeftButton);

    f.dialogs->expect<NewCfgDialog>(
        [](NewCfgDialog *dialog) { QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton); });
    QTest::mouseClick(f.window->localPage()->newButton(), Qt::LeftButton);
    QTRY_VERIFY(f.dialogs->allHandled());

    QCOMPARE(storeNames(), store);
    QCOMPARE(f.window->localPage()->configList()->names(), QStringList{"Pen"});
    QVERIFY(!f.window->editor()->isVisible());
}

void TestTavoWidgetLocal::newNameAlreadyStoredIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("a local configuration's") << QStringLiteral("Pen");
    QTest::newRow("a keypad configuration's, stored by the read") << QStringLiteral("Krita");
}

void TestTavoWidgetLocal::newNameAlreadyStoredIsRefused()
{
    QFETCH(QString, name);
    Fixture &f = *m_fixture;
    start({makeConfig(QStringLiteral("Pen"), 1)});
    const QStringList store = storeNames();
    QTest::mouseClick(f.window->devicePage()->moreButton(), Qt::LeftButton);

    // The dialog asks the store through the window: the name is refused
    // and the dialog stays until it is cancelled.
    QStringList refusals;
    f.dialogs->expect<NewCfgDialog>([&](NewCfgDialog *dialog) {
        MessageCatcher catcher;
        catcher.expectOne();
        QTest::keyClicks(dialog->nameField(), name);
        QTest::mouseClick(dialog->createButton(), Qt::LeftButton);
        refusals = catcher.texts;
        QVERIFY(dialog->isVisible());
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    });
    QTest::mouseClick(f.window->localPage()->newButton(), Qt::LeftButton);
    QTRY_VERIFY(f.dialogs->allHandled());

    QCOMPARE(refusals, QStringList{QStringLiteral("名称“%1”已被占用，请输入其他名称").arg(name)});
    QCOMPARE(storeNames(), store);
    QCOMPARE(f.window->localPage()->configList()->names(), QStringList{"Pen"});
    QVERIFY(!f.window->editor()->isVisible());
}

void TestTavoWidgetLocal::storeHoldsAtMostOneHundred()
{
    Fixture &f = *m_fixture;
    // 96 of one's own and the keypad's three make 99.
    QList<TAVO_CONFIG_DATA_NODE> stored;
    for (int i = 0; i < 96; ++i)
        stored.append(makeConfig(QStringLiteral("Cfg%1").arg(i), i));
    start(stored);
    QCOMPARE(storeNames().size(), 99);
    QTest::mouseClick(f.window->devicePage()->moreButton(), Qt::LeftButton);
    WAIT_FOR_LISTS(f);
    QCOMPARE(f.window->localPage()->configList()->count(), 96);

    // With 99 stored one more can be created.
    expectNewName(QStringLiteral("Last"));
    QTest::mouseClick(f.window->localPage()->newButton(), Qt::LeftButton);
    QTRY_VERIFY(f.window->editor()->isVisible());
    QCOMPARE(storeNames().size(), 100);
    QTest::mouseClick(f.window->editor()->cancelButton(), Qt::LeftButton);

    // With 100 the message comes instead of the name dialog.
    f.dialogs->expect<CustMsgDialog>([](CustMsgDialog *dialog) { clickButton(dialog, "CustMsgDialog", "ok"); });
    QTest::mouseClick(f.window->localPage()->newButton(), Qt::LeftButton);
    QTRY_VERIFY(f.dialogs->allHandled());
    QCOMPARE(f.dialogs->textsOf("CustMsgDialog"), QStringList{QStringLiteral("配置列表不能超过100套配置")});
    QCOMPARE(f.dialogs->textsOf("NewCfgDialog").size(), 1);
    QCOMPARE(storeNames().size(), 100);
    QCOMPARE(f.window->localPage()->configList()->count(), 97);
}

void TestTavoWidgetLocal::deleteLastConfigurationShowsTheEmptyState()
{
    Fixture &f = *m_fixture;
    start({makeConfig(QStringLiteral("Solo"), 1)});
    QTest::mouseClick(f.window->devicePage()->moreButton(), Qt::LeftButton);
    MoreCfgWidget *local = f.window->localPage();
    QCOMPARE(local->viewSwitch()->currentIndex(), 1);

    f.dialogs->expect<DeleteCfgDialog>(
        [](DeleteCfgDialog *dialog) { QTest::mouseClick(dialog->deleteButton(), Qt::LeftButton); });
    QTest::mouseClick(local->currentConfigPage()->deleteButton(), Qt::LeftButton);
    QTRY_VERIFY(f.dialogs->allHandled());

    QTRY_COMPARE(local->viewSwitch()->currentIndex(), 0);
    QCOMPARE(local->configList()->count(), 0);
    QCOMPARE(f.localModel()->rowCount(), 0);
    QVERIFY(local->newButton()->isHidden());
    QVERIFY(!storeNames().contains(QStringLiteral("Solo")));
    QCOMPARE(storeNames(), slotNames());
    QCOMPARE(f.page(), int(TavoWidget::LocalPage));
}

void TestTavoWidgetLocal::cancelledDeleteChangesNothing()
{
    Fixture &f = *m_fixture;
    start({makeConfig(QStringLiteral("Pen"), 1), makeConfig(QStringLiteral("Ink"), 2)});
    QTest::mouseClick(f.window->devicePage()->moreButton(), Qt::LeftButton);
    MoreCfgWidget *local = f.window->localPage();
    clickRow(local->configList(), 1);
    QCOMPARE(local->currentConfig().name, QStringLiteral("Ink"));
    const QStringList store = storeNames();

    f.dialogs->expect<DeleteCfgDialog>(
        [](DeleteCfgDialog *dialog) { QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton); });
    QTest::mouseClick(local->currentConfigPage()->deleteButton(), Qt::LeftButton);
    QTRY_VERIFY(f.dialogs->allHandled());
    QTest::qWait(50);

    QCOMPARE(storeNames(), store);
    QCOMPARE(local->configList()->names(), (QStringList{"Pen", "Ink"}));
    QCOMPARE(local->configList()->currentRow(), 1);
    QCOMPARE(local->currentConfig().name, QStringLiteral("Ink"));
    QCOMPARE(local->viewSwitch()->currentIndex(), 1);
}

void TestTavoWidgetLocal::pagesSwitchBothWays()
{
    Fixture &f = *m_fixture;
    start({});
    QTest::mouseClick(f.window->devicePage()->moreButton(), Qt::LeftButton);
    QCOMPARE(f.page(), int(TavoWidget::LocalPage));
    // No local configuration of one's own: the empty state.
    QCOMPARE(f.window->localPage()->viewSwitch()->currentIndex(), 0);
    QTest::mouseClick(f.window->localPage()->backControl(), Qt::LeftButton);
    QCOMPARE(f.page(), int(TavoWidget::DevicePage));
    QVERIFY(f.dialogs->shown().isEmpty());
}

QTEST_MAIN(TestTavoWidgetLocal)
#include "tst_tavowidget_local.moc"
