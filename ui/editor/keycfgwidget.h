#pragma once

#include "model/tavoconfigdatanode.h"

#include <QPointer>
#include <QWidget>

class ConfigLabel;
class CustPixmapLabel;
class KeyConfigItem;
class KeyConfigList;
class QHideEvent;
class QKeyEvent;
class QPushButton;

// The configuration editor: a half-transparent overlay over the main
// window's page stack with the editable name row, the table of the 21
// editable slots, the keypad illustration following the row under the
// mouse, and the Mac mode, cancel and save buttons. It edits a copy of one
// configuration and hands it back through currentConfig().
class KeyCfgWidget : public QWidget
{
    Q_OBJECT

public:
    // AtOnce: complete when constructed. InSteps: the frame only; the table's
    // rows come with buildStep, a few at a time, for a build in idle time.
    // Loading a configuration or placing the editor completes it first.
    enum class Build { AtOnce, InSteps };
    static constexpr int kRowsPerStep = 4;

    explicit KeyCfgWidget(QWidget *parent = nullptr, Build build = Build::AtOnce);
    ~KeyCfgWidget() override;

    // Adds the next rows; true once the editor is complete.
    bool buildStep();
    void finishBuilding();
    bool isComplete() const;
    // Gives a few more rows their Mac-mode entries (made otherwise when Mac
    // mode first shows); true once every row of a complete table has them.
    // For idle time while a configuration in Mac mode is one click away.
    bool buildMacStep();

    // Loads a configuration; Mac mode starts from the configuration's own.
    void setConfig(TAVO_CONFIG_DATA_NODE config);
    // The edited configuration with the name row's text and the Mac mode flag.
    TAVO_CONFIG_DATA_NODE currentConfig() const;

    void setFromDevice(bool fromDevice) { m_fromDevice = fromDevice; }
    bool isFromDevice() const { return m_fromDevice; }
    bool isMacMode() const { return m_macMode; }

    // Moves the name row to a point of the editor (over the list row being edited).
    void moveNameRow(QPoint point);
    // Takes the size and place of the main page stack and lays its parts
    // out there (shown or not).
    void placeOverPages();
    // Takes the size and place of the main page stack, then shows.
    void showOverPages();

    ConfigLabel *nameRow() const { return m_nameRow; }
    CustPixmapLabel *illustration() const { return m_illustration; }
    KeyConfigList *slotTable() const { return m_slotTable; }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QPushButton *macModeButton() const { return m_macModeButton; }

signals:
    void sigMacMode(bool val);

protected:
    void hideEvent(QHideEvent *event) override;
    // Escape cancels, as the cancel button does.
    void keyPressEvent(QKeyEvent *event) override;

public slots:
    void onMacModeBtnClicked();

private:
    void connectNewRows();
    void connectRow(quint16 slotCode, KeyConfigItem *row);
    void applyDescriptionRule(quint16 slotCode, KeyConfigItem *row);
    void clearRow(quint16 slotCode, KeyConfigItem *row);
    void setMacMode(bool macMode);
    void onCancel();
    void clearRowHovers();

    QWidget *m_nameColumn = nullptr;
    ConfigLabel *m_nameRow = nullptr;
    CustPixmapLabel *m_illustration = nullptr;
    KeyConfigList *m_slotTable = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_macModeButton = nullptr;
    TAVO_CONFIG_DATA_NODE m_config;
    bool m_macMode = false;
    bool m_fromDevice = false;
    int m_connectedRows = 0;
    // Where the keyboard focus was before the editor opened.
    QPointer<QWidget> m_focusBefore;
};
