#pragma once

#include <QMetaType>
#include <QString>

// What one button slot sends: modifier bits (1 Ctrl, 2 Shift, 4 Alt, 8 Win),
// a USB HID keyboard usage and the description the user gave it.
struct TAVO_KEY_DATA_NODE
{
    quint16 controlSort = 0;
    quint16 keyValue = 0;
    QString comment;

    bool operator==(const TAVO_KEY_DATA_NODE &other) const
    {
        return controlSort == other.controlSort && keyValue == other.keyValue && comment == other.comment;
    }
    bool operator!=(const TAVO_KEY_DATA_NODE &other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(TAVO_KEY_DATA_NODE)
