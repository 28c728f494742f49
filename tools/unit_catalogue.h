/*
 * Joins the unit tables into one list of entries, unique by country and name. The constructor does
 * all the work: standard models go to every nation of their group, equipment to the country it
 * names, and imports give an equipment model to a further country. All three pass through Add,
 * which finds the archetype and rejects duplicates, while ReferredRow follows names from one table
 * to another.
 */
#pragma once

#include "engine/table.h"
#include "tool_main.h"

#include <QDir>
#include <QSet>
#include <algorithm>

// One kind of unit of one country, as the rows of assets/tables/units/ that describe it.
struct CatalogueEntry {
    QString country;
    Table::Row archetype;
    Table::Row model;
    Table::Row service; // holds the dates: the model's own row, or that of its import

    QString Name() const { return model.Text("Name"); }
    // A model's own column overrides its archetype's. When neither has it, the archetype's row is
    // returned all the same.
    const Table::Row& RowWith(const char* p_column) const { return model.Has(p_column) ? model : archetype; }
};

inline Table ReadUnitTable(const AssetFolders& p_folders, const QString& p_file)
{
    return Table::Read(p_folders.Source("tables/units/" + p_file));
}

// The row that p_referrer names in p_column; the table looked in has a column of the same name.
template <class Rows>
const Table::Row& ReferredRow(const Rows& p_rows, const Table::Row& p_referrer, const char* p_column)
{
    const QString key = p_referrer.Text(p_column);
    // The first match wins, and the result refers into p_rows, which must outlive it.
    const auto found = std::ranges::find(p_rows, key, [&](const Table::Row& p_row) { return p_row.Text(p_column); });
    // Reported on the referrer, since it holds the unknown name. Fail has to leave the function,
    // as the return needs a found row.
    if (found == p_rows.end())
        p_referrer.Fail(QString("unknown %1 \"%2\"").arg(QString(p_column).toLower(), key));
    return *found;
}

class UnitCatalogue {
public:
    explicit UnitCatalogue(const AssetFolders& p_folders)
        : _nations(ReadUnitTable(p_folders, "nations.txt")), _archetypes(ReadUnitTable(p_folders, "archetypes.txt"))
    {
        for (const Table::Row& model : ReadUnitTable(p_folders, "standard.txt"))
            AddToGroup(model);

        // Kept in a variable because imports look up their models in it. An import's entry takes
        // its country from the import row, so it can differ from the model's own Country.
        const std::vector<Table::Row> equipment = ReadEquipment(p_folders);
        for (const Table::Row& model : equipment)
            Add(ReferredRow(_nations, model, "Country"), model, model);
        for (const Table::Row& service : ReadUnitTable(p_folders, "imports.txt"))
            Add(ReferredRow(_nations, service, "Country"), ReferredRow(equipment, service, "Name"), service);

        // Stable, so within a country the order stays standard, equipment, imports.
        std::ranges::stable_sort(_entries, {}, &CatalogueEntry::country);
    }

    const Table& Nations() const { return _nations; }
    const std::vector<CatalogueEntry>& Entries() const { return _entries; }

private:
    static std::vector<Table::Row> ReadEquipment(const AssetFolders& p_folders)
    {
        std::vector<Table::Row> rows;
        const QDir folder(p_folders.Source("tables/units/equipment"));
        // Sorted by name so that the order of rows does not depend on the file system.
        for (const QString& file : folder.entryList({"*.txt"}, QDir::Files, QDir::Name))
            std::ranges::copy(Table::Read(folder.filePath(file)), std::back_inserter(rows));
        return rows;
    }

    void AddToGroup(const Table::Row& p_model)
    {
        const size_t before = _entries.size();
        for (const Table::Row& nation : _nations) {
            if (nation.List("Groups").contains(p_model.Text("Group")))
                Add(nation, p_model, p_model);
        }
        if (_entries.size() == before)
            p_model.Fail("no country belongs to this group");
    }

    void Add(const Table::Row& p_nation, const Table::Row& p_model, const Table::Row& p_service)
    {
        const QString country = p_nation.Text("Country");
        const QString name = p_model.Text("Name");
        if (!Files::IsPlainName(name))
            p_model.Fail("the name must be fit to name a picture file");
        // Two countries may share a name, but importing a model into its own country fails here,
        // as its equipment row was added first. The error then points at the import's row.
        if (_keys.contains({country, name}))
            p_service.Fail(QString("%1 already has \"%2\"").arg(country, name));
        _keys.insert({country, name});
        _entries.push_back({country, ReferredRow(_archetypes, p_model, "Archetype"), p_model, p_service});
    }

    Table _nations;
    Table _archetypes;
    std::vector<CatalogueEntry> _entries;
    QSet<std::pair<QString, QString>> _keys;
};
