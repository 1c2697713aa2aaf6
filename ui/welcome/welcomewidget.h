#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class CustClickLabel;
class QLabel;
class QMovie;
class QPaintEvent;
class QStackedWidget;

// The first page of the main window, shown while no keypad is connected:
// the welcome animation (played once, resting on its finished picture) over
// the background, a status row that asks to switch the keypad on or says it
// is being read, and a link to the Bluetooth connection help.
class WelcomeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WelcomeWidget(QWidget *parent = nullptr,
                           const QString &welcomeMoviePath = QStringLiteral(":/img/gif-welcome"));

    // true: the keypad was found and is being read; false: ask the user to
    // switch it on.
    void setConnected(bool connected);
    bool isConnected() const { return m_connected; }

public slots:
    void onFrameChanged(int frame);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onHelpClicked();

    QLabel *m_welcomePicture = nullptr;
    QMovie *m_welcomeMovie = nullptr;
    QStackedWidget *m_statusStack = nullptr;
    QLabel *m_promptLabel = nullptr;
    QLabel *m_loadingLabel = nullptr;
    QMovie *m_loadingMovie = nullptr;
    QLabel *m_syncLabel = nullptr;
    CustClickLabel *m_helpLink = nullptr;
    bool m_connected = false;
    QPixmap m_background;
};
