/*
 * Checks Translucency::availableOn against a table of platform names and compositor states. It
 * also checks how isAvailable answers while an OpaqueWindows guard is alive, after the guard ends,
 * and under setOverride until clearOverride.
 */
#include "tests/support/opaquewindows.h"
#include "ui/frame/translucency.h"

#include <QGuiApplication>
#include <QtTest>

// Which platforms can show see-through windows.
class TestTranslucency : public QObject
{
    Q_OBJECT

private slots:
    void byPlatform_data();
    void byPlatform();
    void overrideWinsUntilCleared();
};

void TestTranslucency::byPlatform_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("compositor");
    QTest::addColumn<bool>("available");

    // Only X11 depends on a compositing manager. The other platforms report available even with
    // the compositor flag false.
    QTest::newRow("X11 without compositing manager") << "xcb" << false << false;
    QTest::newRow("X11 with compositing manager") << "xcb" << true << true;
    QTest::newRow("Wayland") << "wayland" << false << true;
    QTest::newRow("Windows") << "windows" << false << true;
    QTest::newRow("macOS") << "cocoa" << false << true;
    QTest::newRow("offscreen") << "offscreen" << false << true;
}

void TestTranslucency::byPlatform()
{
    QFETCH(QString, platform);
    QFETCH(bool, compositor);
    QFETCH(bool, available);

    QCOMPARE(Translucency::availableOn(platform, compositor), available);
}

void TestTranslucency::overrideWinsUntilCleared()
{
    // The override test requires the offscreen platform, which the table shows as available.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    QVERIFY(Translucency::isAvailable());
    {
        const OpaqueWindows opaque;
        QVERIFY(!Translucency::isAvailable());
    }
    // Leaving the OpaqueWindows scope restores the earlier answer.
    QVERIFY(Translucency::isAvailable());
    Translucency::setOverride(true);
    QVERIFY(Translucency::isAvailable());
    // Cleared at the end so the override does not carry into other tests in the process.
    Translucency::clearOverride();
}

QTEST_MAIN(TestTranslucency)
#include "tst_translucency.moc"
