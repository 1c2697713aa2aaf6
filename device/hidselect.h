#pragma once

#include <hidapi.h>

#include <cwchar>

// Finding and opening the keypad's configuration collection on top of
// hidapi. The library has a hid_open of its own; ours lives in this
// namespace.
namespace TavoHid {

// How the last open was attempted: 0 before the first open, 1 Bluetooth,
// 2 the 2.4 GHz receiver. Set by hid_open before each attempt, so it is 2
// after a failed open. The replies of the device differ slightly between
// the two.
int connectMode();
void setConnectMode(int mode);

// Tries Bluetooth (mode 1) first and the receiver (mode 2) second. Always
// called with the Bluetooth product ID; the receiver's is one more. The
// handle belongs to the caller, who closes it with hid_close.
hid_device *hid_open(unsigned short vendorId, unsigned short productId, const wchar_t *serialNumber);

// Opens the configuration collection for one connection mode: the first
// interface of that vendor and product whose path carries the mode's
// collection marker, or failing that an interface whose serial number
// equals the given one.
hid_device *hid_open_mode(unsigned short vendorId, unsigned short productId, const wchar_t *serialNumber, int mode);

} // namespace TavoHid
