/*
 * Draws a keyboard focus ring and lets Enter press focused buttons outside dialogs, all through
 * one application-wide event filter. Navigation keys turn keyboard mode on and mouse presses turn
 * it off. While it is on, keys, geometry changes and focus changes call placeLater, which merges
 * them into one queued place. The filter paints the transparent ring widget itself.
 */
#include "ui/controls/focusmark.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace {
// The ring lies this far outside the control.
constexpr int kGap = 2;
constexpr int kWidth = 2;

bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

// The part of the focused widget the user is on, in its window's coordinates.
QRect focusRect(QWidget *widget, QWidget *window)
{
    QRect rect = widget->rect();
    QWidget *from = widget;
    if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
        // Around the current row's own widget where it has one.
        if (QWidget *row = view->indexWidget(view->currentIndex()))
            return QRect(row->mapTo(window, QPoint(0, 0)), row->size());
        const QRect current = view->visualRect(view->currentIndex());
        if (current.isValid()) {
            // The rect is clipped to the viewport, so a row that is partly scrolled out is marked
            // only where it shows.
            rect = current.intersected(view->viewport()->rect());
            from = view->viewport();
        }
    }
    return QRect(from->mapTo(window, rect.topLeft()), rect.size());
}
} // namespace

FocusMark::FocusMark(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this] { placeLater(); });
}

FocusMark::~FocusMark()
{
    delete m_ring.data();
}

bool FocusMark::isShown() const
{
    return m_ring && m_ring->isVisible();
}

QWidget *FocusMark::markedWidget() const
{
    return isShown() ? m_target.data() : nullptr;
}

bool FocusMark::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isNavigationKey(key->key()) && !m_keyboard) {
            m_keyboard = true;
            placeLater();
        }
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (button && button->hasFocus() && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier && !qobject_cast<QDialog *>(button->window())) {
            button->animateClick();
            return true;
        }
        // While in keyboard mode, every key moves the ring, because a key can move the focus or a
        // list's current row.
        if (m_keyboard)
            placeLater();
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (m_keyboard) {
            m_keyboard = false;
            hideRing();
        }
        break;
    case QEvent::Paint:
        // The ring has no paint handler of its own. The filter strokes a rounded rect inset by
        // half the pen width, which keeps the 2-pixel stroke inside the widget, and then consumes
        // the event.
        if (watched == m_ring && m_ring) {
            QPainter painter(m_ring);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(QColor(0x0b, 0xcd, 0xff), kWidth));
            painter.setBrush(Qt::NoBrush);
            const qreal inset = kWidth / 2.0;
            painter.drawRoundedRect(QRectF(m_ring->rect()).adjusted(inset, inset, -inset, -inset), 5, 5);
            return true;
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Hide:
    case QEvent::Show:
    case QEvent::LayoutRequest:
        // The ring's own move and show events are skipped, so that placing the ring does not
        // schedule yet another place.
        if (m_keyboard && watched->isWidgetType() && watched != m_ring)
            placeLater();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void FocusMark::placeLater()
{
    if (m_placePending)
        return;
    m_placePending = true;
    // A zero-delay timer means that many events in one pass of the event loop lead to a single
    // place, after all of them are handled.
    QTimer::singleShot(0, this, [this] {
        m_placePending = false;
        place();
    });
}

void FocusMark::hideRing()
{
    if (m_ring)
        m_ring->hide();
}

void FocusMark::place()
{
    QWidget *focus = QApplication::focusWidget();
    // The ring is also hidden when the focus sits on a widget that Tab cannot reach, such as one
    // with ClickFocus only.
    if (!m_keyboard || !focus || !focus->isVisible() || !(focus->focusPolicy() & Qt::TabFocus)) {
        hideRing();
        return;
    }
    QWidget *window = focus->window();
    // The ring is a child of the focused widget's window so it can float over any control there; a
    // focus in another window gets a new ring.
    if (!m_ring || m_ring->parentWidget() != window) {
        delete m_ring.data();
        m_ring = new QWidget(window);
        m_ring->setObjectName(QStringLiteral("focusMark"));
        m_ring->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_ring->setAttribute(Qt::WA_NoSystemBackground);
        m_ring->setAttribute(Qt::WA_TranslucentBackground);
        m_ring->setFocusPolicy(Qt::NoFocus);
        m_ring->setAutoFillBackground(false);
        m_ring->setStyleSheet(QStringLiteral("background:transparent;"));
    }
    m_target = focus;
    const QRect around =
        focusRect(focus, window).adjusted(-kGap - kWidth, -kGap - kWidth, kGap + kWidth, kGap + kWidth);
    if (m_ring->geometry() != around)
        m_ring->setGeometry(around);
    m_ring->raise();
    m_ring->show();
    m_ring->update();
}
