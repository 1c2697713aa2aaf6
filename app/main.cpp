#include "app/commandline.h"
#include "app/commandmain.h"
#include "app/fontwarmup.h"
#include "app/languagechoice.h"
#include "app/loghandler.h"
#include "app/singleinstance.h"
#include "app/unixsignalwatcher.h"
#include "app/windowcommands.h"
#include "model/apppaths.h"
#include "model/tavoconfigdatanode.h"
#include "window/tavowidget.h"
#ifdef TAVOKIT_XKB_KEY_NAMES
#include "ui/keyboard/keyboardlayoutnames.h"
#endif

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTimer>

#include <cstdio>
#include <vector>

namespace {

// Brings the window forward for a second start: out of the task bar if it
// was minimised, above the others, with the focus.
void bringForward(QWidget *window)
{
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

// The window, as the program has always started: line holds the framework's
// own options and --lang.
int runWindow(const CommandLine::Result &line)
{
    // The application object keeps argc and argv for its whole life.
    std::vector<QByteArray> argumentBytes;
    for (const QString &argument : line.windowArguments)
        argumentBytes.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &bytes : argumentBytes)
        argv.push_back(bytes.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(argumentBytes.size());

    // The fonts' configuration is read while the display connects.
    FontWarmUp fontWarmUp;
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
#ifdef Q_OS_LINUX
    // Nothing in the program draws with OpenGL: on X11 the GL stack would
    // only cost start-up time and tens of megabytes.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
#endif
    QApplication app(argc, argv.data());
    const auto waitForFonts = qScopeGuard([&fontWarmUp] { fontWarmUp.wait(); });
    QApplication::setApplicationName(QStringLiteral("tavokit"));
    QApplication::setDesktopFileName(QStringLiteral("tavokit"));

    // Ended by the session or by kill: quit the event loop, so that the
    // window, the lock and the socket are taken down in order.
    UnixSignalWatcher signalWatcher;
    QObject::connect(&signalWatcher, &UnixSignalWatcher::signalReceived, &app, [](int signalNumber) {
        qDebug() << "quit on signal" << signalNumber;
        QApplication::quit();
    });

    AppPaths::initFromSystem();
    const QString dataFolder = AppPaths::dataFolder();
    if (!QDir(dataFolder).exists() && !QDir().mkpath(dataFolder))
        qDebug() << "create fail!";

    // One instance per user, decided before the log is touched: a second
    // start hands over to the running instance and ends, leaving its log
    // file and the keypad alone.
    SingleInstance instance;
    if (instance.acquire() == SingleInstance::Role::Second) {
        if (instance.handOver())
            return 0;
        // No answer: the instance holding the lock may be ending (its
        // socket gone, its lock not yet). A window start does nothing twice
        // by running in its place.
        if (instance.acquireWithin(3000) == SingleInstance::Role::Second) {
            std::fprintf(stderr, "Tavokit is already running (process %lld) but did not answer.\n",
                         static_cast<long long>(instance.holderPid()));
            return 0;
        }
    }

    LogHandler::truncateLogFile();
    qInstallMessageHandler(LogHandler::handleMessage);
    qDebug() << "App Start: "
             << "V2.0";
    if (instance.role() == SingleInstance::Role::Unguarded)
        qDebug() << "no runtime folder for the single-instance lock; running without it";

    TAVO_CONFIG_DATA_NODE::registerMetaTypes();

    // Chinese or English: --lang, TAVOKIT_LANG, then the desktop's locale.
    const QString language = LanguageChoice::choose(line.command.language, qEnvironmentVariable("TAVOKIT_LANG"),
                                                    LanguageChoice::desktopLocaleName());
    const auto catalogs = LanguageChoice::installCatalogs(language);

    QApplication::setFont(QFont(QStringLiteral("Microsoft YaHei"), 10, QFont::Normal, false));

    QFile styleSheet(QStringLiteral(":/qss/tavolin"));
    if (styleSheet.open(QIODevice::ReadOnly)) {
        app.setStyleSheet(QString::fromUtf8(styleSheet.readAll()));
        styleSheet.close();
    }

    // A start that comes while the window is being built finds it coming
    // up anyway.
    TavoWidget *shownWindow = nullptr;
    instance.channel().setHandler(QStringLiteral("activate"), [&shownWindow](const QJsonObject &) {
        qDebug() << "activated by another start";
        if (shownWindow)
            bringForward(shownWindow);
        return QJsonObject();
    });

    // Commands of the command line, carried out by the window once it is
    // built; the toasts are the window's.
    WindowCommands commands(&instance.channel());

    TavoWidget window;
    shownWindow = &window;
    QObject::connect(&commands, &WindowCommands::toastRequested, window.controller(), &TavoController::toastRequested);
    commands.setController(window.controller());
    window.show();
#ifdef TAVOKIT_XKB_KEY_NAMES
    // Letters, digits and punctuation named as the keyboard layout names
    // them. Read once the window is on its way (the welcome page names no
    // key; the pages that do come after a read, or a click).
    QTimer::singleShot(0, &app, [&app] { KeyboardLayoutNames::followDisplay(&app); });
#endif
    // A signal that came while the window was being built found no event
    // loop to end.
    if (signalWatcher.received())
        return 0;
    const int exitCode = app.exec();
    shownWindow = nullptr;
    return exitCode;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QFile::decodeName(argv[i]));
    const CommandLine::Result line = CommandLine::parse(arguments, QDir::currentPath());
    if (!line.isValid()) {
        std::fprintf(stderr, "tavokit: %s (tavokit --help tells more)\n", qUtf8Printable(line.error));
        return CommandLine::UsageError;
    }
    switch (line.command.action) {
    case CliCommand::Action::Help:
        std::fputs(qUtf8Printable(CommandLine::helpText()), stdout);
        return CommandLine::Success;
    case CliCommand::Action::Version:
        std::printf("%s\n", qUtf8Printable(CommandLine::versionText()));
        return CommandLine::Success;
    case CliCommand::Action::Window:
        return runWindow(line);
    default:
        return CommandMain::run(argc, argv, line.command);
    }
}
