#pragma once

// What the main window's end-to-end tests share: a private documents folder,
// the virtual keypad with short pauses, a log of every dialog the program
// shows, a driver that answers modal dialogs through their real buttons, and
// small helpers for clicks, the store and the keypad's slots.

#include "app/loghandler.h"
#include "controller/configlibrary.h"
#include "controller/tavocontroller.h"
#include "device/bluehiddev.h"
#include "sim/virtualtavo.h"
#include "store/json.h"
#include "tests/support/seededconfig.h"
#include "tests/support/testenvironment.h"
#include "tests/support/warningcatcher.h"
#include "ui/controls/configlabel.h"
#include "ui/pages/configlistwidget.h"
#include "ui/pages/morecfgwidget.h"
#include "ui/pages/tavocfgwidget.h"
#include "window/tavowidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace ControllerTest {

// One dialog as it was shown: its class and the texts of its labels and
// line edits, top to bottom as they were created.
struct ShownDialog
{
    QString className;
    QStringList texts;
};

// Records every dialog the program shows and answers modal ones in turn.
// Each expected dialog gets an action that presses its real buttons; the
// action runs inside the dialog's modal run, found through the
// application's active modal widget.
class DialogDriver : public QObject
{
public:
    DialogDriver()
    {
        qApp->installEventFilter(this);
        m_poll.setInterval(5);
        connect(&m_poll, &QTimer::timeout, this, &DialogDriver::poll);
        m_poll.start();
    }
    ~DialogDriver() override { qApp->removeEventFilter(this); }

    template <typename T> void expect(std::function<void(T *)> action)
    {
        m_steps.append({&T::staticMetaObject, [action](QWidget *w) { action(static_cast<T *>(w)); }});
    }
    bool allHandled() const { return m_steps.isEmpty(); }
    int pending() const { return m_steps.size(); }

    const QList<ShownDialog> &shown() const { return m_shown; }
    // Questions nobody expected: rejected after 3 s so that a test fails
    // instead of hanging.
    const QStringList &unanswered() const { return m_unanswered; }
    // The texts of the dialogs of one class, each dialog's texts joined.
    QStringList textsOf(const char *className) const
    {
        QStringList result;
        for (const ShownDialog &dialog : m_shown) {
            if (dialog.className == QLatin1String(className))
                result.append(dialog.texts.join(QLatin1Char('|')));
        }
        return result;
    }
    void clear() { m_shown.clear(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *dialog = qobject_cast<QDialog *>(watched)) {
                ShownDialog record;
                record.className = QString::fromLatin1(dialog->metaObject()->className());
                for (QWidget *child : dialog->findChildren<QWidget *>()) {
                    if (auto *label = qobject_cast<QLabel *>(child); label && !label->text().isEmpty())
                        record.texts.append(label->text());
                    else if (auto *edit = qobject_cast<QLineEdit *>(child))
                        record.texts.append(edit->text());
                }
                m_shown.append(record);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    struct Step
    {
        const QMetaObject *type;
        std::function<void(QWidget *)> action;
    };

    void poll()
    {
        if (m_busy)
            return;
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (m_steps.isEmpty() || !modal->metaObject()->inherits(m_steps.first().type)) {
            rejectIfForgotten(modal);
            return;
        }
        // Answer each dialog once, even when the action opens another one.
        if (m_answered.contains(modal))
            return;
        const Step step = m_steps.takeFirst();
        m_answered.append(modal);
        m_busy = true;
        step.action(modal);
        m_busy = false;
    }

    void rejectIfForgotten(QWidget *modal)
    {
        static const QStringList questions{"CustMsgDialog", "CustConfirmDialog", "SyncDialog", "NewCfgDialog",
                                           "DeleteCfgDialog"};
        const QString className = QString::fromLatin1(modal->metaObject()->className());
        if (!questions.contains(className))
            return;
        if (m_waiting != modal) {
            m_waiting = modal;
            m_waitingSince.start();
            return;
        }
        if (m_waitingSince.elapsed() < 3000)
            return;
        m_unanswered.append(className);
        m_waiting = nullptr;
        static_cast<QDialog *>(modal)->reject();
    }

    QTimer m_poll;
    QList<Step> m_steps;
    QPointer<QWidget> m_waiting;
    QElapsedTimer m_waitingSince;
    QStringList m_unanswered;
    QList<QPointer<QWidget>> m_answered;
    QList<ShownDialog> m_shown;
    bool m_busy = false;
};

// The first button under root whose text is text (already translated).
inline QAbstractButton *buttonWithText(QWidget *root, const QString &text)
{
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

inline void clickButton(QWidget *root, const char *context, const char *key)
{
    QAbstractButton *button = buttonWithText(root, QCoreApplication::translate(context, key));
    QVERIFY2(button, qPrintable(QStringLiteral("no button \"%1\" in %2").arg(key, root->metaObject()->className())));
    QTest::mouseClick(button, Qt::LeftButton);
}

// A click on a row's name label, as the user makes it.
inline void clickRow(ConfigListWidget *list, int row)
{
    ConfigLabel *label = list->label(row);
    QVERIFY(label);
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, label->rect().center());
}

// The message part of every log line.
inline QStringList logMessages(const TestEnvironment &env)
{
    static const QRegularExpression prefix(QStringLiteral("^.* Line:\\(\\d+\\) \\w+: "));
    QStringList messages;
    for (QString line : env.logLines())
        messages.append(line.remove(prefix));
    return messages;
}

inline QStringList storeNames()
{
    QStringList names;
    for (const QVariant &element : Json::loadFile().toList())
        names.append(element.toMap().value(QStringLiteral("name")).toString());
    return names;
}

inline QList<TAVO_CONFIG_DATA_NODE> storeConfigs()
{
    QList<TAVO_CONFIG_DATA_NODE> configs;
    for (const QVariant &element : Json::loadFile().toList())
        configs.append(Json::configFromVariant(element.toMap()));
    return configs;
}

inline void seedStore(const QList<TAVO_CONFIG_DATA_NODE> &configs)
{
    QVERIFY(SeededConfig::store(configs));
}

// A configuration whose assignments depend on seed, for a device slot.
inline TAVO_CONFIG_DATA_NODE makeConfig(const QString &name, int seed, quint16 cfgIndex = 0)
{
    TAVO_CONFIG_DATA_NODE config = SeededConfig::make(name, seed);
    config.cfgIndex = cfgIndex;
    return config;
}

inline QStringList slotNames()
{
    QStringList names;
    for (int slot = 0; slot < VirtualTavo::kSlots; ++slot)
        names.append(VirtualTavo::instance().configuration(slot).name);
    return names;
}

// The assignments only, as the device stores them.
inline bool sameAssignments(const TAVO_CONFIG_DATA_NODE &a, const TAVO_CONFIG_DATA_NODE &b)
{
    for (quint16 code : TAVO_CONFIG_DATA_NODE::slotCodes()) {
        const TAVO_KEY_DATA_NODE x = a.keys.value(code);
        const TAVO_KEY_DATA_NODE y = b.keys.value(code);
        if (x.controlSort != y.controlSort || x.keyValue != y.keyValue || x.comment != y.comment)
            return false;
    }
    return true;
}

// The window's pauses before it first opens the keypad and between its
// attempts while the keypad is away, shortened so that a test does not
// wait seconds of wall time for them (one test checks the real ones). The
// attempts stay further apart than a toast is shown, so that a test sees
// the window waiting after a failure before it finds the keypad again.
inline TavoController::Timing fastTiming()
{
    TavoController::Timing timing;
    timing.firstOpenDelayMs = 50;
    timing.pollIntervalMs = 1500;
    return timing;
}

// Everything one end-to-end test needs, in the order it is built: the
// documents folder, the log, a fresh keypad, the dialog driver, and then
// the main window itself.
class Fixture
{
public:
    // pacingMs shortens the device's pauses; the responsiveness test keeps them.
    explicit Fixture(int pacingMs = 1, int resetWaitMs = 50)
    {
        qInstallMessageHandler(LogHandler::handleMessage);
        // Every warning of the run, the framework's own included (they name
        // no source file, so the log drops them), and on to the log.
        m_warnings = std::make_unique<WarningCatcher>(WarningCatcher::PassOn);
        m_env.installCatalog();
        VirtualTavo::instance().reset();
        VirtualTavo::instance().setResetOfflineMs(0);
        BlueHidDev::setPacingMs(pacingMs);
        BlueHidDev::setResetWaitMs(resetWaitMs);
        dialogs = std::make_unique<DialogDriver>();
    }
    ~Fixture()
    {
        window.reset();
        dialogs.reset();
        m_warnings.reset();
        qInstallMessageHandler(nullptr);
    }

    void startWindow(const TavoController::Timing &timing = fastTiming())
    {
        window = std::make_unique<TavoWidget>(timing);
        window->move(40, 40);
    }

    int page() const { return window->pageStack()->currentIndex(); }
    // The keypad's configurations and the local ones, as the window shows them.
    ConfigListModel *deviceModel() const { return window->controller()->library()->deviceModel(); }
    ConfigListModel *localModel() const { return window->controller()->library()->localModel(); }
    QStringList log() const { return logMessages(m_env); }
    const TestEnvironment &env() const { return m_env; }
    QStringList warnings() const { return m_warnings->warnings(); }
    // No merge of a read under way, and both page lists show every row of
    // their models (they fill in steps).
    bool listsSettled() const
    {
        return !window->controller()->library()->isMerging() &&
               window->devicePage()->configList()->count() == deviceModel()->rowCount() &&
               window->localPage()->configList()->count() == localModel()->rowCount();
    }

    std::unique_ptr<DialogDriver> dialogs;
    std::unique_ptr<TavoWidget> window;

private:
    TestEnvironment m_env;
    std::unique_ptr<WarningCatcher> m_warnings;
};

} // namespace ControllerTest

// Ends a test's fixture; a question that nobody answered, or a warning of
// the run, fails the test.
#define END_FIXTURE(fixturePointer)                                                                                    \
    do {                                                                                                               \
        const QStringList unanswered = (fixturePointer)->dialogs->unanswered();                                        \
        (fixturePointer)->window.reset();                                                                              \
        const QStringList warnings = (fixturePointer)->warnings();                                                     \
        (fixturePointer).reset();                                                                                      \
        QVERIFY2(unanswered.isEmpty(), qPrintable(unanswered.join(QLatin1Char(','))));                                 \
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));                                    \
    } while (false)

// Waits for the device page after the first open and a read, and for the
// pages' lists to show it all.
#define WAIT_FOR_DEVICE_PAGE(fixture)                                                                                  \
    do {                                                                                                               \
        QTRY_COMPARE_WITH_TIMEOUT((fixture).page(), int(TavoWidget::DevicePage), 15000);                               \
        WAIT_FOR_LISTS(fixture);                                                                                       \
    } while (false)

// Waits until the merge of a read is done and both lists show their models.
#define WAIT_FOR_LISTS(fixture) QTRY_VERIFY_WITH_TIMEOUT((fixture).listsSettled(), 15000)
