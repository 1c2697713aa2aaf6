#include "controller/tavowidget.h"

#include "ui/mainpagestack.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Title-bar drag state; there is only one main window.
bool g_titleDragging = false;
QPoint g_titleDragOffset;
} // namespace

TavoWidget::TavoWidget(QWidget *parent)
    : CSystemFeatureWindow(parent)
{
    buildFrame();
    for (int i = 0; i < 3; ++i)
        m_pageStack->addWidget(new QWidget(m_pageStack));
    showPage(0);
}

TavoWidget::~TavoWidget() = default;

void TavoWidget::buildFrame()
{
    setFixedSize(940, 636);
    setWindowIcon(QIcon(QStringLiteral(":/img/exe_ico")));
    setWindowTitle(tr("Tavokit"));

    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("QWidget{background-color:#F5F5F5;}"));

    m_titleBar = new QWidget(this);
    m_titleBar->setFixedHeight(30);
    m_titleBar->installEventFilter(this);

    m_titleLabel = new QLabel(tr("Tavohub"), this);
    m_titleLabel->setStyleSheet(QStringLiteral(
        "QLabel{border:none; background:transparent;font-size:14px;font-family:Microsoft YaHei;}"));
    m_titleLabel->setMaximumHeight(25);
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_minButton = new QToolButton(this);
    m_minButton->setFixedSize(18, 18);
    m_minButton->setStyleSheet(QStringLiteral(
        "QToolButton{background:transparent;border-radius:0px;border-image:url(:/img/icon-min)}"
        "QToolButton:hover{border-image:url(:/img/icon-min)}"));
    m_closeButton = new QToolButton(this);
    m_closeButton->setFixedSize(18, 18);
    m_closeButton->setStyleSheet(QStringLiteral(
        "QToolButton{background:transparent;border-radius:0px;border-image:url(:/img/icon-close)}"
        "QToolButton:hover{background:red; border-image:url(:/img/icon-close)}"));
    connect(m_minButton, &QToolButton::clicked, this, &QWidget::showMinimized);
    connect(m_closeButton, &QToolButton::clicked, this, &QWidget::close);

    auto *titleLayout = new QHBoxLayout(m_titleBar);
    titleLayout->setContentsMargins(5, 0, 0, 0);
    titleLayout->setSpacing(0);
    titleLayout->addWidget(m_titleLabel);
    titleLayout->addStretch();
    titleLayout->addWidget(m_minButton);
    titleLayout->addSpacing(10);
    titleLayout->addWidget(m_closeButton);
    titleLayout->addSpacing(10);

    m_pageStack = new QStackedWidget(this);
    MainPageStack::set(m_pageStack);

    // The visible panel sits inside a transparent 10-pixel margin that
    // carries its shadow.
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("tavoPanel"));
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    panelLayout->addWidget(m_titleBar);
    panelLayout->addWidget(m_pageStack);
    auto *shadow = new QGraphicsDropShadowEffect(panel);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(QStringLiteral("#444444")));
    shadow->setBlurRadius(15);
    panel->setGraphicsEffect(shadow);

    auto *central = new QWidget(this);
    central->setAttribute(Qt::WA_TranslucentBackground);
    central->setObjectName(QStringLiteral("tavoCentral"));
    central->setStyleSheet(QStringLiteral("QWidget#tavoCentral{background:transparent;}"));
    auto *mainLayout = new QVBoxLayout(central);
    mainLayout->setSpacing(0);
    mainLayout->setContentsMargins(10, 10, 10, 10);
    mainLayout->addWidget(panel);
    setCentralWidget(central);
}

void TavoWidget::showPage(int index)
{
    m_pageStack->setCurrentIndex(index);
    show();
    repaint();
    QApplication::processEvents();
}

bool TavoWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_titleBar) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton) {
                g_titleDragging = true;
                g_titleDragOffset = mouse->globalPos() - pos();
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            g_titleDragging = false;
            break;
        case QEvent::MouseMove:
            if (g_titleDragging)
                move(static_cast<QMouseEvent *>(event)->globalPos() - g_titleDragOffset);
            break;
        default:
            break;
        }
    }
    return CSystemFeatureWindow::eventFilter(watched, event);
}
