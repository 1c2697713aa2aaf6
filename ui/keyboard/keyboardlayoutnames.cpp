#include "ui/keyboard/keyboardlayoutnames.h"

#include "model/hexcodeconvert.h"
#include "model/keypositiontable.h"
#include "ui/editor/keylineedit.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QTimer>
#include <QX11Info>

#include <xcb/xcb.h>
// The XKB protocol header has a member named "explicit".
#define explicit dont_use_cxx_explicit
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <memory>

namespace {

// X key codes are evdev key codes moved up by 8.
constexpr xkb_keycode_t kEvdevOffset = 8;
// The first digit and the last digit key code (1 and 0).
constexpr quint16 kFirstDigit = 30;
constexpr quint16 kLastDigit = 39;

struct KeymapDeleter
{
    void operator()(xkb_keymap *keymap) const { xkb_keymap_unref(keymap); }
};
struct StateDeleter
{
    void operator()(xkb_state *state) const { xkb_state_unref(state); }
};
struct ContextDeleter
{
    void operator()(xkb_context *context) const { xkb_context_unref(context); }
};
using KeymapPtr = std::unique_ptr<xkb_keymap, KeymapDeleter>;
using StatePtr = std::unique_ptr<xkb_state, StateDeleter>;
using ContextPtr = std::unique_ptr<xkb_context, ContextDeleter>;

// The spacing form of an accent that a dead key puts on the next letter.
char32_t deadKeyCharacter(xkb_keysym_t sym)
{
    switch (sym) {
    case XKB_KEY_dead_grave:
        return U'`';
    case XKB_KEY_dead_acute:
        return U'\u00B4';
    case XKB_KEY_dead_circumflex:
        return U'^';
    case XKB_KEY_dead_tilde:
        return U'~';
    case XKB_KEY_dead_macron:
        return U'\u00AF';
    case XKB_KEY_dead_breve:
        return U'\u02D8';
    case XKB_KEY_dead_abovedot:
        return U'\u02D9';
    case XKB_KEY_dead_diaeresis:
        return U'\u00A8';
    case XKB_KEY_dead_abovering:
        return U'\u02DA';
    case XKB_KEY_dead_doubleacute:
        return U'\u02DD';
    case XKB_KEY_dead_caron:
        return U'\u02C7';
    case XKB_KEY_dead_cedilla:
        return U'\u00B8';
    case XKB_KEY_dead_ogonek:
        return U'\u02DB';
    default:
        return 0;
    }
}

// The visible character of a keysym; empty for none, controls and spaces.
QString characterOf(xkb_keysym_t sym)
{
    char32_t code = xkb_keysym_to_utf32(sym);
    if (code == 0)
        code = deadKeyCharacter(sym);
    if (code == 0)
        return QString();
    const QString text = QString::fromUcs4(&code, 1);
    if (text.isEmpty() || !text.at(0).isPrint() || text.at(0).isSpace())
        return QString();
    return text;
}

QString characterAt(xkb_keymap *keymap, xkb_keycode_t keycode, xkb_layout_index_t layout, xkb_level_index_t level)
{
    const xkb_keysym_t *syms = nullptr;
    if (xkb_keymap_key_get_syms_by_level(keymap, keycode, layout, level, &syms) < 1 || !syms)
        return QString();
    return characterOf(syms[0]);
}

// The name of one letter, digit or punctuation key in one layout of the
// keymap; empty when that layout has no Latin character there.
QString nameInLayout(xkb_keymap *keymap, quint16 keyCode, xkb_layout_index_t layout)
{
    const xkb_keycode_t keycode = KeyPositionTable::evdevFromUsage(keyCode) + kEvdevOffset;
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap, keycode);
    if (layouts == 0)
        return QString();
    // A key defined in fewer layouts than the keymap has wraps round.
    layout %= layouts;
    const QString base = characterAt(keymap, keycode, layout, 0);
    if (base.isEmpty())
        return QString();
    const QString shifted = characterAt(keymap, keycode, layout, 1);

    const QChar first = base.at(0);
    // A digit key whose digit needs Shift (AZERTY) is still that digit's key.
    if (keyCode >= kFirstDigit && keyCode <= kLastDigit && !first.isDigit() && shifted.size() == 1 &&
        shifted.at(0) >= QLatin1Char('0') && shifted.at(0) <= QLatin1Char('9'))
        return shifted;
    if (base.size() == 1 && first.isLetter()) {
        // Letters of other scripts: shortcuts go by the Latin layout.
        if (first.script() != QChar::Script_Latin)
            return QString();
        // The capital, as on the key caps, when Shift gives it.
        if (first.isLower() && shifted.size() == 1 && shifted.at(0).isUpper())
            return shifted;
        return base;
    }
    return base;
}

// The names of every letter, digit and punctuation key of the keymap with
// the given layout (group) active.
QHash<quint16, QString> namesOfKeymap(xkb_keymap *keymap, xkb_layout_index_t current)
{
    QHash<quint16, QString> names;
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts(keymap);
    for (quint16 keyCode = 0; keyCode <= 0xFF; ++keyCode) {
        if (!HexCodeConvert::isLayoutKey(keyCode))
            continue;
        QString name = nameInLayout(keymap, keyCode, current);
        for (xkb_layout_index_t other = 0; name.isEmpty() && other < layouts; ++other) {
            if (other != current)
                name = nameInLayout(keymap, keyCode, other);
        }
        if (!name.isEmpty())
            names.insert(keyCode, name);
    }
    return names;
}

// Whether the keymap's key codes are evdev's plus 8, which the positions
// of captured keys are read from: the key of A on a US keyboard ("AC01")
// has evdev code 30.
bool usesEvdevKeyCodes(xkb_keymap *keymap)
{
    return xkb_keymap_key_by_name(keymap, "AC01") == KeyPositionTable::evdevFromUsage(4) + kEvdevOffset;
}

} // namespace

KeyboardLayoutNames::KeyboardLayoutNames(QObject *parent) : QObject(parent) {}

KeyboardLayoutNames::~KeyboardLayoutNames()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
    if (m_context) {
        HexCodeConvert::setLayoutKeyNames({});
        xkb_context_unref(m_context);
    }
}

QHash<quint16, QString> KeyboardLayoutNames::namesOfLayout(const QString &layout, const QString &variant)
{
    const ContextPtr context(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
    if (!context)
        return {};
    // An unknown name only gives no names; XKB need not explain it on stderr.
    xkb_context_set_log_level(context.get(), XKB_LOG_LEVEL_CRITICAL);
    const QByteArray layoutName = layout.toUtf8();
    const QByteArray variantName = variant.toUtf8();
    xkb_rule_names names = {};
    names.rules = "evdev";
    names.model = "pc105";
    names.layout = layoutName.constData();
    names.variant = variantName.constData();
    const KeymapPtr keymap(xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap)
        return {};
    return namesOfKeymap(keymap.get(), 0);
}

KeyboardLayoutNames *KeyboardLayoutNames::followDisplay(QObject *parent)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !QX11Info::isPlatformX11())
        return nullptr;
    xcb_connection_t *connection = QX11Info::connection();
    quint8 eventBase = 0;
    if (!connection ||
        !xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &eventBase, nullptr)) {
        qDebug() << "Keyboard layout: no XKB on the display";
        return nullptr;
    }
    const int deviceId = xkb_x11_get_core_keyboard_device_id(connection);
    xkb_context *context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (deviceId < 0 || !context) {
        if (context)
            xkb_context_unref(context);
        return nullptr;
    }

    auto *names = new KeyboardLayoutNames(parent);
    names->m_context = context;
    names->m_deviceId = deviceId;
    names->m_xkbEventBase = eventBase;
    if (!names->readDisplay()) {
        delete names;
        return nullptr;
    }
    QCoreApplication::instance()->installNativeEventFilter(names);
    return names;
}

bool KeyboardLayoutNames::readDisplay()
{
    xcb_connection_t *connection = QX11Info::connection();
    const KeymapPtr keymap(
        xkb_x11_keymap_new_from_device(m_context, connection, m_deviceId, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap) {
        qDebug() << "Keyboard layout: the display's keymap cannot be read";
        return false;
    }
    if (!usesEvdevKeyCodes(keymap.get())) {
        // Neither the positions of pressed keys nor the names can be read
        // from such key codes: keys are taken and named as on a US keyboard.
        qDebug() << "Keyboard layout: key codes other than evdev's, US names kept";
        KeyLineEdit::setScanCodeScheme(KeyPositionTable::Scheme::None);
        HexCodeConvert::setLayoutKeyNames({});
        return true;
    }
    const StatePtr state(xkb_x11_state_new_from_device(keymap.get(), connection, m_deviceId));
    m_group = state ? xkb_state_serialize_layout(state.get(), XKB_STATE_LAYOUT_EFFECTIVE) : 0;
    HexCodeConvert::setLayoutKeyNames(namesOfKeymap(keymap.get(), m_group));
    qDebug() << "Keyboard layout:" << xkb_keymap_layout_get_name(keymap.get(), m_group);
    return true;
}

void KeyboardLayoutNames::scheduleRead()
{
    // A new keymap comes with several events; read once after them.
    if (m_readScheduled)
        return;
    m_readScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_readScheduled = false;
        readDisplay();
    });
}

bool KeyboardLayoutNames::nativeEventFilter(const QByteArray &eventType, void *message, long *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7F) != m_xkbEventBase)
        return false;
    // Every XKB event tells its kind in its second byte.
    const auto *state = reinterpret_cast<const xcb_xkb_state_notify_event_t *>(event);
    switch (state->xkbType) {
    case XCB_XKB_NEW_KEYBOARD_NOTIFY:
    case XCB_XKB_MAP_NOTIFY:
        scheduleRead();
        break;
    case XCB_XKB_STATE_NOTIFY:
        if (state->deviceID == m_deviceId && quint32(state->group) != m_group)
            scheduleRead();
        break;
    default:
        break;
    }
    return false;
}
