#include "ui/pages/cfgdisplaywidget.h"

#include "model/slotlayout.h"
#include "ui/controls/custiconbutton.h"
#include "ui/controls/custpixmaplabel.h"
#include "ui/pages/keydisplaylist.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

CfgDisplayWidget::CfgDisplayWidget(QWidget *parent, Build build, const QString &description,
                                   const QString &descriptionStyle, const TavoInfoColumn::Texts &infoTexts)
    : QWidget(parent), m_description(description), m_descriptionStyle(descriptionStyle), m_infoTexts(infoTexts)
{
    // The buttons the owner connects: the subclass's in this row, and the
    // reset button. Both move into their columns when the page is built.
    m_buttonRow = new QWidget(this);
    m_buttonRow->setObjectName(QStringLiteral("buttonRow"));
    m_buttonRow->setFixedSize(430, 28);
    m_buttonRowLayout = new QHBoxLayout(m_buttonRow);
    m_buttonRowLayout->setContentsMargins(0, 0, 0, 0);
    m_buttonRowLayout->setSpacing(0);

    m_resetButton = TavoInfoColumn::makeResetButton(this, infoTexts.reset);

    if (build == Build::AtOnce)
        this->build();
}

bool CfgDisplayWidget::event(QEvent *event)
{
    // Every new widget asks to be polished at the next turn of the event
    // loop, on view or not, and polishing under the style sheets is what a
    // widget costs most. A page waiting to be built declines for itself
    // and its buttons (whose requests come after its own): they are
    // polished when the page comes into view.
    if (event->type() == QEvent::PolishRequest && !m_built) {
        const QList<QWidget *> parts = findChildren<QWidget *>();
        for (QWidget *part : parts)
            QCoreApplication::removePostedEvents(part, QEvent::PolishRequest);
        return true;
    }
    return QWidget::event(event);
}

void CfgDisplayWidget::showEvent(QShowEvent *event)
{
    // On view for the first time: the parts made now join the page at once,
    // placed and shown before anything is painted.
    if (!m_built) {
        build();
        layout()->activate();
        m_leftColumn->show();
        m_infoColumn->show();
    } else {
        // Built at once, before the owner made its buttons.
        orderFocusChain();
    }
    QWidget::showEvent(event);
}

void CfgDisplayWidget::ensureBuilt() const
{
    if (!m_built)
        const_cast<CfgDisplayWidget *>(this)->build();
}

void CfgDisplayWidget::build()
{
    m_built = true;

    m_leftColumn = new QWidget(this);
    m_leftColumn->setObjectName(QStringLiteral("leftColumn"));
    m_leftColumn->setFixedWidth(460);

    m_descriptionLabel = new QLabel(m_description, m_leftColumn);
    m_descriptionLabel->setObjectName(QStringLiteral("descriptionLabel"));
    m_descriptionLabel->setFixedHeight(12);
    m_descriptionLabel->setStyleSheet(m_descriptionStyle);

    m_keyDisplayList = new KeyDisplayList(m_leftColumn);
    for (const TAVO_CONFIG_DATA_NODE &config : qAsConst(m_pendingConfigs))
        m_keyDisplayList->setConfig(config);
    m_pendingConfigs.clear();

    m_buttonRow->setParent(m_leftColumn);

    auto *leftLayout = new QVBoxLayout(m_leftColumn);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    leftLayout->addSpacing(24);
    leftLayout->addWidget(m_descriptionLabel, 0, Qt::AlignLeft);
    leftLayout->addSpacing(15);
    leftLayout->addWidget(m_keyDisplayList, 0, Qt::AlignHCenter);
    leftLayout->addSpacing(12);
    leftLayout->addWidget(m_buttonRow, 0, Qt::AlignHCenter);
    leftLayout->addSpacing(36);

    m_infoColumn = new TavoInfoColumn(this, m_infoTexts, m_resetButton);
    m_infoColumn->illustration()->setHidden(m_illustrationHidden);
    orderFocusChain();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_leftColumn);
    layout->addWidget(m_infoColumn);
}

void CfgDisplayWidget::setConfig(const TAVO_CONFIG_DATA_NODE &config)
{
    m_config = config;
    if (m_built) {
        m_keyDisplayList->setConfig(m_config);
        return;
    }
    // The table shows them all once it exists. A record without some slot
    // leaves that row as the records before it filled it; one that holds
    // every slot makes those before it irrelevant.
    const QList<quint16> &codes = SlotLayout::displayOrder();
    if (std::all_of(codes.cbegin(), codes.cend(), [&config](quint16 code) { return config.keys.contains(code); }))
        m_pendingConfigs.clear();
    m_pendingConfigs.append(config);
}

void CfgDisplayWidget::showConfig(const TAVO_CONFIG_DATA_NODE &config)
{
    TAVO_CONFIG_DATA_NODE whole = config;
    for (quint16 code : SlotLayout::displayOrder()) {
        if (!whole.keys.contains(code))
            whole.keys.insert(code, TAVO_KEY_DATA_NODE());
    }
    setConfig(whole);
}

void CfgDisplayWidget::setIllustrationHidden(bool hidden)
{
    m_illustrationHidden = hidden;
    if (m_built)
        m_infoColumn->illustration()->setHidden(hidden);
}

QLabel *CfgDisplayWidget::descriptionLabel() const
{
    ensureBuilt();
    return m_descriptionLabel;
}

KeyDisplayList *CfgDisplayWidget::keyDisplayList() const
{
    ensureBuilt();
    return m_keyDisplayList;
}

TavoInfoColumn *CfgDisplayWidget::infoColumn() const
{
    ensureBuilt();
    return m_infoColumn;
}

CustPixmapLabel *CfgDisplayWidget::illustration() const
{
    ensureBuilt();
    return m_infoColumn->illustration();
}

void CfgDisplayWidget::orderFocusChain()
{
    // The table, the buttons under it (also when they were made first),
    // then the right column from the top: the links and the reset button
    // (made before them).
    QList<QWidget *> chain{m_keyDisplayList->scrollArea()};
    for (QWidget *button : m_buttonRow->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (button->focusPolicy() != Qt::NoFocus)
            chain << button;
    }
    chain << m_infoColumn->aboutButton() << m_infoColumn->courseButton() << m_infoColumn->resetButton();
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}
