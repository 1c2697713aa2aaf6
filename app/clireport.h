#pragma once

#include <QString>
#include <QStringList>

// What the commands status and list print, as text for people or as JSON
// for scripts. Slots are counted from 1 here, as on the device page.
class CliReport
{
public:
    // The keypad as the program knows it.
    struct Keypad
    {
        bool connected = false;
        // "Bluetooth" or "receiver"; empty when not known.
        QString connection;
        // The active slot, 1 to 3; 0 when not known.
        int activeSlot = 0;
        // The names in slots 1, 2 and 3.
        QStringList names;
    };

    static QString status(const Keypad &keypad, bool json);
    static QString list(const Keypad &keypad, const QStringList &localNames, bool json);
    // list --local: one name a line.
    static QString localNames(const QStringList &names);
};
