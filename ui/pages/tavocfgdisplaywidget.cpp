/*
 * Builds the device slot page on the shared configuration page, handing the base its hint text,
 * hint style and the four info-column texts. It then adds to the base's button row a status icon,
 * an "applying" status label and a blue edit button.
 */
#include "ui/pages/tavocfgdisplaywidget.h"

#include "ui/controls/custbuttonstyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

TavoCfgDisplayWidget::TavoCfgDisplayWidget(QWidget *parent, Build build)
    : CfgDisplayWidget(parent, build, tr("this page is the cfg of the tavo, click the apply button to sync to tavo"),
                       QStringLiteral("QLabel{padding:15px;font-size:10px;font-family:Microsoft YaHei;color:#6f6f6f;}"),
                       {tr("about tavo"), tr("course"), tr("reset config"), tr("version v2")})
{
    // The new widgets get the widget that owns the button row layout as their parent, the same
    // parent the layout would give them.
    QWidget *row = buttonRowLayout()->parentWidget();

    m_statusIcon = new QLabel(row);
    m_statusIcon->setObjectName(QStringLiteral("statusIcon"));
    m_statusIcon->setFixedSize(24, 24);
    m_statusIcon->setPixmap(QPixmap(QStringLiteral(":/img/icon-apply-selected"), "png"));

    m_statusLabel = new QLabel(tr("applying"), row);
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    m_statusLabel->setFixedHeight(28);
    m_statusLabel->setStyleSheet(QStringLiteral("QLabel{color:#333333;font-size:14px;font-family:Microsoft YaHei;}"));

    m_editButton = new QPushButton(tr("edit config"), row);
    m_editButton->setObjectName(QStringLiteral("editButton"));
    CustButtonStyle::apply(m_editButton, CustButtonStyle::Look::Blue);

    QHBoxLayout *layout = buttonRowLayout();
    layout->addWidget(m_statusIcon);
    layout->addSpacing(4);
    layout->addWidget(m_statusLabel);
    // The stretch pushes the edit button to the right end of the row and leaves the icon and
    // status text at the left.
    layout->addStretch();
    layout->addWidget(m_editButton);
}
