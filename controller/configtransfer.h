#pragma once

#include "model/tavoconfigdatanode.h"
#include "store/configfile.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

class ConfigLibrary;

// Configurations out to a file and in from one, for the local page's
// "Import…" and "Export…" and for the command line.
//
// Importing reads and checks the whole file first (ConfigFile); a file
// refused as a whole changes nothing. Each configuration that passed is
// then added at the end of the local list, in file order, unless
// - a stored configuration of its name is exactly the same (name, Mac mode,
//   duration and every slot): it is not added twice;
// - the local list is full (100): it is left out.
// A name that is taken gets the store's derived name (Pen-01), as on the
// keypad's merge. Everything is stored in one write.
class ConfigTransfer
{
    Q_DECLARE_TR_FUNCTIONS(ConfigTransfer)

public:
    struct ImportEntry
    {
        enum class Outcome { Added, Renamed, AlreadyKept, ListFull, Invalid };

        // Its place in the file, from 1.
        int entry = 0;
        QString name;
        Outcome outcome = Outcome::Added;
        // The name it is stored under (Added, Renamed, AlreadyKept).
        QString storedAs;
        // Why it was left out (Invalid).
        ConfigFile::Message reason;
    };

    struct ImportReport
    {
        // Why the file was refused as a whole.
        ConfigFile::Message error;
        QList<ImportEntry> entries;
        // Why the local store could not be written; the configurations are
        // in the list all the same and go to the file with the next write.
        QString writeError;

        int count(ImportEntry::Outcome outcome) const;
        int imported() const { return count(ImportEntry::Outcome::Added) + count(ImportEntry::Outcome::Renamed); }
        // Every entry of a readable file imported or kept already, and stored.
        bool isComplete() const;
    };

    static ImportReport importFile(ConfigLibrary *library, const QString &path);
    static ImportReport importContents(ConfigLibrary *library, const ConfigFile::Contents &contents);
    // One line per entry ("Pen imported as Pen-01"), or the file's error.
    static QStringList describe(const ImportReport &report, bool translated);
    // One line for the whole import.
    static QString summary(const ImportReport &report, bool translated);

    // Writes the stored configurations of these names (each once, in this
    // order), or all of them, to path. Nothing is written when a name is
    // not stored. The number written, or -1 with error set.
    static int exportConfigs(const ConfigLibrary *library, const QStringList &names, bool all, const QString &path,
                             ConfigFile::Message *error);
    // One line for an export of count configurations that succeeded.
    static QString exported(int count, bool translated);
};
