#pragma once

#include <QMetaType>
#include <QString>

// The outcome of a keypad operation that brings no records: opening it,
// writing a configuration into a slot, switching the active slot, the
// factory reset, asking the open keypad whether it still answers.
struct OpResult
{
    enum class Op { Open, Write, Activate, Reset, Verify };

    quint64 request = 0;
    Op op = Op::Open;
    bool ok = false;
    // The slot written or made active; -1 for the others.
    int slot = -1;
    // Open: the system path of the node opened; empty when none was.
    QString node;
    // Why it failed, in plain English for the log; empty on success.
    QString error;
};

Q_DECLARE_METATYPE(OpResult)
