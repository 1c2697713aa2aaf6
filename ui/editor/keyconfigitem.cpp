#include "ui/editor/keyconfigitem.h"

#include "ui/controls/custclicklabel.h"
#include "ui/controls/custlineedit.h"
#include "ui/controls/slotcolumn.h"
#include "ui/editor/ckeycombobox.h"
#include "ui/editor/keylineedit.h"
#include "ui/editor/keytext.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QSignalBlocker>
#include <QStackedWidget>

namespace {
const char *const kRowStyle = "QWidget{background:#f8f8f8;}";
const char *const kRowHoverStyle = "QWidget{background:rgba(11,205,255,0.16);}";
const char *const kClearFrameStyle = "QWidget{background:transparent;}";

const char *const kFocusBorder = "#0bcdff";

QString entryRules(const QString &selector, bool focused)
{
    return QStringLiteral("%1{background:transparent;border:1px solid %2;border-radius:4px;"
                          "font-size:12px;font-family:Microsoft YaHei;color:#333333;}")
        .arg(selector, focused ? QLatin1String(kFocusBorder) : QLatin1String("#b5b5b5"));
}

QString entryStyle(bool focused)
{
    return entryRules(QStringLiteral("QLineEdit"), focused);
}

QString deleteIconStyle(bool hovered)
{
    return QStringLiteral("QLabel{background:transparent;border-image:url(%1);}")
        .arg(hovered ? QStringLiteral(":/img/btn-delete-editbar-selected")
                     : QStringLiteral(":/img/btn-delete-editbar"));
}

// Grey border without focus, blue with it.
template <typename Edit> void followFocus(Edit *edit)
{
    edit->setStyleSheet(entryStyle(false));
    QObject::connect(edit, &Edit::focusIn, edit, [edit] { edit->setStyleSheet(entryStyle(true)); });
    QObject::connect(edit, &Edit::focusOut, edit, [edit] { edit->setStyleSheet(entryStyle(false)); });
}
} // namespace

KeyConfigItem::KeyConfigItem(QWidget *parent) : QWidget(parent)
{
    setFixedSize(406, 24);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString::fromLatin1(kRowStyle));

    // The row paints the background; its frames and entries stay clear so
    // the hover colour is not laid on twice.
    m_slotColumn = new SlotColumn(QStringLiteral("+"), this);

    m_descriptionEdit = new CustLineEdit(this);
    m_descriptionEdit->setFixedSize(80, 20);
    m_descriptionEdit->setAlignment(Qt::AlignCenter);
    m_descriptionEdit->setFocusPolicy(Qt::StrongFocus);
    m_descriptionEdit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_descriptionEdit->setPlaceholderText(tr("max support 4 characters"));
    followFocus(m_descriptionEdit);

    m_shortcutArea = new QStackedWidget(this);
    m_shortcutArea->setFixedSize(198, 20);
    m_shortcutArea->setStyleSheet(QString::fromLatin1(kClearFrameStyle));

    m_shortcutEdit = new KeyLineEdit(m_shortcutArea);
    m_shortcutEdit->setKeyOnly(false);
    m_shortcutEdit->setFixedSize(198, 20);
    m_shortcutEdit->setAlignment(Qt::AlignCenter);
    followFocus(m_shortcutEdit);

    m_shortcutArea->addWidget(m_shortcutEdit);

    m_deleteIcon = new CustClickLabel(this);
    m_deleteIcon->setFixedSize(16, 16);
    m_deleteIcon->setCursor(Qt::PointingHandCursor);
    m_deleteIcon->setStyleSheet(deleteIconStyle(false));
    m_deleteIcon->setToolTip(tr("clear the shortcut"));
    m_deleteIcon->setAccessibleName(m_deleteIcon->toolTip());
    // Shown under the mouse, and while the keyboard is in the row (so that
    // Tab reaches it); Delete clears the row as a click does.
    m_deleteIcon->addActivationKey(Qt::Key_Delete);
    m_deleteIcon->hide();
    connect(qApp, &QApplication::focusChanged, this, &KeyConfigItem::onFocusChanged);
    for (QWidget *control : {static_cast<QWidget *>(m_descriptionEdit), static_cast<QWidget *>(m_shortcutEdit),
                             static_cast<QWidget *>(m_deleteIcon)})
        control->installEventFilter(this);
    connect(m_deleteIcon, &CustClickLabel::sigShow, m_deleteIcon,
            [this] { m_deleteIcon->setStyleSheet(deleteIconStyle(true)); });
    connect(m_deleteIcon, &CustClickLabel::sigHide, m_deleteIcon,
            [this] { m_deleteIcon->setStyleSheet(deleteIconStyle(false)); });

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(m_slotColumn);
    layout->addWidget(m_descriptionEdit);
    layout->addWidget(m_shortcutArea);
    layout->addWidget(m_deleteIcon);
    layout->addStretch();

    // Each entry reports what was pressed; the row keeps it and shows it in
    // all its entries.
    connect(m_shortcutEdit, &KeyLineEdit::cKeyChanged, this, [this](ushort cKey, ushort key) {
        m_modifierBits = cKey;
        m_keyCode = key;
        refresh();
    });
}

void KeyConfigItem::buildMacEntries()
{
    if (m_modifierBox)
        return;
    // Made the first time the row shows Mac mode (or is asked for it): most
    // configurations never use it, and its list costs more than the rest of
    // the row.
    auto *macPage = new QWidget(m_shortcutArea);
    // Their looks come from the list of rows (macEntriesLook()).
    m_modifierBox = new CKeyComboBox(macPage, CKeyComboBox::ClosedLook::Shared);
    m_modifierBox->setFixedSize(96, 20);
    m_keyOnlyEdit = new KeyLineEdit(macPage);
    m_keyOnlyEdit->setKeyOnly(true);
    m_keyOnlyEdit->setFixedSize(98, 20);
    m_keyOnlyEdit->setAlignment(Qt::AlignCenter);
    auto *macLayout = new QHBoxLayout(macPage);
    macLayout->setContentsMargins(0, 0, 0, 0);
    macLayout->setSpacing(4);
    macLayout->addWidget(m_modifierBox);
    macLayout->addWidget(m_keyOnlyEdit);
    m_shortcutArea->addWidget(macPage);
    // Made late, they would come last in the window's Tab order.
    QWidget::setTabOrder(m_shortcutEdit, m_modifierBox);
    QWidget::setTabOrder(m_modifierBox, m_keyOnlyEdit);
    m_modifierBox->installEventFilter(this);
    m_keyOnlyEdit->installEventFilter(this);
    if (!m_slotName.isEmpty())
        nameMacEntries();
    m_modifierBox->setCKey(m_modifierBits);
    setKeyText(m_keyOnlyEdit, m_keyCode);

    connect(m_modifierBox, &CKeyComboBox::cKeyChanged, this, [this](ushort cKey) {
        m_modifierBits = cKey;
        refresh();
    });
    connect(m_keyOnlyEdit, &KeyLineEdit::keyChanged, this, [this](ushort key) {
        m_keyCode = key;
        refresh();
    });
    connect(m_modifierBox, &CKeyComboBox::listClosed, this, &KeyConfigItem::onModifierListClosed);
    macPage->ensurePolished();
}

QString KeyConfigItem::macEntriesLook()
{
    // The key-only entry as the other entries, blue while it has the focus.
    const QString keyOnly = QStringLiteral("KeyConfigItem KeyLineEdit");
    return CKeyComboBox::sharedClosedLook() + entryRules(keyOnly, false) +
           QStringLiteral("%1:focus{border:1px solid %2;}").arg(keyOnly, QLatin1String(kFocusBorder));
}

CKeyComboBox *KeyConfigItem::modifierBox()
{
    buildMacEntries();
    return m_modifierBox;
}

KeyLineEdit *KeyConfigItem::keyOnlyEdit()
{
    buildMacEntries();
    return m_keyOnlyEdit;
}

void KeyConfigItem::setSingleSlot(int illustrationIndex, const QString &iconPath, const QString &text)
{
    m_illustrationIndex = illustrationIndex;
    m_slotColumn->setSingleSlot(iconPath, text);
    nameEntries(buttonOfIcon(iconPath) + QLatin1Char(' ') + text);
}

void KeyConfigItem::setCombinedSlot(int illustrationIndex, const QString &firstIconPath, const QString &secondIconPath,
                                    const QString &text)
{
    m_illustrationIndex = illustrationIndex;
    m_slotColumn->setCombinedSlot(firstIconPath, secondIconPath, text);
    nameEntries(buttonOfIcon(firstIconPath) + QLatin1Char('+') + buttonOfIcon(secondIconPath) + QLatin1Char(' ') +
                text);
}

QString KeyConfigItem::buttonOfIcon(const QString &iconPath)
{
    // The slot icons stand for the keypad's buttons.
    static const QHash<QString, QString> buttons{{QStringLiteral(":/img/icon-l"), QStringLiteral("A")},
                                                 {QStringLiteral(":/img/icon-r"), QStringLiteral("B")},
                                                 {QStringLiteral(":/img/icon-b"), QStringLiteral("C")},
                                                 {QStringLiteral(":/img/icon-t"), QStringLiteral("S")},
                                                 {QStringLiteral(":/img/icon-rocker"), QStringLiteral("D")}};
    return buttons.value(iconPath);
}

void KeyConfigItem::nameEntries(const QString &slot)
{
    // What a screen reader says of each entry: the slot, then the column.
    const QString description = QCoreApplication::translate("KeyConfigList", "function description");
    const QString shortcut = QCoreApplication::translate("KeyConfigList", "shortcut key");
    m_descriptionEdit->setAccessibleName(slot + QLatin1String(", ") + description);
    m_shortcutEdit->setAccessibleName(slot + QLatin1String(", ") + shortcut);
    m_deleteIcon->setAccessibleName(slot + QLatin1String(", ") + m_deleteIcon->toolTip());
    m_slotName = slot;
    if (m_modifierBox)
        nameMacEntries();
}

void KeyConfigItem::nameMacEntries()
{
    m_modifierBox->setAccessibleName(m_slotName + QLatin1String(", ") +
                                     QCoreApplication::translate("KeyConfigList", "mac control key"));
    m_keyOnlyEdit->setAccessibleName(m_slotName + QLatin1String(", ") +
                                     QCoreApplication::translate("KeyConfigList", "mac key"));
}

void KeyConfigItem::setModifierBits(quint16 bits)
{
    m_modifierBits = bits;
}

void KeyConfigItem::setKeyCode(quint16 key)
{
    m_keyCode = key;
}

void KeyConfigItem::setDescription(const QString &text)
{
    m_descriptionEdit->setText(text);
    // A text wider than the field shows its beginning, not the end the
    // cursor was left at. (Typing moves the cursor as usual.)
    m_descriptionEdit->setCursorPosition(0);
}

QString KeyConfigItem::description() const
{
    return m_descriptionEdit->text();
}

void KeyConfigItem::refresh()
{
    if (m_modifierBox) {
        // Shown, not chosen: the list reports only what the user picks, so
        // bits it has no item for (right-hand modifiers, from the keypad or
        // a file) stay as they are instead of becoming its first item.
        const QSignalBlocker quiet(m_modifierBox);
        m_modifierBox->setCKey(m_modifierBits);
        setKeyText(m_keyOnlyEdit, m_keyCode);
    }
    setShortcutText(m_shortcutEdit, m_modifierBits, m_keyCode);
    emit keyChanged(m_modifierBits, m_keyCode);
}

void KeyConfigItem::reset()
{
    if (m_modifierBox) {
        m_modifierBox->setCurrentIndex(0);
        m_keyOnlyEdit->clear();
    }
    m_shortcutEdit->clear();
}

bool KeyConfigItem::isMacMode() const
{
    return m_shortcutArea->currentIndex() == 1;
}

void KeyConfigItem::setMacMode(bool macMode)
{
    if (macMode)
        buildMacEntries();
    m_shortcutArea->setCurrentIndex(macMode ? 1 : 0);
}

void KeyConfigItem::clearHover()
{
    setHovered(false);
}

void KeyConfigItem::enterEvent(QEvent *event)
{
    setHovered(true);
    QWidget::enterEvent(event);
}

void KeyConfigItem::leaveEvent(QEvent *event)
{
    setHovered(false);
    QWidget::leaveEvent(event);
}

void KeyConfigItem::setHovered(bool hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    setStyleSheet(QString::fromLatin1(hovered ? kRowHoverStyle : kRowStyle));
    m_deleteIcon->setVisible(hovered || m_focusWithin);
    if (hovered)
        emit enter();
    else
        emit leave();
}

void KeyConfigItem::onModifierListClosed()
{
    // While the list is open it holds the mouse, so the row is told neither
    // that the mouse left it nor, once the list closes elsewhere, that it is
    // gone: ask where the mouse is now.
    setHovered(isVisible() && rect().contains(mapFromGlobal(QCursor::pos())));
}

bool KeyConfigItem::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            setFocusWithin(true);
    }
    return QWidget::eventFilter(watched, event);
}

void KeyConfigItem::onFocusChanged(QWidget *, QWidget *now)
{
    if (!now || !isAncestorOf(now))
        setFocusWithin(false);
}

void KeyConfigItem::setFocusWithin(bool within)
{
    if (within == m_focusWithin)
        return;
    m_focusWithin = within;
    m_deleteIcon->setVisible(m_hovered || m_focusWithin);
    // The illustration follows the keyboard as it follows the mouse.
    if (!m_hovered) {
        if (within)
            emit enter();
        else
            emit leave();
    }
}
