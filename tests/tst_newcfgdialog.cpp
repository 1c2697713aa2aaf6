/*
 * Drives NewCfgDialog, which asks for a new configuration name, from typing through to the emitted
 * sigName. Each test gets a fresh TestEnvironment with its catalog and a dialog whose taken-name
 * check reads m_taken, so names added in a test count from then on. Modal runs use exec, with the
 * typing and clicks queued by a zero-delay single shot that runs inside exec's event loop.
 * Refusals are seen through a MessageCatcher, and a refusal leaves the dialog open and the name
 * selected.
 */
#include "tests/support/messagecatcher.h"
#include "tests/support/testenvironment.h"
#include "tests/support/testinput.h"
#include "ui/dialogs/newcfgdialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QtTest>

#include <memory>

using TestInput::typeText;

class TestNewCfgDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typing_data();
    void typing();
    void createTakesTheNameWithoutSpaces_data();
    void createTakesTheNameWithoutSpaces();
    void refusalKeepsTheDialogOpen_data();
    void refusalKeepsTheDialogOpen();
    void refusedThenCorrected();
    void cancelAndEscapeReject_data();
    void cancelAndEscapeReject();
    void focusOnShow();
    void textsAndSize();

private:
    std::unique_ptr<TestEnvironment> m_env;
    // The names the dialog's owner says are in use (the store's, in the program).
    QSet<QString> m_taken;
    // Rebuilt in init and destroyed in cleanup, so no text, focus or result state carries over
    // between tests or data rows.
    std::unique_ptr<NewCfgDialog> m_dialog;
};

void TestNewCfgDialog::init()
{
    m_env = std::make_unique<TestEnvironment>();
    QVERIFY(m_env->isValid());
    QVERIFY(m_env->installCatalog());
    m_taken.clear();
    // Captures this rather than a copy of the set, so names added to m_taken after construction
    // are seen by the dialog.
    m_dialog = std::make_unique<NewCfgDialog>(nullptr, [this](const QString &name) { return m_taken.contains(name); });
}

void TestNewCfgDialog::cleanup()
{
    // Destroys the dialog before the environment, the reverse of the order in which init creates
    // them.
    m_dialog.reset();
    m_env.reset();
}

void TestNewCfgDialog::typing_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");

    QTest::newRow("one character stays") << QStringLiteral("a") << QStringLiteral("a");
    QTest::newRow("fifteenth ascii character undone")
        << QStringLiteral("abcdefghijklmno") << QStringLiteral("abcdefghijklmn");
    QTest::newRow("fourteen ascii characters kept")
        << QStringLiteral("abcdefghijklmn") << QStringLiteral("abcdefghijklmn");
    QTest::newRow("fifth three-byte character undone") << QStringLiteral("配置名称五") << QStringLiteral("配置名称");
    // U+05D0 is two bytes of UTF-8 and inside the name pattern's range.
    QTest::newRow("two-byte character past 14 bytes undone")
        << QStringLiteral("abcdefghijklm\u05D0") << QStringLiteral("abcdefghijklm");
    QTest::newRow("two-byte character to exactly 14 bytes kept")
        << QStringLiteral("abcdefghijkl\u05D0") << QStringLiteral("abcdefghijkl\u05D0");
    QTest::newRow("latin letter outside the pattern refused") << QStringLiteral("caf\u00E9") << QStringLiteral("caf");
    QTest::newRow("space between words kept while typing") << QStringLiteral("My Pen") << QStringLiteral("My Pen");
    // A space or underscore is refused only in first place; later in the name it is kept.
    QTest::newRow("leading space refused") << QStringLiteral(" Pen") << QStringLiteral("Pen");
    QTest::newRow("leading underscore refused") << QStringLiteral("_Pen") << QStringLiteral("Pen");
    QTest::newRow("minus and dot refused") << QStringLiteral("a-b.c") << QStringLiteral("abc");
    QTest::newRow("allowed signs after the first character")
        << QStringLiteral("P_+()@#$%^") << QStringLiteral("P_+()@#$%^");
}

void TestNewCfgDialog::typing()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);

    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    typeText(m_dialog->nameField(), keys);
    QCOMPARE(m_dialog->nameField()->text(), shown);
}

void TestNewCfgDialog::createTakesTheNameWithoutSpaces_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("pressEnter");
    QTest::addColumn<QString>("name");

    // Every kind of space, including the full-width one, is removed from the created name, and the
    // field is updated to show the same name.
    QTest::newRow("space between two words joined") << QStringLiteral("My Pen") << false << QStringLiteral("MyPen");
    QTest::newRow("trailing spaces dropped") << QStringLiteral("Pen  ") << false << QStringLiteral("Pen");
    QTest::newRow("full-width space dropped") << QStringLiteral("画　笔") << false << QStringLiteral("画笔");
    QTest::newRow("one character accepted") << QStringLiteral("a") << false << QStringLiteral("a");
    QTest::newRow("four chinese characters") << QStringLiteral("配置名称") << false << QStringLiteral("配置名称");
    QTest::newRow("enter creates") << QStringLiteral("Ink") << true << QStringLiteral("Ink");
}

void TestNewCfgDialog::createTakesTheNameWithoutSpaces()
{
    QFETCH(QString, keys);
    QFETCH(bool, pressEnter);
    QFETCH(QString, name);

    // A taken name that is not typed, so the check runs and lets every row pass.
    m_taken << QStringLiteral("Other");

    QSignalSpy names(m_dialog.get(), &NewCfgDialog::sigName);
    // Queued before exec: it runs inside the dialog's own event loop, after exec has started and
    // before it returns.
    QTimer::singleShot(0, this, [&] {
        typeText(m_dialog->nameField(), keys);
        if (pressEnter)
            QTest::keyClick(m_dialog->nameField(), Qt::Key_Return);
        else
            QTest::mouseClick(m_dialog->createButton(), Qt::LeftButton);
    });
    const int result = m_dialog->exec();

    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(names.count(), 1);
    QCOMPARE(names.at(0).at(0).toString(), name);
    QCOMPARE(m_dialog->nameField()->text(), name);
}

void TestNewCfgDialog::refusalKeepsTheDialogOpen_data()
{
    QTest::addColumn<QString>("keys");
    // A null value means the field is left as it is; only non-null values are put in with setText.
    QTest::addColumn<QString>("setText"); // put in directly: the validator refuses typing it
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("fieldAfter");

    QTest::newRow("nothing typed") << QString() << QString() << QStringLiteral("配置名称不能为空") << QString();
    QTest::newRow("only spaces") << QString() << QStringLiteral("    ") << QStringLiteral("配置名称不能为空")
                                 << QString();
    QTest::newRow("only full-width spaces typed")
        << QStringLiteral("　　") << QString() << QStringLiteral("配置名称不能为空") << QString();
    QTest::newRow("name stored already") << QStringLiteral("Pen") << QString()
                                         << QStringLiteral("名称“Pen”已被占用，请输入其他名称")
                                         << QStringLiteral("Pen");
    // The taken-name check runs after the spaces are removed, so My Brush clashes with MyBrush.
    QTest::newRow("stored once the space is gone")
        << QStringLiteral("My Brush") << QString() << QStringLiteral("名称“MyBrush”已被占用，请输入其他名称")
        << QStringLiteral("MyBrush");
    QTest::newRow("chinese name stored already")
        << QStringLiteral("画笔") << QString() << QStringLiteral("名称“画笔”已被占用，请输入其他名称")
        << QStringLiteral("画笔");
}

void TestNewCfgDialog::refusalKeepsTheDialogOpen()
{
    QFETCH(QString, keys);
    QFETCH(QString, setText);
    QFETCH(QString, message);
    QFETCH(QString, fieldAfter);

    // One taken name per clashing row above, both ASCII and Chinese.
    m_taken << QStringLiteral("Pen") << QStringLiteral("MyBrush") << QStringLiteral("画笔");

    QSignalSpy names(m_dialog.get(), &NewCfgDialog::sigName);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    if (!setText.isNull())
        m_dialog->nameField()->setText(setText);
    typeText(m_dialog->nameField(), keys);

    MessageCatcher catcher;
    // Armed before the click that brings up the message, so the text is caught.
    catcher.expectOne();
    QTest::mouseClick(m_dialog->createButton(), Qt::LeftButton);

    QCOMPARE(catcher.texts, QStringList{message});
    QCOMPARE(names.count(), 0);
    QVERIFY(m_dialog->isVisible());
    // Refusal never accepts: result stays Rejected while the dialog stays visible.
    QCOMPARE(m_dialog->result(), int(QDialog::Rejected)); // not accepted
    QCOMPARE(m_dialog->nameField()->text(), fieldAfter);
    // The whole name is selected, so the next typing replaces it rather than adding to it.
    QCOMPARE(m_dialog->nameField()->selectedText(), fieldAfter);
    QTRY_VERIFY(m_dialog->nameField()->hasFocus());
}

void TestNewCfgDialog::refusedThenCorrected()
{
    m_taken << QStringLiteral("Pen");

    QSignalSpy names(m_dialog.get(), &NewCfgDialog::sigName);
    MessageCatcher catcher;
    QTimer::singleShot(0, this, [&] {
        typeText(m_dialog->nameField(), QStringLiteral("Pen"));
        // Armed for the first click only; the second click, with an untaken name, must raise no
        // message.
        catcher.expectOne();
        QTest::mouseClick(m_dialog->createButton(), Qt::LeftButton);
        // The whole name is selected: typing replaces it.
        typeText(m_dialog->nameField(), QStringLiteral("Pencil"));
        QTest::mouseClick(m_dialog->createButton(), Qt::LeftButton);
    });
    // Exactly one message for the refused Pen, and one sigName for Pencil.
    QCOMPARE(m_dialog->exec(), int(QDialog::Accepted));
    QCOMPARE(catcher.texts.size(), 1);
    QCOMPARE(names.count(), 1);
    QCOMPARE(names.at(0).at(0).toString(), QStringLiteral("Pencil"));
}

void TestNewCfgDialog::cancelAndEscapeReject_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("cancel button") << false;
    QTest::newRow("escape key") << true;
}

void TestNewCfgDialog::cancelAndEscapeReject()
{
    QFETCH(bool, escape);

    QSignalSpy names(m_dialog.get(), &NewCfgDialog::sigName);
    QTimer::singleShot(0, this, [&] {
        typeText(m_dialog->nameField(), QStringLiteral("Pen"));
        if (escape)
            QTest::keyClick(m_dialog->nameField(), Qt::Key_Escape);
        else
            QTest::mouseClick(m_dialog->cancelButton(), Qt::LeftButton);
    });
    // Both ways close the dialog without emitting any name, even with text typed in.
    QCOMPARE(m_dialog->exec(), int(QDialog::Rejected));
    QCOMPARE(names.count(), 0);
}

void TestNewCfgDialog::focusOnShow()
{
    m_dialog->nameField()->setText(QStringLiteral("Draft"));
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    // Focus arrives after the window is shown, so it is waited for.
    QTRY_VERIFY(m_dialog->nameField()->hasFocus());
    QCOMPARE(m_dialog->nameField()->selectedText(), QStringLiteral("Draft"));
}

void TestNewCfgDialog::textsAndSize()
{
    QCOMPARE(m_dialog->size(), QSize(302, 180));
    QCOMPARE(m_dialog->findChild<QLabel *>(QStringLiteral("titleLabel"))->text(), QStringLiteral("新建配置名称"));
    QCOMPARE(m_dialog->findChild<QLabel *>(QStringLiteral("hintLabel"))->text(), QStringLiteral("最长限4个汉字"));
    QCOMPARE(m_dialog->cancelButton()->text(), QStringLiteral("取消"));
    QCOMPARE(m_dialog->createButton()->text(), QStringLiteral("创建"));
    // Being the default button lets Enter in the name field create, as
    // createTakesTheNameWithoutSpaces checks.
    QVERIFY(m_dialog->createButton()->isDefault());
    QCOMPARE(m_dialog->nameField()->height(), 36);
}

QTEST_MAIN(TestNewCfgDialog)
#include "tst_newcfgdialog.moc"
