/*
 * Holds configuration records in a QList together with a current-row index. Views get names
 * through the display and edit roles and whole records and slot indexes through the two custom
 * roles. Every mutator wraps its change in the matching reset, insert, remove or dataChanged
 * notification. A shift of the current index then goes through moveCurrentRow, so
 * currentRowChanged fires; setConfigs alone sets the index silently inside the reset.
 */
#include "model/configlistmodel.h"

ConfigListModel::ConfigListModel(QObject *parent) : QAbstractListModel(parent) {}

int ConfigListModel::rowCount(const QModelIndex &parent) const
{
    // A list model has no children, so only the invisible root reports rows.
    return parent.isValid() ? 0 : m_configs.size();
}

QVariant ConfigListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !isRow(index.row()))
        return {};
    const TAVO_CONFIG_DATA_NODE &record = m_configs.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return record.name;
    case ConfigRole:
        // The whole record travels in a QVariant, which relies on the metatype declared in its
        // header.
        return QVariant::fromValue(record);
    case SlotRole:
        return int(record.cfgIndex);
    default:
        return {};
    }
}

QHash<int, QByteArray> ConfigListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(ConfigRole, "config");
    names.insert(SlotRole, "slot");
    return names;
}

TAVO_CONFIG_DATA_NODE ConfigListModel::config(int row) const
{
    return isRow(row) ? m_configs.at(row) : TAVO_CONFIG_DATA_NODE();
}

QStringList ConfigListModel::names() const
{
    QStringList result;
    result.reserve(m_configs.size());
    for (const TAVO_CONFIG_DATA_NODE &record : m_configs)
        result.append(record.name);
    return result;
}

int ConfigListModel::indexOfName(const QString &name) const
{
    for (int row = 0; row < m_configs.size(); ++row) {
        if (m_configs.at(row).name == name)
            return row;
    }
    return -1;
}

void ConfigListModel::setConfigs(const QList<TAVO_CONFIG_DATA_NODE> &configs, int currentRow)
{
    beginResetModel();
    m_configs = configs;
    // Set between the begin and end of the reset, so views reading currentRow on modelReset see
    // the new value; no currentRowChanged is emitted.
    m_currentRow = isRow(currentRow) ? currentRow : -1;
    endResetModel();
}

void ConfigListModel::insertConfig(int row, const TAVO_CONFIG_DATA_NODE &config)
{
    // An out-of-range row is clamped; row 9 on a three-row list inserts at 3, which appends.
    row = qBound(0, row, m_configs.size());
    beginInsertRows(QModelIndex(), row, row);
    m_configs.insert(row, config);
    endInsertRows();
    // The current record stays current, one row further down.
    if (m_currentRow >= row)
        moveCurrentRow(m_currentRow + 1);
}

void ConfigListModel::appendConfigs(const QList<TAVO_CONFIG_DATA_NODE> &configs)
{
    if (configs.isEmpty())
        return;
    // The last announced row is size + count - 1: with 3 rows and 2 new records, rows 3 and 4 are
    // announced.
    beginInsertRows(QModelIndex(), m_configs.size(), m_configs.size() + configs.size() - 1);
    m_configs.append(configs);
    endInsertRows();
}

void ConfigListModel::setConfig(int row, const TAVO_CONFIG_DATA_NODE &config)
{
    if (!isRow(row))
        return;
    m_configs[row] = config;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed);
}

void ConfigListModel::removeConfig(int row)
{
    if (!isRow(row))
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_configs.removeAt(row);
    endRemoveRows();
    // Removing the current row leaves no current row, and removing a row above it shifts the index
    // down: current 2 becomes 1 after row 0 goes.
    if (m_currentRow == row)
        moveCurrentRow(-1);
    else if (m_currentRow > row)
        moveCurrentRow(m_currentRow - 1);
}

void ConfigListModel::clear()
{
    setConfigs({});
}

void ConfigListModel::setCurrentRow(int row)
{
    if (row != -1 && !isRow(row))
        return;
    if (row == m_currentRow)
        return;
    moveCurrentRow(row);
}

void ConfigListModel::moveCurrentRow(int row)
{
    m_currentRow = row;
    emit currentRowChanged(row);
}
