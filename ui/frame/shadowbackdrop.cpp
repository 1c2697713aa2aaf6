#include "ui/frame/shadowbackdrop.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

ShadowBackdrop::ShadowBackdrop(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void ShadowBackdrop::setShadowedWidget(QWidget *widget)
{
    if (m_shadowed)
        m_shadowed->removeEventFilter(this);
    m_shadowed = widget;
    if (m_shadowed)
        m_shadowed->installEventFilter(this);
    update();
}

void ShadowBackdrop::setShadow(const QColor &color, qreal blurRadius)
{
    m_color = color;
    m_blurRadius = blurRadius;
    m_tile = QImage();
    update();
}

QImage ShadowBackdrop::blurredShadow(const QSize &size, const QRect &rect, const QColor &color, qreal blurRadius)
{
    // A shape with the drop shadow, rendered through a scene (the
    // framework's blur is only reachable there).
    QGraphicsScene scene(QRectF(QPointF(0, 0), QSizeF(size)));
    auto *shape = new QGraphicsRectItem(QRectF(rect));
    shape->setPen(Qt::NoPen);
    shape->setBrush(color);
    auto *effect = new QGraphicsDropShadowEffect;
    effect->setOffset(0, 0);
    effect->setColor(color);
    effect->setBlurRadius(blurRadius);
    shape->setGraphicsEffect(effect);
    scene.addItem(shape);

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    scene.render(&painter, QRectF(image.rect()), scene.sceneRect());
    return image;
}

int ShadowBackdrop::tileMargin() const
{
    // The shadow reaches from the child's edges to the backdrop's.
    const QRect rect = m_shadowed->geometry();
    return qMax(0, qMin(qMin(rect.left(), rect.top()), qMin(width() - 1 - rect.right(), height() - 1 - rect.bottom())));
}

int ShadowBackdrop::tileCorner() const
{
    // Deep enough inside the shape that the blur no longer sees its other
    // edges there (its weights fall below a tenth of a level).
    return 4 * static_cast<int>(std::ceil(m_blurRadius)) + 2;
}

void ShadowBackdrop::ensureTile()
{
    const int margin = tileMargin();
    const int corner = tileCorner();
    // The blur works on a half-size image: the tile's shape is as even or
    // odd as the child, so that its far edges fall on the same pixels.
    const QSize shape(2 * corner + width() % 2, 2 * corner + height() % 2);
    const QSize tileSize = shape + QSize(2 * margin, 2 * margin);
    // No larger than the tile: blurred whole.
    const bool whole = width() <= tileSize.width() || height() <= tileSize.height();
    const QSize key = whole ? size() : tileSize;
    if (!m_tile.isNull() && m_tileMargin == margin && m_tileKey == key)
        return;
    m_tileMargin = margin;
    m_tileKey = key;
    m_tile = whole ? blurredShadow(size(), m_shadowed->geometry(), m_color, m_blurRadius)
                   : blurredShadow(tileSize, QRect(QPoint(margin, margin), shape), m_color, m_blurRadius);
}

void ShadowBackdrop::paintShadow(QPainter &painter)
{
    if (!m_shadowed)
        return;
    ensureTile();
    if (m_tile.size() == size()) {
        painter.drawImage(0, 0, m_tile);
        return;
    }
    // The tile's corners at the backdrop's corners, its middle row and
    // column stretched between them; the child is assumed to have the same
    // margin on every side, as it is laid out.
    const int c = m_tileMargin + tileCorner();
    const int w = width();
    const int h = height();
    const int tw = m_tile.width();
    const int th = m_tile.height();
    const int cw = c;
    const int ch = c;
    const int midW = w - 2 * cw;
    const int midH = h - 2 * ch;
    // Corners.
    painter.drawImage(QRect(0, 0, cw, ch), m_tile, QRect(0, 0, cw, ch));
    painter.drawImage(QRect(w - cw, 0, cw, ch), m_tile, QRect(tw - cw, 0, cw, ch));
    painter.drawImage(QRect(0, h - ch, cw, ch), m_tile, QRect(0, th - ch, cw, ch));
    painter.drawImage(QRect(w - cw, h - ch, cw, ch), m_tile, QRect(tw - cw, th - ch, cw, ch));
    // Edges and the middle, from the tile's middle column and row (a
    // one-pixel source stretched without smoothing repeats it exactly).
    if (midW > 0) {
        painter.drawImage(QRect(cw, 0, midW, ch), m_tile, QRect(c, 0, 1, ch));
        painter.drawImage(QRect(cw, h - ch, midW, ch), m_tile, QRect(c, th - ch, 1, ch));
    }
    if (midH > 0) {
        painter.drawImage(QRect(0, ch, cw, midH), m_tile, QRect(0, c, cw, 1));
        painter.drawImage(QRect(w - cw, ch, cw, midH), m_tile, QRect(tw - cw, c, cw, 1));
    }
    if (midW > 0 && midH > 0)
        painter.drawImage(QRect(cw, ch, midW, midH), m_tile, QRect(c, c, 1, 1));
}

QImage ShadowBackdrop::shadowImage()
{
    if (!m_shadowed)
        return QImage();
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintShadow(painter);
    return image;
}

void ShadowBackdrop::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    paintShadow(painter);
}

bool ShadowBackdrop::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_shadowed && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        update();
    return QWidget::eventFilter(watched, event);
}
