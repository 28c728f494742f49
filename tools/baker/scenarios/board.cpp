/*
 * Turns a finished draft into the map of the global game. BuildMap creates the map and fills it in
 * a fixed order: the calendar first, because tiles depend on the date and the snow setting, then
 * the tiles, then the town flags and goals, which are written onto those tiles.
 */
#include "draft.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/terrain_setup.h"
#include "steps.h"
#include "ways.h"

namespace {

// Stands in as the snow line when the source gives none: no latitude exceeds 90, so no hex sees
// snow.
constexpr int kNorthPole = 90;

void SetCalendar(const Section& p_source, Map& o_map)
{
    const Statement& date = p_source.Require("date");
    const QDate day = QDate::fromString(date.text, Qt::ISODate);
    if (!day.isValid())
        date.Fail("this is no date");
    o_map.Date = DateTime(day.year(), day.month(), day.day());
    o_map.turnCount = 1;
    o_map.NumberOfDaysThatGoesByPerTurn = p_source.Int("days", 1);
    // The presence of the statement allows snow; its number is the latitude of the snow line, read
    // in LayTiles.
    o_map.AllowSnowInWinter = p_source.Find("snow");

    o_map.GenerateDefaultWeatherTable();
    o_map.WeatherSeed = 0; // every new game draws its own
    // A percentage applied to the default chances, so the table must be generated first. At 50, a
    // chance of 25 becomes 12, as the division drops the remainder; at 0 the weather is disabled
    // altogether.
    const int rainShare = p_source.Int("weather", 100);
    o_map.DisableWeather = rainShare == 0;
    for (uint8_t& chance : o_map.WeatherChanceTable)
        chance = static_cast<uint8_t>(std::clamp(chance * rainShare / 100, 0, 100));
}

QString TileNameOf(const Hex& p_hex)
{
    // A town, or a hex that no way crosses, keeps its terrain. Other hexes take the piece that
    // matches their joins, or the nearest of its family if none does.
    if (p_hex.town >= 0 || p_hex.joins == TilePieces::Joins{})
        return p_hex.terrain;
    const TilePieces::Piece* piece = InlandPiece(p_hex.joins);
    return QString::fromStdString(piece ? piece->name : Nearest(InlandFamily(p_hex.joins), p_hex.joins).name);
}

void LayTiles(const Draft& p_draft, const TileList& p_kinds, Map& o_map)
{
    QHash<std::pair<QString, QString>, const Tile*> kinds;
    for (const auto& kind : p_kinds)
        kinds.insert({kind->Name, kind->Season}, kind.get());

    const int snowLine = p_draft.source.Int("snow", kNorthPole);
    const QString desert = Seasons::kDesert;
    const QString summer = Seasons::kSummer;
    const QString north = Map::IsDateWinter(o_map.Date) ? Seasons::kWinter : Seasons::kSummer;
    for (int x = 0; x < o_map.SizeX; ++x)
        for (int y = 0; y < o_map.SizeY; ++y) {
            const Hex& hex = p_draft.At({x, y});
            const bool seesSnow = !hex.isDesert && p_draft.projection.LatitudeAt(CentreOf({x, y})) > snowLine;
            // Desert comes first, then the snow line. With a winter date and "snow 50", a hex at
            // latitude 55 takes the winter tile and one at 45 the summer tile.
            const Tile* kind = kinds.value({TileNameOf(hex), hex.isDesert ? desert : seesSnow ? north : summer});
            if (!kind)
                p_draft.source.Require("map").Fail("there is no tile " + TileNameOf(hex) + " for this climate");

            // Each hex gets its own copy of the kind, because owners, names and objective marks
            // are later set on single tiles.
            const auto tile = std::make_shared<Tile>(*kind);
            tile->SetRuntimeOptimizations();
            tile->SeasonNeverChanges = o_map.AllowSnowInWinter && !seesSnow;
            tile->CanFreezeInWinter = seesSnow && (hex.isLake || tile->enumType == TileTypes::RIVER);
            o_map.TilesTable(x, y) = tile;
        }

    // Neighbours can be linked only when the whole table is filled, so this waits until after the
    // loop.
    StaticClass::GetAllTilesNeighbours();
    for (const auto& tile : o_map.TilesTable)
        StaticClass::SetAutoCoasts(*tile);
}

void RaiseFlags(const Draft& p_draft, Map& o_map)
{
    for (const Town& town : p_draft.towns) {
        Tile& tile = o_map.TileAt(town.cell.x, town.cell.y);
        tile.IsVictoryPoint = true;
        tile.OwnerName = town.owner->player->Name;
        tile.OriginalCountryOwner = town.country;
        // A town may have no atlas place behind it; its tile then gets an owner but no city name
        // here.
        if (town.place)
            tile.CityName = town.place->name;
    }
}

void SetGoals(const Draft& p_draft, Map& o_map)
{
    const Section& source = p_draft.source;
    // Both keywords share one loop; the member pointer selects which flag is set on the tiles.
    for (const auto& [keyword, mark] :
         {std::pair{"objectives", &Tile::PrimaryObjective}, {"bonus", &Tile::SecondaryObjective}})
        for (const Statement& statement : source.All(keyword))
            for (const Town& town : p_draft.TownsIn(statement, statement.text))
                o_map.TileAt(town.cell.x, town.cell.y).*mark = true;

    // With neither statement the map has no turn limit; if either is present, both are required.
    if (!source.Find("limit") && !source.Find("hold"))
        return;
    // A turn limit decides nothing without towns to be held when it falls.
    const Statement& limit = source.Require("limit");
    const Statement& hold = source.Require("hold");
    o_map.NumberOfTurnsToWin = limit.Int(limit.text);
    // The faction entered is that of the town's owner in the draft.
    for (const Town& town : p_draft.TownsIn(hold, hold.text))
        o_map.listOfVPThatNeedsToBeHeld[o_map.TilesTable(town.cell.x, town.cell.y)] = town.owner->player->Faction;
}

} // namespace

void BuildMap(const Draft& p_draft, const TileList& p_tileKinds)
{
    // The new map must be in place before CurrentMap is called, since the helpers fill the map it
    // returns.
    GameData::GetInstance().map = std::make_shared<Map>(p_draft.hexes.SizeX(), p_draft.hexes.SizeY());
    Map& map = CurrentMap();
    map.IsOfficial = true;
    map.ScenarioName = p_draft.source.Require("title").text;
    SetCalendar(p_draft.source, map);
    LayTiles(p_draft, p_tileKinds, map);
    RaiseFlags(p_draft, map);
    SetGoals(p_draft, map);
}
