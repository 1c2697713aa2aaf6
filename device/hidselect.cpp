#include "device/hidselect.h"

#include "device/tavoframe.h"

#include <QDebug>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace TavoHid {

namespace {

// Written by hid_open on the GUI thread, read by the device operations on
// worker threads after the open has finished.
std::atomic<int> g_connectMode{0};

// Substrings of the system path that name the configuration collection.
constexpr const char *kBluetoothMarker = "&col05#";
constexpr const char *kReceiverMarker = "&col04#";
// What every collection marker starts with.
constexpr const char *kCollectionMarker = "&col";
// Usage pages from here on are the vendor's own.
constexpr unsigned short kVendorDefinedUsagePage = 0xFF00;

QString idText(unsigned short productId, unsigned short vendorId)
{
    return QString::asprintf("%x&%x", static_cast<unsigned>(productId), static_cast<unsigned>(vendorId));
}

bool isKeypadEntry(const hid_device_info *info, unsigned short vendorId, unsigned short productId)
{
    return info->vendor_id == vendorId && info->product_id == productId;
}

QString libraryErrorText()
{
    const wchar_t *text = ::hid_error(nullptr);
    return text ? QString::fromWCharArray(text) : QString();
}

hid_device *markOpened(hid_device *handle, const char *path, OpenResult *result)
{
    if (handle) {
        result->outcome = OpenResult::Outcome::Opened;
        result->node = QByteArray(path);
        result->error.clear();
    }
    return handle;
}

// Opens a path; when that fails for lack of permission, notes the refusal
// (the first of the attempt) in result.
hid_device *openPath(const char *path, OpenResult *result)
{
    hid_device *handle = ::hid_open_path(path);
    if (handle)
        return handle;
    const QString error = libraryErrorText();
    if (isPermissionError(error, QByteArray(path))) {
        qDebug().noquote() << QStringLiteral("no permission to open %1: %2").arg(QString::fromLocal8Bit(path), error);
        if (result->outcome == OpenResult::Outcome::NotFound) {
            result->outcome = OpenResult::Outcome::AccessDenied;
            result->node = QByteArray(path);
            result->error = error;
        }
    }
    return nullptr;
}

// The marker rule: the first interface whose path carries the mode's
// marker, else the first whose serial number matches (any interface when
// none is given).
hid_device *openByMarker(const hid_device_info *devices, unsigned short vendorId, unsigned short productId,
                         const wchar_t *serialNumber, const char *marker, OpenResult *result)
{
    for (const hid_device_info *info = devices; info; info = info->next) {
        if (!isKeypadEntry(info, vendorId, productId))
            continue;
        const bool take = (marker && info->path && std::strstr(info->path, marker)) || !serialNumber ||
                          (info->serial_number && std::wcscmp(info->serial_number, serialNumber) == 0);
        if (take)
            return info->path ? markOpened(openPath(info->path, result), info->path, result) : nullptr;
    }
    return nullptr;
}

bool listsVendorCollection(const hid_device_info *devices, const QByteArray &path)
{
    for (const hid_device_info *info = devices; info; info = info->next) {
        if (info->path && path == info->path && info->usage_page >= kVendorDefinedUsagePage)
            return true;
    }
    return false;
}

// The probe rule: the first node that answers the request for row 0 in the
// keypad's protocol. Only that request goes to a node that may not be the
// keypad's configuration node; every node that does not answer is closed.
hid_device *openByProbe(const hid_device_info *devices, unsigned short vendorId, unsigned short productId,
                        OpenResult *result)
{
    const QList<QByteArray> order = probeOrder(devices, vendorId, productId);
    QStringList silent;
    for (const QByteArray &path : order) {
        hid_device *handle = openPath(path.constData(), result);
        if (!handle)
            continue;
        unsigned char reply[TavoFrame::kSize] = {};
        if (TavoFrame::exchangeRow(handle, reply, 0) == TavoFrame::Exchange::Ok && TavoFrame::isProtocolReply(reply)) {
            qDebug().noquote() << QStringLiteral("hidraw node chosen: %1 (answers the configuration request; %2; "
                                                 "node %3 of %4 tried)")
                                      .arg(QString::fromLocal8Bit(path),
                                           listsVendorCollection(devices, path)
                                               ? QStringLiteral("lists a vendor-defined collection")
                                               : QStringLiteral("lists no vendor-defined collection"))
                                      .arg(silent.size() + 1)
                                      .arg(order.size());
            return markOpened(handle, path.constData(), result);
        }
        silent.append(QString::fromLocal8Bit(path));
        ::hid_close(handle);
    }
    if (!silent.isEmpty())
        qDebug().noquote() << "no hidraw node answers the configuration request:" << silent.join(QLatin1Char(' '));
    return nullptr;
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

hid_device *hid_open(unsigned short vendorId, unsigned short productId, const wchar_t *serialNumber, OpenResult *result)
{
    OpenResult bluetooth;
    setConnectMode(1);
    if (hid_device *handle = hid_open_mode(vendorId, productId, serialNumber, 1, &bluetooth)) {
        qDebug() << "bluetooth connected " << connectMode() << "-" << idText(productId, vendorId);
        if (result)
            *result = bluetooth;
        return handle;
    }

    OpenResult receiver;
    setConnectMode(2);
    hid_device *handle = hid_open_mode(vendorId, productId, serialNumber, 2, &receiver);
    if (!handle)
        qDebug() << "handle==NULL";
    if (result) {
        // A refusal on either way is worth telling when neither way opened.
        *result = handle || receiver.outcome == OpenResult::Outcome::AccessDenied ? receiver : bluetooth;
    }
    return handle;
}

hid_device *hid_open_mode(unsigned short vendorId, unsigned short productId, const wchar_t *serialNumber, int mode,
                          OpenResult *result)
{
    if (mode == 2) {
        // Written before anything is tried, so it also appears when the
        // receiver is absent.
        qDebug() << "2.4g connected " << connectMode() << "-"
                 << idText(static_cast<unsigned short>(productId + 1), vendorId);
        productId = static_cast<unsigned short>(productId + 1);
    }
    const char *marker = mode == 1 ? kBluetoothMarker : (mode == 2 ? kReceiverMarker : nullptr);

    OpenResult local;
    OpenResult &outcome = result ? *result : local;
    outcome = OpenResult();

    hid_device_info *devices = ::hid_enumerate(vendorId, productId);
    bool collectionsNamed = false;
    for (const hid_device_info *info = devices; info; info = info->next) {
        if (isKeypadEntry(info, vendorId, productId) && info->path && std::strstr(info->path, kCollectionMarker))
            collectionsNamed = true;
    }
    hid_device *handle = collectionsNamed ? openByMarker(devices, vendorId, productId, serialNumber, marker, &outcome)
                                          : openByProbe(devices, vendorId, productId, &outcome);
    ::hid_free_enumeration(devices);
    return handle;
}

QList<QByteArray> probeOrder(const hid_device_info *devices, unsigned short vendorId, unsigned short productId)
{
    QList<QByteArray> vendorNodes;
    QList<QByteArray> otherNodes;
    for (const hid_device_info *info = devices; info; info = info->next) {
        if (!isKeypadEntry(info, vendorId, productId) || !info->path)
            continue;
        const QByteArray path(info->path);
        if (vendorNodes.contains(path) || otherNodes.contains(path))
            continue;
        if (listsVendorCollection(devices, path))
            vendorNodes.append(path);
        else
            otherNodes.append(path);
    }
    return vendorNodes + otherNodes;
}

bool isPermissionError(const QString &libraryError, const QByteArray &path)
{
    // The library words the system's own error text into its message, in
    // the language the program runs in.
    for (int code : {EACCES, EPERM}) {
        const QString text = QString::fromLocal8Bit(std::strerror(code));
        if (!text.isEmpty() && libraryError.contains(text, Qt::CaseInsensitive))
            return true;
    }
#ifdef Q_OS_UNIX
    // Whatever the library said, the node may tell.
    if (path.startsWith('/') && ::access(path.constData(), R_OK | W_OK) != 0)
        return errno == EACCES || errno == EPERM;
#else
    Q_UNUSED(path);
#endif
    return false;
}

} // namespace TavoHid
