/*
 * Exercises MoreCfgWidget, the page that lists local configurations, against a ConfigListModel.
 * The page switches between an empty view (index 0 of its view switch) and a configuration view
 * (index 1) as the model gains or loses rows. It marks the model's current row in its list and
 * shows that row's record in a MoreCfgDisplayWidget. Each test builds its own page but reuses the
 * fixture's model, which init clears, together with a fresh TestEnvironment whose installed
 * catalog supplies the texts compared below. Clicked links are recorded by a UrlRecorder instead
 * of opening a browser.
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
#include "ui/pages/morecfgdisplaywidget.h"
#include "ui/pages/morecfgwidget.h"
#include "ui/pages/tavoinfocolumn.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QUrl>
#include <QtTest>

namespace {

// Every geometry check in layoutGeometry is worked out from this size: 920 wide and 596 high.
const QSize kPageSize(920, 596);

// Fills two key slots, 0x001 and 0x302, so key labels can be checked against known text;
// macNotation expects them as Win+A and Ctrl+Alt+Space, or in mac notation when macmode is 1.
TAVO_CONFIG_DATA_NODE makeConfig(const QString &name, quint8 macmode = 0)
{
    return TestRecords::make(name,
                             {{0x001, {HexCodeConvert::Win, 4, QStringLiteral("select")}}, // Win+A
                              {0x302, {HexCodeConvert::Ctrl | HexCodeConvert::Alt, 44, QStringLiteral("pan")}}},
                             macmode);
}

// One makeConfig record per name, in the order given, all with macmode 0.
QList<TAVO_CONFIG_DATA_NODE> records(const QStringList &names)
{
    QList<TAVO_CONFIG_DATA_NODE> list;
    for (const QString &name : names)
        list << makeConfig(name);
    return list;
}

// The local page showing a model of these configurations, the first current.
void fill(MoreCfgWidget &page, ConfigListModel &model, const QStringList &names, int currentRow = 0)
{
    // An empty list has no current row, so -1 is passed whatever currentRow says.
    model.setConfigs(records(names), names.isEmpty() ? -1 : currentRow);
    page.setModel(&model);
}

} // namespace

class TestMoreCfgWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();

    void startsInTheEmptyState();
    void viewFollowsTheModel();
    void centredNewButtonActsLikeTheLeftOne();
    void emptyStateResetAsksForRestore();
    void configPageBuiltOnViewOnly();

    void rowsFollowTheModel_data();
    void rowsFollowTheModel();

    void rowClickShowsItsRecord();
    void editedRowIsShown();
    void withoutAnyPage();
    void currentRowPosIsTheRowInThePage();
    void illustrationHiddenOnTheCurrentPageOnly();
    void macNotation_data();
    void macNotation();

    void linksOpenTheWebPages_data();
    void linksOpenTheWebPages();
    void translatedTexts_data();
    void translatedTexts();
    void layoutGeometry();

private:
    // Replaced in each init, which destroys the previous one; cleanupTestCase destroys the last.
    std::unique_ptr<TestEnvironment> m_env;
    // Shared by every test and cleared in init, so a page built in one test never sees another
    // test's rows.
    ConfigListModel m_model;
    // Takes the web pages the page opens, instead of a browser.
    UrlRecorder m_urls;
};

void TestMoreCfgWidget::init()
{
    // A fresh store for every test and row.
    m_env = std::make_unique<TestEnvironment>();
    QVERIFY(m_env->isValid());
    QVERIFY(m_env->installCatalog());
    m_urls.urls.clear();
    m_model.clear();
}

// Without this reset the last test's environment would live until the fixture itself is destroyed.
void TestMoreCfgWidget::cleanupTestCase()
{
    m_env.reset();
}

void TestMoreCfgWidget::startsInTheEmptyState()
{
    MoreCfgWidget page;
    page.resize(kPageSize);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // Index 0 is the empty view; the tests below expect index 1 whenever the model has rows.
    QCOMPARE(page.viewSwitch()->currentIndex(), 0);
    auto *emptyLabel = page.findChild<QLabel *>(QStringLiteral("emptyLabel"));
    QVERIFY(emptyLabel && emptyLabel->isVisible());
    QCOMPARE(emptyLabel->text(), QStringLiteral("当前暂无更多配置方案"));
    QVERIFY(page.emptyNewButton()->isVisible());
    // Only the centred button offers a new configuration.
    QVERIFY(!page.newButton()->isVisible());

    // The centred button sits in the middle of the white box.
    auto *box = page.findChild<QWidget *>(QStringLiteral("emptyBox"));
    QVERIFY(box);
    // The button's rectangle in the box's own coordinates, so its centre can be compared with the
    // box's centre; up to 1 px of rounding is allowed.
    const QRect button(page.emptyNewButton()->mapTo(box, QPoint(0, 0)), page.emptyNewButton()->size());
    QVERIFY(qAbs(button.center().x() - box->rect().center().x()) <= 1);
    QCOMPARE(box->width(), 430);
}

void TestMoreCfgWidget::viewFollowsTheModel()
{
    MoreCfgWidget page;
    page.resize(kPageSize);
    page.setModel(&m_model);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // A model with no rows leaves the page in the empty view, just like having no model at all.
    QCOMPARE(page.viewSwitch()->currentIndex(), 0);

    // Every way the model gains or loses rows switches the view.
    m_model.insertConfig(0, makeConfig(QStringLiteral("Pen")));
    QCOMPARE(page.viewSwitch()->currentIndex(), 1);
    QVERIFY(page.newButton()->isVisible());
    QVERIFY(!page.emptyNewButton()->isVisible());

    m_model.removeConfig(0);
    QCOMPARE(page.viewSwitch()->currentIndex(), 0);
    QVERIFY(!page.newButton()->isVisible());
    QVERIFY(page.emptyNewButton()->isVisible());

    // setConfigs, clear and appendConfigs each change the row count in a different way, and each
    // must switch the view by itself.
    m_model.setConfigs(records({QStringLiteral("Pen"), QStringLiteral("Ink")}), 0);
    QCOMPARE(page.viewSwitch()->currentIndex(), 1);
    m_model.clear();
    QCOMPARE(page.viewSwitch()->currentIndex(), 0);
    QCOMPARE(page.configList()->count(), 0);
    m_model.appendConfigs(records({QStringLiteral("Nib")}));
    QCOMPARE(page.viewSwitch()->currentIndex(), 1);
    QCOMPARE(page.configList()->names(), QStringList{QStringLiteral("Nib")});
}

void TestMoreCfgWidget::centredNewButtonActsLikeTheLeftOne()
{
    MoreCfgWidget page;
    page.resize(kPageSize);
    page.setModel(&m_model);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // The window listens to the left button only.
    QSignalSpy leftClicked(page.newButton(), &CustBorderButton::clicked);
    // A click on the centred button in the empty view must reach clicked on the left button, so
    // listening to one button is enough.
    QTest::mouseClick(page.emptyNewButton(), Qt::LeftButton);
    QCOMPARE(leftClicked.count(), 1);

    m_model.setConfigs(records({QStringLiteral("Pen")}), 0);
    QTest::mouseClick(page.newButton(), Qt::LeftButton);
    QCOMPARE(leftClicked.count(), 2);
}

void TestMoreCfgWidget::emptyStateResetAsksForRestore()
{
    MoreCfgWidget page;
    page.resize(kPageSize);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // Only the reset button of the empty view's info column is clicked here; the page passes it on
    // as restoreTavo.
    QSignalSpy restore(&page, &MoreCfgWidget::restoreTavo);
    QTest::mouseClick(page.emptyInfoColumn()->resetButton(), Qt::LeftButton);
    QCOMPARE(restore.count(), 1);
    QCOMPARE(page.emptyInfoColumn()->resetButton()->text(), QStringLiteral("恢复初始设置"));
}

void TestMoreCfgWidget::configPageBuiltOnViewOnly()
{
    // The configuration page is some 200 widgets: filled while the local
    // page is out of view, it waits with the record it was given.
    MoreCfgWidget page;
    page.resize(kPageSize);
    fill(page, m_model, {QStringLiteral("Pen"), QStringLiteral("Brush")});
    // Held across setCurrentRow and show to prove the same widget gets built, not replaced.
    MoreCfgDisplayWidget *configPage = page.currentConfigPage();
    QVERIFY(!configPage->isBuilt());
    // While the page is unbuilt the new current record is only stored; the name check below reads
    // it from that stored record.
    m_model.setCurrentRow(1);
    QVERIFY(!configPage->isBuilt());
    QCOMPARE(configPage->config().name, QStringLiteral("Brush"));

    // Showing the page builds the configuration page, which then displays the record stored
    // earlier.
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(configPage->isBuilt());
    QVERIFY(configPage->keyDisplayList()->isVisible());
    QCOMPARE(configPage->keyDisplayList()->item(0x001)->shortcutLabel()->text(), QStringLiteral("【Win+A】"));
}

void TestMoreCfgWidget::rowsFollowTheModel_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<int>("removedRow");
    QTest::addColumn<int>("currentAfter"); // set by the model's owner; -1: none
    QTest::addColumn<QStringList>("namesAfter");

    // Example: with current row 3 (D4), removing row 1 (B2) moves D4 to row 2, so the owner sets 2
    // and D4 stays current.
    const QStringList five = {"A1", "B2", "C3", "D4", "E5"};
    QTest::newRow("row 0 removed, new row 0 current") << five << 0 << 0 << 0 << QStringList{"B2", "C3", "D4", "E5"};
    QTest::newRow("row 3 removed, row 2 current") << five << 3 << 3 << 2 << QStringList{"A1", "B2", "C3", "E5"};
    QTest::newRow("a row above the current one removed") << five << 3 << 1 << 2 << QStringList{"A1", "C3", "D4", "E5"};
    QTest::newRow("the only one removed") << QStringList{"Solo"} << 0 << 0 << -1 << QStringList();
}

void TestMoreCfgWidget::rowsFollowTheModel()
{
    QFETCH(QStringList, names);
    QFETCH(int, currentRow);
    QFETCH(int, removedRow);
    QFETCH(int, currentAfter);
    QFETCH(QStringList, namesAfter);

    MoreCfgWidget page;
    page.resize(kPageSize);
    fill(page, m_model, names, currentRow);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(page.currentConfig().name, names.at(currentRow));

    // The page follows the removal on its own; the current row is then set separately, as the
    // model's owner would.
    m_model.removeConfig(removedRow);
    // A value of -1 means no current row, as after the only row is removed.
    m_model.setCurrentRow(currentAfter);

    QCOMPARE(page.configList()->names(), namesAfter);
    for (int row = 0; row < page.configList()->count(); ++row)
        QCOMPARE(page.configList()->label(row)->isSelected(), row == currentAfter);
    if (currentAfter >= 0) {
        QCOMPARE(page.configList()->currentRow(), currentAfter);
        QCOMPARE(page.currentConfig().name, namesAfter.at(currentAfter));
        QCOMPARE(page.currentConfigPage()->config().name, namesAfter.at(currentAfter));
    } else {
        QVERIFY(page.currentConfig().name.isEmpty());
    }
    QCOMPARE(page.viewSwitch()->currentIndex(), namesAfter.isEmpty() ? 0 : 1);
    QCOMPARE(page.newButton()->isVisible(), !namesAfter.isEmpty());

    // A row inserted above keeps the current record current.
    m_model.insertConfig(0, makeConfig(QStringLiteral("Top")));
    // With currentAfter 2, the inserted row moves the current record to row 3, which must stay
    // selected while the new top row does not.
    QCOMPARE(page.configList()->names(), QStringList{QStringLiteral("Top")} + namesAfter);
    if (currentAfter >= 0) {
        QCOMPARE(page.configList()->currentRow(), currentAfter + 1);
        QVERIFY(page.configList()->label(currentAfter + 1)->isSelected());
        QVERIFY(!page.configList()->label(0)->isSelected());
        QCOMPARE(page.currentConfig().name, namesAfter.at(currentAfter));
    }
}

void TestMoreCfgWidget::rowClickShowsItsRecord()
{
    MoreCfgWidget page;
    page.resize(kPageSize);
    fill(page, m_model, {QStringLiteral("Pen"), QStringLiteral("Brush"), QStringLiteral("Ink")});
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Spied only after show, so only the click below is counted.
    QSignalSpy current(&m_model, &ConfigListModel::currentRowChanged);

    // The click goes through the model: the row changes once in the model, and the page then
    // follows the model's signal.
    QTest::mouseClick(page.configList()->label(2), Qt::LeftButton);
    QCOMPARE(m_model.currentRow(), 2);
    QCOMPARE(current.count(), 1);
    QCOMPARE(page.currentConfig().name, QStringLiteral("Ink"));
    QVERIFY(page.configList()->label(2)->isSelected());
    QVERIFY(!page.configList()->label(0)->isSelected());
}

void TestMoreCfgWidget::editedRowIsShown()
{
    MoreCfgWidget page;
    fill(page, m_model, {QStringLiteral("Pen"), QStringLiteral("Brush"), QStringLiteral("Ink")}, 1);

    // Row 1 is current, so replacing its record must redraw the configuration page as well as the
    // list.
    TAVO_CONFIG_DATA_NODE edited = makeConfig(QStringLiteral("Marker"));
    edited.keys[0x001] = {HexCodeConvert::Shift, 5, QStringLiteral("bold")};
    m_model.setConfig(1, edited);

    QCOMPARE(page.configList()->names(),
             (QStringList{QStringLiteral("Pen"), QStringLiteral("Marker"), QStringLiteral("Ink")}));
    QCOMPARE(page.currentConfig().name, QStringLiteral("Marker"));
    QCOMPARE(page.currentConfig().keys.value(0x001).comment, QStringLiteral("bold"));
    QCOMPARE(page.currentConfigPage()->keyDisplayList()->item(0x001)->shortcutLabel()->text(),
             QStringLiteral("【Shift+B】"));
    // Another row changed leaves the page as it is.
    m_model.setConfig(0, makeConfig(QStringLiteral("Quill")));
    QCOMPARE(page.configList()->names().first(), QStringLiteral("Quill"));
    QCOMPARE(page.currentConfig().name, QStringLiteral("Marker"));
    // The row shown before shows its own record again.
    m_model.setCurrentRow(0);
    // Row 0 now holds Quill, also made by makeConfig, so slot 0x001 shows Win+A again.
    QCOMPARE(page.currentConfigPage()->keyDisplayList()->item(0x001)->shortcutLabel()->text(),
             QStringLiteral("【Win+A】"));
}

void TestMoreCfgWidget::withoutAnyPage()
{
    MoreCfgWidget page;
    page.resize(kPageSize);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // Without a model the page still returns a record: no name, but a key for every slot code.
    const TAVO_CONFIG_DATA_NODE empty = page.currentConfig();
    QVERIFY(empty.name.isEmpty());
    QCOMPARE(empty.keys.keys(), TAVO_CONFIG_DATA_NODE::slotCodes());
    page.setModel(&m_model);
    QVERIFY(page.currentConfig().name.isEmpty());
    QCOMPARE(page.configList()->count(), 0);
    // This takes effect on the current configuration page only, so with no rows the empty view's
    // illustration stays visible.
    page.setIllustrationHidden(true);
    QVERIFY(page.emptyInfoColumn()->illustration()->isVisible());
    // With no current row, the position falls back to the list's own top-left corner.
    QCOMPARE(page.currentRowPos(), page.configList()->mapTo(&page, QPoint(0, 0)));
}

void TestMoreCfgWidget::currentRowPosIsTheRowInThePage()
{
    MoreCfgWidget page;
    page.resize(kPageSize);
    fill(page, m_model, {QStringLiteral("Pen"), QStringLiteral("Brush"), QStringLiteral("Ink"), QStringLiteral("Nib")},
         3);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // The current row's label in page coordinates is what currentRowPos returns.
    const QPoint expected = page.configList()->label(3)->mapTo(&page, QPoint(0, 0));
    QCOMPARE(page.currentRowPos(), expected);
    // Row 3 must start between 156 and 207 px below the list's top, which allows for rows about 52
    // px high.
    const int offset = expected.y() - page.configList()->mapTo(&page, QPoint(0, 0)).y();
    QVERIFY2(offset >= 3 * 52 && offset < 4 * 52, qPrintable(QString::number(offset)));
}

void TestMoreCfgWidget::illustrationHiddenOnTheCurrentPageOnly()
{
    MoreCfgWidget page;
    fill(page, m_model, {QStringLiteral("Pen"), QStringLiteral("Brush")}, 1);

    // Only the current configuration page hides its illustration; the empty view keeps its own.
    page.setIllustrationHidden(true);
    QVERIFY(page.currentConfigPage()->illustration()->isHidden());
    QVERIFY(!page.emptyInfoColumn()->illustration()->isHidden());
    // Hidden while the editor is open, whatever row it shows meanwhile.
    m_model.setCurrentRow(0);
    QVERIFY(page.currentConfigPage()->illustration()->isHidden());
    page.setIllustrationHidden(false);
    QVERIFY(!page.currentConfigPage()->illustration()->isHidden());
}

void TestMoreCfgWidget::macNotation_data()
{
    QTest::addColumn<quint8>("macmode");
    QTest::addColumn<quint16>("slotCode");
    QTest::addColumn<QString>("shortcut");

    QTest::newRow("windows, Win+A") << quint8(0) << quint16(0x001) << QStringLiteral("【Win+A】");
    QTest::newRow("mac, Command directly before A") << quint8(1) << quint16(0x001) << QStringLiteral("【⌘A】");
    QTest::newRow("windows, Ctrl+Alt+Space") << quint8(0) << quint16(0x302) << QStringLiteral("【Ctrl+Alt+Space】");
    QTest::newRow("mac, Control Option Space") << quint8(1) << quint16(0x302) << QStringLiteral("【⌃⌥Space】");
}

void TestMoreCfgWidget::macNotation()
{
    QFETCH(quint8, macmode);
    QFETCH(quint16, slotCode);
    QFETCH(QString, shortcut);

    // A standalone configuration page, read without being shown; macmode is taken from the record
    // it is given.
    MoreCfgDisplayWidget configPage;
    configPage.setConfig(makeConfig(QStringLiteral("Pen"), macmode));
    QCOMPARE(configPage.keyDisplayList()->item(slotCode)->shortcutLabel()->text(), shortcut);
    QCOMPARE(configPage.config().macmode, macmode);
}

void TestMoreCfgWidget::linksOpenTheWebPages_data()
{
    QTest::addColumn<bool>("emptyState");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QUrl>("url");

    // The same button names exist in both views, so each row checks the link in the view currently
    // shown.
    QTest::newRow("configuration page, about") << false << "aboutButton" << TavoInfoColumn::productPageUrl();
    QTest::newRow("configuration page, course") << false << "courseButton" << TavoInfoColumn::tutorialPageUrl();
    QTest::newRow("empty state, about") << true << "aboutButton" << TavoInfoColumn::productPageUrl();
    QTest::newRow("empty state, course") << true << "courseButton" << TavoInfoColumn::tutorialPageUrl();
}

void TestMoreCfgWidget::linksOpenTheWebPages()
{
    QFETCH(bool, emptyState);
    QFETCH(QString, button);
    QFETCH(QUrl, url);

    MoreCfgWidget page;
    page.resize(kPageSize);
    if (!emptyState)
        fill(page, m_model, {QStringLiteral("Pen")});
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // The search starts from the view on top, because the other view has buttons with the same
    // names.
    QWidget *shown = page.viewSwitch()->currentWidget();
    QList<CustIconButton *> links = shown->findChildren<CustIconButton *>(button);
    QCOMPARE(links.size(), 1);
    QVERIFY(links.at(0)->isVisible());
    QTest::mouseClick(links.at(0), Qt::LeftButton);
    // Exactly one URL, the expected one, is recorded per click.
    QCOMPARE(m_urls.urls, QList<QUrl>{url});
}

void TestMoreCfgWidget::translatedTexts_data()
{
    QTest::addColumn<bool>("emptyState");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("text");

    const QString description = QStringLiteral("*本页面为电脑本地配置，点击【应用】可同步至Tavo");
    QTest::newRow("title") << true << "titleLabel" << QStringLiteral("更多配置");
    QTest::newRow("left new cfg") << true << "newButton/text" << QStringLiteral("新建配置");
    QTest::newRow("centred new cfg") << true << "emptyNewButton/text" << QStringLiteral("新建配置");
    QTest::newRow("empty state description") << true << "descriptionLabel" << description;
    QTest::newRow("empty state about") << true << "aboutButton/text" << QStringLiteral("关于Tavo");
    QTest::newRow("empty state course") << true << "courseButton/text" << QStringLiteral("使用教程");
    QTest::newRow("empty state version") << true << "versionLabel" << QStringLiteral("版本号：V2.0");
    QTest::newRow("page description") << false << "descriptionLabel" << description;
    QTest::newRow("apply") << false << "applyButton" << QStringLiteral("应用");
    QTest::newRow("delete") << false << "deleteButton" << QStringLiteral("删除");
    QTest::newRow("edit config") << false << "editButton" << QStringLiteral("编辑");
    QTest::newRow("page about") << false << "aboutButton/text" << QStringLiteral("关于Tavo");
    QTest::newRow("page course") << false << "courseButton/text" << QStringLiteral("使用教程");
    QTest::newRow("page reset") << false << "resetButton/text" << QStringLiteral("恢复初始设置");
    QTest::newRow("page version") << false << "versionLabel" << QStringLiteral("版本号：V2.0");
}

void TestMoreCfgWidget::translatedTexts()
{
    QFETCH(bool, emptyState);
    QFETCH(QString, objectName);
    QFETCH(QString, text);

    MoreCfgWidget page;
    // Texts of the empty view are read from the page itself, and texts of the configuration view
    // from a standalone MoreCfgDisplayWidget.
    QWidget *root = &page;
    MoreCfgDisplayWidget configPage;
    if (!emptyState)
        root = &configPage;

    // A name such as newButton/text means a QLabel called text inside the widget named newButton.
    const QStringList path = objectName.split(QLatin1Char('/'));
    QObject *object = root->findChild<QWidget *>(path.at(0));
    QVERIFY2(object, qPrintable(path.at(0)));
    if (path.size() > 1)
        object = object->findChild<QLabel *>(path.at(1));
    QVERIFY(object);
    // Anything found that is not a QLabel is treated as a QPushButton.
    if (auto *label = qobject_cast<QLabel *>(object))
        QCOMPARE(label->text(), text);
    else
        QCOMPARE(qobject_cast<QPushButton *>(object)->text(), text);
}

void TestMoreCfgWidget::layoutGeometry()
{
    MoreCfgWidget page;
    page.resize(kPageSize);
    fill(page, m_model, {QStringLiteral("Pen"), QStringLiteral("Brush")});
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // Each widget's rectangle in page coordinates, so nesting inside the layout does not change
    // the numbers.
    auto at = [&](QWidget *w) { return QRect(w->mapTo(&page, QPoint(0, 0)), w->size()); };

    // Left column: back control at 18 in, list below 18 + 24 + 58 pixels,
    // new button 24 in and 76 above the bottom.
    QCOMPARE(at(page.backControl()), QRect(18, 18, 24, 24));
    // The list starts at y 100 (18 + 24 + 58) and is 194 wide.
    QCOMPARE(at(page.configList()), QRect(0, 18 + 24 + 58, 194, 312));
    // Worked out: y = 596 - 76 - 28 = 492 for a 28 px high button.
    QCOMPARE(at(page.newButton()), QRect(24, 596 - 76 - 28, 120, 28));
    // The view switch fills the page to the right of x 199: 721 wide and the full 596 high.
    QCOMPARE(at(page.viewSwitch()), QRect(199, 0, 920 - 199, 596));

    // Button row: apply at the left, edit at the right, delete 22 before it.
    MoreCfgDisplayWidget *configPage = page.currentConfigPage();
    // Worked out: the button row starts 15 px into the view switch, at x 214.
    const int rowLeft = 199 + 15;
    // Worked out: 596 - 36 - 28 = 532, so the 28 px buttons end 36 px above the bottom.
    const int rowTop = 596 - 36 - 28;
    QCOMPARE(at(configPage->applyButton()), QRect(rowLeft, rowTop, 84, 28));
    // Worked out: edit sits at 214 + 430 - 84 = 560, ending at 644, the right edge of a 430 px
    // row.
    QCOMPARE(at(configPage->editButton()), QRect(rowLeft + 430 - 84, rowTop, 84, 28));
    // Worked out: delete sits at 560 - 22 - 84 = 454, leaving 22 px before edit.
    QCOMPARE(at(configPage->deleteButton()), QRect(rowLeft + 430 - 84 - 22 - 84, rowTop, 84, 28));
    // Worked out: the key list starts at y 51 (24 + 12 + 15).
    QCOMPARE(at(configPage->keyDisplayList()).topLeft(), QPoint(rowLeft, 24 + 12 + 15));

    // Empty state: the white box 430 wide, 8 below the description and 76
    // above the bottom.
    m_model.clear();
    auto *box = page.findChild<QWidget *>(QStringLiteral("emptyBox"));
    // Worked out: y = 24 + 12 + 8 = 44 and height = 596 - 44 - 76 = 476.
    QCOMPARE(at(box), QRect(rowLeft, 24 + 12 + 8, 430, 596 - 44 - 76));
}

QTEST_MAIN(TestMoreCfgWidget)
#include "tst_morecfgwidget.moc"
