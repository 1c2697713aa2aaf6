/*
 * Qt Test cases for the click label, the icon and border buttons and the custom line edit. Each
 * slot builds its own widgets, drives them with synthetic mouse presses, hover events from the
 * TestInput helpers or focus changes, and then checks either the signals caught by QSignalSpy or
 * what the widget shows: style sheets, child pixmaps, sizes, cursors and policies. Data-driven
 * slots pair with a matching _data function, and QTest runs the body once per row. Mouse buttons
 * travel through the rows as int and are cast back to Qt::MouseButton. No state is shared between
 * slots.
 */
#include "tests/support/testinput.h"
#include "ui/controls/custborderbutton.h"
#include "ui/controls/custclicklabel.h"
#include "ui/controls/custiconbutton.h"
#include "ui/controls/custlineedit.h"

#include <QLabel>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

// QTest runs each private slot as a test function, and a slot named X_data supplies the rows for
// X.
class TestCustControls : public QObject
{
    Q_OBJECT

private slots:
    void clickLabelClicksOnRelease_data();
    void clickLabelClicksOnRelease();
    void clickLabelReportsHover();
    void focusedClickLabelLooksLikeAPlainLabel();

    void buttonsClickAtPress_data();
    void buttonsClickAtPress();
    void iconButtonLooks_data();
    void iconButtonLooks();
    void borderButtonLooks();

    void lineEditReportsFocusChanges();
    void lineEditHasNoContextMenu();
};

void TestCustControls::clickLabelClicksOnRelease_data()
{
    // The button is kept as an int in the row and cast back to Qt::MouseButton in the test body.
    QTest::addColumn<int>("buttonValue");

    QTest::newRow("left button") << int(Qt::LeftButton);
    QTest::newRow("right button") << int(Qt::RightButton);
}

void TestCustControls::clickLabelClicksOnRelease()
{
    QFETCH(int, buttonValue);
    const auto button = Qt::MouseButton(buttonValue);

    CustClickLabel label;
    // The label needs a size so that the point (10, 10) used below falls inside it.
    label.resize(40, 20);
    QSignalSpy clicked(&label, &CustClickLabel::clicked);

    // A press alone must not emit; the click arrives only with the release, for the left and the
    // right button alike.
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

    // Entering emits sigShow once and leaving emits sigHide once, and hovering never counts as a
    // click.
    TestInput::sendEnter(&label);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(hidden.count(), 0);

    TestInput::sendLeave(&label);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(hidden.count(), 1);
    QCOMPARE(clicked.count(), 0);
}

namespace {

// A null expected image, for example from a resource that fails to load, returns false, so a null
// shown pixmap cannot match a null image and pass.
bool samePicture(const QPixmap &shown, const QString &path)
{
    const QImage expected = QPixmap(path).toImage();
    return !expected.isNull() && shown.toImage() == expected;
}

// The caller owns the returned widget. Any kind other than "icon" gives a border button, and 10 is
// the font size the icon button gets.
QWidget *makeButton(const QString &kind)
{
    if (kind == QLatin1String("icon"))
        return new CustIconButton(nullptr, QStringLiteral(":/img/icon-tishi"), QStringLiteral("reset config"), 10);
    return new CustBorderButton(nullptr, QStringLiteral(":/img/icon-more"), QStringLiteral("more"));
}

} // namespace

void TestCustControls::buttonsClickAtPress_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("buttonValue");

    QTest::newRow("icon button, left") << "icon" << int(Qt::LeftButton);
    QTest::newRow("icon button, right") << "icon" << int(Qt::RightButton);
    QTest::newRow("border button, left") << "border" << int(Qt::LeftButton);
    QTest::newRow("border button, right") << "border" << int(Qt::RightButton);
}

void TestCustControls::buttonsClickAtPress()
{
    QFETCH(QString, kind);
    QFETCH(int, buttonValue);

    // The button has no parent, so the unique_ptr is its only owner.
    std::unique_ptr<QWidget> button(makeButton(kind));
    // This grows the button to at least 40 x 20, so the press point (5, 5) lies inside even when
    // the size hint is smaller.
    button->resize(button->sizeHint().expandedTo(QSize(40, 20)));
    std::unique_ptr<QSignalSpy> spy;
    // A spy needs the signal of the concrete class, so the type picks which one to build.
    // QSignalSpy is a QObject and cannot be copied, which is why it is held through a pointer.
    if (auto *icon = qobject_cast<CustIconButton *>(button.get()))
        spy = std::make_unique<QSignalSpy>(icon, &CustIconButton::clicked);
    else
        spy = std::make_unique<QSignalSpy>(qobject_cast<CustBorderButton *>(button.get()), &CustBorderButton::clicked);
    QSignalSpy &clicked = *spy;
    // Both button kinds show the pointing-hand cursor.
    QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);

    // The click comes with the press, before the release.
    QTest::mousePress(button.get(), Qt::MouseButton(buttonValue), Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(clicked.count(), 1);
    // The release must not add a second click.
    QTest::mouseRelease(button.get(), Qt::MouseButton(buttonValue), Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(clicked.count(), 1);
}

void TestCustControls::iconButtonLooks_data()
{
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<QString>("icon");

    // The rows differ in both font size and icon, so a hard-coded size or picture would fail one
    // of them.
    QTest::newRow("reset config, 10px") << 10 << ":/img/icon-tishi";
    QTest::newRow("about, 14px") << 14 << ":/img/img-about";
}

void TestCustControls::iconButtonLooks()
{
    QFETCH(int, fontSize);
    QFETCH(QString, icon);

    // The two pictures differ, or the comparisons below prove nothing.
    QVERIFY(QPixmap(icon).toImage() != QPixmap(icon + QLatin1String("-selected")).toImage());
    CustIconButton button(nullptr, icon, QStringLiteral("text"), fontSize);
    // The children are found by their object names "icon" and "text", which the button is expected
    // to set.
    auto *iconLabel = button.findChild<QLabel *>(QStringLiteral("icon"));
    auto *textLabel = button.findChild<QLabel *>(QStringLiteral("text"));
    QCOMPARE(textLabel->text(), QStringLiteral("text"));
    QCOMPARE(button.sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    QCOMPARE(button.sizePolicy().verticalPolicy(), QSizePolicy::Preferred);

    // Only the colour differs between the two sheets. For the 14 px row they read "font-size:14px"
    // with #555555 at rest and #0bcdff on hover.
    const QString resting =
        QStringLiteral("QLabel{font-size:%1px;font-family:Microsoft YaHei;color:#555555;}").arg(fontSize);
    const QString hovered =
        QStringLiteral("QLabel{font-size:%1px;font-family:Microsoft YaHei;color:#0bcdff;}").arg(fontSize);
    QCOMPARE(textLabel->styleSheet(), resting);
    QVERIFY(samePicture(iconLabel->pixmap(Qt::ReturnByValue), icon));

    // Hover swaps in the "-selected" picture and the hover colour, and leaving restores both.
    TestInput::sendEnter(&button);
    QCOMPARE(textLabel->styleSheet(), hovered);
    QVERIFY(samePicture(iconLabel->pixmap(Qt::ReturnByValue), icon + QLatin1String("-selected")));

    TestInput::sendLeave(&button);
    QCOMPARE(textLabel->styleSheet(), resting);
    QVERIFY(samePicture(iconLabel->pixmap(Qt::ReturnByValue), icon));
}

void TestCustControls::borderButtonLooks()
{
    const QString icon = QStringLiteral(":/img/btn-built");
    QVERIFY(QPixmap(icon).toImage() != QPixmap(icon + QLatin1String("-selected")).toImage());
    CustBorderButton button(nullptr, icon, QStringLiteral("built-in"));
    auto *iconLabel = button.findChild<QLabel *>(QStringLiteral("icon"));
    auto *textLabel = button.findChild<QLabel *>(QStringLiteral("text"));
    // The border button has a fixed 120 x 28 size and a 16 x 16 icon. WA_StyledBackground lets the
    // QWidget style-sheet border paint on a plain widget.
    QCOMPARE(button.size(), QSize(120, 28));
    QCOMPARE(iconLabel->size(), QSize(16, 16));
    QVERIFY(button.testAttribute(Qt::WA_StyledBackground));

    const QString resting =
        QStringLiteral("QWidget{border:1px solid #b5b5b5;border-radius:4px;background:transparent;}");
    QCOMPARE(button.styleSheet(), resting);
    // The text sheet is only searched for the colour, so its other properties may change without
    // breaking this check.
    QVERIFY(textLabel->styleSheet().contains(QLatin1String("color:#333333")));
    QVERIFY(samePicture(iconLabel->pixmap(Qt::ReturnByValue), icon));

    TestInput::sendEnter(&button);
    QCOMPARE(button.styleSheet(),
             QStringLiteral("QWidget{border:1px solid #0bcdff;border-radius:4px;background:transparent;}"));
    QVERIFY(textLabel->styleSheet().contains(QLatin1String("color:#0bcdff")));
    QVERIFY(samePicture(iconLabel->pixmap(Qt::ReturnByValue), icon + QLatin1String("-selected")));

    TestInput::sendLeave(&button);
    QCOMPARE(button.styleSheet(), resting);
    QVERIFY(textLabel->styleSheet().contains(QLatin1String("color:#333333")));
    QVERIFY(samePicture(iconLabel->pixmap(Qt::ReturnByValue), icon));
}

void TestCustControls::lineEditReportsFocusChanges()
{
    // A real, active window is needed because focus-in and focus-out events go only to widgets in
    // the active window.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new CustLineEdit(&window);
    auto *other = new QLineEdit(&window);
    layout->addWidget(edit);
    layout->addWidget(other);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Focus starts on the other edit so that the edit's own setFocus below is a real change. The
    // spies are made afterwards, so this initial move is not counted.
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
// A click label reached with Tab, focused or not, draws its text where a
// label that takes no focus draws it (QLabel alone draws it lower once the
// label may take the focus, clipped in a label as high as its font).
void TestCustControls::focusedClickLabelLooksLikeAPlainLabel()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *plain = new QLabel(&window);
    auto *link = new CustClickLabel(&window);
    // Both labels get identical text, size, alignment and sheet, so any difference in their
    // pictures comes from the label class alone.
    for (QLabel *label : {plain, static_cast<QLabel *>(link)}) {
        label->setText(QStringLiteral("如何连接？"));
        label->setFixedSize(90, 14);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("QLabel{background:white;color:#00b3e2;font-size:14px;}"));
        layout->addWidget(label);
    }
    // If the click label could not take Tab focus, the focused comparison below would prove
    // nothing.
    QVERIFY(link->focusPolicy() & Qt::TabFocus);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage expected = plain->grab().toImage();
    QCOMPARE(link->grab().toImage(), expected);
    // The window is activated so that setFocus takes effect; QTRY_VERIFY then waits for the focus
    // to arrive before the second grab.
    QApplication::setActiveWindow(&window);
    link->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(link->hasFocus());
    QCOMPARE(link->grab().toImage(), expected);
}

#include "tst_custcontrols.moc"
