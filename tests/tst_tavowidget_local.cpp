// Local configurations: creating one (and the store's capacity), deleting
// one, switching between the device page and the local page, and files of
// configurations in and out through the page's "Import…" and "Export…".

#include "tests/tst_tavowidget_harness.h"

#include "store/configfile.h"
#include "tests/support/messagecatcher.h"
#include "tests/support/testfiles.h"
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

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace ControllerTest;

class TestTavoWidgetLocal : public QObject
{
    Q_OBJECT

private slots:
    // Builds a fresh Fixture before every test, so no window, store or dialog expectation carries
    // over from the test before.
    void init();
    // Qt Test calls this after every test function, including one whose check failed, so the
    // fixture is always ended.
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
    void importFromThePage_data();
    void importFromThePage();
    void exportFromThePage_data();
    void exportFromThePage();
    void fileLinksFollowTheList();

private:
    // Seeds the store, opens the window and waits for the device page; each test here calls it
    // before touching the window, so all start from the page the read ends on.
    void start(const QList<TAVO_CONFIG_DATA_NODE> &stored);
    // Queues a handler for the next NewCfgDialog that types the name and presses create; a test
    // confirms it ran through allHandled.
    void expectNewName(const QString &name);
    // The window's file dialog answered with path (empty: cancelled); each
    // question's kind and starting point is kept in m_asked.
    void answerFileDialog(const QString &path);

    // One question the window's file chooser received, as recorded by answerFileDialog.
    struct Asked
    {
        // True for a save question (export), false for an open question (import).
        bool save = false;
        // The starting folder or file path the window offered.
        QString suggested;
    };
    // Cleared by every answerFileDialog call, so its size counts only the questions asked since
    // the latest answer; the import and export tests compare it with 1.
    QList<Asked> m_asked;

    // Replaced in init and ended in cleanup, one per test.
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
    // Seeding before startWindow lets the first read find the seeded configurations beside the
    // keypad's.
    seedStore(stored);
    f.startWindow();
    WAIT_FOR_DEVICE_PAGE(f);
    QApplication::setActiveWindow(f.window.get());
}

void TestTavoWidgetLocal::expectNewName(const QString &name)
{
    // The callback runs when the dialog shows, which can be after the click that opens it has
    // returned.
    m_fixture->dialogs->expect<NewCfgDialog>([name](NewCfgDialog *dialog) {
        QTest::keyClicks(dialog->nameField(), name);
        QTest::mouseClick(dialog->createButton(), Qt::LeftButton);
    });
}

void TestTavoWidgetLocal::answerFileDialog(const QString &path)
{
    // Without this clear, questions from an earlier answer would still be counted by the next size
    // check.
    m_asked.clear();
    // The chooser stands in for the window's file dialog: it answers every question with the same
    // path, but records only questions parented to the window.
    m_fixture->window->setFileChooser([this, path](QWidget *parent, bool save, const QString &suggested) {
        // Asked over the window.
        if (parent == m_fixture->window.get())
            m_asked.append({save, suggested});
        return path;
    });
}

void TestTavoWidgetLocal::newConfigurationOpensTheEditorAtOnce_data()
{
    // The two rows open the same name dialog by two routes, so both must end the same way.
    QTest::addColumn<bool>("fromDevicePage");
    QTest::newRow("local page's new button") << false;
    QTest::newRow("device page's new cfg") << true;
}

void TestTavoWidgetLocal::newConfigurationOpensTheEditorAtOnce()
{
    QFETCH(bool, fromDevicePage);
    Fixture &f = *m_fixture;
    // Two configurations already stored, so the new one's place in the list can be checked against
    // them.
    start({makeConfig(QStringLiteral("Pen"), 1), makeConfig(QStringLiteral("Ink"), 2)});

    expectNewName(QStringLiteral("Fresh"));
    if (fromDevicePage) {
        QTest::mouseClick(f.window->devicePage()->newButton(), Qt::LeftButton);
    } else {
        // The local page's new button is only reachable after "more" has switched to the local
        // page.
        QTest::mouseClick(f.window->devicePage()->moreButton(), Qt::LeftButton);
        QTest::mouseClick(f.window->localPage()->newButton(), Qt::LeftButton);
    }
    // Polls until the queued name handler has run, since the dialog may show after the click
    // returns.
    QTRY_VERIFY(f.dialogs->allHandled());
    QCOMPARE(f.page(), int(TavoWidget::LocalPage));

    // Row 0 and page 0, the first element of the store, all slots empty.
    MoreCfgWidget *local = f.window->localPage();
    // The new configuration goes in front of the seeded ones, so the list reads Fresh, Pen, Ink.
    QCOMPARE(local->configList()->names(), (QStringList{"Fresh", "Pen", "Ink"}));
    QCOMPARE(local->configList()->currentRow(), 0);
    QVERIFY(local->configList()->label(0)->isSelected());
    QCOMPARE(f.localModel()->currentRow(), 0);
    QCOMPARE(local->currentConfig().name, QStringLiteral("Fresh"));
    QCOMPARE(storeNames().first(), QStringLiteral("Fresh"));
    const TAVO_CONFIG_DATA_NODE stored = storeConfigs().first();
    // All 27 key records exist and each has a zero control sort, a zero key value and no comment,
    // so every slot starts blank.
    QCOMPARE(stored.keys.size(), 27);
    for (const TAVO_KEY_DATA_NODE &key : stored.keys)
        QVERIFY(key.controlSort == 0 && key.keyValue == 0 && key.comment.isEmpty());
    // Index 1 of the view switch shows a configuration; index 0 is the empty state.
    QCOMPARE(local->viewSwitch()->currentIndex(), 1);

    // The editor is open on it.
    KeyCfgWidget *editor = f.window->editor();
    QVERIFY(editor->isVisible());
    // The editor works on a local configuration, not on one read from the keypad.
    QVERIFY(!editor->isFromDevice());
    QCOMPARE(editor->nameRow()->text(), QStringLiteral("Fresh"));
    QVERIFY(local->currentConfigPage()->illustration()->isHidden());
    // Laid over the page stack.
    const QWidget *pages = f.window->pageStack();
    // Same global origin and same size mean the editor covers the page stack exactly, and the next
    // check shows it is inside the window rather than a window of its own.
    QCOMPARE(editor->mapToGlobal(QPoint(0, 0)), pages->mapToGlobal(QPoint(0, 0)));
    QCOMPARE(editor->size(), pages->size());
    QVERIFY(f.window->isAncestorOf(editor));
}

void TestTavoWidgetLocal::cancelledNewConfigurationChangesNothing()
{
    Fixture &f = *m_fixture;
    start({makeConfig(QStringLiteral("Pen"), 1)});
    // A snapshot taken before the dialog, compared afterwards to prove the cancel left the store
    // alone.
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
    // "Krita" is not seeded here; it is the keypad's first slot name, which the read adds to the
    // store, so both kinds of stored name are refused.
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
        // The catcher collects the message the refused create brings up; its texts are copied out
        // before the handler returns.
        MessageCatcher catcher;
        catcher.expectOne();
        QTest::keyClicks(dialog->nameField(), name);
        QTest::mouseClick(dialog->createButton(), Qt::LeftButton);
        refusals = catcher.texts;
        // A refused create leaves the dialog open, so the handler has to cancel it itself or
        // allHandled would never hold.
        QVERIFY(dialog->isVisible());
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    });
    QTest::mouseClick(f.window->localPage()->newButton(), Qt::LeftButton);
    QTRY_VERIFY(f.dialogs->allHandled());

    // The refusal quotes the typed name through %1.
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
    // The local page lists only the 96 seeded configurations; the keypad's three belong to the
    // device page.
    QCOMPARE(f.window->localPage()->configList()->count(), 96);

    // With 99 stored one more can be created.
    expectNewName(QStringLiteral("Last"));
    QTest::mouseClick(f.window->localPage()->newButton(), Qt::LeftButton);
    QTRY_VERIFY(f.window->editor()->isVisible());
    QCOMPARE(storeNames().size(), 100);
    // Cancelling the editor keeps "Last" in the store, which therefore stays at 100 for the next
    // click.
    QTest::mouseClick(f.window->editor()->cancelButton(), Qt::LeftButton);

    // With 100 the message comes instead of the name dialog.
    f.dialogs->expect<CustMsgDialog>([](CustMsgDialog *dialog) { clickButton(dialog, "CustMsgDialog", "ok"); });
    QTest::mouseClick(f.window->localPage()->newButton(), Qt::LeftButton);
    QTRY_VERIFY(f.dialogs->allHandled());
    QCOMPARE(f.dialogs->textsOf("CustMsgDialog"), QStringList{QStringLiteral("配置列表不能超过100套配置")});
    // The name dialog was shown once, for "Last", and not for the refused second click.
    QCOMPARE(f.dialogs->textsOf("NewCfgDialog").size(), 1);
    QCOMPARE(storeNames().size(), 100);
    // 96 seeded plus "Last" give 97 rows, though the store holds 100.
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
    // The delete goes through the shown configuration's page and is confirmed in the dialog.
    QTest::mouseClick(local->currentConfigPage()->deleteButton(), Qt::LeftButton);
    QTRY_VERIFY(f.dialogs->allHandled());

    // QTRY because the switch to the empty state may come after the dialog has closed.
    QTRY_COMPARE(local->viewSwitch()->currentIndex(), 0);
    QCOMPARE(local->configList()->count(), 0);
    QCOMPARE(f.localModel()->rowCount(), 0);
    QVERIFY(local->newButton()->isHidden());
    QVERIFY(!storeNames().contains(QStringLiteral("Solo")));
    // With "Solo" gone the store holds exactly the keypad's slot names.
    QCOMPARE(storeNames(), slotNames());
    QCOMPARE(f.page(), int(TavoWidget::LocalPage));
}

void TestTavoWidgetLocal::cancelledDeleteChangesNothing()
{
    Fixture &f = *m_fixture;
    start({makeConfig(QStringLiteral("Pen"), 1), makeConfig(QStringLiteral("Ink"), 2)});
    QTest::mouseClick(f.window->devicePage()->moreButton(), Qt::LeftButton);
    MoreCfgWidget *local = f.window->localPage();
    // Row 1 is selected so that a cancel which reset the selection to row 0 would be caught below.
    clickRow(local->configList(), 1);
    QCOMPARE(local->currentConfig().name, QStringLiteral("Ink"));
    const QStringList store = storeNames();

    f.dialogs->expect<DeleteCfgDialog>(
        [](DeleteCfgDialog *dialog) { QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton); });
    QTest::mouseClick(local->currentConfigPage()->deleteButton(), Qt::LeftButton);
    QTRY_VERIFY(f.dialogs->allHandled());
    // Lets any queued reaction to the cancel run first, since the checks that follow prove an
    // absence.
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
    // Nothing seeded, so the store holds only the keypad's three, none of which the local page
    // lists.
    start({});
    QTest::mouseClick(f.window->devicePage()->moreButton(), Qt::LeftButton);
    QCOMPARE(f.page(), int(TavoWidget::LocalPage));
    // No local configuration of one's own: the empty state.
    QCOMPARE(f.window->localPage()->viewSwitch()->currentIndex(), 0);
    QTest::mouseClick(f.window->localPage()->backControl(), Qt::LeftButton);
    QCOMPARE(f.page(), int(TavoWidget::DevicePage));
    // Neither switch shows any dialog.
    QVERIFY(f.dialogs->shown().isEmpty());
}

void TestTavoWidgetLocal::importFromThePage_data()
{
    QTest::addColumn<QByteArray>("file");
    // The local page's list afterwards, and its current row.
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("current");
    // The toast or the message that tells the outcome (one of them).
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("message");

    // Builds one file entry from a made configuration through Json::configToVariant.
    const auto entry = [](const QString &name, int seed) {
        return QJsonObject::fromVariantMap(Json::configToVariant(makeConfig(name, seed)));
    };
    // Wraps entries in the file's format object; version defaults to 1, the version the accepted
    // rows use.
    const auto file = [](const QJsonArray &configurations, int version = 1) {
        return QJsonDocument(QJsonObject{{"format", "tavokit-configurations"},
                                         {"version", version},
                                         {"configurations", configurations}})
            .toJson();
    };
    QJsonObject nameless = entry(QStringLiteral("X"), 5);
    // An otherwise whole entry with its name emptied, so it is refused for that reason alone.
    nameless.insert(QStringLiteral("name"), QString());

    // The page starts with Pen and Ink; Pen-01 and Brush are added, the toast counts 2 of 3, and
    // the third entry, made by the same call as the seeded Pen, adds no row.
    QTest::newRow("all imported, a taken name derived")
        << file({entry("Pen", 7), entry("Brush", 8), entry("Pen", 1)}) << QStringList{"Pen", "Ink", "Pen-01", "Brush"}
        << "Pen-01" << QStringLiteral("3 套配置中已导入 2 套") << QString();
    // The refused entry is named by its position in the file; with any entry refused the outcome
    // comes as a message, not a toast.
    QTest::newRow("a bad entry left out, with its reason")
        << file({nameless, entry("Brush", 8)}) << QStringList{"Pen", "Ink", "Brush"} << "Brush" << QString()
        << QStringLiteral("2 套配置中有 1 套未导入\n第 1 项：名称为空");
    // Three entries are refused, but the message lists the first reason and ends with an ellipsis
    // line.
    QTest::newRow("more reasons than the message has room for")
        << file({nameless, entry("Brush", 8), nameless, nameless}) << QStringList{"Pen", "Ink", "Brush"} << "Brush"
        << QString() << QStringLiteral("4 套配置中有 3 套未导入\n第 1 项：名称为空\n…");
    // A version 2 file imports nothing, not even its valid entry, and the message names the
    // version.
    QTest::newRow("a newer file refused as a whole")
        << file({entry("Brush", 8)}, 2) << QStringList{"Pen", "Ink"} << "Pen" << QString()
        << QStringLiteral("该文件由更新版本的 Tavokit 创建（格式版本 2）；当前 Tavokit 只能读取版本 1 "
                          "及更早的文件，请更新 Tavokit 后再导入");
    // Bytes that are not JSON bring a message carrying the parser's error and its offset.
    QTest::newRow("not a file of configurations")
        << QByteArray("<html></html>") << QStringList{"Pen", "Ink"} << "Pen" << QString()
        << QStringLiteral("这不是 JSON 文档（第 1 字节处：illegal value）");
    // Empty bytes write no file and leave the path empty, so the chooser reports a cancel: no
    // toast, no message, no change.
    QTest::newRow("cancelled") << QByteArray() << QStringList{"Pen", "Ink"} << "Pen" << QString() << QString();
}

void TestTavoWidgetLocal::importFromThePage()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, listed);
    QFETCH(QString, current);
    QFETCH(QString, toast);
    QFETCH(QString, message);
    Fixture &f = *m_fixture;
    start({makeConfig(QStringLiteral("Pen"), 1), makeConfig(QStringLiteral("Ink"), 2)});
    QTest::mouseClick(f.window->devicePage()->moreButton(), Qt::LeftButton);
    MoreCfgWidget *local = f.window->localPage();
    const QList<TAVO_CONFIG_DATA_NODE> before = storeConfigs();

    QTemporaryDir dir;
    // The empty file column stands for a cancelled question, not for an empty file on disk.
    const QString path = file.isEmpty() ? QString() : dir.filePath(QStringLiteral("shared.json"));
    if (!path.isEmpty())
        QVERIFY(TestFiles::writeBytes(path, file));
    answerFileDialog(path);
    // Only rows that end in a message queue a handler to press its ok; a toast needs none.
    if (!message.isEmpty())
        f.dialogs->expect<CustMsgDialog>([](CustMsgDialog *dialog) { clickButton(dialog, "CustMsgDialog", "ok"); });
    QTest::mouseClick(local->importControl(), Qt::LeftButton);
    // QTRY because the chooser may be asked after the click returns.
    QTRY_COMPARE(m_asked.size(), 1);
    QVERIFY(!m_asked.first().save);
    // The first question starts in the documents folder.
    QCOMPARE(m_asked.first().suggested, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (!toast.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(f.dialogs->textsOf("CustToastDialog"), QStringList{toast}, 3000);
    QTRY_VERIFY(f.dialogs->allHandled());
    QTest::qWait(50);
    QCOMPARE(f.dialogs->textsOf("CustMsgDialog"), message.isEmpty() ? QStringList() : QStringList{message});
    if (toast.isEmpty())
        QVERIFY(f.dialogs->textsOf("CustToastDialog").isEmpty());

    QCOMPARE(local->configList()->names(), listed);
    QCOMPARE(local->currentConfig().name, current);
    QCOMPARE(f.page(), int(TavoWidget::LocalPage));
    // The store holds what the page lists, and what it held before is
    // unchanged in front.
    const QList<TAVO_CONFIG_DATA_NODE> after = storeConfigs();
    QCOMPARE(SeededConfig::entriesOf(after.mid(0, before.size())), SeededConfig::entriesOf(before));
    // The listed rows include the two seeded ones, so the store grows by the new rows only: in the
    // first row it grows by 4 - 2 = 2, Pen-01 and Brush.
    QCOMPARE(after.size(), before.size() + listed.size() - 2);
    // A second question starts where the file was taken from.
    if (!path.isEmpty()) {
        // The second question is cancelled; only the folder it starts in matters.
        answerFileDialog(QString());
        QTest::mouseClick(local->importControl(), Qt::LeftButton);
        QTRY_COMPARE(m_asked.size(), 1);
        // It starts in the folder of the imported file, no longer in the documents folder.
        QCOMPARE(m_asked.first().suggested, dir.path());
    }
}

void TestTavoWidgetLocal::exportFromThePage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("suggestedFile");
    QTest::newRow("its name") << "Ink"
                              << "Ink.json";
    // Characters a file name cannot hold are each replaced by an underscore.
    QTest::newRow("what a file name cannot hold") << "a/b:c*"
                                                  << "a_b_c_.json";
    // A leading dot would make a hidden file on Unix-like systems, so the suggestion gets a
    // prefix.
    QTest::newRow("a name that would hide the file") << ".rc"
                                                     << "tavo.rc.json";
}

void TestTavoWidgetLocal::exportFromThePage()
{
    QFETCH(QString, name);
    QFETCH(QString, suggestedFile);
    Fixture &f = *m_fixture;
    const TAVO_CONFIG_DATA_NODE shared = makeConfig(name, 2);
    start({makeConfig(QStringLiteral("Pen"), 1), shared});
    QTest::mouseClick(f.window->devicePage()->moreButton(), Qt::LeftButton);
    MoreCfgWidget *local = f.window->localPage();
    // Row 1 is shown, so the export must take the shown configuration and not the first one.
    clickRow(local->configList(), 1);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.json"));
    answerFileDialog(path);
    QTest::mouseClick(local->exportControl(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(f.dialogs->textsOf("CustToastDialog"), QStringList{QStringLiteral("已导出 1 套配置")},
                              3000);
    QCOMPARE(m_asked.size(), 1);
    QVERIFY(m_asked.first().save);
    // The first save question suggests the derived file name in the documents folder.
    QCOMPARE(m_asked.first().suggested,
             QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(suggestedFile));

    // The shown configuration, and only it, every field as stored.
    const ConfigFile::Contents contents = ConfigFile::read(path);
    QVERIFY(contents.isValid());
    QVERIFY(contents.rejected.isEmpty());
    QCOMPARE(SeededConfig::entriesOf(contents.configs), QStringList{name + QStringLiteral(":2")});

    // Into a folder that is not there: the message says why, nothing else
    // happens.
    const QString nowhere = dir.filePath(QStringLiteral("gone/out.json"));
    answerFileDialog(nowhere);
    f.dialogs->expect<CustMsgDialog>([](CustMsgDialog *dialog) { clickButton(dialog, "CustMsgDialog", "ok"); });
    QTest::mouseClick(local->exportControl(), Qt::LeftButton);
    QTRY_VERIFY(f.dialogs->allHandled());
    // Asked again where the last file went.
    QCOMPARE(m_asked.size(), 1);
    // The second question starts in the folder of the last export, keeping the derived file name.
    QCOMPARE(m_asked.first().suggested, QDir(dir.path()).filePath(suggestedFile));
    const QStringList messages = f.dialogs->textsOf("CustMsgDialog");
    QCOMPARE(messages.size(), 1);
    // Either separator form of the path is accepted, since on Windows the native form differs from
    // the one given.
    QVERIFY2(messages.first().startsWith(QStringLiteral("无法写入 %1").arg(QDir::toNativeSeparators(nowhere))) ||
                 messages.first().startsWith(QStringLiteral("无法写入 %1").arg(nowhere)),
             qPrintable(messages.first()));
    // The failed export creates neither the file nor its folder.
    QVERIFY(!QFile::exists(nowhere));
}

void TestTavoWidgetLocal::fileLinksFollowTheList()
{
    Fixture &f = *m_fixture;
    start({makeConfig(QStringLiteral("Solo"), 1)});
    QTest::mouseClick(f.window->devicePage()->moreButton(), Qt::LeftButton);
    MoreCfgWidget *local = f.window->localPage();
    QVERIFY(local->importControl()->isVisible());
    QVERIFY(local->exportControl()->isVisible());
    // Under the new button, which keeps its place.
    QVERIFY(local->importControl()->geometry().top() >= local->newButton()->geometry().bottom());
    // The new button keeps a fixed 120 by 28 place at x 24, its bottom 76 pixels above the page's
    // bottom: on a 600 pixel page its top is at 600 - 76 - 28 = 496.
    QCOMPARE(local->newButton()->geometry(), QRect(24, local->height() - 76 - 28, 120, 28));

    // Nothing to export in the empty state; importing still can be done.
    f.dialogs->expect<DeleteCfgDialog>(
        [](DeleteCfgDialog *dialog) { QTest::mouseClick(dialog->deleteButton(), Qt::LeftButton); });
    // Deleting the only configuration brings the empty state.
    QTest::mouseClick(local->currentConfigPage()->deleteButton(), Qt::LeftButton);
    QTRY_COMPARE(local->viewSwitch()->currentIndex(), 0);
    QVERIFY(local->importControl()->isVisible());
    QVERIFY(!local->exportControl()->isVisible());
}

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestTavoWidgetLocal)
#include "tst_tavowidget_local.moc"
