/*
 * Reads and writes test files as raw bytes. The local configuration path is fetched from AppPaths
 * at every call, so these helpers follow the documents folder the current test has set.
 */
#include "tests/support/testfiles.h"

#include "model/apppaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace TestFiles {

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write counts as a failure, just like a failed open.
    return file.write(bytes) == bytes.size();
}

QByteArray storeBytes()
{
    return readBytes(AppPaths::localConfigPath());
}

QStringList copiesBeside(const QString &label)
{
    const QFileInfo store(AppPaths::localConfigPath());
    // The pattern is built from the file's own base name and suffix: for "tavoLocalConfig.json"
    // and label "x" it is "tavoLocalConfig.x-*.json".
    const QString pattern =
        store.completeBaseName() + QLatin1Char('.') + label + QStringLiteral("-*.") + store.suffix();
    QStringList paths;
    // QDir::Name sorts the matches; when nothing matches, the list is empty.
    for (const QFileInfo &copy : store.dir().entryInfoList({pattern}, QDir::Files, QDir::Name))
        paths << copy.absoluteFilePath();
    return paths;
}

} // namespace TestFiles
