/*
 * Splits the program's arguments in two steps. takeQtOptions first moves the window framework's
 * own options into windowArguments; then a QCommandLineParser reads what is left against a fixed
 * set of options. Help and version win over everything. Otherwise the first positional word picks
 * a row of grammar(), each option given is checked against that row, and a switch per command
 * checks the positional words and fills the CliCommand. The first problem found ends the parse
 * with one error text.
 */
#include "app/commandline.h"

#include <QCommandLineParser>
#include <QHash>
#include <QSet>

#ifndef TAVOKIT_VERSION
// Used when the build does not define the version itself.
#define TAVOKIT_VERSION "2.0"
#endif

namespace {

using Action = CliCommand::Action;

// The framework's own options for a window, with one or two dashes: those
// followed by a value and those that stand alone. A session manager, for
// one, restarts the program with "-session <id>".
const QSet<QString> &qtOptionsWithValue()
{
    // Built once on first call and shared after; names are kept without dashes because
    // takeQtOptions strips one or two before looking them up.
    static const QSet<QString> options{
        QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
        QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
        QStringLiteral("qwindowtitle"),    QStringLiteral("session"),
        QStringLiteral("style"),           QStringLiteral("stylesheet"),
        QStringLiteral("display"),         QStringLiteral("geometry"),
        QStringLiteral("qmljsdebugger"),
    };
    return options;
}

const QSet<QString> &qtFlags()
{
    // The framework's options that take no value.
    static const QSet<QString> flags{QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                     QStringLiteral("nograb"),  QStringLiteral("dograb"),
                                     QStringLiteral("sync"),    QStringLiteral("testability")};
    return flags;
}

// Moves the framework's options from arguments to windowArguments.
void takeQtOptions(QStringList *arguments, QStringList *windowArguments)
{
    // Collects the arguments that stay for the parser, in their order.
    QStringList rest;
    for (int i = 0; i < arguments->size(); ++i) {
        const QString &argument = arguments->at(i);
        // Everything from "--" on, the marker included, goes to the parser untouched, so a word
        // after it is never taken as a framework option.
        if (argument == QLatin1String("--")) {
            rest += arguments->mid(i);
            break;
        }
        // Index 0 is the program's name, already copied to windowArguments by parse; it stays in
        // rest, where the parser expects a program name.
        if (i > 0 && argument.startsWith(QLatin1Char('-'))) {
            // Both "--style=fusion" and "-style=fusion" give bare "style=fusion" and key "style".
            const QString bare = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
            const QString key = bare.section(QLatin1Char('='), 0, 0);
            // A flag is taken only as a whole word; an option with a value is taken in one piece
            // when written with "=", as "-session=abc".
            if (qtFlags().contains(bare) || (qtOptionsWithValue().contains(key) && bare.contains(QLatin1Char('=')))) {
                windowArguments->append(argument);
                continue;
            }
            // The spaced form "-session abc" takes the next argument too, whatever it is; without
            // a next argument, the word stays for the parser.
            if (qtOptionsWithValue().contains(bare) && i + 1 < arguments->size()) {
                windowArguments->append(argument);
                windowArguments->append(arguments->at(++i));
                continue;
            }
        }
        rest.append(argument);
    }
    *arguments = rest;
}

// A command word, the action it stands for, and the long names of the options it accepts.
struct Grammar
{
    const char *name;
    Action action;
    // The options that go with the command, besides --lang.
    QStringList options;
};

const QList<Grammar> &grammar()
{
    // Built once; an action without a row here cannot be reached by a command word.
    static const QList<Grammar> commands{
        {"status", Action::Status, {QStringLiteral("json")}},
        {"list", Action::List, {QStringLiteral("json"), QStringLiteral("local")}},
        {"activate", Action::Activate, {}},
        {"apply", Action::Apply, {QStringLiteral("slot")}},
        {"export", Action::Export, {QStringLiteral("output"), QStringLiteral("all")}},
        {"import", Action::Import, {}},
        {"reset", Action::Reset, {QStringLiteral("yes")}},
    };
    return commands;
}

// A slot as the user counts them: "1", "2" or "3".
bool slotNumber(const QString &text, int *slot)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    // The round trip through QString::number refuses forms toInt accepts, such as "01" or "+3";
    // "2" gives 2, while "4" and "two" are refused.
    if (!ok || number < 1 || number > 3 || text != QString::number(number))
        return false;
    *slot = number;
    return true;
}

} // namespace

CommandLine::Result CommandLine::parse(const QStringList &arguments, const QString &workingDirectory)
{
    Result result;
    result.command.workingDirectory = workingDirectory;
    // Worked on a copy. An empty list gets a program name so that index 0 always exists for
    // windowArguments and for the parser.
    QStringList ours = arguments;
    if (ours.isEmpty())
        ours.append(QStringLiteral("tavokit"));
    // The program's name goes first in windowArguments, as an application object expects it in
    // argv[0].
    result.windowArguments.append(ours.first());
    takeQtOptions(&ours, &result.windowArguments);

    QCommandLineParser parser;
    // Single-dash words count as clusters of short letters, not long names, so framework words
    // like -style must already be gone, which is why takeQtOptions runs first.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption local(QStringLiteral("local"));
    // Only slot, output and lang take a value; the value names given here never reach the user,
    // since --help prints helpText instead.
    const QCommandLineOption slot({QStringLiteral("s"), QStringLiteral("slot")}, QString(), QStringLiteral("SLOT"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")}, QString(), QStringLiteral("FILE"));
    const QCommandLineOption all(QStringLiteral("all"));
    const QCommandLineOption yes(QStringList{QStringLiteral("y"), QStringLiteral("yes")});
    const QCommandLineOption lang(QStringLiteral("lang"), QString(), QStringLiteral("LANG"));
    parser.addOptions({help, version, json, local, slot, output, all, yes, lang});

    // Stores the error and hands back the result as it stands, so each failing check is a single
    // return.
    const auto fail = [&result](const QString &error) {
        result.error = error;
        return result;
    };
    // Unknown options and missing values fail here, before any command word is looked at.
    if (!parser.parse(ours)) {
        // "Unknown option 'x'." as the other errors read: "unknown option 'x'".
        QString error = parser.errorText();
        if (error.endsWith(QLatin1Char('.')))
            error.chop(1);
        // Guarded so that an empty error text is not indexed.
        if (!error.isEmpty())
            error[0] = error.at(0).toLower();
        return fail(error);
    }

    CliCommand &command = result.command;
    // Read before the early returns, so --lang holds for the window and for help alike.
    command.language = parser.value(lang);
    // --help and --version win over any command and any misplaced option: "tavokit reset -h" shows
    // help without asking for --yes.
    if (parser.isSet(help)) {
        command.action = Action::Help;
        return result;
    }
    if (parser.isSet(version)) {
        command.action = Action::Version;
        return result;
    }

    QStringList positional = parser.positionalArguments();
    // "tavokit help" does what --help does; any words after it are ignored.
    if (!positional.isEmpty() && positional.first() == QLatin1String("help")) {
        command.action = Action::Help;
        return result;
    }

    // Each option goes only with its commands.
    QStringList given;
    // optionNames lists names as typed, short or long, and may name an option more than once. Each
    // is mapped once to its option's last, long name, so "-s 1 --slot 2" adds "slot" a single
    // time. help, version and lang are left out of the loop and go with any command.
    for (const QString &name : parser.optionNames()) {
        const QCommandLineOption *option = nullptr;
        for (const QCommandLineOption *candidate : {&json, &local, &slot, &output, &all, &yes}) {
            if (candidate->names().contains(name))
                option = candidate;
        }
        if (option && !given.contains(option->names().last()))
            given.append(option->names().last());
    }

    if (positional.isEmpty()) {
        // Options without a command are refused rather than ignored: "tavokit --json" fails with
        // "--json goes with a command".
        if (!given.isEmpty())
            return fail(QStringLiteral("--%1 goes with a command").arg(given.first()));
        command.action = Action::Window;
        return result;
    }

    const QString name = positional.takeFirst();
    const Grammar *entry = nullptr;
    for (const Grammar &candidate : grammar()) {
        if (name == QLatin1String(candidate.name))
            entry = &candidate;
    }
    if (!entry)
        return fail(QStringLiteral("unknown command '%1'").arg(name));
    command.action = entry->action;
    // For example, "status --all" fails with "--all does not go with 'status'"; of several
    // misplaced options, the first given is reported.
    for (const QString &option : qAsConst(given)) {
        if (!entry->options.contains(option))
            return fail(QStringLiteral("--%1 does not go with '%2'").arg(option, name));
    }

    command.json = parser.isSet(json);
    command.localOnly = parser.isSet(local);
    command.all = parser.isSet(all);
    command.yes = parser.isSet(yes);
    // A repeated flag changes nothing, but a second --slot or -o would leave the value in doubt,
    // so it is refused.
    for (const QCommandLineOption *single : {&slot, &output}) {
        if (parser.values(*single).size() > 1)
            return fail(QStringLiteral("--%1 is given more than once").arg(single->names().last()));
    }

    // Checks how many positional words remain: "activate" alone gives "'activate' needs a slot (1,
    // 2 or 3)", "status now" gives "'status' takes no argument, not 'now'", and with count 1 the
    // first extra word is quoted.
    const auto expectArguments = [&](int count, const QString &what) {
        if (positional.size() < count)
            return QStringLiteral("'%1' needs %2").arg(name, what);
        if (positional.size() > count)
            return QStringLiteral("'%1' takes %2, not '%3'")
                .arg(name, count == 0 ? QStringLiteral("no argument") : what, positional.at(count));
        return QString();
    };

    QString error;
    switch (command.action) {
    case Action::Status:
    case Action::List:
        error = expectArguments(0, QString());
        break;
    case Action::Activate:
        // The slot comes as a positional word here, but as --slot for apply.
        error = expectArguments(1, QStringLiteral("a slot (1, 2 or 3)"));
        if (error.isEmpty() && !slotNumber(positional.first(), &command.slot))
            error = QStringLiteral("the slot is 1, 2 or 3, not '%1'").arg(positional.first());
        break;
    case Action::Apply:
        error = expectArguments(1, QStringLiteral("a configuration's name or a file"));
        // An empty word ("") still counts for expectArguments, so it is refused on its own.
        if (error.isEmpty() && positional.first().isEmpty())
            error = QStringLiteral("'apply' needs a configuration's name or a file");
        if (error.isEmpty() && !parser.isSet(slot))
            error = QStringLiteral("'apply' needs --slot 1, 2 or 3");
        // A word such as "03" or "4" fails here with the value quoted.
        if (error.isEmpty() && !slotNumber(parser.value(slot), &command.slot))
            error = QStringLiteral("the slot is 1, 2 or 3, not '%1'").arg(parser.value(slot));
        if (error.isEmpty())
            command.target = positional.first();
        break;
    case Action::Export:
        // Names and --all exclude each other. The file is checked only once that choice is right,
        // so a single error is reported; "-o ''" counts as no file.
        if (command.all && !positional.isEmpty())
            error = QStringLiteral("'export' takes names or --all, not both");
        else if (!command.all && positional.isEmpty())
            error = QStringLiteral("'export' needs the names of local configurations, or --all");
        else if (!parser.isSet(output) || parser.value(output).isEmpty())
            error = QStringLiteral("'export' needs -o FILE");
        command.names = positional;
        command.file = parser.value(output);
        break;
    case Action::Import:
        // import takes the file as its one positional word, unlike export's -o.
        error = expectArguments(1, QStringLiteral("a file"));
        if (error.isEmpty() && positional.first().isEmpty())
            error = QStringLiteral("'import' needs a file");
        if (error.isEmpty())
            command.file = positional.first();
        break;
    case Action::Reset:
        error = expectArguments(0, QString());
        // Checked after the count, so "reset x" reports the extra word before the missing
        // confirmation.
        if (error.isEmpty() && !command.yes)
            error = QStringLiteral("'reset' erases the keypad's configurations and the local ones: confirm with --yes");
        break;
    // Never reached from a command word, since grammar() has no row for these; listed so that the
    // switch covers every action.
    case Action::Window:
    case Action::Help:
    case Action::Version:
        break;
    }
    if (!error.isEmpty())
        return fail(error);
    return result;
}

QString CommandLine::versionText()
{
    // With the default above this gives "tavokit 2.0".
    return QStringLiteral("tavokit %1").arg(QStringLiteral(TAVOKIT_VERSION));
}

QString CommandLine::helpText()
{
    // A raw string printed as laid out, indentation included; it is written by hand and not built
    // from grammar() or the parser's options.
    return QStringLiteral(R"(NAME
    tavokit - configure the Tavo shortcut keypad

SYNOPSIS
    tavokit [--lang zh|en]
    tavokit status [--json]
    tavokit list [--json] [--local]
    tavokit activate SLOT
    tavokit apply NAME|FILE --slot SLOT
    tavokit export NAME... -o FILE
    tavokit export --all -o FILE
    tavokit import FILE
    tavokit reset --yes
    tavokit --help | --version

DESCRIPTION
    Without a command Tavokit opens its window. With a command it does what
    the command says and exits; no display is needed.

    While the window runs, a command is handed to it and carried out there,
    so that only one program talks to the keypad at a time; the window shows
    what happened. When no window runs, the command opens the keypad itself.

    Slots are counted 1, 2 and 3, as on the device page.

COMMANDS
    status
        Whether the keypad is connected, and how (Bluetooth or the USB
        receiver), its active slot and the names in its three slots.

    list
        The keypad's three configurations, the active one marked with *,
        and the configurations kept on this computer.

    activate SLOT
        Makes slot SLOT active. Fast enough to follow the focused window.

    apply NAME|FILE --slot SLOT
        Writes a configuration to slot SLOT and makes it active: the local
        configuration called NAME or, when there is none of that name, the
        first configuration of the file FILE (write ./Pen for a file called
        like a configuration).

    export NAME... -o FILE
    export --all -o FILE
        Writes the named local configurations, or all of them, to FILE, a
        file of configurations that import reads on any computer.

    import FILE
        Adds the configurations of FILE to the local ones. A name that is
        taken gets a number (Pen-01); a configuration that is already kept
        as it is is not added again. Entries that are not valid are left
        out, each reported with the reason. At most 100 configurations per
        file, and the local list holds at most 100.

    reset --yes
        Restores the keypad's factory settings and replaces the local
        configurations with the three presets, as "Reset config" in the
        window does.

OPTIONS
    --json
        status, list: print one JSON object instead of text.
    --local
        list: only the local configurations; the keypad is not asked.
    -s, --slot SLOT
        apply: the slot to write, 1, 2 or 3.
    -o, --output FILE
        export: the file to write.
    --all
        export: every local configuration.
    -y, --yes
        reset: confirms the factory reset.
    --lang zh|en
        The language of the window.
    -h, --help
        Shows this text.
    -v, --version
        Shows the version.

FILES
    ~/Documents/Velmora/Tavo/tavoLocalConfig.json
        The local configurations (the documents folder of the desktop).
    ~/Documents/Velmora/Tavo/log.txt
        The window's log. Commands carried out without a window add their
        lines to it.

EXIT STATUS
    0   The command was carried out.
    1   It failed: the keypad is not connected, a name is unknown, a file
        is not valid... One line on standard error says why.
    2   The command line is not valid.

EXAMPLES
    tavokit activate 2
        Makes the second slot active.
    tavokit apply Procreate --slot 3
        Writes the local configuration Procreate to the third slot.
    tavokit export ZBrush SAI -o drawing.json
        Shares two configurations in one file.
    tavokit import drawing.json
        Adds them on another computer.
)");
}
