#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>

class QPainter;

// A transparent widget that paints a soft drop shadow under one of its
// children. The shadow of a small square is blurred once into a tile; the
// window's shadow is that tile's corners, with its edges stretched between
// them (a blur of a large rectangle is the same at every point of a straight
// edge), so that neither a blur of the window's size nor an image of it is
// ever made. A graphics effect on the child instead would render the
// child's whole subtree again and blur it at every update of any widget
// inside it (every frame of an animation, every hover).
class ShadowBackdrop : public QWidget
{
    Q_OBJECT

public:
    explicit ShadowBackdrop(QWidget *parent = nullptr);

    // The child the shadow lies under; the shadow follows its geometry.
    void setShadowedWidget(QWidget *widget);
    void setShadow(const QColor &color, qreal blurRadius);

    // The shadow as painted for the current geometry (for tests).
    QImage shadowImage();
    // The shadow of a rectangle blurred whole in an image of the given size,
    // as the tile's pieces reproduce it.
    static QImage blurredShadow(const QSize &size, const QRect &rect, const QColor &color, qreal blurRadius);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The margin and corner depth the tile is made for.
    int tileMargin() const;
    int tileCorner() const;
    void ensureTile();
    void paintShadow(QPainter &painter);

    QPointer<QWidget> m_shadowed;
    QColor m_color = QColor(0x44, 0x44, 0x44);
    qreal m_blurRadius = 15;
    QImage m_tile;
    int m_tileMargin = -1;
    // The tile's size, or the backdrop's when blurred whole.
    QSize m_tileKey;
};
