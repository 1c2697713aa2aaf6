/*
 * Checks TavoWidget, the frameless main window: its fixed size and transparent margin, an opaque
 * form under OpaqueWindows, a page stack that fills on demand and is published through
 * MainPageStack::get(), its translated title, and dragging. sendMouse() builds mouse events and
 * sends them straight to a widget, so no real pointer or window manager is needed. A drag goes one
 * of two ways: the window follows the mouse itself, or, when startPlatformMove() returns true as
 * in PlatformMovedWindow, the move is handed over and the window only reports its new centre
 * through sigSetCenterPos.
 */
#include "tests/support/opaquewindows.h"
#include "tests/support/testenvironment.h"
#include "ui/frame/mainpagestack.h"
#include "ui/pages/morecfgwidget.h"
#include "ui/pages/tavocfgwidget.h"
#include "ui/welcome/welcomewidget.h"
#include "window/tavowidget.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>

namespace {

// Sends one event at once, with the local position worked out from the global one; button is the
// one that changed, buttons those still held after the event.
void sendMouse(QWidget *target, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
               const QPoint &globalPos)
{
    QMouseEvent event(type, target->mapFromGlobal(globalPos), globalPos, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A window on a platform that moves windows itself (a window manager, a
// Wayland compositor): it is asked to, and says yes.
class PlatformMovedWindow : public TavoWidget
{
public:
    // Counts the handovers, so a test can tell which presses started a platform move.
    int asked = 0;

protected:
    // Saying yes leaves the position alone; the window moves only if something else moves it
    // later.
    bool startPlatformMove() override
    {
        ++asked;
        return true;
    }
};

} // namespace

class TestMainWindowFrame : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void frameIsFixedAndFrameless();
    void opaqueFrameWithoutTranslucency();
    void pageStackPointerFollowsTheWindow();
    void titleTextsAreTranslated();
    void titleBarDragMovesTheWindow();
    void bodyDragMovesAndReportsTheCentre();
    void rightButtonDoesNotDragTheBody();
    void platformMovesTheWindowWhereItCan();
    void closeButtonClosesTheWindow();

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<TavoWidget> m_window;
};

void TestMainWindowFrame::init()
{
    m_env = std::make_unique<TestEnvironment>();
    // Installed before the window is built, so its texts are translated as they are set.
    QVERIFY(m_env->installCatalog());
    m_window = std::make_unique<TavoWidget>();
    m_window->move(100, 80);
}

void TestMainWindowFrame::cleanup()
{
    m_window.reset();
    m_env.reset();
}

void TestMainWindowFrame::frameIsFixedAndFrameless()
{
    // Equal minimum and maximum pin the size: a 920 × 616 panel plus a 10-pixel margin on each
    // side gives 940 × 636.
    QCOMPARE(m_window->size(), QSize(940, 636));
    QCOMPARE(m_window->minimumSize(), QSize(940, 636));
    QCOMPARE(m_window->maximumSize(), QSize(940, 636));
    QVERIFY(m_window->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(m_window->testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(m_window->isVisible());

    QCOMPARE(m_window->titleBar()->height(), 30);
    QCOMPARE(m_window->minimizeButton()->size(), QSize(18, 18));
    QCOMPARE(m_window->closeButton()->size(), QSize(18, 18));
    // The close button turns red under the mouse, and only there.
    QToolButton *close = m_window->closeButton();
    // Counts the pure red pixels in a grab of the button.
    const auto redPixels = [close] {
        const QImage image = close->grab().toImage();
        int red = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                red += image.pixelColor(x, y) == QColor(Qt::red) ? 1 : 0;
        }
        return red;
    };
    QCOMPARE(redPixels(), 0);
    close->setAttribute(Qt::WA_UnderMouse, true);
    // Setting WA_UnderMouse by hand draws the hover look without a pointer; more than a quarter of
    // the 18 × 18 button, so over 81 pixels, must then be red.
    QVERIFY2(redPixels() > 18 * 18 / 4, qPrintable(QString::number(redPixels())));
    close->setAttribute(Qt::WA_UnderMouse, false);

    // A transparent 10-pixel margin surrounds title bar and pages.
    const QPoint titleTopLeft = m_window->titleBar()->mapTo(m_window.get(), QPoint(0, 0));
    QCOMPARE(titleTopLeft, QPoint(10, 10));
    const QRect stack(m_window->pageStack()->mapTo(m_window.get(), QPoint(0, 0)), m_window->pageStack()->size());
    // The stack starts under the 30-pixel title bar, at 10 + 30 = 40, and is 636 - 40 - 10 = 586
    // high and 940 - 20 = 920 wide.
    QCOMPARE(stack, QRect(10, 40, 920, 586));

    // The icon comes once read, in both sizes, drawn from the program's own
    // pictures.
    QTRY_COMPARE(m_window->windowIcon().availableSizes().size(), 2);
    const QImage picture(QStringLiteral(":/img/exe_ico"), "png");
    QVERIFY(!picture.isNull());
    // (A pixmap holds its pixels premultiplied.)
    QCOMPARE(m_window->windowIcon().pixmap(picture.size()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
             picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void TestMainWindowFrame::opaqueFrameWithoutTranslucency()
{
    // The fixture's window is dropped, so only the window built under OpaqueWindows is alive.
    m_window.reset();
    const OpaqueWindows opaque;
    TavoWidget window;
    window.move(100, 80);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The window is the panel alone: the same title bar and pages, no
    // margin that would show black.
    QVERIFY(!window.testAttribute(Qt::WA_TranslucentBackground));
    // With no margin the window is 940 - 20 by 636 - 20.
    QCOMPARE(window.size(), QSize(920, 616));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QCOMPARE(window.titleBar()->mapTo(&window, QPoint(0, 0)), QPoint(0, 0));
    const QRect stack(window.pageStack()->mapTo(&window, QPoint(0, 0)), window.pageStack()->size());
    QCOMPARE(stack, QRect(0, 30, 920, 586));

    // Its edges are the panel's colour, opaque.
    const QImage image = window.grab().toImage();
    QCOMPARE(image.pixelColor(0, 0), QColor(0xf5, 0xf5, 0xf5));
    QCOMPARE(image.pixelColor(image.width() - 1, 15), QColor(0xf5, 0xf5, 0xf5));
}

void TestMainWindowFrame::pageStackPointerFollowsTheWindow()
{
    QCOMPARE(MainPageStack::get(), m_window->pageStack());
    // The window comes up with the welcome page alone; the others join in
    // their places when first needed.
    QCOMPARE(m_window->pageStack()->count(), 1);
    QCOMPARE(m_window->pageStack()->currentIndex(), 0);
    // Asking for the local page builds it together with the device page, each at its enum index,
    // while the welcome page stays the one shown.
    QWidget *local = m_window->localPage();
    QCOMPARE(m_window->pageStack()->count(), 3);
    QCOMPARE(m_window->pageStack()->widget(TavoWidget::WelcomePage), static_cast<QWidget *>(m_window->welcomePage()));
    QCOMPARE(m_window->pageStack()->widget(TavoWidget::DevicePage), static_cast<QWidget *>(m_window->devicePage()));
    QCOMPARE(m_window->pageStack()->widget(TavoWidget::LocalPage), local);
    QCOMPARE(m_window->pageStack()->currentIndex(), 0);
    m_window.reset();
    // Destroying the window clears the published pointer, so nothing is left pointing at a deleted
    // stack.
    QVERIFY(MainPageStack::get() == nullptr);
}

void TestMainWindowFrame::titleTextsAreTranslated()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Tavo助手"));
    const QList<QLabel *> labels = m_window->titleBar()->findChildren<QLabel *>();
    bool found = false;
    for (QLabel *label : labels)
        found = found || label->text() == QStringLiteral("Tavo助手");
    QVERIFY(found);
}

void TestMainWindowFrame::titleBarDragMovesTheWindow()
{
    QWidget *title = m_window->titleBar();
    const QPoint start = title->mapToGlobal(QPoint(200, 15));
    const QPoint before = m_window->pos();

    sendMouse(title, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, start);
    // Each move is measured from the press point, not from the move before, so an offset of (37,
    // 21) and then (-5, 50) puts the window at exactly those offsets from where it started.
    sendMouse(title, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, start + QPoint(37, 21));
    QCOMPARE(m_window->pos(), before + QPoint(37, 21));
    sendMouse(title, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, start + QPoint(-5, 50));
    QCOMPARE(m_window->pos(), before + QPoint(-5, 50));
    sendMouse(title, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, start + QPoint(-5, 50));

    // After the release a move does nothing.
    sendMouse(title, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, start + QPoint(300, 300));
    QCOMPARE(m_window->pos(), before + QPoint(-5, 50));
}

void TestMainWindowFrame::bodyDragMovesAndReportsTheCentre()
{
    // QSignalSpy connects to a signal declared in CSystemFeatureWindow, so TavoWidget has that
    // class as a base.
    QSignalSpy centre(m_window.get(), &CSystemFeatureWindow::sigSetCenterPos);
    // A press on an empty page reaches the window body.
    QWidget *page = m_window->pageStack()->currentWidget();
    const QPoint start = page->mapToGlobal(QPoint(300, 300));
    const QPoint before = m_window->pos();

    sendMouse(page, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, start);
    // After the press on the page the moves go to the window itself, which has taken over the
    // drag.
    sendMouse(m_window.get(), QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, start + QPoint(11, -7));
    QCOMPARE(m_window->pos(), before + QPoint(11, -7));
    QCOMPARE(centre.count(), 1);
    const QRect frame = m_window->geometry();
    // With the window at (x, y) and 940 × 636, the centre is (x + 470, y + 318).
    QCOMPARE(centre.first().first().toPoint(), QPoint(frame.x() + frame.width() / 2, frame.y() + frame.height() / 2));

    sendMouse(m_window.get(), QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, start);
    sendMouse(m_window.get(), QEvent::MouseMove, Qt::NoButton, Qt::NoButton, start + QPoint(100, 100));
    QCOMPARE(m_window->pos(), before + QPoint(11, -7));
    QCOMPARE(centre.count(), 1);
}

void TestMainWindowFrame::rightButtonDoesNotDragTheBody()
{
    QSignalSpy centre(m_window.get(), &CSystemFeatureWindow::sigSetCenterPos);
    const QPoint start = m_window->mapToGlobal(QPoint(400, 400));
    const QPoint before = m_window->pos();
    // Only the left button starts a body drag, so neither the position nor the centre count
    // changes.
    sendMouse(m_window.get(), QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, start);
    sendMouse(m_window.get(), QEvent::MouseMove, Qt::NoButton, Qt::RightButton, start + QPoint(40, 40));
    QCOMPARE(m_window->pos(), before);
    QCOMPARE(centre.count(), 0);
}

void TestMainWindowFrame::platformMovesTheWindowWhereItCan()
{
    m_window.reset();
    PlatformMovedWindow window;
    window.move(100, 80);
    QSignalSpy centre(&window, &CSystemFeatureWindow::sigSetCenterPos);
    const QPoint before = window.pos();

    // A press on the title bar hands the drag over: the mouse moves that
    // follow do not move the window a second time.
    QWidget *title = window.titleBar();
    const QPoint start = title->mapToGlobal(QPoint(200, 15));
    sendMouse(title, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, start);
    // One press on the title bar, one handover.
    QCOMPARE(window.asked, 1);
    sendMouse(title, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, start + QPoint(37, 21));
    // Once the platform has the drag, the window's own following is off and the position stays
    // put.
    QCOMPARE(window.pos(), before);
    sendMouse(title, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, start + QPoint(37, 21));

    // So does a press on the body; the moves the platform makes are
    // reported with the window's new centre.
    QWidget *page = window.pageStack()->currentWidget();
    const QPoint bodyStart = page->mapToGlobal(QPoint(300, 300));
    sendMouse(page, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, bodyStart);
    QCOMPARE(window.asked, 2);
    sendMouse(&window, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, bodyStart + QPoint(11, -7));
    QCOMPARE(window.pos(), before);
    QCOMPARE(centre.count(), 0);
    // The window is moved from outside, as the platform would move it; the centre report may
    // arrive later, so the count is polled.
    window.move(before + QPoint(50, 40));
    QTRY_COMPARE(centre.count(), 1);
    const QRect frame = window.geometry();
    QCOMPARE(centre.first().first().toPoint(), QPoint(frame.x() + frame.width() / 2, frame.y() + frame.height() / 2));
    sendMouse(&window, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, bodyStart);

    // Once released, a move is no drag of the user's; the right button
    // starts none.
    window.move(before);
    // After the release, moving the window back reports no centre, and a right press asks the
    // platform for nothing.
    sendMouse(page, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, bodyStart);
    QCOMPARE(window.asked, 2);
    QCOMPARE(centre.count(), 1);
}

void TestMainWindowFrame::closeButtonClosesTheWindow()
{
    QVERIFY(m_window->isVisible());
    // A full click, press and release, on the close button hides the window.
    QTest::mouseClick(m_window->closeButton(), Qt::LeftButton);
    QVERIFY(!m_window->isVisible());
}

// QTEST_MAIN makes a QApplication, which widgets need.
QTEST_MAIN(TestMainWindowFrame)
#include "tst_mainwindowframe.moc"
