#pragma once

#include "ui/controls/custhoverwidget.h"

#include <QString>

class QLabel;
class QKeyEvent;
class QMouseEvent;

// An icon followed by a text, without a frame. Under the mouse the icon
// becomes its "-selected" variant and the text turns accent. Any mouse
// press clicks it.
class CustIconButton : public CustHoverWidget
{
    Q_OBJECT

public:
    CustIconButton(QWidget *parent, const QString &iconPath, const QString &text, int fontSize);

    QString text() const { return m_text; }
    int fontSize() const { return m_fontSize; }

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
    QString m_text;
    int m_fontSize = 0;
};
