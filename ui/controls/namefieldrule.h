#pragma once

#include <QObject>

class QLineEdit;

// The rule for a configuration-name field: a validator that refuses input
// that can never become a valid name, and a limiter that keeps the text
// within the 14 bytes of UTF-8 the device stores. The limiter runs on every
// cursor movement, so typing, pasting and setText() are all caught.
//
// The rule is a child of the field and lives as long as it does.
class NameFieldRule : public QObject
{
    Q_OBJECT

public:
    // Installs the rule on the field; returns the rule (owned by the field).
    static NameFieldRule *install(QLineEdit *field);

private:
    explicit NameFieldRule(QLineEdit *field);

    void limitText();

    QLineEdit *m_field = nullptr;
};
