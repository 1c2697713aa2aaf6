/*
 * Empties a page stack: each page except the one on view is removed and deleted later, and the
 * page on view goes last.
 */
#include "ui/pages/stackpages.h"

#include <QStackedWidget>

void StackPages::deleteAll(QStackedWidget *stack)
{
    QWidget *current = stack->currentWidget();
    for (int i = stack->count() - 1; i >= 0; --i) {
        QWidget *page = stack->widget(i);
        if (page == current)
            continue;
        stack->removeWidget(page);
        page->deleteLater();
    }
    if (current) {
        stack->removeWidget(current);
        current->deleteLater();
    }
}
