#pragma once

#include <QByteArray>
#include <QFuture>
#include <QImage>
#include <QString>
#include <QWidget>

class AccessDeniedPanel;
class CustClickLabel;
class QLabel;
class QMovie;
class QHideEvent;
class QPaintEvent;
class QStackedWidget;

// The first page of the main window, shown while no keypad is connected:
// the welcome animation (played once, resting on its finished picture) over
// the background, a status row that asks to switch the keypad on or says it
// is being read, and a link to the Bluetooth connection help. When the
// keypad is connected but this user may not open it, a panel in place of the
// status row says so and how to fix it.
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

    // The keypad's node exists but this user may not open it. The panel
    // stays through the report of the failed open that follows
    // (setConnected(false)); the next report without a refusal before it
    // takes the page back to its status row.
    void showAccessDenied(const QString &node, const QString &error);
    bool isAccessDenied() const;

public slots:
    void onFrameChanged(int frame);

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void onHelpClicked();
    void ensureAccessRow();
    // The format to read an animation with (resource names have no suffix).
    static QByteArray imageFormat(const QString &path);
    static QImage readBackground();

    QLabel *m_welcomePicture = nullptr;
    QMovie *m_welcomeMovie = nullptr;
    QStackedWidget *m_statusStack = nullptr;
    QLabel *m_promptLabel = nullptr;
    QLabel *m_loadingLabel = nullptr;
    QMovie *m_loadingMovie = nullptr;
    QLabel *m_syncLabel = nullptr;
    CustClickLabel *m_helpLink = nullptr;
    QWidget *m_accessRow = nullptr;
    AccessDeniedPanel *m_accessPanel = nullptr;
    bool m_connected = false;
    // A refusal was shown and its failed-open report has not come yet.
    bool m_denialPending = false;
    QImage m_background;
    // The background's first reading, on the thread pool from the page's
    // making to its first paint.
    QFuture<QImage> m_backgroundRead;
};
