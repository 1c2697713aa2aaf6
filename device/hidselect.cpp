#include "device/hidselect.h"

#include <QDebug>
#include <QString>

#include <atomic>
#include <cstring>

namespace TavoHid {

namespace {

// Written by hid_open on the GUI thread, read by the device operations on
// worker threads after the open has finished.
std::atomic<int> g_connectMode{0};

// Substrings of the system path that name the configuration collection.
constexpr const char *kBluetoothMarker = "&col05#";
constexpr const char *kReceiverMarker = "&col04#";

QString idText(unsigned short productId, unsigned short vendorId)
{
    return QString::asprintf("%x&%x", static_cast<unsigned>(productId), static_cast<unsigned>(vendorId));
}

} // namespace

int connectMode()
{
    return g_connectMode.load();
}

void setConnectMode(int mode)
{
    g_connectMode.store(mode);
}

hid_device *hid_open(unsigned short vendorId, unsigned short productId, const wchar_t *serialNumber)
{
    setConnectMode(1);
    if (hid_device *handle = hid_open_mode(vendorId, productId, serialNumber, 1)) {
        qDebug() << "bluetooth connected " << connectMode() << "-" << idText(productId, vendorId);
        return handle;
    }

    setConnectMode(2);
    hid_device *handle = hid_open_mode(vendorId, productId, serialNumber, 2);
    if (!handle)
        qDebug() << "handle==NULL";
    return handle;
}

hid_device *hid_open_mode(unsigned short vendorId, unsigned short productId, const wchar_t *serialNumber, int mode)
{
    if (mode == 2) {
        // Written before anything is tried, so it also appears when the
        // receiver is absent.
        qDebug() << "2.4g connected " << connectMode() << "-"
                 << idText(static_cast<unsigned short>(productId + 1), vendorId);
        productId = static_cast<unsigned short>(productId + 1);
    }
    const char *marker = mode == 1 ? kBluetoothMarker : (mode == 2 ? kReceiverMarker : nullptr);

    hid_device_info *devices = ::hid_enumerate(vendorId, productId);
    hid_device *handle = nullptr;
    for (const hid_device_info *info = devices; info; info = info->next) {
        if (info->vendor_id != vendorId || info->product_id != productId)
            continue;
        if (marker && info->path && std::strstr(info->path, marker)) {
            handle = ::hid_open_path(info->path);
            break;
        }
        if (!serialNumber) {
            if (info->path)
                handle = ::hid_open_path(info->path);
            break;
        }
        if (info->serial_number && std::wcscmp(info->serial_number, serialNumber) == 0) {
            if (info->path)
                handle = ::hid_open_path(info->path);
            break;
        }
    }
    ::hid_free_enumeration(devices);
    return handle;
}

} // namespace TavoHid
