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
QString renameIn(const QJsonArray &list, const QString &name, const QSet<QString> &reserved)
{
    QString result = name;
    for (int n = 1; findIn(list, result) != -1 || reserved.contains(result); ++n)
        result = derivedName(name, n);

    qDebug() << "oldname" << name << name.size() << name.toUtf8().size();
    qDebug() << "newname" << result << result.size() << result.toUtf8().size();
    qDebug() << "";
    return result;
}

} // namespace

int StoredConfigs::find(const QString &name) const
{
    return findIn(m_list, name);
}

TAVO_CONFIG_DATA_NODE StoredConfigs::config(int index) const
{
    if (index < 0 || index >= m_list.size())
        return {};
    return Json::configFromVariant(m_list.at(index).toObject().toVariantMap());
}

QList<TAVO_CONFIG_DATA_NODE> StoredConfigs::configs() const
{
    QList<TAVO_CONFIG_DATA_NODE> result;
    result.reserve(m_list.size());
    for (int i = 0; i < m_list.size(); ++i)
        result.append(config(i));
    return result;
}

void StoredConfigs::put(const TAVO_CONFIG_DATA_NODE &config, Place place)
{
    const QJsonObject element = Json::configToObject(config);
    const int index = find(config.name);
    if (index != -1)
        m_list[index] = element;
    else if (place == Place::Front)
        m_list.prepend(element);
    else
        m_list.append(element);
}

void StoredConfigs::edit(const TAVO_CONFIG_DATA_NODE &oldConfig, const TAVO_CONFIG_DATA_NODE &newConfig)
{
    qDebug() << "edit config" << oldConfig.name << "to" << newConfig.name;
    const QJsonObject element = Json::configToObject(newConfig);
    const int index = find(oldConfig.name);
    qDebug() << "find result " << index;
    if (index != -1)
        m_list[index] = element;
    else
        m_list.append(element);
}

void StoredConfigs::remove(const QString &name)
{
    const int index = find(name);
    if (index != -1)
        m_list.removeAt(index);
}

void StoredConfigs::replaceAll(const QList<TAVO_CONFIG_DATA_NODE> &configs)
{
    QJsonArray list;
    for (const TAVO_CONFIG_DATA_NODE &config : configs)
        list.append(Json::configToObject(config));
    m_list = list;
}

QString StoredConfigs::freeName(const QString &name, const QSet<QString> &reserved) const
{
    return renameIn(m_list, name, reserved);
}

bool StoredConfigs::merge(const QList<TAVO_CONFIG_DATA_NODE> &deviceConfigs, QList<TAVO_CONFIG_DATA_NODE> &localConfigs)
{
    // The whole merge is worked out on the list as it was and takes effect
    // at once, so that it either happens completely or not at all.
    const QJsonArray loaded = m_list;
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
        TAVO_CONFIG_DATA_NODE local = Json::configFromVariant(loaded.at(i).toObject().toVariantMap());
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
            stored.append(Json::configToObject(local));
            superseded.insert(i);
        }
        localConfigs.append(local);
    }

    if (deviceConfigs.isEmpty())
        return false;

    // Each device configuration takes the place of the first element of its
    // name (where a colliding local one stood until it moved) or goes last.
    for (const TAVO_CONFIG_DATA_NODE &device : deviceConfigs) {
        const QJsonObject element = Json::configToObject(device);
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

    m_list = stored;
    return true;
}
