#pragma once

#include <QListWidget>
#include <QPoint>
#include <QStringList>

class ConfigLabel;
class QKeyEvent;

// The vertical list of configuration names at the left of the device page
// and the local page. Each row is a ConfigLabel; only the row widgets are
// seen, the list itself is transparent. Tab reaches it (a click leaves the
// focus where it is); the up and down arrows, Home and End then choose a row
// as a click on it does.
class ConfigListWidget : public QListWidget
{
    Q_OBJECT

public:
    explicit ConfigListWidget(QWidget *parent = nullptr);

    void appendName(const QString &name);
    void insertName(const QString &name);
    // A row at that place (clamped to the list), and the row at that place
    // taken out; nothing for a row that does not exist.
    void insertNameAt(int row, const QString &name);
    void removeNameAt(int row);
    QStringList names() const;
    void setName(int row, const QString &name);
    // Deletes the first row bearing the name; nothing when none does.
    void removeName(const QString &name);
    void clearNames();
    // Makes a valid row current and marks it selected; ignores any other row.
    void selectRow(int row);
    // No row current, none marked.
    void unmarkRows();
    void scrollToCurrent();
    // Position of the current row's widget in the list; (0, 0) without one.
    QPoint currentRowPos() const;

    ConfigLabel *label(int row) const;

signals:
    void selectedRows(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QListWidgetItem *makeRow(const QString &name, int row);
    void markSelected(int row);
    void onItemClicked(QListWidgetItem *item);
};
