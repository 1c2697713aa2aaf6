#pragma once

#include "tests/support/filesizelimit.h"

#include <QString>

#include <memory>

// Makes every write of the local configuration file fail while it lives,
// for root as well (whom a folder's permissions do not stop), and puts
// everything back when it goes.
class StoreFault
{
public:
    enum class Kind {
        // The data folder cannot take a file: a regular file stands in its
        // place (the folder itself waits aside, untouched).
        FolderNotWritable,
        // Any write stops after a few hundred bytes, as on a full disk.
        WriteCutShort,
    };

    explicit StoreFault(Kind kind);
    ~StoreFault();
    StoreFault(const StoreFault &) = delete;
    StoreFault &operator=(const StoreFault &) = delete;

    bool isActive() const { return m_active; }

private:
    Kind m_kind;
    bool m_active = false;
    QString m_aside;
#ifdef Q_OS_UNIX
    std::unique_ptr<FileSizeLimit> m_limit;
#endif
};
