#pragma once

#include <QStringList>
#include <vector>

// A table written as text: one row a line, cells separated by "|" and trimmed. The first row names the columns; blank
// lines and lines that start with "#" are skipped; a row may leave out its last cells. Mistakes are thrown as an Error
// that gives the file and the line.
class Table {
public:
    class Row {
    public:
        Row(QString p_place, QStringList p_columns, QStringList p_cells);

        const QStringList& Columns() const { return _columns; }
        bool Has(QAnyStringView p_column) const { return !Text(p_column).isEmpty(); }
        QString Text(QAnyStringView p_column) const;
        int Int(QAnyStringView p_column) const;
        int Int(QAnyStringView p_column, int p_ifEmpty) const { return Has(p_column) ? Int(p_column) : p_ifEmpty; }
        float Float(QAnyStringView p_column) const;
        // The cell's trimmed, non-empty items.
        QStringList List(QAnyStringView p_column, QChar p_separator = u',') const;

        [[noreturn]] void Fail(const QString& p_problem) const;

    private:
        QString _place;
        QStringList _columns;
        QStringList _cells;
    };

    static Table Read(const QString& p_path);
    // For a table that stands inside a larger file, from its line p_firstLine on.
    static Table Parse(const QString& p_text, const QString& p_path, int p_firstLine = 1);

    auto begin() const { return _rows.begin(); }
    auto end() const { return _rows.end(); }
    size_t size() const { return _rows.size(); }

private:
    std::vector<Row> _rows;
};
