/*
 * Checks that a configuration record starts with twenty-seven zeroed key entries, that copies
 * share no data, and that a record survives passing between threads by queued signal, by
 * QtConcurrent future and inside a QVariant. initTestCase registers the record's metatypes before
 * any test runs. RecordSender is moved to a worker thread and emits the record there. sampleRecord
 * supplies the record that is sent, and TestRecords::compare checks it after each trip.
 */
#include "model/tavoconfigdatanode.h"
#include "tests/support/testrecords.h"

#include <QThread>
#include <QtConcurrent>
#include <QtTest>

namespace {

// Emits a record from whatever thread it lives on.
class RecordSender : public QObject
{
    Q_OBJECT
public:
    // Emits in whichever thread calls it; the test calls it through a queued invokeMethod so that
    // the emission happens on the worker thread.
    void send(const TAVO_CONFIG_DATA_NODE &config) { emit record(config); }
signals:
    void record(TAVO_CONFIG_DATA_NODE config);
};

TAVO_CONFIG_DATA_NODE sampleRecord()
{
    TAVO_CONFIG_DATA_NODE config;
    config.name = QStringLiteral("草图 Sketch");
    config.cfgIndex = 2;
    config.duration = 200;
    config.macmode = 1;
    // Key 1 is one of the twenty-seven default keys, so it is overwritten; 0x0B00 (2816) is not,
    // so the sample holds 28 keys.
    config.keys[1] = {2, 4, QStringLiteral("undo")};
    config.keys[0x0B00] = {0xC8, 1, QString()};
    return config;
}

} // namespace

class TestConfigDataNode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TAVO_CONFIG_DATA_NODE::registerMetaTypes(); }
    void freshRecordHoldsTheTwentySevenEmptySlots();
    void copiesAreIndependent();
    void crossesThreadsThroughQueuedSignals();
    void crossesThreadsThroughFutures();
};

void TestConfigDataNode::freshRecordHoldsTheTwentySevenEmptySlots()
{
    const TAVO_CONFIG_DATA_NODE config;
    QVERIFY(config.name.isEmpty());
    QCOMPARE(config.cfgIndex, quint16(0));
    QCOMPARE(config.duration, quint16(0));
    QCOMPARE(config.macmode, quint8(0));

    // QMap returns its keys in ascending order: nine groups of three, each 256*g + s with g from 0
    // to 8 and s from 1 to 3, for example 1027 = 4*256 + 3.
    const QList<quint16> expected = {1,    2,    3,    257,  258,  259,  513,  514,  515,  769,  770,  771,  1025, 1026,
                                     1027, 1281, 1282, 1283, 1537, 1538, 1539, 1793, 1794, 1795, 2049, 2050, 2051};
    QCOMPARE(config.keys.keys(), expected);
    for (const TAVO_KEY_DATA_NODE &key : config.keys) {
        QCOMPARE(key.controlSort, quint16(0));
        QCOMPARE(key.keyValue, quint16(0));
        QVERIFY(key.comment.isEmpty());
    }
}

void TestConfigDataNode::copiesAreIndependent()
{
    TAVO_CONFIG_DATA_NODE original = sampleRecord();
    TAVO_CONFIG_DATA_NODE copy = original;
    copy.keys[1].comment = QStringLiteral("redo");
    copy.keys.remove(2);
    copy.name = QStringLiteral("other");

    QCOMPARE(original.keys.value(1).comment, QStringLiteral("undo"));
    QVERIFY(original.keys.contains(2));
    // 28 is the twenty-seven defaults plus 0x0B00; removing key 2 from the copy must leave it in
    // the original.
    QCOMPARE(original.keys.size(), 28);
    QCOMPARE(original.name, QStringLiteral("草图 Sketch"));

    TAVO_CONFIG_DATA_NODE assigned;
    assigned = original;
    TestRecords::compare(assigned, original);
}

void TestConfigDataNode::crossesThreadsThroughQueuedSignals()
{
    QThread worker;
    RecordSender sender;
    sender.moveToThread(&worker);
    worker.start();

    TAVO_CONFIG_DATA_NODE received;
    int count = 0;
    connect(
        &sender, &RecordSender::record, this,
        [&](TAVO_CONFIG_DATA_NODE config) {
            // The lambda's context object is the test, so the queued call must run on the test's
            // thread and not on the worker.
            QCOMPARE(QThread::currentThread(), thread());
            received = config;
            ++count;
        },
        Qt::QueuedConnection);

    const TAVO_CONFIG_DATA_NODE sent = sampleRecord();
    // Queued with sender as the context, the lambda runs on the worker thread, so the signal
    // crosses from the worker back to the test thread.
    QMetaObject::invokeMethod(
        &sender, [&sender, sent] { sender.send(sent); }, Qt::QueuedConnection);
    // Keeps processing events until the queued signal has been delivered, or fails on timeout.
    QTRY_COMPARE(count, 1);
    TestRecords::compare(received, sent);

    // The worker's event loop is ended and joined before sender, which was declared after worker,
    // is destroyed at the end of the scope.
    worker.quit();
    worker.wait();
}

void TestConfigDataNode::crossesThreadsThroughFutures()
{
    using ReadResult = QMap<bool, QList<TAVO_CONFIG_DATA_NODE>>;
    const TAVO_CONFIG_DATA_NODE sent = sampleRecord();
    QFutureWatcher<ReadResult> watcher;
    QSignalSpy finished(&watcher, &QFutureWatcher<ReadResult>::finished);
    // The lambda runs on the global thread pool and returns a map with a single true key, holding
    // the sample followed by a default record.
    watcher.setFuture(QtConcurrent::run([sent] {
        ReadResult result;
        result.insert(true, {sent, TAVO_CONFIG_DATA_NODE()});
        return result;
    }));
    // Runs an event loop for up to five seconds so that the watcher can report finished.
    QVERIFY(finished.wait(5000));

    const ReadResult result = watcher.result();
    QCOMPARE(result.size(), 1);
    QCOMPARE(result.firstKey(), true);
    QCOMPARE(result.first().size(), 2);
    TestRecords::compare(result.first().at(0), sent);

    // The record also travels inside a QVariant.
    const QVariant variant = QVariant::fromValue(sent);
    TestRecords::compare(variant.value<TAVO_CONFIG_DATA_NODE>(), sent);
}

QTEST_GUILESS_MAIN(TestConfigDataNode)
#include "tst_configdatanode.moc"
