#pragma once

#include <QComboBox>
#include <QMap>
#include <QStringList>
#include <QVector>

// The 16 combinations of Ctrl, Shift, Alt and Command for Mac mode, where
// the modifiers are picked from this list and only the key is captured.
class CKeyComboBox : public QComboBox
{
    Q_OBJECT

public:
    static constexpr int kItemCount = 16;

    explicit CKeyComboBox(QWidget *parent = nullptr);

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
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyLook(bool open);

    QStringList m_texts;
    ushort m_values[kItemCount];
    QMap<int, ushort> m_indexToValue;
    bool m_translucent = true;
};
