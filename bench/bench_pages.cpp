// Building, filling and showing the configuration pages on the GUI thread,
// as the main window does after a read of the keypad: the device page's
// slot pages and the local page's configuration pages, inside the real
// pages, under the program's style sheet, catalog and font, in a window
// with the main window's own style sheet. Runs on the offscreen platform
// unless QT_QPA_PLATFORM says otherwise.
//
//   SlotPages/N       build and fill N slot pages, show the current one
//   LocalPages/N      the same for N local configuration pages
//   DestroyLocal/N    delete N local pages built and shown before
//   ShowNextLocal     switch the local page to a page never shown before
#include "model/tavoconfigdatanode.h"
#include "ui/morecfgdisplaywidget.h"
#include "ui/morecfgwidget.h"
#include "ui/tavocfgdisplaywidget.h"
#include "ui/tavocfgwidget.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QStackedWidget>
#include <QTranslator>
#include <QVBoxLayout>

#include <memory>

namespace {

TAVO_CONFIG_DATA_NODE makeConfig(int seed)
{
    TAVO_CONFIG_DATA_NODE config;
    config.name = QStringLiteral("Config %1").arg(seed);
    config.cfgIndex = quint16(seed % 3);
    config.macmode = quint8(seed % 2);
    int i = 0;
    for (quint16 slot : TAVO_CONFIG_DATA_NODE::slotCodes()) {
        config.keys[slot].controlSort = quint16((seed + i) % 16);
        config.keys[slot].keyValue = quint16(4 + (seed + i) % 90);
        config.keys[slot].comment =
            (i % 3 == 0) ? QStringLiteral("a description too long to show whole") : QString::fromUtf8("画笔%1").arg(i);
        ++i;
    }
    return config;
}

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
    // let pending events run.
    void settle()
    {
        m_window.repaint();
        QApplication::processEvents();
    }

    TavoCfgWidget *devicePage = nullptr;
    MoreCfgWidget *localPage = nullptr;

private:
    QWidget m_window;
    QStackedWidget *m_pageStack = nullptr;
};

Window *window = nullptr;

void clearStack(QStackedWidget *stack)
{
    while (stack->count() > 0) {
        QWidget *page = stack->widget(stack->count() - 1);
        stack->removeWidget(page);
        delete page;
    }
}

template <typename Page> void buildPages(QStackedWidget *stack, int count)
{
    for (int i = 0; i < count; ++i) {
        auto *page = new Page(stack);
        stack->addWidget(page);
        page->setConfig(makeConfig(i));
    }
    stack->setCurrentIndex(0);
}

void SlotPages(benchmark::State &state)
{
    const int count = int(state.range(0));
    window->showDevicePage();
    QStackedWidget *stack = window->devicePage->slotPageStack();
    for (auto _ : state) {
        buildPages<TavoCfgDisplayWidget>(stack, count);
        window->settle();
        state.PauseTiming();
        clearStack(stack);
        window->settle();
        state.ResumeTiming();
    }
}

void LocalPages(benchmark::State &state)
{
    const int count = int(state.range(0));
    window->showLocalPage();
    QStackedWidget *stack = window->localPage->configPageStack();
    for (auto _ : state) {
        buildPages<MoreCfgDisplayWidget>(stack, count);
        window->localPage->updateView();
        window->settle();
        state.PauseTiming();
        clearStack(stack);
        window->settle();
        state.ResumeTiming();
    }
}

void DestroyLocal(benchmark::State &state)
{
    const int count = int(state.range(0));
    window->showLocalPage();
    QStackedWidget *stack = window->localPage->configPageStack();
    for (auto _ : state) {
        state.PauseTiming();
        buildPages<MoreCfgDisplayWidget>(stack, count);
        window->localPage->updateView();
        window->settle();
        state.ResumeTiming();
        clearStack(stack);
        window->settle();
    }
}

void ShowNextLocal(benchmark::State &state)
{
    window->showLocalPage();
    QStackedWidget *stack = window->localPage->configPageStack();
    for (auto _ : state) {
        state.PauseTiming();
        buildPages<MoreCfgDisplayWidget>(stack, 2);
        window->localPage->updateView();
        window->settle();
        state.ResumeTiming();
        stack->setCurrentIndex(1);
        window->settle();
        state.PauseTiming();
        clearStack(stack);
        window->settle();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(SlotPages)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(LocalPages)->Arg(5)->Arg(96)->Unit(benchmark::kMillisecond);
BENCHMARK(DestroyLocal)->Arg(5)->Arg(96)->Unit(benchmark::kMillisecond);
BENCHMARK(ShowNextLocal)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TAVO_CONFIG_DATA_NODE::registerMetaTypes();

    QTranslator catalog;
    if (catalog.load(QStringLiteral(":/qm/QuorinTavokitStringCN")))
        QApplication::installTranslator(&catalog);
    QApplication::setFont(QFont(QStringLiteral("Microsoft YaHei"), 10, QFont::Normal, false));
    QFile styleSheet(QStringLiteral(":/qss/tavolin"));
    if (!styleSheet.open(QIODevice::ReadOnly))
        return 1;
    app.setStyleSheet(QString::fromUtf8(styleSheet.readAll()));

    auto frame = std::make_unique<Window>();
    window = frame.get();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window = nullptr;
    return 0;
}
