/*
 * Checks the read-only key display with Qt Test. Each test builds a fresh KeyDisplayItem or
 * KeyDisplayList, and sometimes a KeyConfigList editor to compare against, then reads back label
 * texts, tooltips, slot codes and geometry. Each *_data function feeds rows to the test of the
 * same name, which runs once per row. initTestCase installs the catalog before any test runs, and
 * the expected strings such as 长按 are the texts shown while it is installed. Configurations reach
 * the table only through setConfig, and the fill tests check both the slots a configuration names
 * and every other row.
 */
#include "model/hexcodeconvert.h"
#include "model/slotlayout.h"
#include "tests/support/testenvironment.h"
#include "tests/support/warningcatcher.h"
#include "ui/editor/keyconfigitem.h"
#include "ui/editor/keyconfiglist.h"
#include "ui/pages/keydisplayitem.h"
#include "ui/pages/keydisplaylist.h"
#include "ui/controls/slotcolumn.h"

#include <QLabel>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QtTest>

// The read-only key display: one row's texts, and the table filled from a
// configuration with the same rows as the editor.
class TestKeyDisplay : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every test; a failed QVERIFY here stops the whole run, so no test runs with
    // an invalid environment or a missing catalog.
    void initTestCase();

    void commentIsElidedWithFullToolTip_data();
    void commentIsElidedWithFullToolTip();
    void shortcutInBrackets_data();
    void shortcutInBrackets();

    void sameRowsAsTheEditor();
    void fillsRowsFromConfiguration_data();
    void fillsRowsFromConfiguration();
    void missingSlotLeavesRowUnchanged();
    void styleSheetsParse();
    void tablesUseTheApplicationScrollBar();

private:
    // Lives for the whole run, so what initTestCase sets up stays in place for every test.
    TestEnvironment m_env;
};

void TestKeyDisplay::initTestCase()
{
    QVERIFY(m_env.isValid());
    QVERIFY(m_env.installCatalog());
}

void TestKeyDisplay::commentIsElidedWithFullToolTip_data()
{
    QTest::addColumn<QString>("comment");
    // True when the comment is too wide for the label and must be cut.
    QTest::addColumn<bool>("elided");

    QTest::newRow("short text shown whole") << QStringLiteral("Undo") << false;
    QTest::newRow("empty text") << QString() << false;
    // Wide characters take more pixels each, yet four of them are expected to be shown whole.
    QTest::newRow("four Chinese characters fit") << QStringLiteral("撤销操作") << false;
    QTest::newRow("long text is cut with an ellipsis")
        << QStringLiteral("Toggle the brush size between small and large") << true;
    QTest::newRow("long Chinese text") << QStringLiteral("切换画笔大小并且保存到当前文档里面") << true;
}

// The tooltip always holds the full comment. An elided text must be a non-empty prefix of the
// comment followed by the single ellipsis character U+2026. For the brush-size row a text like
// "Toggle the brush…" passes, while a bare "…" or a reworded text fails. In every row the shown
// text must fit the label's current width, measured with the label's own font.
void TestKeyDisplay::commentIsElidedWithFullToolTip()
{
    QFETCH(QString, comment);
    QFETCH(bool, elided);

    KeyDisplayItem item;
    item.setComment(comment);
    QLabel *label = item.commentLabel();
    QCOMPARE(label->toolTip(), comment);
    if (elided) {
        QVERIFY(label->text() != comment);
        QVERIFY(label->text().endsWith(QChar(0x2026)));
        // chopped(1) drops the ellipsis, leaving the kept part, which must begin the original
        // comment.
        QVERIFY(comment.startsWith(label->text().chopped(1)));
        QVERIFY(!label->text().chopped(1).isEmpty());
    } else {
        QCOMPARE(label->text(), comment);
    }
    // Holds in both branches, so the short rows also prove that the label is wide enough to show
    // them whole.
    QVERIFY(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width());
}

void TestKeyDisplay::shortcutInBrackets_data()
{
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("shown");

    QTest::newRow("empty shortcut shows nothing") << QString() << QString();
    QTest::newRow("Windows notation") << QStringLiteral("Ctrl+Z") << QStringLiteral("【Ctrl+Z】");
    QTest::newRow("Mac notation") << QStringLiteral("⌘Z") << QStringLiteral("【⌘Z】");
}

void TestKeyDisplay::shortcutInBrackets()
{
    QFETCH(QString, shortcut);
    QFETCH(QString, shown);

    KeyDisplayItem item;
    // Seeding an old text shows that setShortcut replaces it; for the empty shortcut the label
    // must end up empty rather than keep "previous".
    item.shortcutLabel()->setText(QStringLiteral("previous"));
    item.setShortcut(shortcut);
    QCOMPARE(item.shortcutLabel()->text(), shown);
}

void TestKeyDisplay::sameRowsAsTheEditor()
{
    KeyDisplayList display;
    KeyConfigList editor;
    // Both tables build their 21 rows on their own, without any configuration.
    QCOMPARE(display.items().size(), 21);
    QCOMPARE(editor.items().size(), 21);

    // Same slot codes in the same order, from the top of the table down.
    QList<quint16> displayCodes;
    QList<quint16> editorCodes;
    // itemMap() maps slot code to row; key(item) looks the code up from the row, so both lists
    // follow items() order.
    for (KeyDisplayItem *item : display.items())
        displayCodes << display.itemMap().key(item);
    for (KeyConfigItem *item : editor.items())
        editorCodes << editor.itemMap().key(item);
    QCOMPARE(displayCodes, editorCodes);
    // The table starts at slot 1 and ends at slot 1539 in both widgets, since the two lists are
    // equal.
    QCOMPARE(displayCodes.first(), quint16(1));
    QCOMPARE(displayCodes.last(), quint16(1539));
    // These codes must be absent from both tables; the failing code is printed as the message.
    for (quint16 hidden : {1025, 1281, 1537, 1793, 2050, 2051}) {
        QVERIFY2(!display.itemMap().contains(hidden), qPrintable(QString::number(hidden)));
        QVERIFY2(!editor.itemMap().contains(hidden), qPrintable(QString::number(hidden)));
    }

    // Rows only get real positions once the list is shown and laid out, so positions are read
    // after it is exposed.
    display.resize(430, 2000);
    display.show();
    QVERIFY(QTest::qWaitForWindowExposed(&display));
    int lastY = -1;
    for (KeyDisplayItem *item : display.items()) {
        // mapTo gives each row's top relative to the list itself, through the scroll area; a
        // strictly growing y means items() runs top to bottom with no two rows level.
        const int y = item->mapTo(&display, QPoint(0, 0)).y();
        QVERIFY(y > lastY);
        lastY = y;
    }

    // The slot columns match: single rows on page 0, combinations on page 1,
    // with the same translated text.
    for (int i = 0; i < 21; ++i) {
        // SlotLayout::rows() is indexed like items(), so row i of the layout describes row i of
        // both tables.
        const SlotLayout::Row &row = SlotLayout::rows().at(i);
        // A row with a second icon is a combination and must show page 1 of its slot column.
        const int page = row.secondIcon ? 1 : 0;
        QCOMPARE(display.items().at(i)->slotColumn()->currentIndex(), page);
        QCOMPARE(editor.items().at(i)->slotColumn()->currentIndex(), page);
        QCOMPARE(editor.items().at(i)->illustrationIndex(), row.illustrationIndex);
    }
    // Collects the non-empty texts of labels shown within the column; isVisibleTo drops labels on
    // pages the column is not showing, so only the current page counts.
    const auto columnTexts = [](QWidget *column) {
        QStringList texts;
        for (QLabel *label : column->findChildren<QLabel *>())
            if (!label->text().isEmpty() && label->isVisibleTo(column))
                texts << label->text();
        return texts;
    };
    // Slot 2 must show exactly this one text in both tables.
    QCOMPARE(columnTexts(display.item(2)->slotColumn()), QStringList{QStringLiteral("长按")});
    QCOMPARE(columnTexts(editor.item(2)->slotColumn()), QStringList{QStringLiteral("长按")});
    // For slot 1795 the arrow only has to be among the texts.
    QVERIFY(columnTexts(display.item(1795)->slotColumn()).contains(QStringLiteral("↓")));
    QVERIFY(columnTexts(editor.item(1795)->slotColumn()).contains(QStringLiteral("↓")));
}

void TestKeyDisplay::fillsRowsFromConfiguration_data()
{
    // 0 asks for Windows notation and 1 for Mac notation, as the row names show.
    QTest::addColumn<int>("macmode");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shortcut");

    // Bits 3 are Ctrl (1) and Shift (2), and the display lists Ctrl first, the reverse of the
    // editor entry's order. Key 29 is shown as Z.
    QTest::newRow("Windows notation, Ctrl before Shift") << 0 << 1 << 3 << 29 << QStringLiteral("【Ctrl+Shift+Z】");
    // Bits 5 are Ctrl (1) and Alt (4); key 30 is the main-keyboard 1.
    QTest::newRow("Windows notation, modifiers and digit") << 0 << 1539 << 5 << 30 << QStringLiteral("【Ctrl+Alt+1】");
    // Bits 9 are Ctrl (1) and Win (8), written as ⌃⌘ with no plus signs; key 4 is A.
    QTest::newRow("Mac notation without plus") << 1 << 3 << 9 << 4 << QStringLiteral("【⌃⌘A】");
    QTest::newRow("Mac notation, key only") << 1 << 2049 << 0 << 44 << QStringLiteral("【Space】");
    // Zero bits and key 0 show no text at all, not empty brackets, in either notation.
    QTest::newRow("empty slot") << 0 << 770 << 0 << 0 << QString();
    QTest::newRow("empty slot in Mac mode") << 1 << 770 << 0 << 0 << QString();
}

void TestKeyDisplay::fillsRowsFromConfiguration()
{
    QFETCH(int, macmode);
    QFETCH(int, slot);
    QFETCH(int, bits);
    QFETCH(int, key);
    QFETCH(QString, shortcut);

    TAVO_CONFIG_DATA_NODE config;
    config.macmode = quint8(macmode);
    // The three values are the row's bits, its key and its comment text.
    config.keys[quint16(slot)] = TAVO_KEY_DATA_NODE{quint16(bits), quint16(key), QStringLiteral("desc")};

    KeyDisplayList display;
    display.setConfig(config);
    // item() looks a row up by slot code; each slot used in the data must exist, or the test stops
    // here.
    KeyDisplayItem *row = display.item(quint16(slot));
    QVERIFY(row);
    QCOMPARE(row->shortcutLabel()->text(), shortcut);
    QCOMPARE(row->commentLabel()->text(), QStringLiteral("desc"));
    // The slot label must match what HexCodeConvert::slotName returns for the same code.
    QCOMPARE(row->slotLabel(), HexCodeConvert::slotName(quint16(slot)));

    // Every other row is filled too, from its empty slot.
    for (auto it = display.itemMap().constBegin(); it != display.itemMap().constEnd(); ++it) {
        if (it.key() == slot)
            continue;
        QCOMPARE(it.value()->shortcutLabel()->text(), QString());
        QCOMPARE(it.value()->slotLabel(), HexCodeConvert::slotName(it.key()));
    }
}

// A slot missing from a later configuration keeps the texts from the earlier one, while a slot
// present in both takes the later values. Here 0x703 keeps Ctrl+A (bits 1, key 4) and "all", and
// 0x001 changes from Ctrl+B (bits 1, key 5) to C (bits 0, key 6).
void TestKeyDisplay::missingSlotLeavesRowUnchanged()
{
    TAVO_CONFIG_DATA_NODE first;
    first.keys[0x703] = TAVO_KEY_DATA_NODE{1, 4, QStringLiteral("all")};
    first.keys[0x001] = TAVO_KEY_DATA_NODE{1, 5, QStringLiteral("bold")};
    KeyDisplayList display;
    display.setConfig(first);

    TAVO_CONFIG_DATA_NODE second;
    // Makes sure 0x703 is absent from the second configuration.
    second.keys.remove(0x703);
    second.keys[0x001] = TAVO_KEY_DATA_NODE{0, 6, QStringLiteral("copy")};
    display.setConfig(second);

    QCOMPARE(display.item(0x703)->shortcutLabel()->text(), QStringLiteral("【Ctrl+A】"));
    QCOMPARE(display.item(0x703)->commentLabel()->text(), QStringLiteral("all"));
    QCOMPARE(display.item(0x001)->shortcutLabel()->text(), QStringLiteral("【C】"));
    QCOMPARE(display.item(0x001)->commentLabel()->text(), QStringLiteral("copy"));
}

void TestKeyDisplay::styleSheetsParse()
{
    // A style sheet the framework cannot parse is reported on every polish
    // (and so fills the log file) and loses its later rules.
    const WarningCatcher catcher;
    // Kept outside the block, so the list is destroyed before anything is checked, and any
    // warnings from its teardown are also in the catcher when the loop below reads it.
    bool exposed = false;
    {
        KeyDisplayList display;
        TAVO_CONFIG_DATA_NODE config;
        config.keys[1] = TAVO_KEY_DATA_NODE{1, 4, QStringLiteral("a long description that is elided")};
        display.setConfig(config);
        display.show();
        exposed = QTest::qWaitForWindowExposed(&display);
        // ensurePolished applies the style sheets to every child now, including children not on
        // screen, so every rule is parsed during the test.
        for (QWidget *child : display.findChildren<QWidget *>())
            child->ensurePolished();
    }
    QVERIFY(exposed);
    // Any warning mentioning "parse" fails the test and becomes its message; other warnings are
    // allowed.
    for (const QString &warning : catcher.warnings())
        QVERIFY2(!warning.contains(QStringLiteral("parse")), qPrintable(warning));
}

void TestKeyDisplay::tablesUseTheApplicationScrollBar()
{
    // The program's style sheet gives every scroll bar the same thin look;
    // the tables keep it, and their 406-pixel rows fit beside it.
    QFile qss(QStringLiteral(":/qss/tavolin"));
    QVERIFY(qss.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(qss.readAll()));
    // The guard clears the application style sheet when the test returns, including after a failed
    // check, so later tests run without it.
    const auto restore = qScopeGuard([] { qApp->setStyleSheet(QString()); });

    KeyDisplayList display;
    KeyConfigList editor;
    // Both tables share the SlotTable base, so one loop checks the display and the editor alike.
    for (SlotTable *table : {static_cast<SlotTable *>(&display), static_cast<SlotTable *>(&editor)}) {
        // 470 pixels are too few for all 21 rows, so the vertical scroll bar must appear.
        table->setFixedHeight(470);
        table->show();
        QVERIFY(QTest::qWaitForWindowExposed(table));
        QScrollBar *bar = table->scrollArea()->verticalScrollBar();
        QVERIFY2(bar->isVisible(), table->metaObject()->className());
        // The application style sheet sets the bar to 4 pixels.
        QCOMPARE(bar->width(), 4);
        const int viewportWidth = table->scrollArea()->viewport()->width();
        // Each row is a direct child of the scroll area's widget. geometry().right() is x + width
        // - 1, so right < viewportWidth means the row ends inside the viewport and the bar does
        // not cover it.
        for (QWidget *row :
             table->scrollArea()->widget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY2(row->geometry().right() < viewportWidth, table->metaObject()->className());
    }
}

// QTEST_MAIN creates a QApplication, which these widget tests need.
QTEST_MAIN(TestKeyDisplay)
#include "tst_keydisplay.moc"
