#include "model/keypositiontable.h"

namespace {

struct Position
{
    quint16 usage;
    quint16 evdev;
    quint16 windows;
};

// Usage, evdev key code, Windows scan code; in the order of the usages. Where
// two usages share a position (49 and 50), the first one is the position's.
const Position kPositions[] = {
    // Letters A to Z.
    {4, 30, 0x1E},
    {5, 48, 0x30},
    {6, 46, 0x2E},
    {7, 32, 0x20},
    {8, 18, 0x12},
    {9, 33, 0x21},
    {10, 34, 0x22},
    {11, 35, 0x23},
    {12, 23, 0x17},
    {13, 36, 0x24},
    {14, 37, 0x25},
    {15, 38, 0x26},
    {16, 50, 0x32},
    {17, 49, 0x31},
    {18, 24, 0x18},
    {19, 25, 0x19},
    {20, 16, 0x10},
    {21, 19, 0x13},
    {22, 31, 0x1F},
    {23, 20, 0x14},
    {24, 22, 0x16},
    {25, 47, 0x2F},
    {26, 17, 0x11},
    {27, 45, 0x2D},
    {28, 21, 0x15},
    {29, 44, 0x2C},
    // Digits 1 to 9 and 0.
    {30, 2, 0x02},
    {31, 3, 0x03},
    {32, 4, 0x04},
    {33, 5, 0x05},
    {34, 6, 0x06},
    {35, 7, 0x07},
    {36, 8, 0x08},
    {37, 9, 0x09},
    {38, 10, 0x0A},
    {39, 11, 0x0B},
    // Enter, Esc, BackSpace, Tab, Space.
    {40, 28, 0x1C},
    {41, 1, 0x01},
    {42, 14, 0x0E},
    {43, 15, 0x0F},
    {44, 57, 0x39},
    // Punctuation: - = [ ] \, the ISO key beside Enter, ; ' ` , . /
    {45, 12, 0x0C},
    {46, 13, 0x0D},
    {47, 26, 0x1A},
    {48, 27, 0x1B},
    {49, 43, 0x2B},
    {50, 43, 0x2B},
    {51, 39, 0x27},
    {52, 40, 0x28},
    {53, 41, 0x29},
    {54, 51, 0x33},
    {55, 52, 0x34},
    {56, 53, 0x35},
    // CapsLock, F1 to F12.
    {57, 58, 0x3A},
    {58, 59, 0x3B},
    {59, 60, 0x3C},
    {60, 61, 0x3D},
    {61, 62, 0x3E},
    {62, 63, 0x3F},
    {63, 64, 0x40},
    {64, 65, 0x41},
    {65, 66, 0x42},
    {66, 67, 0x43},
    {67, 68, 0x44},
    {68, 87, 0x57},
    {69, 88, 0x58},
    // PrtSc (SysRq), ScrollLock, Pause. Windows reports Pause (E1 1D 45) as
    // 0x45 and NumLock as 0x45 with the extended flag.
    {70, 99, 0x137},
    {71, 70, 0x46},
    {72, 119, 0x45},
    // Insert, Home, PgUp, Del, End, PgDn.
    {73, 110, 0x152},
    {74, 102, 0x147},
    {75, 104, 0x149},
    {76, 111, 0x153},
    {77, 107, 0x14F},
    {78, 109, 0x151},
    // Right, Left, Down, Up.
    {79, 106, 0x14D},
    {80, 105, 0x14B},
    {81, 108, 0x150},
    {82, 103, 0x148},
    // NumLock and the numeric keypad: / * - + Enter, 1 to 9, 0 and the point.
    {83, 69, 0x145},
    {84, 98, 0x135},
    {85, 55, 0x37},
    {86, 74, 0x4A},
    {87, 78, 0x4E},
    {88, 96, 0x11C},
    {89, 79, 0x4F},
    {90, 80, 0x50},
    {91, 81, 0x51},
    {92, 75, 0x4B},
    {93, 76, 0x4C},
    {94, 77, 0x4D},
    {95, 71, 0x47},
    {96, 72, 0x48},
    {97, 73, 0x49},
    {98, 82, 0x52},
    {99, 83, 0x53},
    // F13 to F24.
    {104, 183, 0x64},
    {105, 184, 0x65},
    {106, 185, 0x66},
    {107, 186, 0x67},
    {108, 187, 0x68},
    {109, 188, 0x69},
    {110, 189, 0x6A},
    {111, 190, 0x6B},
    {112, 191, 0x6C},
    {113, 192, 0x6D},
    {114, 193, 0x6E},
    {115, 194, 0x76},
};

// X key codes are evdev key codes moved up by 8, the lowest key code X has.
constexpr quint32 kXKeyCodeOffset = 8;

template <typename Field> quint16 usageWhere(Field field, quint32 code)
{
    if (code == 0)
        return 0;
    for (const Position &position : kPositions) {
        if (position.*field == code)
            return position.usage;
    }
    return 0;
}

const Position *positionOf(quint16 usage)
{
    for (const Position &position : kPositions) {
        if (position.usage == usage)
            return &position;
    }
    return nullptr;
}

} // namespace

quint16 KeyPositionTable::usageFromEvdev(quint32 evdevCode)
{
    return usageWhere(&Position::evdev, evdevCode);
}

quint16 KeyPositionTable::usageFromWindowsScanCode(quint32 scanCode)
{
    return usageWhere(&Position::windows, scanCode);
}

quint16 KeyPositionTable::usageFromScanCode(Scheme scheme, quint32 nativeScanCode)
{
    switch (scheme) {
    case Scheme::XKeyCode:
        return nativeScanCode > kXKeyCodeOffset ? usageFromEvdev(nativeScanCode - kXKeyCodeOffset) : 0;
    case Scheme::WindowsScanCode:
        return usageFromWindowsScanCode(nativeScanCode);
    case Scheme::None:
        break;
    }
    return 0;
}

quint32 KeyPositionTable::evdevFromUsage(quint16 usage)
{
    const Position *position = positionOf(usage);
    return position ? position->evdev : 0;
}

quint32 KeyPositionTable::windowsScanCodeFromUsage(quint16 usage)
{
    const Position *position = positionOf(usage);
    return position ? position->windows : 0;
}
