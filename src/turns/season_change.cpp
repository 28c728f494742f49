/*
 * Brings the hexes into line with the map's winter flag. The routine lists the hexes that are out
 * of season once, then has SeasonPainter change them, either all at once or a few each frame in a
 * shuffled order. It keeps raw tile pointers from frame to frame, so the tiles must live until it
 * ends or is stopped.
 */
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "engine/numerics.h"
#include "engine/random.h"
#include "model/game_data.h"
#include "model/helpers.h"
#include "model/map.h"
#include "model/player_settings.h"
#include "model/terrain_setup.h"
#include "turns/turns.h"

#include <QHash>

namespace {

constexpr int kHexesPerChangeAFrame = 1500;
constexpr int kMostChangesAFrame = 50;

bool HasNoSeasons(const Tile* p_tile)
{
    return p_tile->SeasonNeverChanges || p_tile->enumSeason == TileSeason::DESERT || p_tile->isJungleTile;
}

std::vector<Tile*> ListTilesOutOfSeason(const Map& p_map)
{
    std::vector<Tile*> tiles;
    for (const auto& tile : p_map.TilesTable) {
        // Skips a hex that is already right: a winter hex in winter, or one of another season
        // outside it.
        if ((tile->enumSeason == TileSeason::WINTER) == p_map.IsWinter || HasNoSeasons(tile.get()))
            continue;
        // A coastline hex also stays as it is when one of its neighbours has no seasons.
        if (!tile->isCoastLineTile || std::ranges::none_of(tile->neighbours, HasNoSeasons))
            tiles.push_back(tile.get());
    }
    return tiles;
}

// Turns hexes to one season, and looks up each kind of terrain only once.
class SeasonPainter {
public:
    explicit SeasonPainter(bool p_isWinter)
        : _isWinter(p_isWinter), _season(p_isWinter ? Seasons::kWinter : Seasons::kSummer)
    {}

    void Change(Tile& p_tile)
    {
        p_tile.Season = _season;
        p_tile.isFrozen = _isWinter && p_tile.CanFreezeInWinter;
        StaticClass::UpdateTileProperties(p_tile, FindEntry(p_tile), true);
        p_tile.SetRuntimeOptimizations();
        p_tile.tileGO->SetSprite();
    }

private:
    const Tile& FindEntry(const Tile& p_tile)
    {
        if (const Tile* known = _entries.value(p_tile.Name))
            return *known;
        const Tile& entry = StaticClass::GetOriginalTile(p_tile);
        // An entry that is the hex itself is not remembered, or later hexes of that name would be
        // copied from this one.
        if (&entry != &p_tile)
            _entries.insert(p_tile.Name, &entry);
        return entry;
    }

    bool _isWinter;
    QString _season;
    QHash<QString, const Tile*> _entries;
};

} // namespace

Routine Turns::CR_ChangeSeason()
{
    const Map& map = CurrentMap();
    std::vector<Tile*> tiles = ListTilesOutOfSeason(map);
    SeasonPainter painter(map.IsWinter);
    if (PlayerSettings::GetInstance().InstantSeasonChange && !StaticClass::IsRealtimeMultiplayer()) {
        for (Tile* tile : tiles)
            painter.Change(*tile);
        co_return;
    }

    // A map of 60 by 50 hexes gives 3000 / 1500 = 2 changes a frame. One of 1000 hexes gives 0,
    // which is raised to 1.
    const int changesAFrame = Clamp(map.SizeX * map.SizeY / kHexesPerChangeAFrame, 1, kMostChangesAFrame);
    // Drawing from the shared generator frame by frame would let the frame rate decide the battles.
    SeededRandom order(int64_t{map.WeatherSeed} + map.turnCount);
    while (!tiles.empty()) {
        co_await NextFrame{};
        for (int left = changesAFrame; left > 0 && !tiles.empty(); --left) {
            std::swap(tiles[order.Range(0, static_cast<int>(tiles.size()))], tiles.back());
            // Sent before the change, while the hex still shows its old season.
            emit BoardEvents::Get().SeasonFades(*tiles.back()->tileGO);
            painter.Change(*tiles.back());
            tiles.pop_back();
        }
    }
}
