/*
 * Hands a victory point to the side whose unit has entered it, and works out the consequences.
 * CaptureVP drives the helpers in a fixed order: rewards and losses, the record and morale, the
 * message to the other members, the scenario's events, and then the change of owner. Until that
 * change the hex still belongs to the loser, and the helpers that run earlier count on it. The end
 * of the scenario is judged last but for some tidying, because it reads the new owner.
 */
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "localisation/localization_manager.h"
#include "model/game_data.h"
#include "model/helpers.h"
#include "model/hex_grid.h"
#include "model/map.h"
#include "model/model_events.h"
#include "model/notification.h"
#include "model/player.h"
#include "turns/turns.h"

namespace {

constexpr int kCaptureXP = 3;
constexpr uint8_t kScorchedTurns = 3;
constexpr int kMoraleRadius = 5;
constexpr int kOwnMoraleSwing = 5;
constexpr int kAlliedMoraleSwing = 2;
constexpr int kMajorHQPoints = 3;
constexpr int kSecondaryHQPoints = 2;
constexpr int kNormalHQPoints = 1;

// A supply ship or convoy qualifies if it is armed, that is, if its HardDamage is not 0.
// Paratroopers still in the air do not, so a drop must land them before it calls CaptureVP.
bool CanTakeHexes(const Unit& p_unit)
{
    const bool isUnarmedTransport = (p_unit.IsSupplyShip || p_unit.IsConvoy) && p_unit.HardDamage == 0;
    return !p_unit.IsTrain && !p_unit.IsOnBoat && !p_unit.IsFilterBuilding() && !isUnarmedTransport &&
           !p_unit.IsPlane() && !p_unit.IsDropable;
}

// Picks the side that a neutral country joins when invaded. An Axis or Allied invader drives it to
// the opposite camp whatever its ideology, so even a fascist country joins the Allies against the
// Axis. Against other invaders ideology decides: a democracy joins the Allies, and an ideology not
// listed here leaves it neutral.
QLatin1StringView FactionOfInvaded(const Player& p_invaded, const Player& p_invader)
{
    if (p_invader.Faction == Factions::kAxis)
        return Factions::kAllies;
    if (p_invader.Faction == Factions::kAllies)
        return Factions::kAxis;

    const QString& ideology = p_invaded.Ideology;
    if (ideology == Ideologies::kFascism || ideology == Ideologies::kNationalSocialism)
        return Factions::kAxis;
    if (ideology == Ideologies::kDemocracy || ideology == Ideologies::kNeutral)
        return Factions::kAllies;
    return ideology == Ideologies::kCommunism ? Factions::kCommunists : Factions::kNeutral;
}

// Scorching and plunder exclude each other: a scorched hex pays nothing and gets 3 turns of low
// production. Sea hexes cannot be scorched and go straight to the second test. That one asks for a
// minimum time since the last capture, so a hex that keeps changing hands does not pay each time.
void ScorchOrPlunder(TileGO& p_hex, Player& p_conqueror, const Player& p_loser)
{
    Tile& tile = *p_hex.tile;
    if (tile.Type != TileType::kSea && p_loser.HasActivePolicy(Policies::Scorched_earth)) {
        tile.NumberOfTurnsAtLowProd = kScorchedTurns;
        emit BoardEvents::Get().TextFloats(FloatingText::ScorchedEarth, p_hex,
                                           LocalizationManager::Translate("action-scorched earth"));
        p_hex.SetSmoke();
    } else if (tile.NumberOfTurnsSinceVPGotCaptured >= tile.GetMinimumOccupancyForWork()) {
        p_conqueror.AddMoney(tile.MoneyReward, false);
        if (!p_hex.isInFogOfWar)
            emit BoardEvents::Get().TextFloats(FloatingText::Gain, p_hex, '+' + QString::number(tile.MoneyReward));
    }
}

int HQPointsFor(const Tile& p_tile)
{
    return p_tile.PrimaryObjective ? kMajorHQPoints : p_tile.SecondaryObjective ? kSecondaryHQPoints : kNormalHQPoints;
}

void Chronicle(const TileGO& p_hex, Unit& p_unit, const Player& p_loser)
{
    const Tile& tile = *p_hex.tile;
    // The city's name is preferred, then the convoy route, and a nameless hex goes by its type.
    const QString place = !tile.CityName.isEmpty()  ? tile.CityName
                          : tile.isNavalConvoyRoute ? LocalizationManager::Translate("Naval Convoy Route")
                                                    : tile.Type;
    p_unit.AddToHistory(LocalizationManager::Translate("history-captured vp") + place);
    Notification::Post(NotificationTypes::VP_LOST, p_loser.Name, p_hex.position.x, p_hex.position.y,
                       QString("%1:%2").arg(tile.PosX).arg(tile.PosY), true);
}

// The order of the tests matters. The two sides themselves come first and get the full 5 points,
// up or down, rather than an ally's 2. A side allied with both gains 2, because the conqueror is
// asked about before the loser.
int MoraleSwing(const Player& p_side, const Player& p_conqueror, const Player& p_loser)
{
    if (&p_side == &p_conqueror)
        return kOwnMoraleSwing;
    if (&p_side == &p_loser)
        return -kOwnMoraleSwing;
    if (p_side.IsAlliedWith(p_conqueror))
        return kAlliedMoraleSwing;
    return p_side.IsAlliedWith(p_loser) ? -kAlliedMoraleSwing : 0;
}

void SpreadTheNews(Tile& p_captured, const Player& p_conqueror, const Player& p_loser)
{
    for (const Tile* tile : StaticClass::GetAllTilesInRadiusAround(p_captured, kMoraleRadius)) {
        for (Unit* unit : {tile->AirUnit.get(), tile->GroundUnit.get()}) {
            if (!unit || !unit->OwnerPlayer)
                continue;
            if (const int swing = MoraleSwing(*unit->OwnerPlayer, p_conqueror, p_loser))
                unit->AddMorale(swing);
            if (unit->unitGO)
                unit->unitGO->UpdateAllUnitsInfo();
        }
    }
}

// True when each listed hex is held by a country other than its original one. The captured hex
// still has its old owner at this point, so the conqueror is put in its place. A hex that is not
// on the map or has no owner counts as not lost. An empty list would pass, but IsTriggered first
// makes sure that the captured hex is in it.
bool AreAllVPsLost(const Event& p_event, const Tile& p_captured, const Player& p_conqueror)
{
    return std::ranges::all_of(p_event.VPsToBeLost, [&](Coordinates p_place) {
        const Tile* tile = CurrentMap().FindTile(p_place.posX, p_place.posY);
        const Player* holder = tile == &p_captured ? &p_conqueror : tile ? tile->ownerPlayer : nullptr;
        return holder && holder->Country != tile->OriginalCountryOwner;
    });
}

bool IsTriggered(const Event& p_event, const Tile& p_captured, const Player& p_conqueror)
{
    const Coordinates here(p_captured.PosX, p_captured.PosY);
    switch (p_event.CheckType) {
    case CheckTypes::VP_LOSS: return Coordinates(p_event.CheckTileCoordinateX, p_event.CheckTileCoordinateY) == here;
    case CheckTypes::VPS_LOSSES:
        return Contains(p_event.VPsToBeLost, here) && AreAllVPsLost(p_event, p_captured, p_conqueror);
    case CheckTypes::VPS_LOSSES_ONE_OF: return Contains(p_event.VPsToBeLost, here);
    default: return false;
    }
}

void CheckEventTrigger(const Tile& p_captured, Player& p_conqueror, Player& p_loser)
{
    // In a realtime game the master client alone fires events, so that they are not processed once
    // per member.
    if (StaticClass::IsRealtimeMultiplayer() && !StaticClass::IsMasterClient())
        return;
    const EventData data{&p_conqueror, &p_loser};
    // A copy, so that an event which changes the map's list does not upset the loop.
    const auto events = CurrentMap().Events;
    for (const auto& event : events) {
        if (IsTriggered(*event, p_captured, p_conqueror))
            Turns::instance->ProcessSingleEvent(event, &data);
    }
}

// An ally's hex is liberated rather than taken.
Player& NewOwner(const Tile& p_tile, Player& p_conqueror)
{
    // If B holds a hex that was A's and C takes it, it goes back to A when A and C are allies, and
    // to C otherwise. A hex with no original country goes to the conqueror.
    const QString& country = p_tile.OriginalCountryOwner;
    Player* native = country.isEmpty() ? nullptr : GameData::GetInstance().FindPlayerByCountry(country);
    return native && native->IsAlliedWith(p_conqueror) ? *native : p_conqueror;
}

void CutBalloonLoose(const TileGO& p_hex, const Player& p_conqueror)
{
    if (!p_hex.airUnitGO)
        return;
    // A hostile balloon with no movement points cannot leave by itself once the hex has fallen.
    const Unit& unit = *p_hex.airUnitGO->unit;
    if (unit.MaxMP == 0 && unit.NameHas(NameWord::Balloon) && !unit.OwnerPlayer->IsAlliedWith(p_conqueror))
        p_hex.airUnitGO->KillUnit(true, false);
}

} // namespace

void TileGO::CaptureVP(Unit& p_unitConquering)
{
    if (!tile->Capturable || !tile->IsVictoryPoint || !tile->ownerPlayer || !CanTakeHexes(p_unitConquering) ||
        !p_unitConquering.OwnerPlayer || !p_unitConquering.OwnerPlayer->IsAtWarWith(*tile->ownerPlayer))
        return;

    // The events that the capture fires may remove any of the three from the game.
    const auto unit = p_unitConquering.weak_from_this().lock();
    const auto conqueror = p_unitConquering.OwnerPlayer->shared_from_this();
    const auto loser = tile->ownerPlayer->shared_from_this();

    // Faction and country are separate: a country of the neutral faction takes sides here, while
    // Countries::kNeutral itself stays as it is.
    if (loser->Faction == Factions::kNeutral && loser->Country != Countries::kNeutral)
        loser->Faction = FactionOfInvaded(*loser, *conqueror);
    ++conqueror->NumberOfVPEverConquered;
    p_unitConquering.AddXP(kCaptureXP, true, true);
    ScorchOrPlunder(*this, *conqueror, *loser);
    emit ModelEvents::Get().ManpowerChanged();
    conqueror->AddHQPoints(HQPointsFor(*tile), false);
    // Must follow ScorchOrPlunder, which reads the old count to decide whether the hex pays.
    tile->NumberOfTurnsSinceVPGotCaptured = 0;
    // Adds 1 for a primary objective and 0 otherwise. CheckEndOfScenarioHoldingAllMajorVPs
    // compares the total with the number of major points, so this has to precede the end check.
    MapGO::numberOfCapturedMajorVPByFaction += tile->PrimaryObjective;

    Chronicle(*this, p_unitConquering, *loser);
    SpreadTheNews(*tile, *conqueror, *loser);
    if (Turns::currPlayer->IsComputer)
        AIState::needToRefreshEnemyVPs = true;
    // Before the events that it fires: the others take the hex as it stood, and only then hear what they did, which
    // may even end the side that held it.
    Turns::Execute_RPC(Rpc::kCaptureVP, Rpc::kOthers, tile->PosX, tile->PosY, p_unitConquering);
    CheckEventTrigger(*tile, *conqueror, *loser);

    // Pointer and name are stored separately and must change together.
    tile->ownerPlayer = tile->terrainOwner = &NewOwner(*tile, *conqueror);
    Tile::NoteLandChanged();
    tile->OwnerName = tile->ownerPlayer->Name;
    emit BoardEvents::Get().HexChanged(*this);
    emit BoardEvents::Get().VictoryPointsChanged();
    MapGO::RefreshIncomePerTurnUI();
    p_unitConquering.Sync();

    MapGO::CheckIfEndOfScenario();
    // The selected unit may be another than the conqueror, but a move undone now would not give
    // the hex back.
    if (MapGO::selectedUnitGO)
        MapGO::selectedUnitGO->canUndo = false;
    CutBalloonLoose(*this, *conqueror);
}
