/*
 * Tests the device page widget, which has a list of the keypad's slots on the left, the current
 * slot's page in the middle and an info column on the right. Most tests fill a shared
 * ConfigListModel, attach it with setModel and show the page at the main window's 920 x 596 page
 * size. The page is then driven through mouse clicks or through the model, and the checks read
 * back selection, current row position, the record kept, key table texts, opened links, translated
 * texts and pixel geometry. Links land in a UrlRecorder instead of a browser. Translated texts
 * come from the catalog that initTestCase installs.
 */
#include "model/configlistmodel.h"
#include "model/hexcodeconvert.h"
#include "tests/support/testenvironment.h"
#include "tests/support/testrecords.h"
#include "tests/support/urlrecorder.h"
#include "ui/controls/configlabel.h"
#include "ui/controls/custborderbutton.h"
#include "ui/controls/custclicklabel.h"
#include "ui/controls/custiconbutton.h"
#include "ui/controls/custpixmaplabel.h"
#include "ui/pages/configlistwidget.h"
#include "ui/pages/keydisplayitem.h"
#include "ui/pages/keydisplaylist.h"
#include "ui/pages/tavocfgdisplaywidget.h"
#include "ui/pages/tavocfgwidget.h"
#include "ui/pages/tavoinfocolumn.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QUrl>
#include <QtTest>

namespace {

// The page stack of the main window is 920 x 596.
const QSize kPageSize(920, 596);

// Builds a record named name with three filled slots, 0x001, 0x103 and 0x703, each holding the
// modifier, key code and comment that its trailing note spells out. currentConfigKeepsEveryField
// shows that the result holds 27 slot codes in all, so the other codes are present with no
// shortcut. The macmode value selects the notation: 0 gives Ctrl+C, and
// rowsShowTheRecordInItsNotation shows that any non-zero value gives the symbol form.
TAVO_CONFIG_DATA_NODE makeConfig(const QString &name, quint8 macmode = 0)
{
    return TestRecords::make(
        name,
        {{0x001, {HexCodeConvert::Ctrl, 6, QStringLiteral("copy")}},                          // Ctrl+C
         {0x103, {HexCodeConvert::Ctrl | HexCodeConvert::Shift, 29, QStringLiteral("redo")}}, // Ctrl+Shift+Z
         {0x703, {HexCodeConvert::Alt, 61, QStringLiteral("close")}}},                        // Alt+F4
        macmode);
}

// A device page as the window leaves it after a read: a model of the
// slots, the active one current.
void fill(TavoCfgWidget &page, ConfigListModel &model, const QList<TAVO_CONFIG_DATA_NODE> &configs, int current = 0)
{
    // The model gets its configs and current row before the page is attached, so the page first
    // sees a model that already has rows and a current row. emptyStack covers attaching a model
    // with no rows.
    model.setConfigs(configs, current);
    page.setModel(&model);
}

QString shortcutShown(const CfgDisplayWidget &page, quint16 slotCode)
{
    // Goes through the slot page's key table to the row for slotCode. The tests pass only codes
    // that the table has a row for, including 0x402, which makeConfig leaves empty.
    return page.keyDisplayList()->item(slotCode)->shortcutLabel()->text();
}

QString commentShown(const CfgDisplayWidget &page, quint16 slotCode)
{
    // The comment is checked through the label's tool tip, not its text.
    return page.keyDisplayList()->item(slotCode)->commentLabel()->toolTip();
}

} // namespace

class TestTavoCfgWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // m_model is shared across the test functions, so clearing it first keeps rows and a current
    // row from one test out of the next.
    void init() { m_model.clear(); }

    void clickingARowShowsItsSlotPageFirst_data();
    void clickingARowShowsItsSlotPageFirst();
    void emptyStack();
    void currentRowPosIsTheRowInThePage_data();
    void currentRowPosIsTheRowInThePage();
    void currentConfigKeepsEveryField();
    void illustrationHiddenOnTheCurrentSlotPageOnly();

    void rowsShowTheRecordInItsNotation_data();
    void rowsShowTheRecordInItsNotation();
    void missingSlotCodeLeavesItsRow();

    void linksOpenTheWebPages_data();
    void linksOpenTheWebPages();
    void translatedTexts_data();
    void translatedTexts();
    void layoutGeometry();

private:
    // Checked once in initTestCase, where it also installs the catalog whose texts translatedTexts
    // compares against.
    TestEnvironment m_env;
    // The one model the page is attached to in each test. Tests that move the current row do it
    // here, so the page reacts as it would to the window changing the model.
    ConfigListModel m_model;
    // Takes the web pages the page opens, instead of a browser.
    UrlRecorder m_urls;
};

void TestTavoCfgWidget::initTestCase()
{
    // A failure in initTestCase stops the whole class, since the texts and labels checked later
    // depend on the environment and catalog.
    QVERIFY(m_env.isValid());
    QVERIFY(m_env.installCatalog());
}

void TestTavoCfgWidget::clickingARowShowsItsSlotPageFirst_data()
{
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("clickedRow");

    // Each row moves away from a different start row, so every row is both left and clicked once
    // across the three cases.
    QTest::newRow("row 0 to row 2") << 0 << 2;
    QTest::newRow("row 2 to row 1") << 2 << 1;
    QTest::newRow("row 1 to row 0") << 1 << 0;
}

void TestTavoCfgWidget::clickingARowShowsItsSlotPageFirst()
{
    QFETCH(int, startRow);
    QFETCH(int, clickedRow);

    TavoCfgWidget page;
    page.resize(kPageSize);
    fill(page, m_model,
         {makeConfig(QStringLiteral("Zero")), makeConfig(QStringLiteral("One")), makeConfig(QStringLiteral("Two"))},
         startRow);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // The window connects after the page was built: by the time it reacts,
    // the slot page must already show the clicked slot.
    int rowSeenByController = -1;
    QString nameSeenByController;
    // Connected after fill and setModel, so Qt calls it after the handlers the page made on
    // selectedRows earlier. It records which row and record are visible at that moment, and both
    // must already be the clicked ones.
    connect(page.configList(), &ConfigListWidget::selectedRows, &page, [&](int row) {
        rowSeenByController = m_model.currentRow();
        nameSeenByController = page.currentConfig().name;
        Q_UNUSED(row);
    });
    // The spy counts emissions, so a click that emits selectedRows twice, or not at all, fails on
    // the count below.
    QSignalSpy rows(page.configList(), &ConfigListWidget::selectedRows);

    // A non-editable row label lets the click through to the list.
    QTest::mouseClick(page.configList()->label(clickedRow), Qt::LeftButton);

    // In "row 2 to row 1", the spy holds one emission carrying 1, and the lambda saw currentRow 1
    // and the name "One", which is names().at(1).
    QCOMPARE(rows.count(), 1);
    QCOMPARE(rows.at(0).at(0).toInt(), clickedRow);
    QCOMPARE(rowSeenByController, clickedRow);
    QCOMPARE(nameSeenByController, page.configList()->names().at(clickedRow));
    // Only the clicked label ends up selected. The start row's label, such as row 0 in "row 0 to
    // row 2", must have lost its selection.
    for (int row = 0; row < 3; ++row)
        QCOMPARE(page.configList()->label(row)->isSelected(), row == clickedRow);
}

void TestTavoCfgWidget::emptyStack()
{
    TavoCfgWidget page;
    page.resize(kPageSize);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // With no model attached, currentConfig still returns a full record: an empty name and every
    // code of slotCodes(), each holding a default-constructed key.
    const TAVO_CONFIG_DATA_NODE empty = page.currentConfig();
    QVERIFY(empty.name.isEmpty());
    QCOMPARE(empty.keys.keys(), TAVO_CONFIG_DATA_NODE::slotCodes());
    for (const TAVO_KEY_DATA_NODE &key : empty.keys)
        QCOMPARE(key, TAVO_KEY_DATA_NODE());
    // Attaching a model with no rows leaves the name empty and the list without rows.
    page.setModel(&m_model);
    QVERIFY(page.currentConfig().name.isEmpty());
    QCOMPARE(page.configList()->count(), 0);

    // Both calls must be harmless when no slot page has anything shown.
    page.setIllustrationHidden(true); // nothing shown, nothing to break
    page.setIllustrationHidden(false);

    const QPoint listPos = page.configList()->mapTo(&page, QPoint(0, 0));
    // The list sits away from the page's origin, so the next comparison cannot pass just because
    // currentRowPos returns a null point. With no current row, the position given is the list's
    // own top-left.
    QVERIFY(listPos != QPoint(0, 0));
    QCOMPARE(page.currentRowPos(), listPos);
}

void TestTavoCfgWidget::currentRowPosIsTheRowInThePage_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("first row") << 0;
    QTest::newRow("last row") << 2;
}

void TestTavoCfgWidget::currentRowPosIsTheRowInThePage()
{
    QFETCH(int, row);

    TavoCfgWidget page;
    page.resize(kPageSize);
    fill(page, m_model,
         {makeConfig(QStringLiteral("Zero")), makeConfig(QStringLiteral("One")), makeConfig(QStringLiteral("Two"))});
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // The row is moved on the model, not on the list. The list follows, and currentRowPos must
    // then equal the row label's top-left mapped into the page.
    m_model.setCurrentRow(row);
    QCOMPARE(page.configList()->currentRow(), row);
    const QPoint expected = page.configList()->label(row)->mapTo(&page, QPoint(0, 0));
    QCOMPARE(page.currentRowPos(), expected);
    // Rows lie on a 52-pixel grid below the list's top: a wrong row shows here.
    const int offset = expected.y() - page.configList()->mapTo(&page, QPoint(0, 0)).y();
    // For row 2 the label must start 104 to 155 pixels below the list's top. A position taken from
    // row 1 would land at 52 to 103 and fail.
    QVERIFY2(offset >= 52 * row && offset < 52 * (row + 1), qPrintable(QString::number(offset)));
}

void TestTavoCfgWidget::currentConfigKeepsEveryField()
{
    // macmode 1, cfgIndex 2 and duration 750 are fields that makeConfig does not set here. Each
    // one surviving into currentConfig shows the page keeps the whole record, not only the name
    // and keys.
    TAVO_CONFIG_DATA_NODE config = makeConfig(QStringLiteral("Paint"), 1);
    config.cfgIndex = 2;
    config.duration = 750;

    TavoCfgWidget page;
    // The page is never shown. Only the data path from the model to currentConfig is under test.
    fill(page, m_model, {makeConfig(QStringLiteral("Zero")), config}, 1);

    // Changing the caller's copy afterwards does not reach the page.
    config.keys[0x001].comment = QStringLiteral("changed");

    const TAVO_CONFIG_DATA_NODE shown = page.currentConfig();
    QCOMPARE(shown.name, QStringLiteral("Paint"));
    QCOMPARE(shown.cfgIndex, quint16(2));
    QCOMPARE(shown.duration, quint16(750));
    QCOMPARE(shown.macmode, quint8(1));
    // 27 is the three filled slots plus the unfilled codes the record was built with.
    QCOMPARE(shown.keys.size(), 27);
    QCOMPARE(shown.keys.value(0x001).comment, QStringLiteral("copy"));
    QCOMPARE(shown.keys.value(0x703), (TAVO_KEY_DATA_NODE{HexCodeConvert::Alt, 61, QStringLiteral("close")}));
}

void TestTavoCfgWidget::illustrationHiddenOnTheCurrentSlotPageOnly()
{
    TavoCfgWidget page;
    page.resize(kPageSize);
    fill(page, m_model,
         {makeConfig(QStringLiteral("Zero")), makeConfig(QStringLiteral("One")), makeConfig(QStringLiteral("Two"))}, 1);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // The slot page pointer is taken once and used after the row change. The same object is
    // refilled, so its illustration can be checked again.
    TavoCfgDisplayWidget *slotPage = page.currentSlotPage();
    QVERIFY(slotPage->illustration()->isVisible());

    page.setIllustrationHidden(true);
    // Once hidden, the illustration must stay hidden even after the page is refilled from another
    // row.
    QVERIFY(slotPage->illustration()->isHidden());
    // The page is refilled from another row: the picture stays hidden
    // while the editor covers it.
    m_model.setCurrentRow(2);
    // setCurrentRow(2) refills the slot page, and the picture must not come back until
    // setIllustrationHidden(false) is called.
    QVERIFY(slotPage->illustration()->isHidden());

    page.setIllustrationHidden(false);
    QVERIFY(slotPage->illustration()->isVisible());
}

void TestTavoCfgWidget::rowsShowTheRecordInItsNotation_data()
{
    QTest::addColumn<quint8>("macmode");
    QTest::addColumn<quint16>("slotCode");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("slotLabel");

    // Windows rows join the modifiers and the key with '+' inside the brackets. Mac rows use
    // modifier symbols with no separator. The last column is the row's slot label, which is fixed
    // per slot code.
    QTest::newRow("windows, one modifier") << quint8(0) << quint16(0x001) << QStringLiteral("【Ctrl+C】")
                                           << QStringLiteral("copy") << QStringLiteral("A（单击）");
    QTest::newRow("windows, two modifiers") << quint8(0) << quint16(0x103) << QStringLiteral("【Ctrl+Shift+Z】")
                                            << QStringLiteral("redo") << QStringLiteral("S + B");
    QTest::newRow("mac, one modifier") << quint8(1) << quint16(0x001) << QStringLiteral("【⌃C】")
                                       << QStringLiteral("copy") << QStringLiteral("A（单击）");
    QTest::newRow("mac, two modifiers, no plus") << quint8(1) << quint16(0x103) << QStringLiteral("【⌃⇧Z】")
                                                 << QStringLiteral("redo") << QStringLiteral("S + B");
    // macmode 7 shows the symbol notation is chosen for any non-zero value, not only for 1.
    QTest::newRow("mac mode any non-zero value") << quint8(7) << quint16(0x703) << QStringLiteral("【⌥F4】")
                                                 << QStringLiteral("close") << QStringLiteral("S+摇杆下摇");
    // makeConfig leaves 0x402 without a record, so both the shortcut and the comment are empty
    // strings, and the brackets are left out too.
    QTest::newRow("empty slot, no brackets")
        << quint8(0) << quint16(0x402) << QString() << QString() << QStringLiteral("摇杆左摇");
}

void TestTavoCfgWidget::rowsShowTheRecordInItsNotation()
{
    QFETCH(quint8, macmode);
    QFETCH(quint16, slotCode);
    QFETCH(QString, shortcut);
    QFETCH(QString, comment);
    QFETCH(QString, slotLabel);

    // The slot page is used on its own and never shown. setConfig alone fills its key table.
    TavoCfgDisplayWidget slotPage;
    slotPage.setConfig(makeConfig(QStringLiteral("Paint"), macmode));

    QCOMPARE(shortcutShown(slotPage, slotCode), shortcut);
    QCOMPARE(commentShown(slotPage, slotCode), comment);
    QCOMPARE(slotPage.keyDisplayList()->item(slotCode)->slotLabel(), slotLabel);
}

void TestTavoCfgWidget::missingSlotCodeLeavesItsRow()
{
    TavoCfgDisplayWidget slotPage;
    slotPage.setConfig(makeConfig(QStringLiteral("First")));
    // The first record fills 0x703, so its row shows Alt+F4 before the second record arrives.
    QCOMPARE(shortcutShown(slotPage, 0x703), QStringLiteral("【Alt+F4】"));

    TAVO_CONFIG_DATA_NODE second = makeConfig(QStringLiteral("Second"));
    // The second record lacks 0x703 entirely and changes 0x001 to Win with key code 7.
    second.keys.remove(0x703);
    second.keys[0x001] = {HexCodeConvert::Win, 7, QStringLiteral("desktop")}; // Win+D
    slotPage.setConfig(second);

    // The S + H row still shows the first record; the others the second.
    QCOMPARE(shortcutShown(slotPage, 0x703), QStringLiteral("【Alt+F4】"));
    // The 0x703 row keeps both the shortcut and the comment of the first record. setConfig
    // rewrites only the rows whose codes appear in the record given.
    QCOMPARE(commentShown(slotPage, 0x703), QStringLiteral("close"));
    QCOMPARE(shortcutShown(slotPage, 0x001), QStringLiteral("【Win+D】"));
    QCOMPARE(commentShown(slotPage, 0x001), QStringLiteral("desktop"));
    // The record kept is the one given, without the slot.
    QCOMPARE(slotPage.config().name, QStringLiteral("Second"));
    // config() returns the record as given: the 0x703 entry still shown from the first record is
    // not filled back into it.
    QVERIFY(!slotPage.config().keys.contains(0x703));
}

void TestTavoCfgWidget::linksOpenTheWebPages_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QUrl>("url");

    // Each row pairs a button's object name in the slot page with the URL that TavoInfoColumn
    // reports for it.
    QTest::newRow("about tavo") << QStringLiteral("aboutButton") << TavoInfoColumn::productPageUrl();
    QTest::newRow("course") << QStringLiteral("courseButton") << TavoInfoColumn::tutorialPageUrl();
}

void TestTavoCfgWidget::linksOpenTheWebPages()
{
    QFETCH(QString, button);
    QFETCH(QUrl, url);

    TavoCfgWidget page;
    page.resize(kPageSize);
    fill(page, m_model, {makeConfig(QStringLiteral("Zero"))});
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // m_urls is a member shared by both data rows, so it is emptied before the click. The
    // comparison then demands exactly this one URL.
    m_urls.urls.clear();
    auto *link = page.currentSlotPage()->findChild<CustIconButton *>(button);
    QVERIFY(link);
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(m_urls.urls, QList<QUrl>{url});
    QVERIFY(url.isValid());
    QCOMPARE(url.scheme(), QStringLiteral("https"));
    // The two pages must differ, or both rows could pass with both buttons opening the same URL.
    QVERIFY(TavoInfoColumn::productPageUrl() != TavoInfoColumn::tutorialPageUrl());
}

void TestTavoCfgWidget::translatedTexts_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("text");

    // The first column encodes a lookup. A plain name is a widget whose own text is compared.
    // "a/b" means the QLabel named b inside widget a. A trailing "@tip" compares the tool tip
    // instead.
    QTest::newRow("title") << QStringLiteral("titleLabel") << QStringLiteral("Tavo配置");
    QTest::newRow("more cfg") << QStringLiteral("moreButton/text") << QStringLiteral("更多配置");
    QTest::newRow("new cfg") << QStringLiteral("newButton/text") << QStringLiteral("新建配置");
    QTest::newRow("refresh tool tip") << QStringLiteral("refreshControl@tip") << QStringLiteral("重新读取Tavo配置");
    QTest::newRow("description") << QStringLiteral("descriptionLabel")
                                 << QStringLiteral("*本页面为Tavo内配置，点击【编辑】可进行修改并同步生效");
    QTest::newRow("applying") << QStringLiteral("statusLabel") << QStringLiteral("应用中");
    QTest::newRow("edit config") << QStringLiteral("editButton") << QStringLiteral("编辑");
    QTest::newRow("about tavo") << QStringLiteral("aboutButton/text") << QStringLiteral("关于Tavo");
    QTest::newRow("course") << QStringLiteral("courseButton/text") << QStringLiteral("使用教程");
    QTest::newRow("reset config") << QStringLiteral("resetButton/text") << QStringLiteral("恢复初始设置");
    QTest::newRow("version") << QStringLiteral("versionLabel") << QStringLiteral("版本号：V2.0");
}

void TestTavoCfgWidget::translatedTexts()
{
    QFETCH(QString, objectName);
    QFETCH(QString, text);

    TavoCfgWidget page;
    fill(page, m_model, {makeConfig(QStringLiteral("Zero"))});
    // The page is never shown. prepare() is called on the slot page before its texts are looked
    // up.
    page.currentSlotPage()->prepare();

    const bool toolTip = objectName.endsWith(QLatin1String("@tip"));
    // "refreshControl@tip" gives toolTip true and the path ["refreshControl"]. "moreButton/text"
    // gives ["moreButton", "text"], the QLabel named text inside moreButton.
    const QStringList path = objectName.section(QLatin1Char('@'), 0, 0).split(QLatin1Char('/'));
    // findChild searches all descendants, so widgets of the slot page and the info column are
    // found from the top page.
    QObject *object = page.findChild<QWidget *>(path.at(0));
    QVERIFY2(object, qPrintable(path.at(0)));
    if (path.size() > 1)
        object = object->findChild<QLabel *>(path.at(1));
    QVERIFY(object);

    QString shown;
    // A QLabel is tried before a QPushButton. An object that is neither leaves shown empty, and
    // the comparison then fails with it.
    if (toolTip)
        shown = qobject_cast<QWidget *>(object)->toolTip();
    else if (auto *label = qobject_cast<QLabel *>(object))
        shown = label->text();
    else if (auto *button = qobject_cast<QPushButton *>(object))
        shown = button->text();
    QCOMPARE(shown, text);
}

void TestTavoCfgWidget::layoutGeometry()
{
    TavoCfgWidget page;
    page.resize(kPageSize);
    fill(page, m_model,
         {makeConfig(QStringLiteral("Zero")), makeConfig(QStringLiteral("One")), makeConfig(QStringLiteral("Two"))});
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // Gives a widget's rectangle in page coordinates, its top-left mapped through every parent.
    auto at = [&](QWidget *w) { return QRect(w->mapTo(&page, QPoint(0, 0)), w->size()); };

    // Left column: list 176 x 156 below 18 + 20 + 62 pixels; the two buttons
    // 24 pixels in, 12 apart, 76 above the bottom.
    QCOMPARE(at(page.configList()), QRect(0, 100, 176, 156));
    // The new button's top is 596 - 76 - 28 = 492. The more button sits 12 pixels and one 28-pixel
    // button higher, at 452.
    QCOMPARE(at(page.newButton()), QRect(24, 596 - 76 - 28, 120, 28));
    QCOMPARE(at(page.moreButton()), QRect(24, 596 - 76 - 28 - 12 - 28, 120, 28));
    QCOMPARE(at(page.refreshControl()).size(), QSize(16, 16));
    // The slot page runs from x 199 to the right edge, 721 pixels wide, over the full 596 height.
    QCOMPARE(at(page.currentSlotPage()), QRect(199, 0, 920 - 199, 596));

    // Slot page: description, table centred in the 460 column, the status
    // row 36 pixels above the bottom.
    TavoCfgDisplayWidget *slotPage = page.currentSlotPage();
    // The description's width is not fixed. Only its position and its 12-pixel height are checked.
    QCOMPARE(at(slotPage->descriptionLabel()), QRect(199, 24, slotPage->descriptionLabel()->width(), 12));
    // The table starts at (214, 51), is 430 wide and 596 - 51 - 12 - 28 - 36 = 469 high.
    QCOMPARE(at(slotPage->keyDisplayList()), QRect(199 + 15, 24 + 12 + 15, 430, 596 - 51 - 12 - 28 - 36));
    // The edit button's right edge lines up with the table's: x is 214 + 430 - 84 = 560, and y is
    // 596 - 36 - 28 = 532.
    QCOMPARE(at(slotPage->editButton()), QRect(199 + 15 + 430 - 84, 596 - 36 - 28, 84, 28));
    QCOMPARE(at(slotPage->statusLabel()).height(), 28);

    // Right column: links and reset 16 pixels from the right edge, picture
    // 230 x 413 centred in the column.
    const QRect about = at(slotPage->infoColumn()->aboutButton());
    QCOMPARE(about.top(), 18);
    // QRect::right() is left + width - 1, hence the extra 1. A right() of 903 leaves 16 pixels
    // free at the right of the 920-wide page.
    QCOMPARE(about.right(), 920 - 16 - 1);
    QCOMPARE(at(slotPage->infoColumn()->courseButton()).right(), 920 - 16 - 1);
    QCOMPARE(at(slotPage->infoColumn()->versionLabel()).bottom(), 596 - 17 - 1);
    QCOMPARE(at(slotPage->resetButton()).right(), 920 - 16 - 1);
    const QRect picture = at(slotPage->illustration());
    QCOMPARE(picture.size(), QSize(230, 413));
    const int columnLeft = 199 + 460;
    // The column spans 659 to 904, so its centre is 659 + 245 / 2 = 781 in integer division. The
    // tolerance of 1 absorbs the rounding of an odd width.
    QVERIFY(qAbs(picture.center().x() - (columnLeft + (920 - 16 - columnLeft) / 2)) <= 1);
}

// QTEST_MAIN starts a widget application, which these tests need to show pages and send mouse
// clicks.
QTEST_MAIN(TestTavoCfgWidget)
#include "tst_tavocfgwidget.moc"
