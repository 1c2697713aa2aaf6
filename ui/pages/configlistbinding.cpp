#include "ui/pages/configlistbinding.h"

#include "model/configlistmodel.h"
#include "ui/pages/configlistwidget.h"

ConfigListBinding::ConfigListBinding(ConfigListWidget *list, ConfigListModel *model, QObject *parent)
    : QObject(parent), m_list(list), m_model(model)
{
    connect(m_list, &ConfigListWidget::selectedRows, m_model, &ConfigListModel::setCurrentRow);
    connect(m_model, &QAbstractItemModel::modelReset, this, &ConfigListBinding::refill);
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { onRowsInserted(first, last); });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex &, int first, int last) { onRowsRemoved(first, last); });
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                onRowsChanged(topLeft.row(), bottomRight.row());
            });
    connect(m_model, &ConfigListModel::currentRowChanged, m_list, &ConfigListWidget::selectRow);
    refill();
}

void ConfigListBinding::refill()
{
    m_list->clearNames();
    for (const QString &name : m_model->names())
        m_list->appendName(name);
    m_list->selectRow(m_model->currentRow());
}

void ConfigListBinding::onRowsInserted(int first, int last)
{
    for (int row = first; row <= last; ++row)
        m_list->insertNameAt(row, m_model->config(row).name);
}

void ConfigListBinding::onRowsRemoved(int first, int last)
{
    for (int row = last; row >= first; --row)
        m_list->removeNameAt(row);
}

void ConfigListBinding::onRowsChanged(int first, int last)
{
    for (int row = first; row <= last; ++row)
        m_list->setName(row, m_model->config(row).name);
}
