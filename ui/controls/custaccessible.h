#pragma once

#include <QAccessibleWidget>

class QObject;
class QString;

// What a screen reader hears of the program's own controls, which are drawn
// from labels and plain widgets: the click labels and the border and icon
// buttons are buttons that can be pressed, named by their accessible name,
// their text or else their tool tip; a configuration row of a list is a list
// item with its name, selected when it is the active (or shown) one.
class CustAccessible : public QAccessibleWidget
{
public:
    CustAccessible(QWidget *widget, QAccessible::Role role);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

    // Makes the program's controls known to the accessibility framework;
    // once per process, before the first of them is shown.
    static void installFactory();

private:
    static QAccessibleInterface *create(const QString &className, QObject *object);
};
