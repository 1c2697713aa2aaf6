#pragma once

#include <QRegularExpression>
#include <QString>

// Text rules shared by every place that edits a name or a description: the
// device stores both in 14 bytes of UTF-8.
class TextLimit
{
public:
    static constexpr int kDeviceTextBytes = 14;

    // Builds the text up character by character and stops before the first
    // character whose UTF-8 form would make it longer than maxBytes. A
    // surrogate pair counts as one character.
    static QString cutToUtf8Bytes(const QString &text, int maxBytes = kDeviceTextBytes);

    // The configuration-name pattern (matched against the whole text): a
    // letter, digit or character U+04BB..U+FFFD, then 1 to 14 letters,
    // digits, "_+()@#$%^", spaces or characters U+04BB..U+FFFD.
    static QRegularExpression namePattern();

    // The text with every control character (a line end, a tab, an escape)
    // replaced by U+FFFD, for lines of output that one of them would break.
    static QString printable(const QString &text);
};
