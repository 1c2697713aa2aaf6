#pragma once

#include "model/tavoconfigdatanode.h"

#include <QMap>
#include <QString>

// Configuration records for the tests.
namespace TestRecords {

// A fresh record with this name and Mac mode, these slot entries put over
// its own (every other field and slot as a fresh record has it).
TAVO_CONFIG_DATA_NODE make(const QString &name, const QMap<quint16, TAVO_KEY_DATA_NODE> &keys, quint8 macmode = 0);

// Compares two records field by field, every slot entry with its slot code
// in the failure message. As with QCOMPARE in any helper, a failure ends
// only this function.
void compare(const TAVO_CONFIG_DATA_NODE &actual, const TAVO_CONFIG_DATA_NODE &expected);

} // namespace TestRecords
