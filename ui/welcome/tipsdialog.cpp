/*
 * Builds a fixed 530-by-390 dialog that shows how to connect the keypad over Bluetooth. A title, a
 * picture scaled to size, two step lines and a note are stacked in the base dialog's inner frame.
 * A close cross is placed by hand over the frame's top-right corner. stepLabel gives the title and
 * the step lines one fixed height and style.
 */
#include "ui/welcome/tipsdialog.h"

#include "ui/controls/custclicklabel.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {
// Without a border of its own a line would take the panel's (white, unseen),
// which leaves its text 14 of the 16 pixels and cuts the descenders of a
// Latin text. The padding keeps the text where that border put it.
const char kStepStyle[] =
    "QLabel{border:none;padding:0px 1px;color:#333333;font-family:Microsoft YaHei;font-size:14px;}";

// Every line made here is 16 pixels high with kStepStyle, and its object name tells it apart from
// the others.
QLabel *stepLabel(const QString &text, QWidget *parent, const QString &name)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFixedHeight(16);
    label->setStyleSheet(QLatin1String(kStepStyle));
    return label;
}
} // namespace

TipsDialog::TipsDialog(QWidget *parent) : CustDialog(parent, QSize(530, 390), DefaultPlacement)
{
    // The dialog itself stays transparent; the rounded white panel is the inner frame.
    setStyleSheet(QStringLiteral("QDialog{background-color:rgba(102,102,102,0);border-bottom-left-radius:8px;"
                                 "border-bottom-right-radius:8px}"));
    setInnerFrameStyle(QStringLiteral("border:1px solid #ffffff;background:#fff; border-radius:8px;"));
    setInnerFrameShadow(QColor(0, 0, 0, 50), 16);

    QFrame *frame = innerFrame();
    QLabel *title = stepLabel(tr("Bluetooth connection software"), frame, QStringLiteral("title"));

    auto *picture = new QLabel(frame);
    picture->setObjectName(QStringLiteral("picture"));
    picture->setFixedSize(460, 234);
    picture->setStyleSheet(QStringLiteral("QLabel{border:none;}"));
    // The pixmap is scaled to exactly 460 by 234, ignoring aspect ratio and using smooth
    // filtering.
    picture->setPixmap(QPixmap(QStringLiteral(":/img/img-lianjieshiyi"), "png")
                           .scaled(picture->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));

    QLabel *stepOne = stepLabel(tr("Long-press the bluetooth button of tavo..."), frame, QStringLiteral("stepOne"));
    QLabel *stepTwo = stepLabel(tr("Found tavo device in the bluetooth of your..."), frame, QStringLiteral("stepTwo"));
    auto *note = new QLabel(tr("If the device does not have a bluetooth module..."), frame);
    note->setObjectName(QStringLiteral("note"));
    note->setStyleSheet(QStringLiteral("QLabel{color:#333333;font-family:Microsoft YaHei;font-size:12px;}"));

    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(30, 0, 30, 0);
    layout->setSpacing(0);
    layout->addSpacing(6);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addSpacing(18);
    layout->addWidget(picture);
    layout->addSpacing(10);
    layout->addWidget(stepOne);
    layout->addSpacing(10);
    layout->addWidget(stepTwo);
    layout->addSpacing(12);
    layout->addWidget(note);
    // The final stretch keeps the items at the top when the frame is taller than they need.
    layout->addStretch();

    // The cross sits over the panel's top-right corner, outside the layout.
    auto *closeControl = new CustClickLabel(this);
    closeControl->setObjectName(QStringLiteral("closeControl"));
    closeControl->setAccessibleName(tr("close"));
    closeControl->setStyleSheet(QStringLiteral("QLabel{background:transparent;}"));
    closeControl->setFixedSize(24, 24);
    closeControl->setPixmap(QPixmap(QStringLiteral(":/img/btn-close"), "png"));
    closeControl->setCursor(Qt::PointingHandCursor);
    // The cross is placed from the frame's geometry as it stands here in the constructor. A frame
    // at (10, 10), 500 wide, puts the cross at (482, 16), so the 24-pixel cross ends 4 pixels
    // inside the frame's right edge.
    const QRect panel = frame->geometry();
    closeControl->move(panel.x() + panel.width() - 28, panel.y() + 6);
    // raise puts the cross above its sibling widgets, the frame among them, so the cross is drawn
    // on top and receives the clicks.
    closeControl->raise();
    connect(closeControl, &CustClickLabel::clicked, this, &QDialog::close);
}
