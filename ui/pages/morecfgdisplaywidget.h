#pragma once

#include "ui/pages/cfgdisplaywidget.h"

class QPushButton;

// One local configuration on the local page, with its apply, delete and
// edit buttons. The controller connects the four buttons (reset included).
class MoreCfgDisplayWidget : public CfgDisplayWidget
{
    Q_OBJECT

public:
    explicit MoreCfgDisplayWidget(QWidget *parent = nullptr, Build build = Build::AtOnce);

    QPushButton *applyButton() const { return m_applyButton; }
    QPushButton *deleteButton() const { return m_deleteButton; }
    QPushButton *editButton() const { return m_editButton; }

private:
    QPushButton *m_applyButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QPushButton *m_editButton = nullptr;
};
