/*
 * Imports configurations from a checked file into the local library, exports chosen stored
 * configurations to a file, and turns import results into text. importContents sorts each accepted
 * configuration into one of three cases by checking it against the stored list and the ones added
 * earlier in the same run: already kept, left out for lack of room, or added, possibly under a
 * free name. It then merges these cases with the file's rejections, orders them by file position
 * and stores every added record in one appendConfigs call. describe and summary only read the
 * finished report, while exportConfigs and exported handle the way out.
 */
#include "controller/configtransfer.h"

#include "controller/configlibrary.h"
#include "store/json.h"

#include <QSet>

#include <algorithm>

namespace {

using Message = ConfigFile::Message;
using Outcome = ConfigTransfer::ImportEntry::Outcome;

// Every message carries the "ConfigTransfer" context, so text can give it either translated or in
// English.
Message message(const char *source, const QStringList &arguments = {})
{
    return Message{source, arguments, "ConfigTransfer"};
}

QString text(const Message &message, bool translated)
{
    return translated ? message.translated() : message.english();
}

// Exactly the same configuration: what Json::isSameConfig compares, and
// the duration too.
bool identical(const TAVO_CONFIG_DATA_NODE &a, const TAVO_CONFIG_DATA_NODE &b)
{
    // Both argument orders are tried, so the result does not depend on which side is the stored
    // record.
    return Json::isSameConfig(a, b) && Json::isSameConfig(b, a) && a.duration == b.duration;
}

} // namespace

int ConfigTransfer::ImportReport::count(ImportEntry::Outcome outcome) const
{
    // A linear pass over the entries; outcomes Added, Renamed, Added give count(Added) == 2.
    int n = 0;
    for (const ImportEntry &entry : entries)
        n += entry.outcome == outcome ? 1 : 0;
    return n;
}

bool ConfigTransfer::ImportReport::isComplete() const
{
    // AlreadyKept and Renamed entries do not spoil completeness; only a refused file, a failed
    // write or an entry left out does.
    return error.isEmpty() && writeError.isEmpty() && count(Outcome::Invalid) == 0 && count(Outcome::ListFull) == 0;
}

ConfigTransfer::ImportReport ConfigTransfer::importFile(ConfigLibrary *library, const QString &path)
{
    return importContents(library, ConfigFile::read(path));
}

ConfigTransfer::ImportReport ConfigTransfer::importContents(ConfigLibrary *library,
                                                            const ConfigFile::Contents &contents)
{
    ImportReport report;
    // Copied before the validity check, so a refused file's report carries its reason and no
    // entries.
    report.error = contents.error;
    if (!contents.isValid())
        return report;

    const QList<TAVO_CONFIG_DATA_NODE> stored = library->storedConfigs();
    // Free places in the store; with a capacity of 100 and 98 stored, room is 2 and the third new
    // configuration becomes ListFull. A store already at or over capacity gives room <= 0 from the
    // start.
    int room = Json::kCapacity - stored.size();
    QList<TAVO_CONFIG_DATA_NODE> added;
    // Names chosen earlier in this import, handed to freeName together with the store.
    QSet<QString> addedNames;
    // A configuration of that name kept already, in the store or added
    // just now; the first one of the name, as the store finds it.
    const auto keptAs = [&](const QString &name) -> const TAVO_CONFIG_DATA_NODE * {
        // The store is searched before this run's additions, so a stored configuration of the name
        // is the one compared.
        for (const TAVO_CONFIG_DATA_NODE &config : stored) {
            if (config.name == name)
                return &config;
        }
        for (const TAVO_CONFIG_DATA_NODE &config : qAsConst(added)) {
            if (config.name == name)
                return &config;
        }
        return nullptr;
    };

    // Entries in file order: the accepted ones and the rejected ones mixed
    // as they stand in the file.
    QList<ImportEntry> entries;
    // Rejections go in first; the sort below puts them back among the accepted entries by file
    // position.
    for (const ConfigFile::Rejection &rejection : contents.rejected)
        entries.append(ImportEntry{rejection.entry, rejection.name, Outcome::Invalid, QString(), rejection.reason});
    for (int i = 0; i < contents.configs.size(); ++i) {
        TAVO_CONFIG_DATA_NODE config = contents.configs.at(i);
        // entries and configs run in parallel, so entries.at(i) is the file position of
        // configs.at(i); an entry starts as Added under its own name.
        ImportEntry entry{contents.entries.at(i), config.name, Outcome::Added, config.name, {}};
        const TAVO_CONFIG_DATA_NODE *kept = keptAs(config.name);
        // The identity test comes before the room check, so an exact duplicate is reported
        // AlreadyKept even when the list is full, and it uses no room. The same name with
        // different content goes on to be added under a free name.
        if (kept && identical(*kept, config)) {
            entry.outcome = Outcome::AlreadyKept;
        } else if (room <= 0) {
            entry.outcome = Outcome::ListFull;
            // A configuration left out is stored under no name.
            entry.storedAs.clear();
        } else {
            // freeName may return the name unchanged; only a changed name marks the entry Renamed,
            // for example Pen stored as Pen-01.
            config.name = library->freeName(config.name, addedNames);
            if (config.name != entry.name) {
                entry.outcome = Outcome::Renamed;
                entry.storedAs = config.name;
            }
            added.append(config);
            addedNames.insert(config.name);
            // Only configurations actually added use up room.
            --room;
        }
        entries.append(entry);
    }
    // Orders by file position, so accepted and rejected entries appear as they stood in the file.
    std::sort(entries.begin(), entries.end(),
              [](const ImportEntry &a, const ImportEntry &b) { return a.entry < b.entry; });
    report.entries = entries;

    // The added records are handed over in a single call. If it fails, the entries still read
    // Added or Renamed and the library's error text goes with them.
    if (!library->appendConfigs(added))
        report.writeError = library->lastError();
    return report;
}

QStringList ConfigTransfer::describe(const ImportReport &report, bool translated)
{
    // A refused file gives one line, its reason, instead of per-entry lines.
    if (!report.error.isEmpty())
        return {text(report.error, translated)};
    QStringList lines;
    for (const ImportEntry &entry : report.entries) {
        switch (entry.outcome) {
        case Outcome::Added:
            lines << text(message(QT_TRANSLATE_NOOP("ConfigTransfer", "%1 imported"), {entry.name}), translated);
            break;
        case Outcome::Renamed:
            lines << text(message(QT_TRANSLATE_NOOP("ConfigTransfer", "%1 imported as %2 (the name was taken)"),
                                  {entry.name, entry.storedAs}),
                          translated);
            break;
        case Outcome::AlreadyKept:
            lines << text(
                message(QT_TRANSLATE_NOOP("ConfigTransfer", "%1 is kept already, exactly as it is"), {entry.name}),
                translated);
            break;
        case Outcome::ListFull:
            // Written through ConfigFile::describe so it reads like a rejection, with the capacity
            // as its number.
            lines << ConfigFile::describe(
                ConfigFile::Rejection{
                    entry.entry, entry.name,
                    message(QT_TRANSLATE_NOOP("ConfigTransfer", "left out: the local list is full (%1 configurations)"),
                            {QString::number(Json::kCapacity)})},
                translated);
            break;
        case Outcome::Invalid:
            lines << ConfigFile::describe(ConfigFile::Rejection{entry.entry, entry.name, entry.reason}, translated);
            break;
        }
    }
    // A failed write comes after all the entry lines.
    if (!report.writeError.isEmpty())
        lines << text(message(QT_TRANSLATE_NOOP("ConfigTransfer", "the local configurations could not be saved: %1"),
                              {report.writeError}),
                      translated);
    return lines;
}

QString ConfigTransfer::summary(const ImportReport &report, bool translated)
{
    // Precedence: file error, then write error, then the left-out count, otherwise the imported
    // count.
    if (!report.error.isEmpty())
        return text(report.error, translated);
    const int total = report.entries.size();
    // With 5 entries of which 1 is Invalid and 1 ListFull, leftOut is 2 and the line reads "2 of 5
    // configurations left out".
    const int leftOut = report.count(Outcome::Invalid) + report.count(Outcome::ListFull);
    if (!report.writeError.isEmpty())
        return text(message(QT_TRANSLATE_NOOP("ConfigTransfer", "the local configurations could not be saved: %1"),
                            {report.writeError}),
                    translated);
    if (leftOut > 0)
        return text(message(QT_TRANSLATE_NOOP("ConfigTransfer", "%1 of %2 configurations left out"),
                            {QString::number(leftOut), QString::number(total)}),
                    translated);
    // AlreadyKept entries count in the total but not as imported; 3 entries with 1 already kept
    // give "2 of 3 configurations imported".
    return text(message(QT_TRANSLATE_NOOP("ConfigTransfer", "%1 of %2 configurations imported"),
                        {QString::number(report.imported()), QString::number(total)}),
                translated);
}

int ConfigTransfer::exportConfigs(const ConfigLibrary *library, const QStringList &names, bool all, const QString &path,
                                  ConfigFile::Message *error)
{
    const QList<TAVO_CONFIG_DATA_NODE> stored = library->storedConfigs();
    QList<TAVO_CONFIG_DATA_NODE> chosen;
    // With all set, names is ignored and the whole store is exported in stored order.
    if (all) {
        chosen = stored;
    } else {
        QSet<QString> taken;
        for (const QString &name : names) {
            // A repeated name is skipped, so each configuration is written once, in the order of
            // its first request.
            if (taken.contains(name))
                continue;
            // The first stored configuration of that name is taken.
            const auto found =
                std::find_if(stored.cbegin(), stored.cend(),
                             [&name](const TAVO_CONFIG_DATA_NODE &config) { return config.name == name; });
            if (found == stored.cend()) {
                *error =
                    message(QT_TRANSLATE_NOOP("ConfigTransfer", "there is no local configuration called %1"), {name});
                return -1;
            }
            chosen.append(*found);
            taken.insert(name);
        }
    }
    // Reached when names is empty or the store holds nothing.
    if (chosen.isEmpty()) {
        *error = message(QT_TRANSLATE_NOOP("ConfigTransfer", "there is no local configuration to export"));
        return -1;
    }
    // ConfigFile::write fills error itself when it fails.
    if (!ConfigFile::write(path, chosen, error))
        return -1;
    return chosen.size();
}

QString ConfigTransfer::exported(int count, bool translated)
{
    // One has its own singular text; zero and every other count take the plural form.
    if (count == 1)
        return text(message(QT_TRANSLATE_NOOP("ConfigTransfer", "1 configuration exported")), translated);
    return text(message(QT_TRANSLATE_NOOP("ConfigTransfer", "%1 configurations exported"), {QString::number(count)}),
                translated);
}
