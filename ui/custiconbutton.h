#pragma once

#include <QString>
#include <QWidget>

class QEvent;
class QLabel;
class QMouseEvent;

// An icon followed by a text, without a frame. Under the mouse the icon
// becomes its "-selected" variant and the text turns accent. Any mouse
// press clicks it.
class CustIconButton : public QWidget
{
    Q_OBJECT

public:
    CustIconButton(QWidget *parent, const QString &iconPath, const QString &text, int fontSize);

    QString iconPath() const { return m_iconPath; }
    QString text() const { return m_text; }
    int fontSize() const { return m_fontSize; }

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
    QString m_text;
    int m_fontSize = 0;
};
