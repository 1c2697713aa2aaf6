#include "ui/welcome/welcomewidget.h"

#include "ui/controls/custclicklabel.h"
#include "ui/controls/movieonview.h"
#include "ui/welcome/accessdeniedpanel.h"
#include "ui/welcome/tipsdialog.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPixmap>
#include <QStackedWidget>
#include <QtConcurrent/QtConcurrentRun>
#include <QVBoxLayout>

WelcomeWidget::WelcomeWidget(QWidget *parent, const QString &welcomeMoviePath) : QWidget(parent)
{
    m_welcomePicture = new QLabel(this);
    m_welcomePicture->setObjectName(QStringLiteral("welcomePicture"));
    m_welcomePicture->setFixedSize(254, 72);
    m_welcomePicture->setStyleSheet(QStringLiteral("QLabel{background:transparent;}"));
    m_welcomePicture->setAlignment(Qt::AlignCenter);

    // The frames are drawn by onFrameChanged, so that the animation can rest
    // on its next-to-last frame.
    m_welcomeMovie = new QMovie(welcomeMoviePath, imageFormat(welcomeMoviePath), this);
    m_welcomeMovie->setObjectName(QStringLiteral("welcomeMovie"));
    connect(m_welcomeMovie, &QMovie::frameChanged, this, &WelcomeWidget::onFrameChanged);

    m_statusStack = new QStackedWidget(this);
    m_statusStack->setObjectName(QStringLiteral("statusStack"));
    m_statusStack->setFixedSize(300, 36);
    m_statusStack->setStyleSheet(QStringLiteral("QWidget{background:transparent;}"));
    m_statusStack->setContentsMargins(0, 0, 0, 0);

    auto *promptRow = new QWidget(m_statusStack);
    promptRow->setObjectName(QStringLiteral("promptRow"));
    promptRow->setFixedSize(300, 36);
    promptRow->setStyleSheet(QStringLiteral("QWidget{transparent;}"));
    m_promptLabel = new QLabel(tr("Please turn on the tavo to connect to your system"), promptRow);
    m_promptLabel->setObjectName(QStringLiteral("promptLabel"));
    m_promptLabel->setFixedSize(222, 36);
    m_promptLabel->setAlignment(Qt::AlignCenter);
    m_promptLabel->setStyleSheet(QStringLiteral("QLabel{border-radius:8px;background:#a2a2a2;color:white;"
                                                "font-size:14px;font-family:Microsoft YaHei;}"));
    m_promptLabel->hide();
    auto *promptLayout = new QHBoxLayout(promptRow);
    promptLayout->setContentsMargins(0, 0, 0, 0);
    promptLayout->setSpacing(0);
    promptLayout->addWidget(m_promptLabel, 0, Qt::AlignCenter);

    auto *syncRow = new QWidget(m_statusStack);
    syncRow->setObjectName(QStringLiteral("syncRow"));
    syncRow->setFixedSize(300, 36);
    syncRow->setStyleSheet(QStringLiteral("QWidget{background:transparent;}"));
    m_loadingLabel = new QLabel(syncRow);
    m_loadingLabel->setObjectName(QStringLiteral("loadingLabel"));
    m_loadingLabel->setFixedSize(32, 32);
    m_loadingLabel->setStyleSheet(QStringLiteral("QLabel{background:transparent;}"));
    m_loadingLabel->setAlignment(Qt::AlignCenter);
    m_loadingLabel->hide();
    m_loadingMovie = new QMovie(QStringLiteral(":/img/gif-loading"), QByteArrayLiteral("gif"), this);
    m_loadingMovie->setObjectName(QStringLiteral("loadingMovie"));
    m_loadingMovie->setScaledSize(m_loadingLabel->size());
    m_loadingLabel->setMovie(m_loadingMovie);
    m_syncLabel = new QLabel(tr("tavo detected, data synchronizing..."), syncRow);
    m_syncLabel->setObjectName(QStringLiteral("syncLabel"));
    m_syncLabel->setFixedHeight(36);
    m_syncLabel->setAlignment(Qt::AlignCenter);
    m_syncLabel->setStyleSheet(
        QStringLiteral("QLabel{background:transparent;color:black;font-size:15px;font-family:Microsoft YaHei;}"));
    m_syncLabel->hide();
    auto *syncLayout = new QHBoxLayout(syncRow);
    syncLayout->setContentsMargins(0, 0, 0, 0);
    syncLayout->setSpacing(6);
    syncLayout->addStretch();
    syncLayout->addWidget(m_loadingLabel);
    syncLayout->addWidget(m_syncLabel);
    syncLayout->addStretch();

    m_statusStack->addWidget(promptRow);
    m_statusStack->addWidget(syncRow);

    m_helpLink = new CustClickLabel(this);
    m_helpLink->setObjectName(QStringLiteral("helpLink"));
    m_helpLink->setText(tr("How to coneect"));
    m_helpLink->setFixedHeight(14);
    m_helpLink->setAlignment(Qt::AlignCenter);
    m_helpLink->setCursor(Qt::PointingHandCursor);
    m_helpLink->setStyleSheet(
        QStringLiteral("QLabel{background:transparent;color:#00b3e2;font-size:14px;font-family:Microsoft YaHei;}"));
    connect(m_helpLink, &CustClickLabel::clicked, this, &WelcomeWidget::onHelpClicked);

    setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch();
    layout->addWidget(m_welcomePicture, 0, Qt::AlignHCenter);
    layout->addSpacing(6);
    layout->addWidget(m_statusStack, 0, Qt::AlignHCenter);
    layout->addSpacing(103);
    layout->addWidget(m_helpLink, 0, Qt::AlignHCenter);
    layout->addSpacing(48);

    m_welcomeMovie->start();
    // The background (2 MB decoded) is read on another core while the
    // window is built and maps; the first paint takes it.
    m_backgroundRead = QtConcurrent::run(&WelcomeWidget::readBackground);
    // The synchronising row's animation runs only while it is on view.
    MovieOnView::attach(m_loadingMovie, m_loadingLabel);
}

void WelcomeWidget::setConnected(bool connected)
{
    // The failed open that came with a refusal keeps the refusal shown;
    // any other report ends it.
    const bool keepDenial = !connected && m_denialPending;
    m_denialPending = false;
    if (!keepDenial && isAccessDenied()) {
        m_accessRow->hide();
        m_statusStack->show();
    }
    if (connected) {
        m_statusStack->setCurrentIndex(1);
        m_loadingLabel->show();
        m_syncLabel->show();
    } else {
        m_statusStack->setCurrentIndex(0);
        m_promptLabel->show();
    }
    m_connected = connected;
}

void WelcomeWidget::ensureAccessRow()
{
    if (m_accessRow)
        return;
    // Made on the first refusal (most users never see it), in place of the
    // status row; hidden, it takes no room.
    m_accessRow = new QWidget(this);
    m_accessRow->setObjectName(QStringLiteral("accessRow"));
    m_accessRow->setStyleSheet(QStringLiteral("QWidget#accessRow{background:transparent;}"));
    m_accessPanel = new AccessDeniedPanel(m_accessRow);
    auto *accessLayout = new QVBoxLayout(m_accessRow);
    // Some air between the picture and the card, and room for its shadow.
    accessLayout->setContentsMargins(12, 18, 12, 12);
    accessLayout->addWidget(m_accessPanel);
    m_accessRow->hide();
    auto *pageLayout = static_cast<QVBoxLayout *>(layout());
    pageLayout->insertWidget(pageLayout->indexOf(m_statusStack) + 1, m_accessRow, 0, Qt::AlignHCenter);
}

void WelcomeWidget::showAccessDenied(const QString &node, const QString &error)
{
    ensureAccessRow();
    m_accessPanel->setDenial(node, error);
    m_statusStack->hide();
    m_accessRow->show();
    m_denialPending = true;
}

bool WelcomeWidget::isAccessDenied() const
{
    return m_accessRow && m_accessRow->isVisibleTo(this);
}

void WelcomeWidget::onFrameChanged(int frame)
{
    if (frame < m_welcomeMovie->frameCount() - 1) {
        const QPixmap current = m_welcomeMovie->currentPixmap();
        m_welcomePicture->setPixmap(
            current.scaled(m_welcomePicture->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        return;
    }
    // The last frame: stop, keeping the frame shown before.
    m_welcomeMovie->stop();
}

void WelcomeWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // Taken when first painted: read on the pool since the page was made,
    // or read here when the page comes back. A reading not yet begun is run
    // here rather than waited for. An image, not a pixmap: a pixmap loaded
    // from a file would stay in the pixmap cache after the page lets it go.
    if (m_background.isNull()) {
        m_background = m_backgroundRead.isCanceled() ? readBackground() : m_backgroundRead.result();
        m_backgroundRead = QFuture<QImage>();
    }
    QPainter painter(this);
    painter.drawImage(rect(), m_background);
}

void WelcomeWidget::hideEvent(QHideEvent *event)
{
    // The page is left for the others once a keypad is read; its picture
    // (2 MB decoded) is decoded again if it comes back.
    m_background = QImage();
    m_backgroundRead = QFuture<QImage>();
    QWidget::hideEvent(event);
}

QImage WelcomeWidget::readBackground()
{
    return QImage(QStringLiteral(":/image/gamepad"), "png");
}

QByteArray WelcomeWidget::imageFormat(const QString &path)
{
    // The program's animations are GIFs under names without a suffix:
    // without a format the image reader would load every plugin to ask it
    // what the file is.
    return QFileInfo(path).suffix().isEmpty() ? QByteArrayLiteral("gif") : QByteArray();
}

void WelcomeWidget::onHelpClicked()
{
    auto *tips = new TipsDialog(this);
    tips->exec();
    // One help dialog per click: do not let them pile up under the page.
    tips->deleteLater();
}
