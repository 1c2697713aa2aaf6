#pragma once

#include "model/tavoconfigdatanode.h"

#include <QList>
#include <QPoint>
#include <QWidget>

class ConfigListWidget;
class CustBorderButton;
class CustClickLabel;
class QStackedWidget;
class TavoCfgDisplayWidget;

// The device page: the three configurations stored on the keypad, listed by
// name at the left (the selected row is the active slot), the selected one
// shown at the right. It holds no device logic: the controller fills it,
// reads it back and connects its controls.
class TavoCfgWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TavoCfgWidget(QWidget *parent = nullptr);

    // The configuration of every slot page, in stack order.
    QList<TAVO_CONFIG_DATA_NODE> allConfigs() const;
    // The current slot page's configuration; an empty record without one.
    TAVO_CONFIG_DATA_NODE currentConfig() const;
    // Where the current list row lies in this page (the list's own position
    // when no row is current): the editor puts its name row there.
    QPoint currentRowPos() const;
    // Hides or shows the keypad picture of the current slot page.
    void setIllustrationHidden(bool hidden);

    ConfigListWidget *configList() const { return m_configList; }
    CustClickLabel *refreshControl() const { return m_refreshControl; }
    CustBorderButton *moreButton() const { return m_moreButton; }
    CustBorderButton *newButton() const { return m_newButton; }
    QStackedWidget *slotPageStack() const { return m_slotPages; }
    TavoCfgDisplayWidget *currentSlotPage() const;

private:
    ConfigListWidget *m_configList = nullptr;
    CustClickLabel *m_refreshControl = nullptr;
    CustBorderButton *m_moreButton = nullptr;
    CustBorderButton *m_newButton = nullptr;
    QStackedWidget *m_slotPages = nullptr;
};
