#pragma once

#include <QAbstractListModel>

#include <algorithm>
#include <vector>

// A member of a row. A row is a plain struct with Q_GADGET, these members and a defaulted operator==.
#define ROW_FIELD(Type, name)                                                                                          \
    Q_PROPERTY(Type name MEMBER name)                                                                                  \
public:                                                                                                                \
    Type name{};

// What QML sees of any list: a delegate reads `required property var row`.
class RowModel : public QAbstractListModel {
    Q_OBJECT
    Q_CLASSINFO("QML.Element", "anonymous")
    Q_PROPERTY(int count READ Count NOTIFY CountChanged)

public:
    virtual int Count() const = 0;
    Q_INVOKABLE virtual QVariant At(int p_index) const = 0;

    int rowCount(const QModelIndex& p_parent) const override;
    QVariant data(const QModelIndex& p_index, int p_role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void CountChanged();
};

// Assigning new rows announces only what differs, so the list keeps its scroll position and its delegates.
template <class Row> class Rows : public RowModel {
public:
    Rows& operator=(std::vector<Row> p_rows)
    {
        const int wanted = int(p_rows.size());
        if (wanted < Count())
            Remove(wanted, Count() - wanted);
        for (int i = 0; i < Count(); ++i)
            Set(i, std::move(p_rows[i]));
        if (wanted > Count()) {
            beginInsertRows({}, Count(), wanted - 1);
            std::move(p_rows.begin() + Count(), p_rows.end(), std::back_inserter(_rows));
            endInsertRows();
            emit CountChanged();
        }
        return *this;
    }

    void Set(int p_index, Row p_row)
    {
        if (_rows[p_index] == p_row)
            return;
        _rows[p_index] = std::move(p_row);
        emit dataChanged(index(p_index), index(p_index));
    }

    void Insert(int p_index, Row p_row)
    {
        beginInsertRows({}, p_index, p_index);
        _rows.insert(_rows.begin() + p_index, std::move(p_row));
        endInsertRows();
        emit CountChanged();
    }

    void Append(Row p_row) { Insert(Count(), std::move(p_row)); }

    void Remove(int p_first, int p_count = 1)
    {
        if (p_count == 0)
            return;
        beginRemoveRows({}, p_first, p_first + p_count - 1);
        _rows.erase(_rows.begin() + p_first, _rows.begin() + p_first + p_count);
        endRemoveRows();
        emit CountChanged();
    }

    void Clear() { Remove(0, Count()); }

    int Count() const override { return int(_rows.size()); }
    // An index that comes from QML may be stale.
    bool Has(int p_index) const { return p_index >= 0 && p_index < Count(); }
    QVariant At(int p_index) const override { return Has(p_index) ? QVariant::fromValue(_rows[p_index]) : QVariant(); }

    const Row& operator[](int p_index) const { return _rows[p_index]; }
    auto begin() const { return _rows.begin(); }
    auto end() const { return _rows.end(); }

private:
    std::vector<Row> _rows;
};
