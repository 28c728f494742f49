/*
 * Answers Qt's model calls through Count and At, handing out whole rows under one role.
 */
#include "ui/row_model.h"

int RowModel::rowCount(const QModelIndex& p_parent) const
{
    return p_parent.isValid() ? 0 : Count();
}

QVariant RowModel::data(const QModelIndex& p_index, int) const
{
    return At(p_index.row());
}

QHash<int, QByteArray> RowModel::roleNames() const
{
    return {{Qt::UserRole, "row"}};
}
