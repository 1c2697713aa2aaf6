/*
 * Table-driven checks of three TextLimit helpers. cutToUtf8Bytes trims text to whole characters
 * within 14 UTF-8 bytes, namePattern accepts or rejects names, and printable replaces control
 * characters with U+FFFD. Each _data slot fills rows that its matching slot reads by column name,
 * so the column names and types must agree with the QFETCH lines.
 */
#include "model/textlimit.h"

#include <QtTest>

class TestTextLimit : public QObject
{
    Q_OBJECT

private slots:
    void cutToUtf8Bytes_data();
    void cutToUtf8Bytes();
    void namePattern_data();
    void namePattern();
    void printable_data();
    void printable();
};

void TestTextLimit::cutToUtf8Bytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << ""
                           << "";
    // Fourteen one-byte ASCII characters fill the budget exactly, and a fifteenth is cut.
    QTest::newRow("fourteen ASCII kept") << "ABCDEFGHIJKLMN"
                                         << "ABCDEFGHIJKLMN";
    QTest::newRow("fifteenth ASCII dropped") << "ABCDEFGHIJKLMNO"
                                             << "ABCDEFGHIJKLMN";
    QTest::newRow("four CJK kept") << "橡皮擦子"
                                   << "橡皮擦子";
    QTest::newRow("fifth CJK dropped") << "橡皮擦子笔"
                                       << "橡皮擦子";
    // Four three-byte CJK characters take 12 bytes, which leaves room for exactly two ASCII bytes;
    // the third in the next row would make 15.
    QTest::newRow("two ASCII after four CJK") << "橡皮擦子ab"
                                              << "橡皮擦子ab";
    QTest::newRow("third ASCII after four CJK dropped") << "橡皮擦子abc"
                                                        << "橡皮擦子ab";
    // Twelve ASCII bytes plus a three-byte character would make 15, so the character is dropped
    // whole rather than split into a broken sequence.
    QTest::newRow("CJK that would cross the limit is dropped whole") << "ABCDEFGHIJKL橡"
                                                                     << "ABCDEFGHIJKL";
    // Each é is two bytes: seven make 14, and an eighth would make 16.
    QTest::newRow("two-byte characters") << "ééééééééé"
                                         << "ééééééé";
    // A character outside the basic plane is four bytes and one character.
    QTest::newRow("astral characters stay whole") << QString::fromUtf8("😀😀😀😀") << QString::fromUtf8("😀😀😀");
    // The cut stops at the four-byte emoji (12 + 4 = 16), even though the A after it would still
    // fit at 13 bytes.
    QTest::newRow("stops at the first character that does not fit")
        << QString::fromUtf8("ABCDEFGHIJKL😀A") << "ABCDEFGHIJKL";
}

void TestTextLimit::cutToUtf8Bytes()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QString cut = TextLimit::cutToUtf8Bytes(text);
    QCOMPARE(cut, expected);
    // Checked on every row, so even a wrong expected string cannot hide a result over the 14-byte
    // limit.
    QVERIFY(cut.toUtf8().size() <= 14);
}

void TestTextLimit::namePattern_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("matches");

    // These rows fix the pattern's bounds: two to fifteen characters in all, a first character
    // that is not an underscore or a space, and hyphen and dot refused anywhere.
    QTest::newRow("two letters") << "AB" << true;
    QTest::newRow("one letter is too short for a full match") << "A" << false;
    QTest::newRow("fifteen characters") << "Abcdefghijklmno" << true;
    QTest::newRow("sixteen characters") << "Abcdefghijklmnop" << false;
    QTest::newRow("digit first") << "1st" << true;
    QTest::newRow("CJK name") << "画笔设置" << true;
    QTest::newRow("allowed punctuation after the first") << "a_+()@#$%^ b" << true;
    QTest::newRow("underscore first") << "_ab" << false;
    QTest::newRow("space first") << " ab" << false;
    QTest::newRow("hyphen") << "Pen-01" << false;
    QTest::newRow("dot") << "a.b" << false;
    // U+04BB and U+04BA bracket the lower end of the accepted wide range, and é (U+00E9) lies
    // below it.
    QTest::newRow("start of the wide range U+04BB") << QString(QChar(0x04BB)) + "a" << true;
    QTest::newRow("just below the wide range U+04BA") << QString(QChar(0x04BA)) + "a" << false;
    QTest::newRow("Latin-1 letter below the range") << "éa" << false;
}

void TestTextLimit::namePattern()
{
    QFETCH(QString, name);
    QFETCH(bool, matches);
    // match() searches rather than matching the whole string, so the sixteen-character row fails
    // only if the pattern anchors itself.
    QCOMPARE(TextLimit::namePattern().match(name).hasMatch(), matches);
}

void TestTextLimit::printable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Each control character is expected to become one U+FFFD, so the expected strings are built
    // from this mark.
    const QString mark(QChar(QChar::ReplacementCharacter));
    QTest::newRow("plain text stays") << "My Pen 画笔 %1 $(x)"
                                      << "My Pen 画笔 %1 $(x)";
    QTest::newRow("line ends") << "a\nb\r"
                               << "a" + mark + "b" + mark;
    // Only ESC is replaced; the printable "[31m" after it stays as it is.
    QTest::newRow("tab and escape") << "a\tb\x1b[31m"
                                    << "a" + mark + "b" + mark + "[31m";
    // U+0085 is a C1 control and is replaced just like the C0 ones.
    QTest::newRow("C1 control") << QString("a") + QChar(0x85) << "a" + mark;
    // A surrogate pair is not taken for two unprintable units.
    QTest::newRow("astral characters stay whole") << QString::fromUtf8("😀") << QString::fromUtf8("😀");
}

void TestTextLimit::printable()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(TextLimit::printable(text), expected);
}

QTEST_GUILESS_MAIN(TestTextLimit)
#include "tst_textlimit.moc"
