/*
 * Builds the device page: a left column 199 pixels wide with a title, a refresh control, the
 * configuration list, and the more and new buttons, and the slot page to its right. setModel ties
 * the list to the model. It also refreshes the slot page when the current row changes, when the
 * model resets, and when an edit covers the current row. currentConfig and currentRowPos report
 * what the page shows and where, for the window's editor.
 */
#include "ui/pages/tavocfgwidget.h"

#include "model/configlistmodel.h"
#include "ui/controls/custborderbutton.h"
#include "ui/controls/custclicklabel.h"
#include "ui/pages/configlistbinding.h"
#include "ui/pages/configlistwidget.h"
#include "ui/pages/tavocfgdisplaywidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TavoCfgWidget::TavoCfgWidget(QWidget *parent) : QWidget(parent)
{
    // A plain QWidget subclass paints its style sheet background only with WA_StyledBackground
    // set.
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
    // The control shows only an icon, so its tooltip text also serves as its accessible name.
    m_refreshControl->setAccessibleName(m_refreshControl->toolTip());
    m_refreshControl->setStyleSheet(QStringLiteral("QLabel{background-image:url(:/img/icon-sync);}"
                                                   "QLabel:hover{background-image:url(:/img/icon-sync-selected);}"
                                                   "QToolTip{background-color:#ffffff;color:#333333;}"));

    m_configList = new ConfigListWidget(leftColumn);
    // A screen reader names the list as the page's title does.
    m_configList->setAccessibleName(title->text());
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

    m_slotPage = new TavoCfgDisplayWidget(this, CfgDisplayWidget::Build::OnView);
    m_slotPage->setObjectName(QStringLiteral("slotPage"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(leftColumn);
    layout->addWidget(m_slotPage);
}

void TavoCfgWidget::setModel(ConfigListModel *model)
{
    // The model must be stored before anything else, because showCurrentRow reads it on every
    // signal below.
    m_model = model;
    // The binding first: the slot page follows a clicked row at once, and
    // making the slot active on the keypad is the window's reaction to the
    // same click, made later.
    new ConfigListBinding(m_configList, model, this);
    connect(model, &ConfigListModel::currentRowChanged, this, &TavoCfgWidget::showCurrentRow);
    // A reset refreshes the page in the same way as a change of current row.
    connect(model, &QAbstractItemModel::modelReset, this, &TavoCfgWidget::showCurrentRow);
    // An edit refreshes the page only if its row range holds the current row. Rows 1 to 2 edited
    // with current row 2 refresh the page, but with current row 0 they don't. With no current row
    // (-1) an edit never refreshes it.
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                if (m_model->currentRow() >= topLeft.row() && m_model->currentRow() <= bottomRight.row())
                    showCurrentRow();
            });
    // The page shows the model's current row at once, without waiting for a signal.
    showCurrentRow();
}

void TavoCfgWidget::showCurrentRow()
{
    // Without a current row (-1), the slot page keeps what it last showed.
    if (m_model->currentRow() >= 0)
        m_slotPage->showConfig(m_model->currentConfig());
}

TAVO_CONFIG_DATA_NODE TavoCfgWidget::currentConfig() const
{
    // The record comes from the slot page, not the model, so it is whatever the page last showed.
    return m_slotPage->config();
}

QPoint TavoCfgWidget::currentRowPos() const
{
    // The list's top-left corner in page coordinates plus the row's offset within the list. A list
    // at (0, 100) with its current row at (0, 30) gives (0, 130).
    return m_configList->mapTo(this, QPoint(0, 0)) + m_configList->currentRowPos();
}

void TavoCfgWidget::setIllustrationHidden(bool hidden)
{
    m_slotPage->setIllustrationHidden(hidden);
}
