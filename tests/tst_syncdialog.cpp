/*
 * Tests the dialog that shows three name rows and asks which one to replace. Clicking a row makes
 * it the only chosen one and keeps it highlighted. Hovering only changes how a row looks. Accept
 * sends selectedIndex once and closes, and only when a row is chosen; with no choice it shows one
 * message and stays open. Cancel closes without sending anything. Before each test, init builds a
 * fresh environment with the catalog installed and a dialog holding "Zero", "One" and "Two";
 * cleanup destroys them in reverse order.
 */
#include "tests/support/messagecatcher.h"
#include "tests/support/testenvironment.h"
#include "tests/support/testinput.h"
#include "ui/dialogs/namelineedit.h"
#include "ui/dialogs/syncdialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

using TestInput::sendEnter;
using TestInput::sendLeave;

// Compares the style sheet exactly, so the look can be tested apart from isSelected(); hovering
// sets the look without the state.
bool looksSelected(const NameLineEdit *row)
{
    return row->styleSheet() == NameLineEdit::selectedStyle();
}

} // namespace

class TestSyncDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void setName_data();
    void setName();
    void startsWithNothingChosen();
    void clickSequences_data();
    void clickSequences();
    void acceptBeforeAChoiceIsRefused();
    void refusedThenChosen();
    void cancelRejects();
    void hoverHighlights();
    void rowsCannotBeEdited();
    void textsAndSize();

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<SyncDialog> m_dialog;
};

// The dialog is built after the catalog is installed, so text it translates while being built uses
// that catalog.
void TestSyncDialog::init()
{
    m_env = std::make_unique<TestEnvironment>();
    QVERIFY(m_env->installCatalog());
    m_dialog = std::make_unique<SyncDialog>(nullptr);
    m_dialog->setName({QStringLiteral("Zero"), QStringLiteral("One"), QStringLiteral("Two")});
}

void TestSyncDialog::cleanup()
{
    // Destroyed in reverse order of creation: the dialog before the environment it was built in.
    m_dialog.reset();
    m_env.reset();
}

void TestSyncDialog::setName_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("three names") << QStringList{"Pen", "Brush", "Ink"} << QStringList{"Pen", "Brush", "Ink"};
    QTest::newRow("a fourth name is ignored")
        << QStringList{"Pen", "Brush", "Ink", "Nib"} << QStringList{"Pen", "Brush", "Ink"};
    // A fresh dialog has an empty third row, and two names leave it alone.
    QTest::newRow("two names leave row 3 as it was") << QStringList{"Pen", "Brush"} << QStringList{"Pen", "Brush", ""};
    QTest::newRow("chinese names") << QStringList{"画笔", "橡皮", "涂抹"} << QStringList{"画笔", "橡皮", "涂抹"};
}

void TestSyncDialog::setName()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, shown);

    // Uses its own dialog, so the names set by init cannot show through in rows the call leaves
    // alone.
    SyncDialog dialog(nullptr);
    dialog.setName(names);
    QCOMPARE(dialog.rows().size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(dialog.rows().at(i)->text(), shown.at(i));
}

void TestSyncDialog::startsWithNothingChosen()
{
    QCOMPARE(m_dialog->currentIndex(), -1);
    for (const NameLineEdit *row : m_dialog->rows()) {
        QVERIFY(!row->isSelected());
        QVERIFY(!looksSelected(row));
        QCOMPARE(row->size(), QSize(224, 36));
        // Tab reaches the rows; a click chooses without taking the focus.
        QCOMPARE(row->focusPolicy(), Qt::TabFocus);
    }
}

void TestSyncDialog::clickSequences_data()
{
    QTest::addColumn<QList<int>>("clicks"); // row positions, 0 = row 1
    QTest::addColumn<int>("index");

    QTest::newRow("row 2 then row 1") << QList<int>{1, 0} << 0;
    QTest::newRow("row 3") << QList<int>{2} << 2;
    QTest::newRow("row 1 twice") << QList<int>{0, 0} << 0;
    // Each click replaces the choice, so clicks on rows 3, 1 and 2 leave index 1.
    QTest::newRow("row 3, row 1, row 2") << QList<int>{2, 0, 1} << 1;
}

void TestSyncDialog::clickSequences()
{
    QFETCH(QList<int>, clicks);
    QFETCH(int, index);

    QSignalSpy chosen(m_dialog.get(), &SyncDialog::selectedIndex);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    for (int row : clicks)
        QTest::mouseClick(m_dialog->rows().at(row), Qt::LeftButton);

    // Only the last clicked row is highlighted, also once the mouse left.
    for (int i = 0; i < 3; ++i) {
        NameLineEdit *row = m_dialog->rows().at(i);
        // The mouse leaving removes the hover look, so only the chosen row should still look
        // selected.
        sendLeave(row);
        QCOMPARE(row->isSelected(), i == index);
        QCOMPARE(looksSelected(row), i == index);
    }
    QCOMPARE(m_dialog->currentIndex(), index);
    QCOMPARE(chosen.count(), 0); // nothing is sent before "accept"

    QTest::mouseClick(m_dialog->acceptButton(), Qt::LeftButton);
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toInt(), index);
}

void TestSyncDialog::acceptBeforeAChoiceIsRefused()
{
    QSignalSpy chosen(m_dialog.get(), &SyncDialog::selectedIndex);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));

    MessageCatcher catcher;
    // The refusal must show exactly one message, which the catcher collects.
    catcher.expectOne();
    QTest::mouseClick(m_dialog->acceptButton(), Qt::LeftButton);

    QCOMPARE(catcher.texts, QStringList{QStringLiteral("请选择任意一个进行替换！")});
    QCOMPARE(chosen.count(), 0);
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
    QCOMPARE(m_dialog->currentIndex(), -1);
}

void TestSyncDialog::refusedThenChosen()
{
    QSignalSpy chosen(m_dialog.get(), &SyncDialog::selectedIndex);
    MessageCatcher catcher;
    // exec() runs its own event loop and blocks, so the input is queued with a zero timer to run
    // inside that loop.
    QTimer::singleShot(0, this, [&] {
        catcher.expectOne();
        // The first Return is refused and exec keeps running; after row 3 is clicked, the second
        // Return accepts with index 2.
        QTest::keyClick(m_dialog.get(), Qt::Key_Return); // "accept" is the default button
        QTest::mouseClick(m_dialog->rows().at(2), Qt::LeftButton);
        QTest::keyClick(m_dialog.get(), Qt::Key_Return);
    });
    QCOMPARE(m_dialog->exec(), int(QDialog::Accepted));
    QCOMPARE(catcher.texts.size(), 1);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toInt(), 2);
}

void TestSyncDialog::cancelRejects()
{
    QSignalSpy chosen(m_dialog.get(), &SyncDialog::selectedIndex);
    // A row is chosen first to show that cancel still sends nothing.
    QTimer::singleShot(0, this, [&] {
        QTest::mouseClick(m_dialog->rows().at(1), Qt::LeftButton);
        QTest::mouseClick(m_dialog->cancelButton(), Qt::LeftButton);
    });
    QCOMPARE(m_dialog->exec(), int(QDialog::Rejected));
    QCOMPARE(chosen.count(), 0);
}

void TestSyncDialog::hoverHighlights()
{
    NameLineEdit *first = m_dialog->rows().at(0);
    NameLineEdit *second = m_dialog->rows().at(1);

    // Hovering alone changes the look but not the choice, and leaving removes the look again.
    sendEnter(first);
    QVERIFY(looksSelected(first));
    QVERIFY(!first->isSelected());
    sendLeave(first);
    QVERIFY(!looksSelected(first));

    QTest::mouseClick(second, Qt::LeftButton);
    sendEnter(second);
    sendLeave(second);
    QVERIFY(looksSelected(second)); // chosen rows stay highlighted
    QCOMPARE(m_dialog->currentIndex(), 1);
}

void TestSyncDialog::rowsCannotBeEdited()
{
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    NameLineEdit *row = m_dialog->rows().at(0);
    // Typed keys and Backspace must not change the text, even though the row has the focus.
    QTest::mouseClick(row, Qt::LeftButton);
    QTest::keyClicks(row, QStringLiteral("xyz"));
    QTest::keyClick(row, Qt::Key_Backspace);
    QCOMPARE(row->text(), QStringLiteral("Zero"));
    // The first row has the focus (the dialog's first stop), and still
    // takes no text.
    QVERIFY(row->hasFocus());
}

void TestSyncDialog::textsAndSize()
{
    // The dialog has a fixed size, and the row size is checked separately as 224 by 36.
    QCOMPARE(m_dialog->size(), QSize(302, 295));
    auto *title = m_dialog->findChild<QLabel *>(QStringLiteral("titleLabel"));
    auto *subtitle = m_dialog->findChild<QLabel *>(QStringLiteral("subtitleLabel"));
    QCOMPARE(title->text(), QStringLiteral("Tavo只支持<font color=#0bcdff>3套</font>配置"));
    QCOMPARE(subtitle->text(), QStringLiteral("请选择要<font color=#0bcdff>替换</font>的配置方案"));
    QCOMPARE(title->textFormat(), Qt::RichText);
    QCOMPARE(m_dialog->cancelButton()->text(), QStringLiteral("取消"));
    QCOMPARE(m_dialog->acceptButton()->text(), QStringLiteral("确认"));
    QVERIFY(m_dialog->acceptButton()->isDefault());
}

QTEST_MAIN(TestSyncDialog)
#include "tst_syncdialog.moc"
