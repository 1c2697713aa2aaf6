#pragma once

#include <QString>
#include <QWidget>

class CKeyComboBox;
class CustClickLabel;
class CustLineEdit;
class KeyLineEdit;
class SlotColumn;
class QStackedWidget;

// One row of the editor's table: the slot column, the function description
// and the shortcut entry, either one capture of modifiers and key (Windows
// mode) or a modifier list beside a key-only capture (Mac mode). The row
// keeps its modifier bits and key code; it does not know its slot code.
class KeyConfigItem : public QWidget
{
    Q_OBJECT

public:
    explicit KeyConfigItem(QWidget *parent = nullptr);

    void setSingleSlot(int illustrationIndex, const QString &iconPath, const QString &text);
    void setCombinedSlot(int illustrationIndex, const QString &firstIconPath, const QString &secondIconPath,
                         const QString &text);
    int illustrationIndex() const { return m_illustrationIndex; }

    void setModifierBits(quint16 bits);
    void setKeyCode(quint16 key);
    // Fills the description field, cursor at the start.
    void setDescription(const QString &text);
    quint16 modifierBits() const { return m_modifierBits; }
    quint16 keyCode() const { return m_keyCode; }
    QString description() const;

    // Shows the bits and key in the three entries and emits keyChanged.
    void refresh();
    // Modifier list back to its first item, both key entries emptied.
    void reset();

    bool isMacMode() const;

    // Whether the row shows its look under the mouse (hover colour, delete
    // icon shown).
    bool isHovered() const { return m_hovered; }
    // Back to the look without the mouse, whatever the last events said.
    void clearHover();

    SlotColumn *slotColumn() const { return m_slotColumn; }
    QStackedWidget *shortcutArea() const { return m_shortcutArea; }
    CustLineEdit *descriptionEdit() const { return m_descriptionEdit; }
    KeyLineEdit *shortcutEdit() const { return m_shortcutEdit; }
    // The Mac mode's entries, made on first use (Mac mode shown, one of them
    // asked for, or buildMacEntries) and styled at once. The key-only entry
    // has no sheet of its own, nor has the modifier list until it is first
    // opened: their looks are macEntriesLook(), in the sheet of an ancestor
    // of the rows, parsed once for all rows.
    CKeyComboBox *modifierBox();
    KeyLineEdit *keyOnlyEdit();
    bool hasMacEntries() const { return m_modifierBox != nullptr; }
    static QString macEntriesLook();
    void buildMacEntries();
    CustClickLabel *deleteIcon() const { return m_deleteIcon; }

signals:
    void enter();
    void leave();
    void keyChanged(ushort cKey, ushort key);

public slots:
    void setMacMode(bool macMode);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setHovered(bool hovered);
    void onModifierListClosed();
    static QString buttonOfIcon(const QString &iconPath);
    // Accessible names of the row's entries, from the slot's name.
    void nameEntries(const QString &slot);
    void nameMacEntries();
    // The keyboard (Tab, Shift+Tab) brought the focus into the row, and it
    // is still there: the delete icon shows, so that Tab reaches it.
    void onFocusChanged(QWidget *old, QWidget *now);
    void setFocusWithin(bool within);

    SlotColumn *m_slotColumn = nullptr;
    QStackedWidget *m_shortcutArea = nullptr;
    CustLineEdit *m_descriptionEdit = nullptr;
    KeyLineEdit *m_shortcutEdit = nullptr;
    CKeyComboBox *m_modifierBox = nullptr;
    KeyLineEdit *m_keyOnlyEdit = nullptr;
    CustClickLabel *m_deleteIcon = nullptr;
    QString m_slotName;
    int m_illustrationIndex = 0;
    quint16 m_modifierBits = 0;
    quint16 m_keyCode = 0;
    bool m_hovered = false;
    bool m_focusWithin = false;
};
