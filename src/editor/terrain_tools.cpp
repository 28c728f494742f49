/*
 * Applies one action to the whole map: counting cities, switching the season, clearing or
 * scattering terrain, and laying roads. The actions walk the tiles through ForEachTile, and those
 * that change a tile finish with Redraw, which refreshes its derived data before announcing the
 * change. There is no undo step and no test for a loaded board here.
 */
#include "editor/generator/generator_steps.h"
#include "editor/map_editor.h"
#include "engine/random.h"
#include "localisation/localization_manager.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/model_events.h"
#include "model/terrain_setup.h"
#include "model/tile.h"
#include "model/tile_kinds.h"

namespace {

constexpr float kCountSeconds = 1.5f;
constexpr uint8_t kPlainCost = 2;
constexpr QLatin1StringView kHillForest{"HillForest"};
constexpr QLatin1StringView kJungle{"jungle"};
// Looked for as parts of a tile's name, so longer names that contain one of these are rolled back
// as well.
constexpr QLatin1StringView kRolledBack[] = {TileType::kHill, kHillForest, TileType::kThinForest,
                                             TileType::kThickForest, TileType::kBocage};

// What a roll from 0 to 100 makes of a plain; the desert has neither wooded hills nor thick forest.
struct Scatter {
    // Inclusive, and the first row that fits wins, so the rows must be in rising order.
    int highestRoll;
    QLatin1StringView name;
    QLatin1StringView type;
    bool isInDesert;
};
// Of the 101 possible rolls, 0 and 1 give a hill, 2 a wooded hill, 3 to 20 thin forest and 21 to
// 40 thick forest; the other 60 leave the plain.
constexpr Scatter kScatter[] = {
    {1, TileType::kHill, TileType::kHill, true},
    {2, kHillForest, TileType::kHill, false},
    {20, TileType::kThinForest, TileType::kThinForest, true},
    {40, TileType::kThickForest, TileType::kThickForest, false},
};
constexpr int kHighestRoll = 100;

// The order matters: whoever receives TileChanged should find the tile's derived data already up
// to date.
void Redraw(Tile& o_tile)
{
    o_tile.SetRuntimeOptimizations();
    emit ModelEvents::Get().TileChanged(o_tile);
}

template <class Visit> void ForEachTile(Map& o_map, Visit p_visit)
{
    for (int x = 0; x < o_map.SizeX; ++x) {
        for (int y = 0; y < o_map.SizeY; ++y)
            p_visit(o_map.TileAt(x, y));
    }
}

// The name is lowered first, because kJungle is in lower case and contains is case-sensitive.
bool IsSeasonal(const Tile& p_tile)
{
    return !p_tile.SeasonNeverChanges && p_tile.Season != Seasons::kDesert && !p_tile.Name.toLower().contains(kJungle);
}

} // namespace

void MapEditorGO::CountCitiesOnTheMap()
{
    PlayClick();
    int cities = 0;
    ForEachTile(CurrentMap(), [&](const Tile& p_tile) {
        cities += p_tile.Type == TileType::kCity || p_tile.Type == TileType::kHarbour;
    });
    emit ModelEvents::Get().ToastRequested(
        LocalizationManager::Translate("info-cities count") + QString::number(cities), kCountSeconds);
}

void MapEditorGO::ChangeSeasonOfAllTilesOnTheMap()
{
    PlayClick();
    Map& map = CurrentMap();
    // The first seasonal tile of the last column that has one tells which way the map turns.
    bool isSummer = false;
    for (int x = 0; x < map.SizeX; ++x) {
        for (int y = 0; y < map.SizeY; ++y) {
            if (const Tile& tile = map.TileAt(x, y); IsSeasonal(tile)) {
                isSummer = tile.Season == Seasons::kSummer;
                // Leaves the inner loop alone, so a later column with a seasonal tile overrides
                // this answer.
                break;
            }
        }
    }
    ForEachTile(map, [&](Tile& o_tile) {
        if (!IsSeasonal(o_tile))
            return;
        // All seasonal tiles get the same season, so a mixed map comes out uniform. Turning to
        // summer thaws each of them, while winter freezes those that can freeze.
        o_tile.Season = isSummer ? Seasons::kWinter : Seasons::kSummer;
        if (!isSummer)
            o_tile.isFrozen = false;
        else if (o_tile.CanFreezeInWinter)
            o_tile.isFrozen = true;
        Redraw(o_tile);
    });
}

void MapEditorGO::ResetTerrain()
{
    PlayClick();
    ForEachTile(CurrentMap(), [](Tile& o_tile) {
        if (o_tile.Season == Seasons::kDesert ||
            std::ranges::none_of(kRolledBack, [&](QLatin1StringView p_name) { return o_tile.Name.contains(p_name); }))
            return;
        o_tile.Name = TileType::kPlain;
        o_tile.Type = TileType::kPlain;
        o_tile.MPCost = kPlainCost;
        o_tile.DamageModificator = 0;
        Redraw(o_tile);
    });
}

// Rolls for tiles still named plain, so a second run adds cover to what the first left open.
void MapEditorGO::RandomizeTerrain()
{
    PlayClick();
    ForEachTile(CurrentMap(), [](Tile& o_tile) {
        if (o_tile.Name != TileType::kPlain)
            return;
        const int roll = Random::Range(0, kHighestRoll + 1);
        const auto scatter =
            std::ranges::find_if(kScatter, [&](const Scatter& p_row) { return roll <= p_row.highestRoll; });
        // In the desert a roll of 2 or of 21 to 40 leaves the plain as it is; no second roll is
        // made.
        if (scatter != std::end(kScatter) && (scatter->isInDesert || o_tile.Season != Seasons::kDesert)) {
            o_tile.Name = scatter->name;
            o_tile.Type = scatter->type;
        }
        Redraw(o_tile);
    });
}

// Every victory city and harbour is joined to the nearest city or harbour not joined before, by the cheapest way; a
// second run joins only those that found none, and names every road of both runs again.
void MapEditorGO::GenerateRoadsOnMap()
{
    PlayClick();
    StaticClass::UpdateTilesData(false);
    GenerateRoads(RoadGoals::EverySettlement);
    // Covers tiles that had roads before this run too, since their names may have changed.
    ForEachTile(CurrentMap(), [](Tile& o_tile) {
        if (o_tile.hasRoads)
            Redraw(o_tile);
    });
}
