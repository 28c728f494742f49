/*
 * Keeps a counter in step with its unit and announces changes as board events, so that listeners
 * can ask for its look again. SetSprite refreshes the figures first and the facing second, and
 * both steps end in CounterChanged. Experience and level gains go to the other players by RPC and
 * then float over the hex here.
 */
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"

namespace {

constexpr int kStrandedMoveDivisor = 3;

// A stranded plane drops its load, and can always limp towards an airport.
void CheckPlaneFuel(UnitGO& p_counter)
{
    Unit& unit = *p_counter.unit;
    if (unit.CurrAutonomy > 0 || !unit.IsPlane() || PlayerSettings::GetInstance().RealisticPlanes)
        return;
    if (unit.CurrHP < 1 || unit.IsDead || unit.HasMoved || p_counter.isMoving ||
        MapGO::IsThereACertainTileAround(*p_counter.tileGO, Facility::Airport))
        return;
    // With a MaxMP of 10 the plane gets 10 / 3 = 3 fuel and 3 movement. Its fuel is then above
    // zero, so the next call returns at the first test and grants nothing more until those 3 are
    // spent.
    unit.CurrAmmo = 0;
    unit.CurrAutonomy = unit.CurrMP = unit.MaxMP / kStrandedMoveDivisor;
}

bool CanFind(const Unit& p_sweeper, const Unit& p_mine)
{
    // A mine that is a boat is found only by a destroyer, any other mine by engineers or a mine
    // flail.
    return p_mine.IsBoat() ? p_sweeper.IsDestroyer : p_sweeper.IsEngineers || p_sweeper.IsMineFlail;
}

FacingRotations FacingOfStep(Vec2 p_step, FacingRotations p_present)
{
    using enum FacingRotations;
    // Positive y is north. A step along the row keeps the present facing, as no result here is due
    // east or west. A step of (-1, 2) gives NORTH_WEST.
    if (p_step.y == 0)
        return p_present;
    if (p_step.y > 0)
        return p_step.x == 0 ? NORTH : p_step.x > 0 ? NORTH_EAST : NORTH_WEST;
    return p_step.x == 0 ? SOUTH : p_step.x > 0 ? SOUTH_EAST : SOUTH_WEST;
}

void FloatOver(const UnitGO& p_counter, FloatingText p_kind, const QString& p_text)
{
    if (!p_counter.tileGO->isInFogOfWar && !p_counter.unit->IsDead)
        emit BoardEvents::Get().TextFloats(p_kind, *p_counter.tileGO, p_text);
}

} // namespace

void UnitGO::OnShownChanged()
{
    emit BoardEvents::Get().CounterChanged(*this);
}

void UnitGO::OnRemove()
{
    emit BoardEvents::Get().CounterRemoved(*this);
}

void UnitGO::SetSprite()
{
    UpdateAllUnitsInfo();
    SetUnitRotation();
}

void UnitGO::UpdateAllUnitsInfo()
{
    // Below zero the unit is on its way out, and its figures would only flash up.
    if (IsDestroyed() || unit->CurrHP < 0)
        return;
    // Must come before the event, so that listeners read the fuel and ammunition as corrected.
    CheckPlaneFuel(*this);
    emit BoardEvents::Get().CounterChanged(*this);
}

bool UnitGO::IsUndetectedMine() const
{
    // Nobody looks on in the editor, whose author sees every mine.
    if (!unit->IsMine || !MapGO::Viewer())
        return false;
    const Player& viewer = *MapGO::Viewer();
    const auto holdsSweeper = [&](const Tile* p_tile) {
        const Unit* other = p_tile->GroundUnit.get();
        return other && CanFind(*other, *unit) && other->OwnerPlayer->IsAlliedWith(viewer);
    };
    // Only the ground units of the neighbouring hexes are asked. One allied sweeper beside the
    // mine is enough to reveal it.
    return !viewer.IsAlliedWith(*unit->OwnerPlayer) && std::ranges::none_of(tileGO->tile->neighbours, holdsSweeper);
}

void UnitGO::RotateUnit(const TileGO& p_departureTileGO, const TileGO& p_arrivalTileGO)
{
    // The facing is the game's own, whether a player's symbols show it or not.
    const Vec2 step = p_arrivalTileGO.position - p_departureTileGO.position;
    if (unit->AllowedRotation == AllowedRotations::ALL)
        unit->FacingRotation = FacingOfStep(step, unit->FacingRotation);
    else if (unit->AllowedRotation == AllowedRotations::LEFT_RIGHT && step.x != 0)
        unit->FacingRotation = step.x > 0 ? FacingRotations::EAST : FacingRotations::WEST;
    SetUnitRotation();
}

void UnitGO::SetUnitRotation()
{
    // Whatever is not EAST becomes WEST, so a LEFT_RIGHT unit leaves here with one of the two
    // facings that mirroring can show.
    if (unit->AllowedRotation == AllowedRotations::LEFT_RIGHT && unit->FacingRotation != FacingRotations::EAST)
        unit->FacingRotation = FacingRotations::WEST;
    if (!IsDestroyed())
        emit BoardEvents::Get().CounterChanged(*this);
}

void UnitGO::DisplayXPGain(const QString& p_value)
{
    // Sent before the local fog test, since fog here says nothing about what the others see.
    TurnState::Execute_RPC(Rpc::kDisplayXP, Rpc::kOthers, tileGO->tile->PosX, tileGO->tile->PosY, p_value);
    FloatOver(*this, FloatingText::Experience, p_value);
}

void UnitGO::DisplayLevelUp()
{
    TurnState::Execute_RPC(Rpc::kDisplayLevelUp, Rpc::kOthers, tileGO->tile->PosX, tileGO->tile->PosY, unit->Lvl);
    FloatOver(*this, FloatingText::LevelUp, QString::number(unit->Lvl));
}
