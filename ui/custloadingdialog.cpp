/*
 * Fills a loading dialog's inner panel with a centred 32 x 32 animation and a plain-text message
 * below it. OwnerCloses makes the dialog ignore Escape and close requests from the window system.
 */
#include "ui/custloadingdialog.h"

#include <QFrame>
#include <QLabel>
#include <QMovie>
#include <QVBoxLayout>

CustLoadingDialog::CustLoadingDialog(QWidget *parent, const QString &text)
    : CustDialog(parent, QSize(302, 132), OwnerCloses)
{
    auto *animation = new QLabel(innerFrame());
    animation->setObjectName(QStringLiteral("loadingAnimation"));
    animation->setFixedSize(32, 32);
    animation->setAlignment(Qt::AlignCenter);
    animation->setStyleSheet(QStringLiteral("QLabel{border:none;background:transparent;}"));
    // The movie is a child of its label, so it goes when the label does; its scaled size matches
    // the label's.
    auto *movie = new QMovie(QStringLiteral(":/img/gif-loading"), QByteArray(), animation);
    movie->setScaledSize(QSize(32, 32));
    animation->setMovie(movie);
    movie->start();

    auto *label = new QLabel(text, innerFrame());
    label->setObjectName(QStringLiteral("loadingText"));
    // Plain text keeps the message from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("QLabel{border:none;color:#333333;background:transparent;font-size:14px;"
                                        "font-family:Microsoft YaHei;}"));

    auto *layout = new QVBoxLayout(innerFrame());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // 28 pixels above the animation and 16 below it; the closing stretch keeps both near the top.
    layout->addSpacing(28);
    layout->addWidget(animation, 0, Qt::AlignHCenter);
    layout->addSpacing(16);
    layout->addWidget(label, 0, Qt::AlignHCenter);
    layout->addStretch();
}
