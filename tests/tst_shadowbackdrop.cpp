/*
 * Checks that ShadowBackdrop::shadowImage(), which is built from a tile, matches
 * ShadowBackdrop::blurredShadow(), which blurs the whole window at its size. Each data row sets a
 * panel size, margin, blur radius and colour. The layout places the child at the margin, and the
 * two images are compared pixel by pixel with a tolerance of two colour levels. A second test
 * moves the child to new margins and clears it, checking that the drawn image follows.
 */
#include "ui/frame/shadowbackdrop.h"

#include <QVBoxLayout>
#include <QtTest>

// The window's shadow, drawn from a small blurred tile, against the same
// shadow blurred whole at the window's size.
class TestShadowBackdrop : public QObject
{
    Q_OBJECT

private slots:
    void tileMatchesWholeBlur_data();
    void tileMatchesWholeBlur();
    void followsTheChildsGeometry();

private:
    static int largestDifference(const QImage &a, const QImage &b, QPoint *where);
};

// Returns the largest difference in any one channel (red, green, blue or alpha) over all pixels of
// a, and sets where to the first pixel that reaches it. For example, (10,20,30,255) against
// (12,20,27,255) gives 3. If the images are identical it returns 0 and leaves where untouched.
int TestShadowBackdrop::largestDifference(const QImage &a, const QImage &b, QPoint *where)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        // The rows are read as QRgb, which relies on a 32-bit-per-pixel format. That is why the
        // drawn image is converted before it is compared.
        const auto *lineA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lineB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d =
                qMax(qMax(qAbs(qRed(lineA[x]) - qRed(lineB[x])), qAbs(qGreen(lineA[x]) - qGreen(lineB[x]))),
                     qMax(qAbs(qBlue(lineA[x]) - qBlue(lineB[x])), qAbs(qAlpha(lineA[x]) - qAlpha(lineB[x]))));
            if (d > largest) {
                largest = d;
                *where = QPoint(x, y);
            }
        }
    }
    return largest;
}

void TestShadowBackdrop::tileMatchesWholeBlur_data()
{
    QTest::addColumn<QSize>("panel");
    QTest::addColumn<int>("margin");
    QTest::addColumn<qreal>("blurRadius");
    QTest::addColumn<QString>("color");
    QTest::newRow("main window") << QSize(920, 616) << 10 << qreal(15) << QStringLiteral("#444444");
    QTest::newRow("margin wider than the blur") << QSize(400, 300) << 24 << qreal(15) << QStringLiteral("#444444");
    QTest::newRow("odd size") << QSize(301, 207) << 10 << qreal(15) << QStringLiteral("#444444");
    QTest::newRow("small blur, coloured") << QSize(240, 160) << 6 << qreal(5) << QStringLiteral("#2060c0");
    // A 60x40 panel is smaller than the tile, so the tiled drawing must still cope with it.
    QTest::newRow("panel smaller than the tile") << QSize(60, 40) << 10 << qreal(15) << QStringLiteral("#444444");
}

void TestShadowBackdrop::tileMatchesWholeBlur()
{
    QFETCH(QSize, panel);
    QFETCH(int, margin);
    QFETCH(qreal, blurRadius);
    QFETCH(QString, color);

    ShadowBackdrop backdrop;
    backdrop.setShadow(QColor(color), blurRadius);
    auto *child = new QWidget(&backdrop);
    auto *layout = new QVBoxLayout(&backdrop);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(child);
    backdrop.setShadowedWidget(child);
    // The backdrop is the panel plus the margin on each side, so the layout puts the child exactly
    // at (margin, margin). For example, 920x616 with a margin of 10 gives 940x636.
    backdrop.resize(panel + QSize(2 * margin, 2 * margin));
    layout->activate();
    QCOMPARE(child->geometry(), QRect(QPoint(margin, margin), panel));

    const QImage expected =
        ShadowBackdrop::blurredShadow(backdrop.size(), child->geometry(), QColor(color), blurRadius);
    // The reference is a real shadow: dark next to the panel, fading out.
    const int midY = backdrop.height() / 2;
    // This makes sure the reference is not blank or flat, which would let any drawn image pass.
    QVERIFY(qAlpha(expected.pixel(margin - 1, midY)) > 64);
    QVERIFY(qAlpha(expected.pixel(0, midY)) < qAlpha(expected.pixel(margin - 1, midY)));

    const QImage drawn = backdrop.shadowImage();
    QCOMPARE(drawn.size(), expected.size());
    QPoint where;
    const int difference =
        largestDifference(drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied), expected, &where);
    // The two levels of slack allow for rounding differences between the tiled blur and the whole
    // blur.
    QVERIFY2(difference <= 2,
             qPrintable(QStringLiteral("%1 levels apart at (%2, %3)").arg(difference).arg(where.x()).arg(where.y())));
}

void TestShadowBackdrop::followsTheChildsGeometry()
{
    // A new margin gives a tile of its own.
    ShadowBackdrop backdrop;
    auto *child = new QWidget(&backdrop);
    backdrop.setShadowedWidget(child);
    backdrop.resize(300, 200);
    for (const int margin : {10, 20}) {
        // A margin of 10 gives a 280x180 child, and a margin of 20 gives a 260x160 child.
        child->setGeometry(QRect(margin, margin, 300 - 2 * margin, 200 - 2 * margin));
        const QImage expected =
            ShadowBackdrop::blurredShadow(backdrop.size(), child->geometry(), QColor(0x44, 0x44, 0x44), 15);
        QPoint where;
        QVERIFY(largestDifference(backdrop.shadowImage(), expected, &where) <= 2);
    }
    // Nothing to shadow, nothing drawn.
    backdrop.setShadowedWidget(nullptr);
    QVERIFY(backdrop.shadowImage().isNull());
}

QTEST_MAIN(TestShadowBackdrop)
#include "tst_shadowbackdrop.moc"
