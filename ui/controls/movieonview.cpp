#include "ui/controls/movieonview.h"

#include <QEvent>
#include <QMovie>
#include <QWidget>

MovieOnView::MovieOnView(QMovie *movie, QWidget *view) : QObject(view), m_movie(movie), m_view(view)
{
    view->installEventFilter(this);
    if (view->isVisible())
        movie->start();
    else
        movie->stop();
}

MovieOnView *MovieOnView::attach(QMovie *movie, QWidget *view)
{
    return new MovieOnView(movie, view);
}

bool MovieOnView::eventFilter(QObject *watched, QEvent *event)
{
    // Show and hide events reach a widget whenever it comes into view or
    // leaves it, whether it or one of its parents changed.
    if (watched == m_view && m_movie) {
        if (event->type() == QEvent::Show && m_movie->state() != QMovie::Running)
            m_movie->start();
        else if (event->type() == QEvent::Hide)
            m_movie->stop();
    }
    return QObject::eventFilter(watched, event);
}
