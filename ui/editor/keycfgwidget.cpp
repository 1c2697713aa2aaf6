/*
 * Shows the configuration editor as a half-transparent overlay with three columns: the name row,
 * the table of slot rows with its buttons, and the keypad illustration. Each row is wired to a
 * private copy of the configuration. Key edits, description edits (cut to a UTF-8 byte limit) and
 * the delete icon write into that copy by slot code. When rows are built in steps, only the rows
 * added since the last pass are wired, so each row is connected once. setConfig loads the copy and
 * currentConfig hands it back. Showing the editor takes the keyboard focus, and hiding it gives
 * the focus back.
 */
#include "ui/editor/keycfgwidget.h"

#include "model/textlimit.h"
#include "ui/controls/configlabel.h"
#include "ui/controls/custclicklabel.h"
#include "ui/controls/custlineedit.h"
#include "ui/controls/custpixmaplabel.h"
#include "ui/editor/ckeycombobox.h"
#include "ui/editor/keyconfigitem.h"
#include "ui/editor/keyconfiglist.h"
#include "ui/frame/mainpagestack.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
const char *const kSaveStyle =
    "QPushButton{border:none;border-radius:4px;background:#0bcdff;color:#ffffff;font-size:14px;"
    "font-family:Microsoft YaHei;}"
    "QPushButton:hover{background:#00b3e2;}";
const char *const kCancelStyle =
    "QPushButton{border:none;border-radius:4px;background:#ffffff;color:#333333;font-size:14px;"
    "font-family:Microsoft YaHei;}"
    "QPushButton:hover{border:1px solid #0bcdff;color:#0bcdff;}";

// Blue border and text while Mac mode is on; grey border and dark text while it is off.
QString macModeStyle(bool on)
{
    return QStringLiteral("QPushButton{border:1px solid %1;border-radius:4px;background:#ffffff;color:%2;"
                          "font-size:14px;font-family:Microsoft YaHei;}")
        .arg(on ? QStringLiteral("#0bcdff") : QStringLiteral("#b5b5b5"),
             on ? QStringLiteral("#0bcdff") : QStringLiteral("#333333"));
}

QPushButton *makeButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFixedSize(84, 28);
    button->setCursor(Qt::PointingHandCursor);
    // Tab reaches it; a click leaves the focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// The overlay's QWidget rule reaches every descendant, so without this transparent rule each
// column would lay the half-black shade a second time over the one already painted.
QWidget *makeColumn(QWidget *parent)
{
    auto *column = new QWidget(parent);
    column->setAttribute(Qt::WA_StyledBackground);
    column->setStyleSheet(QStringLiteral("QWidget{background:transparent;}"));
    return column;
}
} // namespace

KeyCfgWidget::KeyCfgWidget(QWidget *parent, Build build) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    // The rgba shade lets the pages underneath show through, dimmed.
    setStyleSheet(QStringLiteral("QWidget{background:rgba(0,0,0,0.5)}"));

    // Name column: the name row is placed by hand over the list row being edited.
    m_nameColumn = makeColumn(this);
    m_nameColumn->setFixedWidth(199);
    m_nameRow = new ConfigLabel(m_nameColumn);
    m_nameRow->setSelected(true);
    m_nameRow->setEditable(true);

    // Table column.
    auto *tableColumn = makeColumn(this);
    tableColumn->setFixedWidth(460);
    // The editor's own Build value is passed on to the list. With InSteps the list starts with no
    // rows, and buildStep adds them.
    m_slotTable = new KeyConfigList(tableColumn, build == Build::AtOnce ? KeyConfigList::Build::AtOnce
                                                                        : KeyConfigList::Build::InSteps);
    m_macModeButton = makeButton(tr("mac mod"), tableColumn);
    m_macModeButton->setCheckable(true);
    m_cancelButton = makeButton(tr("cancel"), tableColumn);
    m_cancelButton->setStyleSheet(QString::fromLatin1(kCancelStyle));
    m_saveButton = makeButton(tr("save"), tableColumn);
    m_saveButton->setStyleSheet(QString::fromLatin1(kSaveStyle));

    auto *buttonRow = makeColumn(tableColumn);
    buttonRow->setFixedSize(430, 28);
    auto *buttonLayout = new QHBoxLayout(buttonRow);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->setSpacing(0);
    buttonLayout->addWidget(m_macModeButton);
    buttonLayout->addStretch();
    buttonLayout->addWidget(m_cancelButton);
    buttonLayout->addSpacing(22);
    buttonLayout->addWidget(m_saveButton);

    auto *tableLayout = new QVBoxLayout(tableColumn);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->setSpacing(0);
    tableLayout->addSpacing(28);
    tableLayout->addWidget(m_slotTable, 1, Qt::AlignHCenter);
    tableLayout->addSpacing(12);
    tableLayout->addWidget(buttonRow, 0, Qt::AlignHCenter);
    tableLayout->addSpacing(36);

    // Illustration column.
    auto *pictureColumn = makeColumn(this);
    m_illustration = new CustPixmapLabel(pictureColumn);
    auto *pictureLayout = new QVBoxLayout(pictureColumn);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    pictureLayout->setSpacing(0);
    pictureLayout->addSpacing(42);
    // The fixed 200×24 spacers keep the column at least 200 wide. The two stretches around the
    // illustration keep it centred vertically.
    pictureLayout->addSpacerItem(new QSpacerItem(200, 24, QSizePolicy::Fixed, QSizePolicy::Fixed));
    pictureLayout->addStretch();
    pictureLayout->addWidget(m_illustration, 0, Qt::AlignCenter);
    pictureLayout->addStretch();
    pictureLayout->addSpacerItem(new QSpacerItem(200, 24, QSizePolicy::Fixed, QSizePolicy::Fixed));
    pictureLayout->addSpacing(38);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_nameColumn);
    layout->addWidget(tableColumn);
    // The name and table columns have fixed widths, so this column takes all the width that is
    // left.
    layout->addWidget(pictureColumn, 1);

    // With AtOnce every row exists already and is wired here. With InSteps there may be none yet,
    // and buildStep wires them as they come.
    connectNewRows();
    connect(this, &KeyCfgWidget::sigMacMode, m_slotTable, &KeyConfigList::setMacMode);
    connect(m_cancelButton, &QPushButton::clicked, this, &KeyCfgWidget::onCancel);
    connect(m_macModeButton, &QPushButton::clicked, this, &KeyCfgWidget::onMacModeBtnClicked);

    // The button starts unchecked and grey until setConfig applies the configuration's own mode.
    m_macModeButton->setChecked(false);
    m_macModeButton->setStyleSheet(macModeStyle(false));
}

KeyCfgWidget::~KeyCfgWidget()
{
    // Closing a window that holds the focus moves the focus while its
    // children still live: a row the keyboard was in would report that it
    // was left to an editor that is no longer one.
    for (KeyConfigItem *row : m_slotTable->items())
        row->disconnect(this);
}

bool KeyCfgWidget::buildStep()
{
    // The list adds at most kRowsPerStep rows per call, and only those rows are wired.
    const bool complete = m_slotTable->buildRows(kRowsPerStep);
    connectNewRows();
    return complete;
}

// Stops before building a fifth row in one call. With 21 bare rows, five calls build 4 each and
// return false, and the sixth builds the last one. True only when every row has its entries and
// the table itself is complete.
bool KeyCfgWidget::buildMacStep()
{
    int built = 0;
    for (KeyConfigItem *row : m_slotTable->items()) {
        if (row->hasMacEntries())
            continue;
        if (built == kRowsPerStep)
            return false;
        row->buildMacEntries();
        ++built;
    }
    return isComplete();
}

void KeyCfgWidget::finishBuilding()
{
    // Each pass wires the rows it adds, so no row is left unconnected.
    while (!buildStep()) {
    }
}

bool KeyCfgWidget::isComplete() const
{
    return m_slotTable->isComplete();
}

// Rows before index m_connectedRows are already wired. Starting there keeps a row from getting its
// lambdas connected twice. The slot code is found by searching the map for the row.
void KeyCfgWidget::connectNewRows()
{
    const QList<KeyConfigItem *> &rows = m_slotTable->items();
    for (int i = m_connectedRows; i < rows.size(); ++i)
        connectRow(m_slotTable->itemMap().key(rows[i]), rows[i]);
    m_connectedRows = rows.size();
}

void KeyCfgWidget::connectRow(quint16 slotCode, KeyConfigItem *row)
{
    connect(row, &KeyConfigItem::enter, this, [this, row] { m_illustration->setIndex(row->illustrationIndex()); });
    connect(row, &KeyConfigItem::leave, this, [this] { m_illustration->setIndex(0); });
    connect(this, &KeyCfgWidget::sigMacMode, row, &KeyConfigItem::setMacMode);
    // Only slots present in the loaded configuration are updated. A row whose slot the
    // configuration lacks changes nothing in it.
    connect(row, &KeyConfigItem::keyChanged, this, [this, slotCode](ushort cKey, ushort key) {
        auto entry = m_config.keys.find(slotCode);
        if (entry == m_config.keys.end())
            return;
        entry->controlSort = cKey;
        entry->keyValue = key;
    });
    // The cursor follows every edit but stays put when a selection is
    // replaced by a text of the same length; the text signal covers that.
    CustLineEdit *description = row->descriptionEdit();
    connect(description, &QLineEdit::cursorPositionChanged, this,
            [this, slotCode, row] { applyDescriptionRule(slotCode, row); });
    connect(description, &QLineEdit::textChanged, this, [this, slotCode, row] { applyDescriptionRule(slotCode, row); });
    connect(row->deleteIcon(), &CustClickLabel::clicked, this, [this, slotCode, row] { clearRow(slotCode, row); });
}

void KeyCfgWidget::applyDescriptionRule(quint16 slotCode, KeyConfigItem *row)
{
    CustLineEdit *description = row->descriptionEdit();
    const QString text = description->text();
    const QString kept = TextLimit::cutToUtf8Bytes(text);
    // Only a text that was cut is put back, so the cursor stays where the
    // user put it.
    if (kept != text)
        description->setText(kept);
    auto entry = m_config.keys.find(slotCode);
    if (entry != m_config.keys.end())
        entry->comment = description->text();
}

void KeyCfgWidget::clearRow(quint16 slotCode, KeyConfigItem *row)
{
    // Zeroes the row's own values. refresh then shows them and emits keyChanged, and clearing the
    // field emits textChanged, so the copy is updated through the same paths as an edit.
    row->setModifierBits(0);
    row->setKeyCode(0);
    row->descriptionEdit()->clear();
    row->refresh();
    auto entry = m_config.keys.find(slotCode);
    if (entry != m_config.keys.end()) {
        entry->controlSort = 0;
        entry->keyValue = 0;
        entry->comment.clear();
    }
}

void KeyCfgWidget::setConfig(TAVO_CONFIG_DATA_NODE config)
{
    // Every slot's row must exist in the item map before loading; otherwise slots without a row
    // yet would be skipped.
    finishBuilding();
    // The copy is replaced before the rows are filled, so the signals their setters emit write
    // into the new configuration, not the old one.
    m_config = config;
    m_nameRow->setText(config.name);

    // The editor starts in the configuration's own mode, so that saving it
    // unchanged keeps its Mac mode.
    setMacMode(config.macmode != 0);

    const auto &rows = m_slotTable->itemMap();
    // Only the configuration's own slots are loaded. A row whose slot it lacks keeps whatever it
    // showed before.
    for (auto it = config.keys.constBegin(); it != config.keys.constEnd(); ++it) {
        KeyConfigItem *row = rows.value(it.key());
        if (!row)
            continue;
        row->setModifierBits(it->controlSort);
        row->setKeyCode(it->keyValue);
        row->setDescription(it->comment);
        // Emits keyChanged, which writes the same bits and key back into m_config.
        row->refresh();
    }
    m_slotTable->scrollToTop();
    // A row the mouse was over when the editor last closed is not under it now.
    clearRowHovers();
}

// Keys and comments are already in m_config through the row signals. Only the name and the Mac
// mode flag are read from the widgets here.
TAVO_CONFIG_DATA_NODE KeyCfgWidget::currentConfig() const
{
    TAVO_CONFIG_DATA_NODE config = m_config;
    config.name = m_nameRow->text();
    config.macmode = m_macMode ? 1 : 0;
    return config;
}

void KeyCfgWidget::moveNameRow(QPoint point)
{
    // The name row is a child of the name column, so the editor point is mapped into the column's
    // coordinates. For example, (10, 50) stays (10, 50) when the column sits at the editor's left
    // edge.
    m_nameRow->move(m_nameColumn->mapFrom(this, point));
}

void KeyCfgWidget::placeOverPages()
{
    finishBuilding();
    // Without a page stack the geometry is left as it was.
    if (QStackedWidget *stack = MainPageStack::get()) {
        const QPoint globalTopLeft = stack->mapToGlobal(QPoint(0, 0));
        // For a top-level editor with no parent, global coordinates are its own.
        const QPoint topLeft = parentWidget() ? parentWidget()->mapFromGlobal(globalTopLeft) : globalTopLeft;
        setGeometry(QRect(topLeft, stack->size()));
    }
    // Lays the parts out at once, even while the editor is hidden.
    if (layout())
        layout()->activate();
}

void KeyCfgWidget::showOverPages()
{
    placeOverPages();
    raise();
    show();
    // The keys go to the editor now (Tab into its fields, Escape cancels),
    // and back to where they were when it closes.
    QWidget *focus = QApplication::focusWidget();
    // The focus is remembered only when it lies outside the editor. A second call while open keeps
    // the earlier widget instead of one of the editor's own fields.
    if (!focus || !isAncestorOf(focus)) {
        m_focusBefore = focus;
        setFocus(Qt::OtherFocusReason);
    }
}

void KeyCfgWidget::keyPressEvent(QKeyEvent *event)
{
    // Only a bare Escape cancels. Escape with a modifier goes to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        // click() emits clicked, which runs onCancel, so Escape and the button share one path.
        m_cancelButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void KeyCfgWidget::onMacModeBtnClicked()
{
    setMacMode(!m_macMode);
}

// The button's check state and look are set from the same flag that is emitted to the table and
// the rows.
void KeyCfgWidget::setMacMode(bool macMode)
{
    m_macMode = macMode;
    emit sigMacMode(m_macMode);
    m_macModeButton->setChecked(m_macMode);
    m_macModeButton->setStyleSheet(macModeStyle(m_macMode));
}

void KeyCfgWidget::hideEvent(QHideEvent *event)
{
    clearRowHovers();
    QWidget::hideEvent(event);
    QWidget *focus = QApplication::focusWidget();
    // The focus goes back only if the earlier widget still exists and is visible, and the focus is
    // nowhere or still inside the editor. A focus the user moved elsewhere stays where it is.
    if (m_focusBefore && m_focusBefore->isVisible() && (!focus || focus == this || isAncestorOf(focus)))
        m_focusBefore->setFocus(Qt::OtherFocusReason);
    // Cleared so that the next showOverPages records the focus afresh.
    m_focusBefore = nullptr;
}

void KeyCfgWidget::clearRowHovers()
{
    for (KeyConfigItem *row : m_slotTable->items())
        row->clearHover();
}

void KeyCfgWidget::onCancel()
{
    // The rows' entries are emptied. The configuration copy is untouched until the next setConfig
    // replaces it.
    for (KeyConfigItem *row : m_slotTable->items())
        row->reset();
    hide();
}
