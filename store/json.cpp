#include "store/json.h"

#include "model/apppaths.h"
#include "store/storedconfigs.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSaveFile>

#include <cerrno>
#include <cmath>

namespace {

// A number of the file as 16 bits: the value modulo 65536, as
// QVariant::toULongLong() followed by a cut to 16 bits gives it for every
// non-negative value, with fractions rounded. A negative number, one too
// large for 64 bits or not a number at all has no sensible 16-bit value and
// reads as 0 (the 16-bit wrap of -1 would invent a key 65535, and
// toULongLong() of such doubles is undefined).
quint16 toUInt16(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (!(number >= 0.0) || number >= 18446744073709551616.0)
            return 0;
        return static_cast<quint16>(static_cast<quint64>(std::fmod(std::round(number), 65536.0)));
    }
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::SChar: {
        const qlonglong number = value.toLongLong();
        return number < 0 ? 0 : static_cast<quint16>(number);
    }
    default:
        // Strings ("12"), booleans, unsigned numbers; anything that does not
        // convert reads as 0.
        return static_cast<quint16>(value.toULongLong());
    }
}

// The file's bytes as a document. The bytes pass through a UTF-8 decode and
// encode first, so a stray invalid byte becomes a replacement character
// instead of making the whole file unreadable.
QJsonDocument parseStore(const QByteArray &bytes, QJsonParseError *error)
{
    // The size is passed so that a NUL byte does not end the text early.
    return QJsonDocument::fromJson(QString::fromUtf8(bytes.constData(), bytes.size()).toUtf8(), error);
}

// The file as a document; opened tells whether it could be opened. Logs
// "open file " when it cannot, "error: " when it does not parse.
QJsonDocument loadDocument(bool *opened)
{
    const QString path = AppPaths::localConfigPath();
    QFile file(path);
    *opened = file.open(QIODevice::ReadOnly | QIODevice::Text);
    if (!*opened) {
        qDebug() << "open file " << path << " error";
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = parseStore(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        qDebug() << "error: " << static_cast<int>(error.error);
    file.close();
    return document;
}

// The operations work on the file's array as parsed: converting it to
// variants and back on every change costs more than all the rest of an
// operation. What they read and write is the same as through loadFile()
// and saveFile().
QJsonArray loadList()
{
    bool opened = false;
    return loadDocument(&opened).array();
}

// A record as a configuration object of the file: every slot it holds, in
// ascending slot order, all numbers as integers.
QJsonObject configToJson(const TAVO_CONFIG_DATA_NODE &config)
{
    QJsonArray keys;
    for (auto it = config.keys.constBegin(); it != config.keys.constEnd(); ++it) {
        QJsonObject key;
        key.insert(QStringLiteral("buttonType"), static_cast<int>(it.key()));
        key.insert(QStringLiteral("controlSort"), static_cast<int>(it->controlSort));
        key.insert(QStringLiteral("keyValue"), static_cast<int>(it->keyValue));
        key.insert(QStringLiteral("comment"), it->comment);
        keys.append(key);
    }
    QJsonObject object;
    object.insert(QStringLiteral("name"), config.name);
    object.insert(QStringLiteral("keys"), keys);
    object.insert(QStringLiteral("duration"), static_cast<int>(config.duration));
    object.insert(QStringLiteral("macmode"), config.macmode != 0);
    return object;
}

// The name of a copy kept beside the store, labelled with what it was kept
// for and the time: "tavoLocalConfig.unreadable-20261212-141503.json", with
// "-2", "-3"... added when that name is taken already, so an earlier copy is
// never overwritten.
QString copyPathBeside(const QString &path, const QString &label)
{
    const QFileInfo info(path);
    const QString stem = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('.') + label +
                         QLatin1Char('-') + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString candidate = stem + suffix;
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = stem + QStringLiteral("-%1").arg(n) + suffix;
    return candidate;
}

// Writes bytes as the whole content of path, atomically: QSaveFile writes a
// temporary file beside it and renames it over path only when everything
// was written and synced, so a crash, a full disk or a failed write leaves
// the previous content in place. On failure reason tells why, in the
// system's words.
bool writeWhole(const QString &path, const QByteArray &bytes, QString *reason)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *reason = file.errorString();
        return false;
    }
    // A short write (a full disk, a file size limit) may show only in the
    // count or in the flush of the buffer, and commit() sees neither:
    // committing then would replace the file by a cut-off copy. The
    // framework reports a write cut short as a count, without an error of
    // its own; the system's error is what stopped it.
    errno = 0;
    const qint64 written = file.write(bytes);
    const bool complete = written == bytes.size() && file.flush();
    // Only a failing call sets errno, so it still tells what stopped the
    // write or the flush.
    const int systemError = errno;
    if (!complete) {
        if (written >= 0 && written != bytes.size())
            qDebug() << "short write:" << written << "of" << bytes.size() << "bytes to" << path;
        *reason = systemError != 0 ? qt_error_string(systemError) : file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

enum class Existing { Missing, Same, Readable, Unreadable, Inaccessible };

// What the file holds now (its bytes go to content), compared with the
// bytes about to replace it. Empty (or blank) content holds nothing to lose
// and counts as readable; so does any JSON array. Anything else (not JSON,
// or JSON whose top level is an object) is content the store cannot use but
// the user may still want.
Existing examineExisting(const QString &path, const QByteArray &replacement, QByteArray *content, QString *readError)
{
    QFile file(path);
    if (!file.exists())
        return Existing::Missing;
    if (!file.open(QIODevice::ReadOnly)) {
        *readError = file.errorString();
        return Existing::Inaccessible;
    }
    *content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *readError = file.errorString();
        return Existing::Inaccessible;
    }
    file.close();
    if (*content == replacement)
        return Existing::Same;
    if (content->trimmed().isEmpty())
        return Existing::Readable;
    QJsonParseError error;
    const QJsonDocument document = parseStore(*content, &error);
    if (error.error == QJsonParseError::NoError && document.isArray())
        return Existing::Readable;
    return Existing::Unreadable;
}

// A document as the file holds it.
QByteArray fileBytes(const QJsonDocument &document)
{
    QByteArray bytes = document.toJson();
#ifdef Q_OS_WIN
    // The file has always been written in text mode, with CR LF line ends.
    bytes.replace("\n", "\r\n");
#endif
    return bytes;
}

// True for content without a configuration: empty, blank or an empty array.
bool holdsNothing(const QByteArray &content)
{
    if (content.trimmed().isEmpty())
        return true;
    QJsonParseError error;
    const QJsonDocument document = parseStore(content, &error);
    return error.error == QJsonParseError::NoError && document.isArray() && document.array().isEmpty();
}

// On failure, failure tells the whole story with the paths (for the log)
// and reason the system's words alone.
bool saveDocument(const QJsonDocument &document, QString *failure, QString *reason)
{
    const QString path = AppPaths::localConfigPath();
    const QByteArray bytes = fileBytes(document);

    QByteArray existing;
    QString errorText;
    switch (examineExisting(path, bytes, &existing, &errorText)) {
    case Existing::Same:
        return true;
    case Existing::Inaccessible:
        // It cannot be read, so it cannot be kept either: leave it alone.
        qDebug() << "Save file: " << path << " error"
                 << "(the existing file cannot be read:" << errorText << ")";
        *failure = QStringLiteral("%1 cannot be read, so it is not replaced: %2").arg(path, errorText);
        *reason = errorText;
        return false;
    case Existing::Unreadable: {
        // Kept (and synced) before the store is replaced, or not replaced.
        const QString copyPath = copyPathBeside(path, QStringLiteral("unreadable"));
        if (!writeWhole(copyPath, existing, &errorText)) {
            qDebug() << "Save file: " << path << " error"
                     << "(cannot keep the unreadable file as" << copyPath << ":" << errorText << ")";
            *failure = QStringLiteral("%1 cannot be kept as %2: %3").arg(path, copyPath, errorText);
            *reason = errorText;
            return false;
        }
        qDebug() << "unreadable config file kept as" << copyPath;
        break;
    }
    case Existing::Missing:
    case Existing::Readable:
        break;
    }

    if (!writeWhole(path, bytes, &errorText)) {
        qDebug() << "Save file: " << path << " error" << errorText;
        *failure = QStringLiteral("%1 cannot be written: %2").arg(path, errorText);
        *reason = errorText;
        return false;
    }
    return true;
}

// Replaces the record of the same name where it stands, or adds the record
// at the front or at the end of the list; then saves the list.
bool putConfig(const TAVO_CONFIG_DATA_NODE &config, StoredConfigs::Place place)
{
    StoredConfigs list(loadList());
    list.put(config, place);
    return Json::saveArray(list.array());
}

} // namespace

namespace Json {

QVariant loadFile()
{
    bool opened = false;
    const QJsonDocument document = loadDocument(&opened);
    if (!opened)
        return QVariant(-1);
    return document.toVariant();
}

bool saveFile(const QVariant &data)
{
    const QJsonDocument document = QJsonDocument::fromVariant(data);
    if (document.isNull()) {
        // Neither a list nor a map: writing it would empty the file.
        qDebug() << "Save file: " << AppPaths::localConfigPath() << " error"
                 << "(nothing to write)";
        return false;
    }
    QString failure;
    QString reason;
    return saveDocument(document, &failure, &reason);
}

QJsonArray loadArray()
{
    return loadList();
}

bool saveArray(const QJsonArray &list, QString *errorText, QString *reason)
{
    QString failure;
    QString why;
    const bool saved = saveDocument(QJsonDocument(list), &failure, &why);
    if (errorText)
        *errorText = failure;
    if (reason)
        *reason = why;
    return saved;
}

bool keepCopy(const QString &label, const QJsonArray &fallback, QString *copyPath, QString *errorText, QString *reason)
{
    const QString path = AppPaths::localConfigPath();
    copyPath->clear();
    QByteArray bytes;
    QFile file(path);
    if (file.exists()) {
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        if (!file.isOpen() || file.error() != QFileDevice::NoError) {
            *reason = file.errorString();
            *errorText = QStringLiteral("%1 cannot be read: %2").arg(path, *reason);
            return false;
        }
    } else if (!fallback.isEmpty()) {
        // Gone from the disk meanwhile: what it held is still known.
        bytes = fileBytes(QJsonDocument(fallback));
    }
    if (holdsNothing(bytes))
        return true;

    const QString candidate = copyPathBeside(path, label);
    if (!writeWhole(candidate, bytes, reason)) {
        *errorText = QStringLiteral("%1 cannot be kept as %2: %3").arg(path, candidate, *reason);
        return false;
    }
    *copyPath = candidate;
    return true;
}

QJsonObject configToObject(const TAVO_CONFIG_DATA_NODE &config)
{
    return configToJson(config);
}

QVariantMap configToVariant(const TAVO_CONFIG_DATA_NODE &config)
{
    return configToJson(config).toVariantMap();
}

TAVO_CONFIG_DATA_NODE configFromVariant(const QVariantMap &object)
{
    TAVO_CONFIG_DATA_NODE config;
    config.name = object.value(QStringLiteral("name")).toString();
    config.duration = toUInt16(object.value(QStringLiteral("duration")));
    config.macmode = object.value(QStringLiteral("macmode")).toBool() ? 1 : 0;

    const QVariantList keys = object.value(QStringLiteral("keys")).toList();
    for (const QVariant &element : keys) {
        const QVariantMap key = element.toMap();
        // Only the 27 slots of a fresh record are read; a later entry for the
        // same slot wins.
        const auto slot = config.keys.find(toUInt16(key.value(QStringLiteral("buttonType"))));
        if (slot == config.keys.end())
            continue;
        slot->controlSort = toUInt16(key.value(QStringLiteral("controlSort")));
        slot->keyValue = toUInt16(key.value(QStringLiteral("keyValue")));
        slot->comment = key.value(QStringLiteral("comment")).toString();
    }
    return config;
}

bool fullConfigNum()
{
    const int count = loadList().size();
    qDebug() << "config num" << count;
    return count >= Json::kCapacity;
}

bool existLocalConfig(const QString &name)
{
    return StoredConfigs(loadList()).contains(name);
}

int findLocalConfig(const QString &name)
{
    return StoredConfigs(loadList()).find(name);
}

bool addLocalConfig(const TAVO_CONFIG_DATA_NODE &config)
{
    return putConfig(config, StoredConfigs::Place::Front);
}

bool appendLocalConfig(const TAVO_CONFIG_DATA_NODE &config)
{
    return putConfig(config, StoredConfigs::Place::End);
}

bool editLocalConfig(const TAVO_CONFIG_DATA_NODE &oldConfig, const TAVO_CONFIG_DATA_NODE &newConfig)
{
    StoredConfigs list(loadList());
    list.edit(oldConfig, newConfig);
    return saveArray(list.array());
}

void deleteLocalConfig(const QString &name)
{
    StoredConfigs list(loadList());
    list.remove(name);
    saveArray(list.array());
}

void clearLocalConfig()
{
    saveArray(QJsonArray());
}

bool isSameConfig(const TAVO_CONFIG_DATA_NODE &a, const TAVO_CONFIG_DATA_NODE &b)
{
    for (auto it = b.keys.constBegin(); it != b.keys.constEnd(); ++it) {
        if (a.keys.value(it.key()) != it.value())
            return false;
    }
    // The file keeps Mac mode as a flag, so only whether it is set counts.
    return a.name == b.name && (a.macmode != 0) == (b.macmode != 0);
}

QString rename(const QString &name)
{
    return StoredConfigs(loadList()).freeName(name);
}

void mergeConfig(const QList<TAVO_CONFIG_DATA_NODE> &deviceConfigs, QList<TAVO_CONFIG_DATA_NODE> &localConfigs)
{
    StoredConfigs list(loadList());
    // Written once, so that the merge either happens completely or not at all.
    if (list.merge(deviceConfigs, localConfigs))
        saveArray(list.array());
}

} // namespace Json
