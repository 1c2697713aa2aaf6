#pragma once

#include "app/clicommand.h"

// A command of the command line as a process of its own: handed to the
// running window when there is one, carried out alone otherwise. Needs no
// display: it makes a QCoreApplication and no widget.
class CommandMain
{
public:
    // The exit code: 0 done, 1 failed (with one line on standard error).
    static int run(int argc, char *argv[], const CliCommand &command);

    // How long a command waits for a window that is starting, and for the
    // answer of a window that carries it out (a factory reset and the read
    // after it take a while, and a window may be busy with its own).
    static constexpr int kStartTimeoutMs = 10000;
    static constexpr int kAnswerTimeoutMs = 300000;
};
