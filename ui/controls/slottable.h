#pragma once

#include "model/slotlayout.h"

#include <QWidget>

#include <functional>

class QLayout;
class QScrollArea;
class QVBoxLayout;

// The frame of a table of the 21 editable slots, shared by the editor's
// table and the read-only key display: 430 wide on white, a header row of
// bold labels, and under it a borderless scroll area holding the rows of
// SlotLayout::rows() in their three sections. The subclass brings its own
// (already translated) texts, its section titles and its rows.
class SlotTable : public QWidget
{
    Q_OBJECT

public:
    QScrollArea *scrollArea() const { return m_scrollArea; }
    void scrollToTop();

protected:
    struct HeaderTexts
    {
        QString key;
        QString description;
        QString shortcut;
    };

    // The header's shortcut label is shortcutWidth wide.
    SlotTable(const HeaderTexts &header, int shortcutWidth, QWidget *parent);

    // The widget in the scroll area: parent of the section titles and rows.
    QWidget *content() const { return m_content; }

    using TitleMaker = std::function<QLayout *(int section)>;
    using RowMaker = std::function<QWidget *(const SlotLayout::Row &row)>;

    // Fills the scroll area, in table order: each section begins with the
    // layout makeTitle gives for it and titleSpacing pixels, then come its
    // rows from makeRow, 4 pixels apart; 10 pixels separate the sections.
    void buildSections(const TitleMaker &makeTitle, int titleSpacing, const RowMaker &makeRow);
    // The same a few rows at a time: beginSections keeps the makers, each
    // call of buildRows adds the next rows (with the titles and spaces
    // before them) and tells whether the table is complete.
    void beginSections(const TitleMaker &makeTitle, int titleSpacing, const RowMaker &makeRow);
    bool buildRows(int count);
    bool isComplete() const { return m_nextRow < 0; }

private:
    QScrollArea *m_scrollArea = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
    TitleMaker m_makeTitle;
    RowMaker m_makeRow;
    int m_titleSpacing = 0;
    // The next row of SlotLayout::rows() to build; -1 once all are.
    int m_nextRow = -1;
    int m_section = -1;
};
