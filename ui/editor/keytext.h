#pragma once

#include <QString>

class QLineEdit;

// Texts shown by the shortcut entries: key names and shortcuts between the
// catalog's brackets, nothing at all when there is nothing to show.

// Shows text between the brackets, or an empty text when text is empty.
void setBracketedText(QLineEdit *edit, const QString &text);
// Shows the name of a key code (modifiers are chosen elsewhere).
void setKeyText(QLineEdit *edit, quint16 key);
// Shows modifiers and key as captured in Windows mode, e.g. "Shift+Ctrl+A".
void setShortcutText(QLineEdit *edit, quint16 cKey, quint16 key);

// The unbracketed Windows-mode shortcut text: modifiers in the order Shift,
// Ctrl, Alt, Win, then the key, joined with "+".
QString windowsShortcutText(quint16 cKey, quint16 key);
