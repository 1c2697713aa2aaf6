#pragma once

#include "ui/controls/namefield.h"

#include <QString>
#include <QWidget>

class QEvent;
class QLabel;
class QMouseEvent;

// The configuration-name row of the configuration lists and the editor: a
// name field with a rounded right end, blue and wider when selected, grey
// when not. When editable, the name can be typed (same name rule as for new
// configurations); when not, a click passes through to the list that holds
// the row. A name too wide for the row shows its beginning and "…"; the
// row's tool tip gives the whole name.
class ConfigLabel : public QWidget
{
    Q_OBJECT

public:
    explicit ConfigLabel(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;
    void setTextAndSelect(const QString &text);

    // On the next turn of the event loop: focus the name field and select
    // all its text (used after a refused name, once the message has closed).
    void focusNameLater();

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }

    NameField *nameField() const { return m_nameField; }

signals:
    void focusOut();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void focusAndSelectName();

    NameField *m_nameField = nullptr;
    QLabel *m_editIcon = nullptr;
    bool m_selected = false;
    bool m_editable = false;
};
