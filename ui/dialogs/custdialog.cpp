/*
 * Implements the common dialog frame. The constructor fixes the size, decides once from
 * Translucency::isAvailable() whether to draw translucent or opaque, and centres the window over
 * the main page stack unless DefaultPlacement is set. Unless NoInnerFrame is set, it then makes
 * the inner panel with its style and shadow. m_translucent steers later calls: setInnerFrameStyle
 * passes declarations through opaquePanelStyle when opaque, and setInnerFrameShadow does nothing
 * then. Under OwnerCloses, the key and close handlers swallow Escape and close requests from the
 * window system. Static helpers build the message column and icon for subclasses.
 */
#include "ui/dialogs/custdialog.h"

#include "ui/frame/mainpagestack.h"
#include "ui/frame/translucency.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStackedWidget>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {
// The dialog itself is see-through, so only the inner panel shows.
const char kDialogStyle[] = "QDialog{border:none;background:transparent}";
const char kInnerFrameStyle[] = "border:1px solid rgb(245,245,245);background:#fff; border-radius:8px;";
// Where no shadow can be drawn, the panel's edge shows where it ends.
const char kOpaqueEdge[] = "#c8c8c8";
const char kMessageStyle[] = "QLabel{border:none;font-size:14px;font-family:Microsoft YaHei;color:#333333;}";
} // namespace

CustDialog::CustDialog(QWidget *parent, const QSize &size, Options options)
    : QDialog(parent), m_options(options), m_translucent(Translucency::isAvailable())
{
    setFixedSize(size);
    // Set only when compositing is available; otherwise the window stays opaque.
    if (m_translucent)
        setAttribute(Qt::WA_TranslucentBackground);
    // Frameless, so the panel supplies every visible edge.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setStyleSheet(QLatin1String(kDialogStyle));

    QPoint topLeft;
    // centredOverPages fails without a page stack, and then the framework places the window.
    if (!options.testFlag(DefaultPlacement) && centredOverPages(size, &topLeft))
        move(topLeft);

    // Leaves m_innerFrame null, which turns the style and shadow setters into no-ops.
    if (options.testFlag(NoInnerFrame))
        return;

    m_innerFrame = new QFrame(this);
    m_innerFrame->setObjectName(QStringLiteral("innerFrame"));
    // A 5-pixel inset on each side leaves room for the shadow: for 302 x 180, the panel is 292 x
    // 170 at (5, 5).
    if (m_translucent)
        m_innerFrame->setGeometry(5, 5, size.width() - 10, size.height() - 10);
    else
        m_innerFrame->setGeometry(QRect(QPoint(0, 0), size));
    setInnerFrameStyle(QLatin1String(kInnerFrameStyle));
    // Black at alpha 76 of 255, blurred over 8 pixels.
    setInnerFrameShadow(QColor(0, 0, 0, 76), 8);
}

// Example: "background:#fff" becomes "* {background:#fff} QFrame#innerFrame{border:1px solid
// #c8c8c8; border-radius:0px;}".
QString CustDialog::opaquePanelStyle(const QString &declarations)
{
    // The declarations alone stand for "* {...}": the panel's children keep
    // them, the edge and the corners are the panel's own.
    return QStringLiteral("* {%1} QFrame#innerFrame{border:1px solid %2; border-radius:0px;}")
        .arg(declarations, QLatin1String(kOpaqueEdge));
}

bool CustDialog::centredOverPages(const QSize &size, QPoint *topLeft)
{
    const QStackedWidget *pages = MainPageStack::get();
    if (!pages)
        return false;
    const QPoint origin = pages->mapToGlobal(QPoint(0, 0));
    *topLeft = origin + QPoint((pages->width() - size.width()) / 2, (pages->height() - size.height()) / 2);
    return true;
}

void CustDialog::setInnerFrameStyle(const QString &style)
{
    // Without a panel the style is dropped.
    if (m_innerFrame)
        m_innerFrame->setStyleSheet(m_translucent ? style : opaquePanelStyle(style));
}

void CustDialog::setInnerFrameShadow(const QColor &color, qreal blurRadius)
{
    if (!m_innerFrame || !m_translucent)
        return;
    // The effect is made once and owned by the panel; later calls change only its colour and blur.
    // A zero offset spreads the shadow evenly on all sides.
    if (!m_shadow) {
        m_shadow = new QGraphicsDropShadowEffect(m_innerFrame);
        m_shadow->setOffset(0, 0);
        m_innerFrame->setGraphicsEffect(m_shadow);
    }
    m_shadow->setColor(color);
    m_shadow->setBlurRadius(blurRadius);
}

QVBoxLayout *CustDialog::buildMessageBox(QWidget *labelParent, const QString &text, int minimumWidth)
{
    auto *box = new QVBoxLayout;
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);

    // Callers pass "\\n" (a backslash and an n, as written in the catalog)
    // where they want a new centred line.
    const QStringList parts = text.split(QStringLiteral("\\n"));
    for (int i = 0; i < parts.size(); ++i) {
        auto *label = new QLabel(parts.at(i), labelParent);
        label->setObjectName(QStringLiteral("messageLine%1").arg(i));
        // Messages can carry names typed by the user or read from the device:
        // show them as they are, never as markup.
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(QLatin1String(kMessageStyle));
        label->setAlignment(Qt::AlignCenter);
        // Only the first line wraps and has a minimum width; each later line comes 5 pixels below
        // the one before.
        if (i == 0) {
            label->setWordWrap(true);
            label->setContentsMargins(0, 0, 0, 0);
            label->setMinimumWidth(minimumWidth);
        } else {
            box->addSpacing(5);
        }
        box->addWidget(label);
    }
    // The stretch keeps the lines at the top of whatever height the column gets.
    box->addStretch();
    return box;
}

QLabel *CustDialog::makeMessageIcon(QWidget *parent)
{
    auto *icon = new QLabel(parent);
    icon->setObjectName(QStringLiteral("messageIcon"));
    icon->setFixedSize(32, 32);
    icon->setStyleSheet(QStringLiteral("border:none;"));
    // The "png" format is forced because the resource name has no suffix.
    icon->setPixmap(QPixmap(QStringLiteral(":/img/icon-msg"), "png"));
    return icon;
}

// Drawing PE_Widget with an option from this widget paints the style-sheet background before the
// base class paints.
void CustDialog::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QDialog::paintEvent(event);
}

void CustDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape would otherwise make QDialog reject and close; under OwnerCloses it is accepted and
    // dropped.
    if (m_options.testFlag(OwnerCloses) && event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CustDialog::closeEvent(QCloseEvent *event)
{
    // The owner's own close() is not spontaneous; Alt+F4 and the like are.
    if (m_options.testFlag(OwnerCloses) && event->spontaneous()) {
        // Ignoring the event keeps the dialog open.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
