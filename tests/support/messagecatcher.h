#pragma once

#include <QObject>
#include <QStringList>

// Closes the next message dialog with its "ok" button once it runs, and
// keeps what it said.
class MessageCatcher : public QObject
{
public:
    // What each expected dialog said (its first line), or what was found
    // instead of it.
    QStringList texts;

    // Arms for one message dialog, run from the next turn of the event loop.
    void expectOne();
};
