/*
 * Checks NameFieldRule installed on a plain QLineEdit. The rule caps a name at 14 bytes of UTF-8
 * and allows only the characters it accepts, refusing some of them only in first place. Typed text
 * goes through TestInput::typeText key by key, pasted text through insert and program text through
 * setText, and each path is held to the same byte limit.
 */
#include "tests/support/testinput.h"
#include "ui/controls/namefieldrule.h"

#include <QLineEdit>
#include <QtTest>

using TestInput::typeText;

class TestNameFieldRule : public QObject
{
    Q_OBJECT

private slots:
    void typing_data();
    void typing();
    void insertedText_data();
    void insertedText();
    void setTextIsCutToFourteenBytes();
    void cutKeepsTheCursorWhereTheUserTyped();
};

void TestNameFieldRule::typing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    // Each of these characters is 3 bytes: four make 12, and a fifth would make 15.
    QTest::newRow("fifth three-byte character undone")
        << QString::fromUtf8("一二三四五") << QString::fromUtf8("一二三四");
    QTest::newRow("fifteenth ascii character undone")
        << QStringLiteral("abcdefghijklmno") << QStringLiteral("abcdefghijklmn");
    QTest::newRow("fourteen ascii characters kept")
        << QStringLiteral("abcdefghijklmn") << QStringLiteral("abcdefghijklmn");
    QTest::newRow("one character kept") << QStringLiteral("a") << QStringLiteral("a");
    QTest::newRow("one chinese character kept") << QString::fromUtf8("中") << QString::fromUtf8("中");
    QTest::newRow("ascii and chinese up to fourteen bytes")
        << QString::fromUtf8("ab一二三四") << QString::fromUtf8("ab一二三四");
    // Worked out: 3 + 12 = 15 bytes, so the last character goes, leaving 12; the row before is
    // exactly 2 + 12 = 14 and is kept.
    QTest::newRow("ascii and chinese over fourteen bytes")
        << QString::fromUtf8("abc一二三四") << QString::fromUtf8("abc一二三");
    QTest::newRow("underscore refused as first character") << QStringLiteral("_") << QString();
    QTest::newRow("space refused as first character") << QStringLiteral(" ") << QString();
    QTest::newRow("symbols allowed after the first")
        << QStringLiteral("a_+()@#$%^ b") << QStringLiteral("a_+()@#$%^ b");
    QTest::newRow("characters outside the rule skipped") << QStringLiteral("a<b>c/d") << QStringLiteral("abcd");
    // A refused first character is simply skipped, and the next valid one becomes the first.
    QTest::newRow("first character refused then a valid one") << QStringLiteral("#Brush") << QStringLiteral("Brush");
}

void TestNameFieldRule::typing()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    QLineEdit field;
    NameFieldRule::install(&field);
    typeText(&field, typed);

    QCOMPARE(field.text(), expected);
    // Whatever the row, the result never goes over the 14-byte limit.
    QVERIFY(field.text().toUtf8().size() <= 14);
}

void TestNameFieldRule::insertedText_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("expected");

    // Pasting goes through the validator as a whole: what can never become
    // a name is refused and the field keeps its text.
    QTest::newRow("pasted name kept") << QString() << QStringLiteral("Paint 2") << QStringLiteral("Paint 2");
    QTest::newRow("pasted chinese cut to fourteen bytes")
        << QString() << QString::fromUtf8("一二三四五") << QString::fromUtf8("一二三四");
    // Here the whole insert is refused and the field keeps ab, whereas the pasted Chinese in the
    // row above is cut down rather than refused.
    QTest::newRow("pasted text longer than any name refused")
        << QStringLiteral("ab") << QStringLiteral("abcdefghijklmnopqrstu") << QStringLiteral("ab");
    QTest::newRow("character outside the basic plane refused")
        << QStringLiteral("a") << QString::fromUtf8("\xF0\x9F\x98\x80") << QStringLiteral("a");
}

void TestNameFieldRule::insertedText()
{
    QFETCH(QString, before);
    QFETCH(QString, inserted);
    QFETCH(QString, expected);

    QLineEdit field;
    NameFieldRule::install(&field);
    field.setText(before);
    field.insert(inserted);

    QCOMPARE(field.text(), expected);
}

void TestNameFieldRule::setTextIsCutToFourteenBytes()
{
    QLineEdit field;
    NameFieldRule::install(&field);

    // Names can also arrive from the program (a renamed row); the limit
    // holds for them too.
    field.setText(QString::fromUtf8("一二三四五六"));
    // Six 3-byte characters are 18 bytes, cut to four (12 bytes); the 26 letters are cut to 14.
    QCOMPARE(field.text(), QString::fromUtf8("一二三四"));

    field.setText(QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    QCOMPARE(field.text(), QStringLiteral("abcdefghijklmn"));
}

void TestNameFieldRule::cutKeepsTheCursorWhereTheUserTyped()
{
    QLineEdit field;
    NameFieldRule::install(&field);
    field.setText(QString::fromUtf8("一二三四"));
    // The cursor sits after the first character, so the new character goes in second place: 一五二三四,
    // 15 bytes.
    field.setCursorPosition(1);

    typeText(&field, QString::fromUtf8("五"));

    // The text is rebuilt from the start, so the last character goes; the
    // cursor stays after the character just typed.
    QCOMPARE(field.text(), QString::fromUtf8("一五二三"));
    QCOMPARE(field.cursorPosition(), 2);
}

QTEST_MAIN(TestNameFieldRule)
#include "tst_namefieldrule.moc"
