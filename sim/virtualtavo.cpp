/*
 * Simulates a keypad behind the hidapi calls: it lists endpoints in a Windows or Linux path style,
 * opens handles on them, and stores accepted feature-report frames into per-slot rows that later
 * feature-report reads return. One instance holds all state under m_mutex; methods that touch that
 * state lock it and then call the *Locked helpers, which expect the lock already held. A handle
 * keeps the generation its link had at open, and anything that unplugs, resets or replugs a link
 * moves that generation on, so older handles fail as gone. Tests steer it through fault
 * countdowns, layouts and presence switches and read back a trace of every call; a state file and
 * a frame log can keep rows and accepted frames on disk.
 */
#include "sim/virtualtavo.h"

#include <QDebug>
#include <QFile>
#include <QMutexLocker>
#include <QSaveFile>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cwchar>

// The handle the exported hidapi functions hand out.
struct hid_device_
{
    // Taken from m_nextHandleId at open, which resetLocked leaves alone, so each handle of this
    // instance gets its own number.
    quint64 id = 0;
    // Index into m_links of the link the opened path belongs to; handleAliveLocked checks that
    // link.
    int link = 0;
    // An Interface value stored as int: Configuration when any collection at the path carries the
    // configuration protocol, otherwise the kind of the first matching endpoint. Only
    // Configuration handles get past the first check of a feature-report call.
    int kind = 0;
    // The link's generation at open. Once the link's generation moves on, the handle counts as
    // gone even if the link is back on the bus.
    quint64 generation = 0;
    // The opened path, repeated in every trace entry made for this handle.
    QByteArray path;
    // What hid_error gives for this handle.
    std::wstring lastError;
};

namespace {

// Byte 0 of every frame and stored row; a read whose buffer does not start with it is refused.
constexpr uint8_t kReportId = 0x54;
// Byte 1 of every frame sent; a send without it is refused.
constexpr uint8_t kMarker = 0x5A;
// Record types in byte 2 of a frame. Types 0 to 8 are button records; these select the slot, write
// the name or settings row, or pick the row the next read returns.
constexpr uint8_t kSelectSlot = 0x09;
constexpr uint8_t kNameRecord = 0x0A;
constexpr uint8_t kSettingsRecord = 0x0B;
constexpr uint8_t kReadRow = 0x0C;
// The state file begins with this tag and the active slot; the 3 x 29 rows follow.
const char kStateTag[] = "TAVOSIM1";
// Restores the factory slots and takes the present links off the bus for m_resetOfflineMs.
constexpr uint8_t kFactoryReset = 0x0D;
// Texts start after the six header bytes: report ID, marker, record type, index and two value
// bytes.
constexpr int kTextOffset = 6;
// Width of a text field; a field filled to this width carries no terminating zero.
constexpr int kTextBytes = 14;
// Beyond this many entries the oldest trace entry is dropped for each new one.
constexpr int kTraceLimit = 50000;

// Indices into m_links. Public methods cast Link straight to an index and configurationPath
// compares it with these, so Link's order has to match them.
constexpr int kBluetooth = 0;
constexpr int kReceiver = 1;

// Appended to every Windows-style path.
const char *const kInterfaceClass = "{4d1e55b2-f16f-11cf-88cb-001111000030}";

// Low byte of the sum of every byte except the first (the report ID) and the last (where the
// checksum goes). Example: middle bytes summing to 0x1A3 give 0xA3.
uint8_t frameChecksum(const uint8_t *frame)
{
    unsigned sum = 0;
    for (int i = 1; i < VirtualTavo::kFrameSize - 1; ++i)
        sum += frame[i];
    return static_cast<uint8_t>(sum & 0xFF);
}

// Allocated with malloc so that hidFreeEnumeration can release it with free; null when the
// allocation fails, and that null lands in the listed field.
wchar_t *copyWide(const QString &text)
{
    const std::wstring wide = text.toStdWString();
    auto *copy = static_cast<wchar_t *>(std::malloc((wide.size() + 1) * sizeof(wchar_t)));
    if (copy)
        std::wcscpy(copy, wide.c_str());
    return copy;
}

// Copies the terminating zero that QByteArray keeps after its data as well; ownership as in
// copyWide.
char *copyNarrow(const QByteArray &text)
{
    auto *copy = static_cast<char *>(std::malloc(static_cast<size_t>(text.size()) + 1));
    if (copy)
        std::memcpy(copy, text.constData(), static_cast<size_t>(text.size()) + 1);
    return copy;
}

// Copies at most 14 bytes and writes no terminator, so the target must already be zeroed. A longer
// text is cut by bytes and may split a character, which takeText later shows as U+FFFD.
void putText(uint8_t *target, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::memcpy(target, bytes.constData(), static_cast<size_t>(std::min(kTextBytes, bytes.size())));
}

// Up to the first zero; a character cut at the end of the field is one
// replacement character.
QString takeText(const uint8_t *source)
{
    // Example: a full field ending in E4 B8 (two bytes of a three-byte character) gives length 14,
    // the walk back stops at start 13, the lead E4 needs 2 continuation bytes but only 1 follows,
    // so the first 12 bytes plus U+FFFD come back.
    int length = 0;
    while (length < kTextBytes && source[length] != 0)
        ++length;
    int start = length;
    // Steps back over at most three continuation bytes to where the last character begins.
    while (start > 0 && length - start < 3 && (source[start - 1] & 0xC0) == 0x80)
        --start;
    if (start > 0) {
        const uint8_t lead = source[start - 1];
        // Continuation bytes the lead byte calls for; a lead that is itself a continuation byte
        // counts 0 and is left to fromUtf8.
        const int needed = lead >= 0xF0 && lead < 0xF8   ? 3
                           : lead >= 0xE0 && lead < 0xF0 ? 2
                           : lead >= 0xC0 && lead < 0xE0 ? 1
                                                         : 0;
        if (needed > length - start)
            return QString::fromUtf8(reinterpret_cast<const char *>(source), start - 1) +
                   QChar(QChar::ReplacementCharacter);
    }
    return QString::fromUtf8(reinterpret_cast<const char *>(source), length);
}

} // namespace

// A negative remaining means disarmed. Each call while remaining is above zero counts down without
// firing, the call at zero fires and disarms, and a persistent countdown keeps firing on every
// later call. Example: remaining 2 gives false, false, true, then false again, or true for good
// when persistent.
bool VirtualTavo::Countdown::tick()
{
    if (firing)
        return true;
    if (remaining < 0)
        return false;
    if (remaining > 0) {
        --remaining;
        return false;
    }
    remaining = -1;
    firing = persistent;
    return true;
}

// A function-local static, so C++ builds it once on first use, in a thread-safe way, and the
// TAVOKIT_SIM setting is applied only then.
VirtualTavo &VirtualTavo::instance()
{
    static VirtualTavo keypad;
    return keypad;
}

VirtualTavo::VirtualTavo()
{
    QMutexLocker locker(&m_mutex);
    resetLocked();
    // Words that are not understood only produce a warning; the other words of the setting still
    // apply.
    const QString setting = qEnvironmentVariable("TAVOKIT_SIM");
    if (!setting.isEmpty()) {
        const QStringList unknown = configureLocked(setting);
        if (!unknown.isEmpty())
            qWarning() << "TAVOKIT_SIM: words not understood:" << unknown;
    }
}

// Factory rows and defaults return. Open handles are not closed but become gone, since every
// link's generation moves on; the open-handle count and the next handle id are kept.
void VirtualTavo::reset()
{
    QMutexLocker locker(&m_mutex);
    resetLocked();
}

void VirtualTavo::resetLocked()
{
    // All links start absent and reachable from now; afterwards only Bluetooth is present, with
    // the full layout, while the receiver gets the short one.
    const auto now = Clock::now();
    for (LinkState &state : m_links) {
        state.present = false;
        state.reachableFrom = now;
        ++state.generation;
    }
    m_links[kBluetooth].present = true;
    m_links[kBluetooth].layout = Layout::Full;
    m_links[kReceiver].layout = Layout::Short;

    // Indexed by slot, so the factory list must hold an entry for every slot.
    const QList<TAVO_CONFIG_DATA_NODE> factory = factoryConfigurations();
    for (int slot = 0; slot < kSlots; ++slot)
        storeConfigurationLocked(slot, factory.at(slot));
    m_activeSlot = 0;
    m_requestedRow = 0;
    m_rowLayouts.clear();
    m_pathStyle = PathStyle::Windows;
    m_markerless = false;
    m_ignoreFilter = false;
    m_initFails = false;
    m_openDenied = false;
    // The state file and frame log are forgotten, so later changes are kept on disk only after
    // they are set again.
    m_stateFile.clear();
    m_frameLog.clear();
    m_globalError.clear();
    m_resetOfflineMs = kDefaultResetOfflineMs;
    m_unplugAfter = -1;
    m_dropRow = -1;
    m_sendFault = Countdown();
    m_getFault = Countdown();
    m_shortReply = Countdown();
    m_shortLength = 0;
    m_trace.clear();
    m_refused = 0;
}

QStringList VirtualTavo::configure(const QString &setting)
{
    QMutexLocker locker(&m_mutex);
    return configureLocked(setting);
}

QStringList VirtualTavo::configureLocked(const QString &setting)
{
    // Words are split at commas and matched without regard to case, in three passes: state= and
    // trace= first, keeping the file name's case; then link words, where the last one wins; then
    // everything else, lowercased. Example: "plug-after=500,receiver" makes only the receiver
    // present and reachable 500 ms after this call, because presence is settled before plug-after
    // is read.
    QStringList unknown;
    QStringList rest;
    QStringList words = setting.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // A file name keeps its case.
    for (auto it = words.begin(); it != words.end();) {
        const QString word = it->trimmed();
        // The file is loaded at once. If it cannot be read or fails its checks the word is
        // reported as unknown, yet the path stays set and later changes are saved there.
        if (word.startsWith(QLatin1String("state="), Qt::CaseInsensitive)) {
            m_stateFile = word.mid(6);
            if (!loadStateLocked())
                unknown.append(*it);
        } else if (word.startsWith(QLatin1String("trace="), Qt::CaseInsensitive)) {
            m_frameLog = word.mid(6);
        } else {
            ++it;
            continue;
        }
        // Handled words leave the list so that the later passes skip them.
        it = words.erase(it);
    }
    // Which links are present is settled first, so that plug-after applies
    // to them whatever the order of the words.
    for (const QString &raw : words) {
        const QString word = raw.trimmed().toLower();
        if (word == QLatin1String("bluetooth")) {
            m_links[kBluetooth].present = true;
            m_links[kReceiver].present = false;
        } else if (word == QLatin1String("receiver")) {
            m_links[kBluetooth].present = false;
            m_links[kReceiver].present = true;
        } else if (word == QLatin1String("both")) {
            m_links[kBluetooth].present = true;
            m_links[kReceiver].present = true;
        } else if (word == QLatin1String("none")) {
            m_links[kBluetooth].present = false;
            m_links[kReceiver].present = false;
        } else {
            rest.append(word);
        }
    }
    for (const QString &word : rest) {
        const int equals = word.indexOf(QLatin1Char('='));
        const QString key = equals < 0 ? word : word.left(equals);
        bool numeric = false;
        // A value that is not an integer leaves numeric false and the word falls through to
        // unknown, as a negative value does.
        const int number = equals < 0 ? 0 : word.mid(equals + 1).toInt(&numeric);
        // These words must be the whole word; a word carrying "=" never matches them.
        if (word == QLatin1String("short") || word == QLatin1String("full")) {
            const Layout layout = word == QLatin1String("short") ? Layout::Short : Layout::Full;
            for (LinkState &state : m_links)
                state.layout = layout;
        } else if (word == QLatin1String("linux")) {
            m_pathStyle = PathStyle::Linux;
        } else if (word == QLatin1String("markerless")) {
            m_markerless = true;
        } else if (word == QLatin1String("denied")) {
            m_openDenied = true;
        } else if (key == QLatin1String("plug-after") && numeric && number >= 0) {
            // Only links already present get the delay, counted from now.
            for (LinkState &state : m_links) {
                if (state.present)
                    state.reachableFrom = Clock::now() + std::chrono::milliseconds(number);
            }
        } else if (key == QLatin1String("reset-ms") && numeric && number >= 0) {
            m_resetOfflineMs = number;
        } else if (key == QLatin1String("unplug-after") && numeric && number >= 0) {
            m_unplugAfter = number;
        } else if (key == QLatin1String("drop-row") && numeric && number >= 0 && number < kRows) {
            m_dropRow = number;
        } else {
            unknown.append(word);
        }
    }
    return unknown;
}

// Each accepted frame is appended to this file as a nanosecond timestamp and its hex bytes; an
// empty path stops the log.
void VirtualTavo::setFrameLog(const QString &path)
{
    QMutexLocker locker(&m_mutex);
    m_frameLog = path;
}

// Loads at once; returns true also for an empty path or a file that does not exist yet.
bool VirtualTavo::setStateFile(const QString &path)
{
    QMutexLocker locker(&m_mutex);
    m_stateFile = path;
    return loadStateLocked();
}

// File layout: the tag without its zero, one byte for the active slot, then every row of every
// slot in slot order. Size, tag and slot are all checked before anything is copied, so a rejected
// file leaves the keypad as it was.
bool VirtualTavo::loadStateLocked()
{
    if (m_stateFile.isEmpty())
        return true;
    QFile file(m_stateFile);
    // None yet: the keypad as it is, written at its first change.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    const int tag = int(sizeof kStateTag) - 1;
    const int size = tag + 1 + kSlots * kRows * kRowSize;
    if (bytes.size() != size || !bytes.startsWith(kStateTag) || uint8_t(bytes.at(tag)) >= kSlots)
        return false;
    m_activeSlot = uint8_t(bytes.at(tag));
    const char *rows = bytes.constData() + tag + 1;
    for (Slot &slot : m_slots) {
        for (Row &row : slot) {
            std::memcpy(row.data(), rows, kRowSize);
            rows += kRowSize;
        }
    }
    return true;
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
// leaves the previous state in place; the failure only warns.
void VirtualTavo::saveStateLocked() const
{
    if (m_stateFile.isEmpty())
        return;
    QByteArray bytes(kStateTag);
    bytes.append(char(m_activeSlot));
    for (const Slot &slot : m_slots) {
        for (const Row &row : slot)
            bytes.append(reinterpret_cast<const char *>(row.data()), kRowSize);
    }
    QSaveFile file(m_stateFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        qWarning() << "virtual keypad: cannot keep its state in" << m_stateFile << file.errorString();
}

// Unplugging moves the generation on, so handles opened before stay gone even after the link is
// plugged back in. Plugging in makes the link reachable at once.
void VirtualTavo::setPresent(Link link, bool present)
{
    QMutexLocker locker(&m_mutex);
    LinkState &state = m_links[static_cast<int>(link)];
    if (state.present && !present)
        ++state.generation;
    state.present = present;
    state.reachableFrom = Clock::now();
}

bool VirtualTavo::isOnBus(Link link) const
{
    QMutexLocker locker(&m_mutex);
    return onBusLocked(static_cast<int>(link), Clock::now());
}

// The link counts as present but stays off the bus until the delay has passed; a negative delay
// means now. The generation moves on too, so earlier handles become gone.
void VirtualTavo::plugInAfter(Link link, int ms)
{
    QMutexLocker locker(&m_mutex);
    LinkState &state = m_links[static_cast<int>(link)];
    state.present = true;
    ++state.generation;
    state.reachableFrom = Clock::now() + std::chrono::milliseconds(std::max(0, ms));
}

// Counts successful reports from here on; after the n-th, every present link is unplugged. Zero
// unplugs now and a negative count disarms. Example: n = 2 lets two reports through and unplugs
// right after the second returns.
void VirtualTavo::unplugAfterReports(int n)
{
    QMutexLocker locker(&m_mutex);
    m_unplugAfter = n < 0 ? -1 : n;
    if (m_unplugAfter == 0) {
        m_unplugAfter = -1;
        dropOffBusLocked(Clock::duration::zero(), true);
    }
}

// The next frame that would be stored into that row is dropped, once; a row out of range disarms
// this.
void VirtualTavo::dropRecordForRow(int row)
{
    QMutexLocker locker(&m_mutex);
    m_dropRow = row >= 0 && row < kRows ? row : -1;
}

void VirtualTavo::setResetOfflineMs(int ms)
{
    QMutexLocker locker(&m_mutex);
    m_resetOfflineMs = std::max(0, ms);
}

void VirtualTavo::setLayout(Link link, Layout layout)
{
    QMutexLocker locker(&m_mutex);
    m_links[static_cast<int>(link)].layout = layout;
}

// Row -1 sets the layout of a whole slot; layoutForLocked prefers an exact row entry over it, and
// either over the link's own layout.
void VirtualTavo::setRowLayout(int slot, int row, Layout layout)
{
    QMutexLocker locker(&m_mutex);
    m_rowLayouts.insert(qMakePair(slot, row), layout);
}

void VirtualTavo::clearRowLayouts()
{
    QMutexLocker locker(&m_mutex);
    m_rowLayouts.clear();
}

// Only sends that get past the handle checks reach the countdown; after = 0 fails the next of
// them. See Countdown::tick for the counting.
void VirtualTavo::failSend(int after, bool persistent)
{
    QMutexLocker locker(&m_mutex);
    m_sendFault = Countdown();
    m_sendFault.remaining = after < 0 ? -1 : after;
    m_sendFault.persistent = persistent;
}

void VirtualTavo::failGet(int after, bool persistent)
{
    QMutexLocker locker(&m_mutex);
    m_getFault = Countdown();
    m_getFault.remaining = after < 0 ? -1 : after;
    m_getFault.persistent = persistent;
}

// Only remaining and the length are set; the countdown's other fields keep their defaults. The
// length is clamped to 0 to kFrameSize.
void VirtualTavo::shortReply(int after, int length)
{
    QMutexLocker locker(&m_mutex);
    m_shortReply = Countdown();
    m_shortReply.remaining = after < 0 ? -1 : after;
    m_shortLength = std::clamp(length, 0, kFrameSize);
}

void VirtualTavo::setInitFails(bool fails)
{
    QMutexLocker locker(&m_mutex);
    m_initFails = fails;
}

void VirtualTavo::setMarkerlessInterface(bool markerless)
{
    QMutexLocker locker(&m_mutex);
    m_markerless = markerless;
}

void VirtualTavo::setPathStyle(PathStyle style)
{
    QMutexLocker locker(&m_mutex);
    m_pathStyle = style;
}

void VirtualTavo::setOpenDenied(bool denied)
{
    QMutexLocker locker(&m_mutex);
    m_openDenied = denied;
}

// When set, hidEnumerate lists every endpoint, whatever vendor and product it is asked for.
void VirtualTavo::setIgnoreEnumerationFilter(bool ignore)
{
    QMutexLocker locker(&m_mutex);
    m_ignoreFilter = ignore;
}

int VirtualTavo::activeSlot() const
{
    QMutexLocker locker(&m_mutex);
    return m_activeSlot;
}

// A slot out of range is ignored; the change is not written to the state file.
void VirtualTavo::setActiveSlot(int slot)
{
    QMutexLocker locker(&m_mutex);
    if (slot >= 0 && slot < kSlots)
        m_activeSlot = slot;
}

QByteArray VirtualTavo::row(int slot, int row) const
{
    QMutexLocker locker(&m_mutex);
    if (slot < 0 || slot >= kSlots || row < 0 || row >= kRows)
        return QByteArray();
    const Row &stored = m_slots[static_cast<size_t>(slot)][static_cast<size_t>(row)];
    return QByteArray(reinterpret_cast<const char *>(stored.data()), kRowSize);
}

// Zero-fills first, so shorter input leaves zeros after it and longer input is cut at kRowSize.
// Not written to the state file.
void VirtualTavo::setRow(int slot, int row, const QByteArray &bytes)
{
    QMutexLocker locker(&m_mutex);
    if (slot < 0 || slot >= kSlots || row < 0 || row >= kRows)
        return;
    Row &stored = m_slots[static_cast<size_t>(slot)][static_cast<size_t>(row)];
    stored.fill(0);
    std::memcpy(stored.data(), bytes.constData(), static_cast<size_t>(std::min<int>(kRowSize, bytes.size())));
}

void VirtualTavo::setConfiguration(int slot, const TAVO_CONFIG_DATA_NODE &config)
{
    QMutexLocker locker(&m_mutex);
    if (slot >= 0 && slot < kSlots)
        storeConfigurationLocked(slot, config);
}

// Clears every row of the slot first, so rows no slot code maps to stay zero. Button rows sit at 3
// * button + action: button 2 with action 1 is row 7. Codes missing from config.keys give a
// default key, and only the low byte of modifiers and key value is kept. The settings row holds
// duration high byte first: 200 becomes 0x00, 0xC8.
void VirtualTavo::storeConfigurationLocked(int slot, const TAVO_CONFIG_DATA_NODE &config)
{
    Slot &rows = m_slots[static_cast<size_t>(slot)];
    for (Row &row : rows)
        row.fill(0);

    Row &name = rows[0];
    name[0] = kReportId;
    name[1] = kMarker;
    name[2] = kNameRecord;
    name[3] = static_cast<uint8_t>(slot);
    putText(name.data() + kTextOffset, config.name);

    for (quint16 code : TAVO_CONFIG_DATA_NODE::slotCodes()) {
        const int button = code >> 8;
        const int action = code & 0xFF;
        Row &row = rows[static_cast<size_t>(3 * button + action)];
        row[0] = kReportId;
        row[1] = kMarker;
        row[2] = static_cast<uint8_t>(button);
        row[3] = static_cast<uint8_t>(action);
        const TAVO_KEY_DATA_NODE key = config.keys.value(code);
        row[4] = static_cast<uint8_t>(key.controlSort & 0xFF);
        row[5] = static_cast<uint8_t>(key.keyValue & 0xFF);
        putText(row.data() + kTextOffset, key.comment);
    }

    Row &settings = rows[kRows - 1];
    settings[0] = kReportId;
    settings[1] = kMarker;
    settings[2] = kSettingsRecord;
    settings[3] = static_cast<uint8_t>(config.duration >> 8);
    settings[4] = static_cast<uint8_t>(config.duration & 0xFF);
    settings[5] = config.macmode ? 1 : 0;
}

// Reverses storeConfigurationLocked. cfgIndex is the name row's index byte: the slot when written
// by storeConfigurationLocked, otherwise whatever the last name frame carried. A slot out of range
// returns a default configuration.
TAVO_CONFIG_DATA_NODE VirtualTavo::configuration(int slot) const
{
    QMutexLocker locker(&m_mutex);
    TAVO_CONFIG_DATA_NODE config;
    if (slot < 0 || slot >= kSlots)
        return config;
    const Slot &rows = m_slots[static_cast<size_t>(slot)];
    config.cfgIndex = rows[0][3];
    config.name = takeText(rows[0].data() + kTextOffset);
    for (quint16 code : TAVO_CONFIG_DATA_NODE::slotCodes()) {
        const Row &row = rows[static_cast<size_t>(3 * (code >> 8) + (code & 0xFF))];
        TAVO_KEY_DATA_NODE key;
        key.controlSort = row[4];
        key.keyValue = row[5];
        key.comment = takeText(row.data() + kTextOffset);
        config.keys.insert(code, key);
    }
    const Row &settings = rows[kRows - 1];
    config.duration = static_cast<quint16>(settings[3] << 8 | settings[4]);
    config.macmode = settings[5] ? 1 : 0;
    return config;
}

// Returns the configurations in slot order; each key code is button << 8 | action.
QList<TAVO_CONFIG_DATA_NODE> VirtualTavo::factoryConfigurations()
{
    // Modifier bits and USB HID keyboard usages.
    enum : quint16 { Ctrl = 1, Shift = 2, Alt = 4 };
    enum : quint16 {
        B = 5,
        E = 8,
        F = 9,
        I = 12,
        J = 13,
        K = 14,
        L = 15,
        M = 16,
        O = 18,
        P = 19,
        R = 21,
        S = 22,
        T = 23,
        U = 24,
        V = 25,
        X = 27,
        Y = 28,
        Z = 29,
        A = 4,
        C = 6,
        Digit1 = 30,
        Digit4 = 33,
        Digit5 = 34,
        Digit6 = 35,
        Enter = 40,
        Tab = 43,
        Space = 44,
        Equal = 46,
        BracketLeft = 47,
        BracketRight = 48,
        F7 = 64,
        Insert = 73,
        Home = 74,
        PageUp = 75,
        Delete = 76,
        End = 77,
        PageDown = 78,
        Right = 79,
        Left = 80
    };
    const auto set = [](TAVO_CONFIG_DATA_NODE &config, int button, int action, quint16 modifiers, quint16 key,
                        const char *comment) {
        TAVO_KEY_DATA_NODE &node = config.keys[static_cast<quint16>(button << 8 | action)];
        node.controlSort = modifiers;
        node.keyValue = key;
        node.comment = QString::fromUtf8(comment);
    };
    // Actions 1 to 3 and buttons 0 to 8 are exactly what applyFrameLocked accepts for button
    // records.
    enum { Click = 1, LongPress = 2, WithS = 3 };
    enum { ButtonA, ButtonB, ButtonC, ButtonD, RockerLeft, RockerUp, RockerRight, RockerDown, ButtonS };

    TAVO_CONFIG_DATA_NODE drawing;
    drawing.name = QStringLiteral("Krita");
    drawing.cfgIndex = 0;
    drawing.duration = 200;
    set(drawing, ButtonA, Click, Ctrl, Z, "Undo");
    set(drawing, ButtonA, LongPress, Ctrl | Shift, Z, "Redo");
    set(drawing, ButtonA, WithS, Ctrl, S, "Save");
    set(drawing, ButtonB, Click, 0, E, "Eraser mode");
    set(drawing, ButtonB, LongPress, 0, B, "Brush tool");
    set(drawing, ButtonB, WithS, Ctrl | Shift, A, "Deselect");
    set(drawing, ButtonC, Click, Ctrl, T, "Transform");
    set(drawing, ButtonC, LongPress, 0, Tab, "Canvas only");
    set(drawing, ButtonC, WithS, 0, Insert, "New layer");
    set(drawing, ButtonD, Click, 0, Digit5, "Reset rotation");
    set(drawing, ButtonD, LongPress, 0, Digit1, "Zoom 100%");
    set(drawing, ButtonD, WithS, 0, M, "Mirror view");
    set(drawing, RockerLeft, Click, 0, BracketLeft, "Smaller brush");
    set(drawing, RockerLeft, LongPress, 0, Digit4, "Rotate left");
    set(drawing, RockerUp, Click, 0, PageUp, "Next layer");
    set(drawing, RockerRight, Click, 0, BracketRight, "Bigger brush");
    set(drawing, RockerRight, LongPress, 0, Digit6, "Rotate right");
    set(drawing, RockerDown, Click, 0, PageDown, "Previous layer");
    set(drawing, ButtonS, Click, 0, P, "Color sampler");

    TAVO_CONFIG_DATA_NODE office;
    office.name = QStringLiteral("LibreOffice");
    office.cfgIndex = 1;
    office.duration = 200;
    set(office, ButtonA, Click, Ctrl, C, "Copy");
    set(office, ButtonA, LongPress, Ctrl, X, "Cut");
    set(office, ButtonA, WithS, Ctrl | Shift, V, "Paste special");
    set(office, ButtonB, Click, Ctrl, V, "Paste");
    set(office, ButtonB, LongPress, Ctrl, A, "Select all");
    set(office, ButtonB, WithS, Ctrl, F, "Find");
    set(office, ButtonC, Click, Ctrl, Z, "Undo");
    set(office, ButtonC, LongPress, Ctrl, Y, "Redo");
    set(office, ButtonC, WithS, Ctrl, S, "Save");
    set(office, ButtonD, Click, Ctrl, B, "Bold");
    set(office, ButtonD, LongPress, Ctrl, I, "Italic");
    set(office, ButtonD, WithS, Ctrl, U, "Underline");
    set(office, RockerLeft, Click, 0, Home, "Line start");
    set(office, RockerLeft, LongPress, Ctrl, Home, "Document start");
    set(office, RockerUp, Click, 0, PageUp, "Page up");
    set(office, RockerRight, Click, 0, End, "Line end");
    set(office, RockerRight, LongPress, Ctrl, End, "Document end");
    set(office, RockerDown, Click, 0, PageDown, "Page down");
    set(office, ButtonS, Click, 0, F7, "Spelling");
    set(office, ButtonS, LongPress, Ctrl, P, "Print");

    TAVO_CONFIG_DATA_NODE video;
    video.name = QStringLiteral("Kdenlive");
    video.cfgIndex = 2;
    video.duration = 200;
    set(video, ButtonA, Click, 0, Space, "Play/pause");
    set(video, ButtonA, LongPress, Ctrl, S, "Save");
    set(video, ButtonA, WithS, Ctrl, Z, "Undo");
    set(video, ButtonB, Click, Shift, R, "Cut clip");
    set(video, ButtonB, LongPress, 0, X, "Razor tool");
    set(video, ButtonB, WithS, 0, S, "Select tool");
    set(video, ButtonC, Click, 0, I, "Set in point");
    set(video, ButtonC, LongPress, 0, O, "Set out point");
    set(video, ButtonC, WithS, 0, Delete, "Delete clip");
    set(video, ButtonD, Click, 0, K, "Pause");
    set(video, ButtonD, LongPress, 0, J, "Play backwards");
    set(video, ButtonD, WithS, 0, L, "Play forwards");
    set(video, RockerLeft, Click, 0, Left, "Frame back");
    set(video, RockerLeft, LongPress, Alt, Left, "Previous snap");
    set(video, RockerUp, Click, 0, Home, "Project start");
    set(video, RockerRight, Click, 0, Right, "Frame forward");
    set(video, RockerRight, LongPress, Alt, Right, "Next snap");
    set(video, RockerDown, Click, 0, End, "Project end");
    set(video, ButtonS, Click, Ctrl | Shift, S, "Save as");
    set(video, ButtonS, LongPress, 0, Enter, "Render");

    return {drawing, office, video};
}

QList<VirtualTavo::TraceEntry> VirtualTavo::trace() const
{
    QMutexLocker locker(&m_mutex);
    return m_trace;
}

void VirtualTavo::clearTrace()
{
    QMutexLocker locker(&m_mutex);
    m_trace.clear();
}

// Every send with a non-negative result, including frames whose record was ignored or dropped,
// since those still report success.
QList<QByteArray> VirtualTavo::acceptedFrames() const
{
    QMutexLocker locker(&m_mutex);
    QList<QByteArray> frames;
    for (const TraceEntry &entry : m_trace) {
        if (entry.op == Op::Send && entry.result >= 0)
            frames.append(entry.data);
    }
    return frames;
}

// Counts only sends refused for their length, report ID, marker or checksum; faults, dead handles
// and wrong interfaces are not counted.
int VirtualTavo::refusedFrames() const
{
    QMutexLocker locker(&m_mutex);
    return m_refused;
}

int VirtualTavo::openHandles() const
{
    QMutexLocker locker(&m_mutex);
    return m_openHandles;
}

bool VirtualTavo::onBusLocked(int link, Clock::time_point now) const
{
    const LinkState &state = m_links[static_cast<size_t>(link)];
    return state.present && now >= state.reachableFrom;
}

// Only present links are touched. Each gets a new generation; unplug clears presence, otherwise
// the link stays present but off the bus for the offline span.
void VirtualTavo::dropOffBusLocked(Clock::duration offline, bool unplug)
{
    const auto now = Clock::now();
    for (LinkState &state : m_links) {
        if (!state.present)
            continue;
        ++state.generation;
        if (unplug)
            state.present = false;
        else
            state.reachableFrom = now + offline;
    }
}

void VirtualTavo::record(Op op, const QByteArray &data, int result, const QString &note, const QByteArray &path)
{
    // Keeps the trace at kTraceLimit entries by dropping the oldest before appending.
    if (m_trace.size() >= kTraceLimit)
        m_trace.removeFirst();
    TraceEntry entry;
    entry.time = Clock::now();
    entry.op = op;
    entry.data = data;
    entry.result = result;
    entry.note = note;
    entry.path = path;
    m_trace.append(entry);
}

QList<VirtualTavo::Endpoint> VirtualTavo::endpointsLocked() const
{
    const auto now = Clock::now();
    return m_pathStyle == PathStyle::Linux ? linuxEndpointsLocked(now) : windowsEndpointsLocked(now);
}

// The foreign device is listed whichever links are present. Each keypad collection gets its own
// path, told apart by its col0N part; markerless drops that part from the configuration path only.
QList<VirtualTavo::Endpoint> VirtualTavo::windowsEndpointsLocked(Clock::time_point now) const
{
    QList<Endpoint> endpoints;

    // Another vendor's device, whose path happens to carry a marker.
    Endpoint foreign;
    foreign.vendorId = 0x2E8A;
    foreign.productId = 0x1C00;
    foreign.path = "\\\\?\\hid#vid_2e8a&pid_1c00&mi_02&col05#7&3f0c2d11&0&0004#";
    foreign.path += kInterfaceClass;
    foreign.serial = QStringLiteral("E6614C311B7A");
    foreign.kind = Interface::Foreign;
    foreign.usagePage = 0xFF00;
    foreign.usage = 1;
    endpoints.append(foreign);

    if (onBusLocked(kBluetooth, now)) {
        // Five top-level collections; the fifth carries the configuration.
        const int usagePages[] = {0x01, 0x0C, 0x01, 0x01, 0xFF60};
        const int usages[] = {0x06, 0x01, 0x02, 0x80, 0x61};
        for (int col = 1; col <= 5; ++col) {
            Endpoint e;
            e.vendorId = kVendorId;
            e.productId = kBluetoothProductId;
            e.link = kBluetooth;
            e.kind = col == 5 ? Interface::Configuration : Interface::Other;
            e.usagePage = usagePages[col - 1];
            e.usage = usages[col - 1];
            // Bluetooth collections report no interface number.
            e.interfaceNumber = -1;
            const bool marked = !(m_markerless && e.kind == Interface::Configuration);
            e.path = QByteArray("\\\\?\\hid#{00001124-0000-1000-8000-00805f9b34fb}_vid&00021915_pid&1c00") +
                     (marked ? QByteArray("&col0") + QByteArray::number(col) : QByteArray()) + "#9&2c9f7a1b&0&000" +
                     QByteArray::number(col - 1) + "#" + kInterfaceClass;
            // Only the configuration collection carries a serial number, so hid_open given that
            // serial reaches it.
            e.serial = e.kind == Interface::Configuration ? QStringLiteral("TAVOL") : QString();
            endpoints.append(e);
        }
    }
    if (onBusLocked(kReceiver, now)) {
        // The keyboard interface, then four collections on the second
        // interface; the fourth carries the configuration.
        Endpoint keyboard;
        keyboard.vendorId = kVendorId;
        keyboard.productId = kReceiverProductId;
        keyboard.link = kReceiver;
        keyboard.kind = Interface::Other;
        keyboard.usagePage = 0x01;
        keyboard.usage = 0x06;
        keyboard.interfaceNumber = 0;
        // The keyboard interface's path has no collection part.
        keyboard.path = QByteArray("\\\\?\\hid#vid_1915&pid_1c01&mi_00#8&1b7e3f2a&0&0000#") + kInterfaceClass;
        endpoints.append(keyboard);
        const int usagePages[] = {0x01, 0x0C, 0x01, 0xFF60};
        const int usages[] = {0x02, 0x01, 0x80, 0x61};
        for (int col = 1; col <= 4; ++col) {
            Endpoint e;
            e.vendorId = kVendorId;
            e.productId = kReceiverProductId;
            e.link = kReceiver;
            e.kind = col == 4 ? Interface::Configuration : Interface::Other;
            e.usagePage = usagePages[col - 1];
            e.usage = usages[col - 1];
            e.interfaceNumber = 1;
            const bool marked = !(m_markerless && e.kind == Interface::Configuration);
            e.path = QByteArray("\\\\?\\hid#vid_1915&pid_1c01&mi_01") +
                     (marked ? QByteArray("&col0") + QByteArray::number(col) : QByteArray()) + "#8&29d4c6e0&0&000" +
                     QByteArray::number(col - 1) + "#" + kInterfaceClass;
            e.serial = e.kind == Interface::Configuration ? QStringLiteral("TAVOL") : QString();
            endpoints.append(e);
        }
    }
    return endpoints;
}

QList<VirtualTavo::Endpoint> VirtualTavo::linuxEndpointsLocked(Clock::time_point now) const
{
    // One hid_device_info per top-level collection, every collection of a
    // node under the node's path. The nodes keep their numbers whatever else
    // is on the bus.
    struct Collection
    {
        int usagePage;
        int usage;
        Interface kind;
    };
    QList<Endpoint> endpoints;
    const auto addNode = [&endpoints](int number, unsigned short vendorId, unsigned short productId, int link,
                                      int interfaceNumber, const QString &serial,
                                      std::initializer_list<Collection> collections) {
        for (const Collection &c : collections) {
            Endpoint e;
            e.path = "/dev/hidraw" + QByteArray::number(number);
            e.vendorId = vendorId;
            e.productId = productId;
            e.serial = serial;
            e.link = link;
            e.kind = c.kind;
            e.usagePage = c.usagePage;
            e.usage = c.usage;
            e.interfaceNumber = interfaceNumber;
            endpoints.append(e);
        }
    };

    // Another vendor's device with a vendor-defined collection of its own.
    addNode(0, 0x2E8A, 0x1C00, kReceiver, 2, QStringLiteral("E6614C311B7A"), {{0xFF00, 0x01, Interface::Foreign}});

    if (onBusLocked(kBluetooth, now)) {
        // Over Bluetooth the whole keypad is one node.
        addNode(1, kVendorId, kBluetoothProductId, kBluetooth, -1, QString::fromLatin1(kBluetoothAddress),
                {{0x01, 0x06, Interface::Other},
                 {0x0C, 0x01, Interface::Other},
                 {0x01, 0x02, Interface::Other},
                 {0x01, 0x80, Interface::Other},
                 {0xFF60, 0x61, Interface::Configuration}});
    }
    if (onBusLocked(kReceiver, now)) {
        const QString serial = QStringLiteral("TAVOL");
        // Interface 0: the boot keyboard, alone on its node.
        addNode(2, kVendorId, kReceiverProductId, kReceiver, 0, serial, {{0x01, 0x06, Interface::Other}});
        // Interface 1: the receiver's own vendor-defined channel (pairing),
        // which knows nothing of the keypad's reports.
        addNode(3, kVendorId, kReceiverProductId, kReceiver, 1, serial, {{0xFF00, 0x01, Interface::Other}});
        // Interface 2: mouse, consumer control, system control and the
        // configuration collection.
        addNode(4, kVendorId, kReceiverProductId, kReceiver, 2, serial,
                {{0x01, 0x02, Interface::Other},
                 {0x0C, 0x01, Interface::Other},
                 {0x01, 0x80, Interface::Other},
                 {0xFF60, 0x61, Interface::Configuration}});
    }
    return endpoints;
}

// On Linux a node lists one endpoint per collection under one path, so paths are de-duplicated;
// the order follows the enumeration.
QList<QByteArray> VirtualTavo::keypadPaths() const
{
    QMutexLocker locker(&m_mutex);
    QList<QByteArray> paths;
    for (const Endpoint &e : endpointsLocked()) {
        if (e.kind != Interface::Foreign && !paths.contains(e.path))
            paths.append(e.path);
    }
    return paths;
}

// Empty when that link is off the bus.
QByteArray VirtualTavo::configurationPath(Link link) const
{
    QMutexLocker locker(&m_mutex);
    for (const Endpoint &e : endpointsLocked()) {
        if (e.kind == Interface::Configuration && e.link == static_cast<int>(link))
            return e.path;
    }
    return QByteArray();
}

int VirtualTavo::hidInit()
{
    QMutexLocker locker(&m_mutex);
    const int result = m_initFails ? -1 : 0;
    record(Op::Init, QByteArray(), result, m_initFails ? QStringLiteral("fault: init") : QString());
    return result;
}

int VirtualTavo::hidExit()
{
    QMutexLocker locker(&m_mutex);
    record(Op::Exit, QByteArray(), 0);
    return 0;
}

// A zero vendor or product matches any. Fields left unset stay zero from calloc, next included. If
// an allocation fails the list built so far is returned. The trace records the filter as hex
// vendor:product and the number of entries returned.
hid_device_info *VirtualTavo::hidEnumerate(unsigned short vendorId, unsigned short productId)
{
    QMutexLocker locker(&m_mutex);
    hid_device_info *first = nullptr;
    hid_device_info *last = nullptr;
    int count = 0;
    for (const Endpoint &e : endpointsLocked()) {
        const bool wanted = (vendorId == 0 || e.vendorId == vendorId) && (productId == 0 || e.productId == productId);
        if (!wanted && !m_ignoreFilter)
            continue;
        auto *info = static_cast<hid_device_info *>(std::calloc(1, sizeof(hid_device_info)));
        if (!info)
            break;
        info->path = copyNarrow(e.path);
        info->vendor_id = e.vendorId;
        info->product_id = e.productId;
        info->serial_number = copyWide(e.serial);
        info->release_number = 0x0100;
        info->manufacturer_string =
            copyWide(e.kind == Interface::Foreign ? QStringLiteral("Other maker") : QStringLiteral("Velmora"));
        info->product_string =
            copyWide(e.kind == Interface::Foreign ? QStringLiteral("Other device") : QStringLiteral("Tavo"));
        info->usage_page = static_cast<unsigned short>(e.usagePage);
        info->usage = static_cast<unsigned short>(e.usage);
        info->interface_number = e.interfaceNumber;
        // The foreign device always reports USB, whatever link index it carries.
        info->bus_type = e.link == kBluetooth && e.kind != Interface::Foreign ? HID_API_BUS_BLUETOOTH : HID_API_BUS_USB;
        if (last)
            last->next = info;
        else
            first = info;
        last = info;
        ++count;
    }
    record(Op::Enumerate, QByteArray::number(vendorId, 16) + ':' + QByteArray::number(productId, 16), count);
    return first;
}

void VirtualTavo::hidFreeEnumeration(hid_device_info *devices)
{
    while (devices) {
        hid_device_info *next = devices->next;
        std::free(devices->path);
        std::free(devices->serial_number);
        std::free(devices->manufacturer_string);
        std::free(devices->product_string);
        std::free(devices);
        devices = next;
    }
}

// On Linux several endpoints share one path: found is the first of them, and configuration is set
// when any of them carries the protocol. The list is held in a named local so that found keeps
// pointing into it.
hid_device *VirtualTavo::hidOpenPath(const char *path)
{
    QMutexLocker locker(&m_mutex);
    const QByteArray wanted = path ? QByteArray(path) : QByteArray();
    // A node speaks the configuration protocol when any of its collections
    // does (on Windows every path is one collection).
    const Endpoint *found = nullptr;
    bool configuration = false;
    const QList<Endpoint> endpoints = endpointsLocked();
    for (const Endpoint &e : endpoints) {
        if (e.path != wanted)
            continue;
        if (!found)
            found = &e;
        configuration = configuration || e.kind == Interface::Configuration;
    }
    // A failure sets the text hid_error gives for a null handle, records the attempt and returns
    // null. A missing path is checked first, so it reports ENOENT even when opening is denied.
    const auto fail = [&](int error, const QString &note) {
        // The hidraw backend's text for a failed open(2).
        m_globalError = QStringLiteral("Failed to open a device with path '%1': %2")
                            .arg(QString::fromLocal8Bit(wanted), QString::fromLocal8Bit(std::strerror(error)))
                            .toStdWString();
        record(Op::Open, wanted, -1, note, wanted);
        return nullptr;
    };
    if (!found)
        return fail(ENOENT, QStringLiteral("no such path"));
    if (m_openDenied)
        return fail(EACCES, QStringLiteral("permission denied"));

    auto *device = new hid_device_;
    device->id = m_nextHandleId++;
    device->link = found->link;
    device->kind = static_cast<int>(configuration ? Interface::Configuration : found->kind);
    // The generation at open; handleAliveLocked compares it on every report.
    device->generation = m_links[static_cast<size_t>(found->link)].generation;
    device->path = wanted;
    ++m_openHandles;
    m_globalError.clear();
    record(Op::Open, wanted, 0, QString(), wanted);
    return device;
}

// Takes the first endpoint matching vendor, product and, when given, serial. On Windows without a
// serial that is collection 1 of the link, which lacks the configuration protocol. The lock is
// released before hidOpenPath, which takes it itself; with no match null is returned without a
// trace entry or error text.
hid_device *VirtualTavo::hidOpen(unsigned short vendorId, unsigned short productId, const wchar_t *serialNumber)
{
    QByteArray path;
    {
        QMutexLocker locker(&m_mutex);
        const QString serial = serialNumber ? QString::fromWCharArray(serialNumber) : QString();
        for (const Endpoint &e : endpointsLocked()) {
            if (e.vendorId == vendorId && e.productId == productId && (!serialNumber || e.serial == serial)) {
                path = e.path;
                break;
            }
        }
    }
    return path.isEmpty() ? nullptr : hidOpenPath(path.constData());
}

// Only the count and the trace change; a handle of a gone link closes the same way.
void VirtualTavo::hidClose(hid_device *device)
{
    if (!device)
        return;
    QMutexLocker locker(&m_mutex);
    record(Op::Close, QByteArray(), 0, QString(), device->path);
    --m_openHandles;
    delete device;
}

// Foreign handles never go away. Example: open, setPresent(false), setPresent(true): the link is
// back on the bus but its generation differs, so the handle stays gone until it is opened again.
bool VirtualTavo::handleAliveLocked(const hid_device *device) const
{
    if (device->kind == static_cast<int>(Interface::Foreign))
        return true;
    const LinkState &state = m_links[static_cast<size_t>(device->link)];
    return onBusLocked(device->link, Clock::now()) && state.generation == device->generation;
}

// Called only after a report has succeeded, so an unplug lands after that report's result.
void VirtualTavo::countReportLocked()
{
    if (m_unplugAfter < 0)
        return;
    if (m_unplugAfter > 0)
        --m_unplugAfter;
    if (m_unplugAfter == 0) {
        m_unplugAfter = -1;
        dropOffBusLocked(Clock::duration::zero(), true);
    }
}

VirtualTavo::Layout VirtualTavo::layoutForLocked(int link, int slot, int row) const
{
    // An exact row entry comes first, then the entry for the whole slot (row -1), then the link's
    // layout.
    auto it = m_rowLayouts.constFind(qMakePair(slot, row));
    if (it != m_rowLayouts.constEnd())
        return it.value();
    it = m_rowLayouts.constFind(qMakePair(slot, -1));
    if (it != m_rowLayouts.constEnd())
        return it.value();
    return m_links[static_cast<size_t>(link)].layout;
}

// Frames write into the active slot. Types 0 to 8 are buttons stored at row 3 * type + action, so
// type 4 with action 2 lands in row 14. Returns the trace note; an empty note means the frame was
// applied without remark.
QString VirtualTavo::applyFrameLocked(const uint8_t *frame)
{
    const uint8_t type = frame[2];
    Slot &rows = m_slots[static_cast<size_t>(m_activeSlot)];
    // Stores the frame as the row, unless that row's record is to be lost.
    const auto store = [this, frame, &rows](int row) {
        // The drop happens once: the row is cleared before the note is returned.
        if (row == m_dropRow) {
            m_dropRow = -1;
            return QStringLiteral("dropped: row %1").arg(row);
        }
        std::memcpy(rows[static_cast<size_t>(row)].data(), frame, kRowSize);
        return QString();
    };

    if (type <= 8) {
        const int action = frame[3];
        if (action < 1 || action > 3)
            return QStringLiteral("ignored: no such action");
        return store(3 * type + action);
    }
    switch (type) {
    // Changes where later frames are written and which slot later reads come from.
    case kSelectSlot:
        if (frame[3] >= kSlots)
            return QStringLiteral("ignored: no such slot");
        m_activeSlot = frame[3];
        return QString();
    case kNameRecord:
        return store(0);
    case kSettingsRecord:
        return store(kRows - 1);
    // Only picks the row that reads return; it stays picked for every later read until another
    // such frame arrives.
    case kReadRow:
        if (frame[3] >= kRows)
            return QStringLiteral("ignored: no such row");
        m_requestedRow = frame[3];
        return QString();
    // Handles opened before become gone as the generation moves on, and present links are off the
    // bus for m_resetOfflineMs.
    case kFactoryReset: {
        const QList<TAVO_CONFIG_DATA_NODE> factory = factoryConfigurations();
        for (int slot = 0; slot < kSlots; ++slot)
            storeConfigurationLocked(slot, factory.at(slot));
        m_activeSlot = 0;
        m_requestedRow = 0;
        dropOffBusLocked(std::chrono::milliseconds(m_resetOfflineMs), false);
        return QStringLiteral("factory reset");
    }
    default:
        return QStringLiteral("ignored: no such record type");
    }
}

void VirtualTavo::setDeviceErrorLocked(hid_device *device, const char *operation, int error)
{
    // The hidraw backend's text for a failed ioctl.
    device->lastError = QStringLiteral("ioctl (%1): %2")
                            .arg(QLatin1String(operation), QString::fromLocal8Bit(std::strerror(error)))
                            .toStdWString();
}

// Checks run in order: null pointers, interface kind, live handle, the send fault countdown, then
// the frame format. A call stopped before the countdown does not advance it. The trace keeps at
// most 64 of the bytes sent.
int VirtualTavo::hidSendFeatureReport(hid_device *device, const unsigned char *data, size_t length)
{
    QMutexLocker locker(&m_mutex);
    const QByteArray bytes =
        data ? QByteArray(reinterpret_cast<const char *>(data), static_cast<int>(std::min<size_t>(length, 64)))
             : QByteArray();
    if (!device || !data) {
        record(Op::Send, bytes, -1, QStringLiteral("no handle"));
        return -1;
    }
    const auto fail = [&](int error, const QString &note) {
        setDeviceErrorLocked(device, "SFEATURE", error);
        record(Op::Send, bytes, -1, note, device->path);
        return -1;
    };
    // The kernel passes the report on; a device stalls a report it does
    // not know.
    if (device->kind != static_cast<int>(Interface::Configuration))
        return fail(EPIPE, QStringLiteral("interface without the configuration protocol"));
    if (!handleAliveLocked(device))
        return fail(ENODEV, QStringLiteral("device gone"));
    if (m_sendFault.tick())
        return fail(EIO, QStringLiteral("fault: send"));
    QString refusal;
    // Length is checked first, so the byte checks only ever read a frame of full length.
    if (length != static_cast<size_t>(kFrameSize))
        refusal = QStringLiteral("refused: length %1").arg(length);
    else if (data[0] != kReportId)
        refusal = QStringLiteral("refused: report ID");
    else if (data[1] != kMarker)
        refusal = QStringLiteral("refused: marker");
    else if (data[kFrameSize - 1] != frameChecksum(data))
        refusal = QStringLiteral("refused: checksum");
    if (!refusal.isEmpty()) {
        ++m_refused;
        return fail(EPIPE, refusal);
    }

    const QString note = applyFrameLocked(data);
    device->lastError.clear();
    record(Op::Send, bytes, kFrameSize, note, device->path);
    // The timestamp is the new trace entry's time in nanoseconds since the clock's epoch.
    if (!m_frameLog.isEmpty()) {
        QFile log(m_frameLog);
        if (log.open(QIODevice::WriteOnly | QIODevice::Append)) {
            const auto ns =
                std::chrono::duration_cast<std::chrono::nanoseconds>(m_trace.last().time.time_since_epoch());
            log.write(QByteArray::number(static_cast<qint64>(ns.count())) + ' ' + bytes.toHex() + '\n');
        }
    }
    // A read-row request changes nothing that is kept.
    if (data[2] != kReadRow)
        saveStateLocked();
    // Counted last, so an unplug triggered here still lets this send succeed.
    countReportLocked();
    return kFrameSize;
}

// The caller's buffer must start with the report ID; the reply then overwrites it. The reply comes
// from the active slot's picked row.
int VirtualTavo::hidGetFeatureReport(hid_device *device, unsigned char *data, size_t length)
{
    QMutexLocker locker(&m_mutex);
    if (!device || !data || length == 0) {
        record(Op::Get, QByteArray(), -1, QStringLiteral("no handle"));
        return -1;
    }
    const auto fail = [&](int error, const QString &note) {
        setDeviceErrorLocked(device, "GFEATURE", error);
        record(Op::Get, QByteArray(), -1, note, device->path);
        return -1;
    };
    if (device->kind != static_cast<int>(Interface::Configuration))
        return fail(EPIPE, QStringLiteral("interface without the configuration protocol"));
    if (!handleAliveLocked(device))
        return fail(ENODEV, QStringLiteral("device gone"));
    if (m_getFault.tick())
        return fail(EIO, QStringLiteral("fault: receive"));
    if (data[0] != kReportId)
        return fail(EPIPE, QStringLiteral("refused: report ID"));

    const Row &row = m_slots[static_cast<size_t>(m_activeSlot)][static_cast<size_t>(m_requestedRow)];
    uint8_t reply[kFrameSize] = {};
    // Full layout: the stored row, with the frame checksum written into the last byte.
    if (layoutForLocked(device->link, m_activeSlot, m_requestedRow) == Layout::Full) {
        std::memcpy(reply, row.data(), kRowSize);
        reply[kFrameSize - 1] = frameChecksum(reply);
    } else {
        // The row without its report ID, closed by the sum of its bytes.
        std::memcpy(reply, row.data() + 1, kRowSize - 1);
        unsigned sum = 0;
        for (int i = 0; i < kRowSize - 1; ++i)
            sum += reply[i];
        reply[kRowSize - 1] = static_cast<uint8_t>(sum & 0xFF);
    }

    // A buffer shorter than a frame gets only its first length bytes.
    int delivered = static_cast<int>(std::min<size_t>(length, kFrameSize));
    QString note;
    // The whole caller buffer is filled with 0xEE first, so bytes past the short length show the
    // filler. Example: a frame-sized buffer with a short length of 10 returns 10, leaving 0xEE in
    // the rest.
    if (m_shortReply.tick()) {
        delivered = std::min(delivered, m_shortLength);
        // What a careless driver might leave behind.
        std::memset(data, 0xEE, length);
        note = QStringLiteral("fault: short reply");
    }
    std::memcpy(data, reply, static_cast<size_t>(delivered));
    device->lastError.clear();
    record(Op::Get, QByteArray(reinterpret_cast<const char *>(reply), delivered), delivered, note, device->path);
    countReportLocked();
    return delivered;
}

// A null handle gives the text of the last failed open, which a successful open clears.
const wchar_t *VirtualTavo::hidError(hid_device *device)
{
    QMutexLocker locker(&m_mutex);
    // As the library: "Success" when nothing failed. The text stays valid
    // until the next call on the same handle (or the next open).
    const std::wstring &text = device ? device->lastError : m_globalError;
    return text.empty() ? L"Success" : text.c_str();
}
