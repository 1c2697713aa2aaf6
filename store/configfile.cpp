#include "store/configfile.h"

#include "model/textlimit.h"
#include "store/json.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSaveFile>
#include <QSet>

#include <climits>
#include <cmath>

namespace {

// Translation context used when a Message carries none of its own.
const char *const kContext = "ConfigFile";

// The high byte of the keypad's settings entry, which the store keeps with
// a configuration read from the keypad.
const int kSettingsButton = 11;
// Upper bounds for the fields of a key ("controlSort", "keyValue") and for "duration" and slot
// codes.
const int kMaxByteValue = 255;
const int kMaxWordValue = 65535;

using Message = ConfigFile::Message;

// The source stays an untranslated QT_TRANSLATE_NOOP literal, so that english() and translated()
// can both render it later.
Message message(const char *source, const QStringList &arguments = {})
{
    return Message{source, arguments};
}

// Fills %1..%9 in one pass, so that an argument holding "%2" stays as it is.
QString fill(const QString &text, const QStringList &arguments)
{
    QString result;
    result.reserve(text.size());
    // Example: "key %1 (slot %2)" with {"3", "257"} gives "key 3 (slot 257)". An argument is
    // appended and never scanned again. "%0" and a number beyond the argument count stay literal,
    // and only one digit is read, so "%12" becomes argument 1 followed by "2".
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('%') && i + 1 < text.size() && text.at(i + 1).isDigit()) {
            const int n = text.at(i + 1).digitValue();
            if (n >= 1 && n <= arguments.size()) {
                result += arguments.at(n - 1);
                ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}

// A whole number of the JSON document within [0, max]; false for anything
// else (text, fractions, negative or too large numbers).
bool wholeNumber(const QJsonValue &value, int max, int *number)
{
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    // The negated comparison also rejects NaN. For example, 2.5 fails the floor test and 65536
    // exceeds kMaxWordValue.
    if (!(d >= 0.0) || d > max || std::floor(d) != d)
        return false;
    *number = static_cast<int>(d);
    return true;
}

// A JSON value as the file writes it: "text" with its quotes and escapes.
QString jsonText(const QJsonValue &value)
{
    // The value is wrapped in a one-element array because QJsonDocument only serialises arrays and
    // objects. Compact output of "abc" is ["abc"], and stripping the brackets leaves "abc" with
    // its quotes.
    const QByteArray list = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(list.mid(1).chopped(1));
}

Message tooLarge(qint64 bytes)
{
    return message(
        QT_TRANSLATE_NOOP("ConfigFile", "the file is %1 bytes long; a file of configurations is at most %2 bytes"),
        {QString::number(bytes), QString::number(ConfigFile::kMaxFileBytes)});
}

// A rejected entry's name as a message line shows it: control characters
// (a line end would break the line) replaced, and not too long.
QString shownName(const QString &name)
{
    // Names longer than 40 characters are cut, and an ellipsis (U+2026) marks the cut.
    const int kMaxShown = 40;
    QString shown = TextLimit::printable(name.left(kMaxShown));
    if (name.size() > kMaxShown)
        shown += QChar(0x2026);
    return shown;
}

bool hasControlCharacters(const QString &text)
{
    for (const QChar c : text) {
        // Other_Control covers C0 and C1 controls, line feed and tab among them.
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

// Why an entry cannot be imported; an empty message when it can.
Message checkEntry(const QJsonValue &value)
{
    // The checks run in order, and the first one that fails gives the reason.
    if (!value.isObject())
        return message(QT_TRANSLATE_NOOP("ConfigFile", "it is not a configuration object"));
    const QJsonObject object = value.toObject();

    const QJsonValue nameValue = object.value(QStringLiteral("name"));
    if (!nameValue.isString())
        return message(QT_TRANSLATE_NOOP("ConfigFile", "it has no name (\"name\" is missing or not text)"));
    const QString name = nameValue.toString();
    if (name.isEmpty())
        return message(QT_TRANSLATE_NOOP("ConfigFile", "the name is empty"));
    // The limit counts UTF-8 bytes, not characters, so a name made of non-ASCII letters reaches it
    // sooner.
    const int nameBytes = name.toUtf8().size();
    if (nameBytes > TextLimit::kDeviceTextBytes)
        return message(QT_TRANSLATE_NOOP("ConfigFile", "the name is %1 bytes long in UTF-8; at most %2 fit the keypad"),
                       {QString::number(nameBytes), QString::number(TextLimit::kDeviceTextBytes)});
    if (hasControlCharacters(name))
        return message(QT_TRANSLATE_NOOP("ConfigFile", "the name contains control characters"));

    int number = 0;
    if (!object.contains(QStringLiteral("duration")) ||
        !wholeNumber(object.value(QStringLiteral("duration")), kMaxWordValue, &number))
        return message(QT_TRANSLATE_NOOP("ConfigFile", "\"duration\" is missing or not a whole number from 0 to %1"),
                       {QString::number(kMaxWordValue)});
    // A missing key yields an undefined value, which is not a bool and so fails here.
    if (!object.value(QStringLiteral("macmode")).isBool())
        return message(QT_TRANSLATE_NOOP("ConfigFile", "\"macmode\" is missing or not true or false"));

    const QJsonValue keysValue = object.value(QStringLiteral("keys"));
    if (!keysValue.isArray())
        return message(QT_TRANSLATE_NOOP("ConfigFile", "\"keys\" is missing or not a list"));
    const QJsonArray keys = keysValue.toArray();
    const QList<quint16> &slotCodes = TAVO_CONFIG_DATA_NODE::slotCodes();
    QSet<int> seen;
    for (int k = 0; k < keys.size(); ++k) {
        const QString position = QString::number(k + 1);
        if (!keys.at(k).isObject())
            return message(QT_TRANSLATE_NOOP("ConfigFile", "key %1 is not an object"), {position});
        const QJsonObject key = keys.at(k).toObject();
        int slot = 0;
        if (!wholeNumber(key.value(QStringLiteral("buttonType")), kMaxWordValue, &slot))
            return message(QT_TRANSLATE_NOOP("ConfigFile", "key %1: \"buttonType\" is missing or not a slot code"),
                           {position});
        // The settings entry (slot code 11 << 8 = 2816 and up) is skipped entirely: its fields are
        // not checked and it does not count toward duplicates.
        if ((slot >> 8) == kSettingsButton)
            continue;
        if (!slotCodes.contains(static_cast<quint16>(slot)))
            return message(QT_TRANSLATE_NOOP("ConfigFile", "key %1: there is no slot %2"),
                           {position, QString::number(slot)});
        // The same slot code given twice is refused, as it would leave two key records for one
        // row.
        if (seen.contains(slot))
            return message(QT_TRANSLATE_NOOP("ConfigFile", "key %1: slot %2 is given twice"),
                           {position, QString::number(slot)});
        seen.insert(slot);
        for (const char *field : {"controlSort", "keyValue"}) {
            if (!wholeNumber(key.value(QLatin1String(field)), kMaxByteValue, &number))
                return message(
                    QT_TRANSLATE_NOOP("ConfigFile",
                                      "key %1 (slot %2): \"%3\" is missing or not a whole number from 0 to %4"),
                    {position, QString::number(slot), QLatin1String(field), QString::number(kMaxByteValue)});
        }
        if (!key.value(QStringLiteral("comment")).isString())
            return message(QT_TRANSLATE_NOOP("ConfigFile", "key %1 (slot %2): \"comment\" is missing or not text"),
                           {position, QString::number(slot)});
    }
    return {};
}

// The configurations array of a document, or why there is none.
Message checkDocument(const QJsonDocument &document, QJsonArray *configurations)
{
    const QJsonObject root = document.object();
    // A non-object document yields an empty object here, so it fails the "format" test as well.
    if (!document.isObject() || !root.contains(QStringLiteral("format")))
        return message(QT_TRANSLATE_NOOP("ConfigFile", "this is not a file of Tavokit configurations"));
    const QJsonValue format = root.value(QStringLiteral("format"));
    // A non-text format converts to an empty string and fails. The message shows the value as JSON
    // text, cut by shownName.
    if (format.toString() != ConfigFile::format())
        return message(
            QT_TRANSLATE_NOOP("ConfigFile", "this is not a file of Tavokit configurations (its format is %1)"),
            {shownName(jsonText(format))});
    int version = 0;
    // Bounding at INT_MAX keeps the cast to int in range. Version 0 is refused, and any version
    // from 1 to kVersion is read.
    if (!wholeNumber(root.value(QStringLiteral("version")), INT_MAX, &version) || version < 1)
        return message(QT_TRANSLATE_NOOP("ConfigFile", "the file's \"version\" is missing or not valid"));
    if (version > ConfigFile::kVersion)
        return message(QT_TRANSLATE_NOOP("ConfigFile",
                                         "the file was made by a newer Tavokit (format version %1); this "
                                         "Tavokit reads version %2 and older: update Tavokit to import it"),
                       {QString::number(version), QString::number(ConfigFile::kVersion)});
    const QJsonValue list = root.value(QStringLiteral("configurations"));
    if (!list.isArray())
        return message(QT_TRANSLATE_NOOP("ConfigFile", "the file's \"configurations\" is missing or not a list"));
    *configurations = list.toArray();
    if (configurations->isEmpty())
        return message(QT_TRANSLATE_NOOP("ConfigFile", "the file holds no configurations"));
    // An empty list and a list longer than kMaxEntries are both refused as a whole, before any
    // entry is checked.
    if (configurations->size() > ConfigFile::kMaxEntries)
        return message(QT_TRANSLATE_NOOP("ConfigFile", "the file holds %1 configurations; at most %2 can be imported"),
                       {QString::number(configurations->size()), QString::number(ConfigFile::kMaxEntries)});
    return {};
}

// Contents that carry only an error: no configs, no entries and no rejections.
ConfigFile::Contents refused(const Message &error)
{
    ConfigFile::Contents contents;
    contents.error = error;
    return contents;
}

} // namespace

QString ConfigFile::format()
{
    return QStringLiteral("tavokit-configurations");
}

QString ConfigFile::Message::english() const
{
    // A null source renders as an empty string, which is the empty message.
    return source ? fill(QString::fromUtf8(source), arguments) : QString();
}

QString ConfigFile::Message::translated() const
{
    return source ? fill(QCoreApplication::translate(context ? context : kContext, source), arguments) : QString();
}

QByteArray ConfigFile::toDocument(const QList<TAVO_CONFIG_DATA_NODE> &configs)
{
    QJsonArray list;
    for (const TAVO_CONFIG_DATA_NODE &config : configs)
        list.append(QJsonObject::fromVariantMap(Json::configToVariant(config)));

    // Written by hand around the list so that "format" and "version" come
    // first, where a reader of the file looks.
    QByteArray body = QJsonDocument(list).toJson();
    // Dropping the final line end lets the indentation below reach every line of the list except a
    // trailing empty one, and lets "\n}" close the document.
    body.chop(1); // its last line end
    // Indents the list by four spaces so that it nests under "configurations".
    body.replace("\n", "\n    ");
    QByteArray document;
    document += "{\n";
    document += "    \"format\": " + jsonText(format()).toUtf8();
    document += ",\n    \"version\": " + QByteArray::number(kVersion) + ",\n";
    document += "    \"configurations\": " + body + "\n}\n";
    return document;
}

bool ConfigFile::write(const QString &path, const QList<TAVO_CONFIG_DATA_NODE> &configs, Message *error)
{
    const QByteArray bytes = toDocument(configs);
    // QSaveFile writes to a temporary file, and only commit() replaces the file at path. On
    // failure the old file is left unchanged.
    QSaveFile file(path);
    // A short write may show only in the count or the flush, which commit()
    // does not see: the old file then stays as it was.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
    if (written && file.commit())
        return true;
    if (error)
        *error = message(QT_TRANSLATE_NOOP("ConfigFile", "cannot write %1: %2"), {path, file.errorString()});
    // Throws away the temporary file so that nothing is left beside the target.
    file.cancelWriting();
    return false;
}

ConfigFile::Contents ConfigFile::parse(const QByteArray &bytes)
{
    // The size cap is applied before parsing, so an oversized input is never handed to the JSON
    // parser.
    if (bytes.size() > kMaxFileBytes)
        return refused(tooLarge(bytes.size()));
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    // The offset is the byte position in the input at which the parser stopped.
    if (parseError.error != QJsonParseError::NoError)
        return refused(message(QT_TRANSLATE_NOOP("ConfigFile", "this is not a JSON document (%1 at byte %2)"),
                               {parseError.errorString(), QString::number(parseError.offset)}));

    QJsonArray list;
    const Message error = checkDocument(document, &list);
    if (!error.isEmpty())
        return refused(error);

    Contents contents;
    for (int i = 0; i < list.size(); ++i) {
        const QJsonValue entry = list.at(i);
        const Message reason = checkEntry(entry);
        // A bad entry does not stop the import: it is recorded and the remaining entries are still
        // checked.
        if (!reason.isEmpty()) {
            const QJsonValue name = entry.toObject().value(QStringLiteral("name"));
            // The rejection records the entry's name only when "name" is text; otherwise it stays
            // empty and describe uses the shorter form.
            contents.rejected.append(Rejection{i + 1, name.isString() ? name.toString() : QString(), reason});
            continue;
        }
        contents.configs.append(Json::configFromVariant(entry.toObject().toVariantMap()));
        // entries runs parallel to configs: entries[i] is the 1-based position in the file of
        // configs[i], and skipped entries leave gaps.
        contents.entries.append(i + 1);
    }
    return contents;
}

ConfigFile::Contents ConfigFile::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(message(QT_TRANSLATE_NOOP("ConfigFile", "cannot open %1: %2"), {path, file.errorString()}));
    // Only a little more than the cap is read, whatever the file's size.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (file.error() != QFile::NoError)
        return refused(message(QT_TRANSLATE_NOOP("ConfigFile", "cannot read %1: %2"), {path, file.errorString()}));
    if (bytes.size() > kMaxFileBytes)
        return refused(tooLarge(qMax<qint64>(file.size(), bytes.size())));
    return parse(bytes);
}

QString ConfigFile::describe(const Rejection &rejection, bool translated)
{
    const QString reason = translated ? rejection.reason.translated() : rejection.reason.english();
    // Without a name the line reads "entry 3: reason"; with one it reads "entry 3 (name): reason",
    // where the name is cut and cleaned by shownName.
    if (rejection.name.isEmpty()) {
        const char *source = QT_TRANSLATE_NOOP("ConfigFile", "entry %1: %2");
        return fill(translated ? tr(source) : QString::fromUtf8(source), {QString::number(rejection.entry), reason});
    }
    const char *source = QT_TRANSLATE_NOOP("ConfigFile", "entry %1 (%2): %3");
    return fill(translated ? tr(source) : QString::fromUtf8(source),
                {QString::number(rejection.entry), shownName(rejection.name), reason});
}
