/*
 * Builds the page shared by slot and local configuration views: a fixed-width left column stacking
 * the description, the key table and an empty button row, placed beside the information column.
 * setConfig keeps its own copy before filling the table, so config() returns whatever was last
 * set, and the reset button and illustration accessors hand back the information column's widgets.
 */
#include "ui/cfgdisplaywidget.h"

#include "ui/custpixmaplabel.h"
#include "ui/keydisplaylist.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CfgDisplayWidget::CfgDisplayWidget(QWidget *parent, const QString &description, const QString &descriptionStyle,
                                   const TavoInfoColumn::Texts &infoTexts)
    : QWidget(parent)
{
    auto *leftColumn = new QWidget(this);
    leftColumn->setObjectName(QStringLiteral("leftColumn"));
    // The 430-wide button row is centred in this 460-wide column, leaving (460 - 430) / 2 = 15
    // pixels on each side.
    leftColumn->setFixedWidth(460);

    m_descriptionLabel = new QLabel(description, leftColumn);
    m_descriptionLabel->setObjectName(QStringLiteral("descriptionLabel"));
    m_descriptionLabel->setFixedHeight(12);
    m_descriptionLabel->setStyleSheet(descriptionStyle);

    m_keyDisplayList = new KeyDisplayList(leftColumn);

    auto *buttonRow = new QWidget(leftColumn);
    buttonRow->setObjectName(QStringLiteral("buttonRow"));
    buttonRow->setFixedSize(430, 28);
    m_buttonRowLayout = new QHBoxLayout(buttonRow);
    m_buttonRowLayout->setContentsMargins(0, 0, 0, 0);
    m_buttonRowLayout->setSpacing(0);

    auto *leftLayout = new QVBoxLayout(leftColumn);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    // The fixed gaps and the button row take 24 + 15 + 12 + 28 + 36 = 115 pixels, plus the 12-high
    // label, so the table gets the rest of the column's height.
    leftLayout->addSpacing(24);
    leftLayout->addWidget(m_descriptionLabel, 0, Qt::AlignLeft);
    leftLayout->addSpacing(15);
    leftLayout->addWidget(m_keyDisplayList, 0, Qt::AlignHCenter);
    leftLayout->addSpacing(12);
    leftLayout->addWidget(buttonRow, 0, Qt::AlignHCenter);
    leftLayout->addSpacing(36);

    m_infoColumn = new TavoInfoColumn(this, infoTexts);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(leftColumn);
    layout->addWidget(m_infoColumn);
}

void CfgDisplayWidget::setConfig(const TAVO_CONFIG_DATA_NODE &config)
{
    // The table is given the stored copy rather than the argument, so the table and config()
    // always describe the same record.
    m_config = config;
    m_keyDisplayList->setConfig(m_config);
}

void CfgDisplayWidget::setIllustrationHidden(bool hidden)
{
    m_infoColumn->illustration()->setHidden(hidden);
}

CustIconButton *CfgDisplayWidget::resetButton() const
{
    return m_infoColumn->resetButton();
}

CustPixmapLabel *CfgDisplayWidget::illustration() const
{
    return m_infoColumn->illustration();
}
