/*
 * Checks the delete-confirmation dialog, with the Chinese catalog installed once in initTestCase
 * for every test. answers queues a zero-delay timer before exec(), so the click or key press runs
 * inside the dialog's own event loop, and then compares the value exec() returns. textsAndSize
 * checks the fixed size, the translated texts and the 32 by 32 icon.
 */
#include "tests/support/testenvironment.h"
#include "ui/dialogs/deletecfgdialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class TestDeleteCfgDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void answers_data();
    void answers();
    void textsAndSize();

private:
    TestEnvironment m_env;
};

void TestDeleteCfgDialog::initTestCase()
{
    QVERIFY(m_env.installCatalog());
}

void TestDeleteCfgDialog::answers_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("result");

    QTest::newRow("delete accepts") << QStringLiteral("deleteButton") << int(QDialog::Accepted);
    QTest::newRow("cancel rejects") << QStringLiteral("cancelButton") << int(QDialog::Rejected);
    QTest::newRow("escape rejects") << QStringLiteral("escape") << int(QDialog::Rejected);
    // Return must close the dialog as rejected, never accept it.
    QTest::newRow("enter alone does not delete") << QStringLiteral("enter") << int(QDialog::Rejected);
}

void TestDeleteCfgDialog::answers()
{
    QFETCH(QString, action);
    QFETCH(int, result);

    DeleteCfgDialog dialog(nullptr);
    QTimer::singleShot(0, this, [&] {
        if (action == QLatin1String("escape"))
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else if (action == QLatin1String("enter"))
            QTest::keyClick(&dialog, Qt::Key_Return);
        else
            QTest::mouseClick(dialog.findChild<QPushButton *>(action), Qt::LeftButton);
    });
    QCOMPARE(dialog.exec(), result);
}

void TestDeleteCfgDialog::textsAndSize()
{
    DeleteCfgDialog dialog(nullptr);
    QCOMPARE(dialog.size(), QSize(302, 180));
    // This text and the button texts come from the catalog installed in initTestCase.
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("messageLabel"))->text(),
             QStringLiteral("确定要删除该套配置吗？"));
    QCOMPARE(dialog.cancelButton()->text(), QStringLiteral("取消"));
    QCOMPARE(dialog.deleteButton()->text(), QStringLiteral("删除"));
    auto *icon = dialog.findChild<QLabel *>(QStringLiteral("messageIcon"));
    QCOMPARE(icon->size(), QSize(32, 32));
    QVERIFY(!icon->pixmap(Qt::ReturnByValue).isNull());
}

QTEST_MAIN(TestDeleteCfgDialog)
#include "tst_deletecfgdialog.moc"
