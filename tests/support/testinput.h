#pragma once

#include <QString>

class QWidget;

// Input as the user gives it, for widgets under test.
namespace TestInput {

// Types text key by key as a keyboard or an input method would: ASCII
// through QTest, other characters as key events that carry only their text
// (QTest::keyClicks() sends Latin-1 only).
void typeText(QWidget *widget, const QString &text);

// The mouse entering and leaving the widget.
void sendEnter(QWidget *widget);
void sendLeave(QWidget *widget);

} // namespace TestInput
