#include "device/bluehiddev.h"

#include "device/hidselect.h"
#include "device/tavoframe.h"
#include "model/textlimit.h"

#include <QByteArray>
#include <QDebug>
#include <QString>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstring>


namespace {

constexpr unsigned char kReportId = TavoFrame::kReportId;
constexpr int kTextOffset = 6;

std::atomic<int> g_resetWaitMs{BlueHidDev::kResetWaitMs};

// A row in the full layout starts with the report ID; in the short layout
// every field sits one byte earlier.
int layoutShift(const unsigned char *row)
{
    return row[0] == kReportId ? 0 : 1;
}

// 14 bytes of UTF-8 up to the first zero. A character cut at the end of the
// field reads as one replacement character (the framework would give one
// per byte left over).
QString textField(const unsigned char *bytes)
{
    int length = 0;
    while (length < BlueHidDev::kTextBytes && bytes[length] != 0)
        ++length;

    int lead = length;
    int continuation = 0;
    while (lead > 0 && continuation < 3 && (bytes[lead - 1] & 0xC0) == 0x80) {
        --lead;
        ++continuation;
    }
    if (lead > 0) {
        const unsigned char first = bytes[lead - 1];
        const int needed = (first & 0xE0) == 0xC0 ? 1 : (first & 0xF0) == 0xE0 ? 2 : (first & 0xF8) == 0xF0 ? 3 : -1;
        if (needed > continuation)
            return QString::fromUtf8(reinterpret_cast<const char *>(bytes), lead - 1) +
                   QChar(QChar::ReplacementCharacter);
    }
    return QString::fromUtf8(reinterpret_cast<const char *>(bytes), length);
}

// The UTF-8 form of a name or a comment as far as the device can hold it:
// at most 14 bytes, cut before a character that would not fit whole.
QByteArray deviceText(const QString &text)
{
    return TextLimit::cutToUtf8Bytes(text, BlueHidDev::kTextBytes).toUtf8();
}

void setText(tavo_datas &datas, const QByteArray &bytes)
{
    std::memset(datas.text, 0, sizeof datas.text);
    std::memcpy(datas.text, bytes.constData(), std::min<size_t>(bytes.size(), sizeof datas.text - 1));
}

// Record types that can stand in the key map: the key records of the nine
// buttons and the settings record that a read adds. Anything else would be
// taken by the device as a command (select, rename, read, reset).
bool isStorableRecordType(int type)
{
    return (type >= 0 && type <= 8) || type == BlueHidDev::kSettingsRecord;
}

} // namespace

BlueHidDev::BlueHidDev(QObject *parent) : QObject(parent) {}

BlueHidDev::~BlueHidDev()
{
    if (m_device) {
        ::hid_close(m_device);
        m_device = nullptr;
    }
}

void BlueHidDev::setPacingMs(int ms)
{
    TavoFrame::setPacingMs(ms);
}

int BlueHidDev::pacingMs()
{
    return TavoFrame::pacingMs();
}

void BlueHidDev::setResetWaitMs(int ms)
{
    g_resetWaitMs.store(std::max(0, ms));
}

int BlueHidDev::resetWaitMs()
{
    return g_resetWaitMs.load();
}

void BlueHidDev::pause(int times)
{
    TavoFrame::pause(times);
}

uint8_t BlueHidDev::checksum(const unsigned char *frame)
{
    return TavoFrame::checksum(frame);
}

int BlueHidDev::slotOfNameRow(const unsigned char *row)
{
    // Byte 3 in the full layout (Bluetooth), byte 2 in the short one (the
    // receiver). The row's own layout decides, so that a reply that comes in
    // the other layout is not misread.
    return row[3 - layoutShift(row)];
}

TAVO_CONFIG_DATA_NODE BlueHidDev::decodeConfiguration(const unsigned char *rows)
{
    TAVO_CONFIG_DATA_NODE config;
    // The map is exactly what the rows give.
    config.keys.clear();

    const unsigned char *nameRow = rows;
    const int nameShift = layoutShift(nameRow);
    config.cfgIndex = nameRow[3 - nameShift];
    config.name = textField(nameRow + kTextOffset - nameShift);

    for (int r = 1; r < kRowsPerConfig; ++r) {
        const unsigned char *row = rows + r * kRowSize;
        const int shift = layoutShift(row);
        const quint16 code = static_cast<quint16>(row[2 - shift] << 8 | row[3 - shift]);
        TAVO_KEY_DATA_NODE key;
        key.controlSort = row[4 - shift];
        key.keyValue = row[5 - shift];
        key.comment = textField(row + kTextOffset - shift);
        config.keys.insert(code, key);

        if (r == kRowsPerConfig - 1) {
            // The settings row, read as a key row above as well.
            config.duration = static_cast<quint16>(row[3 - shift] << 8 | row[4 - shift]);
            if (shift == 0 && config.duration == 0)
                config.duration = kDefaultDuration;
            config.macmode = row[5 - shift] != 0 ? 1 : 0;
        }
    }
    return config;
}

QList<int> BlueHidDev::differingRows(const TAVO_CONFIG_DATA_NODE &sent, const TAVO_CONFIG_DATA_NODE &stored)
{
    QList<int> rows;
    if (QString::fromUtf8(deviceText(sent.name)) != stored.name)
        rows << 0;
    for (quint16 code : TAVO_CONFIG_DATA_NODE::slotCodes()) {
        const TAVO_KEY_DATA_NODE want = sent.keys.value(code);
        const TAVO_KEY_DATA_NODE have = stored.keys.value(code);
        if ((want.controlSort & 0xFF) != have.controlSort || (want.keyValue & 0xFF) != have.keyValue ||
            QString::fromUtf8(deviceText(want.comment)) != have.comment)
            rows << 3 * (code >> 8) + (code & 0xFF);
    }
    const bool sameDuration =
        sent.duration == stored.duration || (sent.duration == 0 && stored.duration == kDefaultDuration);
    if (!sameDuration || ((sent.macmode & 0xFF) != 0) != (stored.macmode != 0))
        rows << kRowsPerConfig - 1;
    return rows;
}

int BlueHidDev::sendFrame(hid_device *device, const unsigned char *frame, int pauses)
{
    pause(pauses);
    if (!device)
        return -1;
    return ::hid_send_feature_report(device, frame, kFrameSize);
}

bool BlueHidDev::tavo_hid_get_button_feature_single(tavo_datas &datas, int row)
{
    return requestRow(datas, row, 1);
}

bool BlueHidDev::requestRow(tavo_datas &datas, int row, int pausesBefore)
{
    switch (TavoFrame::exchangeRow(datas.device, m_reportBuffer, row, pausesBefore)) {
    case TavoFrame::Exchange::SendFailed:
        qDebug() << "Unable to send a feature report 1";
        return false;
    case TavoFrame::Exchange::GetFailed:
        qDebug() << "Unable to get a feature report ";
        return false;
    case TavoFrame::Exchange::Ok:
        break;
    }
    return true;
}

bool BlueHidDev::tavo_hid_get_button_feature_all(tavo_datas &datas)
{
    unsigned char rows[kConfigBytes] = {};
    for (int row = 0; row < kRowsPerConfig; ++row) {
        // Each row is followed by a pause, taken together with the pause
        // before the next request.
        if (!requestRow(datas, row, row == 0 ? 1 : 2)) {
            qDebug() << "get single button fail";
            return false;
        }
        std::memcpy(rows + row * kRowSize, m_reportBuffer, kRowSize);
    }
    pause();
    std::memset(m_configBuffer, 0, sizeof m_configBuffer);
    std::memcpy(m_configBuffer, rows, kConfigBytes);
    return true;
}

int BlueHidDev::tavo_hid_set_act_cfg_feature(tavo_datas &datas, int slot)
{
    unsigned char frame[kFrameSize];
    TavoFrame::start(frame, kSelectSlot);
    frame[3] = static_cast<unsigned char>(slot);
    TavoFrame::finish(frame);
    return sendFrame(datas.device, frame, 1);
}

int BlueHidDev::tavo_hid_set_act_feature_desc(tavo_datas &datas)
{
    unsigned char frame[kFrameSize];
    TavoFrame::start(frame, kNameRecord);
    frame[3] = static_cast<unsigned char>(datas.value & 0xFF);
    for (int i = 0; i < kTextBytes && datas.text[i] != 0; ++i)
        frame[kTextOffset + i] = datas.text[i];
    TavoFrame::finish(frame);
    return sendFrame(datas.device, frame, 1);
}

int BlueHidDev::tavo_hid_set_cmd_feature(tavo_datas &datas, uint32_t a, uint32_t b)
{
    const uint32_t cmd = static_cast<uint32_t>(datas.cmd);
    unsigned char frame[kFrameSize];
    TavoFrame::start(frame, static_cast<uint8_t>((cmd >> 8) & 0xFF));
    if (((cmd >> 8) & 0xFFFF) == kSettingsRecord) {
        frame[3] = static_cast<unsigned char>((a >> 8) & 0xFF);
        frame[4] = static_cast<unsigned char>(a & 0xFF);
        frame[5] = static_cast<unsigned char>(b & 0xFF);
    } else {
        frame[3] = static_cast<unsigned char>(cmd & 0xFF);
        frame[4] = static_cast<unsigned char>(static_cast<uint32_t>(datas.ctrl) & 0xFF);
        frame[5] = static_cast<unsigned char>(static_cast<uint32_t>(datas.value) & 0xFF);
    }
    std::memcpy(frame + kTextOffset, datas.text, kTextBytes);
    TavoFrame::finish(frame);
    return sendFrame(datas.device, frame, 2);
}

bool BlueHidDev::tavo_hid_get_three_feature(tavo_datas &datas)
{
    const bool knowActive = tavo_hid_get_button_feature_single(datas, 0);
    int active = 0;
    if (knowActive) {
        qDebug() << "TAVO_CONNECT_MODEL=" << TavoHid::connectMode();
        active = slotOfNameRow(m_reportBuffer);
    }

    unsigned char snapshot[kSlotCount * kConfigBytes] = {};
    for (int group = 0; group < kSlotCount; ++group) {
        // Selecting is not checked: a lost select frame only means that the
        // rows of the slot the device is on are read.
        if (group > 0)
            tavo_hid_set_act_cfg_feature(datas, (active + group) % kSlotCount);
        if (!tavo_hid_get_button_feature_all(datas)) {
            qDebug() << "get button feature all fail";
            return false;
        }
        // When the first request went unanswered, the slot the device is on
        // is the one the first group's name row names; assuming slot 0 would
        // read that slot twice, miss another and leave the device elsewhere.
        if (group == 0 && !knowActive)
            active = slotOfNameRow(m_configBuffer);
        std::memcpy(snapshot + group * kConfigBytes, m_configBuffer, kConfigBytes);
    }
    // Back to the slot the device was on.
    tavo_hid_set_act_cfg_feature(datas, (active + kSlotCount) % kSlotCount);

    std::memset(m_snapshotBuffer, 0, sizeof m_snapshotBuffer);
    std::memcpy(m_snapshotBuffer, snapshot, sizeof snapshot);
    return true;
}

void BlueHidDev::hidDevStart()
{
    if (::hid_init() == -1) {
        qDebug() << "hid init false.";
        emit hidDevConnected(false);
        return;
    }

    if (m_device) {
        ::hid_close(m_device);
        m_device = nullptr;
    }
    TavoHid::OpenResult result;
    m_device = TavoHid::hid_open(kVendorId, kBluetoothProductId, L"TAVOL", &result);
    m_openNode = m_device ? QString::fromLocal8Bit(result.node) : QString();
    if (m_device) {
        qDebug() << "Open TAVOL hid device done.";
        emit hidDevConnected(true);
    } else {
        qDebug() << "Open TAVOL hid device fail.";
        if (result.outcome == TavoHid::OpenResult::Outcome::AccessDenied)
            emit hidDevAccessDenied(QString::fromLocal8Bit(result.node), result.error);
        emit hidDevConnected(false);
    }
}

bool BlueHidDev::verifyHidDev()
{
    tavo_datas datas;
    datas.device = m_device;
    if (!m_device || !tavo_hid_get_button_feature_single(datas, 0)) {
        qDebug() << "tavo does not answer any more";
        emit hidDevConnected(false);
        return false;
    }
    return true;
}

bool BlueHidDev::readHidDevConfig(QList<TAVO_CONFIG_DATA_NODE> &configs)
{
    if (!m_device) {
        emit hidDevConnected(false);
        return false;
    }

    tavo_datas datas;
    datas.device = m_device;
    if (!tavo_hid_get_three_feature(datas)) {
        qDebug() << "tavo_hid_get_three_feature fail";
        emit hidDevConnected(false);
        return false;
    }

    // The rows of the three slots and the zero after them.
    constexpr int kDumpBytes = kSlotCount * kConfigBytes + 1;
    QString dump;
    dump.reserve(kDumpBytes * 3);
    for (int i = 0; i < kDumpBytes; ++i) {
        dump += QString::number(m_snapshotBuffer[i], 16);
        dump += QLatin1Char(',');
    }
    qDebug() << "read afg:" << dump;

    for (int group = 0; group < kSlotCount; ++group)
        configs.append(decodeConfiguration(m_snapshotBuffer + group * kConfigBytes));

    qDebug() << "get hid config count: " << configs.size();
    return true;
}

bool BlueHidDev::writeHidDevConfig(int slot, TAVO_CONFIG_DATA_NODE config)
{
    qDebug() << config.name;

    tavo_datas datas;
    if (!beginSlotOperation(slot, datas))
        return false;
    qDebug() << "current effect config:" << slotOfNameRow(m_reportBuffer);

    if (tavo_hid_set_act_cfg_feature(datas, slot) < 0) {
        qDebug() << "tavo_hid_set_act_cfg_feature failed";
        emit hidDevConnected(false);
        return false;
    }

    datas.value = slot;
    setText(datas, deviceText(config.name));
    if (tavo_hid_set_act_feature_desc(datas) < 0) {
        qDebug() << "tavo_hid_set_act_feature_desc failed";
        emit hidDevConnected(false);
        return false;
    }

    for (auto it = config.keys.cbegin(); it != config.keys.cend(); ++it) {
        const int type = it.key() >> 8;
        if (!isStorableRecordType(type)) {
            qDebug() << "not a key record, not sent:" << it.key();
            continue;
        }
        datas.cmd = it.key();
        datas.ctrl = it.value().controlSort & 0xFF;
        datas.value = it.value().keyValue & 0xFF;
        setText(datas, deviceText(it.value().comment));
        // The settings entry of a record read from the device goes out with
        // duration and Mac mode 0; the settings record below follows it.
        if (tavo_hid_set_cmd_feature(datas, 0, 0) < 0) {
            qDebug() << QStringLiteral("set cmd feature fail.");
            emit hidDevConnected(false);
            return false;
        }
    }

    datas.cmd = kSettingsRecord << 8;
    datas.ctrl = 0;
    datas.value = 0;
    std::memset(datas.text, 0, sizeof datas.text);
    if (tavo_hid_set_cmd_feature(datas, config.duration, config.macmode) < 0) {
        // Both filled at once, so a "%" in the name is never taken for a placeholder.
        qDebug() << QStringLiteral("strName(%1)key(%2)").arg(config.name, QString::number(datas.cmd));
        emit hidDevConnected(false);
        return false;
    }

    qDebug() << "write Hid config finished";
    return true;
}

bool BlueHidDev::beginSlotOperation(int slot, tavo_datas &datas)
{
    if (!m_device) {
        emit hidDevConnected(false);
        return false;
    }
    if (slot < 0 || slot >= kSlotCount) {
        // A caller's mistake, not a lost device: nothing is sent.
        qDebug() << "no such configuration slot:" << slot;
        return false;
    }
    datas.device = m_device;
    if (!tavo_hid_get_button_feature_single(datas, 0)) {
        qDebug() << "hid get button feature single fail";
        emit hidDevConnected(false);
        return false;
    }
    return true;
}

bool BlueHidDev::readHidDevSlot(int slot, TAVO_CONFIG_DATA_NODE &config)
{
    tavo_datas datas;
    if (!beginSlotOperation(slot, datas))
        return false;
    const int was = slotOfNameRow(m_reportBuffer);
    // Selecting is checked here: without it the rows of another slot would
    // be taken for this one's.
    if (was != slot && tavo_hid_set_act_cfg_feature(datas, slot) < 0) {
        qDebug() << "tavo_hid_set_act_cfg_feature failed";
        emit hidDevConnected(false);
        return false;
    }
    if (!tavo_hid_get_button_feature_all(datas)) {
        qDebug() << "get button feature all fail";
        emit hidDevConnected(false);
        return false;
    }
    config = decodeConfiguration(m_configBuffer);
    if (was != slot && was >= 0 && was < kSlotCount)
        tavo_hid_set_act_cfg_feature(datas, was);
    return true;
}

bool BlueHidDev::setActiveCfg(int slot)
{
    if (slot < 0 || slot >= kSlotCount) {
        qDebug() << "no such configuration slot:" << slot;
        return false;
    }
    tavo_datas datas;
    datas.device = m_device;
    if (tavo_hid_set_act_cfg_feature(datas, slot) < 0) {
        emit hidDevConnected(false);
        qDebug() << "set act cfg feature failed";
        return false;
    }
    return true;
}

bool BlueHidDev::setFactoryReSet()
{
    qDebug() << "factory reset";

    tavo_datas datas;
    datas.device = m_device;
    datas.cmd = kFactoryReset << 8;
    if (tavo_hid_set_cmd_feature(datas, 0, 0) < 0) {
        emit hidDevConnected(false);
        qDebug() << "set cmd feature failed";
        return false;
    }
    // The device restarts and drops its connection meanwhile.
    QThread::msleep(static_cast<unsigned long>(resetWaitMs()));
    return true;
}
