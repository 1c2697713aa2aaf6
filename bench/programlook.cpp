/*
 * Prepares Qt so that widget benchmarks draw what the program draws, then hands the command line
 * to Google Benchmark; the translator lives in this object, which must outlive the benchmarks.
 */
#include "bench/programlook.h"

#include "model/tavoconfigdatanode.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QFont>

void ProgramLook::chooseDefaultPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

bool ProgramLook::install(QApplication &app)
{
    TAVO_CONFIG_DATA_NODE::registerMetaTypes();
    // A missing catalog is not an error: the untranslated texts stay.
    if (m_catalog.load(QStringLiteral(":/qm/QuorinTavokitStringCN")))
        QApplication::installTranslator(&m_catalog);
    QApplication::setFont(QFont(QStringLiteral("Microsoft YaHei"), 10, QFont::Normal, false));
    QFile styleSheet(QStringLiteral(":/qss/tavolin"));
    if (!styleSheet.open(QIODevice::ReadOnly))
        return false;
    app.setStyleSheet(QString::fromUtf8(styleSheet.readAll()));
    return true;
}

int ProgramLook::runBenchmarks(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // Unknown flags end the run with status 1 before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
