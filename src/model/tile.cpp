/*
 * Turns a tile's stored texts into kinds and flags, and answers the rules that depend on them:
 * ruin, occupancy, price, supply and display name. SetRuntimeOptimizations has to run after the
 * stored fields change, because most of the other methods read enumType rather than the texts.
 * Ruin is recorded in the name itself through a suffix, which GetIntactName takes off again.
 * DestroyTile finishes its changes before it tells the listeners and, on request, the other
 * players.
 */
#include "model/tile.h"

#include "localisation/localization_manager.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/media_lookup.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/rpc_names.h"
#include "model/turn_state.h"
#include "model/unit.h"

namespace {
// Roads and bridges count as plain. Sea and forest are missing because SetTileType settles them
// before it searches here.
constexpr std::pair<QLatin1StringView, TileTypes> kLandKinds[] = {
    {TileType::kPlain, TileTypes::PLAIN},     {TileType::kRoad, TileTypes::PLAIN},
    {TileType::kBridge, TileTypes::PLAIN},    {TileType::kHill, TileTypes::HILL},
    {TileType::kMarsh, TileTypes::MARSH},     {TileType::kRiver, TileTypes::RIVER},
    {TileType::kCity, TileTypes::CITY},       {TileType::kAirport, TileTypes::AIRPORT},
    {TileType::kHarbour, TileTypes::HARBOUR}, {TileType::kMountain, TileTypes::MOUNTAIN},
    {TileType::kFactory, TileTypes::FACTORY}, {TileType::kRefinery, TileTypes::REFINERY},
    {TileType::kTrench, TileTypes::TRENCH},
};

constexpr QLatin1StringView kJungle{"jungle"};
constexpr QLatin1StringView kVillage{"village"};
constexpr QLatin1StringView kTown{"town"};
constexpr QLatin1StringView kCity{"city"};

constexpr int kGreatWarFirstYear = 1914;
constexpr int kGreatWarLastYear = 1919;

// A tile is priced in turns of its production.
constexpr int kAnnexTurns = 50;
// Equals 50 turns of a production of 15. A tile that produces 20 costs 50 * 20 = 1000, so one with
// a small income is cheaper than a barren one.
constexpr int kBarrenAnnexCost = 750;
// With a production of 10, a request costs 150 for land that was the requester's, 1000 for the
// present owner's homeland and 500 for other land.
constexpr int kRequestOwnLandTurns = 15;
constexpr int kRequestTheirHomelandTurns = 100;
constexpr int kRequestOtherLandTurns = 50;

bool NameMentions(const Tile& p_tile, QLatin1StringView p_word)
{
    return p_tile.Name.contains(p_word, Qt::CaseInsensitive);
}

// The first match wins, so the order matters: a bridge that carries a railroad is shown as a
// bridge, and a reinforcement tile as such whatever its terrain.
QString DisplayNameKey(const Tile& p_tile)
{
    if (p_tile.IsReinforcementTile)
        return "Reinforcement tile";
    if (p_tile.Type == TileType::kCity)
        return p_tile.GetIntactName();
    if (p_tile.Type == TileType::kTrench)
        return "Fortifications";
    if (p_tile.Name == TileNames::kLake)
        return "Lake";
    if (p_tile.Name.contains(TileNames::kSmallHarbour))
        return "Small harbour";
    if (p_tile.Bridge)
        return "Bridge";
    if (p_tile.Railroad)
        return "Railroad";
    if (p_tile.isNavalConvoyRoute)
        return "Naval Convoy Route";
    return p_tile.Type;
}

bool IsFriendly(const Player* p_owner)
{
    return p_owner && p_owner->isAlliedWithGivenPlayer;
}
} // namespace

void Tile::SetRuntimeOptimizations()
{
    // Counted on each call, whether or not a value really differs, so that results kept under an
    // older revision are worked out again.
    NoteLandChanged();
    // Comes before the flags below, which read enumType.
    SetTileType();
    SetTileSeason();
    isRoadOrPlain = enumType == TileTypes::PLAIN || enumType == TileTypes::ROAD;
    isCoastLineTile = enumType == TileTypes::SEA && FilterType == TileFilter::kCoast;
    isJungleTile = NameMentions(*this, kJungle);
    // A convoy route is not stored but recognised: a capturable victory point at sea with an
    // income of at least 1.
    isNavalConvoyRoute = MoneyProductionPerTurn >= 1 && IsVictoryPoint && Capturable && enumType == TileTypes::SEA;
}

void Tile::SetTileType()
{
    if (Type == TileType::kSea) {
        enumType = TileTypes::SEA;
        isLakeTile = Name == TileNames::kLake;
        return;
    }
    // Tested before the table, so a hill with the forest filter becomes FOREST and not HILL.
    if (FilterType == TileFilter::kForest) {
        enumType = TileTypes::FOREST;
        return;
    }
    // A type that the table doesn't list leaves enumType as it was.
    for (const auto& [text, kind] : kLandKinds) {
        if (Type == text) {
            enumType = kind;
            return;
        }
    }
}

void Tile::SetTileSeason()
{
    if (Season == Seasons::kWinter)
        enumSeason = TileSeason::WINTER;
    else if (Season == Seasons::kDesert)
        enumSeason = TileSeason::DESERT;
    else
        enumSeason = TileSeason::SUMMER;
}

bool Tile::IsWW1TrenchTile() const
{
    if (enumType != TileTypes::TRENCH)
        return false;
    const int year = CurrentMap().Date.Year();
    // Both limits belong to the war: 1914 and 1919 give false, 1913 and 1920 true.
    return year < kGreatWarFirstYear || year > kGreatWarLastYear;
}

uint8_t Tile::GetDestroyedTurnsAmount() const
{
    switch (enumType) {
    case TileTypes::AIRPORT: return 3;
    case TileTypes::CITY: return 4;
    default: return 5;
    }
}

bool Tile::IsDestroyable() const
{
    // Apart from bridges, a tile must be a victory point with the matching filter; one already in
    // ruins is refused.
    const bool isBuiltUp = IsVictoryPoint && (FilterType == TileFilter::kVP || FilterType == TileFilter::kHarbour);
    if (!(Bridge || isBuiltUp) || Name.contains(TileNames::kDestroyed))
        return false;

    // Only what can be shown in ruins can be ruined, which lets a mod decide for its own tiles.
    Tile ruin;
    // The probe carries just the name, season and type under which a picture of the ruin would be
    // found. An empty result means there is none.
    ruin.Name = Name + TileNames::kDestroyedSuffix;
    ruin.Season = Season;
    ruin.Type = Type;
    return !StaticClass::GetTileSprite(ruin, 1).isEmpty();
}

void Tile::DestroyTile(bool p_sendRPC)
{
    // Keeps a second hit from adding the suffix twice or restarting the count of turns.
    if (Name.contains(TileNames::kDestroyed))
        return;

    Name += TileNames::kDestroyedSuffix;
    if (Bridge)
        IsBridgeDestroyed = true;
    NumberOfTurnsAtLowProd = GetDestroyedTurnsAmount();
    // Sent after name, bridge flag and turn count are set, so listeners see the finished ruin.
    emit ModelEvents::Get().TileChanged(*this);
    if (p_sendRPC)
        TurnState::Execute_RPC(Rpc::kSyncTile, Rpc::kOthers, *this, PosX, PosY);
}

QString Tile::GetIntactName() const
{
    return QString(Name).remove(TileNames::kDestroyedSuffix);
}

uint8_t Tile::GetMinimumOccupancyForWork() const
{
    const bool isCity = enumType == TileTypes::CITY;
    // Checked in order, so a village needs 2 whatever its kind, and a city with both town and city
    // in its name needs 3, not 5.
    if (enumType == TileTypes::AIRPORT || NameMentions(*this, kVillage))
        return 2;
    if (isCity && NameMentions(*this, kTown))
        return 3;
    if (enumType == TileTypes::FACTORY || enumType == TileTypes::HARBOUR || (isCity && NameMentions(*this, kCity)))
        return 5;
    return 3;
}

QString Tile::GetLocalizedDisplayName() const
{
    QString text = LocalizationManager::Translate(DisplayNameKey(*this));
    // Falls back on the plain terrain type when the more specific key has no translation.
    if (text == kNoTranslation)
        text = LocalizationManager::Translate(Type);
    return text.remove(TileNames::kDestroyedSuffix);
}

int32_t Tile::GetAnnexTileCost(const Player&) const
{
    return MoneyProductionPerTurn == 0 ? kBarrenAnnexCost : kAnnexTurns * MoneyProductionPerTurn;
}

int32_t Tile::GetRequestOwnershipCost(const Player& p_requester) const
{
    // Without production there is nothing to multiply, so the price is the owner's base income,
    // recalculated first to be current. The tile must have an owner, as the pointer is used
    // unchecked.
    if (MoneyProductionPerTurn == 0) {
        ownerPlayer->CalculateTurnIncome();
        return ownerPlayer->baseIncome;
    }
    if (OriginalCountryOwner == p_requester.Country)
        return kRequestOwnLandTurns * MoneyProductionPerTurn;
    if (OriginalCountryOwner == ownerPlayer->Country)
        return kRequestTheirHomelandTurns * MoneyProductionPerTurn;
    return kRequestOtherLandTurns * MoneyProductionPerTurn;
}

int32_t Tile::GetTileSuppliesPenalty(const Unit& p_unit) const
{
    // Rails cancel the terrain's penalty altogether.
    if (Railroad)
        return 0;
    switch (enumType) {
    case TileTypes::RIVER:
    case TileTypes::MARSH:
    case TileTypes::FOREST: return 2 * MPCost;
    case TileTypes::MOUNTAIN: return p_unit.IsMountaineer ? 2 * MPCost : 4 * MPCost;
    // Multiplied before dividing, and the fraction is dropped: with an MPCost of 3 a mountaineer
    // pays 9 / 2 = 4, other units 9.
    case TileTypes::HILL: return p_unit.IsMountaineer ? 3 * MPCost / 2 : 3 * MPCost;
    default: return MPCost;
    }
}

bool Tile::IsValidSupplySource() const
{
    const bool isBase = IsReinforcementTile || enumType == TileTypes::CITY || enumType == TileTypes::HARBOUR ||
                        enumType == TileTypes::AIRPORT;
    // A base counts just as a victory point in friendly hands.
    if (IsVictoryPoint && isBase && IsFriendly(ownerPlayer))
        return true;
    // A friendly depot unit makes any tile a source, whoever owns the ground.
    return GroundUnit && GroundUnit->IsSupplyDepot && IsFriendly(GroundUnit->OwnerPlayer);
}
