#pragma once

#include <QString>

// The process-wide paths fixed once at start-up: the user's documents
// folder and, beneath it, the data folder that holds the log file and the
// local configuration file. Tests point them at a temporary folder.
class AppPaths
{
public:
    // Stores the documents folder; every other path derives from it.
    static void setDocumentsFolder(const QString &folder);
    // Uses the platform's writable documents location.
    static void initFromSystem();

    static QString documentsFolder();
    static QString dataFolder();       // documents + "/Velmora/Tavo"
    static QString localConfigPath();  // documents + "/Velmora/Tavo/tavoLocalConfig.json"
    static QString logFilePath();      // documents + "/Velmora/Tavo/log.txt"
};
