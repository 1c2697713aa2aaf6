/*
 * Builds a shown window with a fixed title strip above a page stack and registers that stack with
 * MainPageStack while it lives.
 */
#include "tests/support/mainwindowstandin.h"

#include "ui/frame/mainpagestack.h"

#include <QStackedWidget>
#include <QVBoxLayout>

MainWindowStandIn::MainWindowStandIn()
{
    window.setGeometry(100, 80, 940, 636);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(0);
    auto *title = new QWidget(&window);
    title->setFixedHeight(30);
    layout->addWidget(title);
    pages = new QStackedWidget(&window);
    layout->addWidget(pages);
    window.show();
    MainPageStack::set(pages);
}

MainWindowStandIn::~MainWindowStandIn()
{
    // Clears the registration before window, which owns pages, is destroyed along with this
    // object.
    MainPageStack::set(nullptr);
}
