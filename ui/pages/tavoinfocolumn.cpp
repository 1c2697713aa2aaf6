/*
 * Builds the right-hand info column shared by the configuration pages. From top to bottom it
 * stacks two right-aligned link buttons, a picture centred between stretches, a reset button and
 * the version label. The reset button is either taken from the owner or made here, and the link
 * buttons open fixed web pages.
 */
#include "ui/pages/tavoinfocolumn.h"

#include "ui/controls/custiconbutton.h"
#include "ui/controls/custpixmaplabel.h"
#include "ui/dialogs/webpageopener.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
const char kProductPageAddress[] = "https://tavokit.org/tavo";
const char kTutorialPageAddress[] = "https://tavokit.org/tavo/tutorial";
} // namespace

CustIconButton *TavoInfoColumn::makeResetButton(QWidget *parent, const QString &text)
{
    // The final argument gives the reset button size 10, smaller than the 14 of the about and
    // course buttons.
    auto *button = new CustIconButton(parent, QStringLiteral(":/img/icon-tishi"), text, 10);
    button->setObjectName(QStringLiteral("resetButton"));
    return button;
}

TavoInfoColumn::TavoInfoColumn(QWidget *parent, const Texts &texts, CustIconButton *resetButton) : QWidget(parent)
{
    m_aboutButton = new CustIconButton(this, QStringLiteral(":/img/img-about"), texts.about, 14);
    m_aboutButton->setObjectName(QStringLiteral("aboutButton"));
    m_courseButton = new CustIconButton(this, QStringLiteral(":/img/btn-jiaocheng"), texts.course, 14);
    m_courseButton->setObjectName(QStringLiteral("courseButton"));
    m_illustration = new CustPixmapLabel(this);
    m_illustration->setObjectName(QStringLiteral("illustration"));
    // A button the owner made is reparented into the column, so the column deletes it along with
    // itself. Connections made to the button beforehand carry over.
    if (resetButton) {
        resetButton->setParent(this);
        m_resetButton = resetButton;
    } else {
        m_resetButton = makeResetButton(this, texts.reset);
    }
    m_versionLabel = new QLabel(texts.version, this);
    m_versionLabel->setObjectName(QStringLiteral("versionLabel"));
    m_versionLabel->setFixedHeight(12);
    m_versionLabel->setStyleSheet(QStringLiteral("QLabel{font-size:10px;font-family:Microsoft YaHei;color:#909090}"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 16, 0);
    layout->setSpacing(0);
    layout->addSpacing(18);
    layout->addWidget(m_aboutButton, 0, Qt::AlignRight);
    layout->addSpacing(10);
    layout->addWidget(m_courseButton, 0, Qt::AlignRight);
    // The two stretches split the free height evenly, which keeps the picture centred between the
    // links above and the reset button below.
    layout->addStretch();
    layout->addWidget(m_illustration, 0, Qt::AlignCenter);
    layout->addStretch();
    layout->addWidget(m_resetButton, 0, Qt::AlignRight);
    layout->addSpacing(13);
    layout->addWidget(m_versionLabel, 0, Qt::AlignRight);
    layout->addSpacing(17);

    // Each link opens its page through WebPageOpener, with this column as the parent.
    connect(m_aboutButton, &CustIconButton::clicked, this, [this] { WebPageOpener::open(this, productPageUrl()); });
    connect(m_courseButton, &CustIconButton::clicked, this, [this] { WebPageOpener::open(this, tutorialPageUrl()); });
}

QUrl TavoInfoColumn::productPageUrl()
{
    // Each call builds a new QUrl from the constant.
    return QUrl(QString::fromLatin1(kProductPageAddress));
}

QUrl TavoInfoColumn::tutorialPageUrl()
{
    return QUrl(QString::fromLatin1(kTutorialPageAddress));
}
