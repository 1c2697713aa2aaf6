/*
 * Turns slot codes, modifier bits and HID key codes into on-screen text, and maps framework keys
 * to HID codes. Slot labels come from a fixed table and are translated at lookup time. Key names
 * come from translated arrow names first, then from a shared layout-name table guarded by a
 * read-write lock, then from built-in names. Key conversion uses only the numeric-keypad codes
 * when the keypad flag is set; otherwise it works out letters arithmetically and looks up the rest
 * in a hash built on first use.
 */
#include "model/hexcodeconvert.h"

#include <QHash>
#include <QReadLocker>
#include <QReadWriteLock>
#include <QWriteLocker>

namespace {

// QT_TRANSLATE_NOOP only marks the label for extraction, so slotName must call tr in the same
// context to translate it.
struct SlotLabel
{
    quint16 code;
    const char *label;
};

// With the button << 8 | action encoding, 257 is button 1, action 1 (B click) and 2051 is button
// 8, action 3; the entries are in ascending code order.
const SlotLabel kSlotLabels[] = {
    {1, QT_TRANSLATE_NOOP("HexCodeConvert", "A(click)")},
    {2, QT_TRANSLATE_NOOP("HexCodeConvert", "A(long press)")},
    {3, QT_TRANSLATE_NOOP("HexCodeConvert", "S + A")},
    {257, QT_TRANSLATE_NOOP("HexCodeConvert", "B(click)")},
    {258, QT_TRANSLATE_NOOP("HexCodeConvert", "B(long press)")},
    {259, QT_TRANSLATE_NOOP("HexCodeConvert", "S + B")},
    {513, QT_TRANSLATE_NOOP("HexCodeConvert", "C(click)")},
    {514, QT_TRANSLATE_NOOP("HexCodeConvert", "C(long press)")},
    {515, QT_TRANSLATE_NOOP("HexCodeConvert", "S + C")},
    {769, QT_TRANSLATE_NOOP("HexCodeConvert", "D(click)")},
    {770, QT_TRANSLATE_NOOP("HexCodeConvert", "D(long press)")},
    {771, QT_TRANSLATE_NOOP("HexCodeConvert", "S + D")},
    {1025, QT_TRANSLATE_NOOP("HexCodeConvert", "E(click)")},
    {1026, QT_TRANSLATE_NOOP("HexCodeConvert", "E(long press)")},
    {1027, QT_TRANSLATE_NOOP("HexCodeConvert", "S + E")},
    {1281, QT_TRANSLATE_NOOP("HexCodeConvert", "F(click)")},
    {1282, QT_TRANSLATE_NOOP("HexCodeConvert", "F(long press)")},
    {1283, QT_TRANSLATE_NOOP("HexCodeConvert", "S + F")},
    {1537, QT_TRANSLATE_NOOP("HexCodeConvert", "G(click)")},
    {1538, QT_TRANSLATE_NOOP("HexCodeConvert", "G(long press)")},
    {1539, QT_TRANSLATE_NOOP("HexCodeConvert", "S + G")},
    {1793, QT_TRANSLATE_NOOP("HexCodeConvert", "H(click)")},
    {1794, QT_TRANSLATE_NOOP("HexCodeConvert", "H(long press)")},
    {1795, QT_TRANSLATE_NOOP("HexCodeConvert", "S + H")},
    {2049, QT_TRANSLATE_NOOP("HexCodeConvert", "S(click)")},
    {2050, QT_TRANSLATE_NOOP("HexCodeConvert", "S(long press)")},
    {2051, QT_TRANSLATE_NOOP("HexCodeConvert", "S +")},
};

// The keyboard layout's names of the letter, digit and punctuation keys.
QReadWriteLock layoutNamesLock;
// Empty until setLayoutKeyNames runs; it is read under the read lock in keyName and layoutKeyNames
// and replaced under the write lock.
QHash<quint16, QString> layoutNames;

// Key names that are shown as they are (codes 4 to 99 apart from the arrows).
QString plainKeyName(quint16 code)
{
    // Letter codes run consecutively from A at 4 to Z at 29; code 6 gives 'A' + 2, which is C.
    if (code >= 4 && code <= 29)
        return QString(QChar('A' + (code - 4)));
    // Digits 1 to 9 are codes 30 to 38 (30 - 29 = 1); 0 is code 39 and comes from the table below.
    if (code >= 30 && code <= 38)
        return QString::number(code - 29);
    if (code >= 58 && code <= 69)
        return QStringLiteral("F%1").arg(code - 57);
    // Keypad 1 to 9 are codes 89 to 97 (89 - 88 = 1); keypad 0 is 98 and is in the table.
    if (code >= 89 && code <= 97)
        return QStringLiteral("Num%1").arg(code - 88);

    // Built on the first call. Codes that fall in no range and are not in this table get an empty
    // string from value(); this covers the arrows 79 to 82, code 50 and everything above 99.
    static const QHash<quint16, QString> names = {
        {39, QStringLiteral("0")},
        {40, QStringLiteral("Enter")},
        {41, QStringLiteral("Esc")},
        {42, QStringLiteral("BackSpace")},
        {43, QStringLiteral("Tab")},
        {44, QStringLiteral("Space")},
        {45, QStringLiteral("-")},
        {46, QStringLiteral("=")},
        {47, QStringLiteral("[")},
        {48, QStringLiteral("]")},
        {49, QStringLiteral("\\")},
        {51, QStringLiteral(";")},
        {52, QStringLiteral("'")},
        {53, QStringLiteral("`")},
        {54, QStringLiteral(",")},
        {55, QStringLiteral(".")},
        {56, QStringLiteral("/")},
        {57, QStringLiteral("CapsLock")},
        {70, QStringLiteral("PrtSc")},
        {71, QStringLiteral("ScrollLock")},
        {72, QStringLiteral("Pause")},
        {73, QStringLiteral("Insert")},
        {74, QStringLiteral("Home")},
        {75, QStringLiteral("PgUp")},
        {76, QStringLiteral("Del")},
        {77, QStringLiteral("End")},
        {78, QStringLiteral("PgDn")},
        {83, QStringLiteral("NumLock")},
        {84, QStringLiteral("Num/")},
        {85, QStringLiteral("Num*")},
        {86, QStringLiteral("Num-")},
        {87, QStringLiteral("Num+")},
        {88, QStringLiteral("NumEnter")},
        {98, QStringLiteral("Num0")},
        {99, QStringLiteral("Num.")},
    };
    return names.value(code);
}

// Framework key -> HID code for the keys that do not depend on the keypad
// flag, in the order in which they are tried: digits and their shifted
// characters, function keys, named keys, punctuation and its shifted form.
const QHash<int, quint16> &mainKeyboardCodes()
{
    // Built once by an immediately invoked lambda. A shifted character maps to its base key's
    // code, so Key_Exclam and Key_1 both give 30.
    static const QHash<int, quint16> codes = [] {
        QHash<int, quint16> map;
        const int digits[10][2] = {
            {Qt::Key_1, Qt::Key_Exclam},     {Qt::Key_2, Qt::Key_At},        {Qt::Key_3, Qt::Key_NumberSign},
            {Qt::Key_4, Qt::Key_Dollar},     {Qt::Key_5, Qt::Key_Percent},   {Qt::Key_6, Qt::Key_AsciiCircum},
            {Qt::Key_7, Qt::Key_Ampersand},  {Qt::Key_8, Qt::Key_Asterisk},  {Qt::Key_9, Qt::Key_ParenLeft},
            {Qt::Key_0, Qt::Key_ParenRight},
        };
        for (int i = 0; i < 10; ++i) {
            map.insert(digits[i][0], static_cast<quint16>(30 + i));
            map.insert(digits[i][1], static_cast<quint16>(30 + i));
        }
        for (int i = 0; i < 12; ++i)
            map.insert(Qt::Key_F1 + i, static_cast<quint16>(58 + i));
        for (int i = 0; i < 12; ++i)
            map.insert(Qt::Key_F13 + i, static_cast<quint16>(104 + i));

        // Shifted punctuation shares its base key's code: Key_Underscore and Key_Minus both give
        // 45.
        const std::pair<int, quint16> named[] = {
            {Qt::Key_Return, 40},   {Qt::Key_Escape, 41},     {Qt::Key_Backspace, 42}, {Qt::Key_Tab, 43},
            {Qt::Key_Space, 44},    {Qt::Key_Enter, 88},      {Qt::Key_CapsLock, 57},  {Qt::Key_Print, 70},
            {Qt::Key_ScrollLock, 71}, {Qt::Key_Pause, 72},    {Qt::Key_Insert, 73},    {Qt::Key_Home, 74},
            {Qt::Key_PageUp, 75},   {Qt::Key_Delete, 76},     {Qt::Key_End, 77},       {Qt::Key_PageDown, 78},
            {Qt::Key_Right, 79},    {Qt::Key_Left, 80},       {Qt::Key_Down, 81},      {Qt::Key_Up, 82},
            {Qt::Key_NumLock, 83},
            {Qt::Key_QuoteLeft, 53},
            {Qt::Key_Minus, 45},        {Qt::Key_Underscore, 45},
            {Qt::Key_Equal, 46},        {Qt::Key_Plus, 46},
            {Qt::Key_BracketLeft, 47},  {Qt::Key_BraceLeft, 47},
            {Qt::Key_BracketRight, 48}, {Qt::Key_BraceRight, 48},
            {Qt::Key_Backslash, 49},    {Qt::Key_Bar, 49},
            {Qt::Key_Semicolon, 51},    {Qt::Key_Colon, 51},
            {Qt::Key_Apostrophe, 52},   {Qt::Key_QuoteDbl, 52},
            {Qt::Key_Comma, 54},        {Qt::Key_Less, 54},
            {Qt::Key_Period, 55},       {Qt::Key_Greater, 55},
            {Qt::Key_Slash, 56},        {Qt::Key_Question, 56},
        };
        for (const auto &entry : named)
            map.insert(entry.first, entry.second);
        return map;
    }();
    return codes;
}

} // namespace

// Searches the 27 entries in order; unknown codes, such as 4 (button 0, action 4), return an empty
// string.
QString HexCodeConvert::slotName(quint16 slotCode)
{
    for (const SlotLabel &entry : kSlotLabels) {
        if (entry.code == slotCode)
            return tr(entry.label);
    }
    return QString();
}

// Bits 5 (1 | 4) give Ctrl+Alt. Bits outside the four are ignored, and 0 gives an empty string.
QString HexCodeConvert::modifierName(quint16 bits)
{
    QString text;
    const std::pair<quint16, const char *> parts[] = {
        {Ctrl, "Ctrl"}, {Shift, "Shift"}, {Alt, "Alt"}, {Win, "Win"}};
    for (const auto &part : parts) {
        if (bits & part.first) {
            if (!text.isEmpty())
                text += QLatin1Char('+');
            text += QLatin1String(part.second);
        }
    }
    return text;
}

// Unlike modifierName, the names are translated and joined with no separator; bits 3 give
// ControlShift when no translation is loaded.
QString HexCodeConvert::macModifierName(quint16 bits)
{
    QString text;
    if (bits & Ctrl)
        text += tr("Control");
    if (bits & Shift)
        text += tr("Shift");
    if (bits & Alt)
        text += tr("Option");
    if (bits & Win)
        text += tr("Command");
    return text;
}

QString HexCodeConvert::keyName(quint16 keyCode)
{
    // Arrow codes are checked first so they get translated names, since plainKeyName has none for
    // them.
    switch (keyCode) {
    case 79:
        return tr("Right");
    case 80:
        return tr("Left");
    case 81:
        return tr("Down");
    case 82:
        return tr("Up");
    default:
        break;
    }
    // Only letter, digit and punctuation codes consult the layout table, and an empty or missing
    // entry falls through to the built-in US name.
    if (isLayoutKey(keyCode)) {
        QReadLocker locker(&layoutNamesLock);
        const QString name = layoutNames.value(keyCode);
        if (!name.isEmpty())
            return name;
    }
    return plainKeyName(keyCode);
}

QString HexCodeConvert::shortcutName(quint16 bits, quint16 keyCode)
{
    const QString modifiers = modifierName(bits);
    const QString key = keyName(keyCode);
    // Either side may be empty: bits 1 with key 4 give Ctrl+A, bits 0 give A, and bits 1 with an
    // unnamed key give Ctrl alone.
    if (modifiers.isEmpty())
        return key;
    return key.isEmpty() ? modifiers : modifiers + QLatin1Char('+') + key;
}

QString HexCodeConvert::macShortcutName(quint16 bits, quint16 keyCode)
{
    // Mac notation has no separator; bits 8 with key 4 give CommandA when no translation is
    // loaded.
    return macModifierName(bits) + keyName(keyCode);
}

bool HexCodeConvert::qtKeyToHidCode(int qtKey, quint16 &keyCode, bool keypad)
{
    // With the flag set, only keypad digits and operators are accepted, so Key_A returns false.
    // keyCode is left untouched on every false return.
    if (keypad) {
        quint16 code = 0;
        if (qtKey >= Qt::Key_1 && qtKey <= Qt::Key_9)
            code = static_cast<quint16>(89 + (qtKey - Qt::Key_1));
        else if (qtKey == Qt::Key_0)
            code = 98;
        else if (qtKey == Qt::Key_Asterisk)
            code = 85;
        else if (qtKey == Qt::Key_Plus)
            code = 87;
        else if (qtKey == Qt::Key_Minus)
            code = 86;
        else if (qtKey == Qt::Key_Period)
            code = 99;
        else if (qtKey == Qt::Key_Slash)
            code = 84;
        if (code == 0)
            return false;
        keyCode = code;
        return true;
    }

    // Qt's letter keys are consecutive, so Key_C gives 4 + 2 = 6.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        keyCode = static_cast<quint16>(4 + (qtKey - Qt::Key_A));
        return true;
    }
    const auto &codes = mainKeyboardCodes();
    const auto it = codes.constFind(qtKey);
    if (it == codes.constEnd())
        return false;
    keyCode = it.value();
    return true;
}

bool HexCodeConvert::isLayoutKey(quint16 keyCode)
{
    // A to Z, 1 to 0, - = [ ] \ and ; ' ` , . / (50 has no name).
    return (keyCode >= 4 && keyCode <= 39) || (keyCode >= 45 && keyCode <= 49) || (keyCode >= 51 && keyCode <= 56);
}

// Replaces the whole table under the write lock, without merging it with the previous names.
void HexCodeConvert::setLayoutKeyNames(const QHash<quint16, QString> &names)
{
    QWriteLocker locker(&layoutNamesLock);
    layoutNames = names;
}

QHash<quint16, QString> HexCodeConvert::layoutKeyNames()
{
    QReadLocker locker(&layoutNamesLock);
    return layoutNames;
}
