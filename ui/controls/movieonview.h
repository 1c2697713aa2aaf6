#pragma once

#include <QObject>
#include <QPointer>

class QMovie;
class QWidget;

// Runs an animation only while the widget that shows it is on view: it
// starts when the widget is shown (its window or page included) and stops
// when it is hidden, so that an animation out of sight wakes nobody up.
// Owned by the widget.
class MovieOnView : public QObject
{
    Q_OBJECT

public:
    MovieOnView(QMovie *movie, QWidget *view);

    // Lets the movie run while view is on view; starts it now if it is.
    static MovieOnView *attach(QMovie *movie, QWidget *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QMovie> m_movie;
    QWidget *m_view = nullptr;
};
