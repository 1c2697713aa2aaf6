/*
 * Checks how WebPageOpener behaves with and without a browser. While a UrlRecorder is in scope,
 * open succeeds, records exactly the one address and shows no message. On the bare offscreen
 * platform, clicking the about or course button of a TavoInfoColumn cannot open the page. It logs
 * two warnings and shows one modal message whose second line holds the address as selectable text.
 * initTestCase must pass first, because the catalog it installs gives that message its expected
 * text.
 */
#include "tests/support/testenvironment.h"
#include "tests/support/urlrecorder.h"
#include "ui/controls/custiconbutton.h"
#include "ui/dialogs/custmsgdialog.h"
#include "ui/dialogs/webpageopener.h"
#include "ui/pages/tavoinfocolumn.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

// The about and course links where a browser starts, and where none can.
class TestWebPageOpener : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pageOpensInTheBrowser();
    void withoutBrowserTheAddressIsShown_data();
    void withoutBrowserTheAddressIsShown();

private:
    // Set up once for the whole run; nothing here removes the catalog it installs, so every test
    // sees translated texts.
    TestEnvironment m_env;
};

void TestWebPageOpener::initTestCase()
{
    QVERIFY(m_env.isValid());
    QVERIFY(m_env.installCatalog());
    // The offscreen platform starts no browser: with no handler of our own,
    // opening a web page fails there as on a desktop without browser.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
}

void TestWebPageOpener::pageOpensInTheBrowser()
{
    // The recorder stays in scope across the open, and afterwards its urls list must hold exactly
    // the opened address.
    UrlRecorder browser;
    QWidget window;
    QVERIFY(WebPageOpener::open(&window, TavoInfoColumn::productPageUrl()));
    QCOMPARE(browser.urls, QList<QUrl>{TavoInfoColumn::productPageUrl()});
    // A successful open must not also bring up the fallback message.
    QVERIFY(window.findChildren<CustMsgDialog *>().isEmpty());
}

void TestWebPageOpener::withoutBrowserTheAddressIsShown_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QUrl>("url");

    QTest::newRow("about") << QStringLiteral("aboutButton") << TavoInfoColumn::productPageUrl();
    QTest::newRow("course") << QStringLiteral("courseButton") << TavoInfoColumn::tutorialPageUrl();
}

void TestWebPageOpener::withoutBrowserTheAddressIsShown()
{
    QFETCH(QString, button);
    QFETCH(QUrl, url);

    QWidget window;
    auto *column = new TavoInfoColumn(&window, {QStringLiteral("about"), QStringLiteral("course"),
                                                QStringLiteral("reset"), QStringLiteral("version")});
    // Sized and shown so the buttons have real geometry and mouseClick lands on them.
    window.resize(300, 560);
    column->resize(window.size());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Each ignored message must actually appear or the test fails; this one is the platform
    // refusing the URL.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("does not support .*openUrl")));
    // The program's own warning, with the address, for its log.
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable(QStringLiteral("Could not open the web page \"%1\"").arg(url.toString())));
    QTest::mouseClick(column->findChild<CustIconButton *>(button), Qt::LeftButton);

    // Searched among the window's children, so the message dialog must be parented to the window.
    const QList<CustMsgDialog *> messages = window.findChildren<CustMsgDialog *>();
    QCOMPARE(messages.size(), 1);
    // Held in a QPointer so the end of the test can tell deletion from mere hiding.
    QPointer<CustMsgDialog> message = messages.first();
    QVERIFY(message->isVisible());
    QVERIFY(message->isModal());

    auto *text = message->findChild<QLabel *>(QStringLiteral("messageLine0"));
    auto *address = message->findChild<QLabel *>(QStringLiteral("messageLine1"));
    QVERIFY(text && address);
    QCOMPARE(text->text(), QString::fromUtf8("无法打开浏览器，请复制网址自行访问："));
    QCOMPARE(address->text(), url.toString());
    // The address can be selected and copied.
    QVERIFY(address->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    QVERIFY(address->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));

    QTest::mouseClick(message->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
    // Polls until the dialog is destroyed, so pressing OK must delete it, not only hide it.
    QTRY_VERIFY(message.isNull());
}

QTEST_MAIN(TestWebPageOpener)
#include "tst_webpageopener.moc"
