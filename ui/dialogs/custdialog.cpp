#include "ui/dialogs/custdialog.h"

#include "ui/frame/mainpagestack.h"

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
const char kDialogStyle[] = "QDialog{border:none;background:transparent}";
const char kInnerFrameStyle[] = "border:1px solid rgb(245,245,245);background:#fff; border-radius:8px;";
const char kMessageStyle[] = "QLabel{border:none;font-size:14px;font-family:Microsoft YaHei;color:#333333;}";
} // namespace

CustDialog::CustDialog(QWidget *parent, const QSize &size, Options options) : QDialog(parent), m_options(options)
{
    setFixedSize(size);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setStyleSheet(QLatin1String(kDialogStyle));

    QPoint topLeft;
    if (!options.testFlag(DefaultPlacement) && centredOverPages(size, &topLeft))
        move(topLeft);

    if (options.testFlag(NoInnerFrame))
        return;

    m_innerFrame = new QFrame(this);
    m_innerFrame->setObjectName(QStringLiteral("innerFrame"));
    m_innerFrame->setGeometry(5, 5, size.width() - 10, size.height() - 10);
    m_innerFrame->setStyleSheet(QLatin1String(kInnerFrameStyle));

    m_shadow = new QGraphicsDropShadowEffect(m_innerFrame);
    m_shadow->setOffset(0, 0);
    m_shadow->setColor(QColor(0, 0, 0, 76));
    m_shadow->setBlurRadius(8);
    m_innerFrame->setGraphicsEffect(m_shadow);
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
    if (m_innerFrame)
        m_innerFrame->setStyleSheet(style);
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
        if (i == 0) {
            label->setWordWrap(true);
            label->setContentsMargins(0, 0, 0, 0);
            label->setMinimumWidth(minimumWidth);
        } else {
            box->addSpacing(5);
        }
        box->addWidget(label);
    }
    box->addStretch();
    return box;
}

QLabel *CustDialog::makeMessageIcon(QWidget *parent)
{
    auto *icon = new QLabel(parent);
    icon->setObjectName(QStringLiteral("messageIcon"));
    icon->setFixedSize(32, 32);
    icon->setStyleSheet(QStringLiteral("border:none;"));
    icon->setPixmap(QPixmap(QStringLiteral(":/img/icon-msg")));
    return icon;
}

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
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
