/*
 * Cuts text to a UTF-8 byte budget without splitting a character, supplies the pattern for valid
 * names, and replaces control characters with U+FFFD one for one.
 */
#include "model/textlimit.h"

QString TextLimit::cutToUtf8Bytes(const QString &text, int maxBytes)
{
    QString built;
    int bytes = 0;
    for (int i = 0; i < text.size(); ++i) {
        int length = 1;
        // A surrogate pair is kept or dropped whole, and the loop stops at the first character
        // that does not fit: with maxBytes 5, "ab" plus a 4-byte emoji gives "ab".
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            length = 2;
        const QString character = text.mid(i, length);
        const int characterBytes = character.toUtf8().size();
        if (bytes + characterBytes > maxBytes)
            break;
        built += character;
        bytes += characterBytes;
        i += length - 1;
    }
    return built;
}

QRegularExpression TextLimit::namePattern()
{
    // The name starts with a letter, digit or range character, followed by 1 to 14 more that may
    // also be _ + ( ) @ # $ % ^ or a space: 2 to 15 characters in all.
    return QRegularExpression(
        QStringLiteral("^[a-zA-Z0-9\\x{04BB}-\\x{FFFD}][A-Za-z0-9_+()@#$%^ \\x{04BB}-\\x{FFFD}]{1,14}$"));
}

QString TextLimit::printable(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        if (c.category() == QChar::Other_Control)
            c = QChar(QChar::ReplacementCharacter);
    }
    return result;
}
