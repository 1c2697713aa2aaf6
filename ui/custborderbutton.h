#pragma once

#include <QString>
#include <QWidget>

class QEvent;
class QLabel;
class QMouseEvent;

// A 120 x 28 bordered button with a small icon and a text. Under the mouse
// the border and text turn accent and the icon becomes its "-selected"
// variant. It clicks at the press, before the button is released.
class CustBorderButton : public QWidget
{
    Q_OBJECT

public:
    CustBorderButton(QWidget *parent, const QString &iconPath, const QString &text);

    QString iconPath() const { return m_iconPath; }

signals:
    void clicked();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void showLook(bool hovered);

    QLabel *m_iconLabel = nullptr;
    QLabel *m_textLabel = nullptr;
    QString m_iconPath;
};
