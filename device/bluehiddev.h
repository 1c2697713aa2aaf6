#pragma once

#include "device/tavodatas.h"
#include "model/tavoconfigdatanode.h"

#include <QList>
#include <QObject>

#include <cstdint>

// The link to the keypad. It owns the open device handle and the protocol
// buffers, reads and writes the three stored configurations through 21-byte
// feature reports, and tells with hidDevConnected whether the device is
// usable: true after a successful open, false whenever the open or any
// device operation fails. When the keypad is there but this user may not
// open it, hidDevAccessDenied comes just before that false.
//
// There is no lock: the callers run one device operation at a time (reads,
// writes and the factory reset on a worker thread) and call hidDevStart only
// while no operation runs.
class BlueHidDev : public QObject
{
    Q_OBJECT

public:
    // Frame and buffer geometry.
    static constexpr int kFrameSize = 21;
    static constexpr int kRowSize = 20;
    static constexpr int kRowsPerConfig = 29;
    static constexpr int kConfigBytes = kRowSize * kRowsPerConfig; // 580
    static constexpr int kConfigBufferSize = 630;
    static constexpr int kSnapshotBufferSize = 1890;
    static constexpr int kSlotCount = 3;
    static constexpr int kTextBytes = 14;

    // Record types (byte 2 of a frame); 0 to 8 are the key records of the
    // buttons A to H and S.
    static constexpr uint8_t kSelectSlot = 0x09;
    static constexpr uint8_t kNameRecord = 0x0A;
    static constexpr uint8_t kSettingsRecord = 0x0B;
    static constexpr uint8_t kReadRow = 0x0C;
    static constexpr uint8_t kFactoryReset = 0x0D;

    // The keypad's identity.
    static constexpr unsigned short kVendorId = 0x1915;
    static constexpr unsigned short kBluetoothProductId = 0x1C00;

    // The device needs a pause before every report sent to it and before
    // every reply requested from it.
    static constexpr int kPacingMs = 15;
    // How long the factory reset waits for the device to restart.
    static constexpr int kResetWaitMs = 10000;
    // The long-press duration a settings row holding 0 stands for, as a
    // reply in the full layout reads it.
    static constexpr quint16 kDefaultDuration = 200;

    explicit BlueHidDev(QObject *parent = nullptr);
    ~BlueHidDev() override;

    // Opens the device anew (closing the handle held) and emits the outcome.
    void hidDevStart();
    // Asks the open device for row 0. When it does not answer (it went away
    // while the computer slept, say) emits hidDevConnected(false).
    bool verifyHidDev();
    // The system path of the node opened by the last successful
    // hidDevStart, empty when none is open.
    QString openNode() const { return m_openNode; }

    // Reads the three stored configurations, the active one first, and
    // appends them to configs. Leaves the device on the slot it was on.
    bool readHidDevConfig(QList<TAVO_CONFIG_DATA_NODE> &configs);
    // Writes config into slot 0, 1 or 2; the device is on that slot afterwards.
    bool writeHidDevConfig(int slot, TAVO_CONFIG_DATA_NODE config);
    // Reads the 29 rows of slot 0, 1 or 2 into config, as readHidDevConfig
    // reads each slot. Leaves the device on the slot it was on.
    bool readHidDevSlot(int slot, TAVO_CONFIG_DATA_NODE &config);
    // Makes slot 0, 1 or 2 the active one.
    bool setActiveCfg(int slot);
    // Restores the factory settings and waits for the device to restart.
    bool setFactoryReSet();

    // Frame level. Each pauses as the device needs before it talks to it.
    // Requests one row of the slot the device is on; the reply is left in
    // the report buffer, bytes not received read as zero.
    bool tavo_hid_get_button_feature_single(tavo_datas &datas, int row);
    // Reads the 29 rows of the slot the device is on into the configuration buffer.
    bool tavo_hid_get_button_feature_all(tavo_datas &datas);
    // Reads the three slots, the active one first, into the snapshot buffer.
    bool tavo_hid_get_three_feature(tavo_datas &datas);
    // Builders: each returns the result of the send (21, or -1 on failure).
    int tavo_hid_set_act_cfg_feature(tavo_datas &datas, int slot);
    int tavo_hid_set_act_feature_desc(tavo_datas &datas);
    int tavo_hid_set_cmd_feature(tavo_datas &datas, uint32_t a, uint32_t b);

    // The sum of bytes 1 to 19 of a frame, modulo 256.
    static uint8_t checksum(const unsigned char *frame);
    // Decodes the 29 rows of one stored configuration (20-byte stride); each
    // row in the layout its first byte names.
    static TAVO_CONFIG_DATA_NODE decodeConfiguration(const unsigned char *rows);
    // The slot a reply to the request for row 0 names.
    static int slotOfNameRow(const unsigned char *row);
    // The rows of a slot (0 the name, 3 * button + action for a key slot,
    // 28 the settings) in which stored, the slot as read back, differs from
    // sent as a write leaves it on the keypad: names and comments cut to
    // their first 14 bytes, modifiers and key codes to 8 bits, Mac mode a
    // flag. A duration of 0 reads back as the keypad's default of 200 over
    // Bluetooth, and matches either. Ascending; empty when they agree.
    static QList<int> differingRows(const TAVO_CONFIG_DATA_NODE &sent, const TAVO_CONFIG_DATA_NODE &stored);

    // The pauses are the device's needs; tests of the layers above may
    // shorten them. Process-wide.
    static void setPacingMs(int ms);
    static int pacingMs();
    static void setResetWaitMs(int ms);
    static int resetWaitMs();

    bool isOpen() const { return m_device != nullptr; }

signals:
    void hidDevConnected(bool connected);
    // The keypad's node exists but may not be opened by this user: node is
    // its path, error the library's text. Emitted before hidDevConnected(false).
    void hidDevAccessDenied(const QString &node, const QString &error);

private:
    // The start of an operation on one slot: the device open, the slot one of
    // the three, and row 0 asked for (the slot it names in the report
    // buffer). False when any of that fails; a lost device is reported.
    bool beginSlotOperation(int slot, tavo_datas &datas);
    // Requests a row after pausesBefore pauses; the reply lands in the report buffer.
    bool requestRow(tavo_datas &datas, int row, int pausesBefore);
    int sendFrame(hid_device *device, const unsigned char *frame, int pauses);
    static void pause(int times = 1);

    hid_device *m_device = nullptr;
    QString m_openNode;
    // The last read-row request sent, then its reply.
    unsigned char m_reportBuffer[kFrameSize] = {};
    // The 29 rows of the last slot read.
    unsigned char m_configBuffer[kConfigBufferSize] = {};
    // The three slots of the last full read, the active one first.
    unsigned char m_snapshotBuffer[kSnapshotBufferSize] = {};
};
