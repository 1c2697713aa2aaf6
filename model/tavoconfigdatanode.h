#pragma once

#include "model/tavokeydatanode.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

// One complete configuration of the keypad. A default-constructed record
// holds the 27 slot codes, all empty.
struct TAVO_CONFIG_DATA_NODE
{
    TAVO_CONFIG_DATA_NODE();

    QString name;
    quint16 cfgIndex = 0;
    QMap<quint16, TAVO_KEY_DATA_NODE> keys;
    quint16 duration = 0;
    quint8 macmode = 0;

    // The 27 slot codes (button << 8 | action) in ascending order.
    static const QList<quint16> &slotCodes();

    // Registers the record types for queued signals, variants and futures.
    static void registerMetaTypes();
};

Q_DECLARE_METATYPE(TAVO_CONFIG_DATA_NODE)
Q_DECLARE_METATYPE(QList<TAVO_CONFIG_DATA_NODE>)
