#pragma once

#include <QStringList>
#include <QtGlobal>

// While it lives, keeps the warnings the framework and the program print
// (the message handler in place before it gets none of the messages), then
// puts the previous handler back.
class WarningCatcher
{
public:
    WarningCatcher();
    ~WarningCatcher();
    WarningCatcher(const WarningCatcher &) = delete;
    WarningCatcher &operator=(const WarningCatcher &) = delete;

    QStringList warnings() const;

private:
    QtMessageHandler m_previous = nullptr;
};
