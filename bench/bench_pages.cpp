// Filling and showing the configuration pages on the GUI thread, as the
// main window does after a read of the keypad: the device page and the
// local page, each showing a model of configurations on one page refilled
// from the current row, under the program's style sheet, catalog and font,
// in a window with the main window's own style sheet. Runs on the
// offscreen platform unless QT_QPA_PLATFORM says otherwise.
//
//   DevicePage/N      the device page on view gets a model of N rows
//   RefillSlotPage    the slot page on view shows another row
//   LocalPages/N      the local page, not on view, gets N rows
//   ShowLocal/N       the local page so filled comes into view
//   ClearLocal/N      the local page so filled is emptied
//   ShowNextLocal     on the local page, another row is clicked
//   OneLocalPage      one local page made whole at once, filled and shown
//   RepaintLocal      the window painted again with nothing changed
//
// Each figure includes painting the window and running the events that
// the step leaves pending, as the main window does.
#include "bench/benchconfigs.h"
#include "bench/programlook.h"
#include "model/configlistmodel.h"
#include "model/tavoconfigdatanode.h"
#include "ui/pages/morecfgdisplaywidget.h"
#include "ui/pages/morecfgwidget.h"
#include "ui/pages/tavocfgdisplaywidget.h"
#include "ui/pages/tavocfgwidget.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

// The main window's frame around its page stack, holding the two pages.
class Window
{
public:
    Window()
    {
        m_window.setFixedSize(940, 636);
        m_window.setStyleSheet(QStringLiteral("QWidget{background-color:#F5F5F5;}"));
        auto *pageStack = new QStackedWidget(&m_window);
        auto *layout = new QVBoxLayout(&m_window);
        layout->setContentsMargins(10, 40, 10, 10);
        layout->addWidget(pageStack);
        devicePage = new TavoCfgWidget(pageStack);
        localPage = new MoreCfgWidget(pageStack);
        pageStack->addWidget(devicePage);
        pageStack->addWidget(localPage);
        devicePage->setModel(&deviceModel);
        localPage->setModel(&localModel);
        m_pageStack = pageStack;
        m_window.show();
        settle();
    }

    void showDevicePage() { m_pageStack->setCurrentWidget(devicePage); }
    void showLocalPage() { m_pageStack->setCurrentWidget(localPage); }

    // What the main window does after changing its pages: paint now, then
    // let pending events run, deletions left for later included (which only
    // a running event loop would carry out by itself).
    Q_NEVER_INLINE void settle()
    {
        m_window.repaint();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ConfigListModel deviceModel;
    ConfigListModel localModel;
    TavoCfgWidget *devicePage = nullptr;
    MoreCfgWidget *localPage = nullptr;

private:
    QWidget m_window;
    QStackedWidget *m_pageStack = nullptr;
};

Window *window = nullptr;

QList<TAVO_CONFIG_DATA_NODE> makeConfigs(int count)
{
    QList<TAVO_CONFIG_DATA_NODE> configs;
    for (int i = 0; i < count; ++i)
        configs << BenchConfigs::make(i);
    return configs;
}

// The timed steps are functions of their own, so that a profiler can be
// told to look at one of them alone (valgrind --toggle-collect).
Q_NEVER_INLINE void fillModel(ConfigListModel &model, const QList<TAVO_CONFIG_DATA_NODE> &configs)
{
    model.setConfigs(configs, configs.isEmpty() ? -1 : 0);
    window->settle();
}

Q_NEVER_INLINE void selectRow(ConfigListModel &model, int row)
{
    model.setCurrentRow(row);
    window->settle();
}

Q_NEVER_INLINE void buildOnePage(QWidget *parent, const TAVO_CONFIG_DATA_NODE &config)
{
    auto *page = new MoreCfgDisplayWidget(parent);
    page->setConfig(config);
    page->setGeometry(parent->rect());
    page->show();
    window->settle();
    delete page;
}

// After a read: the device page on view gets the keypad's slots.
void DevicePage(benchmark::State &state)
{
    const QList<TAVO_CONFIG_DATA_NODE> configs = makeConfigs(int(state.range(0)));
    window->showDevicePage();
    for (auto _ : state) {
        fillModel(window->deviceModel, configs);
        state.PauseTiming();
        fillModel(window->deviceModel, {});
        state.ResumeTiming();
    }
}

// The slot page on view shows another whole configuration: what a click on
// a row of the device page costs the window.
void RefillSlotPage(benchmark::State &state)
{
    window->showDevicePage();
    fillModel(window->deviceModel, makeConfigs(3));
    int turn = 0;
    for (auto _ : state)
        selectRow(window->deviceModel, 1 + turn++ % 2);
    fillModel(window->deviceModel, {});
}

// After a read: the local page, behind the device page, lists the local
// configurations.
void LocalPages(benchmark::State &state)
{
    const QList<TAVO_CONFIG_DATA_NODE> configs = makeConfigs(int(state.range(0)));
    window->showDevicePage();
    for (auto _ : state) {
        fillModel(window->localModel, configs);
        state.PauseTiming();
        fillModel(window->localModel, {});
        state.ResumeTiming();
    }
}

// A look at the local page after it was filled ("more cfg").
void ShowLocal(benchmark::State &state)
{
    const QList<TAVO_CONFIG_DATA_NODE> configs = makeConfigs(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        window->showDevicePage();
        fillModel(window->localModel, configs);
        state.ResumeTiming();
        window->showLocalPage();
        window->settle();
        state.PauseTiming();
        fillModel(window->localModel, {});
        state.ResumeTiming();
    }
}

// The local page emptied before it is filled again.
void ClearLocal(benchmark::State &state)
{
    const QList<TAVO_CONFIG_DATA_NODE> configs = makeConfigs(int(state.range(0)));
    window->showDevicePage();
    for (auto _ : state) {
        state.PauseTiming();
        fillModel(window->localModel, configs);
        state.ResumeTiming();
        fillModel(window->localModel, {});
    }
}

// On the local page, a click on another row.
void ShowNextLocal(benchmark::State &state)
{
    window->showLocalPage();
    fillModel(window->localModel, makeConfigs(2));
    int turn = 0;
    for (auto _ : state)
        selectRow(window->localModel, ++turn % 2);
    fillModel(window->localModel, {});
}

// One local page made whole at once, filled and shown: what a page costs,
// whenever it is built.
void OneLocalPage(benchmark::State &state)
{
    window->showLocalPage();
    fillModel(window->localModel, makeConfigs(1));
    const TAVO_CONFIG_DATA_NODE config = BenchConfigs::make(0);
    for (auto _ : state)
        buildOnePage(window->localPage, config);
    fillModel(window->localModel, {});
}

// Painting the whole window with a local page on view, nothing changed: the
// floor under every figure above.
void RepaintLocal(benchmark::State &state)
{
    window->showLocalPage();
    fillModel(window->localModel, makeConfigs(2));
    for (auto _ : state)
        window->settle();
    fillModel(window->localModel, {});
}

} // namespace

BENCHMARK(DevicePage)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(RefillSlotPage)->Unit(benchmark::kMillisecond);
BENCHMARK(LocalPages)->Arg(5)->Arg(96)->Unit(benchmark::kMillisecond);
BENCHMARK(ShowLocal)->Arg(5)->Arg(96)->Unit(benchmark::kMillisecond);
BENCHMARK(ClearLocal)->Arg(5)->Arg(96)->Unit(benchmark::kMillisecond);
BENCHMARK(ShowNextLocal)->Unit(benchmark::kMillisecond);
BENCHMARK(OneLocalPage)->Unit(benchmark::kMillisecond);
BENCHMARK(RepaintLocal)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    ProgramLook::chooseDefaultPlatform();
    QApplication app(argc, argv);
    ProgramLook look;
    if (!look.install(app))
        return 1;

    auto frame = std::make_unique<Window>();
    window = frame.get();

    const int status = ProgramLook::runBenchmarks(argc, argv);
    window = nullptr;
    return status;
}
