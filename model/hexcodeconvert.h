#pragma once

#include <QHash>
#include <QObject>
#include <QString>

// The keypad's vocabulary: slot codes (button << 8 | action), modifier bits
// and USB HID key codes, with the texts that stand for them on screen, and
// the conversion of a pressed key into a key code. A QObject only for its
// translation context "HexCodeConvert".
class HexCodeConvert : public QObject
{
    Q_OBJECT

public:
    enum ModifierBit : quint16 { Ctrl = 1, Shift = 2, Alt = 4, Win = 8 };

    // Translated label of a slot code ("A(click)", "S + A"); empty when unknown.
    static QString slotName(quint16 slotCode);
    // "Ctrl+Shift+Alt+Win" order, joined with "+".
    static QString modifierName(quint16 bits);
    // Translated Control, Shift, Option, Command, joined without separator.
    static QString macModifierName(quint16 bits);
    // Name of a key code; empty when the code has none. A letter, digit or
    // punctuation key is named as the computer's keyboard layout names it
    // when the layout's names are set (see setLayoutKeyNames).
    static QString keyName(quint16 keyCode);
    // The whole shortcut in Windows notation ("Ctrl+Alt+1").
    static QString shortcutName(quint16 bits, quint16 keyCode);
    // The whole shortcut in Mac notation (modifiers directly followed by the key).
    static QString macShortcutName(quint16 bits, quint16 keyCode);

    // Converts a framework key code (Qt::Key) into a USB HID key code.
    // keyCode is overwritten only when the key is known; returns whether it was.
    // keypad tells that the key event came from the numeric keypad.
    static bool qtKeyToHidCode(int qtKey, quint16 &keyCode, bool keypad);

    // Whether the key's character depends on the keyboard layout: the
    // letters, digits and punctuation of the main keyboard (a key code names
    // a position, and each layout puts its own character there).
    static bool isLayoutKey(quint16 keyCode);
    // The names that the computer's keyboard layout gives its letter, digit
    // and punctuation keys, by key code. Only those keys are looked up here;
    // a key missing or named empty keeps its name above. None by default, so
    // every name is the one of a US keyboard. Safe to call from any thread.
    static void setLayoutKeyNames(const QHash<quint16, QString> &names);
    static QHash<quint16, QString> layoutKeyNames();
};
