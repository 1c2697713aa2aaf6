/*
 * Builds a veil dialog the size of the main page stack, tinted semi-transparent black, with a
 * white rounded box in the middle holding the loading animation and message. With NoInnerFrame the
 * dialog's own style sheet paints the tint, and OwnerCloses leaves closing to its owner. The size
 * comes from the static veilSize, evaluated in the initializer list before the dialog is built.
 */
#include "ui/custmaskdialog.h"

#include "ui/mainpagestack.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// The fallback sizes add 10 pixels each way to this box.
const QSize kBoxSize(292, 122);
}

CustMaskDialog::CustMaskDialog(QWidget *parent, const QString &text)
    : CustDialog(parent, veilSize(parent), CustDialog::Options(NoInnerFrame) | OwnerCloses)
{
    // Alpha 0.4 dims what lies under the veil while it stays visible.
    setStyleSheet(QStringLiteral("QWidget{background-color:rgba(0,0,0,0.4)}"));

    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("maskBox"));
    box->setFixedSize(kBoxSize);
    // Needed for the plain QWidget box to paint its white, rounded style-sheet background.
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("QWidget{background:#ffffff;border-radius:8px;}"));

    auto *animation = new QLabel(box);
    animation->setObjectName(QStringLiteral("loadingAnimation"));
    animation->setFixedSize(32, 32);
    animation->setAlignment(Qt::AlignCenter);
    animation->setStyleSheet(QStringLiteral("QLabel{border:none;background:transparent;}"));
    auto *movie = new QMovie(QStringLiteral(":/img/gif-loading"), QByteArray(), animation);
    movie->setScaledSize(QSize(32, 32));
    animation->setMovie(movie);
    movie->start();

    auto *label = new QLabel(text, box);
    label->setObjectName(QStringLiteral("loadingText"));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(
        QStringLiteral("QLabel{color:#333333;background:transparent;font-size:14px;font-family:Microsoft YaHei;}"));

    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->setSpacing(0);
    boxLayout->addSpacing(28);
    boxLayout->addWidget(animation, 0, Qt::AlignHCenter);
    boxLayout->addSpacing(16);
    boxLayout->addWidget(label, 0, Qt::AlignHCenter);
    boxLayout->addStretch();

    // Equal stretches on both sides centre the fixed-size box horizontally.
    auto *layout = new QHBoxLayout(this);
    layout->addStretch();
    layout->addWidget(box);
    layout->addStretch();
}

// Example: no page stack and a parent window of 200 x 100; expandedTo takes the larger of each
// side and gives 302 x 132.
QSize CustMaskDialog::veilSize(const QWidget *parent)
{
    if (const QStackedWidget *pages = MainPageStack::get())
        return pages->size();
    // Not expected once the main window exists; keep the dialog usable.
    if (parent)
        return parent->window()->size().expandedTo(kBoxSize + QSize(10, 10));
    return kBoxSize + QSize(10, 10);
}
