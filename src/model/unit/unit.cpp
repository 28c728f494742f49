/*
 * Answers questions about a unit from its own fields, its owner and the board: its strength, the
 * terrain it can enter and whether it controls the ground around it. It also gives units their IDs
 * and sends their state to others. A unit without an owner has no policies and controls nothing.
 */
#include "model/unit.h"

#include "engine/random.h"
#include "model/board_queries.h"
#include "model/game_data.h"
#include "model/player.h"
#include "model/turn_state.h"

#include <algorithm>

namespace {

constexpr float kStrengthPerLevel = 0.05f;
constexpr float kMinStrengthForZoneOfControl = 0.35f;

bool IsIDTaken(int p_id)
{
    return std::ranges::any_of(GameData::GetInstance().listOfPlayers,
                               [p_id](const auto& p_side) { return p_side->FindUnit(p_id) != nullptr; });
}

} // namespace

// Draws until a number is free among the units of all listed players, so the range must hold a
// free ID or the loop does not end.
void Unit::GenerateNewID(int p_lowest, int p_end)
{
    int id = 0;
    do
        id = Random::Range(p_lowest, p_end);
    while (IsIDTaken(id));
    ID = id;
}

// Gives a fraction, not a percentage. For damage, each level above 1 adds 0.05: 8 of 10 base
// points at level 3 give 0.8 + 0.1 = 0.9, and full health at that level exceeds 1.
float Unit::GetHPPercent(bool p_forDamagePurposes) const
{
    const int full = p_forDamagePurposes ? BaseMaxHP : MaxHP;
    const float ratio = full != 0 ? std::clamp(static_cast<float>(CurrHP) / static_cast<float>(full), 0.f, 1.f) : 0.f;
    return p_forDamagePurposes ? ratio + kStrengthPerLevel * static_cast<float>(Lvl - 1) : ratio;
}

bool Unit::IsOnBoard() const
{
    return BoardQueries::TileOf(*this) != nullptr;
}

bool Unit::OwnerHasPolicy(Policies::Type p_type) const
{
    return OwnerPlayer && OwnerPlayer->HasActivePolicy(p_type);
}

void Unit::Sync(bool p_redraw) const
{
    TurnState::Execute_RPC(Rpc::kSyncUnit, Rpc::kOthers, *this, p_redraw);
}

void Unit::SetDefaultAuthorizedRotation()
{
    // Relies on the enum order: a rotation from LEFT_RIGHT to NONE is kept, and only an unset or
    // out-of-range value gets a default.
    if (AllowedRotation > AllowedRotations::NOT_SETUP && AllowedRotation <= AllowedRotations::NONE)
        return;
    if (IsCommander || IsFilterBoat())
        AllowedRotation = AllowedRotations::NONE;
    else if (IsFilterFighter() || IsFilterCAS() || IsFilterBomber())
        AllowedRotation = AllowedRotations::ALL;
    else
        AllowedRotation = AllowedRotations::LEFT_RIGHT;
}

QString Unit::GetAuthorizedRotationLocalizationKey(AllowedRotations p_rotation)
{
    switch (p_rotation) {
    case AllowedRotations::LEFT_RIGHT: return "txt-left right only";
    case AllowedRotations::ALL: return "txt-all directions";
    case AllowedRotations::NONE: return "txt-no rotation";
    default: return "txt-not setup";
    }
}

bool Unit::CanMoveOnRivers() const
{
    return IsAmphibious || IsPatrolBoat || IsPontoonBridge || IsPlane();
}

bool Unit::CanMoveOnMarshes() const
{
    return IsPlane() || (!HasMotorTransport() && !IsHorsed && !IsTank() && IsFilterInfantry());
}

bool Unit::CanMoveOverMountains() const
{
    return IsPlane() || (IsMountaineer && !HasMotorTransport());
}

bool Unit::CanApplyZoneOfControl(const Unit& p_other) const
{
    if (IsMine || IsPartisans || IsRecon || IsTrain || IsArmouredTrain || IsCommander)
        return false;
    const bool isArmed = CurrAmmo != 0 && (SoftDamage != 0 || HardDamage != 0 || AirDamage != 0);
    if (!isArmed || GetHPPercent() <= kMinStrengthForZoneOfControl)
        return false;
    if (IsInfantry() && NameHasAny(NameWord::Garrison, NameWord::Militia, NameWord::Volkssturm))
        return false;
    // A ship controls the ground only against other ships.
    if (IsBoat() && !p_other.IsBoat())
        return false;
    return OwnerPlayer && p_other.OwnerPlayer && p_other.OwnerPlayer->IsAtWarWith(*OwnerPlayer);
}
