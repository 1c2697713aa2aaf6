#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// One command given on the command line, as the parser understood it: what
// to do and with what. It travels to a running window as a JSON object and
// is carried out there or by the program itself.
struct CliCommand
{
    enum class Action { Window, Help, Version, Status, List, Activate, Apply, Export, Import, Reset };

    Action action = Action::Window;
    // status, list: print JSON instead of text.
    bool json = false;
    // list: only the local configurations, without asking the keypad.
    bool localOnly = false;
    // activate, apply: the slot as the user counts, 1 to 3.
    int slot = 0;
    // apply: a local configuration's name or a file.
    QString target;
    // export: the names, or every local configuration.
    QStringList names;
    bool all = false;
    // export: the file written; import: the file read.
    QString file;
    // reset: confirmed.
    bool yes = false;
    // --lang as given; empty when not given.
    QString language;
    // The folder relative file names start from.
    QString workingDirectory;

    // The command's name as typed ("activate"); empty for the window.
    QString name() const;
    // Whether the command changes nothing (status, list, export).
    bool isQuery() const;
    // A file name of the command made absolute against workingDirectory.
    QString absolutePath(const QString &path) const;

    QJsonObject toJson() const;
    // The command a JSON object describes; false (and why) when it is none.
    static bool fromJson(const QJsonObject &object, CliCommand *command, QString *error);
};
