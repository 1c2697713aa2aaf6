#pragma once

#include "model/tavoconfigdatanode.h"

#include <QObject>
#include <QString>

#include <functional>

class ConfigLibrary;

// One edit of a configuration, from opening the editor on the current
// device or local configuration to saving or cancelling it. The name typed
// in the editor is checked against the local store; a saved local
// configuration goes to the library, a saved device configuration to the
// keypad through the write it is given.
class EditFlow : public QObject
{
    Q_OBJECT

public:
    // Writes an edited device configuration to the keypad; returns when
    // the write is under way (or, with a window, done).
    using DeviceWrite =
        std::function<void(const TAVO_CONFIG_DATA_NODE &oldConfig, const TAVO_CONFIG_DATA_NODE &newConfig)>;

    EditFlow(ConfigLibrary *library, DeviceWrite writeToDevice, QObject *parent = nullptr);

    // Opens the editor on the device's or the local list's current row;
    // nothing without one.
    void open(bool fromDevice);
    bool isActive() const { return m_active; }
    bool isFromDevice() const { return m_active && m_fromDevice; }
    // The record as it was when the editor opened.
    const TAVO_CONFIG_DATA_NODE &original() const { return m_original; }

    // Checks the name and, when it may be kept, saves the edited record and
    // closes the editor. False when the name was refused, or when a local
    // configuration could not be saved (the editor stays open on the edits).
    bool save(const TAVO_CONFIG_DATA_NODE &edited);
    void close();
    // Whether the name may be kept: not empty, and not stored for another
    // configuration. Refused, the message is asked for and the previous
    // name goes back.
    bool verifyName(const QString &name);

signals:
    void editorRequested(const TAVO_CONFIG_DATA_NODE &config, bool fromDevice);
    void editorClosed();
    void nameRefused(const QString &previousName);
    void messageRequested(const QString &text);
    void toastRequested(const QString &text);

private:
    ConfigLibrary *m_library = nullptr;
    DeviceWrite m_writeToDevice;
    bool m_active = false;
    bool m_fromDevice = false;
    int m_row = -1;
    TAVO_CONFIG_DATA_NODE m_original;
};
