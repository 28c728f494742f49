/*
 * Builds a big game directly in the global GameData, for tests that need many hexes and units, and
 * opens it as a battle. MakeLargeGame comes first, since it replaces the game and fills it with
 * two sides, terrain and armies. AddBystanders may then add sides, and StartHeadlessBattle builds
 * the scene from whatever is installed. One seeded generator feeds terrain and then armies, so the
 * order of the draws decides the result.
 */
#include "support/large_game.h"

#include "battlefield/board_scene.h"
#include "battlefield/map_go.h"
#include "content/databases.h"
#include "content/official_content.h"
#include "content/unit_instancing.h"
#include "engine/random.h"
#include "engine/scenes.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/terrain_setup.h"
#include "model/turn_state.h"

namespace {

constexpr int kTownSpacing = 10;
constexpr double kSetUpSeconds = 0.5;
// Drawn with equal chances, so the repeated entry makes about two thirds of the country plain.
constexpr const char* kCountryside[] = {"Plain", "Plain", "Plain", "Plain", "ThinForest", "Hill"};
constexpr const char* kKinds[] = {"Infantry", "Cavalry", "Engineers", "Light infantry"};

void AddSide(const QString& p_country, const QString& p_faction)
{
    auto& sides = GameData::GetInstance().listOfPlayers;
    Player& side = *sides.emplace_back(std::make_shared<Player>(p_country));
    side.Country = p_country;
    side.Faction = p_faction;
    // Read after the side has joined the list, so it is true for the first one added and false for
    // the rest.
    side.IsPlayingFirst = sides.size() == 1;
    side.MoneyAmount = 10000;
}

// Splits the map at half its width: at 41 columns, 0 to 19 are the first side's and 20 to 40 the
// second's. Both sides must be in the list before terrain or units are made.
Player& SideOfColumn(int p_x)
{
    return *GameData::GetInstance().listOfPlayers[p_x < CurrentMap().SizeX / 2 ? 0 : 1];
}

// Towns sit in the middle of each block of ten, so a 20 by 20 map has four, at 5 and 15 both ways.
// A town's hex still uses up a draw, while row 0 uses none; changing either shifts all the terrain
// and armies that follow.
void LayTerrain(Map& p_map, SeededRandom& p_random)
{
    for (int x = 0; x < p_map.SizeX; ++x) {
        for (int y = 0; y < p_map.SizeY; ++y) {
            Tile& tile = *(p_map.TilesTable(x, y) = std::make_shared<Tile>());
            tile.Season = Seasons::kSummer;
            tile.Name = kCountryside[y == 0 ? 0 : p_random.Range(0, int(std::size(kCountryside)))];
            tile.IsVictoryPoint = x % kTownSpacing == kTownSpacing / 2 && y % kTownSpacing == kTownSpacing / 2;
            if (tile.IsVictoryPoint) {
                tile.Name = "Town";
                tile.OwnerName = SideOfColumn(x).Name;
            }
        }
    }
    StaticClass::UpdateTilesData(false);
}

// Draws hexes until the wanted number of units stands, and the number rises only when a hex was
// free. The count must therefore fit the rows above row 0, at most 380 on a 20 by 20 map, or the
// loop does not end.
void RaiseArmies(Map& p_map, int p_units, SeededRandom& p_random)
{
    const UnitKindIndex kinds(StaticClass::GetAllUnits());
    for (int id = 1; id <= p_units;) {
        const int x = p_random.Range(0, p_map.SizeX);
        Tile& tile = p_map.TileAt(x, p_random.Range(1, p_map.SizeY));
        if (tile.GroundUnit)
            continue;
        Player& owner = SideOfColumn(x);
        Unit& unit = *(tile.GroundUnit = owner.ListOfUnits.emplace_back(std::make_shared<Unit>()));
        // Kinds take turns by ID: 1 is Cavalry, 4 is Infantry, 5 is Cavalry again. Each kind must
        // exist for both countries, because the result of Find is used unchecked.
        unit.Name = kKinds[id % std::size(kKinds)];
        unit.Country = owner.Country;
        FillUnitFromKind(unit, *kinds.Find(unit.Name, unit.Country));
        unit.ID = id++;
        unit.IsReserve = false;
    }
}

} // namespace

// The old scene goes before the game it shows is replaced, and content and sides come before the
// terrain and units that are made from them.
void MakeLargeGame(int p_side, int p_units)
{
    Scenes::Unload();
    TurnState::ResetTurnState();
    MenuState::ResetMenuState();
    PlayerSettings::ResetValuesToDefault();
    PlayerSettings::GetInstance().AutosavesAmount = 0;
    StaticClass::InstallBaseContent();

    GameData& game = GameData::GetInstance() = {};
    game.map = std::make_shared<Map>(p_side, p_side);
    game.map->turnCount = 1;
    AddSide(Countries::kNaziGermany, Factions::kAxis);
    AddSide(Countries::kPoland, Factions::kAllies);

    // The size is the seed, so equal arguments give the same game each time.
    SeededRandom random(p_side);
    LayTerrain(*game.map, random);
    RaiseArmies(*game.map, p_units, random);
}

// The number is the total, so 5 adds three to a game of two. It stops short when the countries run
// out.
void AddBystanders(int p_sides)
{
    auto& sides = GameData::GetInstance().listOfPlayers;
    if (MenuState::listOfAllCountries.empty())
        StaticClass::GenerateListOfCountries();
    for (const QString& country : MenuState::listOfAllCountries) {
        if (int(sides.size()) >= p_sides)
            return;
        const bool isTaken = std::ranges::any_of(sides, [&](const auto& p_side) { return p_side->Country == country; });
        if (country != Countries::kNone && country != Countries::kNeutral && !isTaken)
            AddSide(country, Factions::kNeutral);
    }
}

void StartHeadlessBattle()
{
    Scenes::Register(1, SceneNames::kGame, [] { CreateBoardScene(); });
    Scenes::Load(SceneNames::kGame);
    Scheduler::Step();
    Scheduler::RunFor(kSetUpSeconds);
    MapGO::instance->StartScenario();
}
