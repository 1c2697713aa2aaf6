#include "tests/support/testenvironment.h"
#include "ui/controls/custclicklabel.h"
#include "ui/welcome/tipsdialog.h"
#include "ui/welcome/welcomewidget.h"

#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QtTest>

namespace {

struct WelcomeParts
{
    QLabel *picture;
    QMovie *movie;
    QStackedWidget *status;
    QLabel *prompt;
    QLabel *loading;
    QLabel *sync;
    CustClickLabel *help;

    explicit WelcomeParts(const WelcomeWidget &w)
        : picture(w.findChild<QLabel *>(QStringLiteral("welcomePicture"))),
          movie(w.findChild<QMovie *>(QStringLiteral("welcomeMovie"))),
          status(w.findChild<QStackedWidget *>(QStringLiteral("statusStack"))),
          prompt(w.findChild<QLabel *>(QStringLiteral("promptLabel"))),
          loading(w.findChild<QLabel *>(QStringLiteral("loadingLabel"))),
          sync(w.findChild<QLabel *>(QStringLiteral("syncLabel"))),
          help(w.findChild<CustClickLabel *>(QStringLiteral("helpLink")))
    {}

    bool complete() const { return picture && movie && status && prompt && loading && sync && help; }
};

} // namespace

class TestWelcomeWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void beforeTheFirstReportNoStatusIsShown();
    void statusFollowsTheConnection_data();
    void statusFollowsTheConnection();
    void syncLabelsStayShownOnTheHiddenRow();

    void animationRestsOnItsNextToLastFrame();
    void oneFrameAnimationLeavesThePictureEmpty();
    void shippedAnimationsLoad();

    void helpLinkRunsTheHelpDialogOnRelease();
    void textsAreTranslated();
    void backgroundIsDrawnOverTheWholePage();

private:
    TestEnvironment m_env;
};

void TestWelcomeWidget::initTestCase()
{
    QVERIFY(m_env.isValid());
}

void TestWelcomeWidget::cleanup()
{
    m_env.removeCatalog();
}

void TestWelcomeWidget::beforeTheFirstReportNoStatusIsShown()
{
    WelcomeWidget welcome;
    welcome.resize(920, 586);
    welcome.show();
    QVERIFY(QTest::qWaitForWindowExposed(&welcome));
    WelcomeParts parts(welcome);
    QVERIFY(parts.complete());

    QVERIFY(!parts.prompt->isVisible());
    QVERIFY(!parts.loading->isVisible());
    QVERIFY(!parts.sync->isVisible());
    QVERIFY(parts.picture->isVisible());
    QVERIFY(parts.help->isVisible());
    QVERIFY(!welcome.isConnected());
}

void TestWelcomeWidget::statusFollowsTheConnection_data()
{
    QTest::addColumn<QList<bool>>("reports");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("promptVisible");
    QTest::addColumn<bool>("syncVisible");

    QTest::newRow("not connected") << QList<bool>{false} << 0 << true << false;
    QTest::newRow("connected") << QList<bool>{true} << 1 << false << true;
    QTest::newRow("connected, then lost") << QList<bool>{true, false} << 0 << true << false;
    QTest::newRow("lost, then connected") << QList<bool>{false, true} << 1 << false << true;
}

void TestWelcomeWidget::statusFollowsTheConnection()
{
    QFETCH(QList<bool>, reports);
    QFETCH(int, index);
    QFETCH(bool, promptVisible);
    QFETCH(bool, syncVisible);

    WelcomeWidget welcome;
    welcome.resize(920, 586);
    welcome.show();
    QVERIFY(QTest::qWaitForWindowExposed(&welcome));
    WelcomeParts parts(welcome);
    for (bool connected : reports)
        welcome.setConnected(connected);

    QCOMPARE(welcome.isConnected(), reports.last());
    QCOMPARE(parts.status->currentIndex(), index);
    QCOMPARE(parts.prompt->isVisible(), promptVisible);
    QCOMPARE(parts.loading->isVisible(), syncVisible);
    QCOMPARE(parts.sync->isVisible(), syncVisible);
}

void TestWelcomeWidget::syncLabelsStayShownOnTheHiddenRow()
{
    WelcomeWidget welcome;
    WelcomeParts parts(welcome);
    welcome.setConnected(true);
    welcome.setConnected(false);
    QVERIFY(!parts.sync->isHidden());
    QVERIFY(!parts.loading->isHidden());
    QVERIFY(!parts.prompt->isHidden());
    QCOMPARE(parts.status->currentIndex(), 0);
}

void TestWelcomeWidget::animationRestsOnItsNextToLastFrame()
{
    // Three solid frames: red, green, blue.
    const QString path = QFINDTESTDATA("data/controls/three-frames.gif");
    QVERIFY(!path.isEmpty());
    WelcomeWidget welcome(nullptr, path);
    WelcomeParts parts(welcome);
    QCOMPARE(parts.movie->frameCount(), 3);

    QTRY_COMPARE(parts.movie->state(), QMovie::NotRunning);
    QVERIFY(!parts.picture->pixmap(Qt::ReturnByValue).isNull());
    const QImage shown = parts.picture->pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(shown.size(), QSize(254, 72));
    QCOMPARE(shown.pixelColor(127, 36), QColor(0, 255, 0));
    // Stopped for good: it does not start over.
    QCOMPARE(parts.movie->currentFrameNumber(), 2);
}

void TestWelcomeWidget::oneFrameAnimationLeavesThePictureEmpty()
{
    const QString path = QFINDTESTDATA("data/controls/one-frame.gif");
    QVERIFY(!path.isEmpty());
    WelcomeWidget welcome(nullptr, path);
    WelcomeParts parts(welcome);
    QCOMPARE(parts.movie->frameCount(), 1);

    QTRY_COMPARE(parts.movie->state(), QMovie::NotRunning);
    QVERIFY(parts.picture->pixmap(Qt::ReturnByValue).isNull());
}

void TestWelcomeWidget::shippedAnimationsLoad()
{
    WelcomeWidget welcome;
    WelcomeParts parts(welcome);
    QVERIFY(parts.movie->isValid());
    QVERIFY(parts.movie->frameCount() > 1);
    QCOMPARE(parts.movie->fileName(), QStringLiteral(":/img/gif-welcome"));
    auto *loading = welcome.findChild<QMovie *>(QStringLiteral("loadingMovie"));
    QVERIFY(loading && loading->isValid());
    QCOMPARE(loading->state(), QMovie::Running);
    QCOMPARE(loading->scaledSize(), QSize(32, 32));
    QCOMPARE(parts.loading->movie(), loading);
}

void TestWelcomeWidget::helpLinkRunsTheHelpDialogOnRelease()
{
    WelcomeWidget welcome;
    welcome.resize(920, 586);
    welcome.show();
    QVERIFY(QTest::qWaitForWindowExposed(&welcome));
    WelcomeParts parts(welcome);

    QPointer<TipsDialog> seen;
    bool closedByItsControl = false;
    QTimer::singleShot(0, this, [&] {
        seen = welcome.findChild<TipsDialog *>();
        QVERIFY(seen);
        QCOMPARE(QApplication::activeModalWidget(), seen.data());
        QCOMPARE(seen->parentWidget(), &welcome);
        auto *close = seen->findChild<CustClickLabel *>(QStringLiteral("closeControl"));
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton);
        closedByItsControl = true;
    });

    QTest::mousePress(parts.help, Qt::LeftButton);
    QVERIFY(!seen);
    QTest::mouseRelease(parts.help, Qt::LeftButton);

    // The modal run has ended once the release returns.
    QVERIFY(closedByItsControl);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    // Each click makes a fresh dialog; the used one does not pile up.
    QTRY_VERIFY(seen.isNull());
}

void TestWelcomeWidget::textsAreTranslated()
{
    QVERIFY(m_env.installCatalog());
    WelcomeWidget welcome;
    WelcomeParts parts(welcome);
    QCOMPARE(parts.prompt->text(), QString::fromUtf8("请打开Tavo连接到您的系统"));
    QCOMPARE(parts.sync->text(), QString::fromUtf8("已监测到Tavo，数据同步中···"));
    QCOMPARE(parts.help->text(), QString::fromUtf8("如何连接？"));
}

void TestWelcomeWidget::backgroundIsDrawnOverTheWholePage()
{
    WelcomeWidget welcome;
    welcome.resize(920, 586);
    const QImage page = welcome.grab().toImage();
    const QImage background = QImage(QStringLiteral(":/image/gamepad"))
                                  .scaled(welcome.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QVERIFY(!background.isNull());
    // Corners are clear of child widgets.
    const QList<QPoint> corners{{2, 2}, {917, 2}, {2, 583}, {917, 583}};
    for (const QPoint &corner : corners) {
        const QColor got = page.pixelColor(corner);
        const QColor want = background.pixelColor(corner);
        QVERIFY2(qAbs(got.red() - want.red()) + qAbs(got.green() - want.green()) + qAbs(got.blue() - want.blue()) <= 24,
                 qPrintable(QStringLiteral("%1 vs %2").arg(got.name(), want.name())));
    }
}

QTEST_MAIN(TestWelcomeWidget)
#include "tst_welcomewidget.moc"
