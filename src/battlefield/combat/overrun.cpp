#include "battlefield/board_events.h"
#include "battlefield/combat/aftermath.h"
#include "battlefield/map_go.h"
#include "battlefield/pacing.h"
#include "engine/numerics.h"
#include "localisation/localization_manager.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"

namespace {
constexpr Pace kOverrunPace{.slow = 0.75f, .normal = 0.35f};
constexpr float kAskAgainDelay = 0.1f;

bool IsFitToOverrun(const Unit& p_unit)
{
    return !p_unit.HasOverrun && p_unit.CurrHP != 0 && !p_unit.IsRecon && !p_unit.IsOnBoat &&
           (p_unit.IsFilterTank() || (p_unit.IsFilterInfantry() && p_unit.IsMechanized));
}

bool CanCross(const Unit& p_unit, TileTypes p_terrain)
{
    switch (p_terrain) {
    case TileTypes::SEA: return false;
    case TileTypes::RIVER: return p_unit.CanMoveOnRivers();
    case TileTypes::MOUNTAIN: return p_unit.CanMoveOverMountains();
    case TileTypes::MARSH: return p_unit.CanMoveOnMarshes();
    default: return true;
    }
}

bool CanStorm(const Unit& p_unit, const Tile& p_tile)
{
    const Player& owner = *p_unit.OwnerPlayer;
    const Player* holder = p_tile.terrainOwner;
    return CanCross(p_unit, p_tile.enumType) && p_tile.MPCost <= p_unit.MaxMP && p_tile.MPCost <= p_unit.CurrAutonomy &&
           !p_tile.IsBridgeDestroyed && (!holder || holder->IsAlliedWith(owner) || holder->IsAtWarWith(owner));
}

void AskToOverrun(const Handle<UnitGO>& p_attacker)
{
    emit BoardEvents::Get().ConfirmationRequested(LocalizationManager::Translate("confirmation-overrun"), [p_attacker] {
        if (p_attacker)
            p_attacker->Overrun();
    });
}

void AnnounceOverrun(const UnitGO& p_attacker)
{
    TileGO& from = *p_attacker.tileGO;
    const TileGO& to = *p_attacker.tileToOverrun;
    AIState::QueueWait(PauseFor(*p_attacker.unit, from, to, kOverrunPace));
    if (!from.isInFogOfWar || !to.isInFogOfWar)
        Proclaim("action-overrun", from, to);
    TurnState::Execute_RPC(Rpc::kShowDamage, Rpc::kOthers, from.tile->PosX, from.tile->PosY, QString("Overrun !"));
}
} // namespace

void OfferOverrun(UnitGO& p_attacker)
{
    const Unit& unit = *p_attacker.unit;
    if (!p_attacker.canOverrun || !PlayerSettings::GetInstance().Overrun || !p_attacker.tileToOverrun ||
        !IsFitToOverrun(unit) || !CanStorm(unit, *p_attacker.tileToOverrun->tile))
        return;

    if (!unit.OwnerPlayer->IsComputer)
        AskToOverrun(&p_attacker);
    else if (unit.CurrAmmo >= 1)
        p_attacker.Overrun();
}

void UnitGO::Overrun()
{
    // Support fire may have landed while the question was open.
    if (isDying || !tileToOverrun)
        return;
    if (MapGO::selectedUnitGO && MapGO::selectedUnitGO->isMoving) {
        if (!unit->OwnerPlayer->IsComputer && !TurnState::currPlayer->IsComputer)
            Invoke(kAskAgainDelay, [this] { AskToOverrun(this); });
        return;
    }
    TileGO& hex = *tileToOverrun;
    if (hex.tile->GroundUnit)
        return;

    AnnounceOverrun(*this);
    const uint8_t movementBefore = unit->CurrMP;
    const uint16_t distanceBefore = unit->TotalDistance;
    if (unit->CurrMP != unit->MaxMP)
        unit->CurrMP = Narrow<uint8_t>(unit->CurrMP + hex.tile->MPCost);
    overrunning = true;
    listOfpotentialTiles = {&hex};
    // A quick move ends within the call, and lists the unit's new targets as it does.
    unit->HasAttacked = false;
    MoveUnitToTile(hex);
    // A move that never entered the hex leaves nothing to spend later: an ambusher out of its own turn, for one,
    // still lists its victim's hex as a target, and so is refused it.
    if (unit->TotalDistance == distanceBefore) {
        unit->CurrMP = movementBefore;
        overrunning = false;
    }
    unit->HasAttacked = false;
    unit->HasOverrun = true;
    canUndo = false;
    // A walk that is still on its way tells the others of both when it arrives.
    if (!isMoving)
        unit->Sync();
}
