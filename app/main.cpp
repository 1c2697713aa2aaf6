#include "app/languagechoice.h"
#include "app/loghandler.h"
#include "app/singleinstance.h"
#include "controller/tavowidget.h"
#include "model/apppaths.h"
#include "model/tavoconfigdatanode.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFont>

int main(int argc, char *argv[])
{
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
#ifdef Q_OS_LINUX
    // Nothing in the program draws with OpenGL: on X11 the GL stack would
    // only cost start-up time and tens of megabytes.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
#endif
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tavokit"));
    QApplication::setDesktopFileName(QStringLiteral("tavokit"));

    AppPaths::initFromSystem();
    const QString dataFolder = AppPaths::dataFolder();
    if (!QDir(dataFolder).exists() && !QDir().mkpath(dataFolder))
        qDebug() << "create fail!";

    // Decide the single-instance question first: a second start must leave
    // the running instance's log file alone.
    SingleInstance instance(QStringLiteral("Gsuffmr6113"));
    if (instance.anotherInstanceRunning())
        return 0;

    LogHandler::truncateLogFile();
    qInstallMessageHandler(LogHandler::handleMessage);
    qDebug() << "App Start: " << "V2.0";

    TAVO_CONFIG_DATA_NODE::registerMetaTypes();

    // Chinese or English: --lang, TAVOKIT_LANG, then the desktop's locale.
    const QString language = LanguageChoice::choose(QApplication::arguments(), qEnvironmentVariable("TAVOKIT_LANG"),
                                                    LanguageChoice::desktopLocaleName());
    const auto catalogs = LanguageChoice::installCatalogs(language);

    QApplication::setFont(QFont(QStringLiteral("Microsoft YaHei"), 10, QFont::Normal, false));

    QFile styleSheet(QStringLiteral(":/qss/tavolin"));
    if (styleSheet.open(QIODevice::ReadOnly)) {
        app.setStyleSheet(QString::fromUtf8(styleSheet.readAll()));
        styleSheet.close();
    }

    TavoWidget window;
    window.show();
    return app.exec();
}
