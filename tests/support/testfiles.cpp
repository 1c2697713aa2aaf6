#include "tests/support/testfiles.h"

#include "model/apppaths.h"

#include <QFile>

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
    return file.write(bytes) == bytes.size();
}

QByteArray storeBytes()
{
    return readBytes(AppPaths::localConfigPath());
}

} // namespace TestFiles
