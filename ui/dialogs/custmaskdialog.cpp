#include "ui/dialogs/custmaskdialog.h"

#include "ui/controls/loadingblock.h"
#include "ui/frame/mainpagestack.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>

namespace {
const QSize kBoxSize(292, 122);
}

CustMaskDialog::CustMaskDialog(QWidget *parent, const QString &text)
    : CustDialog(parent, veilSize(parent), CustDialog::Options(NoInnerFrame) | OwnerCloses)
{
    setStyleSheet(QStringLiteral("QWidget{background-color:rgba(0,0,0,0.4)}"));
    if (!isTranslucent()) {
        // The veil's colour is then painted over this picture, as a
        // compositor would lay it over the pages.
        if (QStackedWidget *pages = MainPageStack::get()) {
            m_backdrop = pages->grab();
            setAttribute(Qt::WA_OpaquePaintEvent);
        }
    }

    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("maskBox"));
    box->setFixedSize(kBoxSize);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("QWidget{background:#ffffff;border-radius:8px;}"));

    LoadingBlock::build(
        box, text,
        QStringLiteral("QLabel{color:#333333;background:transparent;font-size:14px;font-family:Microsoft YaHei;}"));

    auto *layout = new QHBoxLayout(this);
    layout->addStretch();
    layout->addWidget(box);
    layout->addStretch();
}

QSize CustMaskDialog::veilSize(const QWidget *parent)
{
    if (const QStackedWidget *pages = MainPageStack::get())
        return pages->size();
    // Not expected once the main window exists; keep the dialog usable.
    if (parent)
        return parent->window()->size().expandedTo(kBoxSize + QSize(10, 10));
    return kBoxSize + QSize(10, 10);
}

void CustMaskDialog::paintEvent(QPaintEvent *event)
{
    if (!m_backdrop.isNull()) {
        QPainter painter(this);
        painter.drawPixmap(rect(), m_backdrop);
    }
    CustDialog::paintEvent(event);
}
