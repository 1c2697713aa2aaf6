#pragma once

#include <QLineEdit>
#include <QSet>

// A read-only entry that turns each key press into modifier bits and a USB
// HID key code and reports them. It never shows what was typed; its owner
// puts the text in afterwards. In key-only mode the modifiers are left out
// (they are chosen from a list beside it).
class KeyLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit KeyLineEdit(QWidget *parent = nullptr);

    void setKeyOnly(bool keyOnly);
    bool isKeyOnly() const { return m_keyOnly; }

    // The values of the last key press.
    quint16 modifierBits() const { return m_modifierBits; }
    quint16 keyCode() const { return m_keyCode; }

signals:
    void focusIn();
    void focusOut();
    void keyPressed();
    void keyChanged(ushort key);
    void cKeyChanged(ushort cKey, ushort key);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void onKeyPressed();
    static bool isNumericKeypadKey(const QKeyEvent *event);
    bool isAltWithSpaceHeld(const QKeyEvent *event) const;

    quint16 m_modifierBits = 0;
    quint16 m_keyCode = 0;
    bool m_keyOnly = false;
    // Keys held down while the entry has focus (for the Alt with space test).
    QSet<int> m_heldKeys;
};
