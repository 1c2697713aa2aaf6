#pragma once

#include "ui/pages/cfgdisplaywidget.h"

class QLabel;
class QPushButton;

// One device slot on the device page: the slot's configuration, a status
// row marking it as the one in use, and its edit button. The controller
// connects the edit and reset buttons.
class TavoCfgDisplayWidget : public CfgDisplayWidget
{
    Q_OBJECT

public:
    explicit TavoCfgDisplayWidget(QWidget *parent = nullptr, Build build = Build::AtOnce);

    QPushButton *editButton() const { return m_editButton; }
    QLabel *statusLabel() const { return m_statusLabel; }

private:
    QLabel *m_statusIcon = nullptr;
    QLabel *m_statusLabel = nullptr;
    QPushButton *m_editButton = nullptr;
};
