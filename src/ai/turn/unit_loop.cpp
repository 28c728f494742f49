/*
 * Plays the units of the side on turn, one after another, in two passes. For each one CR_PlayUnit
 * selects the counter, prepares it, lets it attack, move, attack and perhaps move again, and then
 * finishes it with supplies. The steps pass their choices on through MapGO::selectedUnitGO,
 * _tileGOForAttack and _tileGOForMovement. Since a fight or a wait can destroy the unit, the
 * selection is checked again before it is used after such a step.
 */
#include "ai/ai.h"
#include "ai/tactics/hex_tests.h"
#include "battlefield/map_go.h"
#include "model/player_settings.h"
#include "model/turn_state.h"

namespace {

constexpr float kBadlyHurt = 0.5f;

bool IsStale(const Unit& p_unit, const Player& p_side)
{
    return p_unit.CurrHP == 0 || p_unit.IsDead || p_unit.OwnerName != p_side.Name;
}

bool CanMoveOrShoot(const Unit& p_unit)
{
    // A unit that cannot move still plays if it can shoot: range 2 with 5 rounds counts, range 2
    // with no ammunition does not.
    return p_unit.MaxMP > 0 || (p_unit.Range > 0 && p_unit.MaxAmmo > 0);
}

// A unit's play can take itself and others out of the list.
size_t PositionAfter(const AI::Units& p_units, size_t p_position, const std::shared_ptr<Unit>& p_played,
                     const std::shared_ptr<Unit>& p_follower)
{
    // In the list A, B, C, D with B just played, the answer is normally 2. If A is lost, B is
    // found at 0 and the answer is 1, which is C. If A and B are both lost, C is found at 0. If B
    // and C are lost, position 1 already holds D.
    if (p_position < p_units.size() && p_units[p_position] == p_played)
        return p_position + 1;
    if (const auto played = std::ranges::find(p_units, p_played); played != p_units.end())
        return played - p_units.begin() + 1;
    const auto follower = std::ranges::find(p_units, p_follower);
    return follower != p_units.end() ? follower - p_units.begin() : p_position;
}

bool ShouldDigIn(const Unit& p_unit, const Tile& p_tile)
{
    const bool isWorthHolding =
        (p_tile.IsVictoryPoint && p_tile.Capturable && !IsHarbour(p_tile)) || p_tile.IsWW1TrenchTile();
    return isWorthHolding && !p_unit.IsPlane() && !p_unit.IsTank() && !p_unit.IsFilterArtillery();
}

void BringToFront(UnitGO& p_counter)
{
    const TileGO& hex = *p_counter.tileGO;
    // Set even for a hex in fog, where the counters themselves are left as they are.
    InterfaceState::showAirUnit = p_counter.unit->IsPlane();
    if (hex.isInFogOfWar || p_counter.IsUndetectedMine())
        return;
    p_counter.SetShown(true);
    UnitGO* other = InterfaceState::showAirUnit ? hex.groundUnitGO : hex.airUnitGO;
    if (other && other != &p_counter)
        other->SetShown(false);
}

bool AttacksBeforeMoving(const Unit& p_unit)
{
    // Only a unit with all its action points fires first; the others look for a target after the
    // move.
    return p_unit.ActionPoints >= Unit::kActionPointsPerTurn &&
           (p_unit.shouldMoveOutNow || p_unit.IsFilterArtillery() || p_unit.IsFilterAA() || p_unit.IsFilterBoat() ||
            p_unit.IsPlane());
}

bool MovesAgain(const Unit& p_unit)
{
    return p_unit.shouldMoveOutNow || p_unit.GetHPPercent() <= kBadlyHurt ||
           (PlayerSettings::GetInstance().OneMoreTilePlanes && p_unit.IsPlane());
}

bool IsOverDropZone(const UnitGO& p_counter)
{
    const Unit& unit = *p_counter.unit;
    const Tile& tile = *p_counter.tileGO->tile;
    // The drop waits until the plane has reached its goal, so that troops are not let out over a
    // hex on the way.
    return unit.IsDropable && !TurnState::isRaining && !tile.GroundUnit && p_counter.goal == p_counter.tileGO &&
           !IsSea(tile) && !IsRiver(tile) && (tile.enumType != TileTypes::MOUNTAIN || unit.IsMountaineer);
}

bool BombsEmptyHex(const Unit& p_unit, const Tile& p_target)
{
    // A scouting bomber spares the hex, but a missile strikes it even if it is marked as a scout.
    return p_unit.IsFilterBomber() && p_target.MoneyProductionPerTurn >= 1 && !p_target.GroundUnit &&
           (p_unit.IsMissile || !p_unit.IsRecon);
}

} // namespace

bool AI::ValidSelectedUnitGO()
{
    const UnitGO* counter = MapGO::selectedUnitGO;
    return counter && counter->unit && counter->unit->CurrHP > 0 && !counter->unit->IsDead;
}

Routine AI::CR_PlayAllUnits()
{
    // Neutral sides skip both passes but still have their bridge marks cleared below.
    if (TurnState::currPlayer->Faction != Factions::kNeutral) {
        Scheduler::RunGuarded([this] { SortUnitsForPlay(); });
        co_await CR_PlayPass(Pass::First);
        co_await CR_PlayPass(Pass::Second);
    }
    _awaiting = Awaiting::Frame;
    co_await NextFrame{};
    _awaiting = Awaiting::Nothing;
    co_await CR_HoldWhilePaused();
    for (const auto& unit : TurnState::currPlayer->ListOfUnits)
        unit->OthersNeedUsAsBridge = unit->OthersNeedUsAsBridgeNotArtificially = false;
}

Routine AI::CR_PlayPass(Pass p_pass)
{
    Player& side = *TurnState::currPlayer;
    const Units& units = side.ListOfUnits;
    // The count is taken once, while the list may grow or shrink during the pass; SetProgress
    // clamps what goes beyond 1.
    const auto count = float(units.size());
    float progress = 0;

    // There is no step in the loop header: PositionAfter moves on, and a removal leaves the
    // position alone because the next unit slides into it.
    for (size_t position = 0; position < units.size() && !MapGO::isOver;) {
        _ignoreOrder = _cameraNeedFocusOnUnit = false;
        AIWaitInstructions.clear();

        // Own shared pointers keep both units alive for PositionAfter, even if the play drops them
        // from the list.
        const std::shared_ptr<Unit> unit = units[position];
        const std::shared_ptr<Unit> follower = position + 1 < units.size() ? units[position + 1] : nullptr;
        if (IsStale(*unit, side)) {
            side.RemoveUnit(*unit, true);
            continue;
        }
        if (!unit->unitGO)
            unit->IsReserve = true;
        if (!unit->IsReserve && position > 0)
            SetProgress(++progress / count);

        // Only the second pass skips a unit for having both attacked and used up its movement.
        const bool isSpent = p_pass == Pass::Second && unit->HasAttacked && unit->CurrMP == 0;
        if (!unit->IsReserve && CanMoveOrShoot(*unit) && !isSpent) {
            // A failure costs only this unit the rest of its play; the pass goes on with the next.
            try {
                co_await CR_PlayUnit(unit, p_pass);
            } catch (const std::exception&) {
                Scheduler::ReportFailure(std::current_exception());
            }
        }
        position = PositionAfter(units, position, unit, follower);
    }
}

// The pointer is taken by value so that the coroutine owns the unit through all its waits.
Routine AI::CR_PlayUnit(std::shared_ptr<Unit> p_unit, Pass p_pass)
{
    if (Scheduler::IsFrameOverdue()) {
        _awaiting = Awaiting::Frame;
        co_await NextFrame{};
        _awaiting = Awaiting::Nothing;
    }
    co_await CR_HoldWhilePaused();

    // Targets of the previous unit must not be taken for this one's.
    _tileGOForAttack = _tileGOForMovement = nullptr;
    MapGO::selectedUnitGO = p_unit->unitGO;
    if (!ValidSelectedUnitGO())
        co_return;
    PrepareUnit(*MapGO::selectedUnitGO, p_pass);
    // Read after PrepareUnit, which has already told the others about any change of stance it
    // made.
    const bool wasDefensive = p_unit->IsDefensive;

    if (ValidSelectedUnitGO() && AttacksBeforeMoving(*p_unit))
        co_await CR_AttackBeforeMoving();
    // Guns first fire from where they stand, and follow the others in the second pass.
    if (ValidSelectedUnitGO() && !(p_unit->IsFilterArtillery() && p_pass == Pass::First))
        co_await CR_MoveUnit();
    if (!ValidSelectedUnitGO())
        co_return;

    // Called again because the move may have ended on another bridge.
    RepairOrBlowupBridge();
    if (IsOverDropZone(*MapGO::selectedUnitGO)) {
        MapGO::selectedUnitGO->DropParachutist(true);
        co_await CR_DrainWaits();
    }
    if (ValidSelectedUnitGO())
        co_await CR_AttackAfterMoving();
    if (ValidSelectedUnitGO() && MovesAgain(*p_unit))
        co_await CR_MoveUnit();
    if (!ValidSelectedUnitGO())
        co_return;

    FinishUnit(*MapGO::selectedUnitGO, p_pass);
    // A unit that gave up its stance and then stayed has not told the others by a move.
    if (p_unit->IsDefensive != wasDefensive)
        p_unit->Sync(false);
    co_await CR_DrainWaits();
    MapGO::selectedUnitGO = nullptr;
}

void AI::PrepareUnit(UnitGO& p_unitGO, Pass p_pass)
{
    Unit& unit = *p_unitGO.unit;
    TileGO& hex = *p_unitGO.tileGO;
    p_unitGO.targetedUnitGO = nullptr;
    const bool wasDefensive = unit.IsDefensive;
    // Kept for comparison, so that one Sync covers both changes and none is sent without a change.
    // A plane with 2 fuel and 6 movement is raised to 6.
    const int16_t fuel = unit.CurrAutonomy;
    unit.IsDefensive = unit.IsDefensive || ShouldDigIn(unit, *hex.tile);
    BringToFront(p_unitGO);

    // The computer's planes and ships always have the fuel for one more move.
    if (unit.IsPlane() || unit.IsBoat())
        unit.CurrAutonomy = std::max<int16_t>(unit.CurrAutonomy, unit.MaxMP);
    // Both are kept in the game, which every member of a room holds alike.
    if (unit.IsDefensive != wasDefensive || unit.CurrAutonomy != fuel)
        unit.Sync(false);
    if (!unit.IsPlane()) {
        // Submarines play the first pass surfaced, and FinishUnit takes them down again.
        if (p_pass == Pass::First && unit.IsSubmarine && unit.IsSubmerged)
            p_unitGO.DiveUndiveSubmarine(true);
        RepairOrBlowupBridge();
    }

    // Decided before supplies, because a unit that has to make room must not stop for repairs; the
    // same mark later allows it an early attack and a second move.
    unit.shouldMoveOutNow = ShouldLeaveTileForSomeoneElse(p_unitGO, hex, RunTimes::SECOND);
    DoResupply(unit.shouldMoveOutNow);
    if (needToRefreshEnemyVPs)
        GetListOfEnemyVPs();

    // A bridge mark from the first pass lasts into the second only if
    // OthersNeedUsAsBridgeNotArtificially is set too.
    if (p_pass == Pass::Second && !unit.OthersNeedUsAsBridgeNotArtificially)
        unit.OthersNeedUsAsBridge = false;
    if (p_pass == Pass::First && unit.IsPontoonBridge && IsRiver(*hex.tile) && !hex.tile->isFrozen)
        unit.OthersNeedUsAsBridge = true;
}

Routine AI::CR_AttackBeforeMoving()
{
    CheckForAttack();
    // Stops the camera from following until CR_FocusOnUnit asks for it again, which happens only
    // if there is a target.
    _cameraNeedFocusOnUnit = false;
    if (!_tileGOForAttack)
        co_return;
    co_await CR_FocusOnUnit();
    if (!ValidSelectedUnitGO())
        co_return;
    MapGO::selectedUnitGO->AttackUnit(*_tileGOForAttack, true, true, false);
    co_await CR_DrainWaits();
}

Routine AI::CR_AttackAfterMoving()
{
    CheckForAttack();
    if (!_tileGOForAttack)
        co_return;
    co_await CR_FocusOnUnit();
    if (!ValidSelectedUnitGO())
        co_return;

    UnitGO& counter = *MapGO::selectedUnitGO;
    // Without a targeted unit the hex itself may be bombed, but only if it earns money and no
    // ground unit stands on it.
    if (counter.targetedUnitGO)
        counter.AttackUnit(*_tileGOForAttack, true, true, false);
    else if (BombsEmptyHex(*counter.unit, *_tileGOForAttack->tile))
        counter.AttackTile(*_tileGOForAttack);
    co_await CR_DrainWaits();
}

Routine AI::CR_MoveUnit()
{
    _pathingCount = 0;
    // Cleared with the path count before each Move, as a unit may move twice in one play.
    _vpGOFromNeighbourGoal = nullptr;
    Move();
    if (_tileGOForMovement) {
        co_await CR_FocusOnUnit();
        if (ValidSelectedUnitGO())
            MapGO::selectedUnitGO->MoveUnitToTile(*_tileGOForMovement);
        // The unit is checked on every frame, since it may be lost on the way.
        while (ValidSelectedUnitGO() && MapGO::selectedUnitGO->isMoving) {
            _awaiting = Awaiting::Move;
            co_await NextFrame{};
        }
        _awaiting = Awaiting::Nothing;
    }
    co_await CR_DrainWaits();
}

void AI::FinishUnit(UnitGO& p_unitGO, Pass p_pass)
{
    Unit& unit = *p_unitGO.unit;
    if (p_pass == Pass::First) {
        DoResupply(false);
    } else {
        if (unit.IsOnBoat && IsHarbour(*p_unitGO.tileGO->tile))
            p_unitGO.EmbarkDisembarkBoat(true);
        // The second pass tops up whatever is missing: 7 rounds of 8 are refilled here, while
        // DoResupply lets a land unit wait until 4. Strength is not restored in this pass's
        // finish.
        const bool isFull = unit.CurrAmmo == unit.MaxAmmo && unit.CurrAutonomy == unit.MaxAutonomy;
        if (unit.ActionPoints >= Unit::kActionPointsPerTurn && !isFull) {
            p_unitGO.CalculateSupplyRoute(false);
            unit.ResupplyAmmoAndFuel();
        }
    }
    if (unit.IsSubmarine && !unit.IsSubmerged)
        p_unitGO.DiveUndiveSubmarine(true);
}
