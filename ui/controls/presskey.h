#pragma once

#include <QKeyEvent>

// Whether a key press presses the focused control, as Enter or Space
// presses a push button.
inline bool isPressKey(const QKeyEvent *event)
{
    const int key = event->key();
    return event->modifiers() == Qt::NoModifier &&
           (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space);
}
