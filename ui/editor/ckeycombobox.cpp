#include "ui/editor/ckeycombobox.h"

#include "ui/frame/translucency.h"

#include <algorithm>
#include <iterator>

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHash>
#include <QListView>
#include <QPointer>
#include <QStandardItemModel>
#include <QWheelEvent>

namespace {

struct Part
{
    ushort bit;
    const char *text;
};

// The parts of a combination, in the order their texts are joined.
const Part kParts[] = {
    {1, QT_TRANSLATE_NOOP("CKeyComboBox", "Ctrl")},
    {2, QT_TRANSLATE_NOOP("CKeyComboBox", "Shift")},
    {4, QT_TRANSLATE_NOOP("CKeyComboBox", "Alt")},
    {8, QT_TRANSLATE_NOOP("CKeyComboBox", "CMD")},
};

// Item order: none, the four singles, the six pairs, the four triples, all four.
const ushort kItemValues[CKeyComboBox::kItemCount] = {0, 1, 2, 4, 8, 3, 5, 9, 6, 10, 12, 7, 11, 13, 14, 15};

// The box itself, closed or open, for the boxes of the given selector.
QString boxRules(const QString &selector, bool open)
{
    return QStringLiteral("%1{combobox-popup:0;border:1px solid %2;border-radius:4px;font-size:13px;"
                          "font-family:Microsoft YaHei;color:#333333;padding-left:4px;}"
                          "%1::drop-down{border:none;subcontrol-origin:padding;"
                          "subcontrol-position:center right;width:14px;}"
                          "%1::down-arrow{image:url(%3);width:10px;height:10px;}")
        .arg(selector, open ? QStringLiteral("#0bcdff") : QStringLiteral("#b5b5b5"),
             open ? QStringLiteral(":/img/btn-dropdown-selected") : QStringLiteral(":/img/btn-dropdown"));
}

// The box's look, closed or open. Without translucency the list's window is
// opaque: square corners, so no corner shows the window's own background.
// The list's rules are left out until there is a list: each box parses its
// own sheet, and the list's half is most of it.
QString styleSheetFor(bool open, bool translucent, bool withList)
{
    QString sheet = boxRules(QStringLiteral("QComboBox"), open);
    if (withList) {
        sheet += QStringLiteral("QComboBox QFrame{background:%1;border:none;}"
                                "QComboBox QAbstractItemView{background:#ffffff;border:1px solid #d3d3d3;"
                                "border-radius:%2;padding-top:4px;padding-bottom:4px;outline:0px;}"
                                "QComboBox QAbstractItemView::item{height:20px;color:#333333;}"
                                "QComboBox QAbstractItemView::item:hover{background:#f5f5f5;color:#666666;}"
                                "QComboBox QAbstractItemView::item:selected{background:#e9fbfa;color:#0bcdff;}"
                                "QComboBox QScrollBar:vertical{width:4px;border:none;background:transparent;}"
                                "QComboBox QScrollBar::handle:vertical{background:#d3d3d3;border-radius:2px;}"
                                "QComboBox QScrollBar::add-line:vertical,QComboBox QScrollBar::sub-line:vertical"
                                "{height:0px;border:none;}")
                     .arg(translucent ? QStringLiteral("transparent") : QStringLiteral("#ffffff"),
                          translucent ? QStringLiteral("4px") : QStringLiteral("0px"));
    }
    return sheet;
}

// The changes a combo box passes on to its list.
const QEvent::Type kListChanges[] = {QEvent::StyleChange, QEvent::FontChange, QEvent::PaletteChange};

bool isListChange(QEvent::Type type)
{
    return std::find(std::begin(kListChanges), std::end(kListChanges), type) != std::end(kListChanges);
}

// The items, the same in every box made while the same texts are in use:
// one model for all of them, rather than sixteen items in each row. The
// boxes never change their items.
QStandardItemModel *sharedItems(const QStringList &texts)
{
    static QHash<QString, QPointer<QStandardItemModel>> models;
    QPointer<QStandardItemModel> &model = models[texts.join(QChar(0))];
    if (!model) {
        model = new QStandardItemModel(texts.size(), 1, QCoreApplication::instance());
        for (int row = 0; row < texts.size(); ++row)
            model->setItem(row, new QStandardItem(texts.at(row)));
    }
    return model;
}

} // namespace

QString CKeyComboBox::sharedClosedLook()
{
    return boxRules(QString::fromLatin1(staticMetaObject.className()), false);
}

CKeyComboBox::CKeyComboBox(QWidget *parent, ClosedLook closedLook)
    : QComboBox(parent), m_closedLook(closedLook), m_translucent(Translucency::isAvailable())
{
    QStringList texts;
    for (ushort value : kItemValues) {
        QString text;
        for (const Part &part : kParts) {
            if (value & part.bit)
                text += tr(part.text);
        }
        if (text.isEmpty())
            text = tr("-");
        texts << text;
    }

    resize(116, 32);
    applyLook(false);
    setModel(sharedItems(texts));

    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, &CKeyComboBox::onCurrentIndexChanged);
}

void CKeyComboBox::makeList()
{
    if (m_list)
        return;
    // Our own list (the combo box made a default one if it needed it
    // earlier, say for a letter typed on the closed box; ours replaces it).
    m_list = new QListView;
    setView(m_list);

    // The list drops below the box as a frameless, translucent popup with
    // its own soft shadow (opaque and without shadow where windows cannot
    // be see-through).
    QWidget *popup = m_list->window();
    popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    if (m_translucent) {
        popup->setAttribute(Qt::WA_TranslucentBackground);
        auto *shadow = new QGraphicsDropShadowEffect(m_list);
        shadow->setOffset(0, 0);
        shadow->setColor(QColor(QStringLiteral("#444444")));
        shadow->setBlurRadius(15);
        m_list->setGraphicsEffect(shadow);
    }
    popup->installEventFilter(this);
    applyLook(false);
    // The changes passed over while there was no list, now for it.
    for (QEvent::Type type : kListChanges) {
        QEvent change(type);
        QComboBox::changeEvent(&change);
    }
}

void CKeyComboBox::setCKey(ushort cKey)
{
    const auto found = std::find(std::begin(kItemValues), std::end(kItemValues), cKey);
    setCurrentIndex(found == std::end(kItemValues) ? 0 : int(found - std::begin(kItemValues)));
}

ushort CKeyComboBox::cKeyAt(int index) const
{
    return index >= 0 && index < kItemCount ? kItemValues[index] : 0;
}

void CKeyComboBox::onCurrentIndexChanged(int index)
{
    emit cKeyChanged(cKeyAt(index));
}

void CKeyComboBox::showPopup()
{
    makeList();
    QFrame *frame = findChild<QFrame *>();
    QComboBox::showPopup();
    if (frame)
        frame->move(frame->x(), frame->y() + 2);
    applyLook(true);
}

void CKeyComboBox::hidePopup()
{
    applyLook(false);
    QComboBox::hidePopup();
}

void CKeyComboBox::wheelEvent(QWheelEvent *event)
{
    // Scrolling over the box never changes the selection.
    event->ignore();
}

bool CKeyComboBox::eventFilter(QObject *watched, QEvent *event)
{
    // Not every way of closing the list passes through hidePopup() (the
    // window losing the focus closes popups directly).
    if (m_list && watched == m_list->window() && event->type() == QEvent::Hide) {
        applyLook(false);
        emit listClosed();
    }
    return QComboBox::eventFilter(watched, event);
}

void CKeyComboBox::changeEvent(QEvent *event)
{
    // A combo box hands every change of look, font and palette to its list,
    // making the list first when it has none. Twenty rows of lists that are
    // seldom opened weigh more than the rest of the editor: until the list
    // is made, the change is the box's own, and makeList() hands it on. (The
    // size hint these changes would clear stays as first worked out, at the
    // first show: a box's font does not change after that, and the editor's
    // boxes have a fixed size.)
    if (!m_list && isListChange(event->type())) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

void CKeyComboBox::applyLook(bool open)
{
    // Shut, and without a list, a box of a shared look has no sheet of its
    // own to parse.
    const bool shared = !open && !m_list && m_closedLook == ClosedLook::Shared;
    const QString style = shared ? QString() : styleSheetFor(open, m_translucent, m_list != nullptr);
    if (styleSheet() != style)
        setStyleSheet(style);
}
