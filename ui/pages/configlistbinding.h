#pragma once

#include <QObject>
#include <QTimer>

class ConfigListModel;
class ConfigListWidget;

// Keeps a ConfigListWidget listing a model's names: rows come and go and
// are renamed with the model's, the model's current row is the marked one,
// and a row the user clicks becomes the model's current row (before anyone
// else hears of the click).
//
// A row of the list is a widget of its own, and making or deleting a
// hundred of them holds the window still for several frames. So when the
// model is reset, the rows already there are renamed to show the new
// names, and the rows still missing are made (or those left over deleted)
// a few at a time, one batch per turn of the event loop, the first rows at
// once. A row not made yet is made when the model changes it or makes it
// current; whatever the model does meanwhile, the list ends up as the model.
class ConfigListBinding : public QObject
{
    Q_OBJECT

public:
    // Rows made or deleted at once after a reset, before the list goes on
    // in steps: more than the longest list shows.
    static constexpr int kRowsAtOnce = 8;
    // How long one step may take, at least one row each.
    static constexpr int kStepBudgetMs = 4;

    ConfigListBinding(ConfigListWidget *list, ConfigListModel *model, QObject *parent = nullptr);

    // Whether the list shows every row of the model.
    bool isComplete() const;

signals:
    // The steps after a reset have made (or deleted) the last of the rows.
    void completed();

private:
    void refill();
    // Brings the list closer to the model: up to rowLimit rows, or until
    // msLimit has passed; false while rows are still to be made or deleted.
    bool step(int rowLimit, int msLimit);
    void stepLater();
    void onRowsInserted(int first, int last);
    void onRowsRemoved(int first, int last);
    void onRowsChanged(int first, int last);
    void onCurrentRowChanged(int row);

    ConfigListWidget *m_list = nullptr;
    ConfigListModel *m_model = nullptr;
    QTimer m_stepTimer;
};
