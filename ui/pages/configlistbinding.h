#pragma once

#include <QObject>

class ConfigListModel;
class ConfigListWidget;

// Keeps a ConfigListWidget listing a model's names: rows come and go and
// are renamed with the model's, the model's current row is the marked one,
// and a row the user clicks becomes the model's current row (before anyone
// else hears of the click).
class ConfigListBinding : public QObject
{
    Q_OBJECT

public:
    ConfigListBinding(ConfigListWidget *list, ConfigListModel *model, QObject *parent = nullptr);

private:
    void refill();
    void onRowsInserted(int first, int last);
    void onRowsRemoved(int first, int last);
    void onRowsChanged(int first, int last);

    ConfigListWidget *m_list = nullptr;
    ConfigListModel *m_model = nullptr;
};
