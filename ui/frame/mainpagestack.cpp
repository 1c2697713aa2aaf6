/*
 * Holds the stack in a QPointer, so get returns null once the stack is destroyed.
 */
#include "ui/frame/mainpagestack.h"

#include <QPointer>
#include <QStackedWidget>

namespace {
QPointer<QStackedWidget> g_mainPageStack;
}

QStackedWidget *MainPageStack::get()
{
    return g_mainPageStack.data();
}

void MainPageStack::set(QStackedWidget *stack)
{
    g_mainPageStack = stack;
}
