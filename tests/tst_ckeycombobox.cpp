/*
 * Exercises CKeyComboBox, a combo box holding sixteen modifier combinations, as a Qt Test case
 * that runs against a TestEnvironment whose catalog is installed once in initTestCase. Each slot
 * builds its own box. The data-driven slots feed item rows and setCKey cases through QFETCH. The
 * other slots show the box in a window to drive it by keys, the wheel and popup calls, and watch
 * cKeyChanged and listClosed with signal spies. itemTextsWithoutCatalog removes the catalog just
 * long enough to build one box, then restores it before its checks, so later slots see the catalog
 * again.
 */
#include "tests/support/opaquewindows.h"
#include "tests/support/testenvironment.h"
#include "ui/editor/ckeycombobox.h"

#include <QAbstractItemView>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

// The Mac-mode modifier list: its items, their values, setCKey, the wheel
// and the popup that drops below the box.
class TestCKeyComboBox : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every other slot, and a failed check here skips the whole case. The item
    // texts depend on the catalog, as itemTextsWithoutCatalog shows.
    void initTestCase();

    void items_data();
    void items();
    void itemTextsWithoutCatalog();
    void setCKeySelectsFirstMatch_data();
    void setCKeySelectsFirstMatch();
    void userChoiceReportsValue();
    void wheelDoesNotChangeSelection();
    void boxesShareItemsNotChoices();
    void popupDropsTwoPixelsAndShowsOpenLook();
    void popupOpaqueWithoutTranslucency_data();
    void popupOpaqueWithoutTranslucency();
    void listMadeWhenFirstOpened_data();
    void listMadeWhenFirstOpened();

private:
    // Shared by all slots. itemTextsWithoutCatalog takes its catalog away and puts it back before
    // comparing anything.
    TestEnvironment m_env;
};

void TestCKeyComboBox::initTestCase()
{
    QVERIFY(m_env.isValid());
    QVERIFY(m_env.installCatalog());
}

// One row per item, in list order: a row's index is its position in the array, so moving a row
// changes which index is checked. Values are sums of Ctrl 1, Shift 2, Alt 4 and CMD 8, and the
// items are ordered by how many modifiers they hold. For example, "Ctrl CMD" sits at index 7 with
// 1 + 8 = 9.
void TestCKeyComboBox::items_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    const struct
    {
        const char *name;
        int value;
        const char *text;
    } rows[] = {
        {"none", 0, "-"},
        {"Ctrl", 1, "⌃"},
        {"Shift", 2, "⇧"},
        {"Alt", 4, "⌥"},
        {"CMD", 8, "⌘"},
        {"Ctrl Shift", 3, "⌃⇧"},
        {"Ctrl Alt", 5, "⌃⌥"},
        {"Ctrl CMD", 9, "⌃⌘"},
        {"Shift Alt", 6, "⇧⌥"},
        {"Shift CMD", 10, "⇧⌘"},
        {"Alt CMD", 12, "⌥⌘"},
        {"Ctrl Shift Alt", 7, "⌃⇧⌥"},
        {"Ctrl Shift CMD", 11, "⌃⇧⌘"},
        {"Ctrl Alt CMD", 13, "⌃⌥⌘"},
        {"Shift Alt CMD", 14, "⇧⌥⌘"},
        {"all four", 15, "⌃⇧⌥⌘"},
    };
    // Post-incremented, so the first row gets index 0 and the last gets 15.
    int index = 0;
    for (const auto &row : rows)
        QTest::newRow(row.name) << index++ << row.value << QString::fromUtf8(row.text);
}

// A fresh box per row, so the count of 16 is checked each time; cKeyAt is cast to int to match the
// int column.
void TestCKeyComboBox::items()
{
    QFETCH(int, index);
    QFETCH(int, value);
    QFETCH(QString, text);

    CKeyComboBox box;
    QCOMPARE(box.count(), 16);
    QCOMPARE(box.itemText(index), text);
    QCOMPARE(int(box.cKeyAt(index)), value);
}

// A box built while the catalog is absent keeps plain texts even though the catalog is back before
// they are read. Index 7 (Ctrl CMD, value 9) reads "CtrlCMD", and the box then measures 116 by 32.
void TestCKeyComboBox::itemTextsWithoutCatalog()
{
    m_env.removeCatalog();
    CKeyComboBox box;
    // Reinstalled before the comparisons, so a failing QCOMPARE cannot leave later slots without
    // the catalog.
    QVERIFY(m_env.installCatalog());
    QCOMPARE(box.itemText(0), QStringLiteral("-"));
    QCOMPARE(box.itemText(7), QStringLiteral("CtrlCMD"));
    QCOMPARE(box.itemText(15), QStringLiteral("CtrlShiftAltCMD"));
    QCOMPARE(box.size(), QSize(116, 32));
}

void TestCKeyComboBox::setCKeySelectsFirstMatch_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("cKey");
    QTest::addColumn<int>("index");
    // Rows with -1 require that setCKey leaves cKeyChanged silent.
    QTest::addColumn<int>("emitted"); // -1: nothing emitted

    // Shift Alt is 2 + 4 = 6, found at index 8 in the order used by items_data.
    QTest::newRow("Shift Alt from none") << 0 << 6 << 8 << 6;
    QTest::newRow("Ctrl CMD from none") << 0 << 9 << 7 << 9;
    // Index 8 already holds 6, so the selection stays and nothing is reported.
    QTest::newRow("the value already selected emits nothing") << 8 << 6 << 8 << -1;
    // No item has value 16, since values run from 0 to 15, so the box goes to index 0 and, coming
    // from index 15, reports 0.
    QTest::newRow("an unknown value falls back to none") << 15 << 16 << 0 << 0;
    QTest::newRow("none while none is selected") << 0 << 0 << 0 << -1;
}

// The spy is made after setCurrentIndex(start), so only what setCKey emits is counted. The emitted
// value is read back as a ushort from the first argument of the single emission.
void TestCKeyComboBox::setCKeySelectsFirstMatch()
{
    QFETCH(int, start);
    QFETCH(int, cKey);
    QFETCH(int, index);
    QFETCH(int, emitted);

    CKeyComboBox box;
    box.setCurrentIndex(start);
    QSignalSpy changed(&box, &CKeyComboBox::cKeyChanged);
    box.setCKey(ushort(cKey));
    QCOMPARE(box.currentIndex(), index);
    if (emitted < 0) {
        QVERIFY(changed.isEmpty());
    } else {
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<ushort>(), ushort(emitted));
    }
}

// The window must be shown and exposed so key clicks reach the focused box. Two Down keys from
// index 0 move it to 1 and then 2, and each move emits once; the last emission carries 2, the
// value of Shift at index 2.
void TestCKeyComboBox::userChoiceReportsValue()
{
    QWidget window;
    auto *box = new CKeyComboBox(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box->setFocus();
    QSignalSpy changed(box, &CKeyComboBox::cKeyChanged);
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->currentIndex(), 2);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().at(0).value<ushort>(), ushort(2));
}

// Three one-notch wheel events (angle delta of ±120), sent straight to the box centre, must
// neither move it off index 5 nor emit anything.
void TestCKeyComboBox::wheelDoesNotChangeSelection()
{
    QWidget window;
    auto *box = new CKeyComboBox(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box->setCurrentIndex(5);
    QSignalSpy changed(box, &CKeyComboBox::cKeyChanged);

    const QPoint centre = box->rect().center();
    for (int delta : {-120, 120, -120}) {
        QWheelEvent wheel(centre, box->mapToGlobal(centre), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
        // Left to the widgets behind, so a surrounding list still scrolls.
        QVERIFY(!wheel.isAccepted());
    }
    QCOMPARE(box->currentIndex(), 5);
    QVERIFY(changed.isEmpty());
}

// Both boxes return the same model pointer, yet each keeps its own current index. first.setCKey(4)
// emits once, and moving second to its last index gives 15 without touching first. kItemCount must
// equal the item count.
void TestCKeyComboBox::boxesShareItemsNotChoices()
{
    CKeyComboBox first;
    CKeyComboBox second;
    QCOMPARE(first.model(), second.model());
    QSignalSpy firstChanged(&first, &CKeyComboBox::cKeyChanged);

    first.setCKey(4);
    second.setCKey(8);
    second.setCurrentIndex(second.count() - 1);
    QCOMPARE(first.currentCKey(), ushort(4));
    QCOMPARE(second.currentCKey(), ushort(15));
    QCOMPARE(firstChanged.count(), 1);
    QCOMPARE(first.count(), int(CKeyComboBox::kItemCount));

    // A box going away leaves the others their items.
    {
        // Built and destroyed inside the block, so any teardown of the shared items happens before
        // first is read again.
        CKeyComboBox third;
        third.setCKey(2);
    }
    QCOMPARE(first.count(), int(CKeyComboBox::kItemCount));
    // Index 3 holds Alt, value 4, which is what first was set to.
    QCOMPARE(first.currentText(), first.itemText(3));
}

// Measures the gap from each box's top to its popup's top. The CKeyComboBox popup must sit exactly
// 2 px lower than that of a plain QComboBox given the same items, size and style sheet. Also
// checks that the sheet's border colour changes while open and returns after closing, and that the
// popup starts at or below the box's bottom edge.
void TestCKeyComboBox::popupDropsTwoPixelsAndShowsOpenLook()
{
    // The same box without the drop, for comparison.
    QWidget window;
    window.resize(400, 400);
    auto *layout = new QVBoxLayout(&window);
    auto *box = new CKeyComboBox(&window);
    // Both boxes get the same fixed size, so only the drop can differ between them.
    box->setFixedSize(96, 20);
    auto *plain = new QComboBox(&window);
    plain->setFixedSize(96, 20);
    for (int i = 0; i < box->count(); ++i)
        plain->addItem(box->itemText(i));
    layout->addWidget(box);
    layout->addWidget(plain);
    // The stretch holds both boxes at their fixed height at the top of the 400 px window.
    layout->addStretch();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The closed-look border colour is present before the popup has ever opened.
    QVERIFY(box->styleSheet().contains(QStringLiteral("#b5b5b5")));
    box->showPopup();
    QTRY_VERIFY(box->view()->isVisible());
    QWidget *popup = box->view()->window();
    const int boxDrop = popup->geometry().top() - box->mapToGlobal(QPoint(0, 0)).y();
    QVERIFY(box->styleSheet().contains(QStringLiteral("border:1px solid #0bcdff")));
    QVERIFY(popup->geometry().top() >= box->mapToGlobal(QPoint(0, box->height())).y());

    box->hidePopup();
    QTRY_VERIFY(!box->view()->isVisible());
    QVERIFY(box->styleSheet().contains(QStringLiteral("border:1px solid #b5b5b5")));

    // The closed box's sheet, its list's rules included now that it has one.
    plain->setStyleSheet(box->styleSheet());
    plain->showPopup();
    QTRY_VERIFY(plain->view()->isVisible());
    const int plainDrop = plain->view()->window()->geometry().top() - plain->mapToGlobal(QPoint(0, 0)).y();
    plain->hidePopup();
    // plainDrop comes from a box that carries the same sheet, so the 2 px difference cannot come
    // from styling.
    QCOMPARE(boxDrop, plainDrop + 2);
}

void TestCKeyComboBox::popupOpaqueWithoutTranslucency_data()
{
    QTest::addColumn<bool>("translucent");

    QTest::newRow("see-through") << true;
    QTest::newRow("opaque") << false;
}

// The opaque row builds an OpaqueWindows before the box exists and keeps it until the slot
// returns, after hidePopup. hasTranslucentList, the popup's translucent-background attribute and a
// graphics effect on the view must all follow the row's flag. The popup is frameless in both rows.
void TestCKeyComboBox::popupOpaqueWithoutTranslucency()
{
    QFETCH(bool, translucent);

    // Stays null in the see-through row, so nothing is built there.
    std::unique_ptr<OpaqueWindows> opaque;
    if (!translucent)
        opaque = std::make_unique<OpaqueWindows>();
    QWidget window;
    auto *box = new CKeyComboBox(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box->showPopup();
    QTRY_VERIFY(box->view()->isVisible());
    QWidget *popup = box->view()->window();
    QCOMPARE(box->hasTranslucentList(), translucent);
    QCOMPARE(popup->testAttribute(Qt::WA_TranslucentBackground), translucent);
    QCOMPARE(box->view()->graphicsEffect() != nullptr, translucent);
    // Rounded corners only where the window around them is clear.
    QVERIFY(box->styleSheet().contains(translucent ? QStringLiteral("border-radius:4px;padding-top")
                                                   : QStringLiteral("border-radius:0px;padding-top")));
    // Checked in both rows: the translucency choice does not change the window flags.
    QVERIFY(popup->windowFlags().testFlag(Qt::Popup));
    QVERIFY(popup->windowFlags().testFlag(Qt::FramelessWindowHint));
    box->hidePopup();
}

void TestCKeyComboBox::listMadeWhenFirstOpened_data()
{
    QTest::addColumn<bool>("letterTypedFirst");

    QTest::newRow("opened at once") << false;
    // Typing on the closed box searches its items through a default list
    // that the combo box makes for it.
    QTest::newRow("letter typed on the closed box first") << true;
}

// The box must make no QAbstractItemView child until showPopup, even after being shown, restyled
// and given a value. Once opened, it has exactly one view with kItemCount rows in both rows of
// data. Hiding the popup window directly must emit listClosed once and restore the closed-look
// sheet.
void TestCKeyComboBox::listMadeWhenFirstOpened()
{
    QFETCH(bool, letterTypedFirst);

    QWidget window;
    window.setStyleSheet(QStringLiteral("QWidget{background:#f8f8f8;}"));
    auto *box = new CKeyComboBox(&window);
    box->setFixedSize(96, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Shown, styled and restyled, the box has no list yet.
    box->setStyleSheet(box->styleSheet() + QLatin1Char(' '));
    box->setCKey(4);
    QVERIFY(box->findChildren<QAbstractItemView *>().isEmpty());
    // setCKey(4) selects Alt, index 3, shown as ⌥.
    QCOMPARE(box->currentText(), QStringLiteral("⌥"));

    if (letterTypedFirst) {
        box->setFocus();
        // Typing searches the item texts; index 0's text is "-", so the selection moves there from
        // 3.
        QTest::keyClick(box, Qt::Key_Minus);
        QCOMPARE(box->currentIndex(), 0);
    }

    QSignalSpy closed(box, &CKeyComboBox::listClosed);
    box->showPopup();
    QTRY_VERIFY(box->view()->isVisible());
    QWidget *popup = box->view()->window();
    QVERIFY(popup->windowFlags().testFlag(Qt::FramelessWindowHint));
    // Compared with the box's own answer, so this holds whichever way the platform decides
    // translucency.
    QCOMPARE(popup->testAttribute(Qt::WA_TranslucentBackground), box->hasTranslucentList());
    QCOMPARE(box->findChildren<QAbstractItemView *>().size(), 1);
    QCOMPARE(box->view()->model()->rowCount(), CKeyComboBox::kItemCount);
    // The list is drawn with the box's sheet: items 20 px high.
    QCOMPARE(box->view()->visualRect(box->model()->index(1, 0)).height(), 20);

    // Closed from outside (as when the window loses the focus): reported
    // and back to the closed look.
    popup->hide();
    // The count is 1 although hidePopup was never called.
    QCOMPARE(closed.count(), 1);
    QVERIFY(box->styleSheet().contains(QStringLiteral("border:1px solid #b5b5b5")));
}

// QTEST_MAIN builds an application that supports widgets, which every box here needs.
QTEST_MAIN(TestCKeyComboBox)
#include "tst_ckeycombobox.moc"
