#include "ui/controls/custpixmaplabel.h"

#include <QImage>
#include <QPainter>

namespace {
const char *const kBasePicture = ":/img/img-empty";

const char *const kOverlays[] = {
    ":/img/img-empty",         // 0  nothing highlighted
    ":/img/img-shiyi",         // 1  general picture
    ":/img/img-l",             // 2  A press
    ":/img/img-l-lpress",      // 3  A long press
    ":/img/img-t+l",           // 4  S + A
    ":/img/img-r",             // 5  B press
    ":/img/img-r-lpress",      // 6  B long press
    ":/img/img-t+r",           // 7  S + B
    ":/img/img-b",             // 8  C press
    ":/img/img-b-lpress",      // 9  C long press
    ":/img/img-t+b",           // 10 S + C
    ":/img/img-rocker",        // 11 rocker press
    ":/img/img-rocker-lpress", // 12 rocker long press
    ":/img/img-t+rocker",      // 13 S + rocker press
    ":/img/img-rockerup",      // 14 rocker up
    ":/img/img-t+rockerup",    // 15 S + rocker up
    ":/img/img-rockerdown",    // 16 rocker down
    ":/img/img-t+rockerdown",  // 17 S + rocker down
    ":/img/img-rockerleft",    // 18 rocker left
    ":/img/img-t+rockerleft",  // 19 S + rocker left
    ":/img/img-rockerright",   // 20 rocker right
    ":/img/img-t+rockerright", // 21 S + rocker right
    ":/img/img-t",             // 22 S press
};
constexpr int kOverlayCount = int(sizeof(kOverlays) / sizeof(kOverlays[0]));

// A picture as a pixmap of it would draw, read afresh for each paint: the
// pictures are painted seldom (the page comes into view, the mouse moves to
// another row of the editor, about a millisecond each), and kept they would
// hold two full-size images (0.75 MB) for as long as the program runs. Read
// as the PNGs they are: given a name without a suffix, the reader would ask
// every image plugin what the file is, at every paint.
QImage readPicture(const QString &path, const QSize &size)
{
    QImage image(path, "png");
    if (image.isNull())
        return image;
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}
} // namespace

CustPixmapLabel::CustPixmapLabel(QWidget *parent) : QLabel(parent)
{
    setFixedSize(230, 413);
}

void CustPixmapLabel::setIndex(int index)
{
    m_index = index;
    update();
}

QString CustPixmapLabel::overlayPath(int index)
{
    if (index < 0 || index >= kOverlayCount)
        return QString::fromLatin1(kBasePicture);
    return QString::fromLatin1(kOverlays[index]);
}

void CustPixmapLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

    const QImage base = readPicture(QString::fromLatin1(kBasePicture), size());
    if (!base.isNull())
        painter.drawImage(rect(), base);
    const QImage overlay = readPicture(overlayPath(m_index), size());
    if (!overlay.isNull())
        painter.drawImage(rect(), overlay);
}
