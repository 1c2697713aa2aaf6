#include "window/tavowidget.h"

#include "controller/configlibrary.h"
#include "model/configlistmodel.h"
#include "ui/controls/configlabel.h"
#include "ui/controls/custaccessible.h"
#include "ui/controls/custborderbutton.h"
#include "ui/controls/custclicklabel.h"
#include "ui/controls/custiconbutton.h"
#include "ui/controls/focusmark.h"
#include "ui/editor/keycfgwidget.h"
#include "ui/frame/mainpagestack.h"
#include "ui/frame/shadowbackdrop.h"
#include "ui/frame/translucency.h"
#include "ui/pages/configlistwidget.h"
#include "ui/pages/morecfgdisplaywidget.h"
#include "ui/pages/morecfgwidget.h"
#include "ui/pages/tavocfgdisplaywidget.h"
#include "ui/pages/tavocfgwidget.h"
#include "ui/welcome/welcomewidget.h"
#include "window/dialogpresenter.h"
#include "window/idlesteps.h"
#include "window/memorytrim.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// Title-bar drag state; there is only one main window.
bool g_titleDragging = false;
QPoint g_titleDragOffset;
} // namespace

TavoWidget::TavoWidget(QWidget *parent) : TavoWidget(TavoController::Timing(), parent) {}

TavoWidget::TavoWidget(const TavoController::Timing &timing, QWidget *parent)
    : CSystemFeatureWindow(parent), m_controller(new TavoController(timing, this)), m_idleSteps(new IdleSteps(this)),
      m_memoryTrim(new MemoryTrim(this)), m_fileChooser(&askForFile),
      m_fileFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
{
    CustAccessible::installFactory();
    buildFrame();
    // Only the welcome page is needed to come up; the others wait until a
    // keypad is found.
    m_welcomePage = new WelcomeWidget(this);
    m_pageStack->addWidget(m_welcomePage);
    m_focusMark = new FocusMark(this);
    new DialogPresenter(this, m_controller);
    // Building the pages and the editor, and the local list after a read,
    // leave freed memory behind (the read's merge and write too, on the
    // pool, before the list).
    connect(m_idleSteps, &IdleSteps::finished, m_memoryTrim, &MemoryTrim::request);
    connectController();

    m_controller->start();
}

TavoWidget::~TavoWidget()
{
    // The keypad's requests end before the pages that show their results.
    delete m_controller;
}

const QTimer &TavoWidget::connectionPollTimer() const
{
    return m_controller->pollTimer();
}

HidHotplugMonitor *TavoWidget::hotplugMonitor() const
{
    return m_controller->hotplugMonitor();
}

void TavoWidget::buildFrame()
{
    // The visible panel is 920 x 616. With translucency it sits inside a
    // clear 10-pixel margin that carries its shadow; without (no compositing
    // manager) that margin would show black, so the window is the panel.
    const bool translucent = Translucency::isAvailable();
    const int shadowMargin = translucent ? 10 : 0;
    setFixedSize(920 + 2 * shadowMargin, 616 + 2 * shadowMargin);
    readWindowIcon();
    setWindowTitle(tr("Tavokit"));

    if (translucent)
        setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("QWidget{background-color:#F5F5F5;}"));

    m_titleBar = new QWidget(this);
    m_titleBar->setFixedHeight(30);
    m_titleBar->installEventFilter(this);

    m_titleLabel = new QLabel(tr("Tavohub"), this);
    m_titleLabel->setStyleSheet(
        QStringLiteral("QLabel{border:none; background:transparent;font-size:14px;font-family:Microsoft YaHei;}"));
    m_titleLabel->setMaximumHeight(25);
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_minButton = new QToolButton(this);
    m_minButton->setFixedSize(18, 18);
    m_minButton->setStyleSheet(
        QStringLiteral("QToolButton{background:transparent;border-radius:0px;border-image:url(:/img/icon-min)}"
                       "QToolButton:hover{border-image:url(:/img/icon-min)}"));
    m_closeButton = new QToolButton(this);
    m_closeButton->setFixedSize(18, 18);
    m_closeButton->setStyleSheet(
        QStringLiteral("QToolButton{background:transparent;border-radius:0px;border-image:url(:/img/icon-close)}"
                       "QToolButton:hover{background:red; border-image:url(:/img/icon-close)}"));
    m_minButton->setAccessibleName(tr("minimise"));
    m_closeButton->setAccessibleName(tr("close"));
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
    auto *central = new ShadowBackdrop(this);
    central->setObjectName(QStringLiteral("tavoCentral"));
    central->setStyleSheet(QStringLiteral("QWidget#tavoCentral{background:transparent;}"));
    central->setShadow(QColor(QStringLiteral("#444444")), 15);
    auto *panel = new QWidget(central);
    panel->setObjectName(QStringLiteral("tavoPanel"));
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    panelLayout->addWidget(m_titleBar);
    panelLayout->addWidget(m_pageStack);
    if (translucent)
        central->setShadowedWidget(panel);

    auto *mainLayout = new QVBoxLayout(central);
    mainLayout->setSpacing(0);
    mainLayout->setContentsMargins(shadowMargin, shadowMargin, shadowMargin, shadowMargin);
    mainLayout->addWidget(panel);
    setCentralWidget(central);
}

void TavoWidget::readWindowIcon()
{
    // The icon is for the task bar and the window list, which take it as
    // well once the window is up: it is read on the thread pool while the
    // window is built, and given to it when read. From pictures read as what
    // they are: given a name without a suffix, the reader would ask every
    // image plugin what the file is.
    auto *iconRead = new QFutureWatcher<QList<QImage>>(this);
    connect(iconRead, &QFutureWatcherBase::finished, this, [this, iconRead] {
        QIcon icon;
        for (const QImage &image : iconRead->result())
            icon.addPixmap(QPixmap::fromImage(image));
        setWindowIcon(icon);
        iconRead->deleteLater();
    });
    iconRead->setFuture(QtConcurrent::run([] {
        return QList<QImage>{QImage(QStringLiteral(":/img/exe_ico"), "png"),
                             QImage(QStringLiteral(":/img/exe_ico@2x"), "png")};
    }));
}

void TavoWidget::connectController()
{
    connect(m_controller, &TavoController::pageRequested, this, &TavoWidget::onPageRequested);
    connect(m_controller, &TavoController::windowRefreshRequested, this, &TavoWidget::refreshWindow);
    connect(m_controller, &TavoController::welcomeStateChanged, m_welcomePage, &WelcomeWidget::setConnected);
    connect(m_controller, &TavoController::welcomeStateChanged, this, [this](bool connected) {
        if (connected)
            preparePages();
    });
    connect(m_controller, &TavoController::accessDenied, m_welcomePage, &WelcomeWidget::showAccessDenied);
    connect(m_controller, &TavoController::editorRequested, this, &TavoWidget::openEditor);
    // What "Edit" would open is the current row of either list.
    for (ConfigListModel *model : {m_controller->library()->deviceModel(), m_controller->library()->localModel()}) {
        connect(model, &ConfigListModel::currentRowChanged, this, &TavoWidget::prepareMacEntries);
        connect(model, &QAbstractItemModel::modelReset, this, &TavoWidget::prepareMacEntries);
        connect(model, &QAbstractItemModel::dataChanged, this, &TavoWidget::prepareMacEntries);
    }
    connect(m_controller, &TavoController::editorClosed, this, &TavoWidget::onEditorClosed);
    connect(m_controller, &TavoController::nameRefused, this, &TavoWidget::putBackName);
}

TavoCfgWidget *TavoWidget::devicePage()
{
    ensureDevicePage();
    return m_devicePage;
}

MoreCfgWidget *TavoWidget::localPage()
{
    ensureLocalPage();
    return m_localPage;
}

bool TavoWidget::isBuildingAhead() const
{
    return !m_idleSteps->isIdle();
}

KeyCfgWidget *TavoWidget::editor()
{
    ensureEditor();
    return m_editor;
}

void TavoWidget::preparePages()
{
    if (m_pagesQueued)
        return;
    m_pagesQueued = true;
    // The read that follows leaves the window idle for seconds: the pages
    // it fills are built meanwhile, a part at a time.
    m_idleSteps->add([this] { ensureDevicePage(); });
    m_idleSteps->add([this] { m_devicePage->currentSlotPage()->prepare(); });
    m_idleSteps->add([this] { ensureLocalPage(); });
}

void TavoWidget::prepareEditor()
{
    if (m_editorQueued || m_editor)
        return;
    m_editorQueued = true;
    // The frame first, then the table a few rows at a time, each part
    // polished at the turn after it was made; then the rest of the style
    // and the layout where it will show, so that the first show mostly
    // paints.
    m_idleSteps->add([this] {
        if (m_editor)
            return;
        buildEditor(KeyCfgWidget::Build::InSteps);
        m_idleSteps->add([this] { buildEditorRows(); });
    });
}

void TavoWidget::buildEditorRows()
{
    if (!m_editor->buildStep()) {
        m_idleSteps->add([this] { buildEditorRows(); });
        return;
    }
    m_idleSteps->add([this] { m_editor->ensurePolished(); });
    m_idleSteps->add([this] {
        m_editor->placeOverPages();
        prepareMacEntries();
    });
}

void TavoWidget::prepareMacEntries()
{
    // The editor's Mac-mode entries cost nearly as much memory as the rest
    // of it, and most configurations never show them: they are built ahead
    // only while a configuration in Mac mode is one click away (the one on
    // view on either page). Otherwise Mac mode builds them when it shows.
    if (m_macEntriesQueued || !m_editor || !m_editor->isComplete())
        return;
    const ConfigLibrary *library = m_controller->library();
    if (!library->deviceModel()->currentConfig().macmode && !library->localModel()->currentConfig().macmode)
        return;
    m_macEntriesQueued = true;
    m_idleSteps->add([this] { buildMacEntries(); });
}

void TavoWidget::buildMacEntries()
{
    if (!m_editor->buildMacStep())
        m_idleSteps->add([this] { buildMacEntries(); });
}

void TavoWidget::ensureDevicePage()
{
    if (m_devicePage)
        return;
    m_devicePage = new TavoCfgWidget(this);
    m_pageStack->insertWidget(DevicePage, m_devicePage);
    m_devicePage->setModel(m_controller->library()->deviceModel());

    connect(m_devicePage->refreshControl(), &CustClickLabel::clicked, m_controller, &TavoController::refreshTavoConfig);
    connect(m_devicePage->moreButton(), &CustBorderButton::clicked, this, [this] { showPage(LocalPage); });
    connect(m_devicePage->newButton(), &CustBorderButton::clicked, this, [this] {
        showPage(LocalPage);
        emit m_localPage->newButton()->clicked();
    });
    connect(m_devicePage->configList(), &ConfigListWidget::selectedRows, this, &TavoWidget::setActiveCfg);

    TavoCfgDisplayWidget *slotPage = m_devicePage->currentSlotPage();
    connect(slotPage->editButton(), &QPushButton::clicked, m_controller, &TavoController::editDeviceConfig);
    // Queued: a reset ends in a fresh read that refills this page.
    connect(slotPage->resetButton(), &CustIconButton::clicked, this, &TavoWidget::restoreTavoConfig,
            Qt::QueuedConnection);
}

void TavoWidget::ensureLocalPage()
{
    if (m_localPage)
        return;
    ensureDevicePage();
    m_localPage = new MoreCfgWidget(this);
    m_pageStack->insertWidget(LocalPage, m_localPage);
    m_localPage->setModel(m_controller->library()->localModel());
    connect(m_localPage, &MoreCfgWidget::listFilled, m_memoryTrim, &MemoryTrim::request);

    connect(m_localPage->backControl(), &CustClickLabel::clicked, this, [this] { showPage(DevicePage); });
    connect(m_localPage, &MoreCfgWidget::restoreTavo, this, &TavoWidget::restoreTavoConfig);
    connect(m_localPage->newButton(), &CustBorderButton::clicked, m_controller, &TavoController::newConfig);
    // Queued: the file dialog runs once the click has returned.
    connect(m_localPage->importControl(), &CustClickLabel::clicked, this, &TavoWidget::importConfigs,
            Qt::QueuedConnection);
    connect(m_localPage->exportControl(), &CustClickLabel::clicked, this, &TavoWidget::exportConfig,
            Qt::QueuedConnection);
    connectMoreCfgDisplay(m_localPage->currentConfigPage());
}

void TavoWidget::connectMoreCfgDisplay(MoreCfgDisplayWidget *page)
{
    // Queued: applying rebuilds the local list and deleting changes what
    // this page shows, so these flows start once the button's own click
    // has returned.
    connect(
        page->applyButton(), &QPushButton::clicked, this,
        [this] {
            m_localPage->configList()->scrollToCurrent();
            syncConfig(m_controller->library()->localModel()->currentConfig());
        },
        Qt::QueuedConnection);
    connect(
        page->deleteButton(), &QPushButton::clicked, this,
        [this] {
            m_localPage->configList()->scrollToCurrent();
            m_controller->deleteConfig();
        },
        Qt::QueuedConnection);
    connect(page->editButton(), &QPushButton::clicked, m_controller, &TavoController::editLocalConfig,
            Qt::QueuedConnection);
    connect(page->resetButton(), &CustIconButton::clicked, this, &TavoWidget::restoreTavoConfig, Qt::QueuedConnection);
}

void TavoWidget::ensureEditor()
{
    if (m_editor) {
        m_editor->finishBuilding();
        return;
    }
    buildEditor(KeyCfgWidget::Build::AtOnce);
}

void TavoWidget::buildEditor(KeyCfgWidget::Build build)
{
    // Laid over the page stack when a configuration is edited.
    m_editor = new KeyCfgWidget(this, build);
    m_editor->hide();

    connect(m_editor->cancelButton(), &QPushButton::clicked, m_controller, &TavoController::cancelEdit);
    connect(m_editor->saveButton(), &QPushButton::clicked, this, &TavoWidget::onSaveConfig);
    connect(m_editor->nameRow(), &ConfigLabel::focusOut, this, &TavoWidget::onNameFocusOut);
}

// ---------------------------------------------------------------------------
// Files of configurations

void TavoWidget::importConfigs()
{
    const QString path = m_fileChooser(this, false, m_fileFolder);
    if (path.isEmpty())
        return;
    m_fileFolder = QFileInfo(path).absolutePath();
    m_controller->importConfigs(path);
}

void TavoWidget::exportConfig()
{
    const ConfigListModel *local = m_controller->library()->localModel();
    if (local->currentRow() < 0)
        return;
    const TAVO_CONFIG_DATA_NODE config = local->currentConfig();
    // The configuration's name as the file's, without what a file name
    // cannot hold.
    QString fileName;
    for (const QChar c : config.name)
        fileName += c.isPrint() && !QStringLiteral("/\\:*?\"<>|").contains(c) ? c : QLatin1Char('_');
    fileName = fileName.trimmed();
    if (fileName.isEmpty() || fileName.startsWith(QLatin1Char('.')))
        fileName.prepend(QStringLiteral("tavo"));
    const QString path = m_fileChooser(this, true, QDir(m_fileFolder).filePath(fileName + QStringLiteral(".json")));
    if (path.isEmpty())
        return;
    m_fileFolder = QFileInfo(path).absolutePath();
    m_controller->exportCurrentConfig(path);
}

QString TavoWidget::askForFile(QWidget *parent, bool save, const QString &suggested)
{
    QFileDialog dialog(parent, save ? tr("Export configuration") : tr("Import configurations"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters({tr("Tavokit configurations (*.json)"), tr("All files (*)")});
    dialog.setDefaultSuffix(QStringLiteral("json"));
    const QFileInfo start(suggested);
    if (start.isDir()) {
        dialog.setDirectory(suggested);
    } else {
        dialog.setDirectory(start.absolutePath());
        dialog.selectFile(start.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

// ---------------------------------------------------------------------------
// Pages

void TavoWidget::showPage(int index)
{
    m_controller->showPage(index);
}

void TavoWidget::onPageRequested(int index)
{
    if (index == DevicePage)
        ensureDevicePage();
    else if (index == LocalPage)
        ensureLocalPage();
    // While the keypad is away every failed attempt asks for the welcome
    // page again: a page already on view is left as it is, rather than the
    // whole window painted again every few seconds.
    const bool onView = isVisible() && m_pageStack->currentIndex() == index;
    m_pageStack->setCurrentIndex(index);
    if (!onView)
        refreshWindow();
    // A keypad was read: editing is one click away.
    if (index != WelcomePage)
        prepareEditor();
}

void TavoWidget::refreshWindow()
{
    show();
    // Widgets that have just come into view (a page shown) ask to be
    // painted later, once each: asked now, they are painted with the rest
    // below rather than all over again right after it.
    QApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    repaint();
    QApplication::processEvents();
}

// ---------------------------------------------------------------------------
// What the controller does, under the names the window has always had

void TavoWidget::onDeviceConnected(bool connected)
{
    m_controller->onDeviceConnected(connected);
}

void TavoWidget::directGetTavoConfig()
{
    m_controller->directGetTavoConfig();
}

void TavoWidget::refreshTavoConfig()
{
    m_controller->refreshTavoConfig();
}

void TavoWidget::appendTavoConfig(QList<TAVO_CONFIG_DATA_NODE> configs)
{
    m_controller->appendTavoConfig(configs);
}

void TavoWidget::clearTavoConfig()
{
    m_controller->clearTavoConfig();
}

void TavoWidget::reloadLocalConfig(QList<TAVO_CONFIG_DATA_NODE> deviceConfigs)
{
    m_controller->reloadLocalConfig(deviceConfigs);
}

void TavoWidget::appendMoreConfig(QList<TAVO_CONFIG_DATA_NODE> configs)
{
    m_controller->appendMoreConfig(configs);
}

void TavoWidget::syncConfig(TAVO_CONFIG_DATA_NODE config)
{
    m_controller->syncConfig(config);
}

void TavoWidget::setActiveCfg(int row)
{
    m_controller->setActiveCfg(row);
}

void TavoWidget::editConfig(TAVO_CONFIG_DATA_NODE oldConfig, TAVO_CONFIG_DATA_NODE newConfig)
{
    m_controller->editConfig(oldConfig, newConfig);
}

bool TavoWidget::writeTavoConfig(int slot, TAVO_CONFIG_DATA_NODE config)
{
    return m_controller->writeTavoConfig(slot, config);
}

void TavoWidget::restoreTavoConfig()
{
    m_controller->restoreTavoConfig();
}

void TavoWidget::insertMoreConfig(TAVO_CONFIG_DATA_NODE config)
{
    m_controller->insertMoreConfig(config);
}

bool TavoWidget::verifyCfgName()
{
    return m_controller->verifyCfgName(editor()->currentConfig().name);
}

// ---------------------------------------------------------------------------
// The editor

void TavoWidget::openEditor(const TAVO_CONFIG_DATA_NODE &config, bool fromDevice)
{
    ensureEditor();
    ConfigListWidget *list = fromDevice ? devicePage()->configList() : localPage()->configList();
    list->scrollToCurrent();
    m_editor->moveNameRow(fromDevice ? m_devicePage->currentRowPos() : m_localPage->currentRowPos());
    m_editor->setConfig(config);
    m_editor->setFromDevice(fromDevice);
    if (fromDevice)
        m_devicePage->setIllustrationHidden(true);
    else
        m_localPage->setIllustrationHidden(true);
    m_editor->showOverPages();
    refreshWindow();
}

void TavoWidget::onEditorClosed()
{
    if (m_localPage)
        m_localPage->setIllustrationHidden(false);
    if (m_devicePage)
        m_devicePage->setIllustrationHidden(false);
    if (m_editor)
        m_editor->hide();
}

void TavoWidget::onSaveConfig()
{
    savingConfig = true;
    m_controller->saveEdit(editor()->currentConfig());
    savingConfig = false;
}

void TavoWidget::onNameFocusOut()
{
    // The editor hides itself on cancel, which takes the focus from the
    // name row too: a name left behind in a closed editor is not checked.
    if (savingConfig || !m_editor || !m_editor->isVisible())
        return;
    verifyCfgName();
}

void TavoWidget::putBackName(const QString &previousName)
{
    ensureEditor();
    m_editor->nameRow()->setTextAndSelect(previousName);
    m_editor->repaint();
    m_editor->update();
    QApplication::processEvents();
    m_editor->nameRow()->focusNameLater();
}

bool TavoWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_titleBar) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // Where the platform moves the window itself (Wayland too), it
            // does; elsewhere the window follows the mouse.
            if (mouse->button() == Qt::LeftButton && !handPressToPlatform()) {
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
