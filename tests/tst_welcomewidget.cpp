/*
 * Tests WelcomeWidget across its states: no status before any report, and a status stack whose row
 * follows setConnected. It also covers a welcome animation that stops on its next-to-last frame
 * and a loading animation that runs only while its row is on screen. Finally it checks a help link
 * that opens a modal TipsDialog on release, and an access-denied panel built on the first refusal.
 * Most tests reach the page's children by object name through WelcomeParts, so renaming a child
 * breaks them. Only the tests of texts install the catalog, and cleanup removes it after each
 * test.
 */
#include "tests/support/testenvironment.h"
#include "ui/controls/custclicklabel.h"
#include "ui/welcome/accessdeniedpanel.h"
#include "ui/welcome/tipsdialog.h"
#include "ui/welcome/welcomewidget.h"

#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QtTest>

namespace {

// Looks up the page's children by object name once. A pointer stays null when no child has that
// name.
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

    // True only when all seven lookups found their child.
    bool complete() const { return picture && movie && status && prompt && loading && sync && help; }
};

// A file of tests/data, found from the source folder (the compiler may
// record source paths relative to the build, which QFINDTESTDATA misreads);
// empty when it is not there.
QString testData(const char *name)
{
    // TAVO_SOURCE_DIR is joined to a string literal, so it must be defined as a quoted path.
    const QString path = QStringLiteral(TAVO_SOURCE_DIR "/tests/") + QLatin1String(name);
    return QFile::exists(path) ? path : QString();
}

// What happens to the page before it is drawn.
enum class BeforeGrab { Nothing, HiddenUnpainted, HiddenPainted };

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
    void loadingAnimationRunsOnlyOnView();

    void helpLinkRunsTheHelpDialogOnRelease();
    void textsAreTranslated();
    void accessDeniedReplacesTheStatusRow_data();
    void accessDeniedReplacesTheStatusRow();
    void waitingLooksTheSameAfterADenial();
    void copyButtonCopiesTheCommands();
    void readmeGivesTheSameCommands();
    void backgroundIsDrawnOverTheWholePage_data();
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
    // Runs after every test, so a catalog installed by one test does not carry over into the next.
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

    // The page is shown, yet before any setConnected call neither row of the stack is visible.
    QVERIFY(!parts.prompt->isVisible());
    QVERIFY(!parts.loading->isVisible());
    QVERIFY(!parts.sync->isVisible());
    QVERIFY(parts.picture->isVisible());
    QVERIFY(parts.help->isVisible());
    QVERIFY(!welcome.isConnected());
}

void TestWelcomeWidget::statusFollowsTheConnection_data()
{
    // Each row lists setConnected calls in order, and only the last one decides the expected
    // state.
    QTest::addColumn<QList<bool>>("reports");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("promptVisible");
    QTest::addColumn<bool>("syncVisible");

    // Index 0 is the prompt row; index 1 holds the loading and sync labels.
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
    // The loading label sits on the sync row, so it follows syncVisible.
    QCOMPARE(parts.loading->isVisible(), syncVisible);
    QCOMPARE(parts.sync->isVisible(), syncVisible);
}

void TestWelcomeWidget::syncLabelsStayShownOnTheHiddenRow()
{
    WelcomeWidget welcome;
    // The page is never shown, so isVisible would be false everywhere. isHidden checks that only
    // the stack's index picks the row, not hiding the labels one by one.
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
    const QString path = testData("data/controls/three-frames.gif");
    QVERIFY(!path.isEmpty());
    // The second argument replaces the shipped welcome animation with this file.
    WelcomeWidget welcome(nullptr, path);
    WelcomeParts parts(welcome);
    QCOMPARE(parts.movie->frameCount(), 3);

    // The movie stops by itself; QTRY waits for that.
    QTRY_COMPARE(parts.movie->state(), QMovie::NotRunning);
    QVERIFY(!parts.picture->pixmap(Qt::ReturnByValue).isNull());
    const QImage shown = parts.picture->pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(shown.size(), QSize(254, 72));
    // (127, 36) is the centre of the 254x72 picture. Green is frame 1 of frames 0 to 2, the
    // next-to-last, and the label keeps it although the movie ends on frame 2.
    QCOMPARE(shown.pixelColor(127, 36), QColor(0, 255, 0));
    // Stopped for good: it does not start over.
    QCOMPARE(parts.movie->currentFrameNumber(), 2);
}

void TestWelcomeWidget::oneFrameAnimationLeavesThePictureEmpty()
{
    const QString path = testData("data/controls/one-frame.gif");
    QVERIFY(!path.isEmpty());
    WelcomeWidget welcome(nullptr, path);
    WelcomeParts parts(welcome);
    QCOMPARE(parts.movie->frameCount(), 1);

    QTRY_COMPARE(parts.movie->state(), QMovie::NotRunning);
    // With a single frame there is no next-to-last frame, so no pixmap is ever set.
    QVERIFY(parts.picture->pixmap(Qt::ReturnByValue).isNull());
}

void TestWelcomeWidget::shippedAnimationsLoad()
{
    WelcomeWidget welcome;
    WelcomeParts parts(welcome);
    QVERIFY(parts.movie->isValid());
    QVERIFY(parts.movie->frameCount() > 1);
    // The default welcome animation is read from the Qt resources.
    QCOMPARE(parts.movie->fileName(), QStringLiteral(":/img/gif-welcome"));
    auto *loading = welcome.findChild<QMovie *>(QStringLiteral("loadingMovie"));
    QVERIFY(loading && loading->isValid());
    // The loading movie is scaled to 32x32 and shown through the loading label.
    QCOMPARE(loading->scaledSize(), QSize(32, 32));
    QCOMPARE(parts.loading->movie(), loading);
}

void TestWelcomeWidget::loadingAnimationRunsOnlyOnView()
{
    WelcomeWidget welcome;
    WelcomeParts parts(welcome);
    auto *loading = welcome.findChild<QMovie *>(QStringLiteral("loadingMovie"));
    QVERIFY(parts.complete() && loading);
    // Built, not shown: no timer of its own.
    QCOMPARE(loading->state(), QMovie::NotRunning);
    welcome.setConnected(true);
    // A connected report alone does not start it while the page is not shown.
    QCOMPARE(loading->state(), QMovie::NotRunning);

    welcome.show();
    QVERIFY(QTest::qWaitForWindowExposed(&welcome));
    // Shown and connected: only now does the loading row's animation run.
    QCOMPARE(loading->state(), QMovie::Running);
    // The keypad went away: the waiting row takes its place.
    welcome.setConnected(false);
    QCOMPARE(loading->state(), QMovie::NotRunning);
    welcome.setConnected(true);
    QCOMPARE(loading->state(), QMovie::Running);
    // The page or its window leaves the screen: the animation stops with it.
    welcome.hide();
    QCOMPARE(loading->state(), QMovie::NotRunning);
    welcome.show();
    QCOMPARE(loading->state(), QMovie::Running);
    // A refusal takes the row's place.
    welcome.showAccessDenied(QStringLiteral("/dev/hidraw3"), QStringLiteral("Permission denied"));
    QCOMPARE(loading->state(), QMovie::NotRunning);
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
    // The dialog runs modally inside mouseRelease, so its checks and the close click come from
    // this zero timer, which fires within that modal loop.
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
    // A press alone must not open the dialog; it comes on release.
    QVERIFY(!seen);
    QTest::mouseRelease(parts.help, Qt::LeftButton);

    // The modal run has ended once the release returns.
    QVERIFY(closedByItsControl);
    // No modal widget is left once the modal loop has returned.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    // Each click makes a fresh dialog; the used one does not pile up.
    QTRY_VERIFY(seen.isNull());
}

void TestWelcomeWidget::textsAreTranslated()
{
    // Installed for this test only; cleanup removes it.
    QVERIFY(m_env.installCatalog());
    WelcomeWidget welcome;
    WelcomeParts parts(welcome);
    QCOMPARE(parts.prompt->text(), QString::fromUtf8("请打开Tavo连接到您的系统"));
    QCOMPARE(parts.sync->text(), QString::fromUtf8("已监测到Tavo，数据同步中···"));
    QCOMPARE(parts.help->text(), QString::fromUtf8("如何连接？"));
    // An empty error still builds the panel and its translated title.
    welcome.showAccessDenied(QStringLiteral("/dev/hidraw1"), QString());
    auto *title = welcome.findChild<QLabel *>(QStringLiteral("accessTitle"));
    QVERIFY(title);
    QCOMPARE(title->text(), QString::fromUtf8("已检测到Tavo，但当前用户无权打开它"));
}

void TestWelcomeWidget::accessDeniedReplacesTheStatusRow_data()
{
    // Reports in order: "denied" for a refusal, "false"/"true" for a
    // connection report.
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<bool>("denied");
    QTest::addColumn<int>("index"); // of the status row, when shown

    // The last reports decide the state. A false right after a denial keeps the refusal shown,
    // while a second false or a true clears it.
    QTest::newRow("refused") << QStringList{"false", "denied", "false"} << true << 0;
    QTest::newRow("refused before the first report") << QStringList{"denied", "false"} << true << 0;
    QTest::newRow("refused at every poll") << QStringList{"denied", "false", "denied", "false"} << true << 0;
    QTest::newRow("keypad gone: waiting again") << QStringList{"denied", "false", "false"} << false << 0;
    QTest::newRow("access works: reading") << QStringList{"denied", "false", "true"} << false << 1;
    QTest::newRow("lost after reading") << QStringList{"denied", "false", "true", "false"} << false << 0;
}

void TestWelcomeWidget::accessDeniedReplacesTheStatusRow()
{
    QFETCH(QStringList, reports);
    QFETCH(bool, denied);
    QFETCH(int, index);

    WelcomeWidget welcome;
    welcome.resize(920, 586);
    welcome.show();
    QVERIFY(QTest::qWaitForWindowExposed(&welcome));
    WelcomeParts parts(welcome);
    // The panel is made on the first refusal, not with the page.
    QVERIFY(!welcome.findChild<AccessDeniedPanel *>());
    const QString error = QStringLiteral("Failed to open a device with path '/dev/hidraw4': Permission denied");
    for (const QString &report : reports) {
        if (report == QLatin1String("denied"))
            welcome.showAccessDenied(QStringLiteral("/dev/hidraw4"), error);
        else
            welcome.setConnected(report == QLatin1String("true"));
    }
    // Every row holds a denial, so the panel exists by now, shown or hidden.
    auto *panel = welcome.findChild<AccessDeniedPanel *>();
    QVERIFY(panel);

    QCOMPARE(welcome.isAccessDenied(), denied);
    QCOMPARE(panel->isVisible(), denied);
    QCOMPARE(parts.status->isVisible(), !denied);
    // The help link stays shown in either case.
    QCOMPARE(parts.help->isVisible(), true);
    // The stack keeps its index while the panel covers it.
    QCOMPARE(parts.status->currentIndex(), index);
    if (denied) {
        QCOMPARE(panel->detail(), error);
        // The whole panel is on the page, above the help link.
        const QRect card(panel->mapTo(&welcome, QPoint(0, 0)), panel->size());
        // The panel's rectangle is mapped into page coordinates before it is compared with the
        // page and its children.
        QVERIFY(welcome.rect().contains(card));
        QVERIFY(card.bottom() < parts.help->geometry().top());
        QVERIFY(card.top() > parts.picture->geometry().bottom());
        // Every text fits its label.
        for (QLabel *label : panel->findChildren<QLabel *>())
            QVERIFY2(label->height() >= label->heightForWidth(label->width()) || !label->wordWrap(),
                     qPrintable(label->text()));
    }
}

void TestWelcomeWidget::waitingLooksTheSameAfterADenial()
{
    // A still welcome picture, so that two pages can be compared.
    const QString still = testData("data/controls/one-frame.gif");
    QVERIFY(!still.isEmpty());
    // Both pages use the same size, still picture and final false report; they differ only in the
    // denial and the report after it.
    const auto render = [&still](bool afterDenial) {
        WelcomeWidget welcome(nullptr, still);
        welcome.resize(920, 586);
        if (afterDenial) {
            welcome.showAccessDenied(QStringLiteral("/dev/hidraw1"), QStringLiteral("Permission denied"));
            // This false only clears the panel, so the next one is needed to leave a plain waiting
            // page, as in the table rows above.
            welcome.setConnected(false);
        }
        welcome.setConnected(false);
        welcome.show();
        // Runs the event loop for 50 ms so the shown page settles before it is grabbed.
        QTest::qWait(50);
        return welcome.grab().toImage();
    };
    const QImage plain = render(false);
    const QImage after = render(true);
    QVERIFY(!plain.isNull());
    // Pixel-equal pages: after a denial, nothing of the panel may be left behind.
    QVERIFY(plain == after);
}

void TestWelcomeWidget::copyButtonCopiesTheCommands()
{
    QVERIFY(m_env.installCatalog());
    WelcomeWidget welcome;
    welcome.resize(920, 586);
    welcome.show();
    welcome.showAccessDenied(QStringLiteral("/dev/hidraw1"), QString());
    auto *panel = welcome.findChild<AccessDeniedPanel *>();
    QVERIFY(panel);
    // With an empty error, the panel shows the device path as its detail.
    QCOMPARE(panel->detail(), QStringLiteral("/dev/hidraw1"));
    // Cleared so that the compared text can only come from the click.
    QApplication::clipboard()->clear();

    QCOMPARE(panel->copyButton()->text(), QString::fromUtf8("复制命令"));
    QTest::mouseClick(panel->copyButton(), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("sudo udevadm control --reload\nsudo udevadm trigger --subsystem-match=hidraw"));
    QCOMPARE(panel->copyButton()->text(), QString::fromUtf8("已复制"));
    // The label returns after kCopiedFeedbackMs; the extra second allows for late timers.
    QTRY_COMPARE_WITH_TIMEOUT(panel->copyButton()->text(), QString::fromUtf8("复制命令"),
                              AccessDeniedPanel::kCopiedFeedbackMs + 1000);

    // Nothing on the panel suggests running the program as root.
    for (QLabel *label : panel->findChildren<QLabel *>()) {
        QVERIFY2(!label->text().contains(QLatin1String("sudo tavokit")), qPrintable(label->text()));
        QVERIFY2(!label->text().contains(QLatin1String("root")), qPrintable(label->text()));
    }
}

void TestWelcomeWidget::readmeGivesTheSameCommands()
{
    QFile readme(QStringLiteral(TAVO_SOURCE_DIR "/README.md"));
    QVERIFY(readme.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(readme.readAll());
    const int section = text.indexOf(QLatin1String("### Access to the keypad"));
    QVERIFY(section >= 0);
    // Takes the section up to the next line starting with '#'. With no later heading indexOf gives
    // -1, the length goes negative, and mid returns the rest of the text.
    const QString access = text.mid(section, text.indexOf(QLatin1String("\n#"), section + 1) - section);
    // Indented as a code block, one command per line, in this order.
    QString block;
    // kUdevCommands is split on newlines and each line gets the four-space code-block indent. The
    // two udevadm commands thus become two indented lines, each ending in a newline.
    for (const QString &line : QString::fromLatin1(AccessDeniedPanel::kUdevCommands).split(QLatin1Char('\n')))
        block += QStringLiteral("    ") + line + QLatin1Char('\n');
    QVERIFY2(access.contains(block), qPrintable(access));
}

void TestWelcomeWidget::backgroundIsDrawnOverTheWholePage_data()
{
    QTest::addColumn<int>("before");
    QTest::newRow("first paint, read on the pool") << int(BeforeGrab::Nothing);
    QTest::newRow("hidden before its first paint") << int(BeforeGrab::HiddenUnpainted);
    QTest::newRow("hidden after it was painted") << int(BeforeGrab::HiddenPainted);
}

void TestWelcomeWidget::backgroundIsDrawnOverTheWholePage()
{
    QFETCH(int, before);
    WelcomeWidget welcome;
    welcome.resize(920, 586);
    // The expected background is the resource image stretched to 920x586 without keeping its
    // aspect ratio.
    const QImage background = QImage(QStringLiteral(":/image/gamepad"))
                                  .scaled(welcome.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QVERIFY(!background.isNull());
    // Leaving the page lets the decoded picture (or its reading) go; it is
    // read again when the page is painted next.
    if (before != int(BeforeGrab::Nothing)) {
        welcome.show();
        if (before == int(BeforeGrab::HiddenPainted))
            QVERIFY(QTest::qWaitForWindowExposed(&welcome));
        welcome.hide();
    }
    // grab paints the page even when it is hidden or was never shown.
    const QImage page = welcome.grab().toImage();
    // Corners are clear of child widgets.
    const QList<QPoint> corners{{2, 2}, {917, 2}, {2, 583}, {917, 583}};
    for (const QPoint &corner : corners) {
        const QColor got = page.pixelColor(corner);
        const QColor want = background.pixelColor(corner);
        // Allows a summed channel difference of up to 24, such as 8 in each of red, green and
        // blue.
        QVERIFY2(qAbs(got.red() - want.red()) + qAbs(got.green() - want.green()) + qAbs(got.blue() - want.blue()) <= 24,
                 qPrintable(QStringLiteral("%1 vs %2").arg(got.name(), want.name())));
    }
}

QTEST_MAIN(TestWelcomeWidget)
#include "tst_welcomewidget.moc"
