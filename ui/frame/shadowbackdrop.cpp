#include "ui/frame/shadowbackdrop.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPaintEvent>
#include <QPainter>

ShadowBackdrop::ShadowBackdrop(QWidget *parent)
    : QWidget(parent)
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
    m_cache = QImage();
    update();
}

void ShadowBackdrop::setShadow(const QColor &color, qreal blurRadius)
{
    m_color = color;
    m_blurRadius = blurRadius;
    m_cache = QImage();
    update();
}

QImage ShadowBackdrop::shadowImage()
{
    if (!m_shadowed)
        return QImage();
    const QRect rect = m_shadowed->geometry();
    if (!m_cache.isNull() && m_cacheRect == rect && m_cacheSize == size())
        return m_cache;

    // A shape of the child's size with the drop shadow, rendered once
    // through a scene (the framework's blur is only reachable there).
    QGraphicsScene scene(QRectF(QPointF(0, 0), QSizeF(size())));
    auto *shape = new QGraphicsRectItem(QRectF(rect));
    shape->setPen(Qt::NoPen);
    shape->setBrush(m_color);
    auto *effect = new QGraphicsDropShadowEffect;
    effect->setOffset(0, 0);
    effect->setColor(m_color);
    effect->setBlurRadius(m_blurRadius);
    shape->setGraphicsEffect(effect);
    scene.addItem(shape);

    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        scene.render(&painter, QRectF(image.rect()), scene.sceneRect());
    }
    m_cache = image;
    m_cacheRect = rect;
    m_cacheSize = size();
    return m_cache;
}

void ShadowBackdrop::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(0, 0, shadowImage());
}

bool ShadowBackdrop::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_shadowed && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        update();
    return QWidget::eventFilter(watched, event);
}
