#pragma once

#include <QMainWindow>
#include <QPoint>

// Frameless top-level window that can be dragged by any area that no child
// widget takes. A drag is handed to the platform where it can move the
// window itself (the window manager on X11, the compositor on Wayland,
// where a window cannot place itself); elsewhere the window follows the
// mouse.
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
    void moveEvent(QMoveEvent *event) override;

    // Asks the platform to move the window with the mouse from now on;
    // false where it cannot (no window manager, the offscreen platform).
    virtual bool startPlatformMove();
    // The same for a left-button press on a part of the window that
    // handles its own drag (the title bar). That press then reaches the
    // window body too, which does not ask a second time.
    bool handPressToPlatform();

private:
    void reportCentre();

    bool dragging = false;
    QPoint dragOffset;
    // The platform moves the window after a press on the body.
    bool m_platformMoving = false;
    // The press on its way to the body was handed to the platform already.
    bool m_pressHandedOver = false;
};
