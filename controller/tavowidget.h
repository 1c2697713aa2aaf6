#pragma once

#include "ui/csystemfeaturewindow.h"

#include <QList>
#include <QTimer>

class QLabel;
class QStackedWidget;
class QToolButton;
class QWidget;

// The main window: frameless frame with its own title bar and the page
// stack (welcome screen, device page, local page).
class TavoWidget : public CSystemFeatureWindow
{
    Q_OBJECT

public:
    explicit TavoWidget(QWidget *parent = nullptr);
    ~TavoWidget() override;

    QStackedWidget *pageStack() const { return m_pageStack; }
    QWidget *titleBar() const { return m_titleBar; }
    QToolButton *minimizeButton() const { return m_minButton; }
    QToolButton *closeButton() const { return m_closeButton; }

    // The page switch used everywhere: index, show, repaint, process events.
    void showPage(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFrame();

    QWidget *m_titleBar = nullptr;
    QLabel *m_titleLabel = nullptr;
    QToolButton *m_minButton = nullptr;
    QToolButton *m_closeButton = nullptr;
    QStackedWidget *m_pageStack = nullptr;
};
