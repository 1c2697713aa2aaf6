#pragma once

#include "model/keypositiontable.h"

#include <QLineEdit>
#include <QSet>

// A read-only entry that turns each key press into modifier bits and a USB
// HID key code and reports them. It never shows what was typed; its owner
// puts the text in afterwards. In key-only mode the modifiers are left out
// (they are chosen from a list beside it).
//
// A key that types a character (letter, digit, punctuation) is taken by its
// position on the keyboard whenever the key event tells it, since the keypad
// sends positions and the computer's layout turns them into characters: so a
// German user's Ctrl+Z is stored as the position that types Z on a German
// keyboard. Without a position the character is converted as on a US
// keyboard. Named keys (Enter, F5, arrows) and modifiers are taken by name.
class KeyLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit KeyLineEdit(QWidget *parent = nullptr);

    void setKeyOnly(bool keyOnly);
    bool isKeyOnly() const { return m_keyOnly; }

    // The values of the last key press.
    quint16 modifierBits() const { return m_modifierBits; }
    // Whether key presses are taken as the shortcut now.
    bool isCapturing() const { return m_capturing && hasFocus(); }
    quint16 keyCode() const { return m_keyCode; }

    // How key events' native scan codes name positions, for every entry of
    // the process. By default the platform's (see platformScanCodeScheme).
    static void setScanCodeScheme(KeyPositionTable::Scheme scheme);
    static KeyPositionTable::Scheme scanCodeScheme();
    // X key codes under X11 and Wayland, set-1 scan codes on Windows, none
    // on other platforms (offscreen, for instance).
    static KeyPositionTable::Scheme platformScanCodeScheme();

signals:
    void focusIn();
    void focusOut();
    void keyPressed();
    void keyChanged(ushort key);
    void cKeyChanged(ushort cKey, ushort key);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void onKeyPressed();
    static bool isNumericKeypadKey(const QKeyEvent *event);
    static quint16 keyCodeOf(const QKeyEvent *event, int key, bool keypad);
    bool isAltWithSpaceHeld(const QKeyEvent *event) const;

    quint16 m_modifierBits = 0;
    quint16 m_keyCode = 0;
    bool m_keyOnly = false;
    // Keys held down while the entry has focus (for the Alt with space test).
    QSet<int> m_heldKeys;
    // Listening: every key press is a shortcut. Not while the entry was
    // reached with Tab and Enter or Space has not been pressed yet.
    bool m_capturing = true;
    // Listening began with Enter or Space: the first key ends it.
    bool m_endsWithKey = false;
};
