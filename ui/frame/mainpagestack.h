#pragma once

class QStackedWidget;

// The main window's page stack, known process-wide: the editor takes its
// geometry and the dialogs centre themselves over it. Set once by the main
// window; reads as null before that and after the window is gone.
class MainPageStack
{
public:
    static QStackedWidget *get();
    static void set(QStackedWidget *stack);
};
