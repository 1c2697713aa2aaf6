/*
 * Tests ConfigLabel, a fixed-height list row that holds a name field and an edit icon, across its
 * selected, editable and hover states. RowList and RowOnView set rows up the way the program's
 * lists and editors do: either as item widgets of a QListWidget, or beside a line edit that keeps
 * the focus away from the row. Looks are checked through the background and font rules in the
 * style sheets of the row and of its field, and through grabbed pictures. Behaviour is checked
 * through simulated clicks, typing and focus changes. initTestCase sets the application font
 * before any row is made.
 */
#include "tests/support/testenvironment.h"
#include "tests/support/testinput.h"
#include "ui/controls/configlabel.h"
#include "ui/controls/custlineedit.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {

using TestInput::typeText;

// A list like the configuration lists: each row a ConfigLabel set as the
// item's widget.
struct RowList
{
    QListWidget list;
    QList<ConfigLabel *> rows;

    // Each item's size hint is taken from its row at creation, when the row is unselected.
    explicit RowList(int count)
    {
        list.resize(220, 300);
        for (int i = 0; i < count; ++i) {
            auto *item = new QListWidgetItem(&list);
            auto *row = new ConfigLabel;
            row->setText(QStringLiteral("Config %1").arg(i + 1));
            item->setSizeHint(row->size());
            list.setItemWidget(item, row);
            rows << row;
        }
        // Row 0 starts current, so a later change of the current row shows which row a click
        // reached.
        list.setCurrentRow(0);
    }
};

// A row on view beside a field that holds the keyboard focus, so an
// editable row is not being edited.
struct RowOnView
{
    QWidget window;
    QLineEdit *focusHolder = nullptr;
    ConfigLabel *row = nullptr;

    // The focus goes to the line edit last, after show, so the row's name field does not hold it.
    RowOnView(const QString &name, bool selected, bool editable)
    {
        auto *layout = new QVBoxLayout(&window);
        focusHolder = new QLineEdit(&window);
        row = new ConfigLabel(&window);
        layout->addWidget(focusHolder);
        layout->addWidget(row);
        row->setSelected(selected);
        row->setEditable(editable);
        row->setText(name);
        window.show();
        focusHolder->setFocus();
    }
};

// What a row with that name looks like, in the given state.
QImage pictureOfRow(const QString &name, bool selected, bool editable)
{
    RowOnView view(name, selected, editable);
    // Returns a null image if the window is never exposed; callers check for it.
    if (!QTest::qWaitForWindowExposed(&view.window))
        return QImage();
    // grab renders the row alone, so two pictures are equal only when the row looks the same.
    return view.row->grab().toImage();
}

QString backgroundOf(const QWidget *widget)
{
    // Takes the text between "background:" and the next ';', so "background:#0bcdff;" gives
    // "#0bcdff"; 11 is the length of "background:". With no ';' after it, the negative length
    // makes mid return the rest of the sheet. With no background at all the result is empty.
    const QString style = widget->styleSheet();
    const int start = style.indexOf(QLatin1String("background:"));
    if (start < 0)
        return {};
    const int end = style.indexOf(QLatin1Char(';'), start);
    return style.mid(start + 11, end - start - 11);
}

} // namespace

class TestConfigLabel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void startsUnselectedReadOnly();
    void selectionLooks_data();
    void selectionLooks();
    void editableShowsIconAndEnablesField();
    void hoverLooks_data();
    void hoverLooks();
    void nonEditableClickSelectsTheListRow_data();
    void nonEditableClickSelectsTheListRow();
    void editableClickFocusesAndSelectsName();
    void focusNameLaterWaitsForTheEventLoop();
    void focusOutIsForwarded();
    void typedNameFollowsTheNameRule();
    void textAccessors();
    void toolTipIsTranslated();
    void nameShowsItsBeginning_data();
    void nameShowsItsBeginning();
    void editedNameShowsWhole();
    void firstClickOnTheNameSelectsItAll();

private:
    // Lives for the whole test case; toolTipIsTranslated installs its catalog and then removes it.
    TestEnvironment m_env;
};

void TestConfigLabel::initTestCase()
{
    // The environment must be usable before any row is made.
    QVERIFY(m_env.isValid());
    // The program's font; the rows' style sheets choose sizes and weights.
    QApplication::setFont(QFont(QStringLiteral("Microsoft YaHei"), 10));
}

void TestConfigLabel::startsUnselectedReadOnly()
{
    ConfigLabel row;
    QVERIFY(!row.isSelected());
    QVERIFY(!row.isEditable());
    QVERIFY(!row.nameField()->isEnabled());
    QVERIFY(row.findChild<QLabel *>(QStringLiteral("editIcon"))->isHidden());
    // An unselected row is 148 by 40.
    QCOMPARE(row.size(), QSize(148, 40));
    QVERIFY(row.testAttribute(Qt::WA_StyledBackground));
    QCOMPARE(row.cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(row.nameField()->contextMenuPolicy(), Qt::NoContextMenu);
}

void TestConfigLabel::selectionLooks_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("nameColour");
    QTest::addColumn<QString>("nameFontSize");

    QTest::newRow("selected") << true << QSize(176, 40) << "#0bcdff"
                              << "color:#ffffff"
                              << "font-size:16px";
    QTest::newRow("not selected") << false << QSize(148, 40) << "#b5b5b5"
                                  << "color:#333333"
                                  << "font-size:14px";
}

void TestConfigLabel::selectionLooks()
{
    QFETCH(bool, selected);
    QFETCH(QSize, size);
    QFETCH(QString, background);
    QFETCH(QString, nameColour);
    QFETCH(QString, nameFontSize);

    ConfigLabel row;
    // From the other state, so that each row of the table is a real change.
    row.setSelected(!selected);
    row.setSelected(selected);

    QCOMPARE(row.isSelected(), selected);
    // The size is fixed, with minimum and maximum equal to it: 176 wide when selected, 148 when
    // not.
    QCOMPARE(row.size(), size);
    QCOMPARE(row.minimumSize(), size);
    QCOMPARE(row.maximumSize(), size);
    QCOMPARE(backgroundOf(&row), background);
    // Only the right corners are rounded, with radius 20, which is half the 40-pixel height.
    QVERIFY(row.styleSheet().contains(QLatin1String("border-top-right-radius:20px;border-bottom-right-radius:20px;")));
    QVERIFY(row.nameField()->styleSheet().contains(nameColour));
    QVERIFY(row.nameField()->styleSheet().contains(nameFontSize));
}

void TestConfigLabel::editableShowsIconAndEnablesField()
{
    ConfigLabel row;
    auto *icon = row.findChild<QLabel *>(QStringLiteral("editIcon"));
    row.setSelected(true);
    row.setEditable(true);
    QVERIFY(row.isEditable());
    QVERIFY(row.nameField()->isEnabled());
    // The icon shows only on a row that is both selected and editable.
    QVERIFY(!icon->isHidden());
    QCOMPARE(icon->size(), QSize(24, 24));

    // Unselecting hides the icon; the field stays editable.
    row.setSelected(false);
    QVERIFY(icon->isHidden());
    QVERIFY(row.nameField()->isEnabled());

    row.setEditable(false);
    QVERIFY(!row.nameField()->isEnabled());
    QVERIFY(icon->isHidden());
}

void TestConfigLabel::hoverLooks_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("hoverBackground");
    QTest::addColumn<QString>("restingBackground");
    QTest::addColumn<QString>("restingFontSize");

    QTest::newRow("selected row") << true << "#00b3e2"
                                  << "#0bcdff"
                                  << "font-size:16px";
    QTest::newRow("unselected row") << false << "#6f6f6f"
                                    << "#b5b5b5"
                                    << "font-size:14px";
}

void TestConfigLabel::hoverLooks()
{
    QFETCH(bool, selected);
    QFETCH(QString, hoverBackground);
    QFETCH(QString, restingBackground);
    QFETCH(QString, restingFontSize);

    ConfigLabel row;
    row.setSelected(selected);

    // sendEnter and sendLeave simulate the mouse entering and leaving the row.
    TestInput::sendEnter(&row);
    QCOMPARE(backgroundOf(&row), hoverBackground);
    // Under the mouse the name is always white, bold, 16px.
    QVERIFY(row.nameField()->styleSheet().contains(QLatin1String("color:#ffffff")));
    QVERIFY(row.nameField()->styleSheet().contains(QLatin1String("font-size:16px")));

    TestInput::sendLeave(&row);
    // Leaving brings back the resting background and the font size of the row's state.
    QCOMPARE(backgroundOf(&row), restingBackground);
    QVERIFY(row.nameField()->styleSheet().contains(restingFontSize));
    // Hovering changes only the look, not the size.
    QCOMPARE(row.size(), selected ? QSize(176, 40) : QSize(148, 40));
}

void TestConfigLabel::nonEditableClickSelectsTheListRow_data()
{
    QTest::addColumn<bool>("onNameField");

    QTest::newRow("click on the row's margin") << false;
    QTest::newRow("click on the disabled name field") << true;
}

void TestConfigLabel::nonEditableClickSelectsTheListRow()
{
    QFETCH(bool, onNameField);

    RowList rows(3);
    rows.list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rows.list));
    QCOMPARE(rows.list.currentRow(), 0);

    ConfigLabel *third = rows.rows.at(2);
    // On a non-editable row the name field is disabled, yet a click on it must still move the
    // list's current row.
    QWidget *target = onNameField ? static_cast<QWidget *>(third->nameField()) : third;
    // QPoint(5, 20) is on the row's left margin, at half its 40-pixel height.
    const QPoint pos = onNameField ? third->nameField()->rect().center() : QPoint(5, 20);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, pos);

    QCOMPARE(rows.list.currentRow(), 2);
    QVERIFY(!third->nameField()->hasFocus());
}

void TestConfigLabel::editableClickFocusesAndSelectsName()
{
    RowList rows(2);
    ConfigLabel *second = rows.rows.at(1);
    second->setSelected(true);
    second->setEditable(true);
    second->setText(QStringLiteral("Brush"));
    rows.list.show();
    // Waits for an active window, not just an exposed one, since keyboard focus is only given
    // inside the active window.
    QVERIFY(QTest::qWaitForWindowActive(&rows.list));

    QTest::mouseClick(second, Qt::LeftButton, Qt::NoModifier, QPoint(5, 20));

    QVERIFY(second->nameField()->hasFocus());
    QCOMPARE(second->nameField()->selectedText(), QStringLiteral("Brush"));
    // The row took the click: the list did not move its selection.
    QCOMPARE(rows.list.currentRow(), 0);
}

void TestConfigLabel::focusNameLaterWaitsForTheEventLoop()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *other = new QLineEdit(&window);
    auto *row = new ConfigLabel(&window);
    layout->addWidget(other);
    layout->addWidget(row);
    row->setSelected(true);
    row->setEditable(true);
    row->setText(QString::fromUtf8("画笔"));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QVERIFY(other->hasFocus());

    // Asks for focus and selection, which are deferred until events are processed.
    row->focusNameLater();
    // Nothing happens before the event loop turns: a message dialog that is
    // closing would otherwise take the focus back.
    QVERIFY(other->hasFocus());

    // QTRY_VERIFY runs the event loop until the field has focus or its timeout passes.
    QTRY_VERIFY(row->nameField()->hasFocus());
    QCOMPARE(row->nameField()->selectedText(), QString::fromUtf8("画笔"));
}

void TestConfigLabel::focusOutIsForwarded()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *row = new ConfigLabel(&window);
    auto *other = new QLineEdit(&window);
    layout->addWidget(row);
    layout->addWidget(other);
    row->setEditable(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QSignalSpy focusOut(row, &ConfigLabel::focusOut);
    row->nameField()->setFocus();
    QVERIFY(row->nameField()->hasFocus());
    // Gaining focus emits nothing.
    QCOMPARE(focusOut.count(), 0);

    other->setFocus();
    // Losing the focus to another widget emits exactly once.
    QCOMPARE(focusOut.count(), 1);
}

void TestConfigLabel::typedNameFollowsTheNameRule()
{
    ConfigLabel row;
    row.setSelected(true);
    row.setEditable(true);

    // Five CJK characters are typed; only the first four remain.
    typeText(row.nameField(), QString::fromUtf8("一二三四五"));
    QCOMPARE(row.text(), QString::fromUtf8("一二三四"));

    row.setText(QString());
    // A leading underscore is dropped, leaving x.
    typeText(row.nameField(), QStringLiteral("_x"));
    QCOMPARE(row.text(), QStringLiteral("x"));
}

void TestConfigLabel::textAccessors()
{
    ConfigLabel row;
    row.setText(QStringLiteral("SAI"));
    QCOMPARE(row.text(), QStringLiteral("SAI"));
    // setText leaves nothing selected, while setTextAndSelect selects the whole new text.
    QVERIFY(!row.nameField()->hasSelectedText());

    row.setTextAndSelect(QStringLiteral("ZBrush"));
    QCOMPARE(row.text(), QStringLiteral("ZBrush"));
    QCOMPARE(row.nameField()->selectedText(), QStringLiteral("ZBrush"));
}

void TestConfigLabel::toolTipIsTranslated()
{
    QVERIFY(m_env.installCatalog());
    ConfigLabel row;
    // The catalog's text replaces the English tool tip of the edit icon.
    QCOMPARE(row.findChild<QLabel *>(QStringLiteral("editIcon"))->toolTip(), QString::fromUtf8("配置名最长限4个汉字"));
    m_env.removeCatalog();
}

void TestConfigLabel::nameShowsItsBeginning_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("shortened");

    // Fourteen letters, the most a name holds, are wider than a row.
    const QString longName = QStringLiteral("MyLongConfigNa");
    const QString wideName = QStringLiteral("WWWWWWWWWWWWWW");
    QTest::newRow("long name, list row") << longName << false << false << true;
    QTest::newRow("long name, selected list row") << longName << true << false << true;
    QTest::newRow("wide letters, list row") << wideName << false << false << true;
    QTest::newRow("wide letters, selected list row") << wideName << true << false << true;
    QTest::newRow("wide letters, editor's name row") << wideName << true << true << true;
    // Four CJK characters fit in a row whole.
    QTest::newRow("four Chinese characters") << QString::fromUtf8("一二三四") << false << false << false;
    QTest::newRow("short name") << QStringLiteral("SAI") << false << false << false;
    QTest::newRow("short name, editor's name row") << QStringLiteral("SAI") << true << true << false;
}

void TestConfigLabel::nameShowsItsBeginning()
{
    QFETCH(QString, name);
    QFETCH(bool, selected);
    QFETCH(bool, editable);
    QFETCH(bool, shortened);

    RowOnView view(name, selected, editable);
    QVERIFY(QTest::qWaitForWindowExposed(&view.window));
    const ConfigLabel &row = *view.row;
    // Without focus the field shows its resting, possibly shortened, form.
    QVERIFY(!row.nameField()->hasFocus());

    // The whole name stays the row's text and its tool tip.
    QCOMPARE(row.text(), name);
    // The full name is also the tool tip, so a shortened name can still be read.
    QCOMPARE(row.toolTip(), name);
    QCOMPARE(row.nameField()->cursorPosition(), 0);

    const QString shown = row.nameField()->shownText();
    const QString ellipsis(QChar(0x2026));
    if (shortened) {
        QVERIFY2(shown.endsWith(ellipsis), qPrintable(shown));
        // A shortened name ends with U+2026 and keeps at least three characters before it, all
        // taken from the start of the name.
        QVERIFY2(shown.size() >= 4, qPrintable(shown));
        QVERIFY(name.startsWith(shown.chopped(1)));
    } else {
        QCOMPARE(shown, name);
    }

    // What is seen: another first letter changes the picture; another last
    // letter changes it only when the name's end is in view.
    const QImage picture = pictureOfRow(name, selected, editable);
    QVERIFY(!picture.isNull());
    // The replacement letter differs from the first letter: M, or X when the name starts with M.
    const QChar other = name.at(0) == QLatin1Char('M') ? QLatin1Char('X') : QLatin1Char('M');
    QString otherStart = name;
    otherStart[0] = other;
    QString otherEnd = name;
    otherEnd[otherEnd.size() - 1] = other;
    QVERIFY2(pictureOfRow(otherStart, selected, editable) != picture, "the first letter is not in view");
    // When shortened, the end lies behind the ellipsis, so changing it leaves the picture the
    // same.
    QCOMPARE(pictureOfRow(otherEnd, selected, editable) != picture, !shortened);
}

void TestConfigLabel::editedNameShowsWhole()
{
    const QString name = QStringLiteral("WWWWWWWWWWWWWW");
    RowOnView view(name, true, true);
    QVERIFY(QTest::qWaitForWindowActive(&view.window));
    ConfigLabel *row = view.row;

    // While typing the field is a plain line edit: the whole text, scrolled
    // to the cursor.
    row->nameField()->setFocus();
    // end(false) moves the cursor to the end without selecting anything.
    row->nameField()->end(false);
    QCOMPARE(row->nameField()->shownText(), name);

    // Leaving it shows the beginning again.
    view.focusHolder->setFocus();
    // Losing focus puts the cursor back at 0 and shortens the name again; the text itself is
    // untouched.
    QCOMPARE(row->nameField()->cursorPosition(), 0);
    QVERIFY(row->nameField()->shownText().endsWith(QChar(0x2026)));
    QCOMPARE(row->text(), name);
}

void TestConfigLabel::firstClickOnTheNameSelectsItAll()
{
    RowOnView view(QStringLiteral("Brush"), true, true);
    QVERIFY(QTest::qWaitForWindowActive(&view.window));
    ConfigLabel *row = view.row;
    QVERIFY(!row->nameField()->hasFocus());

    // A click on the name itself, where a plain line edit puts its cursor.
    NameField *field = row->nameField();
    // A quarter of the width falls on the first letters of a short name.
    const QPoint onTheName(field->width() / 4, field->height() / 2);
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, onTheName);
    QVERIFY(field->hasFocus());
    // The click that gives the field focus selects the whole name instead of placing a cursor.
    QCOMPARE(field->selectedText(), QStringLiteral("Brush"));

    // Typing replaces the name.
    QTest::keyClicks(field, QStringLiteral("Ink"));
    QCOMPARE(row->text(), QStringLiteral("Ink"));

    // Once editing, a click places the cursor and selects nothing.
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, onTheName);
    // The field already has focus, so this click only moves the cursor.
    QVERIFY(!field->hasSelectedText());
    QCOMPARE(row->text(), QStringLiteral("Ink"));
}

QTEST_MAIN(TestConfigLabel)
#include "tst_configlabel.moc"
