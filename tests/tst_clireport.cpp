// What status and list print: the text a person reads and the JSON a script
// parses, for a keypad that is there, one that is not, and names that could
// break a line.
#include "app/clireport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// Registers Keypad as a metatype so that QTest::addColumn can hold whole keypads in the data
// tables of both text() and json().
Q_DECLARE_METATYPE(CliReport::Keypad)

namespace {

// Builds a connected keypad with three names and slot 2 active. The third name holds a newline, so
// the text reports must keep it from splitting a line, while JSON keeps it as an escaped "\n".
CliReport::Keypad connected()
{
    CliReport::Keypad keypad;
    keypad.connected = true;
    keypad.connection = QStringLiteral("Bluetooth");
    keypad.activeSlot = 2;
    keypad.names = QStringList{QStringLiteral("ZBrush"), QStringLiteral("画笔"), QStringLiteral("Pen\nInk")};
    return keypad;
}

} // namespace

class TestCliReport : public QObject
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void json_data();
    void json();
};

void TestCliReport::text_data()
{
    QTest::addColumn<CliReport::Keypad>("keypad");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("list");

    // The replacement character stands in the expected text where the newline in "Pen\nInk" and
    // the tab in "My\tPen" would be; the JSON expectations below keep both characters as they are.
    const QString mark(QChar(QChar::ReplacementCharacter));
    // In the list, slot 2 is the active one and is marked with "* ", while the other slots are
    // indented by two spaces. The local names follow a count line and are indented by four spaces.
    QTest::newRow("connected") << connected()
                               << "Keypad: connected (Bluetooth)\nActive slot: 2\nSlot 1: ZBrush\nSlot 2: 画笔\n"
                                  "Slot 3: Pen" +
                                      mark + "Ink\n"
                               << "Keypad: connected (Bluetooth)\n  1  ZBrush\n* 2  画笔\n  3  Pen" + mark +
                                      "Ink\nLocal configurations: 2\n    Procreate\n    My" + mark + "Pen\n";
    // A default Keypad counts as not connected: status is a single line, and list still reports
    // the local configurations.
    QTest::newRow("not connected") << CliReport::Keypad() << "Keypad: not connected\n"
                                   << "Keypad: not connected\nLocal configurations: 2\n    Procreate\n    My" + mark +
                                          "Pen\n";
}

void TestCliReport::text()
{
    QFETCH(CliReport::Keypad, keypad);
    QFETCH(QString, status);
    QFETCH(QString, list);
    const QStringList local{QStringLiteral("Procreate"), QStringLiteral("My\tPen")};
    // False asks for the text form; json() makes the same calls with true.
    QCOMPARE(CliReport::status(keypad, false), status);
    QCOMPARE(CliReport::list(keypad, local, false), list);
    // One name a line, whatever the names hold.
    QCOMPARE(CliReport::localNames(local), "Procreate\nMy" + QString(QChar(QChar::ReplacementCharacter)) + "Pen\n");
}

void TestCliReport::json_data()
{
    QTest::addColumn<CliReport::Keypad>("keypad");
    QTest::addColumn<QByteArray>("status");

    QTest::newRow("connected")
        << connected()
        << QByteArray(R"({"activeSlot":2,"connected":true,"connection":"bluetooth","slots":[)"
                      R"({"active":false,"name":"ZBrush","slot":1},{"active":true,"name":"画笔","slot":2},)"
                      R"({"active":false,"name":"Pen\nInk","slot":3}]})");
    // An empty connection, activeSlot 0 and no names must come out as null, null and an empty
    // slots array, not as "", 0 or missing keys.
    CliReport::Keypad unknown = connected();
    unknown.connection.clear();
    unknown.activeSlot = 0;
    unknown.names.clear();
    QTest::newRow("connected, nothing known yet")
        << unknown << QByteArray(R"({"activeSlot":null,"connected":true,"connection":null,"slots":[]})");
    // A disconnected keypad reports only the connected flag, with no activeSlot, connection or
    // slots keys.
    QTest::newRow("not connected") << CliReport::Keypad() << QByteArray(R"({"connected":false})");
}

void TestCliReport::json()
{
    QFETCH(CliReport::Keypad, keypad);
    QFETCH(QByteArray, status);

    // Re-serializing through QJsonObject writes keys in sorted order, so the comparison does not
    // depend on the order status writes them; the expected strings are written sorted for the same
    // reason.
    const QJsonDocument document = QJsonDocument::fromJson(CliReport::status(keypad, true).toUtf8());
    QVERIFY(document.isObject());
    QCOMPARE(QString::fromUtf8(document.toJson(QJsonDocument::Compact)), QString::fromUtf8(status));

    const QJsonObject list =
        QJsonDocument::fromJson(
            CliReport::list(keypad, {QStringLiteral("Procreate"), QStringLiteral("My\tPen")}, true).toUtf8())
            .object();
    // The list's JSON nests exactly the object that status produces under "keypad", and the local
    // names under "local", each as an object with a name and the tab kept.
    QCOMPARE(QString::fromUtf8(QJsonDocument(list.value("keypad").toObject()).toJson(QJsonDocument::Compact)),
             QString::fromUtf8(status));
    QCOMPARE(QJsonDocument(list.value("local").toArray()).toJson(QJsonDocument::Compact),
             QByteArray(R"([{"name":"Procreate"},{"name":"My\tPen"}])"));
}

QTEST_GUILESS_MAIN(TestCliReport)
#include "tst_clireport.moc"
