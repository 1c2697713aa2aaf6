/*
 * A configuration-name row built from a NameField, with the name rule installed, and an edit icon.
 * Its look follows two flags: m_selected sets the width and colours through setSelected, and the
 * enter and leave handlers switch to darker hover shades and then restore the same colours.
 * m_editable enables the field and shows the icon. A mouse press either focuses the name or is
 * ignored so the enclosing list can select the row. Each text change is copied into the row's tool
 * tip and the field's accessible name.
 */
#include "ui/controls/configlabel.h"

#include "ui/controls/namefield.h"
#include "ui/controls/namefieldrule.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>

namespace {
// The bold white style is used while the row is selected or hovered; the regular grey style only
// for an unselected row without the pointer over it.
const char kNameStrong[] =
    "QLineEdit{border:none;font-size:16px;font-family:Microsoft YaHei;color:#ffffff;font-weight:bold;}";
const char kNameRegular[] =
    "QLineEdit{border:none;font-size:14px;font-family:Microsoft YaHei;color:#333333;font-weight:regular;}";

// The tool tips (the whole name, the name rule) on white, as elsewhere.
QString rowStyle(const char *background)
{
    return QStringLiteral("QWidget{background:%1;border-top-right-radius:20px;border-bottom-right-radius:20px;}"
                          "QToolTip{background-color:#ffffff;color:#333333;}")
        .arg(QLatin1String(background));
}

// A list marks every row at each selection: setting a style sheet again,
// even the same one, makes the framework resolve the row's style anew.
void setStyleSheetIfChanged(QWidget *widget, const QString &styleSheet)
{
    // Comparing first keeps a repeated selection from restyling rows whose look has not changed.
    if (widget->styleSheet() != styleSheet)
        widget->setStyleSheet(styleSheet);
}
} // namespace

ConfigLabel::ConfigLabel(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setCursor(Qt::PointingHandCursor);

    m_nameField = new NameField(this);
    m_nameField->setObjectName(QStringLiteral("nameField"));
    m_nameField->setStyleSheet(QLatin1String(kNameStrong));
    m_nameField->setAttribute(Qt::WA_MacShowFocusRect, false);
    NameFieldRule::install(m_nameField);

    m_editIcon = new QLabel(this);
    m_editIcon->setObjectName(QStringLiteral("editIcon"));
    m_editIcon->setFixedSize(24, 24);
    m_editIcon->setPixmap(QPixmap(QStringLiteral(":/img/btn-edit-white"), "png"));
    m_editIcon->setToolTip(tr("maximum number of characters is 4"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addSpacing(20);
    layout->addWidget(m_nameField);
    layout->addStretch();
    layout->addWidget(m_editIcon);
    layout->addSpacing(14);

    // The row starts narrow (148 x 40), grey and read-only; setSelected(false) also hides the edit
    // icon.
    setSelected(false);
    m_editable = false;
    m_nameField->setEnabled(false);
    m_editIcon->hide();

    connect(m_nameField, &CustLineEdit::focusOut, this, &ConfigLabel::focusOut);
    // The tool tip always holds the full name, even when the field shows only its elided
    // beginning.
    connect(m_nameField, &QLineEdit::textChanged, this, &QWidget::setToolTip);
    connect(m_nameField, &QLineEdit::textChanged, m_nameField, &QWidget::setAccessibleName);
}

void ConfigLabel::setText(const QString &text)
{
    m_nameField->setName(text);
}

QString ConfigLabel::text() const
{
    return m_nameField->text();
}

void ConfigLabel::setTextAndSelect(const QString &text)
{
    m_nameField->setName(text);
    m_nameField->selectAll();
}

void ConfigLabel::focusNameLater()
{
    // The timer uses this row as its context, so the call is dropped if the row is deleted before
    // the event loop runs it.
    QTimer::singleShot(0, this, [this] { focusAndSelectName(); });
}

void ConfigLabel::setSelected(bool selected)
{
    m_selected = selected;
    if (selected) {
        // Selected rows are 28 pixels wider (176 against 148). Selecting leaves the icon alone,
        // while deselecting always hides it, so an editable row loses its icon once deselected.
        setFixedSize(176, 40);
        setStyleSheetIfChanged(m_nameField, QLatin1String(kNameStrong));
        setStyleSheetIfChanged(this, rowStyle("#0bcdff"));
    } else {
        m_editIcon->hide();
        setFixedSize(148, 40);
        setStyleSheetIfChanged(m_nameField, QLatin1String(kNameRegular));
        setStyleSheetIfChanged(this, rowStyle("#b5b5b5"));
    }
}

void ConfigLabel::setEditable(bool editable)
{
    m_editable = editable;
    m_nameField->setEnabled(editable);
    m_editIcon->setVisible(editable);
}

void ConfigLabel::enterEvent(QEvent *event)
{
    // Unlike setSelected, the hover handlers always set both style sheets. For example, a selected
    // row turns from #0bcdff to #00b3e2 on hover and goes back on leave.
    m_nameField->setStyleSheet(QLatin1String(kNameStrong));
    setStyleSheet(rowStyle(m_selected ? "#00b3e2" : "#6f6f6f"));
    QWidget::enterEvent(event);
}

void ConfigLabel::leaveEvent(QEvent *event)
{
    // This restores exactly the state setSelected sets for the current m_selected.
    if (m_selected) {
        m_nameField->setStyleSheet(QLatin1String(kNameStrong));
        setStyleSheet(rowStyle("#0bcdff"));
    } else {
        m_nameField->setStyleSheet(QLatin1String(kNameRegular));
        setStyleSheet(rowStyle("#b5b5b5"));
    }
    QWidget::leaveEvent(event);
}

void ConfigLabel::mousePressEvent(QMouseEvent *event)
{
    if (!m_editable) {
        // Let the list that holds the row select it.
        event->ignore();
        return;
    }
    // Accepting the press stops it here, so clicking an editable row does not also make the list
    // reselect it.
    focusAndSelectName();
    event->accept();
}

void ConfigLabel::focusAndSelectName()
{
    m_nameField->setFocus(Qt::OtherFocusReason);
    m_nameField->selectAll();
}
