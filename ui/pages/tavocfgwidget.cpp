#include "ui/pages/tavocfgwidget.h"

#include "ui/pages/configlistwidget.h"
#include "ui/controls/custborderbutton.h"
#include "ui/controls/custclicklabel.h"
#include "ui/pages/tavocfgdisplaywidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

TavoCfgWidget::TavoCfgWidget(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget{background:#F8F8F8;}"));

    auto *leftColumn = new QWidget(this);
    leftColumn->setObjectName(QStringLiteral("leftColumn"));
    leftColumn->setFixedWidth(199);

    auto *title = new QLabel(tr("Three congigurations of the current device storage"), leftColumn);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setFixedHeight(20);
    title->setStyleSheet(
        QStringLiteral("QLabel{color:#333333;font-size:18px;font-family:Microsoft YaHei;font-weight:bold;}"));

    m_refreshControl = new CustClickLabel(leftColumn);
    m_refreshControl->setObjectName(QStringLiteral("refreshControl"));
    m_refreshControl->setFixedSize(16, 16);
    m_refreshControl->setCursor(Qt::PointingHandCursor);
    m_refreshControl->setToolTip(tr("refresh tavo config"));
    m_refreshControl->setStyleSheet(QStringLiteral("QLabel{background-image:url(:/img/icon-sync);}"
                                                   "QLabel:hover{background-image:url(:/img/icon-sync-selected);}"
                                                   "QToolTip{background-color:#ffffff;color:#333333;}"));

    m_configList = new ConfigListWidget(leftColumn);
    m_configList->setFixedSize(176, 156);

    m_moreButton = new CustBorderButton(leftColumn, QStringLiteral(":/img/icon-more"), tr("more cfg"));
    m_moreButton->setObjectName(QStringLiteral("moreButton"));
    m_newButton = new CustBorderButton(leftColumn, QStringLiteral(":/img/btn-built"), tr("new cfg"));
    m_newButton->setObjectName(QStringLiteral("newButton"));

    auto *header = new QHBoxLayout;
    header->setContentsMargins(24, 0, 0, 0);
    header->setSpacing(0);
    header->addWidget(title);
    header->addSpacing(8);
    header->addWidget(m_refreshControl);
    header->addStretch();

    auto *buttons = new QVBoxLayout;
    buttons->setContentsMargins(24, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addSpacing(12);
    buttons->addWidget(m_moreButton);
    buttons->addSpacing(12);
    buttons->addWidget(m_newButton);

    auto *leftLayout = new QVBoxLayout(leftColumn);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    leftLayout->addSpacing(18);
    leftLayout->addLayout(header);
    leftLayout->addSpacing(62);
    leftLayout->addWidget(m_configList);
    leftLayout->addStretch();
    leftLayout->addLayout(buttons);
    leftLayout->addSpacing(76);

    m_slotPages = new QStackedWidget(this);
    m_slotPages->setObjectName(QStringLiteral("slotPages"));
    m_slotPages->setContentsMargins(0, 0, 0, 0);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(leftColumn);
    layout->addWidget(m_slotPages);

    // The page follows the list at once; making the slot active on the
    // device is the controller's reaction to the same signal.
    connect(m_configList, &ConfigListWidget::selectedRows, m_slotPages, &QStackedWidget::setCurrentIndex);
}

TavoCfgDisplayWidget *TavoCfgWidget::currentSlotPage() const
{
    return qobject_cast<TavoCfgDisplayWidget *>(m_slotPages->currentWidget());
}

QList<TAVO_CONFIG_DATA_NODE> TavoCfgWidget::allConfigs() const
{
    QList<TAVO_CONFIG_DATA_NODE> configs;
    for (int i = 0; i < m_slotPages->count(); ++i) {
        if (const auto *page = qobject_cast<TavoCfgDisplayWidget *>(m_slotPages->widget(i)))
            configs << page->config();
    }
    return configs;
}

TAVO_CONFIG_DATA_NODE TavoCfgWidget::currentConfig() const
{
    const TavoCfgDisplayWidget *page = currentSlotPage();
    return page ? page->config() : TAVO_CONFIG_DATA_NODE();
}

QPoint TavoCfgWidget::currentRowPos() const
{
    return m_configList->mapTo(this, QPoint(0, 0)) + m_configList->currentRowPos();
}

void TavoCfgWidget::setIllustrationHidden(bool hidden)
{
    if (TavoCfgDisplayWidget *page = currentSlotPage())
        page->setIllustrationHidden(hidden);
}
