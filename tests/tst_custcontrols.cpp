#include "ui/custclicklabel.h"
#include "ui/custlineedit.h"

#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

class TestCustControls : public QObject
{
    Q_OBJECT

private slots:
    void clickLabelClicksOnRelease_data();
    void clickLabelClicksOnRelease();
    void clickLabelReportsHover();

    void lineEditReportsFocusChanges();
    void lineEditHasNoContextMenu();
};

void TestCustControls::clickLabelClicksOnRelease_data()
{
    QTest::addColumn<int>("buttonValue");

    QTest::newRow("left button") << int(Qt::LeftButton);
    QTest::newRow("right button") << int(Qt::RightButton);
}

void TestCustControls::clickLabelClicksOnRelease()
{
    QFETCH(int, buttonValue);
    const auto button = Qt::MouseButton(buttonValue);

    CustClickLabel label;
    label.resize(40, 20);
    QSignalSpy clicked(&label, &CustClickLabel::clicked);

    QTest::mousePress(&label, button, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(clicked.count(), 0);
    QTest::mouseRelease(&label, button, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(clicked.count(), 1);
}

void TestCustControls::clickLabelReportsHover()
{
    CustClickLabel label;
    QSignalSpy shown(&label, &CustClickLabel::sigShow);
    QSignalSpy hidden(&label, &CustClickLabel::sigHide);
    QSignalSpy clicked(&label, &CustClickLabel::clicked);

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&label, &enter);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(hidden.count(), 0);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(hidden.count(), 1);
    QCOMPARE(clicked.count(), 0);
}

void TestCustControls::lineEditReportsFocusChanges()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new CustLineEdit(&window);
    auto *other = new QLineEdit(&window);
    layout->addWidget(edit);
    layout->addWidget(other);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();

    QSignalSpy focusIn(edit, &CustLineEdit::focusIn);
    QSignalSpy focusOut(edit, &CustLineEdit::focusOut);

    edit->setFocus();
    QCOMPARE(focusIn.count(), 1);
    QCOMPARE(focusOut.count(), 0);

    other->setFocus();
    QCOMPARE(focusIn.count(), 1);
    QCOMPARE(focusOut.count(), 1);
}

void TestCustControls::lineEditHasNoContextMenu()
{
    CustLineEdit edit;
    QCOMPARE(edit.contextMenuPolicy(), Qt::NoContextMenu);
}

QTEST_MAIN(TestCustControls)
#include "tst_custcontrols.moc"
