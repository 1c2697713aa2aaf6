#pragma once

#include <QMainWindow>
#include <QPoint>

// Frameless top-level window that can be dragged by any area that no child
// widget takes.
class CSystemFeatureWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit CSystemFeatureWindow(QWidget *parent = nullptr);
    ~CSystemFeatureWindow() override;

signals:
    // Centre of the window's geometry after each move made by dragging the body.
    void sigSetCenterPos(QPoint center);
    void sigIsMaxState(bool isMax);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override;

private:
    bool dragging = false;
    QPoint dragOffset;
};
