/*
 * Raises partisan bands for a side whose victory points are held by an enemy. SpawnPartisans
 * chooses a kind of unit, gathers the occupied points, turns them into a chance in per cent and
 * rolls against it. If the roll succeeds, bands are created in the reserve and deployed one by one
 * on hexes drawn from around the points. In a realtime game only the master client does this,
 * because the draws are random and members rolling for themselves would get different bands.
 */
#include "battlefield/map_go.h"
#include "content/databases.h"
#include "engine/numerics.h"
#include "engine/random.h"
#include "model/game_data.h"
#include "model/helpers.h"
#include "model/hex_grid.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/stream/field_access.h"
#include "turns/postings.h"
#include "turns/turn_steps.h"

namespace {

constexpr int kKindIsTakenOneTimeIn = 3;
// Rounds of occupation beyond this add nothing more to the chance.
constexpr int kLongestGrudge = 30;
constexpr int kChanceLostPerBand = 5;
constexpr int kRoundsBeforeRising = 5;
constexpr int kRisingRadius = 3;
constexpr float kChancePerBand = 10;
constexpr int kPointsPerBand = 5;

constexpr float kSmallPlace = 0.5f;
constexpr float kMiddlingPlace = 1.5f;
constexpr float kLargePlace = 5;

constexpr std::pair<QLatin1StringView, float> kPlaceWeights[] = {
    {QLatin1StringView("village"), kSmallPlace},
    {QLatin1StringView("town"), kMiddlingPlace},
    {QLatin1StringView("city"), kLargePlace},
};

// Only the first that is active counts.
constexpr std::pair<Policies::Type, float> kOccupationFactors[] = {
    {Policies::Resistance_suppresion, 0.5f}, {Policies::Balanced_Approach, 0.85f},
    {Policies::Aggressive_Approach, 0.7f},   {Policies::Secret_Police, 0.5f},
    {Policies::Forced_labor, 1.3f},
};

// clang-format off
constexpr std::string_view kFieldsOfKind[] = {
    "Name", "Type", "FilterType", "AttackSound", "MovementSound", "AllowedRotation", "ProductionYear",
    "ProductionMonth", "Range", "Armour", "SoftDamage", "HardDamage", "AirDamage", "MaxHP", "MaxMP", "MaxAutonomy",
    "MaxAmmo", "Visibility", "IsCoreUnit", "IsMountaineer", "IsDropable", "IsParatrooper", "IsRecon", "IsPartisans",
    "PermanentDeath", "AIPurchaseChanceOverride", "ImmuneToWinterDamage", "CanAttackShips", "CustomCost",
};
// clang-format on

std::shared_ptr<Unit> ChooseKind(const Player& p_side)
{
    const int year = CurrentMap().Date.Year();
    std::shared_ptr<Unit> choice;
    for (const auto& kind : StaticClass::GetAllUnits()) {
        // The first year of production counts, the year of EndUseYear no longer does.
        if (!kind->IsPartisans || kind->Country != p_side.Country || year < kind->ProductionYear ||
            year >= kind->EndUseYear)
            continue;
        choice = kind;
        // Each fitting kind replaces the one before and ends the search one time in three; the
        // last stands if none did. Three fitting kinds are thus taken with chances of 1/3, 2/9 and
        // 4/9. With no fitting kind the result is null.
        if (Random::Range(0, kKindIsTakenOneTimeIn) == 0)
            break;
    }
    return choice;
}

// Column by column.
std::vector<Tile*> ListOccupiedPoints(const Player& p_side)
{
    std::vector<Tile*> points;
    for (const TileGO* hex : MapGO::listOfAllVps) {
        const Player* occupier = hex->tile->ownerPlayer;
        if (hex->tile->IsVictoryPoint && occupier && hex->tile->OriginalCountryOwner == p_side.Country &&
            p_side.IsAtWarWith(*occupier) && occupier->Faction != Factions::kNeutral)
            points.push_back(hex->tile);
    }
    // A fixed order makes the list of hideouts, and so what a given draw picks from it,
    // independent of the order in which the map lists its points.
    StableSortBy(points, [](const Tile* p_point) { return std::pair(p_point->PosX, p_point->PosY); });
    return points;
}

float SizeWeight(const Tile& p_point)
{
    // Has to come before the test of the type, or a small harbour of type HARBOUR would weigh 1.5
    // instead of 0.5.
    if (p_point.Name.contains(TileNames::kSmallHarbour))
        return kSmallPlace;
    if (p_point.enumType == TileTypes::HARBOUR)
        return kMiddlingPlace;
    for (const auto& [word, weight] : kPlaceWeights) {
        if (p_point.Name.contains(word, Qt::CaseInsensitive))
            return weight;
    }
    // A point that fits no word adds no unrest, but still counts for the length of occupation, the
    // garrisons and the number of points.
    return 0;
}

float OccupationFactor(const Player& p_occupier)
{
    // The order of the table decides: with both Secret_Police and Forced_labor active the factor
    // is 0.5, so a city weighs 2.5 instead of 5.
    for (const auto& [policy, factor] : kOccupationFactors) {
        if (p_occupier.HasActivePolicy(policy))
            return factor;
    }
    return 1;
}

// In per cent.
float DrawChance(const Player& p_side, const std::vector<Tile*>& p_points)
{
    float unrest = 0;
    int longestOccupation = 0;
    int garrisons = 0;
    for (const Tile* point : p_points) {
        unrest += SizeWeight(*point) * OccupationFactor(*point->ownerPlayer);
        longestOccupation = std::max<int>(longestOccupation, point->NumberOfTurnsSinceVPGotCaptured);
        garrisons += point->GroundUnit != nullptr;
    }

    // Two cities under no listed policy give 10. With the longest held for 12 rounds and one band
    // lost, the chance is 10 + 12 - 5 = 17.
    float chance = unrest + static_cast<float>(std::min(longestOccupation, kLongestGrudge)) -
                   static_cast<float>(kChanceLostPerBand * p_side.NumberOfPartisansLost);
    // Each draw takes off 0 or 1, with one draw more than there are garrisons but no more than
    // there are points. For two points with one garrison, 17 ends between 15 and 17.
    for (int draws = std::min(static_cast<int>(p_points.size()), garrisons + 1); draws > 0; --draws)
        chance -= static_cast<float>(Random::Range(0, 2));
    return chance;
}

bool IsHideout(const Player& p_side, const Tile& p_tile)
{
    using enum TileTypes;
    // Only a ground unit blocks the hex, a plane above it does not. Land without an owner, or
    // whose owner is not an enemy, is no hideout.
    return p_tile.enumType != SEA && p_tile.enumType != RIVER && p_tile.enumType != MOUNTAIN &&
           !p_tile.tileGO->groundUnitGO && p_tile.terrainOwner && p_side.IsAtWarWith(*p_tile.terrainOwner);
}

// A hex near several points is listed once for each, and so is likelier to be drawn.
std::vector<TileGO*> ListHideouts(const Player& p_side, const std::vector<Tile*>& p_points)
{
    std::vector<TileGO*> hideouts;
    for (Tile* point : p_points) {
        // A freshly taken point has already raised the chance, but offers no place to rise, so a
        // successful roll can still end without a band.
        if (point->NumberOfTurnsSinceVPGotCaptured < kRoundsBeforeRising)
            continue;
        for (const Tile* tile : StaticClass::GetAllTilesInRadiusAround(*point, kRisingRadius)) {
            if (IsHideout(p_side, *tile))
                hideouts.push_back(tile->tileGO);
        }
    }
    return hideouts;
}

int CountBands(float p_chance, int p_points)
{
    // A chance of 34 rounds to 3 bands, which 12 points cut to 12 / 5 = 2.
    const int bands = RoundHalfAway(p_chance / kChancePerBand);
    return bands < 1 ? 1 : std::min(bands, p_points / kPointsPerBand);
}

std::shared_ptr<Unit> RaiseBand(Player& p_side, const Unit& p_kind)
{
    const auto band = std::make_shared<Unit>();
    // Only the listed fields come from the kind, which is shared by all bands raised from it.
    // Whatever changes in play, such as hit points and ammunition, is set below to start full.
    CopyFields(*band, p_kind, kFieldsOfKind);
    band->OriginalType = p_kind.Type;
    band->CurrHP = band->BaseMaxHP = p_kind.MaxHP;
    band->CurrMP = band->BaseMaxMP = p_kind.MaxMP;
    band->CurrAutonomy = band->BaseMaxAutonomy = p_kind.MaxAutonomy;
    band->CurrAmmo = p_kind.MaxAmmo;
    band->BaseSoftDamage = p_kind.SoftDamage;
    band->BaseHardDamage = p_kind.HardDamage;
    band->BaseAirDamage = p_kind.AirDamage;
    band->BaseVisibility = p_kind.Visibility;
    band->TampMaxMP = p_kind.BaseMaxMP;
    band->TampAutonomy = band->TampMaxAutonomy = p_kind.BaseMaxAutonomy;
    band->Lvl = 1;
    band->OwnerPlayer = &p_side;
    band->OwnerName = p_side.Name;
    band->Country = p_side.Country;
    // The band begins in the reserve and leaves it only by being deployed.
    band->IsReserve = true;
    band->CustomName = "";

    // The owner, ID, price and upkeep are settled before AddUnit hands the band to its side.
    band->GenerateNewID();
    band->CalculateAndSetUnitPrice();
    band->CalculateAndSetUpkeepValue();
    p_side.AddUnit(band, true);
    return band;
}

} // namespace

bool SpawnPartisans(Player& p_side)
{
    if (!PlayerSettings::GetInstance().Partisans || p_side.IsAtPeace() ||
        (StaticClass::IsRealtimeMultiplayer() && !StaticClass::IsMasterClient()))
        return false;
    const auto kind = ChooseKind(p_side);
    if (!kind)
        return false;

    const std::vector<Tile*> points = ListOccupiedPoints(p_side);
    const float chance = DrawChance(p_side, points);
    // Zero is refused apart from the roll, since a roll of 0 would otherwise let it through.
    if (chance <= 0 || chance < StaticClass::RandomNumber(100))
        return false;

    std::vector<TileGO*> hideouts = ListHideouts(p_side, points);
    bool hasRisen = false;
    // Ends early when the hideouts run out, so fewer bands than counted may rise.
    for (int left = CountBands(chance, static_cast<int>(points.size())); left > 0 && !hideouts.empty(); --left) {
        const auto hideout = hideouts.begin() + Random::Range(0, static_cast<int>(hideouts.size()));
        DeployAt(RaiseBand(p_side, *kind), **hideout);
        // Erased only after the deployment, because erasing makes the iterator invalid.
        hideouts.erase(hideout);
        hasRisen = true;
    }
    return hasRisen;
}
