/*
 * Builds the list of tile kinds from the tile catalogue and writes it out as built-in content.
 * ReadTileKinds turns one catalogue entry into one Tile through MakeKind, and a bad value fails at
 * the row that holds it. BakeTiles then serialises the list.
 */
#include "tiles.h"

#include "content/official_content.h"
#include "model/stream/object_stream.h"
#include "model/tile.h"
#include "tile_catalogue.h"

#include <QSet>

namespace {

// The editor's road, rail and river brushes join only the numbered straights and bends; the rest are placed by hand.
QString FilterOf(const TileEntry& p_entry)
{
    const QString filter = p_entry.row.Text("filter");
    if (filter != TileFilter::kRoad && filter != TileFilter::kRailroad && filter != TileFilter::kRiver)
        return filter;
    const TilePieces::Joins joins = p_entry.Joins();
    // The edges are counted together, so a road and a rail through the same two sides still count
    // as 2, while a fork of three counts as 3 and becomes a junction. A space in the name also
    // marks a piece as one to place by hand.
    if (std::popcount(joins.road | joins.rail | joins.river) != 2 || p_entry.name.contains(u' '))
        return TileFilter::kJunction;
    // Rails keep their usual filter in the desert; roads and rivers have filters of their own
    // there.
    if (p_entry.season == Seasons::kDesert && filter != TileFilter::kRailroad)
        return joins.road ? TileFilter::kDesertRoad : TileFilter::kDesertRiver;
    return filter;
}

// The value is checked as an int before it is narrowed to the type of the field. In an unsigned
// field of 8 bits, 300 would otherwise turn into 44 unnoticed.
template <class Number> void ReadNumber(const Table::Row& p_row, const QString& p_column, Number& o_number)
{
    const int value = p_row.Int(p_column, 0);
    if (!std::in_range<Number>(value))
        p_row.Fail(p_column + " is out of range");
    o_number = static_cast<Number>(value);
}

std::shared_ptr<Tile> MakeKind(const TileEntry& p_entry)
{
    const Table::Row& row = p_entry.row;
    auto kind = std::make_shared<Tile>();
    kind->Name = p_entry.name;
    kind->Season = p_entry.season;
    kind->Type = row.Text("type");
    kind->FilterType = FilterOf(p_entry);
    kind->IsOfficial = true;
    kind->Bridge = p_entry.IsBridge();
    kind->Railroad = p_entry.Joins().rail != 0;

    ReadNumber(row, "move", kind->MPCost);
    ReadNumber(row, "defence", kind->DamageModificator);
    ReadNumber(row, "income", kind->MoneyProductionPerTurn);
    ReadNumber(row, "held income", kind->OccupiedMoneyProductionPerTurn);
    ReadNumber(row, "men", kind->Manpower);
    ReadNumber(row, "held men", kind->OccupiedManpower);
    ReadNumber(row, "reward", kind->MoneyReward);
    if (kind->MPCost == 0)
        row.Fail("a tile must cost movement to enter");

    // An unknown flag is an error, so that a misspelt one is not silently lost.
    for (const QString& flag : row.List("flags")) {
        if (flag == "capturable")
            kind->Capturable = true;
        else if (flag == "reinforcement")
            kind->IsReinforcementTile = true;
        else
            row.Fail("there is no flag " + flag);
    }
    return kind;
}

} // namespace

TileList ReadTileKinds(const AssetFolders& p_folders)
{
    TileList kinds;
    QSet<QString> keys;
    for (const TileEntry& entry : ReadTileCatalogue(p_folders)) {
        // A name may return in another season but not within the same one. The kinds keep the
        // order of the catalogue.
        if (keys.contains(entry.name + entry.season))
            entry.row.Fail(QString("%1 is already given for %2").arg(entry.name, entry.season));
        keys << entry.name + entry.season;
        kinds.push_back(MakeKind(entry));
    }
    return kinds;
}

void BakeTiles(const AssetFolders& p_folders)
{
    OfficialTiles tiles;
    tiles.ListOfOfficialTiles = ReadTileKinds(p_folders);
    // Serialised once, so that both files hold the same bytes.
    const QByteArray stream = StaticClass::ObjectToByteArray(tiles);
    for (const QLatin1StringView file : {OfficialTiles::kFileName, OfficialTilesORIGINAL::kFileName})
        p_folders.Write(QString("%1/%2").arg(kBuiltInContentFolder, file), stream);
}
