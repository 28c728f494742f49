/*
 * Shows and passes on what follows a fight: floating figures, notices to a unit's owner, the
 * turning of a counter, and moves or action points given back. The figures for damage, ammunition
 * and fuel go through DisplayLoss, which sends the text to the other members before it decides
 * whether to show it here. The sync helpers send a unit as it stands, so they belong after the
 * changes they are to carry.
 */
#include "battlefield/combat/aftermath.h"

#include "battlefield/board_events.h"
#include "battlefield/camera/camera_go.h"
#include "battlefield/unit_go.h"
#include "localisation/localization_manager.h"
#include "model/media_lookup.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"

namespace {
// Peers are told even when the figure is not shown here. Only the fuel lost is told at every zoom and anywhere.
void DisplayLoss(QLatin1StringView p_message, FloatingText p_kind, UnitGO& p_counter, const QString& p_text,
                 bool p_onlyClose = false)
{
    TileGO& hex = *p_counter.tileGO;
    TurnState::Execute_RPC(p_message, Rpc::kOthers, hex.tile->PosX, hex.tile->PosY, p_text);
    if (hex.isInFogOfWar || p_counter.unit->IsDead)
        return;
    const CameraGO* camera = CameraGO::instance;
    // Without a camera there is no zoom or view to test, and the figure is announced.
    if (p_onlyClose && camera && (camera->Size() > CameraGO::kFineDetailUpToSize || !camera->IsWithinFOV(hex.position)))
        return;
    emit BoardEvents::Get().TextFloats(p_kind, hex, p_text);
}

// When two units on one hex trade fire, their figures stand side by side.
FloatingText DamageTextFor(const UnitGO& p_attacker, const UnitGO& p_attacked)
{
    const Unit& attacker = *p_attacker.unit;
    const Unit& attacked = *p_attacked.unit;
    // Whether the attacked unit can answer a plane. If it cannot, or the attacker is a mine, only
    // one figure is expected and it needs no side. Otherwise the plane's damage stands on the
    // right and the ground unit's on the left, whichever of them fired.
    const bool firesAtPlanes = attacked.AirDamage > 0 && !attacked.IsCommander && attacked.CurrAmmo > 0;
    if (p_attacker.tileGO != p_attacked.tileGO || attacker.IsMine || (attacker.IsPlane() && !firesAtPlanes))
        return FloatingText::Damage;
    return attacked.IsPlane() ? FloatingText::DamageOnTheRight : FloatingText::DamageOnTheLeft;
}

// World y points up, so a positive y is north. An offset of (3, -2) gives SOUTH_EAST, or EAST for
// a unit that turns only left and right. Such a unit gets no facing from (0, -2), and no unit gets
// one from (0, 0).
std::optional<FacingRotations> FacingTowards(Vec2 p_offset, AllowedRotations p_allowed)
{
    using enum FacingRotations;
    const bool isEast = p_offset.x > 0;
    const bool isNorth = p_offset.y > 0;
    if (p_allowed == AllowedRotations::LEFT_RIGHT || p_offset.y == 0)
        return p_offset.x == 0 ? std::nullopt : std::optional(isEast ? EAST : WEST);
    if (p_offset.x == 0)
        return isNorth ? NORTH : SOUTH;
    if (isNorth)
        return isEast ? NORTH_EAST : NORTH_WEST;
    return isEast ? SOUTH_EAST : SOUTH_WEST;
}
} // namespace

void NotifyOwner(const UnitGO& p_counter, NotificationTypes p_type, bool p_isImportant)
{
    const Vec2 place = p_counter.tileGO->position;
    const Unit& unit = *p_counter.unit;
    Notification::Post(p_type, unit.OwnerName, place.x, place.y, unit.GetUnitName(), p_isImportant);
}

// "Unit lost" on a hex of the city Lyon becomes "Unit lost (Lyon)."; without a city the text comes
// back unchanged, with no full stop added.
QString WithPlace(const QString& p_deed, const TileGO& p_hex)
{
    const QString& city = p_hex.tile->CityName;
    return city.isEmpty() ? p_deed : p_deed + " (" + city + ").";
}

// Undoes enough of a move for a plane to go one hex further. It sends nothing, so the caller has
// to sync the unit.
void LetPlaneFlyOn(Unit& p_unit)
{
    if (!PlayerSettings::GetInstance().OneMoreTilePlanes || !p_unit.IsPlane())
        return;
    // A plane that has not spent any movement keeps all of it. Any other is left with exactly 1,
    // whether it had 0 or 4.
    if (p_unit.CurrMP != p_unit.MaxMP)
        p_unit.CurrMP = 1;
    p_unit.HasMoved = false;
    if (p_unit.ActionPoints == 0)
        p_unit.ActionPoints = 1;
    // CameraGO::CanStillAct asks for a count of 0, so a plane that moved once counts as able to
    // act again.
    if (p_unit.NumberOfTimesTheUnitMoved > 0)
        --p_unit.NumberOfTimesTheUnitMoved;
}

// The sync comes last, so that the others receive the cleared flag and the returned point.
void RefundReactionFire(Unit& p_unit)
{
    p_unit.HasAttacked = false;
    p_unit.AddRemoveActionPoints(1);
    SyncAfterReaction(p_unit);
}

void SyncAfterReaction(const Unit& p_unit)
{
    p_unit.Sync();
    // The side on turn tells its own at the end of the turn.
    if (p_unit.OwnerPlayer != TurnState::currPlayer)
        p_unit.OwnerPlayer->Sync();
}

// A counter on its way off the board is no longer sent.
void SyncIfAlive(const UnitGO& p_counter)
{
    if (!p_counter.isDying)
        p_counter.unit->Sync();
}

void DisplayAmmoLoss(UnitGO& p_counter, const QString& p_text)
{
    DisplayLoss(Rpc::kDisplayAmmoLoss, FloatingText::AmmoLoss, p_counter, p_text, true);
}

void DisplayFuelLoss(UnitGO& p_counter, const QString& p_text)
{
    DisplayLoss(Rpc::kDisplayFuelLoss, FloatingText::FuelLoss, p_counter, p_text);
}

// The text floats where either hex is seen. Unlike the losses, it is not sent to the other members
// from here.
void Proclaim(const QString& p_key, TileGO& p_hex, const TileGO& p_seenFrom)
{
    emit BoardEvents::Get().TextFloats(FloatingText::Announcement, p_hex, LocalizationManager::Translate(p_key),
                                       &p_seenFrom);
}

// FinalDamage is read from the attacker, so it must already hold the result of this shot; 4 is
// shown as "-4".
void UnitGO::DisplayDamage(UnitGO& p_attackingUnitGO, UnitGO& p_attackedUnitGO)
{
    DisplayLoss(Rpc::kShowDamage, DamageTextFor(p_attackingUnitGO, p_attackedUnitGO), p_attackedUnitGO,
                '-' + QString::number(p_attackingUnitGO.unit->FinalDamage), true);
}

void UnitGO::RotateAttackedUnit(UnitGO& p_unitGOToTurn, const UnitGO& p_referenceUnitGO)
{
    Unit& unit = *p_unitGOToTurn.unit;
    const AllowedRotations allowed = unit.AllowedRotation;
    if (allowed != AllowedRotations::LEFT_RIGHT && allowed != AllowedRotations::ALL)
        return;

    const Vec2 offset = p_referenceUnitGO.tileGO->position - p_unitGOToTurn.tileGO->position;
    // Where the offset gives no direction, as on a shared hex, the unit keeps its facing.
    unit.FacingRotation = FacingTowards(offset, allowed).value_or(unit.FacingRotation);
    p_unitGOToTurn.SetUnitRotation();
}
