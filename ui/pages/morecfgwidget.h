#pragma once

#include "model/tavoconfigdatanode.h"

#include <QPoint>
#include <QString>
#include <QWidget>

class ConfigListModel;
class ConfigListWidget;
class CustBorderButton;
class CustClickLabel;
class MoreCfgDisplayWidget;
class QLabel;
class QStackedWidget;
class TavoInfoColumn;

// The local page: the configurations kept on the computer, listed by name
// at the left, the selected one shown at the right on the configuration
// page with its apply, delete and edit buttons. Without any configuration
// it shows an empty state that offers to create one. It shows a model of
// the local configurations: clicking a row makes it the model's current
// row, and the window connects the controls.
class MoreCfgWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MoreCfgWidget(QWidget *parent = nullptr);

    // Lists the model's configurations and shows its current row's; the
    // view follows the model from then on.
    void setModel(ConfigListModel *model);
    ConfigListModel *model() const { return m_model; }

    // The list view when the list has a row, the empty state otherwise.
    void updateView();

    // The configuration the configuration page shows; an empty record
    // without a current row.
    TAVO_CONFIG_DATA_NODE currentConfig() const;
    QPoint currentRowPos() const;
    void setIllustrationHidden(bool hidden);

    ConfigListWidget *configList() const { return m_configList; }
    CustClickLabel *backControl() const { return m_backControl; }
    CustBorderButton *newButton() const { return m_newButton; }
    // Configurations from a file into the list, and the shown one out to a
    // file; export only while the list has a row.
    CustClickLabel *importControl() const { return m_importControl; }
    CustClickLabel *exportControl() const { return m_exportControl; }
    // The one configuration page, refilled from the current row.
    MoreCfgDisplayWidget *currentConfigPage() const { return m_configPage; }

    // The view switch (0 the empty state, 1 the configuration pages) and the
    // empty state's own controls.
    QStackedWidget *viewSwitch() const { return m_viewSwitch; }
    CustBorderButton *emptyNewButton() const { return m_emptyNewButton; }
    TavoInfoColumn *emptyInfoColumn() const { return m_emptyInfoColumn; }

signals:
    void restoreTavo();
    // The list has made the last of its rows after a change of the whole
    // list, in steps.
    void listFilled();

private:
    QWidget *buildEmptyState();
    void showCurrentRow();

    CustClickLabel *m_backControl = nullptr;
    ConfigListWidget *m_configList = nullptr;
    CustBorderButton *m_newButton = nullptr;
    CustClickLabel *m_importControl = nullptr;
    CustClickLabel *m_exportControl = nullptr;
    MoreCfgDisplayWidget *m_configPage = nullptr;
    ConfigListModel *m_model = nullptr;
    QStackedWidget *m_viewSwitch = nullptr;
    CustBorderButton *m_emptyNewButton = nullptr;
    TavoInfoColumn *m_emptyInfoColumn = nullptr;
};
