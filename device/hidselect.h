#pragma once

#include <hidapi.h>

#include <QByteArray>
#include <QList>
#include <QString>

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

// What an attempt to open the keypad came to, for those who need more
// than the handle.
struct OpenResult
{
    enum class Outcome {
        // No node of the keypad could be opened and none refused us.
        NotFound,
        // A node of the keypad exists but this user may not open it.
        AccessDenied,
        Opened,
    };
    Outcome outcome = Outcome::NotFound;
    // The node opened, or the node refused.
    QByteArray node;
    // The library's text for the refusal.
    QString error;
};

// Tries Bluetooth (mode 1) first and the receiver (mode 2) second. Always
// called with the Bluetooth product ID; the receiver's is one more. The
// handle belongs to the caller, who closes it with hid_close.
hid_device *hid_open(unsigned short vendorId, unsigned short productId, const wchar_t *serialNumber,
                     OpenResult *result = nullptr);

// Opens the configuration collection for one connection mode.
//
// Where the system names collections in its device paths (Windows), the
// first interface of that vendor and product whose path carries the mode's
// collection marker, or failing that an interface whose serial number
// equals the given one.
//
// Where no path of the keypad names a collection (Linux hidraw nodes, one
// node per interface with all its collections), the serial number decides
// nothing: the keypad's nodes are asked, one at a time, for row 0 (nodes
// with a vendor-defined collection first), and the first node that answers
// in the keypad's protocol is the one.
hid_device *hid_open_mode(unsigned short vendorId, unsigned short productId, const wchar_t *serialNumber, int mode,
                          OpenResult *result = nullptr);

// The order in which the nodes of one vendor and product are tried when no
// path names a collection: each path once, the nodes that list a
// vendor-defined collection (usage page 0xFF00 and up) first, then the
// others, each group in the order of the list.
QList<QByteArray> probeOrder(const hid_device_info *devices, unsigned short vendorId, unsigned short productId);

// True when a failed hid_open_path on path failed for lack of permission:
// the library's error text says so, or the system refuses this user the
// node.
bool isPermissionError(const QString &libraryError, const QByteArray &path);

} // namespace TavoHid
