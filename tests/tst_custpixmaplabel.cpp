/*
 * Tests the CustPixmapLabel keypad picture by grabbing its rendered pixels and comparing whole
 * images. initTestCase stores the picture for index 0 in m_bare, and the later tests compare
 * against it, so it must succeed first. A fresh label must start on index 1, whose picture differs
 * from the bare one. Indices 1 to 22 must each change the picture. Indices 0, -1, 23 and 99 are
 * still reported back by index() but must paint exactly the bare keypad.
 */
#include "ui/controls/custpixmaplabel.h"

#include <QtTest>

// The keypad illustration: compares what is painted, not which path is used.
class TestCustPixmapLabel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void generalPictureAtStart();
    void overlays_data();
    void overlays();

private:
    static QImage paint(int index);
    static QImage bareKeypad();
    QImage m_bare;
};

// A negative index skips setIndex, so the constructor's default is painted; converting every grab
// to ARGB32 lets QImage equality compare pixels in one format.
QImage TestCustPixmapLabel::paint(int index)
{
    CustPixmapLabel label;
    if (index >= 0)
        label.setIndex(index);
    return label.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage TestCustPixmapLabel::bareKeypad()
{
    return paint(0);
}

void TestCustPixmapLabel::initTestCase()
{
    m_bare = bareKeypad();
    QCOMPARE(m_bare.size(), QSize(230, 413));
    // The base picture itself is drawn: not an empty label.
    bool opaque = false;
    // Samples every fourth pixel each way, at most 58 by 104 points for 230 by 413, and stops at
    // the first pixel with nonzero alpha.
    for (int y = 0; y < m_bare.height() && !opaque; y += 4)
        for (int x = 0; x < m_bare.width() && !opaque; x += 4)
            opaque = qAlpha(m_bare.pixel(x, y)) > 0;
    QVERIFY(opaque);
}

void TestCustPixmapLabel::generalPictureAtStart()
{
    CustPixmapLabel label;
    QCOMPARE(label.index(), 1);
    QCOMPARE(label.size(), QSize(230, 413));
    const QImage start = paint(-1);
    QVERIFY(start != m_bare);
    QCOMPARE(start, paint(1));
}

void TestCustPixmapLabel::overlays_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("highlighted");

    QTest::newRow("0 bare keypad") << 0 << false;
    QTest::newRow("99 bare keypad") << 99 << false;
    QTest::newRow("-1 bare keypad") << -1 << false;
    QTest::newRow("23 bare keypad") << 23 << false;
    for (int index = 1; index <= 22; ++index)
        QTest::addRow("%d highlighted", index) << index << true;
}

void TestCustPixmapLabel::overlays()
{
    QFETCH(int, index);
    QFETCH(bool, highlighted);

    CustPixmapLabel label;
    label.setIndex(index);
    QCOMPARE(label.index(), index);
    const QImage painted = label.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    if (highlighted)
        QVERIFY(painted != m_bare);
    else
        QCOMPARE(painted, m_bare);
}

QTEST_MAIN(TestCustPixmapLabel)
#include "tst_custpixmaplabel.moc"
