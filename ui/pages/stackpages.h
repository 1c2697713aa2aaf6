#pragma once

class QStackedWidget;

// Emptying a stack of configuration pages.
class StackPages
{
public:
    // Takes every page out of the stack and deletes it later (a page may be
    // the one whose button started the clearing). The page on view goes
    // last: taken out while others remain, it would bring the next one into
    // view, which would then be laid out, or built, for nothing.
    static void deleteAll(QStackedWidget *stack);
};
