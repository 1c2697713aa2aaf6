#pragma once

#include "ui/controls/custhoverwidget.h"

#include <QString>

class QLabel;
class QKeyEvent;
class QMouseEvent;

// A 120 x 28 bordered button with a small icon and a text. Under the mouse
// the border and text turn accent and the icon becomes its "-selected"
// variant. It clicks at the press, before the button is released.
class CustBorderButton : public CustHoverWidget
{
    Q_OBJECT

public:
    CustBorderButton(QWidget *parent, const QString &iconPath, const QString &text);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    // Enter or Space clicks it while it has the focus (reached with Tab).
    void keyPressEvent(QKeyEvent *event) override;
    void showLook(bool hovered) override;

private:
    QLabel *m_iconLabel = nullptr;
    QLabel *m_textLabel = nullptr;
};
