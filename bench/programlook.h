#pragma once

#include <QTranslator>

class QApplication;

// What the program puts in place before it builds its first window: the
// Chinese catalog, the application font and the style sheet. Benchmarks of
// widgets install it so that they build and paint what the user sees.
class ProgramLook
{
public:
    // Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise;
    // call before the application object exists.
    static void chooseDefaultPlatform();
    // False when the style sheet could not be read.
    bool install(QApplication &app);
    // Runs the benchmarks the command line asks for; the exit status.
    static int runBenchmarks(int argc, char **argv);

private:
    QTranslator m_catalog;
};
