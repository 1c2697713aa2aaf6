/*
 * Lays out the local configuration page: a 199 px left column with back control, title,
 * configuration list, new button and import and export links, beside a stacked view showing either
 * an empty state or the current configuration. setModel binds the list to the model through a
 * ConfigListBinding and connects the model so the shown configuration follows the current row and
 * the view switch follows the row count. Until setModel runs, updateView counts the list's rows
 * instead.
 */
#include "ui/pages/morecfgwidget.h"

#include "model/configlistmodel.h"
#include "ui/controls/custborderbutton.h"
#include "ui/controls/custclicklabel.h"
#include "ui/controls/custiconbutton.h"
#include "ui/pages/configlistbinding.h"
#include "ui/pages/configlistwidget.h"
#include "ui/pages/morecfgdisplaywidget.h"
#include "ui/pages/tavoinfocolumn.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

MoreCfgWidget::MoreCfgWidget(QWidget *parent) : QWidget(parent)
{
    // A plain QWidget paints no style-sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget{background:#F8F8F8}"));

    auto *leftColumn = new QWidget(this);
    leftColumn->setObjectName(QStringLiteral("leftColumn"));
    leftColumn->setFixedWidth(199);

    m_backControl = new CustClickLabel(leftColumn);
    m_backControl->setObjectName(QStringLiteral("backControl"));
    m_backControl->setAccessibleName(tr("back"));
    m_backControl->setFixedSize(24, 24);
    m_backControl->setCursor(Qt::PointingHandCursor);
    m_backControl->setStyleSheet(QStringLiteral("QLabel{background-image:url(:/img/btn-back);}"
                                                "QLabel:hover{background-image:url(:/img/btn-back-selected);}"));

    auto *title = new QLabel(tr("more config"), leftColumn);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setFixedHeight(20);
    title->setStyleSheet(
        QStringLiteral("QLabel{font-size:18px;font-family:Microsoft YaHei;color:#333333;font-weight:bold;}"));

    m_configList = new ConfigListWidget(leftColumn);
    // A screen reader names the list as the page's title does.
    m_configList->setAccessibleName(title->text());
    // The width is the 194 px the list already fixes for itself; at its 52 px grid the 312 px
    // height shows six rows at a time.
    m_configList->setFixedSize(194, 312);

    m_newButton = new CustBorderButton(leftColumn, QStringLiteral(":/img/btn-built"), tr("new cfg"));
    m_newButton->setObjectName(QStringLiteral("newButton"));

    // Text links under the new button, in the look of the page's other
    // links: grey, accent under the mouse.
    const auto fileLink = [leftColumn](const QString &text, const char *name) {
        auto *link = new CustClickLabel(leftColumn);
        link->setObjectName(QLatin1String(name));
        link->setText(text);
        link->setFixedHeight(18);
        link->setCursor(Qt::PointingHandCursor);
        link->setStyleSheet(QStringLiteral("QLabel{font-size:12px;font-family:Microsoft YaHei;color:#646464;}"
                                           "QLabel:hover{color:#0bcdff;}"));
        return link;
    };
    m_importControl = fileLink(tr("Import…"), "importControl");
    // Unlike import, export is hidden by updateView while there is no configuration.
    m_exportControl = fileLink(tr("Export…"), "exportControl");

    auto *header = new QHBoxLayout;
    header->setContentsMargins(18, 0, 0, 0);
    header->setSpacing(0);
    header->addWidget(m_backControl);
    header->addSpacing(6);
    header->addWidget(title);
    header->addStretch();

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(24, 0, 0, 0);
    buttonRow->setSpacing(0);
    buttonRow->addWidget(m_newButton, 0, Qt::AlignLeft);

    auto *fileRow = new QHBoxLayout;
    fileRow->setContentsMargins(26, 0, 0, 0);
    fileRow->setSpacing(18);
    fileRow->addWidget(m_importControl);
    fileRow->addWidget(m_exportControl);
    fileRow->addStretch();

    auto *leftLayout = new QVBoxLayout(leftColumn);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    leftLayout->addSpacing(18);
    leftLayout->addLayout(header);
    leftLayout->addSpacing(58);
    leftLayout->addWidget(m_configList);
    leftLayout->addStretch();
    leftLayout->addLayout(buttonRow);
    // The new button keeps its place 76 px above the bottom edge.
    leftLayout->addSpacing(10);
    leftLayout->addLayout(fileRow);
    // The 10 px gap and the 18 px file row count toward the 76: 76 − 10 − 18 = 48 px are left
    // below the links.
    leftLayout->addSpacing(76 - 10 - 18);

    // Made without a parent; addWidget below gives it to the stacked widget.
    auto *pagesView = new QWidget;
    m_configPage = new MoreCfgDisplayWidget(pagesView, CfgDisplayWidget::Build::OnView);
    m_configPage->setObjectName(QStringLiteral("configPage"));
    auto *pagesLayout = new QVBoxLayout(pagesView);
    pagesLayout->setContentsMargins(0, 0, 0, 0);
    pagesLayout->setSpacing(0);
    pagesLayout->addWidget(m_configPage);

    m_viewSwitch = new QStackedWidget(this);
    m_viewSwitch->setObjectName(QStringLiteral("viewSwitch"));
    m_viewSwitch->setContentsMargins(0, 0, 0, 0);
    // Index 0 is the empty state and index 1 the configuration view; updateView picks by these
    // numbers, so this order must hold.
    m_viewSwitch->addWidget(buildEmptyState());
    m_viewSwitch->addWidget(pagesView);
    m_viewSwitch->setCurrentIndex(0);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(leftColumn);
    layout->addWidget(m_viewSwitch);

    // Only the empty state's reset button is connected here.
    connect(m_emptyInfoColumn->resetButton(), &CustIconButton::clicked, this, &MoreCfgWidget::restoreTavo);
    // Both "new cfg" buttons start the same action: the controller listens
    // to the left one only.
    connect(m_emptyNewButton, &CustBorderButton::clicked, m_newButton, &CustBorderButton::clicked);

    // Start in the empty view, left button hidden, until the model fills the list.
    updateView();
}

// Builds the page at index 0: the description and a white box with a note and a second new button
// in a 460 px part, the info column beside it. It sets m_emptyNewButton and m_emptyInfoColumn, so
// it must run before the constructor's connects that use them.
QWidget *MoreCfgWidget::buildEmptyState()
{
    auto *emptyState = new QWidget;
    emptyState->setObjectName(QStringLiteral("emptyState"));

    const QString descriptionStyle =
        QStringLiteral("QLabel{padding:15px;font-size:10px;font-family:Microsoft YaHei;color:#646464;}");

    auto *leftPart = new QWidget(emptyState);
    leftPart->setFixedWidth(460);

    auto *description =
        new QLabel(tr("this page is the local cfg of the computer, click the apply button to sync to tavo"), leftPart);
    description->setObjectName(QStringLiteral("descriptionLabel"));
    description->setFixedHeight(12);
    description->setStyleSheet(descriptionStyle);

    auto *emptyBox = new QWidget(leftPart);
    emptyBox->setObjectName(QStringLiteral("emptyBox"));
    emptyBox->setFixedWidth(430);
    emptyBox->setAttribute(Qt::WA_StyledBackground);
    emptyBox->setStyleSheet(QStringLiteral("QWidget{background:#ffffff}"));

    auto *emptyText = new QLabel(tr("no more config"), emptyBox);
    emptyText->setObjectName(QStringLiteral("emptyLabel"));
    emptyText->setStyleSheet(QStringLiteral("QLabel{font-size:14px;font-family:Microsoft YaHei;color:#333333}"));

    m_emptyNewButton = new CustBorderButton(emptyBox, QStringLiteral(":/img/btn-built"), tr("new cfg"));
    m_emptyNewButton->setObjectName(QStringLiteral("emptyNewButton"));

    auto *boxLayout = new QVBoxLayout(emptyBox);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->setSpacing(0);
    boxLayout->addStretch();
    boxLayout->addWidget(emptyText, 0, Qt::AlignHCenter);
    boxLayout->addSpacing(16);
    boxLayout->addWidget(m_emptyNewButton, 0, Qt::AlignHCenter);
    boxLayout->addStretch();

    auto *leftLayout = new QVBoxLayout(leftPart);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    leftLayout->addSpacing(24);
    leftLayout->addWidget(description);
    leftLayout->addSpacing(8);
    leftLayout->addWidget(emptyBox, 0, Qt::AlignHCenter);
    leftLayout->addSpacing(76);

    m_emptyInfoColumn =
        new TavoInfoColumn(emptyState, {tr("about tavo"), tr("course"), tr("reset config"), tr("version v2")});

    auto *layout = new QHBoxLayout(emptyState);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(leftPart);
    layout->addWidget(m_emptyInfoColumn);
    return emptyState;
}

// Zero rows shows the empty state and hides the left new button and the export link; one row or
// more shows the configuration view. After a reset from an empty list to 40 rows, the list may
// first hold only 8, yet the view already switches.
void MoreCfgWidget::updateView()
{
    // The model's rows: the list may still be making or deleting some.
    const bool hasConfigs = m_model ? m_model->rowCount() > 0 : m_configList->count() > 0;
    // While hidden, the left new button still emits clicked when the empty state's button is
    // clicked, as the two are connected.
    m_newButton->setVisible(hasConfigs);
    m_exportControl->setVisible(hasConfigs);
    m_viewSwitch->setCurrentIndex(hasConfigs ? 1 : 0);
    update();
}

void MoreCfgWidget::setModel(ConfigListModel *model)
{
    m_model = model;
    // The binding connects to the model before the connections below, so on a reset or a row
    // change the list is updated before this page reacts.
    auto *binding = new ConfigListBinding(m_configList, model, this);
    // Forwarded as listFilled once the stepped filling after a reset is done.
    connect(binding, &ConfigListBinding::completed, this, &MoreCfgWidget::listFilled);
    connect(model, &ConfigListModel::currentRowChanged, this, &MoreCfgWidget::showCurrentRow);
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                // Only a change touching the current row redraws the view: with row 3 current, a
                // change to rows 0 to 2 is ignored, and one to rows 2 to 5 is shown.
                if (m_model->currentRow() >= topLeft.row() && m_model->currentRow() <= bottomRight.row())
                    showCurrentRow();
            });
    // The view switch follows the number of rows.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        showCurrentRow();
        updateView();
    });
    // Insertions and removals change the row count that updateView switches on.
    connect(model, &QAbstractItemModel::rowsInserted, this, &MoreCfgWidget::updateView);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &MoreCfgWidget::updateView);
    showCurrentRow();
    updateView();
}

void MoreCfgWidget::showCurrentRow()
{
    // With no current row the page keeps the configuration it last showed.
    if (m_model->currentRow() >= 0)
        m_configPage->showConfig(m_model->currentConfig());
}

TAVO_CONFIG_DATA_NODE MoreCfgWidget::currentConfig() const
{
    // Reads the configuration back from the page, not from the model; a default one without a
    // model or current row.
    return m_model && m_model->currentRow() >= 0 ? m_configPage->config() : TAVO_CONFIG_DATA_NODE();
}

QPoint MoreCfgWidget::currentRowPos() const
{
    // The list's origin in this page plus the current row's offset in the list; without a current
    // row widget that offset is (0, 0), giving the list's corner.
    return m_configList->mapTo(this, QPoint(0, 0)) + m_configList->currentRowPos();
}

void MoreCfgWidget::setIllustrationHidden(bool hidden)
{
    // Only the configuration view's illustration is affected; the empty state is not touched.
    m_configPage->setIllustrationHidden(hidden);
}
