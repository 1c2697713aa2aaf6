/*
 * Turns the keypad as the program knows it, plus the names of the local configurations, into what
 * status and list print: indented JSON for scripts or lines of text for people. keypadObject and
 * connectionLine are shared by both commands, so the two outputs describe the keypad the same way.
 * In text, each configuration name passes through TextLimit::printable; in JSON, names go out as
 * strings that the JSON writer escapes.
 */
#include "app/clireport.h"

#include "model/textlimit.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonObject keypadObject(const CliReport::Keypad &keypad)
{
    // A disconnected keypad gives only {"connected": false}; no connection, slot or slots keys
    // follow.
    QJsonObject object{{QStringLiteral("connected"), keypad.connected}};
    if (!keypad.connected)
        return object;
    object.insert(QStringLiteral("connection"),
                  keypad.connection.isEmpty() ? QJsonValue() : QJsonValue(keypad.connection.toLower()));
    object.insert(QStringLiteral("activeSlot"), keypad.activeSlot > 0 ? QJsonValue(keypad.activeSlot) : QJsonValue());
    QJsonArray slotList;
    // Slots are numbered from 1: index 0 becomes slot 1, and with activeSlot 2 only the second
    // entry has "active": true. With activeSlot 0, none is active.
    for (int i = 0; i < keypad.names.size(); ++i) {
        slotList.append(QJsonObject{{QStringLiteral("slot"), i + 1},
                                    {QStringLiteral("name"), keypad.names.at(i)},
                                    {QStringLiteral("active"), i + 1 == keypad.activeSlot}});
    }
    object.insert(QStringLiteral("slots"), slotList);
    return object;
}

QString jsonText(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

QString connectionLine(const CliReport::Keypad &keypad)
{
    if (!keypad.connected)
        return QStringLiteral("Keypad: not connected\n");
    if (keypad.connection.isEmpty())
        return QStringLiteral("Keypad: connected\n");
    // For example, "Keypad: connected (receiver)".
    return QStringLiteral("Keypad: connected (%1)\n").arg(keypad.connection);
}

} // namespace

QString CliReport::status(const Keypad &keypad, bool json)
{
    if (json)
        return jsonText(keypadObject(keypad));
    QString text = connectionLine(keypad);
    // Nothing more is known of a keypad that is not there, so the text stops after its first line.
    if (!keypad.connected)
        return text;
    // activeSlot 0 means the active slot is not known.
    text += keypad.activeSlot > 0 ? QStringLiteral("Active slot: %1\n").arg(keypad.activeSlot)
                                  : QStringLiteral("Active slot: unknown\n");
    for (int i = 0; i < keypad.names.size(); ++i)
        text += QStringLiteral("Slot %1: %2\n").arg(i + 1).arg(TextLimit::printable(keypad.names.at(i)));
    return text;
}

QString CliReport::list(const Keypad &keypad, const QStringList &localNames, bool json)
{
    if (json) {
        QJsonArray local;
        for (const QString &name : localNames)
            local.append(QJsonObject{{QStringLiteral("name"), name}});
        return jsonText(
            QJsonObject{{QStringLiteral("keypad"), keypadObject(keypad)}, {QStringLiteral("local"), local}});
    }
    QString text = connectionLine(keypad);
    // The active slot marked with a star, as a shell lists the current
    // branch.
    for (int i = 0; keypad.connected && i < keypad.names.size(); ++i) {
        // Each line reads like "* 2  Name": a star or a space, the slot number, two spaces, then
        // the name.
        text += QStringLiteral("%1 %2  %3\n")
                    .arg(i + 1 == keypad.activeSlot ? QLatin1Char('*') : QLatin1Char(' '))
                    .arg(i + 1)
                    .arg(TextLimit::printable(keypad.names.at(i)));
    }
    // Printed even when the keypad is absent, and even for an empty list ("Local configurations:
    // 0").
    text += QStringLiteral("Local configurations: %1\n").arg(localNames.size());
    for (const QString &name : localNames)
        text += QStringLiteral("    %1\n").arg(TextLimit::printable(name));
    return text;
}

QString CliReport::localNames(const QStringList &names)
{
    QString text;
    // One name a line and nothing else, so a script can read it line by line; an empty list prints
    // nothing at all.
    for (const QString &name : names)
        text += TextLimit::printable(name) + QLatin1Char('\n');
    return text;
}
