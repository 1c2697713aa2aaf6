// The program's logic with no widget at all: start-up, reading, applying,
// editing, switching and restoring run against the virtual keypad, and
// whatever the user would see or answer is data the controller emits; the
// answers go back through its methods. The test links no widget library.

#include "app/loghandler.h"
#include "controller/configlibrary.h"
#include "controller/devicesession.h"
#include "controller/editflow.h"
#include "controller/tavocontroller.h"
#include "device/bluehiddev.h"
#include "device/hidhotplugmonitor.h"
#include "model/apppaths.h"
#include "sim/virtualtavo.h"
#include "store/defaultconfigdata.h"
#include "tests/support/seededconfig.h"
#include "tests/support/storefault.h"
#include "tests/support/testenvironment.h"
#include "tests/support/testfiles.h"
#include "tests/support/warningcatcher.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {

// Everything the controller asks of a front end, in order, as text.
class Requests : public QObject
{
public:
    // Every connection turns a signal into one string, "kind text", appended in the order emitted.
    // For example, pageRequested(1) gives "page 1", welcomeStateChanged(true) gives "welcome
    // reading", and busyFinished gives "done". Tests compare the whole list, so an extra, missing
    // or reordered request fails.
    explicit Requests(TavoController *controller)
    {
        connect(controller, &TavoController::pageRequested, this, [this](int page) { add("page", page); });
        connect(controller, &TavoController::welcomeStateChanged, this,
                [this](bool connected) { add("welcome", connected ? "reading" : "waiting"); });
        connect(controller, &TavoController::accessDenied, this,
                [this](const QString &node, const QString &error) { add("accessDenied", node + ' ' + error); });
        connect(controller, &TavoController::toastRequested, this, [this](const QString &t) { add("toast", t); });
        connect(controller, &TavoController::messageRequested, this, [this](const QString &t) { add("message", t); });
        // The busy kind decides the prefix: Mask is recorded as "mask", and any other kind as
        // "loading".
        connect(controller, &TavoController::busyStarted, this, [this](TavoController::Busy kind, const QString &t) {
            add(kind == TavoController::Busy::Mask ? "mask" : "loading", t);
        });
        connect(controller, &TavoController::busyFinished, this, [this] { add("done"); });
        connect(controller, &TavoController::slotChoiceRequested, this,
                [this](const QStringList &names) { add("slot?", names.join(QLatin1Char(','))); });
        connect(controller, &TavoController::restoreConfirmationRequested, this,
                [this](const QString &t) { add("restore?", t); });
        connect(controller, &TavoController::rewriteConfirmationRequested, this,
                [this](const QString &t) { add("rewrite?", t); });
        connect(controller, &TavoController::newNameRequested, this, [this] { add("name?"); });
        connect(controller, &TavoController::deleteConfirmationRequested, this,
                [this](const QString &name) { add("delete?", name); });
        // The editor request records the record's name and where it came from, for example "editor
        // Krita device".
        connect(controller, &TavoController::editorRequested, this,
                [this](const TAVO_CONFIG_DATA_NODE &config, bool fromDevice) {
                    add("editor", config.name + (fromDevice ? " device" : " local"));
                });
        connect(controller, &TavoController::editorClosed, this, [this] { add("editor closed"); });
        // The name passed with nameRefused is recorded. refusedNameKeepsTheEditorOpen expects it
        // to be the record's old name, not the one typed.
        connect(controller, &TavoController::nameRefused, this, [this](const QString &name) { add("refused", name); });
    }

    QStringList all;
    // The requests of one kind, their texts only.
    QStringList of(const QString &kind) const
    {
        // On ["page 0", "welcome waiting", "name?"], of("welcome") gives ["waiting"] and
        // of("name?") gives [""]. A bare request still counts as one entry.
        QStringList texts;
        for (const QString &request : all) {
            // The space after kind is part of the match, so a kind cannot match a longer kind that
            // merely starts with the same letters.
            if (request.startsWith(kind + QLatin1Char(' ')))
                texts << request.mid(kind.size() + 1);
            else if (request == kind)
                texts << QString();
        }
        return texts;
    }
    int indexOf(const QString &request) const { return all.indexOf(request); }
    void clear() { all.clear(); }

private:
    void add(const char *kind, const QVariant &value = QVariant())
    {
        // An invalid QVariant, the default, records the kind alone. Any other value is appended
        // after a single space.
        all << (value.isValid() ? QStringLiteral("%1 %2").arg(QLatin1String(kind), value.toString())
                                : QString::fromLatin1(kind));
    }
};

TAVO_CONFIG_DATA_NODE seeded(const QString &name, int seed, quint16 slot = 0)
{
    // The seed decides the slot contents, so records with different seeds differ in their keys.
    // cfgIndex places the record as if it had been read from slot number slot.
    TAVO_CONFIG_DATA_NODE config = SeededConfig::make(name, seed);
    config.cfgIndex = slot;
    return config;
}

QStringList presetNames()
{
    // The presets come in DefaultConfigData's own order, which the reset test expects the local
    // list and the store to keep.
    QList<TAVO_CONFIG_DATA_NODE> presets;
    DefaultConfigData::defaultConfigs(presets);
    QStringList names;
    for (const TAVO_CONFIG_DATA_NODE &preset : presets)
        names << preset.name;
    return names;
}

QStringList storedNames()
{
    QStringList names;
    // Each stored entry loses its last ':'-separated field, so "Krita:x" gives "Krita". Names are
    // returned in store order.
    for (const QString &entry : SeededConfig::storedEntries())
        names << entry.section(QLatin1Char(':'), 0, -2);
    return names;
}

// The 27 slots only: a record read from the keypad also carries its
// settings row.
bool sameSlots(const TAVO_CONFIG_DATA_NODE &a, const TAVO_CONFIG_DATA_NODE &b)
{
    for (quint16 code : TAVO_CONFIG_DATA_NODE::slotCodes()) {
        // Only the slot codes are compared. Name, cfgIndex, duration and macmode are ignored, and
        // a missing code compares as a default key through value().
        if (a.keys.value(code) != b.keys.value(code))
            return false;
    }
    return true;
}

int framesOfType(int type)
{
    int count = 0;
    // Counts accepted frames whose third byte equals type. The switch test expects exactly one
    // 0x09 frame, and the reset test exactly one 0x0D frame.
    for (const QByteArray &frame : VirtualTavo::instance().acceptedFrames())
        count += static_cast<unsigned char>(frame.at(2)) == type ? 1 : 0;
    return count;
}

// The text Requests records for pageRequested(1). Tests wait for it to know the device page has
// been asked for.
const char *const kPageDevice = "page 1";

// How a message about a failed store write ends, after what failed.
QString storeFailureTail(StoreFault::Kind fault)
{
    // The escaped backslash puts a literal backslash-n pair into the expected text, not a line
    // break. The middle part depends on the fault kind only.
    return QStringLiteral("\\n%1\\n本机上的内容没有任何改动。")
        .arg(fault == StoreFault::Kind::FolderNotWritable ? "Not a directory" : "File too large");
}

} // namespace

// Lets StoreFault::Kind be a QTest data column in storeFailureIsToldAndChangesNothing.
Q_DECLARE_METATYPE(StoreFault::Kind)

class TestTavoController : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void runsWithoutAnyWidget();
    void startUpReadsTheKeypadAndFillsBothLists();
    void firstOpenAndPollingFollowTheTiming();
    void keypadComingAndGoingIsNoticedAtOnce();
    void refreshRereadsTheKeypad();
    void applyAsksForTheSlotAndWritesIt();
    void cancelledSlotChoiceWritesNothing();
    void switchMakesTheRowActive_data();
    void switchMakesTheRowActive();
    void editWritesTheKeypadAndTheStore();
    void refusedNameKeepsTheEditorOpen_data();
    void refusedNameKeepsTheEditorOpen();
    void editOfALocalConfigurationStaysOffTheKeypad();
    void resetRestoresThePresetsAndReadsAgain();
    void newConfigurationAndDelete();
    void answersToQuestionsNotAskedAreIgnored();
    void storeFailureIsToldAndChangesNothing_data();
    void storeFailureIsToldAndChangesNothing();
    void droppedRecordIsFoundByReadingBack_data();
    void droppedRecordIsFoundByReadingBack();

private:
    // A controller made anew, its library reading the store as it is now.
    void makeController(int firstOpenDelayMs, int pollIntervalMs);
    // The keypad read and both lists filled, the requests forgotten.
    void startAndRead();
    QStringList log() const;
    // The warnings caught so far, forgotten.
    QStringList takeWarnings();

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<WarningCatcher> m_warnings;
    std::unique_ptr<TavoController> m_controller;
    std::unique_ptr<Requests> m_requests;
};

void TestTavoController::init()
{
    // Everything is built anew for each test, so no controller, catcher or keypad state carries
    // over from the previous one.
    m_env = std::make_unique<TestEnvironment>();
    QVERIFY(m_env->installCatalog());
    // The program's own handler is installed, so m_env can read the logged lines that log()
    // strips.
    qInstallMessageHandler(LogHandler::handleMessage);
    m_warnings = std::make_unique<WarningCatcher>(WarningCatcher::PassOn);
    // The virtual keypad is a single shared instance. reset() and the timing setters put it back
    // to a known state before each test.
    VirtualTavo::instance().reset();
    VirtualTavo::instance().setResetOfflineMs(0);
    BlueHidDev::setPacingMs(1);
    BlueHidDev::setResetWaitMs(50);
    // The first open comes 50 ms after start. Polls come every 1500 ms, longer than the 1400 ms
    // within which keypadComingAndGoingIsNoticedAtOnce expects a reaction to a hotplug event.
    makeController(50, 1500);
}

void TestTavoController::makeController(int firstOpenDelayMs, int pollIntervalMs)
{
    // Requests is connected to the old controller, so it goes first. A new Requests is made for
    // each new controller.
    m_requests.reset();
    m_controller.reset();
    TavoController::Timing timing;
    timing.firstOpenDelayMs = firstOpenDelayMs;
    timing.pollIntervalMs = pollIntervalMs;
    // The library reads the store when the controller is made. Tests that seed the store first
    // call makeController again so the seeded configs are seen.
    m_controller = std::make_unique<TavoController>(timing);
    m_requests = std::make_unique<Requests>(m_controller.get());
}

void TestTavoController::cleanup()
{
    // Teardown runs in an explicit order. Warnings are read only after the controller is gone, so
    // anything it warns while being destroyed still fails the test.
    m_requests.reset();
    m_controller.reset();
    const QStringList warnings = m_warnings->warnings();
    m_warnings.reset();
    qInstallMessageHandler(nullptr);
    m_env.reset();
    // The check comes last, so a failing test still leaves the handler uninstalled and the
    // environment removed.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

QStringList TestTavoController::log() const
{
    // Strips everything up to and including " Line:(digits) word: ", so a logged line ending in
    // "Line:(42) Debug: timer" becomes "timer".
    static const QRegularExpression prefix(QStringLiteral("^.* Line:\\(\\d+\\) \\w+: "));
    QStringList messages;
    for (QString line : m_env->logLines())
        messages << line.remove(prefix);
    return messages;
}

QStringList TestTavoController::takeWarnings()
{
    // Returns the warnings and replaces the catcher with a fresh one. cleanup then sees only later
    // warnings, so a warning the test expected does not fail the test.
    const QStringList warnings = m_warnings->warnings();
    m_warnings.reset();
    m_warnings = std::make_unique<WarningCatcher>(WarningCatcher::PassOn);
    return warnings;
}

void TestTavoController::startAndRead()
{
    m_controller->start();
    // The device page request is the sign that the first read finished. 10 seconds covers the
    // first-open delay and the read.
    QTRY_VERIFY_WITH_TIMEOUT(m_requests->all.contains(QLatin1String(kPageDevice)), 10000);
    QCOMPARE(m_controller->page(), int(TavoController::DevicePage));
    // The read's configurations reach the store from a pool thread.
    QTRY_VERIFY_WITH_TIMEOUT(!m_controller->library()->isMerging(), 10000);
    // Requests and trace are cleared only after the merge ends, so each test sees nothing but its
    // own requests and keypad traffic.
    m_requests->clear();
    VirtualTavo::instance().clearTrace();
}

void TestTavoController::runsWithoutAnyWidget()
{
    // A plain core application: no GUI, no widgets.
    QVERIFY(!QCoreApplication::instance()->inherits("QGuiApplication"));
    // The session lives on the test's thread. Only the merge runs on a pool thread.
    QVERIFY(m_controller->session()->thread() == QThread::currentThread());
    startAndRead();
    // The virtual keypad answers with three slot configurations by default.
    QCOMPARE(m_controller->library()->deviceModel()->rowCount(), 3);
}

void TestTavoController::startUpReadsTheKeypadAndFillsBothLists()
{
    // The keypad reports slot 2 as active. The stored Krita differs from the keypad's Krita, so
    // the two names collide.
    VirtualTavo::instance().setActiveSlot(2);
    const TAVO_CONFIG_DATA_NODE collider = seeded(QStringLiteral("Krita"), 7);
    QVERIFY(SeededConfig::store({collider, seeded(QStringLiteral("Local1"), 1)}));
    // Made again after seeding, so the library reads the two seeded configs.
    makeController(50, 1500);

    m_controller->start();
    // start() asks for the welcome page at once, before anything has been opened.
    QCOMPARE(m_requests->all, QStringList{"page 0"});
    QTRY_VERIFY_WITH_TIMEOUT(m_requests->all.contains(QLatin1String(kPageDevice)), 10000);

    // The welcome page reads, then the device page comes; nothing else.
    QCOMPARE(m_requests->all, (QStringList{"page 0", "welcome reading", "page 1"}));
    // Polling is stopped once the keypad has been read.
    QVERIFY(!m_controller->pollTimer().isActive());
    QVERIFY(m_controller->isDeviceShown());

    ConfigListModel *device = m_controller->library()->deviceModel();
    QCOMPARE(device->names(), (QStringList{"Krita", "LibreOffice", "Kdenlive"}));
    QCOMPARE(device->currentRow(), 2);
    for (int slot = 0; slot < 3; ++slot) {
        // Rows follow the keypad's slot order: row n has cfgIndex n and holds what slot n holds.
        QCOMPARE(int(device->config(slot).cfgIndex), slot);
        QVERIFY(sameSlots(device->config(slot), VirtualTavo::instance().configuration(slot)));
    }
    ConfigListModel *local = m_controller->library()->localModel();
    // The local list follows once the merge on the pool is done.
    QTRY_VERIFY_WITH_TIMEOUT(!m_controller->library()->isMerging(), 10000);
    // The stored Krita that differs from the keypad's is listed as Krita-01 and keeps its own
    // slots. The first local row is current.
    QCOMPARE(local->names(), (QStringList{"Krita-01", "Local1"}));
    QCOMPARE(local->currentRow(), 0);
    QVERIFY(sameSlots(local->config(0), collider));
    QCOMPARE(storedNames(), (QStringList{"Krita", "Local1", "Krita-01", "Kdenlive", "LibreOffice"}));

    const QStringList messages = log();
    // These are the exact logged texts, matched whole after log() strips the prefix.
    for (const char *line : {"recive hid signal state value true", "direct get tavo config", "avtiveindex 2"})
        QVERIFY2(messages.contains(QLatin1String(line)), line);
    QCOMPARE(VirtualTavo::instance().activeSlot(), 2);
}

void TestTavoController::firstOpenAndPollingFollowTheTiming()
{
    // With no Bluetooth keypad the first open fails. The 300 ms delay and 400 ms poll make the
    // timing measurable.
    VirtualTavo::instance().setPresent(VirtualTavo::Link::Bluetooth, false);
    makeController(300, 400);

    QElapsedTimer clock;
    clock.start();
    m_controller->start();
    // The first attempt fails: the welcome page waits.
    QTRY_COMPARE_WITH_TIMEOUT(m_requests->of("welcome"), QStringList{"waiting"}, 2000);
    const qint64 firstOpen = clock.elapsed();
    // The first attempt must wait at least the 300 ms delay. 1500 ms bounds it loosely enough for
    // a slow machine.
    QVERIFY2(firstOpen >= 300 && firstOpen < 1500, qPrintable(QString::number(firstOpen)));
    QCOMPARE(log().count(QStringLiteral("Open TAVOL hid device fail.")), 1);
    QVERIFY(m_controller->pollTimer().isActive());
    QCOMPARE(m_controller->pollTimer().interval(), 400);

    QTRY_COMPARE_WITH_TIMEOUT(log().count(QStringLiteral("timer")), 2, 2000);
    // Two "timer" lines mean two polls, so there are at least three failed opens: the first one
    // plus one per poll.
    QVERIFY(log().count(QStringLiteral("Open TAVOL hid device fail.")) >= 3);
    QCOMPARE(m_controller->page(), int(TavoController::WelcomePage));

    VirtualTavo::instance().setPresent(VirtualTavo::Link::Bluetooth, true);
    // Once the keypad is present again, the next poll opens and reads it, and polling stops.
    QTRY_COMPARE_WITH_TIMEOUT(m_controller->page(), int(TavoController::DevicePage), 5000);
    QVERIFY(!m_controller->pollTimer().isActive());
}

void TestTavoController::keypadComingAndGoingIsNoticedAtOnce()
{
    // The keypad on Bluetooth, one hidraw node, not to be opened by this user.
    VirtualTavo &keypad = VirtualTavo::instance();
    keypad.setPathStyle(VirtualTavo::PathStyle::Linux);
    keypad.setOpenDenied(true);
    // A node like "/dev/hidraw3" would give a devpath ending in "/hidraw/hidraw3". Only the node's
    // last path component is used.
    const QString node = QString::fromLatin1(keypad.configurationPath(VirtualTavo::Link::Bluetooth));
    const QString devpath =
        QStringLiteral("/devices/virtual/misc/uhid/0005:1915:1C00.0001/hidraw/") + node.section(QLatin1Char('/'), -1);
    HidHotplugMonitor *monitor = m_controller->hotplugMonitor();

    // Refused: said before the failed open, then the waiting page.
    m_controller->start();
    // An active poll timer shows the refused open is over.
    QTRY_VERIFY_WITH_TIMEOUT(m_controller->pollTimer().isActive(), 3000);
    // Exactly four requests. The accessDenied request carries the node and the error, and it comes
    // before the waiting page.
    QCOMPARE(m_requests->all.size(), 4);
    QCOMPARE(m_requests->all.first(), QStringLiteral("page 0"));
    QVERIFY(m_requests->all.at(1).startsWith(QStringLiteral("accessDenied ") + node));
    QCOMPARE(m_requests->all.mid(2), (QStringList{"welcome waiting", "page 0"}));

    // Access given, udev reports the change: read without waiting for a poll.
    keypad.setOpenDenied(false);
    // A "change" event for the node must cause a read. 1400 ms is less than the 1500 ms poll
    // interval, and no "timer" line may appear, so the read came from the event.
    monitor->handleEvent(QStringLiteral("change"), devpath, node);
    QTRY_COMPARE_WITH_TIMEOUT(m_controller->page(), int(TavoController::DevicePage), 1400);
    QVERIFY(!log().contains(QStringLiteral("timer")));
    // The session keeps the node it opened, which must be the one the event named.
    QCOMPARE(m_controller->session()->openNode(), node);

    // Unplugged: the welcome page at once, without asking the keypad.
    keypad.clearTrace();
    m_requests->clear();
    keypad.setPresent(VirtualTavo::Link::Bluetooth, false);
    monitor->handleEvent(QStringLiteral("remove"), devpath, node);
    // A "remove" event asks for the welcome page at once and starts polling again, without a read.
    QCOMPARE(m_requests->all, (QStringList{"welcome waiting", "page 0"}));
    QVERIFY(m_controller->pollTimer().isActive());
    // The 50 ms wait lets any stray traffic happen before the trace is checked for sends and gets.
    QTest::qWait(50);
    for (const VirtualTavo::TraceEntry &entry : keypad.trace())
        QVERIFY(entry.op != VirtualTavo::Op::Send && entry.op != VirtualTavo::Op::Get);
}

void TestTavoController::refreshRereadsTheKeypad()
{
    startAndRead();
    // Slot 1 now holds a new record, so a fresh read must change the device list's middle row.
    VirtualTavo::instance().setConfiguration(1, seeded(QStringLiteral("Fresh"), 3, 1));

    m_controller->refreshTavoConfig();
    // The loading request is emitted synchronously, before any keypad traffic.
    QCOMPARE(m_requests->all, QStringList{"loading 正在同步配置"});
    QTRY_COMPARE_WITH_TIMEOUT(m_requests->of("toast"), QStringList{"读取成功"}, 5000);
    // The busy mask ends before the toast tells of the read.
    QCOMPARE(m_requests->all, (QStringList{"loading 正在同步配置", "done", "toast 读取成功"}));
    QCOMPARE(m_controller->library()->deviceModel()->names(), (QStringList{"Krita", "Fresh", "Kdenlive"}));
    // The toast tells the read; the merge into the local list is written
    // on the pool after it.
    QTRY_VERIFY_WITH_TIMEOUT(storedNames().contains(QStringLiteral("Fresh")), 5000);

    // A read that fails: back to the welcome page, waiting.
    VirtualTavo::instance().failGet(10);
    // The earlier requests are cleared so the failing read's sequence can be compared whole.
    m_requests->clear();
    m_controller->refreshTavoConfig();
    QTRY_VERIFY_WITH_TIMEOUT(m_requests->all.contains(QStringLiteral("done")), 5000);
    // A failed read leaves the welcome page while the busy mask is up. A second "page 0" follows
    // the "done".
    QCOMPARE(m_requests->all, (QStringList{"loading 正在同步配置", "welcome waiting", "page 0", "done", "page 0"}));
    QVERIFY(m_controller->pollTimer().isActive());
}

void TestTavoController::applyAsksForTheSlotAndWritesIt()
{
    // Paint is the first stored config and becomes the local list's current row. macmode 1 must
    // reach the keypad unchanged.
    TAVO_CONFIG_DATA_NODE paint = seeded(QStringLiteral("Paint"), 5);
    paint.macmode = 1;
    QVERIFY(SeededConfig::store({paint, seeded(QStringLiteral("Other"), 6)}));
    makeController(50, 1500);
    startAndRead();
    ConfigListModel *local = m_controller->library()->localModel();
    QCOMPARE(local->currentConfig().name, QStringLiteral("Paint"));

    m_controller->syncConfig(local->currentConfig());
    // syncConfig only asks for a slot, offering the device names in slot order. Nothing goes to
    // the keypad until the answer.
    QCOMPARE(m_requests->all, QStringList{"slot? Krita,LibreOffice,Kdenlive"});
    QVERIFY(VirtualTavo::instance().trace().isEmpty());
    // Slot 2 replaces Kdenlive with Paint and makes slot 2 active.
    m_controller->chooseSlot(2);
    QTRY_COMPARE_WITH_TIMEOUT(m_requests->of("toast"), QStringList{"配置切换成功"}, 5000);

    QCOMPARE(m_requests->all, (QStringList{"slot? Krita,LibreOffice,Kdenlive", "loading Tavo配置替换中", "done",
                                           "page 1", "toast 配置切换成功"}));
    VirtualTavo &keypad = VirtualTavo::instance();
    QCOMPARE(keypad.configuration(2).name, QStringLiteral("Paint"));
    QVERIFY(sameSlots(keypad.configuration(2), paint));
    QCOMPARE(int(keypad.configuration(2).macmode), 1);
    QCOMPARE(keypad.activeSlot(), 2);
    ConfigListModel *device = m_controller->library()->deviceModel();
    QCOMPARE(device->names(), (QStringList{"Krita", "LibreOffice", "Paint"}));
    QCOMPARE(device->currentRow(), 2);
    QCOMPARE(int(device->config(2).cfgIndex), 2);
    // Paint is the keypad's now; what it replaced is listed instead.
    QCOMPARE(local->names(), (QStringList{"Other", "Kdenlive"}));
}

void TestTavoController::cancelledSlotChoiceWritesNothing()
{
    startAndRead();
    const QStringList stored = storedNames();
    m_controller->syncConfig(seeded(QStringLiteral("Paint"), 5));
    // A slot choice of -1 cancels: the only request stays the question, and neither the keypad nor
    // the store is touched.
    m_controller->chooseSlot(-1);
    QTest::qWait(100);
    QCOMPARE(m_requests->all.size(), 1);
    QVERIFY(VirtualTavo::instance().trace().isEmpty());
    QCOMPARE(storedNames(), stored);
}

void TestTavoController::switchMakesTheRowActive_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("keypad answers") << false;
    QTest::newRow("keypad gone") << true;
}

void TestTavoController::switchMakesTheRowActive()
{
    QFETCH(bool, fails);
    startAndRead();
    // The keypad's sends fail, so the switch has no answer.
    if (fails)
        VirtualTavo::instance().failSend(0);

    m_controller->setActiveCfg(2);
    QTRY_COMPARE_WITH_TIMEOUT(m_requests->of("toast").size(), 1, 5000);
    if (!fails) {
        QCOMPARE(m_requests->all, QStringList{"toast 配置切换成功"});
        QCOMPARE(VirtualTavo::instance().activeSlot(), 2);
        // A successful switch sends exactly one 0x09 frame, and the only request is the toast.
        QCOMPARE(framesOfType(0x09), 1);
        return;
    }
    // A failed switch drops to the waiting page, toasts the failure, and asks for the welcome page
    // again. The active slot stays 0.
    QCOMPARE(m_requests->all, (QStringList{"welcome waiting", "page 0", "toast 配置切换失败", "page 0"}));
    QCOMPARE(VirtualTavo::instance().activeSlot(), 0);
    QVERIFY(m_controller->pollTimer().isActive());
    // Found again by polling and read afresh.
    QTRY_COMPARE_WITH_TIMEOUT(m_controller->page(), int(TavoController::DevicePage), 10000);
}

void TestTavoController::editWritesTheKeypadAndTheStore()
{
    startAndRead();
    // The position of the stored Krita, which must become B1's position after the edit.
    const int storedAt = storedNames().indexOf(QStringLiteral("Krita"));
    QVERIFY(storedAt >= 0);

    m_controller->editDeviceConfig();
    QCOMPARE(m_requests->all, QStringList{"editor Krita device"});
    TAVO_CONFIG_DATA_NODE edited = m_controller->library()->deviceModel()->config(0);
    edited.name = QStringLiteral("B1");
    edited.keys[0x001].comment = QStringLiteral("Undo2");
    // saveEdit returns true once the edit is accepted. The write to the keypad finishes later, and
    // the toast marks its end.
    QVERIFY(m_controller->saveEdit(edited));
    QTRY_COMPARE_WITH_TIMEOUT(m_requests->of("toast"), QStringList{"配置已生效"}, 5000);

    // The editor closes before the busy mask ends, and the device page request comes after the
    // toast.
    QCOMPARE(m_requests->all, (QStringList{"editor Krita device", "loading 正在同步配置", "editor closed", "done",
                                           "toast 配置已生效", "page 1"}));
    QVERIFY(!m_controller->editFlow()->isActive());
    const TAVO_CONFIG_DATA_NODE onKeypad = VirtualTavo::instance().configuration(0);
    QCOMPARE(onKeypad.name, QStringLiteral("B1"));
    QCOMPARE(onKeypad.keys.value(0x001).comment, QStringLiteral("Undo2"));
    QCOMPARE(m_controller->library()->deviceModel()->config(0).name, QStringLiteral("B1"));
    // The store's copy of Krita became B1 where it stood.
    QCOMPARE(storedNames().indexOf(QStringLiteral("B1")), storedAt);
    QVERIFY(!storedNames().contains(QStringLiteral("Krita")));
}

void TestTavoController::refusedNameKeepsTheEditorOpen_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QString() << QStringLiteral("配置名称不能为空");
    // A name already used by another stored configuration is refused, like an empty one.
    QTest::newRow("another stored configuration's")
        << QStringLiteral("LibreOffice") << QStringLiteral("名称“LibreOffice”已被占用，请输入其他名称");
}

void TestTavoController::refusedNameKeepsTheEditorOpen()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    startAndRead();
    m_controller->editDeviceConfig();
    TAVO_CONFIG_DATA_NODE edited = m_controller->library()->deviceModel()->config(0);
    edited.name = typed;

    QVERIFY(!m_controller->saveEdit(edited));
    // A refused name gives a message, then nameRefused with the old name. The edit flow stays
    // active.
    QCOMPARE(m_requests->all, (QStringList{"editor Krita device", "message " + message, "refused Krita"}));
    QVERIFY(m_controller->editFlow()->isActive());
    // The name as it was passes.
    QVERIFY(m_controller->verifyCfgName(QStringLiteral("Krita")));
    QTest::qWait(50);
    // The 50 ms wait gives a refused save time to reach the keypad, which it must not.
    QVERIFY(VirtualTavo::instance().acceptedFrames().isEmpty());
}

void TestTavoController::editOfALocalConfigurationStaysOffTheKeypad()
{
    startAndRead();
    // addConfig puts Pen first in the local list, where it becomes the current row.
    QVERIFY(m_controller->library()->addConfig(seeded(QStringLiteral("Pen"), 1)));
    m_requests->clear();

    m_controller->editLocalConfig();
    QCOMPARE(m_requests->all, QStringList{"editor Pen local"});
    TAVO_CONFIG_DATA_NODE edited = m_controller->library()->localModel()->currentConfig();
    edited.name = QStringLiteral("Brush");
    QVERIFY(m_controller->saveEdit(edited));
    // A local edit toasts before the editor closes, with no busy mask, unlike a keypad edit.
    QCOMPARE(m_requests->all, (QStringList{"editor Pen local", "toast 配置编辑完成", "editor closed"}));
    QCOMPARE(m_controller->library()->localModel()->names().first(), QStringLiteral("Brush"));
    QCOMPARE(storedNames().first(), QStringLiteral("Brush"));
    QTest::qWait(50);
    // Editing a local configuration sends nothing to the keypad.
    QVERIFY(VirtualTavo::instance().trace().isEmpty());
}

void TestTavoController::resetRestoresThePresetsAndReadsAgain()
{
    startAndRead();
    // Declined: nothing happens.
    m_controller->restoreTavoConfig();
    QCOMPARE(m_requests->of("restore?"),
             QStringList{"您确定要将Tavo恢复为出厂设置吗？这将抹掉您所有的自定义设置数据。"});
    const QStringList before = storedNames();
    // Declining leaves the store and the keypad untouched.
    m_controller->answerRestore(false);
    QTest::qWait(50);
    QCOMPARE(storedNames(), before);
    QVERIFY(VirtualTavo::instance().trace().isEmpty());

    // The store is left alone until the keypad has been reset.
    QStringList storedAtReset;
    // The store is read when the busy mask starts. It must still be unchanged then, so the store
    // is replaced only after the keypad reset.
    connect(m_controller.get(), &TavoController::busyStarted, this, [&] { storedAtReset = storedNames(); });
    m_requests->clear();
    m_controller->restoreTavoConfig();
    m_controller->answerRestore(true);
    QCOMPARE(storedAtReset, before);
    QTRY_COMPARE_WITH_TIMEOUT(m_requests->of("message").size(), 1, 5000);
    // Done: the message names the copy of what the store held.
    const QStringList copies = TestFiles::copiesBeside(QStringLiteral("before-reset"));
    QCOMPARE(copies.size(), 1);
    const QString name = QFileInfo(copies.first()).fileName();
    QVERIFY2(name.startsWith(QStringLiteral("tavoLocalConfig.before-reset-")), qPrintable(name));
    // "tavoLocalConfig." is 16 characters long. For "tavoLocalConfig.before-reset-x", mid(16)
    // gives "before-reset-x", which the message shows after its own prefix.
    const QString done = QStringLiteral("恢复完成，原有的本地列表另存为\\ntavoLocalConfig.\\n") + name.mid(16);
    // The reset sends exactly one 0x0D frame.
    QCOMPARE(framesOfType(0x0D), 1);
    // The local list shows the presets from the moment the store holds
    // them, before the keypad has been read again.
    QCOMPARE(m_controller->library()->localModel()->names(), presetNames());
    QTRY_VERIFY_WITH_TIMEOUT(m_requests->all.contains(QLatin1String(kPageDevice)), 10000);
    // The first four requests come in a fixed order: the question, the mask, its end and the
    // welcome page.
    QCOMPARE(m_requests->all.mid(0, 4),
             (QStringList{"restore? 您确定要将Tavo恢复为出厂设置吗？这将抹掉您所有的自定义设置数据。",
                          "mask 恢复出厂设置中···", "done", "page 0"}));
    // The message waits for the turn after the keypad is opened again; the
    // keypad's answer (from its own thread) may come before that turn or
    // after it.
    QStringList then = m_requests->all.mid(4, 2);
    // The message and "welcome reading" may come in either order, so both are sorted before
    // comparing.
    then.sort();
    QCOMPARE(then, (QStringList{"message " + done, "welcome reading"}));
    // Merged with the keypad's fresh read on the pool, which may end after
    // the device page is shown.
    QTRY_COMPARE(m_controller->library()->localModel()->names(), presetNames());
    // After the merge, the store holds the presets followed by the three configurations read from
    // the keypad.
    QTRY_COMPARE(storedNames(), (presetNames() + QStringList{"Krita", "LibreOffice", "Kdenlive"}));
}

void TestTavoController::newConfigurationAndDelete()
{
    startAndRead();
    m_controller->newConfig();
    QCOMPARE(m_requests->all, QStringList{"name?"});
    // Names of stored configurations count as taken, so Krita, stored by the first read, is taken.
    QVERIFY(m_controller->isNameTaken(QStringLiteral("Krita")));
    QVERIFY(!m_controller->isNameTaken(QStringLiteral("Fresh")));
    m_controller->answerNewName(QStringLiteral("Fresh"));
    // The answered name creates the config, stores it first and opens it in the editor as a local
    // config.
    QCOMPARE(m_requests->all, (QStringList{"name?", "editor Fresh local"}));
    QCOMPARE(m_controller->library()->localModel()->names(), QStringList{"Fresh"});
    QCOMPARE(storedNames().first(), QStringLiteral("Fresh"));
    m_controller->cancelEdit();

    m_requests->clear();
    m_controller->deleteConfig();
    QCOMPARE(m_requests->all, QStringList{"delete? Fresh"});
    // Confirming removes Fresh from both the list and the store at once, without waiting.
    m_controller->answerDelete(true);
    QCOMPARE(m_controller->library()->localModel()->rowCount(), 0);
    QVERIFY(!storedNames().contains(QStringLiteral("Fresh")));

    // A full store refuses a new one before asking for a name.
    QList<TAVO_CONFIG_DATA_NODE> many;
    for (int i = 0; i < 97; ++i)
        many << seeded(QStringLiteral("Cfg%1").arg(i), i);
    // Adds 97 configs in front of the stored ones, so newConfig refuses with a message before
    // asking for a name.
    m_controller->library()->replaceStore(many + m_controller->library()->storedConfigs());
    m_requests->clear();
    m_controller->newConfig();
    QCOMPARE(m_requests->all, QStringList{"message 配置列表不能超过100套配置"});
}

void TestTavoController::answersToQuestionsNotAskedAreIgnored()
{
    startAndRead();
    const QStringList stored = storedNames();
    // No question is open, so each of these answers must be dropped with no request, no keypad
    // traffic and no store change.
    m_controller->chooseSlot(1);
    m_controller->answerRestore(true);
    m_controller->answerNewName(QStringLiteral("Stray"));
    m_controller->answerDelete(true);
    QTest::qWait(100);
    QVERIFY(m_requests->all.isEmpty());
    QVERIFY(VirtualTavo::instance().trace().isEmpty());
    QCOMPARE(storedNames(), stored);
    // Answered once, a question is closed.
    m_controller->syncConfig(seeded(QStringLiteral("Paint"), 5));
    m_controller->chooseSlot(-1);
    // The -1 answer closed the slot question, so the later choice of slot 1 writes nothing.
    m_controller->chooseSlot(1);
    QTest::qWait(100);
    QVERIFY(VirtualTavo::instance().trace().isEmpty());
}

void TestTavoController::storeFailureIsToldAndChangesNothing_data()
{
    QTest::addColumn<StoreFault::Kind>("fault");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("told");
    // Two faults times six operations give twelve data rows. The fault's name starts each row's
    // name.
    const QList<QPair<const char *, StoreFault::Kind>> faults{
        {"folder not writable", StoreFault::Kind::FolderNotWritable},
        {"write cut short", StoreFault::Kind::WriteCutShort}};
    for (const auto &fault : faults) {
        QTest::addRow("%s, new configuration", fault.first)
            << fault.second << "new" << QStringLiteral("新配置“Fresh”未能保存。");
        QTest::addRow("%s, delete", fault.first) << fault.second << "delete" << QStringLiteral("“Pen”未能删除。");
        QTest::addRow("%s, local edit", fault.first)
            << fault.second << "local edit" << QStringLiteral("“Pen”的修改未能保存。");
        QTest::addRow("%s, read merged", fault.first)
            << fault.second << "read" << QStringLiteral("Tavo上的配置未能保存到本地列表。");
        QTest::addRow("%s, copy of a keypad edit", fault.first)
            << fault.second << "device edit" << QStringLiteral("修改后的配置已写入Tavo，但未能保存到本地列表。");
        QTest::addRow("%s, keypad edit neither written nor kept", fault.first)
            << fault.second << "device edit lost" << QStringLiteral("“B1”未能写入Tavo，也未能保存到本地列表。");
    }
}

void TestTavoController::storeFailureIsToldAndChangesNothing()
{
    QFETCH(StoreFault::Kind, fault);
    QFETCH(QString, operation);
    QFETCH(QString, told);
    // Pen is the one local config, the target of the delete and local edit rows.
    QVERIFY(SeededConfig::store({seeded(QStringLiteral("Pen"), 1)}));
    makeController(50, 1500);
    startAndRead();
    const QByteArray before = TestFiles::storeBytes();
    ConfigListModel *local = m_controller->library()->localModel();
    ConfigListModel *device = m_controller->library()->deviceModel();
    const QStringList listed = local->names();

    {
        // The fault lasts only for this block, so the checks after it read the store as it is with
        // no fault.
        StoreFault broken(fault);
        QVERIFY(broken.isActive());
        if (operation == QLatin1String("new")) {
            m_controller->newConfig();
            m_controller->answerNewName(QStringLiteral("Fresh"));
        } else if (operation == QLatin1String("delete")) {
            m_controller->deleteConfig();
            m_controller->answerDelete(true);
        } else if (operation == QLatin1String("local edit")) {
            m_controller->editLocalConfig();
            TAVO_CONFIG_DATA_NODE edited = local->currentConfig();
            edited.name = QStringLiteral("Brush");
            // Refused: the editor stays open on the edits.
            QVERIFY(!m_controller->saveEdit(edited));
            QVERIFY(m_controller->editFlow()->isActive());
        } else if (operation == QLatin1String("read")) {
            VirtualTavo::instance().setConfiguration(1, seeded(QStringLiteral("Fresh"), 3, 1));
            m_controller->refreshTavoConfig();
            QTRY_COMPARE_WITH_TIMEOUT(m_requests->of("message").size(), 1, 5000);
            // The device list still takes the fresh read, even though storing its merge failed.
            QCOMPARE(device->names(), (QStringList{"Krita", "Fresh", "Kdenlive"}));
        } else {
            if (operation == QLatin1String("device edit lost"))
                VirtualTavo::instance().unplugAfterReports(3);
            m_controller->editDeviceConfig();
            TAVO_CONFIG_DATA_NODE edited = device->config(0);
            edited.name = QStringLiteral("B1");
            QVERIFY(m_controller->saveEdit(edited));
            QTRY_COMPARE_WITH_TIMEOUT(m_requests->of("message").size(), 1, 5000);
        }
    }

    // Exactly one message: the operation's own text followed by the tail for the fault.
    QCOMPARE(m_requests->of("message"), QStringList{told + storeFailureTail(fault)});
    QVERIFY(!m_requests->of("toast").contains(QStringLiteral("配置编辑完成")));
    // The file and the local page as they were; the log says why.
    QCOMPARE(TestFiles::storeBytes(), before);
    // After a read, what the keypad no longer holds is listed too.
    QCOMPARE(local->names(), operation == QLatin1String("read") ? listed + QStringList{"LibreOffice"} : listed);
    const QStringList warnings = takeWarnings();
    QCOMPARE(warnings.size(), 1);
    // Exactly one warning, naming the store's path. It is taken here so cleanup does not fail on
    // it.
    QVERIFY2(warnings.first().contains(AppPaths::localConfigPath()), qPrintable(warnings.first()));
    if (operation == QLatin1String("device edit"))
        QCOMPARE(VirtualTavo::instance().configuration(0).name, QStringLiteral("B1"));
    if (operation == QLatin1String("local edit"))
        m_controller->cancelEdit();
}

void TestTavoController::droppedRecordIsFoundByReadingBack_data()
{
    QTest::addColumn<bool>("apply");
    QTest::addColumn<int>("droppedRow");
    QTest::addColumn<bool>("writeAgain");
    // A droppedRow of -1 drops nothing. The data row names call row 0 the name and row 28 the
    // settings, and the other rows used are key records.
    QTest::newRow("apply, nothing dropped") << true << -1 << false;
    QTest::newRow("apply, a key record dropped, written again") << true << 7 << true;
    QTest::newRow("apply, the name dropped, left as it is") << true << 0 << false;
    QTest::newRow("edit, the settings dropped, written again") << false << 28 << true;
    QTest::newRow("edit, a key record dropped, left as it is") << false << 1 << false;
}

void TestTavoController::droppedRecordIsFoundByReadingBack()
{
    QFETCH(bool, apply);
    QFETCH(int, droppedRow);
    QFETCH(bool, writeAgain);
    startAndRead();
    VirtualTavo &keypad = VirtualTavo::instance();
    // The record's cfgIndex matches the slot it is written to: 2 when applying, and 0 when editing
    // the first keypad config.
    TAVO_CONFIG_DATA_NODE sent = seeded(QStringLiteral("Paint"), 5, apply ? 2 : 0);
    sent.duration = 450;
    sent.macmode = 1;
    const int slot = apply ? 2 : 0;
    // The keypad is told before the write which record row to drop.
    keypad.dropRecordForRow(droppedRow);
    if (apply) {
        m_controller->syncConfig(sent);
        m_controller->chooseSlot(2);
        QTRY_COMPARE_WITH_TIMEOUT(m_requests->of("toast"), QStringList{"配置切换成功"}, 5000);
    } else {
        m_controller->editDeviceConfig();
        QVERIFY(m_controller->saveEdit(sent));
        QTRY_COMPARE_WITH_TIMEOUT(m_requests->of("toast"), QStringList{"配置已生效"}, 5000);
    }
    // The write ended as a success; the read back tells.
    const QString verified = QStringLiteral("verify slot %1: ").arg(slot);
    // The success toast is not enough: exactly one "verify slot" line must follow the read-back.
    QTRY_VERIFY_WITH_TIMEOUT(log().filter(verified).size() == 1, 5000);
    if (droppedRow < 0) {
        QCOMPARE(log().filter(verified), QStringList{verified + "same"});
        QTest::qWait(50);
        QVERIFY(m_requests->of("rewrite?").isEmpty());
        return;
    }
    // For droppedRow 7 when applying, the line reads "verify slot 2: differs at rows 7".
    QCOMPARE(log().filter(verified), QStringList{verified + QStringLiteral("differs at rows %1").arg(droppedRow)});
    QTRY_COMPARE_WITH_TIMEOUT(m_requests->of("rewrite?").size(), 1, 2000);
    QCOMPARE(m_requests->of("rewrite?"),
             QStringList{QStringLiteral("Tavo第%1套配置“Paint”\\n未完整写入，要重新写入吗？").arg(slot + 1)});
    // At least the name, the duration or a slot differs on the keypad, depending on which row was
    // dropped.
    QVERIFY(!sameSlots(keypad.configuration(slot), sent) || keypad.configuration(slot).name != sent.name ||
            keypad.configuration(slot).duration != sent.duration);
    m_requests->clear();

    // Yes writes again and must verify "same". No leaves the slot as it is.
    m_controller->answerRewrite(writeAgain);
    ConfigListModel *device = m_controller->library()->deviceModel();
    if (writeAgain) {
        QTRY_COMPARE_WITH_TIMEOUT(log().filter(verified).size(), 2, 5000);
        QCOMPARE(log().filter(verified).last(), verified + "same");
        // Writing again gives no second toast and asks no second rewrite question.
        QCOMPARE(m_requests->of("toast").size(), 1);
        QVERIFY(m_requests->of("rewrite?").isEmpty());
        const TAVO_CONFIG_DATA_NODE now = keypad.configuration(slot);
        QCOMPARE(now.name, sent.name);
        QVERIFY(sameSlots(now, sent));
        QCOMPARE(int(now.duration), 450);
        QCOMPARE(device->config(slot).name, sent.name);
        return;
    }
    // Left as it is: the device page shows what the slot holds, and what was
    // meant for it is in the local list.
    QTest::qWait(50);
    // The local list follows the read's merge, made on the pool.
    QTRY_VERIFY_WITH_TIMEOUT(!m_controller->library()->isMerging(), 5000);
    // Left as it is, the device list shows what the slot really holds, and the record that was
    // sent survives in the local list.
    QCOMPARE(device->config(slot).name, keypad.configuration(slot).name);
    QVERIFY(sameSlots(device->config(slot), keypad.configuration(slot)));
    bool kept = false;
    for (const TAVO_CONFIG_DATA_NODE &config : m_controller->library()->localModel()->configs())
        kept = kept || sameSlots(config, sent);
    QVERIFY(kept);
}

// QTEST_GUILESS_MAIN makes a plain QCoreApplication, which runsWithoutAnyWidget checks.
QTEST_GUILESS_MAIN(TestTavoController)
#include "tst_tavocontroller.moc"
