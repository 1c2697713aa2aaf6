#pragma once

#include <QCoreApplication>

class QUrl;
class QWidget;

// Opens a web page in the desktop's browser. Where no browser can be
// started, it says so in a message that shows the address to copy, and
// logs a warning, rather than doing nothing the user can see.
class WebPageOpener
{
    Q_DECLARE_TR_FUNCTIONS(WebPageOpener)

public:
    // True when the desktop took the address; false when it did not, and
    // the message (modal over parent's window, deleted when closed) is open.
    static bool open(QWidget *parent, const QUrl &url);
};
