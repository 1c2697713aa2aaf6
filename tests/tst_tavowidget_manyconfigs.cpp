// The main window with a store of 96 configurations: after a read the local
// page lists them all, its configuration page is built only when it comes
// into view, and the window keeps beating while it fills its pages.

#include "tests/support/heartbeat.h"
#include "tests/tst_tavowidget_harness.h"

#include "model/hexcodeconvert.h"
#include "ui/controls/custborderbutton.h"
#include "ui/pages/keydisplayitem.h"
#include "ui/pages/keydisplaylist.h"
#include "ui/pages/morecfgdisplaywidget.h"
#include "ui/pages/morecfgwidget.h"
#include "ui/pages/tavocfgdisplaywidget.h"
#include "ui/pages/tavocfgwidget.h"
#include "window/memorytrim.h"

#include <cstdio>

using namespace ControllerTest;

namespace {

constexpr int kStored = 96;
// Far above what filling the pages takes now (tens of milliseconds) and
// below what building every page took (1.5 to 2 s for 96 configurations).
constexpr qint64 kAllowedGapMs = 1000;

} // namespace

class TestTavoWidgetManyConfigs : public QObject
{
    Q_OBJECT

private slots:
    void pagesAreBuiltAsTheyComeIntoView();
};

void TestTavoWidgetManyConfigs::pagesAreBuiltAsTheyComeIntoView()
{
    auto fixture = std::make_unique<Fixture>();
    Fixture &f = *fixture;
    QList<TAVO_CONFIG_DATA_NODE> stored;
    for (int i = 0; i < kStored; ++i)
        stored << makeConfig(QStringLiteral("Config %1").arg(i), i);
    seedStore(stored);

    // The read after the connection fills both pages in one go.
    f.startWindow();
    Heartbeat heartbeat;
    heartbeat.start();
    WAIT_FOR_DEVICE_PAGE(f);
    MoreCfgWidget *localPage = f.window->localPage();
    // The local page lists the stored configurations the keypad does not hold.
    QTRY_COMPARE(localPage->configList()->count(), kStored);
    QCOMPARE(f.localModel()->rowCount(), kStored);
    QCOMPARE(f.localModel()->currentRow(), 0);
    heartbeat.stop();
    const qint64 readGap = heartbeat.longestMs();

    // Once the read's work has settled (the list made, the editor built
    // ahead), the memory it freed is given back, and then nothing waits to
    // wake the window.
    MemoryTrim *trim = f.window->memoryTrim();
    QTRY_VERIFY_WITH_TIMEOUT(trim->count() >= 1 && !trim->isPending() && !f.window->isBuildingAhead(), 10000);
    const int trims = trim->count();
    QTest::qWait(MemoryTrim::kSettleMs * 2);
    QCOMPARE(trim->count(), trims);
    QVERIFY(!trim->isPending());

    // The device's slot page was built while the window waited for the
    // keypad and shows the active slot; the local page's configuration
    // page, never on view, is not built.
    TavoCfgDisplayWidget *slotPage = f.window->devicePage()->currentSlotPage();
    QVERIFY(slotPage->isBuilt());
    QVERIFY(slotPage->keyDisplayList()->isVisible());
    QCOMPARE(slotPage->config().name, VirtualTavo::instance().configuration(0).name);
    MoreCfgDisplayWidget *configPage = localPage->currentConfigPage();
    QVERIFY(!configPage->isBuilt());

    // "more cfg" shows the first local configuration.
    heartbeat.start();
    QTest::mouseClick(f.window->devicePage()->moreButton(), Qt::LeftButton);
    QCOMPARE(f.page(), int(TavoWidget::LocalPage));
    heartbeat.stop();
    const qint64 localGap = heartbeat.longestMs();
    QVERIFY(configPage->isBuilt());
    QCOMPARE(configPage->config().name, QStringLiteral("Config 0"));

    // A row further down brings its record onto the page.
    const int row = 50;
    heartbeat.start();
    clickRow(localPage->configList(), row);
    heartbeat.stop();
    const qint64 rowGap = heartbeat.longestMs();
    QCOMPARE(f.localModel()->currentRow(), row);
    QVERIFY(configPage->keyDisplayList()->isVisible());
    const TAVO_CONFIG_DATA_NODE config = configPage->config();
    QCOMPARE(config.name, localPage->configList()->names().at(row));
    QVERIFY(sameAssignments(config, stored.at(row)));
    const TAVO_KEY_DATA_NODE first = config.keys.value(0x001);
    QCOMPARE(configPage->keyDisplayList()->item(0x001)->shortcutLabel()->text(),
             HexCodeConvert::shortcutName(first.controlSort, first.keyValue).isEmpty()
                 ? QString()
                 : QStringLiteral("【%1】").arg(HexCodeConvert::shortcutName(first.controlSort, first.keyValue)));

    std::fprintf(stdout,
                 "%d stored configurations: longest GUI gap %lld ms while reading and filling the pages, "
                 "%lld ms showing the local page, %lld ms showing row %d\n",
                 kStored, readGap, localGap, rowGap, row);
    std::fflush(stdout);
    QVERIFY2(readGap <= kAllowedGapMs, qPrintable(QString::number(readGap)));
    QVERIFY2(localGap <= kAllowedGapMs, qPrintable(QString::number(localGap)));
    QVERIFY2(rowGap <= kAllowedGapMs, qPrintable(QString::number(rowGap)));

    END_FIXTURE(fixture);
}

QTEST_MAIN(TestTavoWidgetManyConfigs)
#include "tst_tavowidget_manyconfigs.moc"
