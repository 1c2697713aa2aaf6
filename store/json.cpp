#include "store/json.h"

#include "model/apppaths.h"
#include "model/textlimit.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

const int kCapacity = 100;
// A name up to this many bytes of UTF-8 keeps its whole text before the number.
const int kWholeNameBytes = 11;
// A longer name keeps this many bytes (whole characters) before "..".
const int kShortenedNameBytes = 9;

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

// An element's "name" as text, as QVariant::toString() gives it (a number
// reads as its digits); "" when it has none or is not an object.
QString nameOf(const QJsonValue &element)
{
    return element.toObject().value(QStringLiteral("name")).toVariant().toString();
}

int findIn(const QJsonArray &list, const QString &name)
{
    for (int i = 0; i < list.size(); ++i) {
        if (nameOf(list.at(i)) == name)
            return i;
    }
    return -1;
}

// The candidate name number n for name: "name-01", or the first 9 bytes
// of a name longer than 11 bytes followed by "..-01". The cut keeps whole
// characters, so the result is always valid text and, below 100, at most
// 14 bytes of UTF-8.
QString derivedName(const QString &name, int n)
{
    const QString number = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    if (name.toUtf8().size() <= kWholeNameBytes)
        return name + QStringLiteral("-") + number;
    return TextLimit::cutToUtf8Bytes(name, kShortenedNameBytes) + QStringLiteral("..-") + number;
}

// The first of name, "name-01", "name-02"... that no element of list bears
// and that is not one of reserved.
QString renameIn(const QJsonArray &list, const QString &name, const QSet<QString> &reserved = {})
{
    QString result = name;
    for (int n = 1; findIn(list, result) != -1 || reserved.contains(result); ++n)
        result = derivedName(name, n);

    qDebug() << "oldname" << name << name.size() << name.toUtf8().size();
    qDebug() << "newname" << result << result.size() << result.toUtf8().size();
    qDebug() << "";
    return result;
}

// The name under which an unreadable store is kept:
// "tavoLocalConfig.unreadable-20261212-141503.json" beside it, with "-2",
// "-3"... added when that name is taken already.
QString unreadableCopyPath(const QString &path)
{
    const QFileInfo info(path);
    const QString stem = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() +
                         QStringLiteral(".unreadable-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString candidate = stem + suffix;
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = stem + QStringLiteral("-%1").arg(n) + suffix;
    return candidate;
}

// Writes bytes as the whole content of path, atomically: QSaveFile writes a
// temporary file beside it and renames it over path only when everything
// was written and synced, so a crash, a full disk or a failed write leaves
// the previous content in place. On failure errorText tells why.
bool writeWhole(const QString &path, const QByteArray &bytes, QString *errorText)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *errorText = file.errorString();
        return false;
    }
    // A short write (a full disk, a file size limit) may show only in the
    // count or in the flush of the buffer, and commit() sees neither:
    // committing then would replace the file by a cut-off copy.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        *errorText = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *errorText = file.errorString();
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
Existing examineExisting(const QString &path, const QByteArray &replacement, QByteArray *content)
{
    QFile file(path);
    if (!file.exists())
        return Existing::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return Existing::Inaccessible;
    *content = file.readAll();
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

bool saveDocument(const QJsonDocument &document)
{
    const QString path = AppPaths::localConfigPath();
    QByteArray bytes = document.toJson();
#ifdef Q_OS_WIN
    // The file has always been written in text mode, with CR LF line ends.
    bytes.replace("\n", "\r\n");
#endif

    QByteArray existing;
    QString errorText;
    switch (examineExisting(path, bytes, &existing)) {
    case Existing::Same:
        return true;
    case Existing::Inaccessible:
        // It cannot be read, so it cannot be kept either: leave it alone.
        qDebug() << "Save file: " << path << " error"
                 << "(the existing file cannot be read)";
        return false;
    case Existing::Unreadable: {
        // Kept (and synced) before the store is replaced, or not replaced.
        const QString copyPath = unreadableCopyPath(path);
        if (!writeWhole(copyPath, existing, &errorText)) {
            qDebug() << "Save file: " << path << " error"
                     << "(cannot keep the unreadable file as" << copyPath << ":" << errorText << ")";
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
        return false;
    }
    return true;
}

bool saveList(const QJsonArray &list)
{
    return saveDocument(QJsonDocument(list));
}

enum Place { AtFront, AtEnd };

// Replaces the record of the same name where it stands, or adds the record
// at the front or at the end of the list; then saves the list.
bool putConfig(const TAVO_CONFIG_DATA_NODE &config, Place place)
{
    QJsonArray list = loadList();
    const QJsonObject element = configToJson(config);
    const int index = findIn(list, config.name);
    if (index != -1)
        list[index] = element;
    else if (place == AtFront)
        list.prepend(element);
    else
        list.append(element);
    return saveList(list);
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
    return saveDocument(document);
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
    return count >= kCapacity;
}

bool existLocalConfig(const QString &name)
{
    return findIn(loadList(), name) != -1;
}

int findLocalConfig(const QString &name)
{
    return findIn(loadList(), name);
}

bool addLocalConfig(const TAVO_CONFIG_DATA_NODE &config)
{
    return putConfig(config, AtFront);
}

bool appendLocalConfig(const TAVO_CONFIG_DATA_NODE &config)
{
    return putConfig(config, AtEnd);
}

bool editLocalConfig(const TAVO_CONFIG_DATA_NODE &oldConfig, const TAVO_CONFIG_DATA_NODE &newConfig)
{
    qDebug() << "edit config" << oldConfig.name << "to" << newConfig.name;
    QJsonArray list = loadList();
    const QJsonObject element = configToJson(newConfig);
    const int index = findIn(list, oldConfig.name);
    qDebug() << "find result " << index;
    if (index != -1)
        list[index] = element;
    else
        list.append(element);
    return saveList(list);
}

void deleteLocalConfig(const QString &name)
{
    QJsonArray list = loadList();
    const int index = findIn(list, name);
    if (index != -1)
        list.removeAt(index);
    saveList(list);
}

void clearLocalConfig()
{
    saveList(QJsonArray());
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
    return renameIn(loadList(), name);
}

void mergeConfig(const QList<TAVO_CONFIG_DATA_NODE> &deviceConfigs, QList<TAVO_CONFIG_DATA_NODE> &localConfigs)
{
    // The whole merge is worked out on the list as loaded and written once,
    // so that it either happens completely or not at all.
    const QJsonArray loaded = loadList();
    QJsonArray stored = loaded;
    // Elements whose configuration is kept elsewhere: moved to a new name at
    // the end, or equal to the device configuration of that name.
    QSet<int> superseded;
    // A new name must not be one that a device configuration is about to
    // take, or that device configuration would overwrite the moved one.
    QSet<QString> deviceNames;
    for (const TAVO_CONFIG_DATA_NODE &device : deviceConfigs)
        deviceNames.insert(device.name);

    for (int i = 0; i < loaded.size(); ++i) {
        TAVO_CONFIG_DATA_NODE local = configFromVariant(loaded.at(i).toObject().toVariantMap());
        bool collides = false;
        bool identical = false;
        for (const TAVO_CONFIG_DATA_NODE &device : deviceConfigs) {
            if (device.name != local.name)
                continue;
            collides = true;
            // The device may hold the name twice; a local configuration equal
            // to either of them is already there.
            if (isSameConfig(device, local)) {
                identical = true;
                break;
            }
        }
        if (identical) {
            superseded.insert(i);
            continue;
        }
        if (collides) {
            const QString newName = renameIn(stored, local.name, deviceNames);
            qDebug() << "rename" << local.name << "to" << newName;
            local.name = newName;
            stored.append(configToJson(local));
            superseded.insert(i);
        }
        localConfigs.append(local);
    }

    if (deviceConfigs.isEmpty())
        return;

    // Each device configuration takes the place of the first element of its
    // name (where a colliding local one stood until it moved) or goes last.
    for (const TAVO_CONFIG_DATA_NODE &device : deviceConfigs) {
        const QJsonObject element = configToJson(device);
        const int index = findIn(stored, device.name);
        if (index != -1) {
            stored[index] = element;
            superseded.remove(index);
        } else {
            stored.append(element);
        }
    }

    // A moved configuration no longer stands under its old name (left there,
    // it would be renamed again, as one more copy, at every merge), and a
    // second copy of a device configuration is not kept either.
    QList<int> stale = superseded.values();
    std::sort(stale.begin(), stale.end(), std::greater<int>());
    for (int index : stale)
        stored.removeAt(index);

    saveList(stored);
}

} // namespace Json
