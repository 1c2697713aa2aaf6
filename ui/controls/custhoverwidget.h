#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class QEvent;

// The common ground of the icon-and-text buttons: a normal look and a look
// under the mouse, whose icon is the "-selected" variant of the icon file.
class CustHoverWidget : public QWidget
{
    Q_OBJECT

public:
    QString iconPath() const { return m_iconPath; }

protected:
    CustHoverWidget(QWidget *parent, const QString &iconPath);

    // Shows the look under the mouse, or the normal one.
    virtual void showLook(bool hovered) = 0;
    // The icon of that look: the icon path, with "-selected" under the mouse.
    QPixmap icon(bool hovered) const;

    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_iconPath;
};
