// Building, filling and showing the configuration pages on the GUI thread,
// as the main window does after a read of the keypad: the device page's
// slot pages and the local page's configuration pages, inside the real
// pages, under the program's style sheet, catalog and font, in a window
// with the main window's own style sheet. Runs on the offscreen platform
// unless QT_QPA_PLATFORM says otherwise.
//
//   SlotPages/N       the device page on view gets N list rows and slot pages
//   RefillSlotPage    a slot page on view, built, gets another configuration
//   LocalPages/N      the local page, not on view, gets N rows and pages
//   ShowLocal/N       the local page so filled comes into view
//   DestroyLocal/N    the local page so filled is emptied
//   ShowNextLocal     on the local page, a row whose page was never on view
//                     is clicked
//   OneLocalPage      one local page made whole at once, filled and shown
//   RepaintLocal      the window painted again with nothing changed
//
// Each figure includes painting the window and running the events that
// the step leaves pending, as the main window does. The counter "built"
// tells how many pages of the stack made their table and columns.
#include "bench/benchconfigs.h"
#include "bench/programlook.h"
#include "model/tavoconfigdatanode.h"
#include "ui/pages/configlistwidget.h"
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

    TavoCfgWidget *devicePage = nullptr;
    MoreCfgWidget *localPage = nullptr;

private:
    QWidget m_window;
    QStackedWidget *m_pageStack = nullptr;
};

Window *window = nullptr;

// How many pages of the stack have built their table.
int builtPages(QStackedWidget *stack)
{
    int built = 0;
    for (int i = 0; i < stack->count(); ++i)
        built += static_cast<CfgDisplayWidget *>(stack->widget(i))->isBuilt() ? 1 : 0;
    return built;
}

Q_NEVER_INLINE void clearPages(ConfigListWidget *list, QStackedWidget *stack)
{
    list->clearNames();
    while (stack->count() > 0) {
        QWidget *page = stack->widget(stack->count() - 1);
        stack->removeWidget(page);
        delete page;
    }
}

// One list row and one page per configuration, the first one selected, as
// the main window fills its pages.
template <typename Page> Q_NEVER_INLINE void buildPages(ConfigListWidget *list, QStackedWidget *stack, int count)
{
    for (int i = 0; i < count; ++i) {
        const TAVO_CONFIG_DATA_NODE config = BenchConfigs::make(i);
        list->appendName(config.name);
        auto *page = new Page(stack);
        stack->addWidget(page);
        page->setConfig(config);
    }
    list->selectRow(0);
    stack->setCurrentIndex(0);
}

// What a click on a list row does (the window's own reaction left out).
// The timed steps are functions of their own, so that a profiler can be
// told to look at one of them alone (valgrind --toggle-collect).
Q_NEVER_INLINE void selectPage(ConfigListWidget *list, QStackedWidget *stack, int row)
{
    list->selectRow(row);
    stack->setCurrentIndex(row);
    window->settle();
}

Q_NEVER_INLINE void buildOnePage(QStackedWidget *stack, const TAVO_CONFIG_DATA_NODE &config)
{
    auto *page = new MoreCfgDisplayWidget;
    page->setConfig(config);
    stack->addWidget(page);
    stack->setCurrentWidget(page);
    window->localPage->updateView();
    window->settle();
}

Q_NEVER_INLINE void fillDevicePage(int count)
{
    buildPages<TavoCfgDisplayWidget>(window->devicePage->configList(), window->devicePage->slotPageStack(), count);
    window->settle();
}

Q_NEVER_INLINE void fillLocalPage(int count)
{
    buildPages<MoreCfgDisplayWidget>(window->localPage->configList(), window->localPage->configPageStack(), count);
    window->localPage->updateView();
    window->settle();
}

Q_NEVER_INLINE void clearLocalPage()
{
    clearPages(window->localPage->configList(), window->localPage->configPageStack());
    window->localPage->updateView();
    window->settle();
}

// After a read: the device page on view gets its slot pages.
void SlotPages(benchmark::State &state)
{
    const int count = int(state.range(0));
    window->showDevicePage();
    for (auto _ : state) {
        fillDevicePage(count);
        state.PauseTiming();
        state.counters["built"] = builtPages(window->devicePage->slotPageStack());
        clearPages(window->devicePage->configList(), window->devicePage->slotPageStack());
        window->settle();
        state.ResumeTiming();
    }
}

Q_NEVER_INLINE void refillPage(CfgDisplayWidget *page, const TAVO_CONFIG_DATA_NODE &config)
{
    page->setConfig(config);
    window->settle();
}

// A slot page that exists and shows its table gets a whole configuration:
// the part of a page's cost that making pages ahead of time cannot save.
void RefillSlotPage(benchmark::State &state)
{
    window->showDevicePage();
    fillDevicePage(1);
    auto *page = static_cast<CfgDisplayWidget *>(window->devicePage->slotPageStack()->widget(0));
    const TAVO_CONFIG_DATA_NODE configs[] = {BenchConfigs::make(1), BenchConfigs::make(2)};
    int turn = 0;
    for (auto _ : state)
        refillPage(page, configs[turn++ % 2]);
    clearPages(window->devicePage->configList(), window->devicePage->slotPageStack());
    window->settle();
}

// After a read: the local page, behind the device page, gets one row and
// one page per local configuration.
void LocalPages(benchmark::State &state)
{
    const int count = int(state.range(0));
    window->showDevicePage();
    for (auto _ : state) {
        fillLocalPage(count);
        state.PauseTiming();
        state.counters["built"] = builtPages(window->localPage->configPageStack());
        clearLocalPage();
        state.ResumeTiming();
    }
}

// The first look at the local page after it was filled ("more cfg").
void ShowLocal(benchmark::State &state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        window->showDevicePage();
        fillLocalPage(count);
        state.ResumeTiming();
        window->showLocalPage();
        window->settle();
        state.PauseTiming();
        clearLocalPage();
        state.ResumeTiming();
    }
}

// The local page emptied before it is filled again.
void DestroyLocal(benchmark::State &state)
{
    const int count = int(state.range(0));
    window->showDevicePage();
    for (auto _ : state) {
        state.PauseTiming();
        fillLocalPage(count);
        state.ResumeTiming();
        clearLocalPage();
    }
}

// On the local page, a click on a row whose page was never on view.
void ShowNextLocal(benchmark::State &state)
{
    ConfigListWidget *list = window->localPage->configList();
    QStackedWidget *stack = window->localPage->configPageStack();
    window->showLocalPage();
    for (auto _ : state) {
        state.PauseTiming();
        fillLocalPage(2);
        state.ResumeTiming();
        selectPage(list, stack, 1);
        state.PauseTiming();
        clearLocalPage();
        state.ResumeTiming();
    }
}

// One local page made whole at once (on its own, then put in the stack),
// filled and shown: what a page costs, whenever it is built.
void OneLocalPage(benchmark::State &state)
{
    ConfigListWidget *list = window->localPage->configList();
    QStackedWidget *stack = window->localPage->configPageStack();
    window->showLocalPage();
    list->appendName(QStringLiteral("Config 0"));
    const TAVO_CONFIG_DATA_NODE config = BenchConfigs::make(0);
    for (auto _ : state) {
        buildOnePage(stack, config);
        state.PauseTiming();
        clearPages(list, stack);
        list->appendName(QStringLiteral("Config 0"));
        window->settle();
        state.ResumeTiming();
    }
    clearLocalPage();
}

// Painting the whole window with a local page on view, nothing changed: the
// floor under every figure above.
void RepaintLocal(benchmark::State &state)
{
    window->showLocalPage();
    fillLocalPage(2);
    for (auto _ : state)
        window->settle();
    clearLocalPage();
}

} // namespace

BENCHMARK(SlotPages)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(RefillSlotPage)->Unit(benchmark::kMillisecond);
BENCHMARK(LocalPages)->Arg(5)->Arg(96)->Unit(benchmark::kMillisecond);
BENCHMARK(ShowLocal)->Arg(5)->Arg(96)->Unit(benchmark::kMillisecond);
BENCHMARK(DestroyLocal)->Arg(5)->Arg(96)->Unit(benchmark::kMillisecond);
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
