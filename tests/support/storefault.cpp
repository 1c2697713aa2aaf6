/*
 * Breaks the store while alive: the data folder is swapped for a plain file, or on Unix files are
 * capped at 256 bytes.
 */
#include "tests/support/storefault.h"

#include "model/apppaths.h"
#include "tests/support/testfiles.h"

#include <QDir>
#include <QFile>

StoreFault::StoreFault(Kind kind) : m_kind(kind)
{
    const QString folder = AppPaths::dataFolder();
    if (kind == Kind::FolderNotWritable) {
        m_aside = folder + QStringLiteral(".aside");
        m_active = QDir().rename(folder, m_aside) && TestFiles::writeBytes(folder, "not a folder");
        return;
    }
#ifdef Q_OS_UNIX
    m_limit = std::make_unique<FileSizeLimit>(256);
    m_active = m_limit->isActive();
#endif
}

StoreFault::~StoreFault()
{
    if (m_kind == Kind::FolderNotWritable && !m_aside.isEmpty()) {
        const QString folder = AppPaths::dataFolder();
        // The plain file must go first, since the rename fails while a file of that name exists.
        QFile::remove(folder);
        QDir().rename(m_aside, folder);
    }
}
