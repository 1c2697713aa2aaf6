#include "store/storedconfigs.h"

#include "model/textlimit.h"
#include "store/json.h"

#include <QDebug>
#include <QJsonObject>

#include <algorithm>
#include <functional>

namespace {

// A name up to this many bytes of UTF-8 keeps its whole text before the number.
const int kWholeNameBytes = 11;
// A longer name keeps this many bytes (whole characters) before "..".
const int kShortenedNameBytes = 9;

// An element's "name" as text, as QVariant::toString() gives it (a number
// reads as its digits); "" when it has none or is not an object.
QString nameOf(const QJsonValue &element)
{
    return element.toObject().value(QStringLiteral("name")).toVariant().toString();
}

// A 16-bit field as the program writes it: a whole number from 0 to 65535,
// stored as the number configToObject() makes of it.
bool readUInt16(const QJsonValue &value, quint16 *number)
{
    const int n = value.toInt(-1);
    if (n < 0 || n > 0xffff || value != QJsonValue(n))
        return false;
    *number = static_cast<quint16>(n);
    return true;
}

// Fills config, a fresh record, from an element that configToObject() would
// give back exactly as it stands: an object of "name" (text), "duration"
// (a 16-bit number), "macmode" (true or false) and "keys", the 27 slots in
// ascending order, each of "buttonType", "controlSort", "keyValue" (16-bit
// numbers) and "comment" (text), and nothing else. False for any other
// element, config then partly filled.
bool readExact(const QJsonValue &element, TAVO_CONFIG_DATA_NODE *config)
{
    if (!element.isObject())
        return false;
    const QJsonObject object = element.toObject();
    const QJsonValue name = object.value(QStringLiteral("name"));
    const QJsonValue macmode = object.value(QStringLiteral("macmode"));
    const QJsonValue keys = object.value(QStringLiteral("keys"));
    if (object.size() != 4 || !name.isString() || !macmode.isBool() || !keys.isArray() ||
        !readUInt16(object.value(QStringLiteral("duration")), &config->duration))
        return false;
    config->name = name.toString();
    config->macmode = macmode.toBool() ? 1 : 0;

    const QJsonArray keyList = keys.toArray();
    const QList<quint16> &codes = TAVO_CONFIG_DATA_NODE::slotCodes();
    if (keyList.size() != codes.size() || config->keys.size() != codes.size())
        return false;
    // The record's slots are the same codes, in the same ascending order.
    auto slot = config->keys.begin();
    for (int i = 0; i < keyList.size(); ++i, ++slot) {
        const QJsonObject key = keyList.at(i).toObject();
        const QJsonValue comment = key.value(QStringLiteral("comment"));
        quint16 button = 0;
        if (key.size() != 4 || !comment.isString() || !readUInt16(key.value(QStringLiteral("buttonType")), &button) ||
            button != codes.at(i) || slot.key() != button ||
            !readUInt16(key.value(QStringLiteral("controlSort")), &slot->controlSort) ||
            !readUInt16(key.value(QStringLiteral("keyValue")), &slot->keyValue))
            return false;
        slot->comment = comment.toString();
    }
    return true;
}

// Whether a record holds exactly the 27 slots, which configToObject() then
// writes and configFromVariant() reads back as they are.
bool holdsTheSlots(const TAVO_CONFIG_DATA_NODE &config)
{
    const QList<quint16> &codes = TAVO_CONFIG_DATA_NODE::slotCodes();
    if (config.keys.size() != codes.size())
        return false;
    auto code = codes.cbegin();
    for (auto slot = config.keys.cbegin(); slot != config.keys.cend(); ++slot, ++code) {
        if (slot.key() != *code)
            return false;
    }
    return true;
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

} // namespace

StoredConfigs::StoredConfigs(const QJsonArray &list)
{
    m_entries.reserve(list.size());
    for (const QJsonValue &element : list)
        m_entries.append(entryOf(element));
}

StoredConfigs::Entry StoredConfigs::entryOf(const QJsonValue &element)
{
    Entry entry;
    entry.name = nameOf(element);
    if (readExact(element, &entry.config))
        return entry;
    entry.config = Json::configFromVariant(element.toObject().toVariantMap());
    entry.element = element;
    return entry;
}

StoredConfigs::Entry StoredConfigs::entryOf(const TAVO_CONFIG_DATA_NODE &config)
{
    Entry entry;
    entry.name = config.name;
    if (holdsTheSlots(config)) {
        // What configFromVariant() reads back from configToObject(config).
        entry.config = config;
        entry.config.cfgIndex = 0;
        entry.config.macmode = config.macmode != 0 ? 1 : 0;
        return entry;
    }
    const QJsonObject element = Json::configToObject(config);
    entry.config = Json::configFromVariant(element.toVariantMap());
    entry.element = element;
    return entry;
}

int StoredConfigs::findIn(const QVector<Entry> &entries, const QString &name)
{
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).name == name)
            return i;
    }
    return -1;
}

// The first of name, "name-01", "name-02"... that no entry bears and that
// is not one of reserved.
QString StoredConfigs::renameIn(const QVector<Entry> &entries, const QString &name, const QSet<QString> &reserved)
{
    QString result = name;
    for (int n = 1; findIn(entries, result) != -1 || reserved.contains(result); ++n)
        result = derivedName(name, n);

    qDebug() << "oldname" << name << name.size() << name.toUtf8().size();
    qDebug() << "newname" << result << result.size() << result.toUtf8().size();
    qDebug() << "";
    return result;
}

QJsonArray StoredConfigs::array() const
{
    QJsonArray list;
    for (const Entry &entry : m_entries)
        list.append(entry.isExact() ? QJsonValue(Json::configToObject(entry.config)) : entry.element);
    return list;
}

int StoredConfigs::find(const QString &name) const
{
    return findIn(m_entries, name);
}

TAVO_CONFIG_DATA_NODE StoredConfigs::config(int index) const
{
    if (index < 0 || index >= m_entries.size())
        return {};
    return m_entries.at(index).config;
}

QList<TAVO_CONFIG_DATA_NODE> StoredConfigs::configs() const
{
    QList<TAVO_CONFIG_DATA_NODE> result;
    result.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        result.append(entry.config);
    return result;
}

void StoredConfigs::put(const TAVO_CONFIG_DATA_NODE &config, Place place)
{
    const Entry entry = entryOf(config);
    const int index = find(config.name);
    if (index != -1)
        m_entries[index] = entry;
    else if (place == Place::Front)
        m_entries.prepend(entry);
    else
        m_entries.append(entry);
}

void StoredConfigs::edit(const TAVO_CONFIG_DATA_NODE &oldConfig, const TAVO_CONFIG_DATA_NODE &newConfig)
{
    qDebug() << "edit config" << oldConfig.name << "to" << newConfig.name;
    const Entry entry = entryOf(newConfig);
    const int index = find(oldConfig.name);
    qDebug() << "find result " << index;
    if (index != -1)
        m_entries[index] = entry;
    else
        m_entries.append(entry);
}

void StoredConfigs::remove(const QString &name)
{
    const int index = find(name);
    if (index != -1)
        m_entries.removeAt(index);
}

void StoredConfigs::replaceAll(const QList<TAVO_CONFIG_DATA_NODE> &configs)
{
    QVector<Entry> entries;
    entries.reserve(configs.size());
    for (const TAVO_CONFIG_DATA_NODE &config : configs)
        entries.append(entryOf(config));
    m_entries = entries;
}

QString StoredConfigs::freeName(const QString &name, const QSet<QString> &reserved) const
{
    return renameIn(m_entries, name, reserved);
}

bool StoredConfigs::merge(const QList<TAVO_CONFIG_DATA_NODE> &deviceConfigs, QList<TAVO_CONFIG_DATA_NODE> &localConfigs)
{
    // The whole merge is worked out on the list as it was and takes effect
    // at once, so that it either happens completely or not at all.
    const QVector<Entry> loaded = m_entries;
    QVector<Entry> stored = loaded;
    // Elements whose configuration is kept elsewhere: moved to a new name at
    // the end, or equal to the device configuration of that name.
    QSet<int> superseded;
    // A new name must not be one that a device configuration is about to
    // take, or that device configuration would overwrite the moved one.
    QSet<QString> deviceNames;
    for (const TAVO_CONFIG_DATA_NODE &device : deviceConfigs)
        deviceNames.insert(device.name);

    for (int i = 0; i < loaded.size(); ++i) {
        TAVO_CONFIG_DATA_NODE local = loaded.at(i).config;
        bool collides = false;
        bool identical = false;
        for (const TAVO_CONFIG_DATA_NODE &device : deviceConfigs) {
            if (device.name != local.name)
                continue;
            collides = true;
            // The device may hold the name twice; a local configuration equal
            // to either of them is already there.
            if (Json::isSameConfig(device, local)) {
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
            stored.append(entryOf(local));
            superseded.insert(i);
        }
        localConfigs.append(local);
    }

    if (deviceConfigs.isEmpty())
        return false;

    // Each device configuration takes the place of the first element of its
    // name (where a colliding local one stood until it moved) or goes last.
    for (const TAVO_CONFIG_DATA_NODE &device : deviceConfigs) {
        const Entry element = entryOf(device);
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

    m_entries = stored;
    return true;
}
