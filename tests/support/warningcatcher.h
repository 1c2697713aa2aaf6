#pragma once

#include <QStringList>
#include <QtGlobal>

// While it lives, keeps the warnings and critical messages the framework
// and the program print, whether or not they name a source file, then puts
// the previous handler back. The previous handler gets none of the
// messages, or all of them with PassOn (the program's log, for instance).
class WarningCatcher
{
public:
    enum Previous { Silence, PassOn };

    explicit WarningCatcher(Previous previous = Silence);
    ~WarningCatcher();
    WarningCatcher(const WarningCatcher &) = delete;
    WarningCatcher &operator=(const WarningCatcher &) = delete;

    QStringList warnings() const;

private:
    QtMessageHandler m_previous = nullptr;
};
