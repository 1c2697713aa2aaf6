/*
 * Maps each command action to the word typed for it and back, and carries a CliCommand to another
 * process as a JSON object. toJson writes every field but language under a short key, and fromJson
 * reads the same keys back. fromJson refuses an unknown action word or a working directory that is
 * not absolute. Window, Help and Version have no word in the table, so name() gives them an empty
 * string and fromJson never yields them. absolutePath resolves a command's file names against the
 * folder that travels with it.
 */
#include "app/clicommand.h"

#include <QDir>
#include <QJsonArray>

namespace {

// One row of the table that ties an action to its typed word; the same table serves lookups in
// both directions.
struct ActionName
{
    CliCommand::Action action;
    const char *name;
};

// Row order does not matter: name() and fromJson both scan the whole table, and each word appears
// once.
const ActionName kActionNames[] = {
    {CliCommand::Action::Status, "status"},     {CliCommand::Action::List, "list"},
    {CliCommand::Action::Activate, "activate"}, {CliCommand::Action::Apply, "apply"},
    {CliCommand::Action::Export, "export"},     {CliCommand::Action::Import, "import"},
    {CliCommand::Action::Reset, "reset"},
};

} // namespace

QString CliCommand::name() const
{
    for (const ActionName &entry : kActionNames) {
        // For example, Action::Reset matches the last row and gives "reset".
        if (entry.action == action)
            return QString::fromLatin1(entry.name);
    }
    // Reached for Window, Help and Version, which have no row.
    return QString();
}

bool CliCommand::isQuery() const
{
    // Commands that only read: status and list report, and export writes a file but leaves the
    // keypad and the local list as they are.
    return action == Action::Status || action == Action::List || action == Action::Export;
}

QString CliCommand::absolutePath(const QString &path) const
{
    // An empty name stays empty rather than turning into the folder itself, so a file that was not
    // given still reads as not given.
    if (path.isEmpty())
        return path;
    // With workingDirectory "/home/u" and path "../x/./f.json" this gives "/home/x/f.json"; an
    // absolute path is only cleaned. Without a working directory, this process's current folder is
    // used.
    return QDir::cleanPath(
        QDir(workingDirectory.isEmpty() ? QDir::currentPath() : workingDirectory).absoluteFilePath(path));
}

QJsonObject CliCommand::toJson() const
{
    // language is not among the keys, so a running window never receives the --lang given with a
    // command.
    return QJsonObject{
        {QStringLiteral("action"), name()},   {QStringLiteral("json"), json},
        {QStringLiteral("local"), localOnly}, {QStringLiteral("slot"), slot},
        {QStringLiteral("target"), target},   {QStringLiteral("names"), QJsonArray::fromStringList(names)},
        {QStringLiteral("all"), all},         {QStringLiteral("file"), file},
        {QStringLiteral("yes"), yes},         {QStringLiteral("cwd"), workingDirectory},
    };
}

bool CliCommand::fromJson(const QJsonObject &object, CliCommand *command, QString *error)
{
    const QString actionName = object.value(QStringLiteral("action")).toString();
    // Set on a matching row; the loop does not stop early, which changes nothing since each word
    // appears once.
    bool known = false;
    for (const ActionName &entry : kActionNames) {
        if (actionName == QLatin1String(entry.name)) {
            command->action = entry.action;
            known = true;
        }
    }
    if (!known) {
        *error = QStringLiteral("unknown command '%1'").arg(actionName);
        return false;
    }
    // Missing keys read as false, 0 or empty, so an object that names only the action gives a
    // command with default fields, until the folder check below.
    command->json = object.value(QStringLiteral("json")).toBool();
    command->localOnly = object.value(QStringLiteral("local")).toBool();
    command->slot = object.value(QStringLiteral("slot")).toInt();
    command->target = object.value(QStringLiteral("target")).toString();
    // Cleared first so that names from an earlier use of the same CliCommand do not stay behind.
    command->names.clear();
    for (const QJsonValue &name : object.value(QStringLiteral("names")).toArray())
        command->names.append(name.toString());
    command->all = object.value(QStringLiteral("all")).toBool();
    command->file = object.value(QStringLiteral("file")).toString();
    command->yes = object.value(QStringLiteral("yes")).toBool();
    // A missing or empty "cwd" counts as relative, so every sent command must carry the sender's
    // absolute folder or it is refused.
    command->workingDirectory = object.value(QStringLiteral("cwd")).toString();
    // A relative name would be taken from the window's own folder.
    if (!QDir::isAbsolutePath(command->workingDirectory)) {
        *error = QStringLiteral("no working directory");
        return false;
    }
    return true;
}
