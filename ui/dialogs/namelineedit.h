#pragma once

#include <QLineEdit>

class QEvent;
class QKeyEvent;
class QMouseEvent;

// One device slot in the slot choice dialog: shows the slot's configuration
// name, highlights under the mouse and while selected, and reports a press
// of the left mouse button as a click. The name cannot be edited.
class NameLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit NameLineEdit(QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

    static QString normalStyle();
    static QString selectedStyle();

signals:
    void clicked();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_selected = false;
};
