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
//
// A row widget is heavy (a name field, an icon, their styles), and a list
// of a hundred names shows about ten: a row gets its widget when it comes
// into view (or near it), when it is made current, or when label() asks
// for it. Until then its item holds the name, which screen readers read
// as they read the widget's.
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

    // The row's widget, made now if it was not yet; nullptr for a row that
    // does not exist.
    ConfigLabel *label(int row) const;
    // Whether the row has its widget already.
    bool hasLabel(int row) const;

signals:
    void selectedRows(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    QListWidgetItem *makeRow(const QString &name, int row);
    ConfigLabel *labelOf(QListWidgetItem *rowItem);
    // Gives the rows in view, and a row beyond either edge, their widgets.
    void labelRowsInView();
    void markSelected(int row);
    void onItemClicked(QListWidgetItem *item);

    // The row marked selected; none when null.
    QListWidgetItem *m_markedItem = nullptr;
    bool m_labelling = false;
};
