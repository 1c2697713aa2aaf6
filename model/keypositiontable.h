#pragma once

#include <QtGlobal>

// Where a key sits on the keyboard. The keypad sends USB HID keyboard usages,
// and a usage names a key's position, not its letter: the computer turns the
// position into a character with its own keyboard layout. This table joins
// every usage the keypad's vocabulary knows with the codes that the platforms
// give a pressed key for the same position:
// - Linux evdev key codes; X11 and Wayland report them plus 8 as the key
//   event's native scan code (the X key code);
// - the scan codes of Windows (set 1, the extended E0 keys with 0x100 added,
//   as a key message reports them).
class KeyPositionTable
{
public:
    // How a key event's native scan code names the position.
    enum class Scheme {
        None,           // the platform tells no position
        XKeyCode,       // X key code: evdev key code + 8
        WindowsScanCode // set-1 scan code, 0x100 for the extended keys
    };

    // 0 when the position has no usage in the vocabulary.
    static quint16 usageFromEvdev(quint32 evdevCode);
    static quint16 usageFromWindowsScanCode(quint32 scanCode);
    static quint16 usageFromScanCode(Scheme scheme, quint32 nativeScanCode);

    // 0 when the usage is not in the vocabulary. The usage 50 (the key
    // beside Enter on ISO keyboards) shares its position with 49.
    static quint32 evdevFromUsage(quint16 usage);
    static quint32 windowsScanCodeFromUsage(quint16 usage);
};
