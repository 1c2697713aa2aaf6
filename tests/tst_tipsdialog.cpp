/*
 * Checks TipsDialog's size and frame styling, where its close control sits and how it ends a modal
 * run, its translated texts and picture, its opaque fallback, and whether the step lines are tall
 * enough for their text. TestEnvironment supplies the translation catalog, which is installed
 * before a dialog is built and removed right after, so the texts are already set by the
 * constructor. inkAtHeight renders a label at a trial height so the last test can find the rows
 * its text is painted on. An OpaqueWindows object in scope makes the dialog build without
 * translucency.
 */
#include "tests/support/opaquewindows.h"
#include "tests/support/testenvironment.h"
#include "ui/controls/custclicklabel.h"
#include "ui/frame/mainpagestack.h"
#include "ui/welcome/tipsdialog.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QtTest>

namespace {

// What the label paints of its text when it is the given height.
QImage inkAtHeight(QLabel *label, int height)
{
    // The height and the stylesheet are changed only for the render and are put back afterwards.
    // WA_NoSystemBackground remains set on the label.
    const int original = label->height();
    label->setFixedHeight(height);
    // setFixedHeight changes only the size limits, while resize applies the new height to the
    // geometry at once, before any layout pass.
    label->resize(label->width(), height);
    QImage image(label->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The text alone, without the label's background.
    label->setAttribute(Qt::WA_NoSystemBackground);
    const QString style = label->styleSheet();
    // Appending the rule keeps the label's own font and colour but clears its background, so only
    // text pixels get alpha.
    label->setStyleSheet(style + QStringLiteral("QLabel{background:transparent;}"));
    // The flags leave out DrawWindowBackground, and the image starts transparent, so any pixel
    // with nonzero alpha is ink.
    label->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    label->setStyleSheet(style);
    label->setFixedHeight(original);
    label->resize(label->width(), original);
    return image;
}

} // namespace

class TestTipsDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void frameAndPlacement();
    void closeControlSitsInTheTopRightCorner();
    void closeControlEndsTheModalRun();
    void contents();
    void opaqueWithoutTranslucency();
    void stepLinesShowTheirWholeText();

private:
    TestEnvironment m_env;
};

void TestTipsDialog::initTestCase()
{
    // A failure here stops the whole run, because every test relies on this environment.
    QVERIFY(m_env.isValid());
}

void TestTipsDialog::frameAndPlacement()
{
    // Even with a main page stack the help dialog is left where the
    // framework puts it, over its parent.
    QStackedWidget pages;
    pages.setGeometry(50, 50, 920, 586);
    // The stack is registered only while the dialog is being built and is cleared right after.
    // This shows that construction does not move the dialog onto it.
    MainPageStack::set(&pages);
    QWidget parent;
    TipsDialog dialog(&parent);
    MainPageStack::set(nullptr);

    // 530 × 390 is the 520 × 380 inner frame plus a 5-pixel margin on each side for the shadow: 5
    // + 520 + 5 and 5 + 380 + 5.
    QCOMPARE(dialog.size(), QSize(530, 390));
    QCOMPARE(dialog.maximumSize(), QSize(530, 390));
    // WA_Moved is not set, which means the dialog never placed itself and the window system
    // positions it over its parent.
    QVERIFY(!dialog.testAttribute(Qt::WA_Moved));
    QVERIFY(dialog.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    // The mask compares only the window type, so hint flags such as FramelessWindowHint do not
    // affect this check.
    QCOMPARE(dialog.windowFlags() & Qt::WindowType_Mask, Qt::Tool);

    QFrame *frame = dialog.innerFrame();
    QCOMPARE(frame->geometry(), QRect(5, 5, 520, 380));
    QCOMPARE(frame->styleSheet(), QStringLiteral("border:1px solid #ffffff;background:#fff; border-radius:8px;"));
    auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(frame->graphicsEffect());
    QVERIFY(shadow);
    QCOMPARE(shadow->color(), QColor(0, 0, 0, 50));
    QCOMPARE(shadow->blurRadius(), 16.0);
    // With no offset, the 16-pixel blur spreads evenly on all sides of the frame.
    QCOMPARE(shadow->offset(), QPointF(0, 0));
}

void TestTipsDialog::closeControlSitsInTheTopRightCorner()
{
    TipsDialog dialog(nullptr);
    dialog.show();
    // Geometry is read only after exposure, once layouts have run.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *close = dialog.findChild<CustClickLabel *>(QStringLiteral("closeControl"));
    QVERIFY(close);
    // 28 pixels left of the panel's right edge (5 + 520), 6 below its top.
    QCOMPARE(close->geometry(), QRect(497, 11, 24, 24));
    // Found by object name, so renaming the control in the dialog breaks these lookups.
    QCOMPARE(close->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(!close->pixmap(Qt::ReturnByValue).isNull());
    // Nothing of the layout is drawn over it.
    QCOMPARE(dialog.childAt(close->geometry().center()), close);
}

void TestTipsDialog::closeControlEndsTheModalRun()
{
    TipsDialog dialog(nullptr);
    // The zero-delay timer fires only after exec() has entered its event loop, so the click lands
    // while the dialog is modal. A failed check inside the lambda returns only from the lambda,
    // but it is still recorded.
    QTimer::singleShot(0, this, [&dialog] {
        QCOMPARE(QApplication::activeModalWidget(), &dialog);
        auto *close = dialog.findChild<CustClickLabel *>(QStringLiteral("closeControl"));
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton);
    });
    // If the click did not end exec() with Rejected, exec() would not return and the test would
    // hang.
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
}

void TestTipsDialog::contents()
{
    // The catalog exists only while the dialog is built, so the texts checked below must have been
    // set in the constructor.
    QVERIFY(m_env.installCatalog());
    TipsDialog dialog(nullptr);
    m_env.removeCatalog();

    // Each pair is an object name and its expected translated text, looked up on the dialog.
    const QList<QPair<QString, QString>> texts{
        {QStringLiteral("title"), QString::fromUtf8("蓝牙连接Tavo")},
        {QStringLiteral("stepOne"), QString::fromUtf8("长按Tavo背面蓝牙键，直至绿灯闪烁，进入配对连接状态；")},
        {QStringLiteral("stepTwo"), QString::fromUtf8("在电脑设备的蓝牙功能中找到Tavo标识【tavo-s1】，点击进行配对")},
        {QStringLiteral("note"), QString::fromUtf8("*若设备无蓝牙模块，需另行购买蓝牙接收器")},
    };
    for (const auto &text : texts) {
        auto *label = dialog.findChild<QLabel *>(text.first);
        QVERIFY2(label, qPrintable(text.first));
        QCOMPARE(label->text(), text.second);
    }

    auto *picture = dialog.findChild<QLabel *>(QStringLiteral("picture"));
    // The label and its pixmap are both 460 × 234, so the picture is shown unscaled.
    QCOMPARE(picture->size(), QSize(460, 234));
    QCOMPARE(picture->pixmap(Qt::ReturnByValue).size(), QSize(460, 234));
}

void TestTipsDialog::opaqueWithoutTranslucency()
{
    // Created before the dialog and kept until the end of the test; it is released when the scope
    // ends.
    const OpaqueWindows opaque;
    TipsDialog dialog(nullptr);
    QVERIFY(!dialog.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(dialog.size(), QSize(530, 390));
    // Without translucency there is no shadow margin, so the frame fills the whole 530 × 390
    // dialog.
    QCOMPARE(dialog.innerFrame()->geometry(), dialog.rect());
    QVERIFY(!dialog.innerFrame()->graphicsEffect());
    // The cross keeps its place in the panel's top-right corner.
    auto *close = dialog.findChild<CustClickLabel *>(QStringLiteral("closeControl"));
    // The panel now starts at the dialog's edge: 530 − 28 = 502 and 0 + 6 = 6, the same offsets as
    // in the translucent layout.
    QCOMPARE(close->geometry(), QRect(502, 6, 24, 24));
}

void TestTipsDialog::stepLinesShowTheirWholeText()
{
    // The English steps, whose descenders reach lowest.
    QApplication::setFont(QFont(QStringLiteral("Microsoft YaHei"), 10));
    QVERIFY(m_env.installCatalog(QStringLiteral("en")));
    TipsDialog dialog(nullptr);
    m_env.removeCatalog();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    for (const char *name : {"stepOne", "stepTwo"}) {
        auto *label = dialog.findChild<QLabel *>(QLatin1String(name));
        QVERIFY(label);
        // Sixteen pixels is the height the layout gives each step line, and the scan below checks
        // that no ink falls outside it.
        QCOMPARE(label->height(), 16);
        // The same line 8 pixels taller has its text 4 pixels lower: its ink
        // lies within the rows the 16-pixel line shows its text on.
        const QRect shown = label->contentsRect();
        // Rendering at 24 pixels adds 8 rows, and subtracting 4 maps each row of the taller image
        // back onto the 16-pixel line.
        const QImage taller = inkAtHeight(label, 24);
        // top starts past the last row and bottom at −1. If no pixel has ink, bottom stays −1 and
        // the next check fails instead of passing on an empty image.
        int top = taller.height();
        int bottom = -1;
        for (int y = 0; y < taller.height(); ++y) {
            for (int x = 0; x < taller.width(); ++x) {
                if (qAlpha(taller.pixel(x, y)) != 0) {
                    top = qMin(top, y);
                    bottom = qMax(bottom, y);
                }
            }
        }
        QVERIFY2(bottom >= 0, name);
        // Both ends of the ink, shifted back by 4, must lie within the contents rows. The message
        // gives both ranges when they do not.
        QVERIFY2(top >= 4 + shown.top() && bottom <= 4 + shown.bottom(),
                 qPrintable(QStringLiteral("%1: ink on rows %2 to %3, text shown on rows %4 to %5")
                                .arg(QLatin1String(name))
                                .arg(top - 4)
                                .arg(bottom - 4)
                                .arg(shown.top())
                                .arg(shown.bottom())));
    }
}

QTEST_MAIN(TestTipsDialog)
#include "tst_tipsdialog.moc"
