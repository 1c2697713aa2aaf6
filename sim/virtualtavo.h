#pragma once

#include "model/tavoconfigdatanode.h"

#include <hidapi.h>

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QString>

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

// A model of the keypad behind the hidapi C functions that this library
// exports (see hidapiexports.cpp). It stores three configurations of 29
// rows and the active slot, and updates them from the frames it receives as
// the device does: a key record of slot code b << 8 | a goes to row 3b + a,
// a name record to row 0, a settings record to row 28; a select frame
// changes the active slot; a read-row request chooses the row that the next
// reply carries; a factory reset restores the factory contents and drops
// the device off the bus for a while.
//
// Every frame is checked (21 bytes, report ID 0x54, 0x5A, checksum);
// a malformed one is refused like a stalled transfer and counted. Every
// call is kept in a trace with steady-clock time stamps.
//
// Two platforms are modelled. Windows (the default): one entry per
// top-level collection, each with its own path, the configuration
// collection named by a collection marker in its path. Linux: what the
// hidraw backend lists, one device node per USB interface (one node in all
// over Bluetooth) at /dev/hidrawN, every top-level collection of a node
// listed under the node's path, the receiver's serial string on each of its
// nodes and the Bluetooth address as the serial number over Bluetooth. A
// feature report on a node without the configuration collection fails as
// the kernel fails it for a report the device does not know.
//
// The storage can be kept in a file (TAVOKIT_SIM's state=<file>), so that
// several processes of the demo program meet the same keypad one after
// another, as with the real one: it is read when the setting is given and
// written after every frame that changes it. The frames it accepts can be
// written down in a file too (trace=<file>), for a program that measures
// another one: a line each, the steady clock's time in nanoseconds (the
// same clock in every process) and the frame in hex.
//
// Faults can be asked for: a failing send or receive, a short reply, an
// unplug after a number of reports, a record dropped without a word,
// hid_init failing, a configuration interface without collection marker,
// every open refused for lack of permission. hid_error gives texts of the form the hidraw backend gives.
//
// Thread-safe: the device link calls it from worker threads.
class VirtualTavo
{
public:
    using Clock = std::chrono::steady_clock;

    enum class Link { Bluetooth, Receiver };
    // Full: the reply carries the row as stored (byte 0 is the report ID).
    // Short: every byte one place earlier, as the receiver answers.
    enum class Layout { Full, Short };
    enum class PathStyle { Windows, Linux };
    enum class Op { Init, Exit, Enumerate, Open, Close, Send, Get };

    struct TraceEntry
    {
        Clock::time_point time;
        Op op = Op::Init;
        // Send: the bytes given; Get: the bytes returned; Open: the path.
        QByteArray data;
        // The path the handle was opened on (Open, Close, Send, Get).
        QByteArray path;
        int result = 0;
        // Why a call failed or a frame was refused or ignored; empty otherwise.
        QString note;
    };

    static constexpr unsigned short kVendorId = 0x1915;
    static constexpr unsigned short kBluetoothProductId = 0x1C00;
    static constexpr unsigned short kReceiverProductId = 0x1C01;
    static constexpr int kFrameSize = 21;
    static constexpr int kRowSize = 20;
    static constexpr int kRows = 29;
    static constexpr int kSlots = 3;
    static constexpr int kDefaultResetOfflineMs = 3000;
    // The serial number that Linux reports for the keypad over Bluetooth:
    // the Bluetooth address.
    static constexpr const char *kBluetoothAddress = "d4:3b:04:a1:5e:27";

    static VirtualTavo &instance();

    // Back to the defaults: factory contents on slot 0, only Bluetooth
    // present, Bluetooth answering in the full layout and the receiver in
    // the short one, Windows-like paths, no faults, an empty trace. The
    // environment variable is not read again.
    void reset();
    // Applies a comma-separated list such as "receiver,short,plug-after=5000"
    // (the format of TAVOKIT_SIM, read once when the keypad is first used).
    // Returns the words it did not understand.
    QStringList configure(const QString &setting);

    // Presence on the bus.
    void setPresent(Link link, bool present);
    bool isOnBus(Link link) const;
    // Present, but reachable only after ms.
    void plugInAfter(Link link, int ms);
    // After n more feature reports (sent or received) the device leaves
    // every bus it is on; 0 unplugs it now, -1 cancels.
    void unplugAfterReports(int n);
    // How long the device stays off the bus after a factory reset.
    void setResetOfflineMs(int ms);
    // The next record for this row of a slot (0 the name, 3 * button +
    // action a key slot, 28 the settings) is taken like any other frame and
    // then not stored, as the keypad ignores a frame whose checksum it finds
    // wrong without telling. Once; -1 cancels.
    void dropRecordForRow(int row);

    // Reply layouts: per link, overridden per slot and row (row -1: every row of the slot).
    void setLayout(Link link, Layout layout);
    void setRowLayout(int slot, int row, Layout layout);
    void clearRowLayouts();

    // Faults. The (after + 1)-th send or receive from now fails; persistent
    // makes every later one fail too. -1 cancels.
    void failSend(int after, bool persistent = false);
    void failGet(int after, bool persistent = false);
    // The (after + 1)-th reply from now delivers only length bytes and
    // leaves junk (0xEE) in the rest of the caller's buffer.
    void shortReply(int after, int length);
    void setInitFails(bool fails);
    // The configuration interface's path carries no collection marker;
    // only its serial number "TAVOL" identifies it (Windows paths).
    void setMarkerlessInterface(bool markerless);
    // Windows: a path per collection; Linux: hidraw nodes (see above).
    void setPathStyle(PathStyle style);
    // Keeps the storage (three slots and the active one) in this file:
    // reads it now when it holds a keypad's storage and writes it after
    // every change. Empty: kept in memory only. False when the file holds
    // something else (the storage stays as it was).
    bool setStateFile(const QString &path);
    // Appends a line to this file for every frame accepted from now on.
    void setFrameLog(const QString &path);
    // Every open fails as it does for a user who may not open the node.
    void setOpenDenied(bool denied);
    // hid_enumerate returns every device it knows, a foreign one among them,
    // whatever IDs are asked for (the link must skip what does not match).
    void setIgnoreEnumerationFilter(bool ignore);

    // Storage.
    int activeSlot() const;
    void setActiveSlot(int slot);
    // One stored row (20 bytes, as written: byte 0 the report ID).
    QByteArray row(int slot, int row) const;
    void setRow(int slot, int row, const QByteArray &bytes);
    // Stores a whole configuration in the slot, as a complete write would.
    void setConfiguration(int slot, const TAVO_CONFIG_DATA_NODE &config);
    // The stored configuration: name, slot number, the 27 slots, duration
    // and Mac mode (without the settings row's extra map entry).
    TAVO_CONFIG_DATA_NODE configuration(int slot) const;
    // The factory contents, one per slot.
    static QList<TAVO_CONFIG_DATA_NODE> factoryConfigurations();

    // Observation.
    QList<TraceEntry> trace() const;
    void clearTrace();
    // The frames the device accepted, in order.
    QList<QByteArray> acceptedFrames() const;
    int refusedFrames() const;
    int openHandles() const;

    // The paths that hid_enumerate would list for the keypad now, each once,
    // in the order of the list.
    QList<QByteArray> keypadPaths() const;
    // The path of the node (or collection) that speaks the configuration
    // protocol on a link, empty when the link is not on the bus.
    QByteArray configurationPath(Link link) const;

    // The hidapi side, called by the exported C functions.
    int hidInit();
    int hidExit();
    hid_device_info *hidEnumerate(unsigned short vendorId, unsigned short productId);
    static void hidFreeEnumeration(hid_device_info *devices);
    hid_device *hidOpenPath(const char *path);
    hid_device *hidOpen(unsigned short vendorId, unsigned short productId, const wchar_t *serialNumber);
    void hidClose(hid_device *device);
    int hidSendFeatureReport(hid_device *device, const unsigned char *data, size_t length);
    int hidGetFeatureReport(hid_device *device, unsigned char *data, size_t length);
    // The last error of a handle, or with none the last error of an open.
    const wchar_t *hidError(hid_device *device);

    VirtualTavo(const VirtualTavo &) = delete;
    VirtualTavo &operator=(const VirtualTavo &) = delete;

private:
    using Row = std::array<uint8_t, kRowSize>;
    using Slot = std::array<Row, kRows>;

    struct LinkState
    {
        bool present = false;
        Clock::time_point reachableFrom;
        // Raised whenever the device leaves the bus: older handles are dead.
        quint64 generation = 0;
        Layout layout = Layout::Full;
    };

    enum class Interface { Configuration, Other, Foreign };

    struct Endpoint
    {
        QByteArray path;
        unsigned short vendorId = 0;
        unsigned short productId = 0;
        QString serial;
        int link = 0;
        Interface kind = Interface::Other;
        int usagePage = 0;
        int usage = 0;
        int interfaceNumber = 0;
    };

    struct Countdown
    {
        int remaining = -1;
        bool persistent = false;
        bool firing = false;
        // True when this call is the one that fails.
        bool tick();
    };

    VirtualTavo();

    void resetLocked();
    QStringList configureLocked(const QString &setting);
    bool onBusLocked(int link, Clock::time_point now) const;
    void dropOffBusLocked(Clock::duration offline, bool unplug);
    QList<Endpoint> endpointsLocked() const;
    QList<Endpoint> windowsEndpointsLocked(Clock::time_point now) const;
    QList<Endpoint> linuxEndpointsLocked(Clock::time_point now) const;
    void record(Op op, const QByteArray &data, int result, const QString &note = QString(),
                const QByteArray &path = QByteArray());
    void setDeviceErrorLocked(hid_device *device, const char *operation, int error);
    bool handleAliveLocked(const hid_device *device) const;
    void countReportLocked();
    QString applyFrameLocked(const uint8_t *frame);
    void storeConfigurationLocked(int slot, const TAVO_CONFIG_DATA_NODE &config);
    Layout layoutForLocked(int link, int slot, int row) const;
    bool loadStateLocked();
    void saveStateLocked() const;

    mutable QMutex m_mutex;
    std::array<LinkState, 2> m_links;
    std::array<Slot, kSlots> m_slots{};
    int m_activeSlot = 0;
    int m_requestedRow = 0;
    QMap<QPair<int, int>, Layout> m_rowLayouts;
    PathStyle m_pathStyle = PathStyle::Windows;
    bool m_markerless = false;
    bool m_ignoreFilter = false;
    bool m_initFails = false;
    bool m_openDenied = false;
    QString m_stateFile;
    QString m_frameLog;
    // What hid_error(NULL) gives: the outcome of the last open.
    std::wstring m_globalError;
    int m_resetOfflineMs = kDefaultResetOfflineMs;
    int m_unplugAfter = -1;
    int m_dropRow = -1;
    Countdown m_sendFault;
    Countdown m_getFault;
    Countdown m_shortReply;
    int m_shortLength = 0;
    QList<TraceEntry> m_trace;
    int m_refused = 0;
    int m_openHandles = 0;
    quint64 m_nextHandleId = 1;
};
