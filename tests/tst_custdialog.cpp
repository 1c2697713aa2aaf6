#include "tests/support/mainwindowstandin.h"
#include "ui/controls/custbuttonstyle.h"
#include "ui/dialogs/custdialog.h"
#include "ui/frame/mainpagestack.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

class TestCustDialog : public QObject
{
    Q_OBJECT

private slots:
    void frame();
    void centredOverThePageStack_data();
    void centredOverThePageStack();
    void defaultPlacementWithoutPageStack();
    void defaultPlacementOnRequest();
    void noInnerFrame();
    void buttonLooks_data();
    void buttonLooks();
};

void TestCustDialog::frame()
{
    CustDialog dialog(nullptr, QSize(302, 180));
    QCOMPARE(dialog.size(), QSize(302, 180));
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QVERIFY(dialog.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(dialog.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(dialog.styleSheet(), QStringLiteral("QDialog{border:none;background:transparent}"));

    QFrame *inner = dialog.innerFrame();
    QVERIFY(inner);
    // The inner frame is inset 5 px on every side: 302 - 10 = 292 and 180 - 10 = 170.
    QCOMPARE(inner->geometry(), QRect(5, 5, 292, 170));
    QCOMPARE(inner->styleSheet(),
             QStringLiteral("border:1px solid rgb(245,245,245);background:#fff; border-radius:8px;"));
    auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(inner->graphicsEffect());
    QVERIFY(shadow);
    QCOMPARE(shadow->offset(), QPointF(0, 0));
    QCOMPARE(shadow->color(), QColor(0, 0, 0, 76));
    QCOMPARE(shadow->blurRadius(), 8.0);
}

void TestCustDialog::centredOverThePageStack_data()
{
    QTest::addColumn<QSize>("size");

    QTest::newRow("message size") << QSize(302, 180);
    // An odd size checks that the centring offset rounds down through integer division. A dialog
    // wider than the pages gets a negative offset, for example (920 - 1000) / 2 = -40, so it
    // starts left of the stack.
    QTest::newRow("odd size") << QSize(301, 131);
    QTest::newRow("wider than the pages") << QSize(1000, 100);
}

void TestCustDialog::centredOverThePageStack()
{
    QFETCH(QSize, size);

    MainWindowStandIn main;
    QVERIFY(QTest::qWaitForWindowExposed(&main.window));
    const QPoint pagesOrigin = main.pages->mapToGlobal(QPoint(0, 0));
    QCOMPARE(pagesOrigin, QPoint(110, 120));

    // The position is already set by the constructor, before the dialog is ever shown.
    CustDialog dialog(&main.window, size);
    const QPoint expected =
        pagesOrigin + QPoint((main.pages->width() - size.width()) / 2, (main.pages->height() - size.height()) / 2);
    QCOMPARE(dialog.pos(), expected);

    // Showing does not let the framework move it elsewhere.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.pos(), expected);
}

void TestCustDialog::defaultPlacementWithoutPageStack()
{
    // Clearing the registered stack makes the constructor find none and leave placement to the
    // framework.
    MainPageStack::set(nullptr);
    QWidget parent;
    parent.setGeometry(200, 150, 600, 400);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    CustDialog dialog(&parent, QSize(302, 180));
    // WA_Moved unset means the constructor chose no position.
    QVERIFY(!dialog.testAttribute(Qt::WA_Moved));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The framework centres a dialog over its parent window (allowing for the
    // few pixels of the parent's window frame).
    QVERIFY((dialog.frameGeometry().center() - parent.frameGeometry().center()).manhattanLength() <= 6);
}

void TestCustDialog::defaultPlacementOnRequest()
{
    MainWindowStandIn main;
    // DefaultPlacement skips the centring even though a stack exists, and the inner frame is still
    // built.
    CustDialog dialog(&main.window, QSize(530, 390), CustDialog::DefaultPlacement);
    QVERIFY(!dialog.testAttribute(Qt::WA_Moved));
    QVERIFY(dialog.innerFrame());
}

void TestCustDialog::noInnerFrame()
{
    CustDialog dialog(nullptr, QSize(400, 300), CustDialog::NoInnerFrame);
    QVERIFY(!dialog.innerFrame());
    // With NoInnerFrame the dialog has no QFrame child at all.
    QVERIFY(dialog.findChildren<QFrame *>().isEmpty());
}

void TestCustDialog::buttonLooks_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<QStringList>("normal");
    QTest::addColumn<QStringList>("hover");

    // Each row lists properties that must appear in the normal rule and properties that must
    // appear in the hover rule.
    QTest::newRow("white") << int(CustButtonStyle::Look::White)
                           << QStringList{"color:#333333", "background:#ffffff", "border:1px solid #b5b5b5"}
                           << QStringList{"color:#0bcdff", "border:1px solid #0bcdff"};
    QTest::newRow("blue") << int(CustButtonStyle::Look::Blue)
                          << QStringList{"color:#ffffff", "background:#0bcdff", "border:none"}
                          << QStringList{"background:#00b3e2"};
}

void TestCustDialog::buttonLooks()
{
    QFETCH(int, look);
    QFETCH(QStringList, normal);
    QFETCH(QStringList, hover);

    QPushButton button;
    CustButtonStyle::apply(&button, CustButtonStyle::Look(look));
    QCOMPARE(button.size(), QSize(84, 28));
    QCOMPARE(button.maximumSize(), QSize(84, 28));
    QCOMPARE(button.cursor().shape(), Qt::PointingHandCursor);

    const QString style = button.styleSheet();
    // Everything before "QPushButton:hover" counts as the normal rule. Requiring a start above 0
    // also means some normal rule comes first.
    const int hoverStart = style.indexOf(QLatin1String("QPushButton:hover"));
    QVERIFY(hoverStart > 0);
    const QString normalRule = style.left(hoverStart);
    const QString hoverRule = style.mid(hoverStart);
    for (const QString &property : normal)
        QVERIFY2(normalRule.contains(property), qPrintable(property));
    for (const QString &property : hover)
        QVERIFY2(hoverRule.contains(property), qPrintable(property));
    QVERIFY(normalRule.contains(QLatin1String("border-radius:4px")));
    QVERIFY(normalRule.contains(QLatin1String("font-size:14px;font-family:Microsoft YaHei")));
}

QTEST_MAIN(TestCustDialog)
#include "tst_custdialog.moc"
