// Freed memory given back once a burst of work has settled: one trim after
// the last of several requests, none without a request, and nothing waiting
// (no timer to wake the program) afterwards. The trim itself gives the
// free pages inside the heap back to the system.

#include "window/memorytrim.h"

#include <QFile>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Private anonymous memory of this process, in kB.
qint64 anonymousKb()
{
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (!rollup.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : rollup.readAll().split('\n')) {
        if (line.startsWith("Anonymous:"))
            return line.mid(10).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace

class TestMemoryTrim : public QObject
{
    Q_OBJECT

private slots:
    void trimsOnceAfterTheLastRequest_data();
    void trimsOnceAfterTheLastRequest();
    void requestAfterATrimTrimsAgain();
    void trimGivesFreedPagesBack();
};

void TestMemoryTrim::trimsOnceAfterTheLastRequest_data()
{
    QTest::addColumn<int>("requests");
    QTest::addColumn<int>("spacingMs");

    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one") << 1 << 0;
    QTest::newRow("several at once") << 5 << 0;
    QTest::newRow("several, each before the last settled") << 4 << MemoryTrim::kSettleMs / 3;
}

void TestMemoryTrim::trimsOnceAfterTheLastRequest()
{
    QFETCH(int, requests);
    QFETCH(int, spacingMs);

    MemoryTrim trim;
    int trims = 0;
    trim.setTrim([&trims] { ++trims; });
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < requests; ++i) {
        if (i > 0)
            QTest::qWait(spacingMs);
        trim.request();
    }
    const qint64 lastRequestMs = clock.elapsed();
    // Not while the work may still go on.
    QCOMPARE(trims, 0);
    QCOMPARE(trim.isPending(), requests > 0);

    if (requests > 0) {
        QTRY_COMPARE_WITH_TIMEOUT(trims, 1, MemoryTrim::kSettleMs * 10);
        QVERIFY2(
            clock.elapsed() - lastRequestMs >= MemoryTrim::kSettleMs - 5,
            qPrintable(QStringLiteral("trimmed %1 ms after the last request").arg(clock.elapsed() - lastRequestMs)));
        QCOMPARE(trim.count(), 1);
    }
    // Then nothing waits: the program sleeps until the next work.
    QVERIFY(!trim.isPending());
    QTest::qWait(MemoryTrim::kSettleMs * 2);
    QCOMPARE(trims, requests > 0 ? 1 : 0);
    QVERIFY(!trim.isPending());
}

void TestMemoryTrim::requestAfterATrimTrimsAgain()
{
    MemoryTrim trim;
    int trims = 0;
    trim.setTrim([&trims] { ++trims; });
    trim.request();
    QTRY_COMPARE_WITH_TIMEOUT(trims, 1, MemoryTrim::kSettleMs * 10);
    trim.request();
    QVERIFY(trim.isPending());
    QTRY_COMPARE_WITH_TIMEOUT(trims, 2, MemoryTrim::kSettleMs * 10);
    QCOMPARE(trim.count(), 2);
}

void TestMemoryTrim::trimGivesFreedPagesBack()
{
#if !defined(__GLIBC__)
    QSKIP("the trim gives memory back with the GNU C library only");
#elif defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer's allocator keeps freed memory itself");
#else
    // 32 MB in blocks small enough for the heap (not mapped one by one),
    // the last kept so that the heap's top stays in use: freeing the others
    // leaves a large free hole inside the heap, which free() keeps.
    constexpr int kBlocks = 32 * 1024;
    constexpr size_t kBlockBytes = 1000;
    std::vector<std::unique_ptr<char[]>> blocks;
    blocks.reserve(kBlocks);
    for (int i = 0; i < kBlocks; ++i) {
        blocks.emplace_back(new char[kBlockBytes]);
        memset(blocks.back().get(), i & 0xff, kBlockBytes);
    }
    for (int i = 0; i < kBlocks - 1; ++i)
        blocks[i].reset();
    const qint64 before = anonymousKb();
    QVERIFY(before > 0);

    MemoryTrim::trimHeap();
    const qint64 after = anonymousKb();
    QVERIFY2(before - after >= 24 * 1024,
             qPrintable(QStringLiteral("%1 kB before the trim, %2 kB after").arg(before).arg(after)));
#endif
}

QTEST_GUILESS_MAIN(TestMemoryTrim)
#include "tst_memorytrim.moc"
