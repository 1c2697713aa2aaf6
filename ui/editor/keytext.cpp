/*
 * Turns key codes and modifier bits into text for line edits. Names come from HexCodeConvert and
 * are wrapped in the translated bracket strings, and an empty result clears the edit instead.
 */
#include "ui/editor/keytext.h"

#include "model/hexcodeconvert.h"

#include <QCoreApplication>
#include <QLineEdit>

void setBracketedText(QLineEdit *edit, const QString &text)
{
    // A null edit is ignored.
    if (!edit)
        return;
    // Clearing the edit avoids showing a pair of empty brackets.
    if (text.isEmpty()) {
        edit->setText(QString());
        return;
    }
    edit->setText(QCoreApplication::translate("KeyLineEdit", "left bracket") + text +
                  QCoreApplication::translate("KeyLineEdit", "right bracket"));
}

void setKeyText(QLineEdit *edit, quint16 key)
{
    setBracketedText(edit, HexCodeConvert::keyName(key));
}

QString windowsShortcutText(quint16 cKey, quint16 key)
{
    // Shift leads here, as the capture shows it; the pages use Ctrl+Shift.
    static const quint16 order[] = {HexCodeConvert::Shift, HexCodeConvert::Ctrl, HexCodeConvert::Alt,
                                    HexCodeConvert::Win};
    QString modifiers;
    // The fixed order makes the output independent of bit values: Ctrl and Shift with A gives
    // "Shift+Ctrl+A".
    for (quint16 bit : order) {
        if (!(cKey & bit))
            continue;
        if (!modifiers.isEmpty())
            modifiers += QLatin1Char('+');
        modifiers += HexCodeConvert::modifierName(bit);
    }
    const QString keyPart = HexCodeConvert::keyName(key);
    if (!modifiers.isEmpty() && !keyPart.isEmpty())
        return modifiers + QLatin1Char('+') + keyPart;
    // Modifiers alone or a key alone come back unjoined; when both are empty the result is empty.
    return modifiers.isEmpty() ? keyPart : modifiers;
}

void setShortcutText(QLineEdit *edit, quint16 cKey, quint16 key)
{
    setBracketedText(edit, windowsShortcutText(cKey, key));
}
