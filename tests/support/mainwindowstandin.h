#pragma once

#include <QWidget>

class QStackedWidget;

// A stand-in for the main window while it lives: a page stack below a
// 30-pixel title bar, inside a 10-pixel margin, at a known place on the
// screen (940 x 636 at 100, 80), shown and registered as the main page stack.
class MainWindowStandIn
{
public:
    MainWindowStandIn();
    ~MainWindowStandIn();

    QWidget window;
    QStackedWidget *pages = nullptr;
};
