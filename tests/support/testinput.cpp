/*
 * Delivers user input straight to a widget through QApplication::sendEvent, so each event is
 * handled before the call returns.
 */
#include "tests/support/testinput.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QtTest>

namespace TestInput {

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        // ASCII goes through QTest::keyClick, which fills in a key code; any other character is
        // sent with key code 0 and only its text.
        if (ch.unicode() < 0x80) {
            QTest::keyClick(widget, ch.toLatin1());
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

void sendEnter(QWidget *widget)
{
    // Only the event is delivered, so the cursor itself does not move.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(widget, &enter);
}

void sendLeave(QWidget *widget)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
}

} // namespace TestInput
