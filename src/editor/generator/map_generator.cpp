/*
 * Turns settings into a whole new game: it checks them, replaces the global GameData, and runs the
 * steps on the map now installed. The steps work through that shared state, so their order counts:
 * victory points need owners before money is handed out and garrisons are placed. Tiles are
 * matched to their owners by name. Beside this it prepares sides and random countries for the
 * settings, and saves the finished game under a dated name.
 */
#include "editor/generator/map_generator.h"

#include "editor/generator/generator_steps.h"
#include "engine/error.h"
#include "engine/files.h"
#include "engine/numerics.h"
#include "engine/random.h"
#include "localisation/localization_manager.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/terrain_setup.h"
#include "model/tile.h"

#include <QDateTime>

namespace {

constexpr int kFewestSides = 2;
constexpr int kIncomesToStartWith = 2;

[[noreturn]] void Refuse(const char* p_textKey, const QString& p_sideName = {})
{
    throw Error(p_sideName + LocalizationManager::Translate(p_textKey));
}

bool IsValidSize(int p_size)
{
    return p_size >= GeneratorSettings::kSmallestSize && p_size <= GeneratorSettings::kLargestSize;
}

void CheckSettings(const GeneratorSettings& p_settings)
{
    if (p_settings.sides.size() < kFewestSides)
        Refuse("error-wrong players count");
    if (!IsValidSize(p_settings.sizeX) || !IsValidSize(p_settings.sizeY))
        Refuse("error-wrong map size");
    if (!DateTime::FromDate(p_settings.year, p_settings.month, p_settings.day))
        Refuse("error-wrong date");
    // A side that stands alone may leave its faction empty, since MakePlayer then takes its
    // country instead, and the last check below makes sure that there is one.
    for (const GeneratedSide& side : p_settings.sides) {
        if (side.faction.isEmpty() && !p_settings.everySideAlone)
            Refuse("error-player no faction", side.name);
    }
    if (std::ranges::none_of(p_settings.sides, &GeneratedSide::playsFirst))
        Refuse("error-no playing first");
    for (const GeneratedSide& side : p_settings.sides) {
        if (side.country.isEmpty() || side.country == Countries::kNone)
            Refuse("error-player no country", side.name);
    }
}

// Its wars and alliances stay null, for the board to derive from the factions.
std::shared_ptr<Player> MakePlayer(const GeneratedSide& p_side, bool p_isAlone)
{
    const auto player = std::make_shared<Player>(p_side.name);
    player->Country = p_side.country;
    player->Faction = p_isAlone ? p_side.country : p_side.faction;
    player->IsComputer = p_side.isComputer;
    player->IsPlayingFirst = p_side.playsFirst;
    return player;
}

void InstallEmptyGame(const GeneratorSettings& p_settings)
{
    // The assignment yields the instance itself, so the reference is to the emptied game and not
    // to a copy.
    GameData& game = GameData::GetInstance() = {};
    game.messages.Create();
    game.map = std::make_shared<Map>(p_settings.sizeX, p_settings.sizeY);
    game.map->Date = DateTime(p_settings.year, p_settings.month, p_settings.day);
    game.map->NumberOfDaysThatGoesByPerTurn = p_settings.daysPerTurn;
    game.map->ScenarioName = kGeneratedScenarioPrefix;
    for (const GeneratedSide& side : p_settings.sides) {
        game.listOfPlayers.push_back(MakePlayer(side, p_settings.everySideAlone));
        // Each country is followed by a space, the last one too.
        game.map->ScenarioName += side.country + ' ';
    }
}

void GiveMoneyToPlayers()
{
    for (const auto& tile : CurrentMap().TilesTable) {
        // A victory point whose owner is not found gives null and is passed over. Otherwise a tile
        // that yields 50 a turn adds 100 to its owner's money.
        if (Player* owner = tile->IsVictoryPoint ? GameData::GetInstance().FindPlayerByName(tile->OwnerName) : nullptr)
            owner->MoneyAmount += kIncomesToStartWith * tile->MoneyProductionPerTurn;
    }
}

} // namespace

std::vector<QString> ListCountriesForRandomization()
{
    using namespace Countries;
    // clang-format off
    std::vector<QString> countries{
        kNaziGermany, kSovietUnion, kUSA, kCroatia, kFrance, kPoland, kGreece, kFinland, kRomania, kBulgaria, kHungary,
        kItaly, kAustralia, kCanada, kGreatBritain, kYugoslavia, kBelgium, kNetherlands, kLuxembourg, kSwitzerland,
        kSweden, kJapan, kNorway, kSpain, kSpanishRepublic, kDenmark, kTurkey, kChina, kSlovakia, kNewZealand,
        kBritishRaj, kVichyFrance, kMongolia, kThailand, kPortugal, kIreland, kPhilippines, kLatvia, kLithuania,
        kEstonia, kManchukuo, kNeutral};
    // clang-format on
    std::ranges::copy(MenuState::moddedCountries, std::back_inserter(countries));
    return countries;
}

std::vector<GeneratedSide> MakeGeneratedSides(int p_count)
{
    // The upper bound counts the mods' countries as well, so it moves with them. A count of 1
    // becomes 2.
    std::vector<GeneratedSide> sides(
        Clamp(p_count, kFewestSides, static_cast<int>(ListCountriesForRandomization().size())));
    // The number keeps the names apart, which matters because tiles refer to their owner by name.
    for (size_t i = 0; i < sides.size(); ++i)
        sides[i].name = "Player" + QString::number(i + 1);
    return sides;
}

void DrawCountries(std::vector<GeneratedSide>& o_sides)
{
    std::vector<QString> pool = ListCountriesForRandomization();
    // Should the pool run out, the sides left over keep the country they had.
    for (size_t i = 0; i < o_sides.size() && !pool.empty(); ++i) {
        const auto drawn = pool.begin() + Random::Range(0, static_cast<int>(pool.size()));
        o_sides[i].country = *drawn;
        // Taken out so that no later side draws the same entry. The iterator is invalid from here
        // on, hence the copy beforehand.
        pool.erase(drawn);
    }
}

void GenerateGame(const GeneratorSettings& p_settings)
{
    // Has to come first, as the next call discards the former game.
    CheckSettings(p_settings);
    InstallEmptyGame(p_settings);
    GenerateTerrain(p_settings);
    PlaceSettlements(p_settings);
    ShareVictoryPoints(p_settings);
    StaticClass::UpdateTilesData(true);
    GiveMoneyToPlayers();
    if (p_settings.spawnUnits) {
        for (const auto& side : GameData::GetInstance().listOfPlayers)
            SpawnGarrisons(*side);
    }
    // Without an argument the roads lead to victory points only, so this has to follow the steps
    // that set these.
    if (p_settings.roads)
        GenerateRoads();
}

void SaveGeneratedMap()
{
    // The quoted h is a literal letter, giving 14h05 without a colon, which Windows does not allow
    // in file names.
    const QString name = "Generated map " + QDateTime::currentDateTime().toString("dd-MM-yyyy     HH'h'mm");
    const QString folder = Files::DataPath(kMapsFolder);
    Files::MakeFolder(folder);
    GameData::GetInstance().Save(name);
    // Set last, so a save that throws leaves the former selection in place. Save is given the bare
    // name, while the selection needs the folder and the extension too.
    MenuState::selectedMap = Files::Child(folder, name + kGameFileExtension);
}
