#pragma once

#include "model/tavoconfigdatanode.h"

#include <QPoint>
#include <QString>
#include <QWidget>

class ConfigListWidget;
class CustBorderButton;
class CustClickLabel;
class MoreCfgDisplayWidget;
class QLabel;
class QStackedWidget;
class TavoInfoColumn;

// The local page: the configurations kept on the computer, listed by name
// at the left, the selected one shown at the right with its apply, delete
// and edit buttons. Without any configuration it shows an empty state that
// offers to create one. The controller fills it and connects its controls.
class MoreCfgWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MoreCfgWidget(QWidget *parent = nullptr);

    // The list view when the list has a row, the empty state otherwise.
    void updateView();
    // Empties the list and removes every configuration page.
    void clearConfigs();

    // The current configuration page's configuration; an empty record without one.
    TAVO_CONFIG_DATA_NODE currentConfig() const;
    // Puts an edited configuration into the current row and page.
    void updateCurrentConfig(const TAVO_CONFIG_DATA_NODE &config);
    QPoint currentRowPos() const;
    void setIllustrationHidden(bool hidden);

    ConfigListWidget *configList() const { return m_configList; }
    CustClickLabel *backControl() const { return m_backControl; }
    CustBorderButton *newButton() const { return m_newButton; }
    QStackedWidget *configPageStack() const { return m_cfgPages; }
    MoreCfgDisplayWidget *currentConfigPage() const;

    // The view switch (0 the empty state, 1 the configuration pages) and the
    // empty state's own controls.
    QStackedWidget *viewSwitch() const { return m_viewSwitch; }
    CustBorderButton *emptyNewButton() const { return m_emptyNewButton; }
    TavoInfoColumn *emptyInfoColumn() const { return m_emptyInfoColumn; }

public slots:
    // Removes the configuration of that name from the list, the pages and
    // the store, and selects a neighbour.
    void removeConfig(const QString &strName);

signals:
    void restoreTavo();

private:
    QWidget *buildEmptyState();

    CustClickLabel *m_backControl = nullptr;
    ConfigListWidget *m_configList = nullptr;
    CustBorderButton *m_newButton = nullptr;
    QStackedWidget *m_cfgPages = nullptr;
    QStackedWidget *m_viewSwitch = nullptr;
    CustBorderButton *m_emptyNewButton = nullptr;
    TavoInfoColumn *m_emptyInfoColumn = nullptr;
};
