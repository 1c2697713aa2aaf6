/*
 * Qt Test cases for the feedback dialogs built on CustDialog: toast, message, loading,
 * confirmation and mask. A factory maps a kind name to a constructor, so data rows for several
 * kinds share one test body. Modal results are driven by pressWhenShown, which queues a click that
 * runs once exec has started its event loop. After each test, cleanup clears the registered page
 * stack and removes any installed translation catalog, so nothing carries into the next test. The
 * tests cover sizes and placement, splitting text at a literal backslash-n, button results and
 * translations, toast timing and self-deletion, the loading dialog's lifetime, refusal of Escape,
 * and mask painting with and without window translucency.
 */
#include "tests/support/mainwindowstandin.h"
#include "tests/support/opaquewindows.h"
#include "tests/support/testenvironment.h"
#include "ui/dialogs/custconfirmdialog.h"
#include "ui/dialogs/custloadingdialog.h"
#include "ui/dialogs/custmaskdialog.h"
#include "ui/dialogs/custmsgdialog.h"
#include "ui/dialogs/custtoastdialog.h"
#include "ui/frame/mainpagestack.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QGraphicsEffect>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using DialogFactory = std::function<CustDialog *(QWidget *parent, const QString &text)>;

// The caller owns the dialog the factory returns. An unknown kind yields an empty std::function,
// and calling that throws std::bad_function_call.
DialogFactory factoryFor(const QString &kind)
{
    if (kind == QLatin1String("toast"))
        return [](QWidget *p, const QString &t) { return new CustToastDialog(p, t); };
    if (kind == QLatin1String("message"))
        return [](QWidget *p, const QString &t) { return new CustMsgDialog(p, t); };
    if (kind == QLatin1String("loading"))
        return [](QWidget *p, const QString &t) { return new CustLoadingDialog(p, t); };
    if (kind == QLatin1String("confirm"))
        return [](QWidget *p, const QString &t) { return new CustConfirmDialog(p, t); };
    return {};
}

// The message lines of a message or confirmation dialog, top to bottom.
QList<QLabel *> linesOf(const QDialog &dialog)
{
    QList<QLabel *> lines;
    // Labels are looked up as messageLine0, messageLine1 and so on until the first name that is
    // missing. A gap in the numbering would therefore hide every later line.
    for (int i = 0;; ++i) {
        auto *line = dialog.findChild<QLabel *>(QStringLiteral("messageLine%1").arg(i));
        if (!line)
            return lines;
        lines << line;
    }
}

// Presses a button of the next modal dialog of type T, once it runs.
template <typename T> void pressWhenShown(const QString &buttonName)
{
    // A zero-delay timer runs only after control returns to an event loop, which is the modal loop
    // of exec, so the dialog is the active modal widget by then.
    QTimer::singleShot(0, qApp, [buttonName] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // The template keyword is required because the type of dialog depends on T.
        auto *button = dialog->template findChild<QPushButton *>(buttonName);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    });
}

} // namespace

class TestCustFeedbackDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void sizeAndCentredPlacement_data();
    void sizeAndCentredPlacement();
    void defaultPlacementWithoutPageStack_data();
    void defaultPlacementWithoutPageStack();

    void messageLines_data();
    void messageLines();
    void realNewlineWrapsInsideOneLabel();

    void messageOkAccepts();
    void confirmButtons_data();
    void confirmButtons();
    void buttonTextsAreTranslated();

    void toastReturnsAfterAboutASecond();
    void toastOutlivedByItsParentIsHarmless();
    void toastLines_data();
    void toastLines();

    void loadingDialogEndsWhenItsOwnerDeletesIt();
    void userCannotDismissARunningTask_data();
    void userCannotDismissARunningTask();
    void ownerCanClose();

    void maskCoversThePageStack();
    void maskWithoutPageStack();
    void maskPaintsItsVeil();
    void opaqueWithoutTranslucency_data();
    void opaqueWithoutTranslucency();
    void maskDimsAPictureOfThePagesWithoutTranslucency();
    void maskPictureShowsThePagesAsTheWindowDoes();

private:
    // The environment is checked once in initTestCase and used to install and remove a translation
    // catalog.
    TestEnvironment m_env;
};

void TestCustFeedbackDialogs::initTestCase()
{
    QVERIFY(m_env.isValid());
}

void TestCustFeedbackDialogs::cleanup()
{
    // Tests that register a page stack must not leave it registered for later tests.
    MainPageStack::set(nullptr);
    m_env.removeCatalog();
}

void TestCustFeedbackDialogs::sizeAndCentredPlacement_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("size");

    // The rows give the fixed size of each kind. Shared with the default-placement test, they also
    // run that test once per kind.
    QTest::newRow("toast") << "toast" << QSize(302, 58);
    QTest::newRow("message") << "message" << QSize(302, 180);
    QTest::newRow("loading") << "loading" << QSize(302, 132);
    QTest::newRow("confirm") << "confirm" << QSize(302, 180);
}

void TestCustFeedbackDialogs::sizeAndCentredPlacement()
{
    QFETCH(QString, kind);
    QFETCH(QSize, size);

    MainWindowStandIn main;
    std::unique_ptr<CustDialog> dialog(factoryFor(kind)(&main.window, QStringLiteral("text")));
    QCOMPARE(dialog->size(), size);
    QCOMPARE(dialog->maximumSize(), size);
    // The inner frame is inset 5 px on every side: a 302 x 58 toast has a 292 x 48 frame at (5,
    // 5).
    QCOMPARE(dialog->innerFrame()->geometry(), QRect(QPoint(5, 5), size - QSize(10, 10)));

    // Page stack at (110, 120), 920 x 586.
    const QRect pages(main.pages->mapToGlobal(QPoint(0, 0)), main.pages->size());
    QCOMPARE(pages, QRect(110, 120, 920, 586));
    // Toast example: x = 110 + (920 - 302) / 2 = 419 and y = 120 + (586 - 58) / 2 = 384.
    QCOMPARE(dialog->pos(), QPoint(110 + (920 - size.width()) / 2, 120 + (586 - size.height()) / 2));
}

void TestCustFeedbackDialogs::defaultPlacementWithoutPageStack_data()
{
    sizeAndCentredPlacement_data();
}

void TestCustFeedbackDialogs::defaultPlacementWithoutPageStack()
{
    QFETCH(QString, kind);

    QWidget parent;
    parent.setGeometry(300, 200, 500, 400);
    std::unique_ptr<CustDialog> dialog(factoryFor(kind)(&parent, QStringLiteral("text")));
    // With no page stack registered, the constructor does not move the dialog.
    QVERIFY(!dialog->testAttribute(Qt::WA_Moved));
}

void TestCustFeedbackDialogs::messageLines_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    // Both kinds get identical rows, told apart by a kind prefix in the row name.
    const QStringList kinds{"message", "confirm"};
    for (const QString &kind : kinds) {
        const QByteArray prefix = kind.toLatin1() + ": ";
        // In these literals "\\n" is a backslash and an n, not a newline. "C:\\tavo" has a
        // backslash followed by a t, so it is no break and stays as text.
        QTest::newRow(prefix + "two backslash-n give three lines")
            << kind << QStringLiteral("first\\nsecond\\nthird") << QStringList{"first", "second", "third"};
        QTest::newRow(prefix + "no break gives one line") << kind << QStringLiteral("plain") << QStringList{"plain"};
        QTest::newRow(prefix + "empty parts are kept")
            << kind << QStringLiteral("a\\n\\nb") << QStringList{"a", "", "b"};
        QTest::newRow(prefix + "trailing break gives an empty last line")
            << kind << QStringLiteral("a\\n") << QStringList{"a", ""};
        QTest::newRow(prefix + "a lone backslash is text")
            << kind << QStringLiteral("C:\\tavo") << QStringList{"C:\\tavo"};
        QTest::newRow(prefix + "markup is shown as typed")
            << kind << QStringLiteral("name <b>x</b>") << QStringList{"name <b>x</b>"};
    }
}

void TestCustFeedbackDialogs::messageLines()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QStringList, lines);

    std::unique_ptr<CustDialog> dialog(factoryFor(kind)(nullptr, text));
    // The dialog is shown so that the layout assigns real geometry to the labels.
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

    const QList<QLabel *> labels = linesOf(*dialog);
    QCOMPARE(labels.size(), lines.size());
    for (int i = 0; i < labels.size(); ++i) {
        QCOMPARE(labels.at(i)->text(), lines.at(i));
        QCOMPARE(labels.at(i)->textFormat(), Qt::PlainText);
        QCOMPARE(labels.at(i)->alignment(), Qt::AlignCenter);
        if (i > 0) {
            const QRect above = labels.at(i - 1)->geometry();
            // QRect::bottom is top + height - 1, so the gap below a line is the next top minus
            // (bottom + 1), and it must be 5 px.
            QCOMPARE(labels.at(i)->geometry().top() - (above.bottom() + 1), 5);
        }
    }
    // The first line's minimum width is 250 in a message dialog and 230 in a confirmation.
    QCOMPARE(labels.first()->minimumWidth(), kind == QLatin1String("message") ? 250 : 230);
    QVERIFY(labels.first()->wordWrap());
}

void TestCustFeedbackDialogs::realNewlineWrapsInsideOneLabel()
{
    // A real newline does not split the text; the single word-wrapping label shows both lines.
    CustMsgDialog dialog(nullptr, QStringLiteral("first line\nsecond line"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    const QList<QLabel *> labels = linesOf(dialog);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first()->text(), QStringLiteral("first line\nsecond line"));
    // The label itself shows two lines.
    QVERIFY(labels.first()->height() >= 2 * labels.first()->fontMetrics().lineSpacing());
}

void TestCustFeedbackDialogs::messageOkAccepts()
{
    auto *dialog = new CustMsgDialog(nullptr, QStringLiteral("the number of config cannot exceed 100"));
    // The raw pointer is for calls; the unique_ptr deletes the dialog when the test ends.
    std::unique_ptr<CustMsgDialog> owner(dialog);
    auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("okButton"));
    QVERIFY(ok);
    QCOMPARE(ok->size(), QSize(230, 28));
    QCOMPARE(ok->cursor().shape(), Qt::PointingHandCursor);

    // The press must be queued before exec, because exec blocks until the dialog closes.
    pressWhenShown<CustMsgDialog>(QStringLiteral("okButton"));
    QCOMPARE(dialog->exec(), int(QDialog::Accepted));
}

void TestCustFeedbackDialogs::confirmButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");

    QTest::newRow("confirm accepts") << "confirmButton" << int(QDialog::Accepted);
    QTest::newRow("cancel rejects") << "cancelButton" << int(QDialog::Rejected);
}

void TestCustFeedbackDialogs::confirmButtons()
{
    QFETCH(QString, button);
    QFETCH(int, result);

    CustConfirmDialog dialog(nullptr, QStringLiteral("Restore?\\nThis erases your settings."));
    pressWhenShown<CustConfirmDialog>(button);
    QCOMPARE(dialog.exec(), result);
}

void TestCustFeedbackDialogs::buttonTextsAreTranslated()
{
    // The catalog must be installed before the dialogs are built, since their button texts are
    // checked right after construction.
    QVERIFY(m_env.installCatalog());
    CustMsgDialog message(nullptr, QStringLiteral("x"));
    QCOMPARE(message.findChild<QPushButton *>(QStringLiteral("okButton"))->text(), QString::fromUtf8("好"));
    CustConfirmDialog confirm(nullptr, QStringLiteral("x"));
    QCOMPARE(confirm.findChild<QPushButton *>(QStringLiteral("cancelButton"))->text(), QString::fromUtf8("取消"));
    QCOMPARE(confirm.findChild<QPushButton *>(QStringLiteral("confirmButton"))->text(), QString::fromUtf8("确认"));
}

void TestCustFeedbackDialogs::toastReturnsAfterAboutASecond()
{
    // The QPointer turns null when the toast deletes itself.
    QPointer<CustToastDialog> toast = new CustToastDialog(nullptr, QStringLiteral("sync config successd"));
    QVERIFY(toast->innerFrame()->styleSheet().contains(QLatin1String("background:#6f6f6f")));
    QCOMPARE(toast->findChild<QLabel *>(QStringLiteral("toastText"))->text(), QStringLiteral("sync config successd"));

    QElapsedTimer clock;
    clock.start();
    // exec blocks until the toast closes itself. The bounds accept 950 ms up to, but not
    // including, 3000 ms, to allow for timer and scheduling slack.
    toast->exec();
    const qint64 elapsed = clock.elapsed();

    QVERIFY2(elapsed >= 950, qPrintable(QString::number(elapsed)));
    QVERIFY2(elapsed < 3000, qPrintable(QString::number(elapsed)));
    // It deletes itself.
    QTRY_VERIFY(toast.isNull());
}

void TestCustFeedbackDialogs::toastOutlivedByItsParentIsHarmless()
{
    // Deleting the parent deletes the toast with it, which the null QPointer confirms.
    auto *parent = new QWidget;
    QPointer<CustToastDialog> toast = new CustToastDialog(parent, QStringLiteral("restore success"));
    toast->show();
    delete parent;
    QVERIFY(toast.isNull());

    // Let the toast's second pass; nothing may fire on the deleted toast
    // (the sanitizer build turns such a use into a failure).
    QTimer probe;
    probe.setSingleShot(true);
    QSignalSpy passed(&probe, &QTimer::timeout);
    // Waiting 200 ms past the toast's lifetime means any timer it left behind would already have
    // fired.
    probe.start(CustToastDialog::kLifetimeMs + 200);
    QVERIFY(passed.wait(5000));
}

void TestCustFeedbackDialogs::toastLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");

    QTest::newRow("short") << QString::fromUtf8("配置切换成功") << 1;
    // Wider than a wrapping label makes a line of its own accord.
    QTest::newRow("middle length") << QStringLiteral("Configuration switched") << 1;
    QTest::newRow("longer than the panel") << QStringLiteral("Could not apply the configuration to the keypad") << 2;
}

void TestCustFeedbackDialogs::toastLines()
{
    QFETCH(QString, text);
    QFETCH(int, lines);

    // A fixed application font makes the text widths, and so the wrapping, predictable.
    QApplication::setFont(QFont(QStringLiteral("Microsoft YaHei"), 10));
    CustToastDialog toast(nullptr, text);
    toast.show();
    QVERIFY(QTest::qWaitForWindowExposed(&toast));
    auto *label = toast.findChild<QLabel *>(QStringLiteral("toastText"));
    const int lineSpacing = label->fontMetrics().lineSpacing();
    // The height is rounded to whole lines: with a spacing of 20 and a height of 42, (42 + 10) /
    // 20 = 2.
    QCOMPARE((label->height() + lineSpacing / 2) / lineSpacing, lines);
    // Inside the panel, clear of its edges.
    QVERIFY(toast.innerFrame()->rect().contains(label->geometry().adjusted(-4, 0, 4, 0)));
}

void TestCustFeedbackDialogs::loadingDialogEndsWhenItsOwnerDeletesIt()
{
    // The owner's pattern: run the dialog modally, delete it when the task
    // reports back.
    QPointer<CustLoadingDialog> dialog = new CustLoadingDialog(nullptr, QStringLiteral("synchronizing configuration"));
    auto *movie = dialog->findChild<QLabel *>(QStringLiteral("loadingAnimation"))->movie();
    QVERIFY(movie);
    QVERIFY(movie->isValid());
    QCOMPARE(movie->scaledSize(), QSize(32, 32));
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("loadingText"))->text(),
             QStringLiteral("synchronizing configuration"));
    // The animation runs while the dialog is on view, and only then.
    QCOMPARE(movie->state(), QMovie::NotRunning);
    // The movie is guarded in case it is gone by the time the timer fires.
    QPointer<QMovie> guardedMovie(movie);
    QMovie::MovieState whileShown = QMovie::NotRunning;
    // After 50 ms, while exec is running, the lambda records the movie state and deletes the
    // dialog, and that deletion ends exec. whileShown is captured by reference, which is sound
    // because the lambda runs before this function returns.
    QTimer::singleShot(50, qApp, [dialog, guardedMovie, &whileShown] {
        if (guardedMovie)
            whileShown = guardedMovie->state();
        delete dialog.data();
    });
    dialog->exec();
    QVERIFY(dialog.isNull());
    QCOMPARE(whileShown, QMovie::Running);
}

void TestCustFeedbackDialogs::userCannotDismissARunningTask_data()
{
    QTest::addColumn<QString>("kind");

    QTest::newRow("loading") << "loading";
    QTest::newRow("mask") << "mask";
}

void TestCustFeedbackDialogs::userCannotDismissARunningTask()
{
    QFETCH(QString, kind);

    QWidget parent;
    parent.resize(400, 300);
    // The unique_ptr is declared after the parent, so it deletes the dialog first, and the parent
    // does not delete the dialog a second time.
    std::unique_ptr<QDialog> dialog;
    if (kind == QLatin1String("mask"))
        dialog.reset(new CustMaskDialog(&parent, QStringLiteral("restore tavo config ......")));
    else
        dialog.reset(new CustLoadingDialog(&parent, QStringLiteral("configuration replacing")));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));

    // Escape would normally reject a QDialog. Here the dialog must stay visible with a result of
    // 0.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->result(), 0);
}

void TestCustFeedbackDialogs::ownerCanClose()
{
    CustLoadingDialog dialog(nullptr, QStringLiteral("configuration replacing"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Closing from code still works, which is how the owner ends the dialog.
    QVERIFY(dialog.close());
    QVERIFY(!dialog.isVisible());
}

void TestCustFeedbackDialogs::maskCoversThePageStack()
{
    MainWindowStandIn main;
    QVERIFY(QTest::qWaitForWindowExposed(&main.window));
    CustMaskDialog mask(&main.window, QStringLiteral("restore tavo config ......"));

    // The mask takes the page stack's size and global position and has no inner frame.
    QCOMPARE(mask.size(), main.pages->size());
    QCOMPARE(mask.pos(), main.pages->mapToGlobal(QPoint(0, 0)));
    QVERIFY(!mask.innerFrame());

    mask.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mask));
    QCOMPARE(mask.geometry(), QRect(main.pages->mapToGlobal(QPoint(0, 0)), main.pages->size()));
    auto *box = mask.findChild<QWidget *>(QStringLiteral("maskBox"));
    // The 292 x 122 box sits at the centre of the mask.
    QCOMPARE(box->size(), QSize(292, 122));
    QCOMPARE(box->geometry().center(), mask.rect().center());
    QCOMPARE(mask.findChild<QLabel *>(QStringLiteral("loadingText"))->text(),
             QStringLiteral("restore tavo config ......"));
}

void TestCustFeedbackDialogs::maskWithoutPageStack()
{
    {
        // The inner scope destroys the mask before its parent. With a parent but no page stack,
        // the mask takes the parent's size, 640 x 480; with no parent at all it falls back to 302
        // x 132.
        QWidget parent;
        parent.resize(640, 480);
        CustMaskDialog mask(&parent, QStringLiteral("x"));
        QCOMPARE(mask.size(), QSize(640, 480));
    }
    CustMaskDialog mask(nullptr, QStringLiteral("x"));
    QCOMPARE(mask.size(), QSize(302, 132));
}

void TestCustFeedbackDialogs::maskPaintsItsVeil()
{
    MainWindowStandIn main;
    CustMaskDialog mask(&main.window, QStringLiteral("restore tavo config ......"));
    mask.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mask));

    const QImage image = mask.grab().toImage();
    // A see-through black veil (alpha 0.4) around a white box.
    const QColor veil = image.pixelColor(3, 3);
    QCOMPARE(veil.red(), 0);
    QVERIFY2(qAbs(veil.alpha() - 102) <= 2, qPrintable(QString::number(veil.alpha())));
    // A point 20 px right of and 8 px below the box's top-left corner lies inside the white box.
    const QPoint boxPoint = mask.findChild<QWidget *>(QStringLiteral("maskBox"))->geometry().topLeft() + QPoint(20, 8);
    QCOMPARE(image.pixelColor(boxPoint), QColor(Qt::white));
}

void TestCustFeedbackDialogs::opaqueWithoutTranslucency_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QColor>("panel");

    // The toast panel is grey; every other kind has a white panel.
    QTest::newRow("toast") << "toast" << QColor(0x6f, 0x6f, 0x6f);
    QTest::newRow("message") << "message" << QColor(Qt::white);
    QTest::newRow("loading") << "loading" << QColor(Qt::white);
    QTest::newRow("confirm") << "confirm" << QColor(Qt::white);
}

void TestCustFeedbackDialogs::opaqueWithoutTranslucency()
{
    QFETCH(QString, kind);
    QFETCH(QColor, panel);

    // The OpaqueWindows object is held for the whole test, so the dialog is built without
    // translucency, as the isTranslucent check confirms.
    const OpaqueWindows opaque;
    MainWindowStandIn main;
    std::unique_ptr<CustDialog> dialog(factoryFor(kind)(&main.window, QStringLiteral("text")));
    QVERIFY(!dialog->isTranslucent());
    QVERIFY(!dialog->testAttribute(Qt::WA_TranslucentBackground));
    // The panel fills the window, without shadow; the size and place are
    // those of the see-through dialog.
    QCOMPARE(dialog->innerFrame()->geometry(), dialog->rect());
    QVERIFY(!dialog->innerFrame()->graphicsEffect());
    // Placement is the same as in the translucent case, centred over the 920 x 586 stack at (110,
    // 120).
    QCOMPARE(dialog->pos(), QPoint(110 + (920 - dialog->width()) / 2, 120 + (586 - dialog->height()) / 2));

    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    const QImage image = dialog->grab().toImage();
    // Every corner shows the grey edge, the panel starts right inside it.
    for (const QPoint corner : {QPoint(0, 0), QPoint(image.width() - 1, 0), QPoint(0, image.height() - 1),
                                QPoint(image.width() - 1, image.height() - 1)})
        QCOMPARE(image.pixelColor(corner), QColor(0xc8, 0xc8, 0xc8));
    QCOMPARE(image.pixelColor(2, 2), panel);
}

void TestCustFeedbackDialogs::maskDimsAPictureOfThePagesWithoutTranslucency()
{
    const OpaqueWindows opaque;
    MainWindowStandIn main;
    auto *page = new QWidget(main.pages);
    page->setStyleSheet(QStringLiteral("background:#ffffff;"));
    page->setAttribute(Qt::WA_StyledBackground);
    main.pages->addWidget(page);
    QVERIFY(QTest::qWaitForWindowExposed(&main.window));

    CustMaskDialog mask(&main.window, QStringLiteral("restore tavo config ......"));
    QVERIFY(!mask.testAttribute(Qt::WA_TranslucentBackground));
    // Dividing by the device pixel ratio gives the logical size: 1840 x 1172 at a ratio of 2
    // becomes 920 x 586.
    QCOMPARE(mask.backdrop().size() / mask.backdrop().devicePixelRatio(), main.pages->size());
    mask.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mask));

    // The white page seen through the black veil at 0.4: 255 * 0.6.
    const QImage image = mask.grab().toImage();
    const QColor dimmed = image.pixelColor(3, 3);
    // The result is opaque: the dimming is painted into the picture instead of being blended by
    // the window system.
    QCOMPARE(dimmed.alpha(), 255);
    for (const int channel : {dimmed.red(), dimmed.green(), dimmed.blue()})
        QVERIFY2(qAbs(channel - 153) <= 2, qPrintable(QString::number(channel)));
    const QPoint boxPoint = mask.findChild<QWidget *>(QStringLiteral("maskBox"))->geometry().topLeft() + QPoint(20, 8);
    QCOMPARE(image.pixelColor(boxPoint), QColor(Qt::white));
}

void TestCustFeedbackDialogs::maskPictureShowsThePagesAsTheWindowDoes()
{
    // The picture is taken from what the window has painted: it is the
    // pages, not the title above them or the margin around them, and a
    // change still waiting to be painted is in it too.
    const OpaqueWindows opaque;
    MainWindowStandIn main;
    // The dark window background would show up in the picture if the title or the margin around
    // the pages were captured.
    main.window.setStyleSheet(QStringLiteral("QWidget{background:#204060;}"));
    auto *page = new QWidget(main.pages);
    page->setAttribute(Qt::WA_StyledBackground);
    page->setStyleSheet(QStringLiteral("QWidget{background:#ffffff;} QLabel{color:#333333;}"));
    auto *label = new QLabel(QStringLiteral("恢复出厂设置中···"), page);
    label->move(0, 0);
    main.pages->addWidget(page);
    QVERIFY(QTest::qWaitForWindowExposed(&main.window));
    // The short wait lets pending paints finish before the first picture is taken.
    QTest::qWait(50);

    // Converting to RGB32 drops alpha, so only the colour channels are compared.
    const auto rgb = [](const QPixmap &pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_RGB32); };
    // Pixels that differ from the pages painted anew by more than the
    // smoothing of the text (drawn on an opaque window, or on a see-through
    // picture) can explain.
    const auto differences = [&rgb](const QImage &picture, QWidget *pages) {
        // A size mismatch returns -1. Otherwise a pixel counts as different when any channel
        // differs by more than 8.
        const QImage fresh = rgb(pages->grab());
        if (fresh.size() != picture.size())
            return -1;
        int count = 0;
        for (int y = 0; y < fresh.height(); ++y) {
            for (int x = 0; x < fresh.width(); ++x) {
                const QColor a = fresh.pixelColor(x, y);
                const QColor b = picture.pixelColor(x, y);
                count +=
                    qMax(qAbs(a.red() - b.red()), qMax(qAbs(a.green() - b.green()), qAbs(a.blue() - b.blue()))) > 8;
            }
        }
        return count;
    };
    const QImage painted = rgb(CustMaskDialog::pictureOf(main.pages));
    QCOMPARE(painted.size(), main.pages->size());
    QCOMPARE(differences(painted, main.pages), 0);
    // The bottom-right pixel comes from the white page, not from the window background.
    QCOMPARE(painted.pixelColor(painted.width() - 1, painted.height() - 1), QColor(Qt::white));

    // The picture is taken right after the style change, with no wait, so it must already include
    // the change that has not yet been painted.
    page->setStyleSheet(QStringLiteral("QWidget{background:#ff8000;} QLabel{color:#333333;}"));
    const QImage changed = rgb(CustMaskDialog::pictureOf(main.pages));
    QCOMPARE(changed.pixelColor(changed.width() - 1, changed.height() - 1), QColor(0xff, 0x80, 0x00));
    QCOMPARE(differences(changed, main.pages), 0);
}

QTEST_MAIN(TestCustFeedbackDialogs)
#include "tst_custfeedbackdialogs.moc"
