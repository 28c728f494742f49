/*
 * Expands each row of the tile table into one entry per season and, where the name stands for a
 * family, per piece of that family. Names and season letters are checked on the way. Each entry
 * keeps its row and piece, and works out from them what it joins and whether it can be destroyed.
 */
#pragma once

#include "engine/table.h"
#include "model/tile_kinds.h"
#include "model/tile_pieces.h"
#include "tool_main.h"

#include <QMap>

// One tile of one season.
struct TileEntry {
    Table::Row row;
    // For a family's tile this is the piece's name, while row.Text("name") still gives the family,
    // such as "*Road".
    QString name;
    QString season;
    // Null for a tile that is not one of a family.
    const TilePieces::Piece* piece;

    TilePieces::Joins Joins() const { return piece ? piece->joins : TilePieces::Joins{}; }
    // Judged by what the piece joins, not by its family: rail with sea counts, road with rail
    // alone does not.
    bool IsBridge() const { return (Joins().road || Joins().rail) && (Joins().river || Joins().sea); }
    bool IsDestroyable() const
    {
        return IsBridge() || row.Text("filter") == TileFilter::kVP || row.Text("filter") == TileFilter::kHarbour;
    }
};

// assets/tables/tiles.txt with its families and seasons spelled out, for the baker and the painter alike.
inline std::vector<TileEntry> ReadTileCatalogue(const AssetFolders& p_folders)
{
    using enum TilePieces::Family;
    static const QMap<QString, TilePieces::Family> kFamilies{
        {"*Coast", Coast},
        {"*Harbour", Harbour},
        {"*SmallHarbour", SmallHarbour},
        {"*Beach", Beach},
        {"*Road", Road},
        {"*Railroad", Railroad},
        {"*RoadAndRail", RoadAndRail},
        {"*River", River},
        {"*RoadBridge", RoadBridge},
        {"*RailBridge", RailBridge},
        {"*RoadAndRailBridge", RoadAndRailBridge},
        {"*SeaBridge", SeaBridge},
    };
    static const QMap<QString, QString> kSeasons{
        {"S", Seasons::kSummer}, {"W", Seasons::kWinter}, {"D", Seasons::kDesert}};

    std::vector<TileEntry> entries;
    for (const Table::Row& row : Table::Read(p_folders.Source("tables/tiles.txt"))) {
        const QString name = row.Text("name");
        // Without this a misspelt family would pass as a plain tile, since the later test only
        // asks whether the name is known.
        if (name.startsWith(u'*') && !kFamilies.contains(name))
            row.Fail("there is no family " + name);
        for (const QString& letter : row.List("seasons", u' ')) {
            if (!kSeasons.contains(letter))
                row.Fail("there is no season " + letter);
            if (!kFamilies.contains(name)) {
                entries.push_back({row, name, kSeasons[letter], nullptr});
                continue;
            }
            // A family of 3 pieces with seasons "S W" gives 6 entries, those of S first. They
            // point at the pieces, so what All() returns must outlive them.
            for (const TilePieces::Piece& piece : TilePieces::All())
                if (piece.family == kFamilies[name])
                    entries.push_back({row, QString::fromStdString(piece.name), kSeasons[letter], &piece});
        }
    }
    return entries;
}
