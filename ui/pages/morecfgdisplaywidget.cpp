/*
 * Builds the local-page configuration view on CfgDisplayWidget, handing it the page's description,
 * its style and the four info-column texts, then adds the apply, delete and edit buttons to the
 * base's button row.
 */
#include "ui/pages/morecfgdisplaywidget.h"

#include "ui/controls/custbuttonstyle.h"

#include <QHBoxLayout>
#include <QPushButton>

MoreCfgDisplayWidget::MoreCfgDisplayWidget(QWidget *parent, Build build)
    : CfgDisplayWidget(parent, build,
                       tr("this page is the local cfg of the computer, click the apply button to sync to tavo"),
                       QStringLiteral("QLabel{padding:15px;font-size:10px;font-family:Microsoft YaHei;color:#646464;}"),
                       {tr("about tavo"), tr("course"), tr("reset config"), tr("version v2")})
{
    // The buttons are made in the widget that holds the button row's layout, so adding them to
    // that layout keeps their parent.
    QWidget *row = buttonRowLayout()->parentWidget();

    m_applyButton = new QPushButton(tr("apply"), row);
    m_applyButton->setObjectName(QStringLiteral("applyButton"));
    CustButtonStyle::apply(m_applyButton, CustButtonStyle::Look::Blue);
    m_deleteButton = new QPushButton(tr("delete"), row);
    m_deleteButton->setObjectName(QStringLiteral("deleteButton"));
    CustButtonStyle::apply(m_deleteButton, CustButtonStyle::Look::White);
    m_editButton = new QPushButton(tr("edit config"), row);
    m_editButton->setObjectName(QStringLiteral("editButton"));
    CustButtonStyle::apply(m_editButton, CustButtonStyle::Look::White);

    QHBoxLayout *layout = buttonRowLayout();
    layout->addWidget(m_applyButton);
    // The stretch keeps apply at the left and pushes delete and edit to the right, 22 px apart.
    layout->addStretch();
    layout->addWidget(m_deleteButton);
    layout->addSpacing(22);
    layout->addWidget(m_editButton);
}
