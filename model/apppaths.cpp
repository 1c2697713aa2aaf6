/*
 * Keeps the documents folder in a file-local global and derives the data folder, log file and
 * local configuration paths from it. setDocumentsFolder or initFromSystem must run first, since
 * every getter reads the stored folder.
 */
#include "model/apppaths.h"

#include <QStandardPaths>

namespace {
QString g_documentsFolder;
QString g_localConfigPath;
} // namespace

void AppPaths::setDocumentsFolder(const QString &folder)
{
    g_documentsFolder = folder;
    // The configuration path is computed once here, while dataFolder and logFilePath are rebuilt
    // from the folder on each call.
    g_localConfigPath = folder + QStringLiteral("/Velmora/Tavo/tavoLocalConfig.json");
}

void AppPaths::initFromSystem()
{
    setDocumentsFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QString AppPaths::documentsFolder()
{
    return g_documentsFolder;
}

QString AppPaths::dataFolder()
{
    return g_documentsFolder + QStringLiteral("/Velmora/Tavo");
}

QString AppPaths::localConfigPath()
{
    return g_localConfigPath;
}

QString AppPaths::logFilePath()
{
    return g_documentsFolder + QStringLiteral("/Velmora/Tavo/log.txt");
}
