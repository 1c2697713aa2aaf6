/*
 * Serves two fixed tables, each built on first use. The first holds the 21 editable slots, grouped
 * into the key, rocker and combine sections, with their icons, label text and picture overlay. The
 * second gives the order in which the configuration pages fill their display.
 */
#include "model/slotlayout.h"

namespace {
const char *const kLeft = ":/img/icon-l";
const char *const kRight = ":/img/icon-r";
const char *const kBottom = ":/img/icon-b";
const char *const kTop = ":/img/icon-t";
const char *const kRocker = ":/img/icon-rocker";
} // namespace

const QList<SlotLayout::Row> &SlotLayout::rows()
{
    // Combine rows pair a button's icon with the top icon, because slot 2049 (button 8, action 1)
    // is S click. The last field indexes the overlay of the keypad picture.
    static const QList<Row> table = {
        {1, KeyArea, kLeft, nullptr, "press", 2},
        {2, KeyArea, kLeft, nullptr, "long press", 3},
        {257, KeyArea, kRight, nullptr, "press", 5},
        {258, KeyArea, kRight, nullptr, "long press", 6},
        {513, KeyArea, kBottom, nullptr, "press", 8},
        {514, KeyArea, kBottom, nullptr, "long press", 9},
        {2049, KeyArea, kTop, nullptr, "press", 22},
        {769, RockerArea, kRocker, nullptr, "press", 11},
        {770, RockerArea, kRocker, nullptr, "long press", 12},
        {1282, RockerArea, kRocker, nullptr, "up", 14},
        {1794, RockerArea, kRocker, nullptr, "down", 16},
        {1026, RockerArea, kRocker, nullptr, "left", 18},
        {1538, RockerArea, kRocker, nullptr, "right", 20},
        {3, CombineArea, kLeft, kTop, "", 4},
        {259, CombineArea, kRight, kTop, "", 7},
        {515, CombineArea, kBottom, kTop, "", 10},
        {771, CombineArea, kRocker, kTop, "", 13},
        {1283, CombineArea, kRocker, kTop, "up", 15},
        {1795, CombineArea, kRocker, kTop, "down", 17},
        {1027, CombineArea, kRocker, kTop, "left", 19},
        {1539, CombineArea, kRocker, kTop, "right", 21},
    };
    return table;
}

const QList<quint16> &SlotLayout::displayOrder()
{
    // Written in hex so that button and action can be read directly: 0x102 is button 1, action 2,
    // which is 258, B long press.
    static const QList<quint16> order = {
        0x001, 0x101, 0x201, 0x301, 0x801, 0x002, 0x102, 0x202, 0x302, 0x003, 0x103,
        0x203, 0x303, 0x402, 0x502, 0x602, 0x702, 0x403, 0x503, 0x603, 0x703,
    };
    return order;
}
