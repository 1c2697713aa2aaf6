#pragma once

#include <QLabel>

// The picture of the keypad, optionally with one button or combination
// highlighted by an overlay chosen by the illustration index.
class CustPixmapLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CustPixmapLabel(QWidget *parent = nullptr);

    void setIndex(int index);
    int index() const { return m_index; }

    // The overlay drawn over the bare keypad for an index; the bare keypad
    // itself for 0 and for every index without an overlay.
    static QString overlayPath(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_index = 1;
};
