/*
 * Turns text with bars between its cells into rows whose cells are looked up by column name. Read
 * loads a file for Parse, which takes the first meaningful line as the header and hands its
 * columns to each Row. The typed getters build on Text, and every complaint goes through Fail,
 * which puts the row's place in front.
 */
#include "engine/table.h"

#include "engine/error.h"
#include "engine/files.h"

namespace {

QStringList SplitTrimmed(const QString& p_text, QChar p_separator)
{
    QStringList items = p_text.split(p_separator);
    for (QString& item : items)
        item = item.trimmed();
    return items;
}

} // namespace

Table Table::Read(const QString& p_path)
{
    return Parse(QString::fromUtf8(Files::Read(p_path)), p_path);
}

Table Table::Parse(const QString& p_text, const QString& p_path, int p_firstLine)
{
    Table table;
    QStringList columns;
    int number = p_firstLine - 1;
    for (const QString& line : SplitTrimmed(p_text, u'\n')) {
        ++number;
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (columns.isEmpty())
            columns = SplitTrimmed(line, u'|');
        else
            table._rows.emplace_back(p_path + u':' + QString::number(number), columns, SplitTrimmed(line, u'|'));
    }
    return table;
}

Table::Row::Row(QString p_place, QStringList p_columns, QStringList p_cells)
    : _place(std::move(p_place)), _columns(std::move(p_columns)), _cells(std::move(p_cells))
{
    if (_cells.size() > _columns.size())
        Fail("there are more cells than columns");
}

QString Table::Row::Text(QAnyStringView p_column) const
{
    const auto column = std::ranges::find_if(_columns, [&](QAnyStringView p_name) { return p_name == p_column; });
    if (column == _columns.end())
        Fail(QString("the table has no column \"%1\"").arg(p_column.toString()));
    // An index past the last cell yields an empty string, which is how cells left out at the end
    // of a row read.
    return _cells.value(column - _columns.begin());
}

int Table::Row::Int(QAnyStringView p_column) const
{
    bool isNumber = false;
    const int value = Text(p_column).toInt(&isNumber);
    // An empty cell fails here as well; the overload with p_ifEmpty is for cells that may be
    // blank.
    if (!isNumber)
        Fail(QString("%1 must be a whole number, not \"%2\"").arg(p_column.toString(), Text(p_column)));
    return value;
}

float Table::Row::Float(QAnyStringView p_column) const
{
    bool isNumber = false;
    const float value = Text(p_column).toFloat(&isNumber);
    if (!isNumber)
        Fail(QString("%1 must be a number, not \"%2\"").arg(p_column.toString(), Text(p_column)));
    return value;
}

QStringList Table::Row::List(QAnyStringView p_column, QChar p_separator) const
{
    QStringList items = SplitTrimmed(Text(p_column), p_separator);
    items.removeAll(QString());
    return items;
}

void Table::Row::Fail(const QString& p_problem) const
{
    throw Error(_place + ": " + p_problem);
}
