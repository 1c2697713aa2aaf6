// The window keeps painting while the keypad is read, written and reset
// with the device's real pauses. A 5 ms heartbeat on the GUI thread records
// every gap between its beats; the keypad's trace tells when it was being
// talked to.

#include "tests/support/heartbeat.h"
#include "tests/tst_tavowidget_harness.h"

#include "ui/controls/custborderbutton.h"
#include "ui/dialogs/custconfirmdialog.h"
#include "ui/dialogs/custmsgdialog.h"
#include "ui/controls/custiconbutton.h"
#include "ui/pages/morecfgdisplaywidget.h"
#include "ui/pages/morecfgwidget.h"
#include "ui/dialogs/namelineedit.h"
#include "ui/dialogs/syncdialog.h"
#include "ui/pages/tavocfgdisplaywidget.h"
#include "ui/pages/tavocfgwidget.h"
#include "ui/welcome/welcomewidget.h"

#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <type_traits>

using namespace ControllerTest;
using Clock = VirtualTavo::Clock;

namespace {

static_assert(std::is_same<Heartbeat::Clock, Clock>::value, "gaps are set against the keypad's trace");

// When the keypad was first and last talked to since the trace was cleared.
struct DeviceWindow
{
    Clock::time_point first;
    Clock::time_point last;
};

DeviceWindow deviceWindow()
{
    DeviceWindow window{Clock::time_point::max(), Clock::time_point::min()};
    for (const VirtualTavo::TraceEntry &entry : VirtualTavo::instance().trace()) {
        if (entry.op != VirtualTavo::Op::Send && entry.op != VirtualTavo::Op::Get)
            continue;
        window.first = qMin(window.first, entry.time);
        window.last = qMax(window.last, entry.time);
    }
    return window;
}

struct Figures
{
    const char *what;
    qint64 totalMs;
    qint64 deviceMs;
    // While the keypad was being talked to: the longest gap, and how many
    // exceeded the allowance.
    qint64 longestWhileBusy;
    int overWhileBusy;
    // Over the whole operation, the pages rebuilt afterwards included.
    qint64 longestOverall;
    QStringList longGaps;
};

// The device's own 15 ms pause before the activation frame, taken on the
// GUI thread, plus 50 ms.
constexpr qint64 kAllowedGapMs = BlueHidDev::kPacingMs + 50;
// The machines this runs on share their cores: an idle event loop alone
// misses its beat by 30 to 60 ms now and then, and a busy neighbour makes
// it more. Such hiccups are tolerated for at most 1 % of the beats, and
// never one as long as a device exchange would block the window (a write
// takes a second, the rows of one slot about as long).
constexpr qint64 kAllowedHiccupMs = 400;
// Hiccups tolerated however short the operation.
constexpr qint64 kAllowedHiccups = 4;

} // namespace

class TestTavoWidgetResponsiveness : public QObject
{
    Q_OBJECT

private slots:
    void readWriteAndResetKeepTheWindowResponsive();
};

void TestTavoWidgetResponsiveness::readWriteAndResetKeepTheWindowResponsive()
{
    Fixture f(BlueHidDev::kPacingMs, BlueHidDev::kResetWaitMs);
    VirtualTavo &keypad = VirtualTavo::instance();
    keypad.setResetOfflineMs(VirtualTavo::kDefaultResetOfflineMs);
    seedStore({makeConfig(QStringLiteral("Paint"), 5)});
    Heartbeat heartbeat;
    QList<Figures> figures;
    const auto measure = [&](const char *what) {
        heartbeat.stop();
        const DeviceWindow window = deviceWindow();
        const QList<qint64> busy = heartbeat.gaps(window.first, window.last);
        const int over = int(std::count_if(busy.cbegin(), busy.cend(), [](qint64 gap) { return gap > kAllowedGapMs; }));
        figures.append({what, heartbeat.elapsedMs(), Heartbeat::msBetween(window.first, window.last), busy.value(0),
                        over, heartbeat.gaps().value(0), heartbeat.longGaps(kAllowedGapMs)});
    };

    // Reading after the connection, behind the welcome screen, then
    // filling both pages.
    f.startWindow();
    QTRY_VERIFY_WITH_TIMEOUT(f.window->welcomePage()->isConnected(), 5000);
    keypad.clearTrace();
    heartbeat.start();
    WAIT_FOR_DEVICE_PAGE(f);
    measure("read");

    // Writing a local configuration into slot 1 behind the loading dialog,
    // the activation, the toast and the rebuilt local page.
    QTest::mouseClick(f.window->devicePage()->moreButton(), Qt::LeftButton);
    f.dialogs->expect<SyncDialog>([&](SyncDialog *dialog) {
        QTest::mouseClick(dialog->rows().at(1), Qt::LeftButton);
        keypad.clearTrace();
        heartbeat.start();
        QTest::mouseClick(dialog->acceptButton(), Qt::LeftButton);
    });
    QTest::mouseClick(f.window->localPage()->currentConfigPage()->applyButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(f.dialogs->textsOf("CustToastDialog").size(), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(f.window->localPage()->configList()->names(), QStringList{"LibreOffice"}, 5000);
    measure("write");
    QCOMPARE(keypad.configuration(1).name, QStringLiteral("Paint"));
    QCOMPARE(keypad.activeSlot(), 1);

    // The factory reset behind the mask, the reconnection, the fresh read
    // and both pages filled again.
    f.dialogs->expect<CustConfirmDialog>([&](CustConfirmDialog *dialog) {
        keypad.clearTrace();
        heartbeat.start();
        clickButton(dialog, "CustConfirmDialog", "confirm");
    });
    // The message names the copy of the previous local list.
    f.dialogs->expect<CustMsgDialog>([](CustMsgDialog *dialog) { clickButton(dialog, "CustMsgDialog", "ok"); });
    QTest::mouseClick(f.window->devicePage()->currentSlotPage()->resetButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(f.dialogs->allHandled(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(f.window->welcomePage()->isConnected(), 10000);
    WAIT_FOR_DEVICE_PAGE(f);
    measure("reset");
    QCOMPARE(f.window->devicePage()->configList()->names(), (QStringList{"Krita", "LibreOffice", "Kdenlive"}));

    for (const Figures &figure : figures)
        std::fprintf(stdout,
                     "%-5s %6lld ms in all, keypad busy %6lld ms; while busy the longest GUI gap %3lld ms, "
                     "%d gaps over %lld ms; longest including the pages rebuilt %3lld ms\n",
                     figure.what, figure.totalMs, figure.deviceMs, figure.longestWhileBusy, figure.overWhileBusy,
                     kAllowedGapMs, figure.longestOverall);
    for (const Figures &figure : figures) {
        if (!figure.longGaps.isEmpty())
            std::fprintf(stdout, "%-5s gaps over %lld ms (from the start+length): %s\n", figure.what, kAllowedGapMs,
                         qPrintable(figure.longGaps.join(QLatin1Char(' '))));
    }
    std::fflush(stdout);

    // The device's pauses were real.
    QVERIFY2(figures.at(0).deviceMs > 2500, qPrintable(QString::number(figures.at(0).deviceMs)));
    QVERIFY2(figures.at(2).deviceMs > BlueHidDev::kResetWaitMs, qPrintable(QString::number(figures.at(2).deviceMs)));
    for (const Figures &figure : figures) {
        // Beats expected while busy: one per 5 ms. A write is short (about
        // 200 beats), so the 1 % would allow two hiccups, and a shared
        // machine has been seen to give three in one second with the window
        // idle (CPU time of the whole run about 2.7 s of 24 s). A window
        // blocked by the keypad shows as one gap over the hiccup limit.
        QVERIFY2(figure.overWhileBusy <= qMax<qint64>(kAllowedHiccups, figure.deviceMs / 5 / 100), figure.what);
        QVERIFY2(figure.longestWhileBusy <= kAllowedHiccupMs, figure.what);
        QVERIFY2(figure.longestOverall <= kAllowedHiccupMs, figure.what);
    }
}

QTEST_MAIN(TestTavoWidgetResponsiveness)
#include "tst_tavowidget_responsiveness.moc"
