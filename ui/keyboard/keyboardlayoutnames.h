#pragma once

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QObject>
#include <QString>

struct xkb_context;
struct xkb_keymap;

// The names that the computer's keyboard layout gives its letter, digit and
// punctuation keys, read through XKB: for each such key code (a position) the
// character the layout puts there, as HexCodeConvert shows key names. A
// letter is named by its capital when Shift gives it ("Z", "Ü"), other keys
// by their unshifted character ("ß", "ù", "´" for an accent key); a digit key
// whose digit needs Shift (French "&" and "1") by the digit. Letters of other
// scripts are looked up in the keymap's other layouts, and a position with no
// Latin character keeps its US name.
//
// Under X11 the object follows the X server: it installs the names of the
// current keymap and layout group into HexCodeConvert and does again whenever
// the keymap or the group changes.
class KeyboardLayoutNames : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    ~KeyboardLayoutNames() override;

    // The names of the layout that XKB compiles from these names ("de",
    // "fr", "us,ru"), in its first group; empty when XKB cannot compile it.
    static QHash<quint16, QString> namesOfLayout(const QString &layout, const QString &variant = QString());

    // Follows the X server's keyboard when the program runs on X11 (and its
    // key codes are evdev's, the ones positions are read from); does nothing
    // and returns nullptr elsewhere.
    static KeyboardLayoutNames *followDisplay(QObject *parent);

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;

private:
    explicit KeyboardLayoutNames(QObject *parent);
    bool readDisplay();
    void scheduleRead();

    xkb_context *m_context = nullptr;
    int m_deviceId = -1;
    quint8 m_xkbEventBase = 0;
    quint32 m_group = 0;
    bool m_readScheduled = false;
};
