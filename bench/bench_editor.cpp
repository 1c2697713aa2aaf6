// The configuration editor from a click on "Edit" to the editor painted
// over the page stack, on the GUI thread, under the program's style sheet,
// catalog and font, in a window of the main window's size whose page stack
// is the one the editor covers. Runs on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise.
//
//   Build               the editor constructed (hidden), as the main window
//                       does at start-up today
//   BuildAndShow        constructed, given a configuration, shown and
//                       painted: a first click when nothing was built before
//   FirstShow           an editor built earlier and never shown gets a
//                       configuration and is shown and painted: a first
//                       click when the editor was built ahead (the style
//                       sheets are applied only now, at its first show)
//   FirstShowPolished   the same, with the editor's style sheets applied
//                       ahead too (ensurePolished)
//   BuildInSteps        built ahead as the main window does in idle time:
//                       the frame, the table four rows at a time, the
//                       style, the layout over the pages, each a turn of
//                       the event loop of its own with the events it
//                       leaves; longest_step_ms is the longest turn (how
//                       long input can wait for it)
//   BuildInStepsMac     the same, then the rows' Mac-mode entries four rows
//                       at a time, as the window adds them while a
//                       configuration in Mac mode is on view
//   FirstShowAfterSteps the first click on an editor built so, for a
//                       configuration in Mac mode (entries built ahead)
//   FirstShowAfterStepsWindows  the same for a configuration in Windows
//                       mode (no Mac-mode entries built, none needed)
//   FirstShowMacNotAhead a configuration in Mac mode on an editor built
//                       without its Mac-mode entries (a click that comes
//                       before the window had the idle time to add them)
//   ShowAgain           an editor shown before, then hidden, shown on
//                       another configuration: every later click
//   FirstListOpen       a click on a row's modifier list, its first
//                       opening, in an editor built in steps and shown in
//                       Mac mode: the list drawn on screen
//
// Each figure includes painting the window and running the events the step
// leaves pending, as the main window does after showing the editor.
#include "bench/benchconfigs.h"
#include "bench/programlook.h"
#include "ui/editor/ckeycombobox.h"
#include "ui/editor/keycfgwidget.h"
#include "ui/editor/keyconfigitem.h"
#include "ui/editor/keyconfiglist.h"
#include "ui/frame/mainpagestack.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The main window's frame around its page stack, with one empty page.
class Window
{
public:
    Window()
    {
        m_window.setFixedSize(940, 636);
        m_window.setStyleSheet(QStringLiteral("QWidget{background-color:#F5F5F5;}"));
        m_pageStack = new QStackedWidget(&m_window);
        m_pageStack->addWidget(new QWidget(m_pageStack));
        auto *layout = new QVBoxLayout(&m_window);
        layout->setContentsMargins(10, 40, 10, 10);
        layout->addWidget(m_pageStack);
        MainPageStack::set(m_pageStack);
        m_window.show();
        settle();
    }
    ~Window() { MainPageStack::set(nullptr); }

    QWidget *widget() { return &m_window; }

    // Paint now, then let the pending events run, as the main window does
    // after it changed what is on view.
    Q_NEVER_INLINE void settle()
    {
        m_window.repaint();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    QWidget m_window;
    QStackedWidget *m_pageStack = nullptr;
};

Window *window = nullptr;

// The timed steps are functions of their own, so that a profiler can be
// told to look at one of them alone (valgrind --toggle-collect).
Q_NEVER_INLINE KeyCfgWidget *buildEditor()
{
    auto *editor = new KeyCfgWidget(window->widget());
    editor->hide();
    return editor;
}

Q_NEVER_INLINE void showEditor(KeyCfgWidget *editor, const TAVO_CONFIG_DATA_NODE &config)
{
    editor->moveNameRow(QPoint(20, 60));
    editor->setConfig(config);
    editor->showOverPages();
    window->settle();
}

void dropEditor(KeyCfgWidget *editor)
{
    delete editor;
    window->settle();
}

// The editor covered the page stack and is on view.
bool onView(const KeyCfgWidget *editor)
{
    return editor->isVisible() && !editor->visibleRegion().isEmpty();
}

// After a timed show (timing paused): the editor must have come on view;
// it is dropped either way. False ends the benchmark with an error.
bool shownThenDropped(benchmark::State &state, KeyCfgWidget *editor)
{
    const bool shown = onView(editor);
    if (!shown)
        state.SkipWithError("the editor is not on view");
    dropEditor(editor);
    return shown;
}

void Build(benchmark::State &state)
{
    for (auto _ : state) {
        KeyCfgWidget *editor = buildEditor();
        state.PauseTiming();
        dropEditor(editor);
        state.ResumeTiming();
    }
}

void BuildAndShow(benchmark::State &state)
{
    const TAVO_CONFIG_DATA_NODE config = BenchConfigs::make(1);
    for (auto _ : state) {
        KeyCfgWidget *editor = buildEditor();
        showEditor(editor, config);
        state.PauseTiming();
        if (!shownThenDropped(state, editor))
            return;
        state.ResumeTiming();
    }
}

void firstShow(benchmark::State &state, bool polishAhead)
{
    const TAVO_CONFIG_DATA_NODE config = BenchConfigs::make(1);
    for (auto _ : state) {
        state.PauseTiming();
        KeyCfgWidget *editor = buildEditor();
        if (polishAhead)
            editor->ensurePolished();
        window->settle();
        state.ResumeTiming();
        showEditor(editor, config);
        state.PauseTiming();
        if (!shownThenDropped(state, editor))
            return;
        state.ResumeTiming();
    }
}

void FirstShow(benchmark::State &state)
{
    firstShow(state, false);
}

void FirstShowPolished(benchmark::State &state)
{
    firstShow(state, true);
}

// Builds the editor as the main window does ahead of a click; the longest
// turn (a step and the events it left) in milliseconds goes to longest.
KeyCfgWidget *buildInSteps(double *longest, bool macEntries = false)
{
    QElapsedTimer turn;
    const auto timeTurn = [&turn, longest](const std::function<void()> &step) {
        turn.start();
        step();
        QApplication::sendPostedEvents();
        *longest = std::max(*longest, turn.nsecsElapsed() / 1e6);
    };
    KeyCfgWidget *editor = nullptr;
    timeTurn([&editor] {
        editor = new KeyCfgWidget(window->widget(), KeyCfgWidget::Build::InSteps);
        editor->hide();
    });
    bool complete = false;
    while (!complete)
        timeTurn([editor, &complete] { complete = editor->buildStep(); });
    timeTurn([editor] { editor->ensurePolished(); });
    timeTurn([editor] { editor->placeOverPages(); });
    complete = !macEntries;
    while (!complete)
        timeTurn([editor, &complete] { complete = editor->buildMacStep(); });
    return editor;
}

void buildInStepsCase(benchmark::State &state, bool macEntries)
{
    double longest = 0;
    for (auto _ : state) {
        KeyCfgWidget *editor = buildInSteps(&longest, macEntries);
        state.PauseTiming();
        dropEditor(editor);
        state.ResumeTiming();
    }
    state.counters["longest_step_ms"] = longest;
}

void BuildInSteps(benchmark::State &state)
{
    buildInStepsCase(state, false);
}

void BuildInStepsMac(benchmark::State &state)
{
    buildInStepsCase(state, true);
}

void firstShowAfterSteps(benchmark::State &state, const TAVO_CONFIG_DATA_NODE &config, bool macEntries)
{
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        KeyCfgWidget *editor = buildInSteps(&longest, macEntries);
        window->settle();
        state.ResumeTiming();
        showEditor(editor, config);
        state.PauseTiming();
        if (!shownThenDropped(state, editor))
            return;
        state.ResumeTiming();
    }
}

void FirstShowAfterSteps(benchmark::State &state)
{
    const TAVO_CONFIG_DATA_NODE config = BenchConfigs::make(1);
    firstShowAfterSteps(state, config, config.macmode != 0);
}

void FirstShowAfterStepsWindows(benchmark::State &state)
{
    const TAVO_CONFIG_DATA_NODE config = BenchConfigs::make(2);
    firstShowAfterSteps(state, config, config.macmode != 0);
}

void FirstShowMacNotAhead(benchmark::State &state)
{
    firstShowAfterSteps(state, BenchConfigs::make(1), false);
}

void ShowAgain(benchmark::State &state)
{
    const TAVO_CONFIG_DATA_NODE configs[] = {BenchConfigs::make(1), BenchConfigs::make(2)};
    KeyCfgWidget *editor = buildEditor();
    showEditor(editor, configs[0]);
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editor->hide();
        window->settle();
        state.ResumeTiming();
        showEditor(editor, configs[++turn % 2]);
    }
    shownThenDropped(state, editor);
}

Q_NEVER_INLINE void openList(CKeyComboBox *box)
{
    box->showPopup();
    box->view()->window()->repaint();
    window->settle();
}

void FirstListOpen(benchmark::State &state)
{
    const TAVO_CONFIG_DATA_NODE config = BenchConfigs::make(1);
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        KeyCfgWidget *editor = buildInSteps(&longest, true);
        window->settle();
        showEditor(editor, config);
        CKeyComboBox *box = editor->slotTable()->items().first()->modifierBox();
        state.ResumeTiming();
        openList(box);
        state.PauseTiming();
        const bool open = box->view()->isVisible();
        box->hidePopup();
        dropEditor(editor);
        if (!open) {
            state.SkipWithError("the list is not on view");
            return;
        }
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(Build)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildAndShow)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstShow)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstShowPolished)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildInSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildInStepsMac)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstShowAfterSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstShowAfterStepsWindows)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstShowMacNotAhead)->Unit(benchmark::kMillisecond);
BENCHMARK(ShowAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstListOpen)->Unit(benchmark::kMillisecond);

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
