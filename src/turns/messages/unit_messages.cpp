/*
 * Applies what other members report about units to this member's own records and counters. The
 * local unit is looked up by ID and owner name, a received record has to pass Admit, and its
 * mirrored fields are then copied across; only RPC_AddUnit keeps the received object itself.
 * Counters change hexes through SetOccupant, which keeps the hex on the board and the tile in the
 * model in step. A call whose unit or hex cannot be matched here is dropped, so handlers check
 * everything before they write.
 */
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "engine/scenes.h"
#include "model/game_data.h"
#include "model/game_validation.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/rpc_names.h"
#include "turns/messages/handlers.h"
#include "turns/messages/mirrored_fields.h"

namespace {
constexpr float kCameraGlideSeconds = 0.2f;
constexpr float kGlideSpeed = 25;

// Null also for a side that is no longer listed, so calls about the units of a removed side find
// nothing.
std::shared_ptr<Unit> FindUnit(int p_id, const QString& p_owner)
{
    const Player* owner = GameData::GetInstance().FindPlayerByName(p_owner);
    return owner ? owner->FindUnit(p_id) : nullptr;
}

// A dying counter counts as none, so that no handler moves or redraws it on its way out.
UnitGO* CounterOf(const std::shared_ptr<Unit>& p_unit)
{
    return p_unit && p_unit->unitGO && !p_unit->unitGO->isDying ? p_unit->unitGO.Get() : nullptr;
}

UnitGO* FindCounter(int p_id, const QString& p_owner)
{
    return CounterOf(FindUnit(p_id, p_owner));
}

// False for a unit that cannot be, or that plans to leave the map.
bool Admit(Unit& p_received)
{
    // Counted first, because MendUnit works on the record itself: a list of another length
    // afterwards means that a waypoint did not hold, and the whole record is refused.
    const size_t waypoints = p_received.Waypoints.size();
    MendUnit(p_received, CurrentMap());
    return p_received.Waypoints.size() == waypoints && p_received.CurrHP >= 0 && p_received.Lvl <= Unit::kMaxLevel;
}

UnitGO* Occupant(const TileGO& p_hex, bool p_inTheAir)
{
    return p_inTheAir ? p_hex.airUnitGO : p_hex.groundUnitGO;
}

// Passing null empties the layer, but the counter that stood there keeps its old tileGO until it
// is set on another hex.
void SetOccupant(TileGO& p_hex, bool p_inTheAir, UnitGO* p_counter)
{
    (p_inTheAir ? p_hex.airUnitGO : p_hex.groundUnitGO) = p_counter;
    (p_inTheAir ? p_hex.tile->AirUnit : p_hex.tile->GroundUnit) = p_counter ? p_counter->unit : nullptr;
    if (p_counter) {
        p_counter->tileGO = &p_hex;
        emit BoardEvents::Get().CounterChanged(*p_counter);
    }
}

void FollowWithCamera(const TileGO& p_hex, const Player& p_side)
{
    // Nothing in the fog draws the camera, since that would give its place away. Moves of a
    // computer's side are followed only if the player wants it.
    if (!p_hex.isInFogOfWar && (PlayerSettings::GetInstance().FollowAIMoves || !p_side.IsComputer))
        emit BoardEvents::Get().CameraGlideRequested(p_hex.position, kCameraGlideSeconds);
}

// A unit that changes sides on the map keeps its counter.
void TakeOverCounter(const std::shared_ptr<Unit>& p_unit)
{
    // The counter still holds the former owner's record, so it cannot be reached from the new
    // unit. It is searched for by ID, and by layer as well, so that a plane and a ground unit are
    // not mistaken for each other.
    for (SceneObject* object : Scenes::Objects()) {
        auto* counter = dynamic_cast<UnitGO*>(object);
        if (!counter || counter->isDying || counter->unit->ID != p_unit->ID ||
            counter->unit->IsPlane() != p_unit->IsPlane())
            continue;
        // The former record loses its link, so that CounterOf finds nothing through it any more
        // and cannot reach a counter that now belongs to the new one.
        std::exchange(counter->unit, p_unit)->unitGO = nullptr;
        p_unit->unitGO = counter;
        SetOccupant(*counter->tileGO, p_unit->IsPlane(), counter);
        counter->SetSprite();
        return;
    }
}
} // namespace

void RPC_SyncUnit(std::shared_ptr<Unit> p_received, bool p_spriteChanged)
{
    const std::shared_ptr<Unit> unit = FindUnit(p_received->ID, p_received->OwnerName);
    if (!unit || !Admit(*p_received))
        return;

    // Compared before CopyFields writes over the local values.
    const bool isUpgraded = unit->Name != p_received->Name;
    // Numbered anew by the sender, as after a change of kind: the old number is freed among those of the old kind.
    const bool isRenumbered = unit->CategoryID != p_received->CategoryID;
    // Has to come before the copy, while the unit still shows the kind and number under which the
    // old number was taken. The new number is taken after it, under the new kind.
    if (isRenumbered)
        unit->OwnerPlayer->RemoveUnitCategoryID(*unit);
    CopyFields(*unit, *p_received, kMirroredUnitFields);
    if (isRenumbered)
        unit->OwnerPlayer->TakeUnitCategoryID(*unit, p_received->CategoryID);
    if (isUpgraded)
        unit->CalculateAndSetManpowerCost();

    UnitGO* counter = unit->IsReserve ? nullptr : CounterOf(unit);
    if (counter && p_spriteChanged)
        counter->SetSprite();
    else if (counter)
        counter->UpdateAllUnitsInfo();
}

void RPC_AttackUnit(std::shared_ptr<Unit> p_attacker, std::shared_ptr<Unit> p_defender)
{
    // Both records are checked before either is written, so a fight is applied to both units or to
    // neither.
    const std::shared_ptr<Unit> attackingUnit = FindUnit(p_attacker->ID, p_attacker->OwnerName);
    const std::shared_ptr<Unit> defendingUnit = FindUnit(p_defender->ID, p_defender->OwnerName);
    if (!attackingUnit || !defendingUnit || !Admit(*p_attacker) || !Admit(*p_defender))
        return;
    CopyFields(*defendingUnit, *p_defender, kMirroredCombatFields);
    CopyFields(*attackingUnit, *p_attacker, kMirroredCombatFields);

    UnitGO* attacker = CounterOf(attackingUnit);
    UnitGO* defender = CounterOf(defendingUnit);
    // The results of the fight are kept even without counters; only the showing of it is skipped.
    if (!attacker || !defender)
        return;
    // If the player can see the defender, the attacker's hex is uncovered too, so that the attack
    // does not come out of nowhere.
    if (!defender->tileGO->isInFogOfWar)
        attacker->tileGO->RemoveFogOfWar();
    attacker->UpdateAllUnitsInfo();
    defender->UpdateAllUnitsInfo();
    // Both face as the sender's rules turned them, which came with the records.
    defender->SetUnitRotation();
    attacker->SetUnitRotation();
    FollowWithCamera(*attacker->tileGO, *defendingUnit->OwnerPlayer);
}

void RPC_AddUnit(std::shared_ptr<Unit> p_received)
{
    // A unit that the owner already has is left alone, so a repeated message does not add it
    // twice.
    Player* owner = GameData::GetInstance().FindPlayerByName(p_received->OwnerName);
    if (!owner || owner->FindUnit(p_received->ID) || !Admit(*p_received))
        return;

    // Numbered and named as the sender has it: this member's numbers in use may be behind the sender's.
    const int16_t number = p_received->CategoryID;
    const QString name = p_received->CustomName;
    // AddUnit may give a number and a name of its own, which is why both were read before it and
    // are put back after it.
    owner->AddUnit(p_received, false);
    owner->TakeUnitCategoryID(*p_received, number);
    p_received->CustomName = name;
    if (!p_received->IsReserve)
        TakeOverCounter(p_received);
}

void RPC_RemoveUnit(std::shared_ptr<Unit> p_received, QString p_owner)
{
    // The side is found by p_owner, not by the name in the record, so the two may differ.
    if (Player* owner = GameData::GetInstance().FindPlayerByName(p_owner))
        owner->RemoveUnit(*p_received, false);
}

void RPC_MoveUnit(int16_t p_fromX, int16_t p_fromY, int32_t p_id, QString p_owner, int16_t p_toX, int16_t p_toY)
{
    UnitGO* counter = FindCounter(p_id, p_owner);
    TileGO* to = MapGO::FindHex(p_toX, p_toY);
    if (!counter || !to || !MapGO::FindHex(p_fromX, p_fromY))
        return;
    const bool isPlane = counter->unit->IsPlane();
    // Only the unit's own layer has to be free: a plane may enter above a ground unit. A move
    // announced again after the counter has arrived also ends here, since the counter itself fills
    // the hex.
    if (Occupant(*to, isPlane))
        return;

    // Not the hex that the message names: a retreat is announced as it starts, and again as it ends.
    TileGO& from = *counter->tileGO;
    SetOccupant(from, isPlane, nullptr);
    // This changes counter->tileGO, but the reference taken above goes on naming the old hex,
    // which the steps below still need.
    SetOccupant(*to, isPlane, counter);
    // The unit of the other layer that shared the old hex may have been hidden beneath the one
    // that left.
    if (UnitGO* leftBehind = Occupant(from, !isPlane)) {
        leftBehind->SetShown(true);
        leftBehind->RemoveFogOfWarAroundUnit();
    }
    InterfaceState::showAirUnit = isPlane;
    MapGO::ShowHideAirGroundUnit(false);
    counter->SetShown(true);
    counter->RemoveFogOfWarAroundUnit();

    FollowWithCamera(*to, *counter->unit->OwnerPlayer);
    // Whatever this player's setting, the game turns the unit: only its glide is a matter of taste.
    counter->RotateUnit(from, *to);
    if (!PlayerSettings::GetInstance().IsQuickMovement) {
        // The time grows with the distance: 50 at a speed of 25 gives 2.
        emit BoardEvents::Get().CounterGlides(*counter, from, *to, Distance(from, *to) / kGlideSpeed);
    }
}

void RPC_SwapUnits(int32_t p_id1, QString p_owner1, int16_t p_x1, int16_t p_y1, int32_t p_id2, QString p_owner2,
                   int16_t p_x2, int16_t p_y2)
{
    UnitGO* second = FindCounter(p_id2, p_owner2);
    TileGO* firstHex = MapGO::FindHex(p_x1, p_y1);
    TileGO* secondHex = MapGO::FindHex(p_x2, p_y2);
    // The second unit has to stand where the message says, or the two boards have parted and a
    // swap would misplace it.
    if (!second || !firstHex || second->tileGO != secondHex)
        return;
    const bool isPlane = second->unit->IsPlane();
    UnitGO* first = FindCounter(p_id1, p_owner1);
    // A side that has left the game is no longer listed, but its counters stand where they stood.
    if (!GameData::GetInstance().FindPlayerByName(p_owner1)) {
        // For a side no longer listed, the unit standing on the hex is accepted if its ID and
        // owner name fit. A different unit there stops the swap. An empty hex leaves first null,
        // and the swap becomes a plain move of the second unit.
        UnitGO* standing = Occupant(*firstHex, isPlane);
        if (standing && standing->unit->ID == p_id1 && standing->unit->OwnerName == p_owner1)
            first = standing;
        else if (standing || (isPlane ? firstHex->tile->AirUnit : firstHex->tile->GroundUnit))
            return;
    } else if (!first) {
        return;
    }
    if (first && (first->tileGO != firstHex || first->unit->IsPlane() != isPlane))
        return;

    // Neither hex needs clearing beforehand, as each call writes over the former occupant. With
    // first null, this call empties the second hex.
    SetOccupant(*secondHex, isPlane, first);
    SetOccupant(*firstHex, isPlane, second);
}

void RPC_KillUnit(int32_t p_id, QString p_owner, bool p_animateDeath, bool p_surrendered)
{
    const std::shared_ptr<Unit> unit = FindUnit(p_id, p_owner);
    UnitGO* counter = CounterOf(unit);
    if (!counter) {
        // A unit that is disbanded in the reserve.
        if (unit && unit->IsReserve)
            unit->OwnerPlayer->RemoveUnit(*unit, false);
        return;
    }

    if (p_surrendered && !counter->tileGO->isInFogOfWar)
        emit BoardEvents::Get().EffectPlays(BoardEffect::Surrender, *counter->tileGO);
    // Set before KillUnit, so that the mark is in place when the counter dies.
    counter->surrendered = p_surrendered;
    counter->KillUnit(false, p_animateDeath);
}

void RPC_DespawnUnit(int32_t p_id, QString p_owner)
{
    UnitGO* counter = FindCounter(p_id, p_owner);
    if (!counter)
        return;
    if (MapGO::selectedUnitGO == counter)
        MapGO::UnselectUnit();
    // The unit stays in its owner's list and can be spawned again. Unlike SendToReserve, this
    // leaves TurnToProduce as it is.
    counter->unit->IsReserve = true;
    MapGO::RemoveFromBoard(*counter);
}

void RPC_SpawnUnit(int16_t p_x, int16_t p_y, std::shared_ptr<Unit> p_received)
{
    const std::shared_ptr<Unit> unit = FindUnit(p_received->ID, p_received->OwnerName);
    TileGO* hex = MapGO::FindHex(p_x, p_y);
    // A unit that already has a counter is not placed a second time.
    if (!unit || !hex || CounterOf(unit) || Occupant(*hex, unit->IsPlane()))
        return;

    // SpawnUnit is not handed the unit: it is passed through the deployment state, which therefore
    // has to be set before the call, with this hex as the only one open.
    DeploymentState::selectedUnit = unit;
    MapGO::listOfSpawnableTiles = {hex};
    hex->SpawnUnit(false, false, false);
    FollowWithCamera(*hex, *unit->OwnerPlayer);
}

void RPC_EmbarkDisembark(int32_t p_id, QString p_owner, QString p_kind)
{
    const std::shared_ptr<Unit> unit = FindUnit(p_id, p_owner);
    UnitGO* counter = CounterOf(unit);
    if (!counter) {
        if (unit)
            qDebug("THIS UNIT DOESNT EXIST %d", p_id);
        return;
    }

    const bool isOnTheGround = !unit->IsPlane();
    // The layer looked at is the one the paratrooper would change to: the ground for one in the
    // air, the air for one on the ground. If it is taken, the request is ignored.
    const bool canChangeLayer = unit->IsParatrooper && !Occupant(*counter->tileGO, isOnTheGround);
    if (p_kind == EmbarkKind::kShip && isOnTheGround)
        counter->EmbarkDisembarkBoat(false);
    else if (p_kind == EmbarkKind::kTrain && isOnTheGround)
        counter->EmbarkDisembarkTrain(false);
    else if (p_kind == EmbarkKind::kDropPara && !isOnTheGround && canChangeLayer)
        counter->DropParachutist(false);
    else if (p_kind == EmbarkKind::kLoadPara && isOnTheGround && canChangeLayer && !unit->IsDropable)
        counter->LoadParachutists(false);
    else if (p_kind == EmbarkKind::kSubmarine)
        counter->DiveUndiveSubmarine(false);
}
