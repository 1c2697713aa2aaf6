#include "ui/dialogs/custtoastdialog.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

CustToastDialog::CustToastDialog(QWidget *parent, const QString &text) : CustDialog(parent, QSize(302, 58))
{
    setInnerFrameStyle(QStringLiteral("border:1px solid #6f6f6f;background:#6f6f6f; border-radius:8px;"));

    auto *label = new QLabel(text, innerFrame());
    label->setObjectName(QStringLiteral("toastText"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral(
        "QLabel{background:transparent;border:none;font-size:14px;font-family:Microsoft YaHei;color:#ffffff}"));
    // A wrapping label breaks a line of middle length in two by itself
    // although the panel has room: such a text keeps one line up to the
    // panel's width (a short one is left as it is).
    label->ensurePolished();
    const int textWidth = label->fontMetrics().horizontalAdvance(text);
    if (label->sizeHint().width() < textWidth)
        label->setMinimumWidth(qMin(textWidth + 2, kMaxLineWidth));

    auto *layout = new QHBoxLayout(innerFrame());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label, 0, Qt::AlignCenter);

    // The timer belongs to the toast: if the toast goes away early (its
    // parent closes), nothing fires on a deleted object.
    m_lifetime = new QTimer(this);
    m_lifetime->setSingleShot(true);
    m_lifetime->setInterval(kLifetimeMs);
    connect(m_lifetime, &QTimer::timeout, this, &CustToastDialog::onExpired);
}

void CustToastDialog::showEvent(QShowEvent *event)
{
    CustDialog::showEvent(event);
    m_lifetime->start();
}

void CustToastDialog::onExpired()
{
    done(QDialog::Rejected);
    deleteLater();
}
