#include "ui/editor/keylineedit.h"

#include "model/hexcodeconvert.h"

#include <QAtomicInt>
#include <QGuiApplication>
#include <QKeyEvent>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// The scheme set for the process; -1 while the platform's applies.
QAtomicInt scanCodeSchemeOverride(-1);

// Whether a framework key stands for a character of the layout (or for a key
// the framework does not know) rather than for a named key. Dead keys are
// characters too: the accent keys of many layouts are dead keys.
bool typesCharacter(int key)
{
    return key < Qt::Key_Escape || (key >= Qt::Key_Dead_Grave && key <= Qt::Key_Dead_Longsolidusoverlay) ||
           key == Qt::Key_unknown;
}

} // namespace

void KeyLineEdit::setScanCodeScheme(KeyPositionTable::Scheme scheme)
{
    scanCodeSchemeOverride.storeRelaxed(int(scheme));
}

KeyPositionTable::Scheme KeyLineEdit::scanCodeScheme()
{
    const int scheme = scanCodeSchemeOverride.loadRelaxed();
    return scheme < 0 ? platformScanCodeScheme() : KeyPositionTable::Scheme(scheme);
}

KeyPositionTable::Scheme KeyLineEdit::platformScanCodeScheme()
{
#ifdef Q_OS_WIN
    return KeyPositionTable::Scheme::WindowsScanCode;
#else
    // Qt's X11 and Wayland platforms report the X key code as scan code.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland")))
        return KeyPositionTable::Scheme::XKeyCode;
    return KeyPositionTable::Scheme::None;
#endif
}

KeyLineEdit::KeyLineEdit(QWidget *parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    setToolTip(tr("Click here and press the shortcut (reached with Tab: press Enter or Space first). While it "
                  "listens, every key is taken, Tab and Esc too; a click elsewhere leaves, and a shortcut "
                  "started with Enter or Space ends with its key."));
    connect(this, &KeyLineEdit::keyPressed, this, &KeyLineEdit::onKeyPressed);
}

void KeyLineEdit::setKeyOnly(bool keyOnly)
{
    m_keyOnly = keyOnly;
}

bool KeyLineEdit::event(QEvent *event)
{
    // Every key combination is captured here, so none of them may trigger an
    // application shortcut while the entry has focus.
    if (event->type() == QEvent::ShortcutOverride && m_capturing) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

bool KeyLineEdit::isNumericKeypadKey(const QKeyEvent *event)
{
#ifdef Q_OS_WIN
    const quint32 vk = event->nativeVirtualKey();
    return vk >= VK_NUMPAD0 && vk <= VK_DIVIDE;
#else
    // The keypad keys that have their own HID codes: digits, the operators,
    // the decimal point and the separator. Enter, and the navigation keys
    // the keypad sends with NumLock off, count as the main keyboard's keys.
    if (!(event->modifiers() & Qt::KeypadModifier))
        return false;
    const int key = event->key();
    return (key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Asterisk || key == Qt::Key_Plus ||
           key == Qt::Key_Minus || key == Qt::Key_Period || key == Qt::Key_Slash || key == Qt::Key_Comma;
#endif
}

bool KeyLineEdit::isAltWithSpaceHeld(const QKeyEvent *event) const
{
#ifdef Q_OS_WIN
    Q_UNUSED(event)
    return GetKeyState(VK_MENU) < 0 && GetKeyState(VK_SPACE) < 0;
#else
    const bool altHeld = (event->modifiers() & Qt::AltModifier) || m_heldKeys.contains(Qt::Key_Alt);
    return altHeld && m_heldKeys.contains(Qt::Key_Space);
#endif
}

quint16 KeyLineEdit::keyCodeOf(const QKeyEvent *event, int key, bool keypad)
{
    quint16 code = 0;
    const KeyPositionTable::Scheme scheme = scanCodeScheme();
    if (typesCharacter(key) && scheme != KeyPositionTable::Scheme::None && event->nativeScanCode() != 0) {
        // A position outside the vocabulary (the ISO key left of Z, say)
        // has no code: its character sits elsewhere on a US keyboard, and
        // storing that key would make the keypad type something else.
        return KeyPositionTable::usageFromScanCode(scheme, event->nativeScanCode());
    }
    HexCodeConvert::qtKeyToHidCode(key, code, keypad);
    return code;
}

void KeyLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (!m_capturing) {
        // Reached with Tab: Enter or Space starts listening; anything else
        // (Escape for one) is the editor's.
        const int key = event->key();
        if (event->modifiers() == Qt::NoModifier &&
            (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
            m_capturing = true;
            m_endsWithKey = true;
            event->accept();
            return;
        }
        event->ignore();
        return;
    }
    if (!event->isAutoRepeat())
        m_heldKeys.insert(event->key());

    m_modifierBits = 0;
    m_keyCode = 0;
    const bool keypad = isNumericKeypadKey(event);
    // Shift+Tab arrives as Backtab; the keypad knows only Tab.
    const int key = event->key() == Qt::Key_Backtab ? int(Qt::Key_Tab) : event->key();

    if (!m_keyOnly) {
        const Qt::KeyboardModifiers modifiers = event->modifiers();
        if (modifiers & Qt::ShiftModifier)
            m_modifierBits |= HexCodeConvert::Shift;
        if (modifiers & Qt::ControlModifier)
            m_modifierBits |= HexCodeConvert::Ctrl;
        if (modifiers & Qt::AltModifier)
            m_modifierBits |= HexCodeConvert::Alt;
        if (modifiers & Qt::MetaModifier)
            m_modifierBits |= HexCodeConvert::Win;
        // The framework counts Shift, Ctrl, Alt and Meta pressed alone as
        // held; the Super keys of X11 need the same.
        if (key == Qt::Key_Super_L || key == Qt::Key_Super_R)
            m_modifierBits |= HexCodeConvert::Win;
        m_keyCode = keyCodeOf(event, key, keypad);
        if (isAltWithSpaceHeld(event))
            HexCodeConvert::qtKeyToHidCode(Qt::Key_Space, m_keyCode, keypad);
    } else {
        m_keyCode = keyCodeOf(event, key, keypad);
    }

    emit keyPressed();
    event->accept();
    // Started with Enter or Space, the capture ends with a key (not a
    // modifier alone); Tab then leaves the entry again.
    if (m_endsWithKey && m_keyCode != 0) {
        m_capturing = false;
        m_endsWithKey = false;
    }
}

void KeyLineEdit::keyReleaseEvent(QKeyEvent *event)
{
    if (!event->isAutoRepeat())
        m_heldKeys.remove(event->key());
    event->accept();
}

void KeyLineEdit::onKeyPressed()
{
    if (m_keyOnly)
        emit keyChanged(m_keyCode);
    else
        emit cKeyChanged(m_modifierBits, m_keyCode);
}

void KeyLineEdit::focusInEvent(QFocusEvent *event)
{
    // Reached with Tab, the entry waits for Enter or Space, so that Tab can
    // pass on through the table; a click (or any other way in) listens.
    m_capturing = event->reason() != Qt::TabFocusReason && event->reason() != Qt::BacktabFocusReason;
    m_endsWithKey = false;
    emit focusIn();
    QLineEdit::focusInEvent(event);
}

void KeyLineEdit::focusOutEvent(QFocusEvent *event)
{
    // Releases that happen elsewhere never reach us.
    m_heldKeys.clear();
    m_capturing = true;
    m_endsWithKey = false;
    emit focusOut();
    QLineEdit::focusOutEvent(event);
}

// A click only gives the focus (and listens): no cursor placed, nothing
// selected.
void KeyLineEdit::mousePressEvent(QMouseEvent *)
{
    m_capturing = true;
    m_endsWithKey = false;
}
void KeyLineEdit::mouseReleaseEvent(QMouseEvent *) {}
void KeyLineEdit::mouseDoubleClickEvent(QMouseEvent *) {}
void KeyLineEdit::mouseMoveEvent(QMouseEvent *) {}

bool KeyLineEdit::focusNextPrevChild(bool next)
{
    // While listening, Tab is a key like any other here.
    return m_capturing ? false : QLineEdit::focusNextPrevChild(next);
}
