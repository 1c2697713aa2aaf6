#include "ui/dialogs/custmaskdialog.h"

#include "ui/controls/loadingblock.h"
#include "ui/frame/mainpagestack.h"

#include <QApplication>
#include <QBackingStore>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QStackedWidget>
#include <QWindow>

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
            m_backdrop = pictureOf(pages);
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

QPixmap CustMaskDialog::pictureOf(QWidget *pages)
{
    // The window's own image holds the pages as they were last painted:
    // copying that part of it takes a fraction of painting them all again,
    // which would hold the window still for several frames as the veil
    // comes. What is still waiting to be painted is painted into it first;
    // a window out of view is not painted, and its image may be behind.
    QWidget *window = pages->window();
    QBackingStore *store = window->backingStore();
    if (store && window->windowHandle() && window->windowHandle()->isExposed()) {
        QApplication::sendPostedEvents(window, QEvent::UpdateRequest);
        QPaintDevice *device = store->paintDevice();
        if (device && device->devType() == QInternal::Image) {
            const QImage *image = static_cast<const QImage *>(device);
            const qreal ratio = image->devicePixelRatio();
            const QRect area(pages->mapTo(window, QPoint(0, 0)), pages->size());
            const QRect pixels(area.topLeft() * ratio, area.size() * ratio);
            if (image->rect().contains(pixels)) {
                QPixmap picture = QPixmap::fromImage(image->copy(pixels));
                picture.setDevicePixelRatio(ratio);
                return picture;
            }
        }
    }
    return pages->grab();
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
