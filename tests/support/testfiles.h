#pragma once

#include <QByteArray>
#include <QString>

// Files as the tests read and write them, byte for byte.
namespace TestFiles {

// The whole file; empty when it cannot be read.
QByteArray readBytes(const QString &path);
// Replaces the file's content; false when that fails.
bool writeBytes(const QString &path, const QByteArray &bytes);
// The local configuration file (model/apppaths.h) as it is on disk.
QByteArray storeBytes();

} // namespace TestFiles
