#include "model/hexcodeconvert.h"
#include "store/json.h"
#include "tests/support/testenvironment.h"
#include "tests/support/testfiles.h"
#include "tests/support/testrecords.h"
#include "tests/support/urlrecorder.h"
#include "ui/controls/configlabel.h"
#include "ui/pages/configlistwidget.h"
#include "ui/controls/custborderbutton.h"
#include "ui/controls/custclicklabel.h"
#include "ui/controls/custiconbutton.h"
#include "ui/controls/custpixmaplabel.h"
#include "ui/pages/keydisplayitem.h"
#include "ui/pages/keydisplaylist.h"
#include "ui/pages/morecfgdisplaywidget.h"
#include "ui/pages/morecfgwidget.h"
#include "ui/pages/tavoinfocolumn.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QUrl>
#include <QtTest>

namespace {

const QSize kPageSize(920, 596);

TAVO_CONFIG_DATA_NODE makeConfig(const QString &name, quint8 macmode = 0)
{
    return TestRecords::make(name,
                             {{0x001, {HexCodeConvert::Win, 4, QStringLiteral("select")}}, // Win+A
                              {0x302, {HexCodeConvert::Ctrl | HexCodeConvert::Alt, 44, QStringLiteral("pan")}}},
                             macmode);
}

// The local page as the controller fills it from the store: one row and
// one page per configuration, each also in the store.
void fill(MoreCfgWidget &page, const QStringList &names)
{
    for (const QString &name : names) {
        page.configList()->appendName(name);
        auto *configPage = new MoreCfgDisplayWidget;
        page.configPageStack()->addWidget(configPage);
        configPage->setConfig(makeConfig(name));
        QVERIFY(Json::appendLocalConfig(makeConfig(name)));
    }
}

// The names in the store file, read straight from the JSON.
QStringList storedNames()
{
    QStringList names;
    const QJsonArray configs = QJsonDocument::fromJson(TestFiles::storeBytes()).array();
    for (const QJsonValue &config : configs)
        names << config.toObject().value(QStringLiteral("name")).toString();
    return names;
}

void flushDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestMoreCfgWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();

    void startsInTheEmptyState();
    void updateViewFollowsTheList();
    void centredNewButtonActsLikeTheLeftOne();
    void emptyStateResetAsksForRestore();
    void clearConfigsRemovesRowsAndPages();
    void clearingBuildsNoOtherPage();

    void removeConfig_data();
    void removeConfig();
    void removeFromThePageOwnDeleteButton();

    void rowClickShowsItsPage();
    void updateCurrentConfig();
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
    std::unique_ptr<TestEnvironment> m_env;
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
}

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
    const QRect button(page.emptyNewButton()->mapTo(box, QPoint(0, 0)), page.emptyNewButton()->size());
    QVERIFY(qAbs(button.center().x() - box->rect().center().x()) <= 1);
    QCOMPARE(box->width(), 430);
}

void TestMoreCfgWidget::updateViewFollowsTheList()
{
    MoreCfgWidget page;
    page.resize(kPageSize);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    fill(page, {QStringLiteral("Pen")});
    page.updateView();
    QCOMPARE(page.viewSwitch()->currentIndex(), 1);
    QVERIFY(page.newButton()->isVisible());
    QVERIFY(!page.emptyNewButton()->isVisible());

    page.clearConfigs();
    page.updateView();
    QCOMPARE(page.viewSwitch()->currentIndex(), 0);
    QVERIFY(!page.newButton()->isVisible());
    QVERIFY(page.emptyNewButton()->isVisible());
}

void TestMoreCfgWidget::centredNewButtonActsLikeTheLeftOne()
{
    MoreCfgWidget page;
    page.resize(kPageSize);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.updateView();

    // The controller listens to the left button only.
    QSignalSpy leftClicked(page.newButton(), &CustBorderButton::clicked);
    QTest::mouseClick(page.emptyNewButton(), Qt::LeftButton);
    QCOMPARE(leftClicked.count(), 1);

    fill(page, {QStringLiteral("Pen")});
    page.updateView();
    QTest::mouseClick(page.newButton(), Qt::LeftButton);
    QCOMPARE(leftClicked.count(), 2);
}

void TestMoreCfgWidget::emptyStateResetAsksForRestore()
{
    MoreCfgWidget page;
    page.resize(kPageSize);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    QSignalSpy restore(&page, &MoreCfgWidget::restoreTavo);
    QTest::mouseClick(page.emptyInfoColumn()->resetButton(), Qt::LeftButton);
    QCOMPARE(restore.count(), 1);
    QCOMPARE(page.emptyInfoColumn()->resetButton()->text(), QStringLiteral("恢复初始设置"));
}

void TestMoreCfgWidget::clearConfigsRemovesRowsAndPages()
{
    MoreCfgWidget page;
    fill(page, {QStringLiteral("Pen"), QStringLiteral("Brush"), QStringLiteral("Ink")});
    QList<QPointer<QWidget>> pages;
    for (int i = 0; i < page.configPageStack()->count(); ++i)
        pages << page.configPageStack()->widget(i);

    page.clearConfigs();
    QCOMPARE(page.configList()->count(), 0);
    QCOMPARE(page.configPageStack()->count(), 0);
    QVERIFY(page.currentConfigPage() == nullptr);
    flushDeletions();
    for (const QPointer<QWidget> &old : pages)
        QVERIFY(old.isNull());
    // The store is the controller's business: clearing the page keeps it.
    QCOMPARE(storedNames().size(), 3);
}

void TestMoreCfgWidget::removeConfig_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("storedOnly"); // in the store but not on the page
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QStringList>("namesAfter");
    QTest::addColumn<int>("selectedAfter"); // -1: no row selected
    QTest::addColumn<QStringList>("storedAfter");

    const QStringList five = {"A1", "B2", "C3", "D4", "E5"};
    QTest::newRow("row 0 selects the new row 0")
        << five << QStringList() << 0 << "A1" << QStringList{"B2", "C3", "D4", "E5"} << 0
        << QStringList{"B2", "C3", "D4", "E5"};
    QTest::newRow("row 3 selects row 2") << five << QStringList() << 3 << "D4" << QStringList{"A1", "B2", "C3", "E5"}
                                         << 2 << QStringList{"A1", "B2", "C3", "E5"};
    QTest::newRow("last row selects the one above")
        << five << QStringList() << 4 << "E5" << QStringList{"A1", "B2", "C3", "D4"} << 3
        << QStringList{"A1", "B2", "C3", "D4"};
    QTest::newRow("name on no page still leaves the store, selection one up")
        << five << QStringList{"Ghost"} << 3 << "Ghost" << five << 2 << five;
    QTest::newRow("unknown name with row 0 current keeps row 0")
        << five << QStringList() << 0 << "Nobody" << five << 0 << five;
    QTest::newRow("the only one leaves nothing selected")
        << QStringList{"Solo"} << QStringList() << 0 << "Solo" << QStringList() << -1 << QStringList();
}

void TestMoreCfgWidget::removeConfig()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, storedOnly);
    QFETCH(int, currentRow);
    QFETCH(QString, removed);
    QFETCH(QStringList, namesAfter);
    QFETCH(int, selectedAfter);
    QFETCH(QStringList, storedAfter);

    MoreCfgWidget page;
    page.resize(kPageSize);
    fill(page, names);
    for (const QString &name : storedOnly)
        QVERIFY(Json::appendLocalConfig(makeConfig(name)));
    page.configList()->selectRow(currentRow);
    page.configPageStack()->setCurrentIndex(currentRow);
    page.updateView();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(storedNames(), names + storedOnly);

    page.removeConfig(removed);

    QCOMPARE(page.configList()->names(), namesAfter);
    QCOMPARE(page.configPageStack()->count(), namesAfter.size());
    for (int i = 0; i < namesAfter.size(); ++i) {
        auto *configPage = qobject_cast<MoreCfgDisplayWidget *>(page.configPageStack()->widget(i));
        QCOMPARE(configPage->config().name, namesAfter.at(i));
    }
    if (selectedAfter >= 0) {
        QCOMPARE(page.configList()->currentRow(), selectedAfter);
        QCOMPARE(page.configPageStack()->currentIndex(), selectedAfter);
        QCOMPARE(page.currentConfig().name, namesAfter.at(selectedAfter));
    } else {
        QVERIFY(page.currentConfigPage() == nullptr);
        QVERIFY(page.currentConfig().name.isEmpty());
    }
    for (int row = 0; row < page.configList()->count(); ++row)
        QCOMPARE(page.configList()->label(row)->isSelected(), row == selectedAfter);
    QCOMPARE(storedNames(), storedAfter);

    // The caller then refreshes the view: the empty state once all are gone.
    page.updateView();
    QCOMPARE(page.viewSwitch()->currentIndex(), namesAfter.isEmpty() ? 0 : 1);
    QCOMPARE(page.newButton()->isVisible(), !namesAfter.isEmpty());
}

void TestMoreCfgWidget::removeFromThePageOwnDeleteButton()
{
    MoreCfgWidget page;
    page.resize(kPageSize);
    fill(page, {QStringLiteral("Pen"), QStringLiteral("Brush")});
    page.configList()->selectRow(1);
    page.configPageStack()->setCurrentIndex(1);
    page.updateView();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // As the controller does after the confirmation: the page's own button
    // asks for its removal.
    QPointer<MoreCfgDisplayWidget> brush = page.currentConfigPage();
    connect(brush->deleteButton(), &QPushButton::clicked, &page,
            [&page, brush] { page.removeConfig(brush->config().name); });
    QTest::mouseClick(brush->deleteButton(), Qt::LeftButton);

    QCOMPARE(page.configList()->names(), QStringList{QStringLiteral("Pen")});
    QCOMPARE(page.currentConfig().name, QStringLiteral("Pen"));
    QCOMPARE(storedNames(), QStringList{QStringLiteral("Pen")});
    QTRY_VERIFY(brush.isNull());
}

void TestMoreCfgWidget::clearingBuildsNoOtherPage()
{
    // Pages made in the stack, as the controller makes them: each builds
    // its table when it first comes into view.
    MoreCfgWidget page;
    page.resize(kPageSize);
    QList<QPointer<MoreCfgDisplayWidget>> pages;
    for (int i = 0; i < 6; ++i) {
        const QString name = QStringLiteral("Config%1").arg(i);
        page.configList()->appendName(name);
        auto *configPage = new MoreCfgDisplayWidget(page.configPageStack());
        page.configPageStack()->addWidget(configPage);
        configPage->setConfig(makeConfig(name));
        pages << configPage;
    }
    page.configList()->selectRow(0);
    page.updateView();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTest::mouseClick(page.configList()->label(3), Qt::LeftButton);
    QCOMPARE(page.configPageStack()->currentIndex(), 3);

    page.clearConfigs();
    QCOMPARE(page.configPageStack()->count(), 0);
    // Only the pages that were on view were built (before the deletions
    // run, the pages still exist).
    QList<int> built;
    for (int i = 0; i < pages.size(); ++i) {
        QVERIFY(pages.at(i));
        if (pages.at(i)->isBuilt())
            built << i;
    }
    QCOMPARE(built, (QList<int>{0, 3}));
    flushDeletions();
    for (const QPointer<MoreCfgDisplayWidget> &old : pages)
        QVERIFY(old.isNull());
}

void TestMoreCfgWidget::rowClickShowsItsPage()
{
    MoreCfgWidget page;
    page.resize(kPageSize);
    fill(page, {QStringLiteral("Pen"), QStringLiteral("Brush"), QStringLiteral("Ink")});
    page.configList()->selectRow(0);
    page.updateView();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    QTest::mouseClick(page.configList()->label(2), Qt::LeftButton);
    QCOMPARE(page.configPageStack()->currentIndex(), 2);
    QCOMPARE(page.currentConfig().name, QStringLiteral("Ink"));
    QVERIFY(page.configList()->label(2)->isSelected());
    QVERIFY(!page.configList()->label(0)->isSelected());
}

void TestMoreCfgWidget::updateCurrentConfig()
{
    MoreCfgWidget page;
    fill(page, {QStringLiteral("Pen"), QStringLiteral("Brush"), QStringLiteral("Ink")});
    page.configList()->selectRow(1);
    page.configPageStack()->setCurrentIndex(1);

    TAVO_CONFIG_DATA_NODE edited = makeConfig(QStringLiteral("Marker"));
    edited.keys[0x001] = {HexCodeConvert::Shift, 5, QStringLiteral("bold")};
    page.updateCurrentConfig(edited);

    QCOMPARE(page.configList()->names(),
             (QStringList{QStringLiteral("Pen"), QStringLiteral("Marker"), QStringLiteral("Ink")}));
    QCOMPARE(page.currentConfig().name, QStringLiteral("Marker"));
    QCOMPARE(page.currentConfig().keys.value(0x001).comment, QStringLiteral("bold"));
    QCOMPARE(page.currentConfigPage()->keyDisplayList()->item(0x001)->shortcutLabel()->text(),
             QStringLiteral("【Shift+B】"));
    // The other pages are untouched.
    auto *first = qobject_cast<MoreCfgDisplayWidget *>(page.configPageStack()->widget(0));
    QCOMPARE(first->config().name, QStringLiteral("Pen"));
    QCOMPARE(first->keyDisplayList()->item(0x001)->shortcutLabel()->text(), QStringLiteral("【Win+A】"));
}

void TestMoreCfgWidget::withoutAnyPage()
{
    MoreCfgWidget page;
    page.resize(kPageSize);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    const TAVO_CONFIG_DATA_NODE empty = page.currentConfig();
    QVERIFY(empty.name.isEmpty());
    QCOMPARE(empty.keys.keys(), TAVO_CONFIG_DATA_NODE::slotCodes());
    page.updateCurrentConfig(makeConfig(QStringLiteral("Nowhere")));
    QCOMPARE(page.configList()->count(), 0);
    page.setIllustrationHidden(true);
    QVERIFY(page.emptyInfoColumn()->illustration()->isVisible());
    QCOMPARE(page.currentRowPos(), page.configList()->mapTo(&page, QPoint(0, 0)));
}

void TestMoreCfgWidget::currentRowPosIsTheRowInThePage()
{
    MoreCfgWidget page;
    page.resize(kPageSize);
    fill(page, {QStringLiteral("Pen"), QStringLiteral("Brush"), QStringLiteral("Ink"), QStringLiteral("Nib")});
    page.configList()->selectRow(3);
    page.configPageStack()->setCurrentIndex(3);
    page.updateView();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    const QPoint expected = page.configList()->label(3)->mapTo(&page, QPoint(0, 0));
    QCOMPARE(page.currentRowPos(), expected);
    const int offset = expected.y() - page.configList()->mapTo(&page, QPoint(0, 0)).y();
    QVERIFY2(offset >= 3 * 52 && offset < 4 * 52, qPrintable(QString::number(offset)));
}

void TestMoreCfgWidget::illustrationHiddenOnTheCurrentPageOnly()
{
    MoreCfgWidget page;
    fill(page, {QStringLiteral("Pen"), QStringLiteral("Brush")});
    page.configPageStack()->setCurrentIndex(1);

    auto configPage = [&](int i) { return qobject_cast<MoreCfgDisplayWidget *>(page.configPageStack()->widget(i)); };
    page.setIllustrationHidden(true);
    QVERIFY(configPage(1)->illustration()->isHidden());
    QVERIFY(!configPage(0)->illustration()->isHidden());
    QVERIFY(!page.emptyInfoColumn()->illustration()->isHidden());
    page.setIllustrationHidden(false);
    QVERIFY(!configPage(1)->illustration()->isHidden());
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
        fill(page, {QStringLiteral("Pen")});
    page.updateView();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    QWidget *shown = page.viewSwitch()->currentWidget();
    QList<CustIconButton *> links = shown->findChildren<CustIconButton *>(button);
    QCOMPARE(links.size(), 1);
    QVERIFY(links.at(0)->isVisible());
    QTest::mouseClick(links.at(0), Qt::LeftButton);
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
    QWidget *root = &page;
    MoreCfgDisplayWidget configPage;
    if (!emptyState)
        root = &configPage;

    const QStringList path = objectName.split(QLatin1Char('/'));
    QObject *object = root->findChild<QWidget *>(path.at(0));
    QVERIFY2(object, qPrintable(path.at(0)));
    if (path.size() > 1)
        object = object->findChild<QLabel *>(path.at(1));
    QVERIFY(object);
    if (auto *label = qobject_cast<QLabel *>(object))
        QCOMPARE(label->text(), text);
    else
        QCOMPARE(qobject_cast<QPushButton *>(object)->text(), text);
}

void TestMoreCfgWidget::layoutGeometry()
{
    MoreCfgWidget page;
    page.resize(kPageSize);
    fill(page, {QStringLiteral("Pen"), QStringLiteral("Brush")});
    page.configList()->selectRow(0);
    page.updateView();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    auto at = [&](QWidget *w) { return QRect(w->mapTo(&page, QPoint(0, 0)), w->size()); };

    // Left column: back control at 18 in, list below 18 + 24 + 58 pixels,
    // new button 24 in and 76 above the bottom.
    QCOMPARE(at(page.backControl()), QRect(18, 18, 24, 24));
    QCOMPARE(at(page.configList()), QRect(0, 18 + 24 + 58, 194, 312));
    QCOMPARE(at(page.newButton()), QRect(24, 596 - 76 - 28, 120, 28));
    QCOMPARE(at(page.viewSwitch()), QRect(199, 0, 920 - 199, 596));

    // Button row: apply at the left, edit at the right, delete 22 before it.
    MoreCfgDisplayWidget *configPage = page.currentConfigPage();
    const int rowLeft = 199 + 15;
    const int rowTop = 596 - 36 - 28;
    QCOMPARE(at(configPage->applyButton()), QRect(rowLeft, rowTop, 84, 28));
    QCOMPARE(at(configPage->editButton()), QRect(rowLeft + 430 - 84, rowTop, 84, 28));
    QCOMPARE(at(configPage->deleteButton()), QRect(rowLeft + 430 - 84 - 22 - 84, rowTop, 84, 28));
    QCOMPARE(at(configPage->keyDisplayList()).topLeft(), QPoint(rowLeft, 24 + 12 + 15));

    // Empty state: the white box 430 wide, 8 below the description and 76
    // above the bottom.
    page.clearConfigs();
    page.updateView();
    auto *box = page.findChild<QWidget *>(QStringLiteral("emptyBox"));
    QCOMPARE(at(box), QRect(rowLeft, 24 + 12 + 8, 430, 596 - 44 - 76));
}

QTEST_MAIN(TestMoreCfgWidget)
#include "tst_morecfgwidget.moc"
