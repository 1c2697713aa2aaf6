#pragma once

#include "ui/controls/custlineedit.h"

class QFocusEvent;
class QMouseEvent;
class QPaintEvent;

// The name field of a configuration-name row. While it is not being edited
// it shows the name from its beginning, shortened with "…" at the end when
// the name is wider than the field (a plain line edit would scroll to keep
// its cursor, left at the end, in view and cut the name at the front). The
// field keeps the whole name as its text. A click that gives the field the
// focus selects the whole name, so typing replaces it; further clicks place
// the cursor as usual.
class NameField : public CustLineEdit
{
    Q_OBJECT

public:
    explicit NameField(QWidget *parent = nullptr);

    // Sets the text; unless the field is being edited, the cursor goes to
    // the beginning, so the name shows from there.
    void setName(const QString &name);

    // The text as painted: the whole text while it is edited or when it
    // fits, otherwise its beginning followed by "…".
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Where the line edit lays out its line of text.
    QRect lineRect() const;
    void showBeginning();

    bool m_selectOnPress = false;
    bool m_pressSelectedAll = false;
};
