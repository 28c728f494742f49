/*
 * Gives each test a model of its own and short ways to fill it with maps, sides, units and small
 * content databases. The game, settings and content live in globals that outlast a test, so the
 * constructor and destructor both reset them. Maps come from letters, through one table of
 * terrains, and replace the current map while leaving the sides as they are. Make the map before
 * placing units, because Place writes to its tiles.
 */
#include "support/model_test.h"

#include "content/official_content.h"
#include "engine/files.h"
#include "engine/scheduler.h"
#include "localisation/localization_manager.h"
#include "model/countries.h"
#include "model/game_data.h"
#include "model/hex_grid.h"
#include "model/map.h"
#include "model/media_lookup.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/policies.h"
#include "model/stream/object_stream.h"
#include "model/terrain_setup.h"
#include "model/tile.h"
#include "model/turn_state.h"
#include "model/unit.h"

#include <QLocale>

namespace {

// What one letter of a drawn map stands for; terrains that need no filter leave it empty.
struct Terrain {
    char letter;
    QLatin1StringView type;
    uint8_t cost;
    QLatin1StringView filter = {};
};

constexpr Terrain kTerrains[] = {
    {'.', TileType::kPlain, 2},
    {'~', TileType::kSea, 1, TileFilter::kCoast},
    {'r', TileType::kRiver, 2, TileFilter::kRiver},
    {'b', TileType::kBridge, 1},
    {'f', TileType::kThinForest, 3, TileFilter::kForest},
    {'h', TileType::kHill, 3},
    {'M', TileType::kMountain, 4},
    {'m', TileType::kMarsh, 4},
    {'t', TileType::kTrench, 2},
    {'C', TileType::kCity, 1, TileFilter::kVP},
    {'H', TileType::kHarbour, 1, TileFilter::kHarbour},
    {'A', TileType::kAirport, 1, TileFilter::kVP},
};

std::shared_ptr<Tile> MakeTile(char p_letter)
{
    const Terrain* terrain = std::ranges::find(kTerrains, p_letter, &Terrain::letter);
    // A letter missing from the table throws, so a slip in a drawn map stops the test instead of
    // becoming some default terrain.
    if (terrain == std::end(kTerrains))
        throw std::invalid_argument(std::string("No terrain is drawn as ") + p_letter);

    auto tile = std::make_shared<Tile>();
    tile->Name = tile->Type = terrain->type;
    tile->FilterType = terrain->filter;
    tile->Season = Seasons::kSummer;
    tile->MPCost = terrain->cost;
    tile->IsOfficial = true;
    tile->Bridge = terrain->type == TileType::kBridge;
    // The filter decides this, so C, H and A become victory points that can be captured, and the
    // other letters do not. They start without an owner being set.
    tile->IsVictoryPoint = tile->Capturable =
        terrain->filter == TileFilter::kVP || terrain->filter == TileFilter::kHarbour;
    // Called last, once the fields it may draw on are filled.
    tile->SetRuntimeOptimizations();
    return tile;
}

Map& InstallMap(int p_sizeX, int p_sizeY, auto p_letterAt)
{
    GameData::GetInstance().map = std::make_shared<Map>(p_sizeX, p_sizeY);
    Map& map = CurrentMap();
    map.turnCount = 1;
    for (int x = 0; x < p_sizeX; ++x) {
        for (int y = 0; y < p_sizeY; ++y)
            map.TilesTable(x, y) = MakeTile(p_letterAt(x, y));
    }
    // Waits until the whole table is filled, since a hex's neighbours to the right and above do
    // not exist while the loops run.
    StaticClass::GetAllTilesNeighbours();
    return map;
}

// A global that a test changes and that is not reset here would carry over into the next test in
// the same process.
void ForgetModel()
{
    TurnState::ResetTurnState();
    MenuState::ResetMenuState();
    GameData::GetInstance() = {};
    PlayerSettings::GetInstance() = {};
    StaticClass::ResetContent();
    Policies::policies.clear();
    LocalizationManager::activeLocale.reset();
    EditorState::selectedTile.reset();
    CounterStyle::isNATO = false;
}

} // namespace

ModelTest::ModelTest()
{
    ForgetModel();
    // The C locale makes Qt's default formatting of numbers and dates the same on every machine.
    QLocale::setDefault(QLocale::c());
    PlayerSettings::ResetValuesToDefault();
    PlayerSettings::GetInstance().Language = GameLanguages::EN;
}

ModelTest::~ModelTest()
{
    // The scene goes first: its objects point into the game.
    Scheduler::Reset();
    ForgetModel();
}

Map& ModelTest::NewMap(int p_sizeX, int p_sizeY)
{
    return InstallMap(p_sizeX, p_sizeY, [](int, int) { return '.'; });
}

// Rows are written as they look, top first, and turned round so that the last one is y 0. In
// {"~~", ".r"} the river is at 1, 0 and the sea fills y 1. The last row sets the width: a shorter
// row throws, and extra letters in a longer one are ignored. At least one row is needed.
Map& ModelTest::DrawMap(std::initializer_list<const char*> p_rows)
{
    const std::vector<std::string_view> rows(std::rbegin(p_rows), std::rend(p_rows));
    return InstallMap(int(rows.front().size()), int(rows.size()), [&](int p_x, int p_y) { return rows[p_y].at(p_x); });
}

// Returns the stored game as bytes and also leaves it installed. Sides that exist already are
// kept; the two default ones are added only to a game without any.
QByteArray ModelTest::OnlineDuel(const QString& p_id, int p_sizeX, int p_sizeY, int p_turn)
{
    Map& map = NewMap(p_sizeX, p_sizeY);
    if (GameData::GetInstance().listOfPlayers.empty()) {
        AddSide(Countries::kNaziGermany, Factions::kAxis);
        AddSide(Countries::kPoland, Factions::kAllies);
    }
    map.IsOnlineGame = true;
    map.ID = p_id;
    map.turnCount = p_turn;
    return StaticClass::ObjectToByteArray(GameData::GetInstance());
}

Tile& ModelTest::At(int p_x, int p_y)
{
    return CurrentMap().TileAt(p_x, p_y);
}

// The reference stays good as more sides join, because the list holds shared pointers.
Player& ModelTest::AddSide(const QString& p_country, const QString& p_faction, bool p_isComputer)
{
    Player& side = *GameData::GetInstance().listOfPlayers.emplace_back(std::make_shared<Player>(p_country));
    side.Country = p_country;
    side.Faction = p_faction;
    side.IsComputer = p_isComputer;
    return side;
}

// Ties the unit to its owner and its hex in both places that refer to it, the owner's list and the
// tile. Planes have a slot of their own, so one can share a hex with a ground unit. The type must
// be set beforehand, and the slot should be empty: a unit already there would lose its hex but
// stay in its owner's list.
Unit& ModelTest::Place(std::shared_ptr<Unit> p_unit, Player& p_owner, int p_x, int p_y)
{
    p_unit->OwnerName = p_owner.Name;
    p_unit->OwnerPlayer = &p_owner;
    p_owner.ListOfUnits.push_back(p_unit);
    (p_unit->IsPlane() ? At(p_x, p_y).AirUnit : At(p_x, p_y).GroundUnit) = p_unit;
    return *p_unit;
}

std::shared_ptr<Unit> ModelTest::Kind(const QString& p_name, int p_maxHP)
{
    auto kind = std::make_shared<Unit>();
    kind->Name = p_name;
    kind->Country = "France";
    kind->MaxHP = p_maxHP;
    return kind;
}

std::shared_ptr<Tile> ModelTest::Hill(const QString& p_season, uint8_t p_cost)
{
    auto tile = std::make_shared<Tile>();
    tile->Name = "Hill";
    tile->Season = p_season;
    tile->MPCost = p_cost;
    return tile;
}

// Writes a tiny database of each sort under the names of the original files. The two hills share a
// name and differ in season and cost, 2 in summer and 3 in winter, so a lookup by name alone
// cannot tell them apart.
void ModelTest::WritePristineContent()
{
    using StaticClass::ObjectToByteArray;
    Files::WriteIfChanged(Files::DataPath(OfficialUnitsORIGINAL::kFileName),
                          ObjectToByteArray(OfficialUnits{{Kind("Tank", 100), Kind("Gun", 50)}}));
    Files::WriteIfChanged(Files::DataPath(OfficialTilesORIGINAL::kFileName),
                          ObjectToByteArray(OfficialTiles{{Hill("Summer", 2), Hill("Winter", 3)}}));
}
