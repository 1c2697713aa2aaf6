#pragma once

#include "model/tavoconfigdatanode.h"

#include <QList>
#include <QMetaType>
#include <QString>

// What a read of the keypad brought: its three configurations in the order
// the keypad answered (the active one first, each with its slot in
// cfgIndex) and the active slot; or, for a read of one slot, that slot's
// configuration alone.
struct ReadResult
{
    quint64 request = 0;
    bool ok = false;
    QList<TAVO_CONFIG_DATA_NODE> configs;
    // The slot of the first record; -1 when there is none (and for a read
    // of one slot).
    int activeSlot = -1;
    // Why the read failed, in plain English for the log; empty on success.
    QString error;
};

Q_DECLARE_METATYPE(ReadResult)
