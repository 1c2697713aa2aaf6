#include "model/configlistmodel.h"
#include "model/hexcodeconvert.h"
#include "model/slotlayout.h"
#include "tests/support/testenvironment.h"
#include "tests/support/testrecords.h"
#include "ui/controls/custiconbutton.h"
#include "ui/controls/custpixmaplabel.h"
#include "ui/controls/slotcolumn.h"
#include "ui/pages/cfgdisplaywidget.h"
#include "ui/pages/configlistwidget.h"
#include "ui/pages/keydisplayitem.h"
#include "ui/pages/keydisplaylist.h"
#include "ui/pages/morecfgdisplaywidget.h"
#include "ui/pages/morecfgwidget.h"
#include "ui/pages/tavocfgdisplaywidget.h"
#include "ui/pages/tavoinfocolumn.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

// Configuration pages made to be built on view, as the device and local
// pages make theirs, build their table and columns only when they come into
// view or when one of those parts is asked for, and then look and behave as
// a page built at once. One page shows every row of its list. The rows of
// the tables style their labels with one style sheet and build only the
// slot-column page they show.

namespace {

enum class Kind { Slot, Local };

// The page stack of the main window is 920 x 596; a stack of configuration
// pages takes what the list column (199) leaves of it.
const QSize kWindowSize(940, 636);
const QSize kPagesSize(721, 596);

TAVO_CONFIG_DATA_NODE makeConfig(const QString &name, quint8 macmode = 0)
{
    return TestRecords::make(
        name,
        {{0x001, {HexCodeConvert::Ctrl, 6, QStringLiteral("copy")}},                          // Ctrl+C
         {0x103, {HexCodeConvert::Ctrl | HexCodeConvert::Shift, 29, QStringLiteral("redo")}}, // Ctrl+Shift+Z
         {0x703, {HexCodeConvert::Alt, 61, QStringLiteral("a description too long for the row")}}},
        macmode);
}

CfgDisplayWidget *makePage(Kind kind, QWidget *parent, CfgDisplayWidget::Build build)
{
    if (kind == Kind::Slot)
        return new TavoCfgDisplayWidget(parent, build);
    return new MoreCfgDisplayWidget(parent, build);
}

// The buttons an owner connects when it makes the page.
QList<QPushButton *> ownerButtons(CfgDisplayWidget *page)
{
    if (auto *slotPage = qobject_cast<TavoCfgDisplayWidget *>(page))
        return {slotPage->editButton()};
    auto *localPage = qobject_cast<MoreCfgDisplayWidget *>(page);
    return {localPage->applyButton(), localPage->deleteButton(), localPage->editButton()};
}

// What every row of a page's table shows.
QStringList rowTexts(const CfgDisplayWidget *page)
{
    QStringList texts;
    for (const KeyDisplayItem *row : page->keyDisplayList()->items())
        texts << row->slotLabel() + QLatin1Char('|') + row->shortcutLabel()->text() + QLatin1Char('|') +
                     row->commentLabel()->text() + QLatin1Char('|') + row->commentLabel()->toolTip();
    return texts;
}

// A top-level window with the main window's own style sheet.
std::unique_ptr<QWidget> makeWindow()
{
    auto window = std::make_unique<QWidget>();
    window->setStyleSheet(QStringLiteral("QWidget{background-color:#F5F5F5;}"));
    window->resize(kWindowSize);
    return window;
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class TestPageBuilding : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void oneBuiltPageShowsEveryRow();
    void pageOfAPageOutOfViewWaits();
    void pageNeverShownAnswersItsAccessors_data();
    void pageNeverShownAnswersItsAccessors();
    void recordsGivenBeforeBuildingAreShown_data();
    void recordsGivenBeforeBuildingAreShown();
    void illustrationStateWaitsForTheBuild();
    void pageBuiltOnViewLooksLikePageBuiltAtOnce_data();
    void pageBuiltOnViewLooksLikePageBuiltAtOnce();
    void tableComesBeforeButtonsInFocusChain_data();
    void tableComesBeforeButtonsInFocusChain();

    void slotColumnBuildsTheSelectedPageOnly();
    void rowLabelsTakeTheRowTextStyle();
    void commentToolTipIsWhite();

private:
    TestEnvironment m_env;
};

void TestPageBuilding::initTestCase()
{
    QVERIFY(m_env.isValid());
    QVERIFY(m_env.installCatalog());
    // The program's own style sheet, under which the pages are measured.
    QFile qss(QStringLiteral(":/qss/tavolin"));
    QVERIFY(qss.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(qss.readAll()));
}

void TestPageBuilding::cleanupTestCase()
{
    qApp->setStyleSheet(QString());
}

void TestPageBuilding::oneBuiltPageShowsEveryRow()
{
    auto window = makeWindow();
    auto *localPage = new MoreCfgWidget(window.get());
    auto *layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(10, 40, 10, 0);
    layout->addWidget(localPage);
    ConfigListModel model;
    QList<TAVO_CONFIG_DATA_NODE> configs;
    for (int i = 0; i < 5; ++i)
        configs << makeConfig(QStringLiteral("Config %1").arg(i), quint8(i == 3));
    model.setConfigs(configs, 0);
    localPage->setModel(&model);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QApplication::processEvents();

    CfgDisplayWidget *page = localPage->currentConfigPage();
    QVERIFY(page->isBuilt());
    QVERIFY(page->keyDisplayList()->isVisible());
    const int widgets = window->findChildren<QWidget *>().size();

    // A click on another row refills the same page, building nothing more.
    QTest::mouseClick(localPage->configList()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      localPage->configList()->visualItemRect(localPage->configList()->item(3)).center());
    QCOMPARE(model.currentRow(), 3);
    QCOMPARE(localPage->currentConfigPage(), page);
    QVERIFY(page->keyDisplayList()->isVisible());
    QVERIFY(page->illustration()->isVisible());
    QCOMPARE(page->config().name, QStringLiteral("Config 3"));
    QCOMPARE(page->keyDisplayList()->item(0x001)->shortcutLabel()->text(), QStringLiteral("【⌃C】"));
    QCOMPARE(window->findChildren<QWidget *>().size(), widgets);
}

void TestPageBuilding::pageOfAPageOutOfViewWaits()
{
    // As after a read: the local page is filled behind the device page.
    auto window = makeWindow();
    auto *mainStack = new QStackedWidget(window.get());
    auto *layout = new QVBoxLayout(window.get());
    layout->addWidget(mainStack);
    auto *onView = new QWidget(mainStack);
    auto *localPage = new MoreCfgWidget(mainStack);
    mainStack->addWidget(onView);
    mainStack->addWidget(localPage);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    ConfigListModel model;
    localPage->setModel(&model);
    model.setConfigs({makeConfig(QStringLiteral("Config 0")), makeConfig(QStringLiteral("Config 1"))}, 0);
    QApplication::processEvents();
    CfgDisplayWidget *page = localPage->currentConfigPage();
    QVERIFY(!page->isBuilt());
    model.setCurrentRow(1);
    QVERIFY(!page->isBuilt());

    // "more cfg": the page comes into view with the local page, showing the
    // current row.
    mainStack->setCurrentWidget(localPage);
    QVERIFY(page->isBuilt());
    QVERIFY(page->keyDisplayList()->isVisible());
    QCOMPARE(rowTexts(page), [] {
        MoreCfgDisplayWidget atOnce;
        atOnce.setConfig(makeConfig(QStringLiteral("Config 1")));
        return rowTexts(&atOnce);
    }());
}

void TestPageBuilding::pageNeverShownAnswersItsAccessors_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("description");

    QTest::newRow("device slot page") << Kind::Slot
                                      << QStringLiteral("*本页面为Tavo内配置，点击【编辑】可进行修改并同步生效");
    QTest::newRow("local configuration page")
        << Kind::Local << QStringLiteral("*本页面为电脑本地配置，点击【应用】可同步至Tavo");
}

void TestPageBuilding::pageNeverShownAnswersItsAccessors()
{
    QFETCH(Kind, kind);
    QFETCH(QString, description);

    QStackedWidget stack;
    CfgDisplayWidget *page = makePage(kind, &stack, CfgDisplayWidget::Build::OnView);
    stack.addWidget(page);
    const TAVO_CONFIG_DATA_NODE config = makeConfig(QStringLiteral("Pen"), 1);
    page->setConfig(config);

    // What the owner connects at once is there without building the page.
    CustIconButton *reset = page->resetButton();
    QVERIFY(reset);
    QCOMPARE(reset->text(), QStringLiteral("恢复初始设置"));
    QSignalSpy resetClicks(reset, &CustIconButton::clicked);
    QList<QSignalSpy *> buttonClicks;
    for (QPushButton *button : ownerButtons(page)) {
        QVERIFY(button);
        QVERIFY(!button->text().isEmpty());
        buttonClicks << new QSignalSpy(button, &QPushButton::clicked);
    }
    const auto deleteSpies = qScopeGuard([&buttonClicks] { qDeleteAll(buttonClicks); });
    QApplication::processEvents();
    TestRecords::compare(page->config(), config);
    QVERIFY(!page->isBuilt());

    // Every other part is built when asked for, filled from the record.
    QCOMPARE(page->keyDisplayList()->item(0x001)->shortcutLabel()->text(), QStringLiteral("【⌃C】"));
    QVERIFY(page->isBuilt());
    QCOMPARE(page->descriptionLabel()->text(), description);
    QCOMPARE(page->infoColumn()->aboutButton()->text(), QStringLiteral("关于Tavo"));
    QCOMPARE(page->infoColumn()->courseButton()->text(), QStringLiteral("使用教程"));
    QCOMPARE(page->infoColumn()->versionLabel()->text(), QStringLiteral("版本号：V2.0"));
    QVERIFY(page->illustration());
    QCOMPARE(page->illustration()->index(), 1);

    // The buttons made first are the page's buttons, connections and all.
    QCOMPARE(page->infoColumn()->resetButton(), reset);
    QCOMPARE(reset->parentWidget(), page->infoColumn());
    for (QPushButton *button : ownerButtons(page))
        QVERIFY(page->isAncestorOf(button));
    stack.resize(kPagesSize);
    stack.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stack));
    QVERIFY(reset->isVisible());
    QTest::mouseClick(reset, Qt::LeftButton);
    QCOMPARE(resetClicks.count(), 1);
    for (int i = 0; i < buttonClicks.size(); ++i) {
        QPushButton *button = ownerButtons(page).at(i);
        QVERIFY(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(buttonClicks.at(i)->count(), 1);
    }
}

void TestPageBuilding::recordsGivenBeforeBuildingAreShown_data()
{
    QTest::addColumn<QList<TAVO_CONFIG_DATA_NODE>>("records");

    TAVO_CONFIG_DATA_NODE withoutSlot = makeConfig(QStringLiteral("Short"));
    withoutSlot.keys.remove(0x703);
    withoutSlot.keys[0x001] = TAVO_KEY_DATA_NODE{HexCodeConvert::Alt, 7, QStringLiteral("dup")};
    TAVO_CONFIG_DATA_NODE empty;
    empty.keys.clear();

    QTest::newRow("one record") << QList<TAVO_CONFIG_DATA_NODE>{makeConfig(QStringLiteral("Pen"))};
    QTest::newRow("the last of two records")
        << QList<TAVO_CONFIG_DATA_NODE>{makeConfig(QStringLiteral("Pen")), makeConfig(QStringLiteral("Mac"), 1)};
    QTest::newRow("a record without a slot keeps that row of the record before")
        << QList<TAVO_CONFIG_DATA_NODE>{makeConfig(QStringLiteral("Pen")), withoutSlot};
    QTest::newRow("a record without slots keeps every row")
        << QList<TAVO_CONFIG_DATA_NODE>{makeConfig(QStringLiteral("Mac"), 1), empty};
    QTest::newRow("a whole record after a partial one")
        << QList<TAVO_CONFIG_DATA_NODE>{withoutSlot, makeConfig(QStringLiteral("Pen"), 1)};
}

void TestPageBuilding::recordsGivenBeforeBuildingAreShown()
{
    QFETCH(QList<TAVO_CONFIG_DATA_NODE>, records);

    // The same records given to a page built at once and to a page that
    // waits to be built: both end up showing the same rows.
    MoreCfgDisplayWidget atOnce;
    QStackedWidget stack;
    auto *waiting = new MoreCfgDisplayWidget(&stack, CfgDisplayWidget::Build::OnView);
    stack.addWidget(waiting);
    for (const TAVO_CONFIG_DATA_NODE &record : qAsConst(records)) {
        atOnce.setConfig(record);
        waiting->setConfig(record);
    }
    QVERIFY(atOnce.isBuilt());
    QVERIFY(!waiting->isBuilt());
    TestRecords::compare(waiting->config(), records.last());

    const QStringList shown = rowTexts(waiting);
    QCOMPARE(shown, rowTexts(&atOnce));
    QCOMPARE(shown.size(), 21);
    // A record given after the build goes straight to the table.
    waiting->setConfig(records.first());
    atOnce.setConfig(records.first());
    QCOMPARE(rowTexts(waiting), rowTexts(&atOnce));
}

void TestPageBuilding::illustrationStateWaitsForTheBuild()
{
    QStackedWidget stack;
    auto *hidden = new TavoCfgDisplayWidget(&stack, CfgDisplayWidget::Build::OnView);
    auto *shownAgain = new TavoCfgDisplayWidget(&stack, CfgDisplayWidget::Build::OnView);
    stack.addWidget(hidden);
    stack.addWidget(shownAgain);

    // The editor hides the picture of the page it covers before that page
    // may ever have been on view.
    hidden->setIllustrationHidden(true);
    shownAgain->setIllustrationHidden(true);
    shownAgain->setIllustrationHidden(false);
    QVERIFY(!hidden->isBuilt());
    QVERIFY(!shownAgain->isBuilt());

    stack.resize(kPagesSize);
    stack.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stack));
    QVERIFY(hidden->isBuilt());
    QVERIFY(hidden->illustration()->isHidden());
    QVERIFY(!shownAgain->isBuilt());
    QVERIFY(!shownAgain->illustration()->isHidden());
    stack.setCurrentWidget(shownAgain);
    QVERIFY(shownAgain->illustration()->isVisible());

    hidden->setIllustrationHidden(false);
    stack.setCurrentWidget(hidden);
    QVERIFY(hidden->illustration()->isVisible());
}

void TestPageBuilding::pageBuiltOnViewLooksLikePageBuiltAtOnce_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("macmode");

    QTest::newRow("device slot page") << Kind::Slot << 0;
    QTest::newRow("local page") << Kind::Local << 0;
    QTest::newRow("local page, Mac notation") << Kind::Local << 1;
}

void TestPageBuilding::pageBuiltOnViewLooksLikePageBuiltAtOnce()
{
    QFETCH(Kind, kind);
    QFETCH(int, macmode);

    // Two equal stacks side by side in one styled window: one holds a page
    // built at once, the other a page built when it comes into view.
    auto window = makeWindow();
    window->resize(2 * kPagesSize.width(), kPagesSize.height());
    auto *layout = new QHBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *firstStack = new QStackedWidget(window.get());
    auto *secondStack = new QStackedWidget(window.get());
    firstStack->setFixedSize(kPagesSize);
    secondStack->setFixedSize(kPagesSize);
    layout->addWidget(firstStack);
    layout->addWidget(secondStack);

    const TAVO_CONFIG_DATA_NODE config = makeConfig(QStringLiteral("Pen"), quint8(macmode));
    CfgDisplayWidget *atOnce = makePage(kind, nullptr, CfgDisplayWidget::Build::AtOnce);
    atOnce->setConfig(config);
    firstStack->addWidget(atOnce);
    CfgDisplayWidget *onView = makePage(kind, secondStack, CfgDisplayWidget::Build::OnView);
    secondStack->addWidget(onView);
    onView->setConfig(config);
    QVERIFY(atOnce->isBuilt());
    QVERIFY(!onView->isBuilt());

    // Activated, the window gives the keyboard to the first control of one
    // page or the other, depending on when: the window keeps it itself, and
    // the pages are compared without it.
    window->setFocusPolicy(Qt::StrongFocus);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QApplication::processEvents();
    window->setFocus();
    QApplication::processEvents();
    QVERIFY(onView->isBuilt());

    const QImage expected = atOnce->grab().toImage();
    const QImage actual = onView->grab().toImage();
    QCOMPARE(actual.size(), expected.size());
    QVERIFY(actual == expected);
    // And both show something: the table's rows are on view.
    QVERIFY(onView->keyDisplayList()->item(0x001)->isVisible());
    QCOMPARE(onView->keyDisplayList()->mapTo(onView, QPoint(0, 0)),
             atOnce->keyDisplayList()->mapTo(atOnce, QPoint(0, 0)));
}

void TestPageBuilding::tableComesBeforeButtonsInFocusChain_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("onView");

    QTest::newRow("device slot page built on view") << Kind::Slot << true;
    QTest::newRow("local page built on view") << Kind::Local << true;
    QTest::newRow("device slot page built at once") << Kind::Slot << false;
    QTest::newRow("local page built at once") << Kind::Local << false;
}

void TestPageBuilding::tableComesBeforeButtonsInFocusChain()
{
    QFETCH(Kind, kind);
    QFETCH(bool, onView);

    // As in the main window, something that takes the focus comes first.
    auto window = makeWindow();
    auto *layout = new QVBoxLayout(window.get());
    auto *titleButton = new QPushButton(QStringLiteral("x"), window.get());
    auto *stack = new QStackedWidget(window.get());
    stack->setFixedSize(kPagesSize);
    layout->addWidget(titleButton);
    layout->addWidget(stack);
    CfgDisplayWidget *page =
        makePage(kind, stack, onView ? CfgDisplayWidget::Build::OnView : CfgDisplayWidget::Build::AtOnce);
    stack->addWidget(page);
    page->setConfig(makeConfig(QStringLiteral("Pen")));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(page->isBuilt());

    // Tab from the table goes on to the buttons under it, in their order,
    // then down the right column (the links, the reset button), and from
    // there back to the first button of the window.
    QScrollArea *table = page->keyDisplayList()->scrollArea();
    QList<QWidget *> next;
    for (QWidget *widget = table->nextInFocusChain(); widget != table && next.size() < 8;
         widget = widget->nextInFocusChain()) {
        if (widget->focusPolicy() != Qt::NoFocus && !table->isAncestorOf(widget))
            next << widget;
    }
    QList<QWidget *> expected;
    for (QPushButton *button : ownerButtons(page))
        expected << button;
    expected << page->infoColumn()->aboutButton() << page->infoColumn()->courseButton()
             << page->infoColumn()->resetButton() << titleButton;
    QCOMPARE(next.mid(0, expected.size()), expected);
}

void TestPageBuilding::slotColumnBuildsTheSelectedPageOnly()
{
    const auto labelsOf = [](QWidget *page) { return page->findChildren<QLabel *>().size(); };

    SlotColumn single(QStringLiteral("+"));
    single.setSingleSlot(QStringLiteral(":/img/icon-l"), QStringLiteral("press"));
    QCOMPARE(single.count(), 2);
    QCOMPARE(single.currentIndex(), 0);
    QCOMPARE(labelsOf(single.widget(0)), 2);
    QCOMPARE(labelsOf(single.widget(1)), 0);

    SlotColumn combined(QStringLiteral("+"));
    combined.setCombinedSlot(QStringLiteral(":/img/icon-l"), QStringLiteral(":/img/icon-t"), QStringLiteral("up"));
    QCOMPARE(combined.count(), 2);
    QCOMPARE(combined.currentIndex(), 1);
    QCOMPARE(labelsOf(combined.widget(0)), 0);
    QCOMPARE(labelsOf(combined.widget(1)), 4);
    QStringList texts;
    for (QLabel *label : combined.widget(1)->findChildren<QLabel *>())
        if (!label->text().isEmpty())
            texts << label->text();
    QCOMPARE(texts, (QStringList{QStringLiteral("+"), QStringLiteral("up")}));

    // Whoever selects the other page finds it made, empty.
    single.setCurrentIndex(1);
    QCOMPARE(labelsOf(single.widget(1)), 4);
    single.setSingleSlot(QStringLiteral(":/img/icon-r"), QStringLiteral("long press"));
    QCOMPARE(single.currentIndex(), 0);
    QCOMPARE(labelsOf(single.widget(0)), 2);
}

void TestPageBuilding::rowLabelsTakeTheRowTextStyle()
{
    auto window = makeWindow();
    auto *display = new KeyDisplayList(window.get());
    TAVO_CONFIG_DATA_NODE config = makeConfig(QStringLiteral("Pen"));
    display->setConfig(config);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    // Every label of a row, the slot column's included: 12px text in #333333
    // (the window's own style sheet would give them its grey background).
    for (quint16 code : {quint16(0x001), quint16(0x003)}) {
        KeyDisplayItem *row = display->item(code);
        QList<QLabel *> labels = row->findChildren<QLabel *>();
        QVERIFY(labels.size() >= 4);
        for (QLabel *label : qAsConst(labels)) {
            label->ensurePolished();
            QCOMPARE(label->font().pixelSize(), 12);
            QCOMPARE(label->palette().color(label->foregroundRole()), QColor(QStringLiteral("#333333")));
        }
        // The row's background shows under its labels.
        const QImage image = row->grab().toImage();
        const QPoint inComment = row->commentLabel()->geometry().topLeft() + QPoint(1, 1);
        QCOMPARE(image.pixelColor(inComment), QColor(QStringLiteral("#f8f8f8")));
        const QPoint inColumn = row->slotColumn()->geometry().topRight() + QPoint(-1, 1);
        QCOMPARE(image.pixelColor(inColumn), QColor(QStringLiteral("#f8f8f8")));
    }
}

void TestPageBuilding::commentToolTipIsWhite()
{
    auto window = makeWindow();
    auto *display = new KeyDisplayList(window.get());
    display->setConfig(makeConfig(QStringLiteral("Pen")));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    QLabel *comment = display->item(0x703)->commentLabel();
    QToolTip::showText(comment->mapToGlobal(QPoint(4, 4)), comment->toolTip(), comment);
    QWidget *tip = nullptr;
    QTRY_VERIFY((tip = [] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String("qtooltip_label") && widget->isVisible())
                return widget;
        return static_cast<QWidget *>(nullptr);
    }()));
    const auto hideTip = qScopeGuard([] { QToolTip::hideText(); });
    const QImage image = tip->grab().toImage();
    QCOMPARE(image.pixelColor(image.width() / 2, 2), QColor(Qt::white));
    QCOMPARE(tip->palette().color(tip->foregroundRole()), QColor(QStringLiteral("#333333")));
}

QTEST_MAIN(TestPageBuilding)
#include "tst_pagebuilding.moc"
