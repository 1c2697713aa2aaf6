#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Files as the tests read and write them, byte for byte.
namespace TestFiles {

// The whole file; empty when it cannot be read.
QByteArray readBytes(const QString &path);
// Replaces the file's content; false when that fails.
bool writeBytes(const QString &path, const QByteArray &bytes);
// The local configuration file (model/apppaths.h) as it is on disk.
QByteArray storeBytes();
// The copies kept beside the local configuration file for a purpose
// ("before-reset" finds "tavoLocalConfig.before-reset-20261212-141503.json"),
// full paths, sorted.
QStringList copiesBeside(const QString &label);

} // namespace TestFiles
