#include "ui/editor/ckeycombobox.h"

#include "ui/frame/translucency.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QListView>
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

// Without translucency the list's window is opaque: square corners, so no
// corner shows the window's own background.
QString styleSheetFor(bool open, bool translucent)
{
    return QStringLiteral("QComboBox{combobox-popup:0;border:1px solid %1;border-radius:4px;font-size:13px;"
                          "font-family:Microsoft YaHei;color:#333333;padding-left:4px;}"
                          "QComboBox::drop-down{border:none;subcontrol-origin:padding;subcontrol-position:center right;"
                          "width:14px;}"
                          "QComboBox::down-arrow{image:url(%2);width:10px;height:10px;}"
                          "QComboBox QFrame{background:%3;border:none;}"
                          "QComboBox QAbstractItemView{background:#ffffff;border:1px solid #d3d3d3;border-radius:%4;"
                          "padding-top:4px;padding-bottom:4px;outline:0px;}"
                          "QComboBox QAbstractItemView::item{height:20px;color:#333333;}"
                          "QComboBox QAbstractItemView::item:hover{background:#f5f5f5;color:#666666;}"
                          "QComboBox QAbstractItemView::item:selected{background:#e9fbfa;color:#0bcdff;}"
                          "QComboBox QScrollBar:vertical{width:4px;border:none;background:transparent;}"
                          "QComboBox QScrollBar::handle:vertical{background:#d3d3d3;border-radius:2px;}"
                          "QComboBox QScrollBar::add-line:vertical,QComboBox QScrollBar::sub-line:vertical"
                          "{height:0px;border:none;}")
        .arg(open ? QStringLiteral("#0bcdff") : QStringLiteral("#b5b5b5"),
             open ? QStringLiteral(":/img/btn-dropdown-selected") : QStringLiteral(":/img/btn-dropdown"),
             translucent ? QStringLiteral("transparent") : QStringLiteral("#ffffff"),
             translucent ? QStringLiteral("4px") : QStringLiteral("0px"));
}

} // namespace

CKeyComboBox::CKeyComboBox(QWidget *parent) : QComboBox(parent), m_translucent(Translucency::isAvailable())
{
    for (int i = 0; i < kItemCount; ++i) {
        m_values[i] = kItemValues[i];
        m_indexToValue.insert(i, kItemValues[i]);
        QString text;
        for (const Part &part : kParts) {
            if (kItemValues[i] & part.bit)
                text += tr(part.text);
        }
        if (text.isEmpty())
            text = tr("-");
        m_texts << text;
    }

    // Our own list first (asking for the look would make a default one),
    // then the look, the popup's window and the items, each once.
    auto *list = new QListView;
    setView(list);
    resize(116, 32);
    applyLook(false);

    // The list drops below the box as a frameless, translucent popup with
    // its own soft shadow (opaque and without shadow where windows cannot
    // be see-through).
    QWidget *popup = list->window();
    popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    if (m_translucent) {
        popup->setAttribute(Qt::WA_TranslucentBackground);
        auto *shadow = new QGraphicsDropShadowEffect(list);
        shadow->setOffset(0, 0);
        shadow->setColor(QColor(QStringLiteral("#444444")));
        shadow->setBlurRadius(15);
        list->setGraphicsEffect(shadow);
    }
    popup->installEventFilter(this);
    addItems(m_texts);

    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, &CKeyComboBox::onCurrentIndexChanged);
}

void CKeyComboBox::setCKey(ushort cKey)
{
    int index = 0;
    for (int i = 0; i < kItemCount; ++i) {
        if (m_values[i] == cKey) {
            index = i;
            break;
        }
    }
    setCurrentIndex(index);
}

ushort CKeyComboBox::cKeyAt(int index) const
{
    return m_indexToValue.value(index, 0);
}

void CKeyComboBox::onCurrentIndexChanged(int index)
{
    emit cKeyChanged(cKeyAt(index));
}

void CKeyComboBox::showPopup()
{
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
    if (watched == view()->window() && event->type() == QEvent::Hide) {
        applyLook(false);
        emit listClosed();
    }
    return QComboBox::eventFilter(watched, event);
}

void CKeyComboBox::applyLook(bool open)
{
    const QString style = styleSheetFor(open, m_translucent);
    if (styleSheet() != style)
        setStyleSheet(style);
}
