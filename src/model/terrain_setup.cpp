/*
 * Brings the current map's tiles in line with the tile database, names sea tiles after their
 * surroundings and numbers connected areas. UpdateTilesData finds the database entry of a tile by
 * name and season, copies its values and then has the tile derive its kinds and flags.
 * SetAutoCoasts and AssignGeographicalAreas read those derived kinds and the neighbour lists, so
 * both must come after them. The database is the official tiles plus those of the active mods,
 * gathered again whenever it is needed.
 */
#include "model/terrain_setup.h"

#include "content/mod.h"
#include "content/official_content.h"
#include "model/game_data.h"
#include "model/hex_grid.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/tile_pieces.h"

#include <QHash>

using StaticClass::FloodFillType;

namespace {
// What older maps call a lake.
constexpr QLatin1StringView kEnclosedCoast{"Coast31"};

using TileKey = std::pair<QString, QString>;

// Collects shared pointers in the order of the mods; the tiles themselves are not copied.
TileList GetCustomTiles()
{
    TileList tiles;
    for (const auto& mod : MenuState::activeMods)
        std::ranges::copy(mod->customTiles->ListOfCustomTiles, std::back_inserter(tiles));
    return tiles;
}

// A later mod's tile replaces an earlier one's, but none replaces a base tile.
QHash<TileKey, const Tile*> IndexTileDatabase()
{
    // Insertion replaces the value under an equal key, so the order of the two loops sets the
    // precedence: official tiles come last and win. The raw pointers stay valid after the
    // temporary list is gone because the mods hold the same tiles.
    QHash<TileKey, const Tile*> index;
    for (const auto& tile : GetCustomTiles())
        index.insert({tile->Name, tile->Season}, tile.get());
    for (const auto& tile : OfficialTiles::GetInstance().ListOfOfficialTiles)
        index.insert({tile->Name, tile->Season}, tile.get());
    return index;
}

// landCount counts all land neighbours, edges just those with a known direction. Two land tiles,
// one of them across the map's seam, give a landCount of 2 but a single bit in edges, which is how
// SetAutoCoasts notices that no piece can be chosen.
struct Shore {
    TilePieces::Edges edges = 0;
    int landCount = 0;
    bool winter = false;
    bool desert = false;
};

// Bridges, reinforcement tiles, convoy routes and mod tiles keep the name they were given.
bool FollowsTheShore(const Tile& p_tile)
{
    return p_tile.enumType == TileTypes::SEA && p_tile.IsOfficial && !p_tile.Bridge && !p_tile.IsReinforcementTile &&
           !p_tile.isNavalConvoyRoute;
}

bool IsSeaOrHarbour(const Tile& p_tile)
{
    return p_tile.enumType == TileTypes::SEA || p_tile.enumType == TileTypes::HARBOUR;
}

Shore SurveyShore(const Tile& p_sea)
{
    using namespace TilePieces;
    Shore shore;
    for (const Tile* land : p_sea.neighbours) {
        // Harbours and beaches count as water here, so the coast doesn't close in front of them.
        if (IsSeaOrHarbour(*land) || land->Type == TileType::kBeach)
            continue;
        ++shore.landCount;
        // One desert neighbour is enough to set the flag, and the same goes for winter. A frozen
        // sea tile makes the shore wintry whatever the season of the land.
        shore.desert |= land->enumSeason == TileSeason::DESERT;
        shore.winter |= land->enumSeason == TileSeason::WINTER || p_sea.isFrozen;
        if (const auto direction = DirectionBetween(p_sea, *land))
            shore.edges |= kEdgeByDirection[static_cast<int>(*direction)];
    }
    return shore;
}

void NameEditorSelection(const QString& p_name)
{
    if (MenuState::isEditor && EditorState::selectedTile)
        EditorState::selectedTile->Name = p_name;
}

// Returns a reference, so callers both test whether the tile is numbered and write the number
// through it.
std::optional<int16_t>& AreaIndex(Tile& p_tile, FloodFillType p_kind)
{
    if (p_kind == FloodFillType::LAND)
        return p_tile.landAreaIndex;
    return p_kind == FloodFillType::SEA ? p_tile.seaAreaIndex : p_tile.riverAreaIndex;
}

// Gives the one kind for which a tile may start an area. JoinsArea is wider: a harbour starts a
// land area but can also be reached by sea and river areas, and a sea tile with a bridge can join
// land, so a tile may carry several indices.
FloodFillType AreaKindOf(const Tile& p_tile)
{
    if (p_tile.enumType == TileTypes::RIVER)
        return FloodFillType::RIVER;
    return p_tile.enumType == TileTypes::SEA ? FloodFillType::SEA : FloodFillType::LAND;
}

bool JoinsArea(const Tile& p_tile, FloodFillType p_kind)
{
    if (p_kind == FloodFillType::LAND)
        return p_tile.enumType != TileTypes::SEA || p_tile.Bridge;
    if (p_kind == FloodFillType::SEA)
        return IsSeaOrHarbour(p_tile);
    return IsSeaOrHarbour(p_tile) || p_tile.enumType == TileTypes::RIVER || p_tile.enumType == TileTypes::CITY ||
           p_tile.Bridge;
}
} // namespace

std::vector<std::shared_ptr<Tile>> StaticClass::GetAllTiles()
{
    // Copies the official list before appending. Unlike IndexTileDatabase it drops no duplicates,
    // so a mod's tile may share name and season with a base tile.
    TileList tiles = OfficialTiles::GetInstance().ListOfOfficialTiles;
    std::ranges::move(GetCustomTiles(), std::back_inserter(tiles));
    return tiles;
}

const Tile& StaticClass::GetOriginalTile(const Tile& p_instance)
{
    const bool isDestroyed = p_instance.NumberOfTurnsAtLowProd != 0 || p_instance.IsBridgeDestroyed;
    // A ruined tile has the destroyed suffix in its name, so it is looked up by its intact one.
    const QString name = isDestroyed ? p_instance.GetIntactName() : p_instance.Name;
    const auto findIn = [&](const TileList& p_tiles) -> const Tile* {
        const auto found = std::ranges::find_if(
            p_tiles, [&](const auto& p_tile) { return p_tile->Name == name && p_tile->Season == p_instance.Season; });
        return found != p_tiles.end() ? found->get() : nullptr;
    };

    if (const Tile* official = findIn(OfficialTiles::GetInstance().ListOfOfficialTiles))
        return *official;
    const Tile* custom = findIn(GetCustomTiles());
    // In the fallback the result is the argument itself, and the reference lives no longer than
    // that tile.
    return custom ? *custom : p_instance;
}

void StaticClass::UpdateTilesData(bool p_nonDestructive)
{
    const auto database = IndexTileDatabase();
    Map& map = CurrentMap();
    // Has to run before IsWinter is read on the next line.
    map.SetIsWinterBasedOnCurrentDate();
    const bool isFreezing = map.IsWinter && map.AllowSnowInWinter;
    const QString winter = Seasons::kWinter;

    for (const auto& tile : map.TilesTable) {
        const QString name = tile->NumberOfTurnsAtLowProd != 0 ? tile->GetIntactName() : tile->Name;
        // A tile without an entry yields null and keeps the values it has.
        if (const Tile* entry = database.value({name, tile->Season}))
            UpdateTileProperties(*tile, *entry, p_nonDestructive);
        // Renamed after the lookup, which still needs the old name, and before the flags are
        // derived, since isLakeTile is set by comparing the name with kLake.
        if (tile->Name == kEnclosedCoast)
            tile->Name = TileNames::kLake;
        tile->isFrozen = isFreezing && tile->CanFreezeInWinter;
        // Season is part of the lookup key, so it is overwritten after the lookup; being set
        // before the last call, it also makes enumSeason WINTER.
        if (tile->isFrozen)
            tile->Season = winter;
        tile->SetRuntimeOptimizations();
    }
}

void StaticClass::UpdateTileProperties(Tile& p_target, const Tile& p_source, bool p_nonDestructive)
{
    // Name, season, ownership and objectives belong to the scenario and are not touched.
    p_target.Type = p_source.Type;
    p_target.FilterType = p_source.FilterType;
    p_target.MPCost = p_source.MPCost;
    p_target.DamageModificator = p_source.DamageModificator;
    p_target.MoneyReward = p_source.MoneyReward;
    p_target.MoneyProductionPerTurn = p_source.MoneyProductionPerTurn;
    p_target.OccupiedMoneyProductionPerTurn = p_source.OccupiedMoneyProductionPerTurn;
    p_target.Manpower = p_source.Manpower;
    p_target.OccupiedManpower = p_source.OccupiedManpower;
    p_target.IsReinforcementTile = p_source.IsReinforcementTile;
    p_target.IsOfficial = p_source.IsOfficial;
    p_target.Railroad = p_source.Railroad;
    p_target.Bridge = p_source.Bridge;
    p_target.Capturable = p_source.Capturable;

    // An override of 0 means none. With 20 in the database and an override of 35, a
    // non-destructive update gives 35 and a destructive one 20; the override field itself stays in
    // both cases.
    if (p_nonDestructive && p_target.EditorOverwrite_income != 0)
        p_target.MoneyProductionPerTurn = p_target.EditorOverwrite_income;
    if (p_nonDestructive && p_target.EditorOverwrite_manpower != 0)
        p_target.Manpower = p_target.EditorOverwrite_manpower;
}

void StaticClass::SetAutoCoasts(Tile& p_seaTile)
{
    if (!FollowsTheShore(p_seaTile))
        return;

    const Shore shore = SurveyShore(p_seaTile);
    if (shore.landCount == 0) {
        static const QString openSea = TileNames::kSea;
        NameEditorSelection(openSea);
        // A victory point keeps its name, though the editor's selected tile has already taken that
        // of the open sea.
        if (!p_seaTile.IsVictoryPoint)
            p_seaTile.Name = openSea;
        return;
    }

    // Desert outranks winter when both kinds of land touch the tile. The coast piece chosen below
    // is described by its sea edges, the complement of the land edges found.
    p_seaTile.Season = shore.desert ? Seasons::kDesert : shore.winter ? Seasons::kWinter : Seasons::kSummer;
    // Land across the seam of a wrapping map lies on no edge; the tile then keeps the piece that it has.
    if (shore.landCount == TilePieces::kEdgeCount)
        p_seaTile.Name = TileNames::kLake;
    else if (shore.landCount == std::popcount(shore.edges))
        p_seaTile.Name = QString::fromStdString(
            TilePieces::Joining(TilePieces::Family::Coast, {.sea = TilePieces::kAllEdges ^ shore.edges})->name);
    NameEditorSelection(p_seaTile.Name);
}

void StaticClass::AssignGeographicalAreas()
{
    // Counts separately for LAND, SEA and RIVER, so the first land area and the first sea area are
    // both 0.
    std::array<int, 3> areasOfKind{};
    for (const auto& tile : CurrentMap().TilesTable) {
        const FloodFillType kind = AreaKindOf(*tile);
        // Tiles already reached by an earlier fill are skipped. For a fresh numbering the indices
        // must therefore be empty when the loop starts.
        if (!AreaIndex(*tile, kind))
            FloodFill(*tile, areasOfKind[static_cast<int>(kind)]++, kind);
    }
}

void StaticClass::FloodFill(Tile& p_start, int p_index, FloodFillType p_kind)
{
    const auto index = static_cast<int16_t>(p_index);
    AreaIndex(p_start, p_kind) = index;
    // A breadth-first queue that is never popped. It is walked by position because push_back may
    // move its storage; the inner loop runs over the tile's own neighbours and is not affected.
    std::vector<Tile*> queue{&p_start};
    for (size_t next = 0; next < queue.size(); ++next) {
        for (Tile* neighbour : queue[next]->neighbours) {
            // Tiles are numbered when queued, not when visited, so none enters the queue twice and
            // the fill ends even on a map that wraps around.
            if (!AreaIndex(*neighbour, p_kind) && JoinsArea(*neighbour, p_kind)) {
                AreaIndex(*neighbour, p_kind) = index;
                queue.push_back(neighbour);
            }
        }
    }
}
