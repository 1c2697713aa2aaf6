/*
 * A frameless main window whose body can be dragged. A left press either hands the move to the
 * platform through QWindow::startSystemMove or falls back to following the mouse from the offset
 * taken at the press. Either way the window's centre is emitted after each move.
 * handPressToPlatform leaves a flag that the next body press consumes. On Windows, WM_NCCALCSIZE
 * is answered with 0 so the client area covers the whole window.
 */
#include "ui/frame/csystemfeaturewindow.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#ifdef Q_OS_WIN
#include <QWidget>
#include <qt_windows.h>
#endif

CSystemFeatureWindow::CSystemFeatureWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    // Without a primary screen the maximum size is left unchanged.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        setMaximumSize(screen->availableGeometry().size());
}

CSystemFeatureWindow::~CSystemFeatureWindow() = default;

bool CSystemFeatureWindow::startPlatformMove()
{
    QWindow *window = windowHandle();
    return window && window->startSystemMove();
}

bool CSystemFeatureWindow::handPressToPlatform()
{
    // The next mousePressEvent reads this flag instead of asking the platform again.
    m_pressHandedOver = startPlatformMove();
    return m_pressHandedOver;
}

void CSystemFeatureWindow::mousePressEvent(QMouseEvent *event)
{
    m_platformMoving = false;
    if (event->button() == Qt::LeftButton) {
        // If the platform refuses, the window falls back to a manual drag.
        m_platformMoving = m_pressHandedOver || startPlatformMove();
        dragging = !m_platformMoving;
    }
    // The handover counts for one press only.
    m_pressHandedOver = false;
    // A window at (100,50) pressed at (130,60) gives the offset (30,10), so a mouse at (200,80)
    // places the window at (170,70).
    dragOffset = event->globalPos() - pos();
}

void CSystemFeatureWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        dragging = false;
        m_platformMoving = false;
    }
}

void CSystemFeatureWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragging)
        return;
    move(event->globalPos() - dragOffset);
    reportCentre();
}

void CSystemFeatureWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    // The platform moves the window without mouse moves reaching it.
    if (m_platformMoving)
        reportCentre();
}

void CSystemFeatureWindow::reportCentre()
{
    const QRect frame = geometry();
    // Integer halves are used here: a geometry of (100,50) with size 301×200 reports (250,150).
    emit sigSetCenterPos(QPoint(frame.x() + frame.width() / 2, frame.y() + frame.height() / 2));
}

bool CSystemFeatureWindow::nativeEvent(const QByteArray &eventType, void *message, long *result)
{
    if (eventType != "windows_generic_MSG")
        return false;
#ifdef Q_OS_WIN
    MSG *msg = static_cast<MSG *>(message);
    // Messages for windows that are not Qt widgets pass through unhandled.
    if (!QWidget::find(reinterpret_cast<WId>(msg->hwnd)))
        return false;
    if (msg->message == WM_NCCALCSIZE) {
        *result = 0;
        return true;
    }
    return QMainWindow::nativeEvent(eventType, message, result);
#else
    // Elsewhere the frameless hint alone gives the look; no native message
    // carries the Windows event type.
    Q_UNUSED(message)
    Q_UNUSED(result)
    return false;
#endif
}
