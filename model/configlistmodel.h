#pragma once

#include "model/tavoconfigdatanode.h"

#include <QAbstractListModel>
#include <QList>
#include <QStringList>

// A list of configurations with one current row: the keypad's three slots
// (the current row is the active slot) or the configurations kept on the
// computer (the current row is the one on view). Views list the names and
// show the current row's record; they never keep records of their own.
//
// A reset brings its own current row: views read currentRow() when they
// see modelReset. Every other change of the current row is announced with
// currentRowChanged, also when only its index moved because rows were
// inserted or removed before it.
class ConfigListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { ConfigRole = Qt::UserRole + 1, SlotRole };

    explicit ConfigListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<TAVO_CONFIG_DATA_NODE> &configs() const { return m_configs; }
    // The record of a row; an empty record for a row that does not exist.
    TAVO_CONFIG_DATA_NODE config(int row) const;
    QStringList names() const;
    // The first row whose record bears the name, or -1.
    int indexOfName(const QString &name) const;

    // Replaces every row; currentRow is taken when it names a row, else
    // there is no current row.
    void setConfigs(const QList<TAVO_CONFIG_DATA_NODE> &configs, int currentRow = -1);
    void insertConfig(int row, const TAVO_CONFIG_DATA_NODE &config);
    void appendConfigs(const QList<TAVO_CONFIG_DATA_NODE> &configs);
    // Replaces the record of an existing row; nothing for any other row.
    void setConfig(int row, const TAVO_CONFIG_DATA_NODE &config);
    void removeConfig(int row);
    void clear();

    int currentRow() const { return m_currentRow; }
    // A row that exists, or -1 for none; any other value changes nothing.
    void setCurrentRow(int row);
    // The current row's record; an empty record without one.
    TAVO_CONFIG_DATA_NODE currentConfig() const { return config(m_currentRow); }

signals:
    void currentRowChanged(int row);

private:
    bool isRow(int row) const { return row >= 0 && row < m_configs.size(); }
    void moveCurrentRow(int row);

    QList<TAVO_CONFIG_DATA_NODE> m_configs;
    int m_currentRow = -1;
};
