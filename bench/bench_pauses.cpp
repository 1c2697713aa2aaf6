// How long the GUI thread of the main window stops answering while it
// hands a read of the keypad to its pages, applies a configuration and
// restores the factory settings, with 100 configurations stored. A 1 ms
// timer beats on the GUI thread from the user's click until both pages show
// the outcome; the longest gap between two beats is the longest time the
// window could not paint or take input. One frame at 60 Hz is 16 ms.
//
//   Refresh   "refresh" on the device page: the read behind the loading
//             box, the toast, the device page and the local list refilled
//   Apply     "apply" on the local page, the second slot chosen: the write
//             behind the loading box, the activation, the toast, the local
//             list rebuilt from the keypad's configurations
//   Reset     "reset config" confirmed (timed from "confirm"): the store reset to the presets, the
//             keypad's reset behind the veil, the toast, the welcome page,
//             the keypad opened again, read, and both pages filled
//
// Every iteration starts a fresh main window on the virtual keypad and a
// store of 100 configurations in a temporary documents folder, and waits
// until both pages show it; only the operation itself is timed. The
// keypad's pauses between reports are shortened to 1 ms (the keypad is
// talked to on a thread of its own, so they add nothing to the GUI thread's
// pauses); TAVOKIT_BENCH_PACING_MS sets another, 15 being the real one.
//
//   ResetOpaque  the same as a desktop without compositing manager shows
//             it: the window and its dialogs opaque, the veil laid over a
//             picture of the pages taken when it comes
//
//   Idle      nothing: the window on the device page, beating as long as
//             a refresh takes; the floor under the figures above, set by
//             the machine (on a shared one other programs take the core
//             away now and then)
//
// Counters: pause_max_ms the longest gap of all iterations, pause_median_ms
// the median of each iteration's longest gap, over16_per_op the gaps longer
// than 16 ms in one operation, busy_max_ms the most CPU time the GUI thread
// spent within one gap (what the program itself held the window for; a
// long gap with little CPU time was the system's doing). The label lists
// the worst iteration's gaps over 16 ms as start+length in ms from the
// click. Runs on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise.
#include "bench/benchconfigs.h"
#include "bench/programlook.h"
#include "controller/configlibrary.h"
#include "device/bluehiddev.h"
#include "sim/virtualtavo.h"
#include "tests/support/heartbeat.h"
#include "tests/support/seededconfig.h"
#include "tests/support/testenvironment.h"
#include "ui/controls/custborderbutton.h"
#include "ui/controls/custclicklabel.h"
#include "ui/controls/custiconbutton.h"
#include "ui/dialogs/custconfirmdialog.h"
#include "ui/dialogs/custmsgdialog.h"
#include "ui/dialogs/namelineedit.h"
#include "ui/dialogs/syncdialog.h"
#include "ui/frame/translucency.h"
#include "ui/pages/configlistwidget.h"
#include "ui/pages/morecfgdisplaywidget.h"
#include "ui/pages/morecfgwidget.h"
#include "ui/pages/tavocfgdisplaywidget.h"
#include "ui/pages/tavocfgwidget.h"
#include "window/tavowidget.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kStored = 100;
constexpr qint64 kFrameMs = 16;

int pacingMs()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("TAVOKIT_BENCH_PACING_MS", &ok);
    return ok ? ms : 1;
}

// Runs the event loop until the condition holds; false after timeoutMs.
bool runUntil(const std::function<bool()> &done, int timeoutMs)
{
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    bool reached = false;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) {
            reached = true;
            loop.quit();
        } else if (clock.elapsed() > timeoutMs) {
            loop.quit();
        }
    });
    poll.start(2);
    loop.exec();
    return reached;
}

// Answers the questions an operation asks: the second slot in the slot
// choice, "confirm" in the confirmation, "ok" on a message, through their
// buttons.
class Answerer : public QObject
{
public:
    // Called just before "confirm" is pressed.
    std::function<void()> beforeConfirm;

    Answerer()
    {
        m_poll.setInterval(5);
        connect(&m_poll, &QTimer::timeout, this, &Answerer::poll);
        m_poll.start();
    }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == m_answered)
            return;
        if (auto *sync = qobject_cast<SyncDialog *>(modal)) {
            m_answered = modal;
            QTest::mouseClick(sync->rows().at(1), Qt::LeftButton);
            QTest::mouseClick(sync->acceptButton(), Qt::LeftButton);
        } else if (qobject_cast<CustConfirmDialog *>(modal)) {
            const QString confirm = QCoreApplication::translate("CustConfirmDialog", "confirm");
            for (QPushButton *button : modal->findChildren<QPushButton *>()) {
                if (button->text() == confirm) {
                    m_answered = modal;
                    if (beforeConfirm)
                        beforeConfirm();
                    QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
            }
        } else if (qobject_cast<CustMsgDialog *>(modal)) {
            // A reset that kept a copy of the local list names it in a message.
            const QList<QPushButton *> buttons = modal->findChildren<QPushButton *>();
            if (buttons.size() == 1) {
                m_answered = modal;
                QTest::mouseClick(buttons.first(), Qt::LeftButton);
            }
        }
    }

    QTimer m_poll;
    QWidget *m_answered = nullptr;
};

// One main window on a fresh keypad and a store of 100 configurations.
class Session
{
public:
    Session()
    {
        VirtualTavo::instance().reset();
        VirtualTavo::instance().setResetOfflineMs(0);
        BlueHidDev::setPacingMs(pacingMs());
        BlueHidDev::setResetWaitMs(50);
        QList<TAVO_CONFIG_DATA_NODE> stored;
        for (int i = 0; i < kStored; ++i)
            stored << BenchConfigs::make(i);
        m_ok = SeededConfig::store(stored);

        TavoController::Timing timing;
        timing.firstOpenDelayMs = 50;
        timing.pollIntervalMs = 1500;
        window = std::make_unique<TavoWidget>(timing);
        QObject::connect(localModel(), &QAbstractItemModel::modelReset, localModel(), [this] { ++localResets; });
        m_ok = m_ok && runUntil([this] { return isSettled(); }, 30000);
        // Whatever the window does in its first idle moments is over.
        idle(300);
    }
    ~Session()
    {
        window.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    bool ok() const { return m_ok; }

    ConfigListModel *localModel() const { return window->controller()->library()->localModel(); }
    ConfigListModel *deviceModel() const { return window->controller()->library()->deviceModel(); }

    // The device page on view, both lists showing all their rows, no dialog up.
    bool isSettled() const
    {
        return window->pageStack()->currentIndex() == TavoWidget::DevicePage && localModel()->rowCount() > 0 &&
               window->localPage()->configList()->count() == localModel()->rowCount() &&
               window->devicePage()->configList()->count() == deviceModel()->rowCount() &&
               !QApplication::activeModalWidget();
    }

    static void idle(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        runUntil([&clock, ms] { return clock.elapsed() >= ms; }, ms + 1000);
    }

    // Clicks the widget from the event loop and beats from the click (or
    // from the confirmation the click asks for) until the operation has
    // shown its outcome; false when it did not within a minute. Without a
    // widget, beats for 1.3 s with nothing done.
    bool measure(QWidget *target, Heartbeat &heartbeat, bool fromConfirmation)
    {
        if (!target) {
            heartbeat.start();
            idle(1300);
            heartbeat.stop();
            return true;
        }
        localResets = 0;
        m_answerer.beforeConfirm = [&heartbeat, fromConfirmation] {
            if (fromConfirmation)
                heartbeat.start();
        };
        QTimer::singleShot(0, target, [target, &heartbeat, fromConfirmation] {
            if (!fromConfirmation)
                heartbeat.start();
            QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
        });
        const bool done = runUntil([this] { return localResets > 0 && isSettled(); }, 60000);
        heartbeat.stop();
        return done;
    }

    std::unique_ptr<TavoWidget> window;
    int localResets = 0;

private:
    Answerer m_answerer;
    bool m_ok = false;
};

struct Figures
{
    QList<qint64> longest;
    int over = 0;
    double busy = 0;
    QString worst;

    void add(const Heartbeat &heartbeat)
    {
        busy = qMax(busy, heartbeat.longestBusyMs());
        const qint64 gap = heartbeat.longestMs();
        const QList<qint64> gaps = heartbeat.gaps();
        over += int(std::count_if(gaps.cbegin(), gaps.cend(), [](qint64 g) { return g > kFrameMs; }));
        if (longest.isEmpty() || gap > *std::max_element(longest.cbegin(), longest.cend()))
            worst = heartbeat.longGaps(kFrameMs).join(QLatin1Char(' '));
        longest.append(gap);
    }

    void report(benchmark::State &state) const
    {
        QList<qint64> sorted = longest;
        std::sort(sorted.begin(), sorted.end());
        state.counters["pause_max_ms"] = double(sorted.value(sorted.size() - 1));
        state.counters["pause_median_ms"] = double(sorted.value(sorted.size() / 2));
        state.counters["over16_per_op"] = sorted.isEmpty() ? 0.0 : double(over) / sorted.size();
        state.counters["busy_max_ms"] = busy;
        state.SetLabel(worst.isEmpty() ? std::string("no gap over 16 ms") : worst.toStdString());
    }
};

// Times one operation per iteration on a fresh window; prepare brings the
// window to where the user clicks, target is what they click.
void runOperation(benchmark::State &state, const std::function<void(Session &)> &prepare,
                  const std::function<QWidget *(Session &)> &target, bool fromConfirmation = false)
{
    Figures figures;
    for (auto _ : state) {
        TestEnvironment env;
        auto session = std::make_unique<Session>();
        if (!session->ok()) {
            state.SkipWithError("the window did not show the keypad's configurations");
            break;
        }
        prepare(*session);
        Heartbeat heartbeat(1);
        if (!session->measure(target(*session), heartbeat, fromConfirmation)) {
            state.SkipWithError("the operation did not end with both pages shown");
            break;
        }
        state.SetIterationTime(double(heartbeat.elapsedMs()) / 1000.0);
        figures.add(heartbeat);
        session.reset();
    }
    figures.report(state);
}

void Refresh(benchmark::State &state)
{
    runOperation(
        state, [](Session &) {}, [](Session &s) -> QWidget * { return s.window->devicePage()->refreshControl(); });
}

void Apply(benchmark::State &state)
{
    runOperation(
        state,
        [](Session &s) {
            QTest::mouseClick(s.window->devicePage()->moreButton(), Qt::LeftButton);
            Session::idle(300);
        },
        [](Session &s) -> QWidget * { return s.window->localPage()->currentConfigPage()->applyButton(); });
}

void Idle(benchmark::State &state)
{
    runOperation(
        state, [](Session &) {}, [](Session &) -> QWidget * { return nullptr; });
}

void Reset(benchmark::State &state)
{
    runOperation(
        state, [](Session &) {},
        [](Session &s) -> QWidget * { return s.window->devicePage()->currentSlotPage()->resetButton(); }, true);
}

void ResetOpaque(benchmark::State &state)
{
    Translucency::setOverride(false);
    Reset(state);
    Translucency::clearOverride();
}

BENCHMARK(Refresh)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Apply)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Reset)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ResetOpaque)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Idle)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The program's debug lines and the offscreen platform's complaints would
// go to the terminal between the figures.
void dropChatter(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg || message.contains(QLatin1String("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char **argv)
{
    ProgramLook::chooseDefaultPlatform();
    qInstallMessageHandler(dropChatter);
    QApplication app(argc, argv);
    ProgramLook look;
    if (!look.install(app))
        return 1;
    return ProgramLook::runBenchmarks(argc, argv);
}
