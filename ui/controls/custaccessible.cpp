/*
 * Accessibility interface for the custom controls. create maps three click-control class names to
 * the Button role and ConfigLabel to ListItem, and returns null for any other class so Qt uses its
 * defaults. An empty name is filled, in order, from the row's text, the label's text, a direct
 * child label named "text", and finally the tool tip. Configuration rows report themselves as
 * selectable along with their selection state, and buttons offer the press action, which invokes
 * clicked by name.
 */
#include "ui/controls/custaccessible.h"

#include "ui/controls/configlabel.h"

#include <QLabel>
#include <QMetaObject>

CustAccessible::CustAccessible(QWidget *widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

QString CustAccessible::text(QAccessible::Text t) const
{
    QString value = QAccessibleWidget::text(t);
    // Only the Name text is filled in, and only when the base class gives an empty one.
    if (t != QAccessible::Name || !value.isEmpty())
        return value;
    if (auto *row = qobject_cast<ConfigLabel *>(widget()))
        return row->text();
    if (auto *label = qobject_cast<QLabel *>(widget()); label && !label->text().isEmpty())
        return label->text();
    // The border and icon buttons show their text in a child label.
    for (QLabel *part : widget()->findChildren<QLabel *>(QStringLiteral("text"), Qt::FindDirectChildrenOnly)) {
        if (!part->text().isEmpty())
            return part->text();
    }
    return widget()->toolTip();
}

QAccessible::State CustAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (auto *row = qobject_cast<ConfigLabel *>(widget())) {
        state.selectable = true;
        state.selected = row->isSelected();
    }
    return state;
}

QStringList CustAccessible::actionNames() const
{
    if (role() == QAccessible::Button)
        return {pressAction()};
    return QAccessibleWidget::actionNames();
}

void CustAccessible::doAction(const QString &actionName)
{
    if (role() == QAccessible::Button && actionName == pressAction()) {
        // The member is looked up by name at run time, so the widget needs a clicked member that
        // takes no arguments; otherwise the press does nothing.
        QMetaObject::invokeMethod(widget(), "clicked");
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QAccessibleInterface *CustAccessible::create(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("CustClickLabel") || className == QLatin1String("CustBorderButton") ||
        className == QLatin1String("CustIconButton"))
        return new CustAccessible(widget, QAccessible::Button);
    if (className == QLatin1String("ConfigLabel"))
        return new CustAccessible(widget, QAccessible::ListItem);
    return nullptr;
}

void CustAccessible::installFactory()
{
    // The static flag means repeated calls register the factory only once.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&CustAccessible::create);
}
