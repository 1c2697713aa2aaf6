#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>

// A transparent widget that paints a soft drop shadow under one of its
// children. The shadow is drawn once into an image and only painted again
// afterwards; a graphics effect on the child instead would render the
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

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_shadowed;
    QColor m_color = QColor(0x44, 0x44, 0x44);
    qreal m_blurRadius = 15;
    QImage m_cache;
    QRect m_cacheRect;
    QSize m_cacheSize;
};
