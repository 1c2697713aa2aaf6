#pragma once

#include "model/tavoconfigdatanode.h"

#include <QPoint>
#include <QWidget>

class ConfigListModel;
class ConfigListWidget;
class CustBorderButton;
class CustClickLabel;
class TavoCfgDisplayWidget;

// The device page: the three configurations stored on the keypad, listed by
// name at the left (the selected row is the active slot), the selected one
// shown at the right on the slot page. It shows a model of the keypad's
// configurations and holds no device logic: clicking a row makes it the
// model's current row, and the window connects the controls.
class TavoCfgWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TavoCfgWidget(QWidget *parent = nullptr);

    // Lists the model's configurations and shows its current row's.
    void setModel(ConfigListModel *model);
    ConfigListModel *model() const { return m_model; }

    // The configuration the slot page shows; an empty record before any.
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
    // The one slot page, refilled from the current row.
    TavoCfgDisplayWidget *currentSlotPage() const { return m_slotPage; }

private:
    void showCurrentRow();

    ConfigListWidget *m_configList = nullptr;
    CustClickLabel *m_refreshControl = nullptr;
    CustBorderButton *m_moreButton = nullptr;
    CustBorderButton *m_newButton = nullptr;
    TavoCfgDisplayWidget *m_slotPage = nullptr;
    ConfigListModel *m_model = nullptr;
};
