/*
 * Builds the loading block on a host widget. Every piece is parented to the host and is deleted
 * with it.
 */
#include "ui/controls/loadingblock.h"

#include "ui/controls/movieonview.h"

#include <QLabel>
#include <QMovie>
#include <QVBoxLayout>

void LoadingBlock::build(QWidget *host, const QString &text, const QString &textStyle)
{
    auto *animation = new QLabel(host);
    animation->setObjectName(QStringLiteral("loadingAnimation"));
    animation->setFixedSize(32, 32);
    animation->setAlignment(Qt::AlignCenter);
    animation->setStyleSheet(QStringLiteral("QLabel{border:none;background:transparent;}"));
    // The movie is parented to the animation label, and MovieOnView starts or stops it as that
    // label comes into view or leaves it.
    auto *movie = new QMovie(QStringLiteral(":/img/gif-loading"), QByteArrayLiteral("gif"), animation);
    movie->setScaledSize(QSize(32, 32));
    animation->setMovie(movie);
    MovieOnView::attach(movie, animation);

    auto *label = new QLabel(text, host);
    label->setObjectName(QStringLiteral("loadingText"));
    // The plain-text format keeps the given text from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(textStyle);

    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addSpacing(28);
    layout->addWidget(animation, 0, Qt::AlignHCenter);
    layout->addSpacing(16);
    layout->addWidget(label, 0, Qt::AlignHCenter);
    layout->addStretch();
}
