#pragma once

#include <QLineEdit>

class QFocusEvent;

// A line edit without context menu that reports when it gains or loses the
// keyboard focus.
class CustLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CustLineEdit(QWidget *parent = nullptr);

signals:
    void focusIn();
    void focusOut();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
