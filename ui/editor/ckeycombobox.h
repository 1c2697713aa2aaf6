#pragma once

#include <QComboBox>

class QListView;

// The 16 combinations of Ctrl, Shift, Alt and Command for Mac mode, where
// the modifiers are picked from this list and only the key is captured.
// The boxes share one item model: their items are never added or removed.
class CKeyComboBox : public QComboBox
{
    Q_OBJECT

public:
    static constexpr int kItemCount = 16;

    // Where the closed box's look comes from until its list is first
    // opened: its own sheet, or an ancestor's sheet holding
    // sharedClosedLook(), which many boxes then share.
    enum class ClosedLook { Own, Shared };

    explicit CKeyComboBox(QWidget *parent = nullptr, ClosedLook closedLook = ClosedLook::Own);

    // The rules of the closed look, for the sheet of an ancestor of boxes
    // made with ClosedLook::Shared.
    static QString sharedClosedLook();

    // Selects the first item whose modifier value is cKey, item 0 when none is.
    void setCKey(ushort cKey);
    // The modifier value of an item; 0 for an index out of range.
    ushort cKeyAt(int index) const;
    ushort currentCKey() const { return cKeyAt(currentIndex()); }

    void showPopup() override;
    void hidePopup() override;

    // False when the list is drawn opaque (no compositing manager).
    bool hasTranslucentList() const { return m_translucent; }

signals:
    void cKeyChanged(ushort cKey);
    // The list closed, however it was closed (an item chosen, Escape, a
    // click elsewhere, the window losing the focus).
    void listClosed();

public slots:
    void onCurrentIndexChanged(int index);

protected:
    void changeEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyLook(bool open);
    // The list and its popup, made when first opened.
    void makeList();

    ClosedLook m_closedLook = ClosedLook::Own;
    QListView *m_list = nullptr;
    bool m_translucent = true;
};
