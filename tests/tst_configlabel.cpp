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
        list.setCurrentRow(0);
    }
};

QString backgroundOf(const QWidget *widget)
{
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

private:
    TestEnvironment m_env;
};

void TestConfigLabel::initTestCase()
{
    QVERIFY(m_env.isValid());
}

void TestConfigLabel::startsUnselectedReadOnly()
{
    ConfigLabel row;
    QVERIFY(!row.isSelected());
    QVERIFY(!row.isEditable());
    QVERIFY(!row.nameField()->isEnabled());
    QVERIFY(row.findChild<QLabel *>(QStringLiteral("editIcon"))->isHidden());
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
    QCOMPARE(row.size(), size);
    QCOMPARE(row.minimumSize(), size);
    QCOMPARE(row.maximumSize(), size);
    QCOMPARE(backgroundOf(&row), background);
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

    TestInput::sendEnter(&row);
    QCOMPARE(backgroundOf(&row), hoverBackground);
    // Under the mouse the name is always white, bold, 16px.
    QVERIFY(row.nameField()->styleSheet().contains(QLatin1String("color:#ffffff")));
    QVERIFY(row.nameField()->styleSheet().contains(QLatin1String("font-size:16px")));

    TestInput::sendLeave(&row);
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
    QWidget *target = onNameField ? static_cast<QWidget *>(third->nameField()) : third;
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

    row->focusNameLater();
    // Nothing happens before the event loop turns: a message dialog that is
    // closing would otherwise take the focus back.
    QVERIFY(other->hasFocus());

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
    QCOMPARE(focusOut.count(), 0);

    other->setFocus();
    QCOMPARE(focusOut.count(), 1);
}

void TestConfigLabel::typedNameFollowsTheNameRule()
{
    ConfigLabel row;
    row.setSelected(true);
    row.setEditable(true);

    typeText(row.nameField(), QString::fromUtf8("一二三四五"));
    QCOMPARE(row.text(), QString::fromUtf8("一二三四"));

    row.setText(QString());
    typeText(row.nameField(), QStringLiteral("_x"));
    QCOMPARE(row.text(), QStringLiteral("x"));
}

void TestConfigLabel::textAccessors()
{
    ConfigLabel row;
    row.setText(QStringLiteral("SAI"));
    QCOMPARE(row.text(), QStringLiteral("SAI"));
    QVERIFY(!row.nameField()->hasSelectedText());

    row.setTextAndSelect(QStringLiteral("ZBrush"));
    QCOMPARE(row.text(), QStringLiteral("ZBrush"));
    QCOMPARE(row.nameField()->selectedText(), QStringLiteral("ZBrush"));
}

void TestConfigLabel::toolTipIsTranslated()
{
    QVERIFY(m_env.installCatalog());
    ConfigLabel row;
    QCOMPARE(row.findChild<QLabel *>(QStringLiteral("editIcon"))->toolTip(), QString::fromUtf8("配置名最长限4个汉字"));
    m_env.removeCatalog();
}

QTEST_MAIN(TestConfigLabel)
#include "tst_configlabel.moc"
