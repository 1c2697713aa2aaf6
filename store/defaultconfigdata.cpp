/*
 * Builds the built-in presets and appends them to a caller's list. Each preset starts from
 * preset(), which gives it a name translated at call time, a fixed duration and the Mac-mode flag.
 * setKey() then fills single slots with a modifier mask, a key code and a translated comment.
 * Slots no call touches stay as the record type leaves them.
 */
#include "store/defaultconfigdata.h"

namespace {

// Every preset gets this same duration; nothing here varies it per program.
const quint16 kPresetDuration = 200;

// Values are bits, so callers combine them with |: Ctrl | Shift gives 3 and Shift | Command gives
// 10, passed on as plain quint16 masks.
enum Modifier : quint16 { None = 0, Ctrl = 1, Shift = 2, Command = 8 };

// Writes through a reference into the record, and all three fields are replaced, so nothing of an
// earlier assignment to the same slot survives.
void setKey(TAVO_CONFIG_DATA_NODE &config, quint16 slot, quint16 modifiers, quint16 keyCode, const QString &comment)
{
    TAVO_KEY_DATA_NODE &key = config.keys[slot];
    key.controlSort = modifiers;
    key.keyValue = keyCode;
    key.comment = comment;
}

// macmode is stored as given; only Procreate passes 1 here.
TAVO_CONFIG_DATA_NODE preset(const QString &name, quint8 macmode)
{
    TAVO_CONFIG_DATA_NODE config;
    config.name = name;
    config.duration = kPresetDuration;
    config.macmode = macmode;
    return config;
}

} // namespace

DefaultConfigData::DefaultConfigData(QObject *parent) : QObject(parent) {}

// Appends without clearing list, so a second call on the same list adds all presets again; every
// tr() runs now, in the language loaded at that moment.
void DefaultConfigData::defaultConfigs(QList<TAVO_CONFIG_DATA_NODE> &list)
{
    // Key codes are USB HID keyboard usages; the letter or key is noted beside.
    TAVO_CONFIG_DATA_NODE zbrush = preset(tr("ZBrush"), 0);
    setKey(zbrush, 1, None, 11, tr("hide ZScript"));        // H
    setKey(zbrush, 2, Shift, 12, tr("Z strength"));         // I
    setKey(zbrush, 3, Ctrl, 39, tr("anti-aliasing"));       // 0
    setKey(zbrush, 257, None, 6, tr("color"));              // C
    setKey(zbrush, 258, None, 16, tr("sign"));              // M
    setKey(zbrush, 259, Ctrl, 9, tr("Fill layer"));         // F
    setKey(zbrush, 513, None, 20, tr("Drawing indicator")); // Q
    setKey(zbrush, 514, None, 8, tr("Zooming mode"));       // E
    setKey(zbrush, 515, Ctrl, 4, tr("All mask"));           // A
    setKey(zbrush, 769, None, 21, tr("rotate"));            // R
    setKey(zbrush, 770, Shift, 22, tr("back up"));          // S
    setKey(zbrush, 771, Ctrl, 7, tr("Subdivision mesh"));   // D
    setKey(zbrush, 1282, None, 87, tr("Zoom In"));          // Num+
    setKey(zbrush, 1794, None, 45, tr("Zoom Out"));         // -
    setKey(zbrush, 2049, Shift, 19, tr("the ground grid")); // P
    list.append(zbrush);

    TAVO_CONFIG_DATA_NODE sai = preset(tr("SAI"), 0);
    setKey(sai, 1, None, 17, tr("pen"));                // N
    // Key code 17 also appears at slot 259 with Ctrl: the modifier mask, not the key code, tells
    // such assignments apart.
    setKey(sai, 3, Ctrl, 7, tr("cancel"));              // D
    setKey(sai, 257, None, 8, tr("eraser"));            // E
    setKey(sai, 259, Ctrl, 17, tr("new canvas"));       // N
    setKey(sai, 513, None, 6, tr("color pen"));         // C
    setKey(sai, 514, Ctrl | Shift, 22, tr("save as"));  // S
    setKey(sai, 515, Ctrl, 29, tr("restore"));          // Z
    setKey(sai, 769, None, 22, tr("District to wipe")); // S
    setKey(sai, 1282, Ctrl, 87, tr("Zoom In"));         // Num+
    setKey(sai, 1794, Ctrl, 45, tr("Zoom Out"));        // -
    setKey(sai, 2049, Ctrl, 28, tr("redo"));            // Y
    list.append(sai);

    // Mac mode: bit 8 reads as Command.
    TAVO_CONFIG_DATA_NODE procreate = preset(tr("Procreate"), 1);
    // Calls need not follow slot order, as each writes only its own slot.
    setKey(procreate, 1, None, 8, tr("eraser"));                 // E
    setKey(procreate, 257, None, 27, tr("switch colors"));       // X
    setKey(procreate, 513, None, 5, tr("brush"));                // B
    setKey(procreate, 769, None, 15, tr("layer list"));          // L
    setKey(procreate, 2049, None, 6, tr("palette"));             // C
    setKey(procreate, 514, None, 22, tr("lasso"));               // S
    setKey(procreate, 770, None, 44, tr("fast menu"));           // Space
    setKey(procreate, 3, Command, 6, tr("copy"));                // C
    setKey(procreate, 259, Command, 27, tr("cut"));              // X
    setKey(procreate, 515, Command, 25, tr("paste"));            // V
    setKey(procreate, 771, Command, 13, tr("copy selection"));   // J
    setKey(procreate, 1026, Command, 29, tr("revocation"));      // Z
    setKey(procreate, 1282, Command, 24, tr("adjust HSB"));      // U
    // Shift | Command makes the mask 10, setting this apart from slot 1026, which has the same key
    // code 29 with Command alone.
    setKey(procreate, 1538, Shift | Command, 29, tr("reform"));  // Z
    setKey(procreate, 1794, Command, 7, tr("deselect"));         // D
    setKey(procreate, 1027, None, 7, tr("deformation pattern")); // D
    setKey(procreate, 1283, Command, 47, tr("brushsize--"));     // [
    setKey(procreate, 1539, Command, 44, tr("clear layer"));     // Space
    setKey(procreate, 1795, Command, 48, tr("brushsize++"));     // ]
    list.append(procreate);
}
