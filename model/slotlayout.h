#pragma once

#include <QList>
#include <QString>

// Where each button slot appears on screen.
class SlotLayout
{
public:
    enum Section { KeyArea, RockerArea, CombineArea };

    // One row of the editor's table and of the read-only key display: the
    // same 21 rows, sections and order in both.
    struct Row
    {
        quint16 slotCode;
        Section section;
        const char *firstIcon;   // resource path
        const char *secondIcon;  // resource path, or nullptr for a single-icon row
        const char *text;        // untranslated: "press", "long press", "up", "down", "left", "right" or ""
        int illustrationIndex;   // overlay of the keypad picture highlighted for this row
    };

    // The 21 editable slots in row order (key area, rocker area, combine area).
    static const QList<Row> &rows();

    // The order in which the configuration pages fill their display:
    // A..D click, S click, A..D long press, S + A..D, E..H long press, S + E..H.
    static const QList<quint16> &displayOrder();
};
