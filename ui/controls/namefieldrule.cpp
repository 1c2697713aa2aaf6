#include "ui/controls/namefieldrule.h"

#include "model/textlimit.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

NameFieldRule *NameFieldRule::install(QLineEdit *field)
{
    return new NameFieldRule(field);
}

NameFieldRule::NameFieldRule(QLineEdit *field) : QObject(field), m_field(field)
{
    // One pattern for every field: copies share it, compiled once, where a
    // pattern of its own would be compiled again for each list row.
    static const QRegularExpression pattern = TextLimit::namePattern();
    field->setValidator(new QRegularExpressionValidator(pattern, field));
    connect(field, &QLineEdit::cursorPositionChanged, this, &NameFieldRule::limitText);
    // A text replaced with the cursor ending where it was moves no cursor.
    connect(field, &QLineEdit::textChanged, this, &NameFieldRule::limitText);
}

void NameFieldRule::limitText()
{
    const QString text = m_field->text();
    const QString limited = TextLimit::cutToUtf8Bytes(text, TextLimit::kDeviceTextBytes);
    if (limited.size() == text.size())
        return;
    // Keep the cursor where the user was typing rather than at the end.
    const int cursor = qMin(m_field->cursorPosition(), limited.size());
    m_field->setText(limited);
    m_field->setCursorPosition(cursor);
}
