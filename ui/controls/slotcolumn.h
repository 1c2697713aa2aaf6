#pragma once

#include <QStackedWidget>

class QLabel;

// The first column of a slot row, 76 x 24: page 0 shows one button (icon
// and text), page 1 a combination (icon, "+", second icon, text). Its frames
// and labels stay clear, so the row's background (and its hover colour)
// shows through once.
//
// A row shows only one of the two pages for its whole life, and a table
// holds 21 rows, so a page gets its labels only when it is filled or
// selected; the other page stays an empty frame. One style sheet on the
// column styles every label in it.
class SlotColumn : public QStackedWidget
{
    Q_OBJECT

public:
    // plusText is the sign between the two icons, translated by the row.
    explicit SlotColumn(const QString &plusText, QWidget *parent = nullptr);

    // Shows page 0.
    void setSingleSlot(const QString &iconPath, const QString &text);
    // Shows page 1.
    void setCombinedSlot(const QString &firstIconPath, const QString &secondIconPath, const QString &text);

private:
    void buildPage(int index);
    void buildSinglePage();
    void buildCombinedPage();

    QWidget *m_singlePage = nullptr;
    QWidget *m_combinedPage = nullptr;
    QString m_plusText;
    QLabel *m_singleIcon = nullptr;
    QLabel *m_singleText = nullptr;
    QLabel *m_firstIcon = nullptr;
    QLabel *m_plusLabel = nullptr;
    QLabel *m_secondIcon = nullptr;
    QLabel *m_combinedText = nullptr;
};
