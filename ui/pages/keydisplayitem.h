#pragma once

#include <QWidget>

class QLabel;
class SlotColumn;

// One read-only row of the key display: the slot column, the function
// description and the shortcut as plain text.
class KeyDisplayItem : public QWidget
{
    Q_OBJECT

public:
    explicit KeyDisplayItem(QWidget *parent = nullptr);

    // The slot's label; kept for the page, not shown.
    void setSlotLabel(const QString &label);
    QString slotLabel() const { return m_slotLabel; }

    // Shows the description elided to the label's width, the whole text as tool tip.
    void setComment(const QString &text);
    // Shows the shortcut between brackets, or nothing when text is empty.
    void setShortcut(const QString &text);

    void setSingleSlot(const QString &iconPath, const QString &text);
    void setCombinedSlot(const QString &firstIconPath, const QString &secondIconPath, const QString &text);

    QLabel *commentLabel() const { return m_commentLabel; }
    QLabel *shortcutLabel() const { return m_shortcutLabel; }
    SlotColumn *slotColumn() const { return m_slotColumn; }

private:
    SlotColumn *m_slotColumn = nullptr;
    QLabel *m_commentLabel = nullptr;
    QLabel *m_shortcutLabel = nullptr;
    QString m_slotLabel;
};
