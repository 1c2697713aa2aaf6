#include "ui/pages/configlistbinding.h"

#include "model/configlistmodel.h"
#include "ui/pages/configlistwidget.h"

#include <QElapsedTimer>

ConfigListBinding::ConfigListBinding(ConfigListWidget *list, ConfigListModel *model, QObject *parent)
    : QObject(parent), m_list(list), m_model(model)
{
    m_stepTimer.setSingleShot(true);
    m_stepTimer.setInterval(0);
    connect(&m_stepTimer, &QTimer::timeout, this, [this] {
        if (!step(-1, kStepBudgetMs))
            stepLater();
        else
            emit completed();
    });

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
    connect(m_model, &ConfigListModel::currentRowChanged, this, &ConfigListBinding::onCurrentRowChanged);
    refill();
}

bool ConfigListBinding::isComplete() const
{
    return m_list->count() == m_model->rowCount();
}

void ConfigListBinding::refill()
{
    // The rows there show the new names at once; only the number of rows
    // changes in steps.
    const QStringList shown = m_list->names();
    const int kept = qMin(shown.size(), m_model->rowCount());
    for (int row = 0; row < kept; ++row) {
        const QString name = m_model->config(row).name;
        if (shown.at(row) != name)
            m_list->setName(row, name);
    }
    if (!step(kRowsAtOnce, -1))
        stepLater();
    // A reset brings its own current row, or none.
    if (m_model->currentRow() < 0)
        m_list->unmarkRows();
    else
        onCurrentRowChanged(m_model->currentRow());
}

bool ConfigListBinding::step(int rowLimit, int msLimit)
{
    QElapsedTimer clock;
    clock.start();
    int done = 0;
    const auto mayGoOn = [&] {
        if (done == 0)
            return true;
        if (rowLimit >= 0 && done >= rowLimit)
            return false;
        return msLimit < 0 || clock.elapsed() < msLimit;
    };
    while (m_list->count() > m_model->rowCount() && mayGoOn()) {
        m_list->removeNameAt(m_list->count() - 1);
        ++done;
    }
    while (m_list->count() < m_model->rowCount() && mayGoOn()) {
        const int row = m_list->count();
        m_list->appendName(m_model->config(row).name);
        if (row == m_model->currentRow())
            m_list->selectRow(row);
        ++done;
    }
    return isComplete();
}

void ConfigListBinding::stepLater()
{
    if (!m_stepTimer.isActive())
        m_stepTimer.start();
}

// The list holds the model's first rows; changes beyond them are left to
// the steps still to come, which read the model as it is then.

void ConfigListBinding::onRowsInserted(int first, int last)
{
    // The list shows the model's rows up to prefix (counted before the
    // insertion): rows inserted within them or right after are made now.
    const int prefix = qMin(m_list->count(), m_model->rowCount() - (last - first + 1));
    if (first > prefix) {
        stepLater();
        return;
    }
    for (int row = first; row <= last; ++row)
        m_list->insertNameAt(row, m_model->config(row).name);
}

void ConfigListBinding::onRowsRemoved(int first, int last)
{
    for (int row = qMin(last, m_list->count() - 1); row >= first; --row)
        m_list->removeNameAt(row);
    // Rows beyond the model's end (a shorter list after a reset) go in steps.
    if (!isComplete()) {
        step(kRowsAtOnce, -1);
        stepLater();
    }
}

void ConfigListBinding::onRowsChanged(int first, int last)
{
    for (int row = first; row <= qMin(last, m_list->count() - 1); ++row)
        m_list->setName(row, m_model->config(row).name);
}

void ConfigListBinding::onCurrentRowChanged(int row)
{
    // A row not made yet is made now, with those before it.
    while (row >= m_list->count() && m_list->count() < m_model->rowCount())
        m_list->appendName(m_model->config(m_list->count()).name);
    m_list->selectRow(row);
}
