/*
 * Carries one attack from the order to its aftermath. AttackUnit checks the order, works out the
 * answer that the target would give, stages the shot, bombs the hex, computes the damage and lets
 * Attack deal it. Submarine effects and morale are settled next, then come support fire and
 * retaliation, and at the end the selection, the other players and a possible overrun. The helpers
 * pass their results on through the two units, above all through FinalDamage, which
 * GetPotentialDamage writes and later steps read, so the steps cannot be reordered freely.
 */
#include "battlefield/combat/aftermath.h"
#include "battlefield/combat/sides.h"
#include "battlefield/combat/submarines.h"
#include "battlefield/map_go.h"
#include "battlefield/pacing.h"
#include "battlefield/unit_sounds.h"
#include "engine/numerics.h"
#include "engine/random.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/turn_state.h"

#include <QtDebug>

namespace {
constexpr Pace kAttackPace{.slow = 2, .normal = 1.5f};
constexpr float kReachRefreshDelay = 0.1f;
constexpr float kCamouflagedAmbushBonus = 0.3f;
constexpr int kForcedSurfacingChance = 30;
constexpr int kMoraleStake = 5;

constexpr QLatin1StringView kBombSound{"Light bomber"};
constexpr QLatin1StringView kRocketSound{"Panzerschrek"};

// Both a target and a selected unit must exist, and this is tested first because the other checks
// dereference the target. A plane can be attacked by anti-aircraft units and other planes alone,
// an ally by nobody, and a counter that is already dying is left alone.
bool MayAttack(const Unit& p_attacker, const UnitGO* p_target)
{
    if (!p_target || !MapGO::selectedUnitGO) {
        qDebug("ONE OF THE TWO IS NULL: ");
        return false;
    }
    const Unit& target = *p_target->unit;
    if (target.IsPlane() && !p_attacker.IsFilterAA() && !p_attacker.IsPlane())
        return false;
    if (AreAllied(p_attacker, target)) {
        qDebug().noquote() << "ATTACKING A UNIT WE ARE ALLIED WITH:" << target.Name;
        return false;
    }
    return !p_target->isDying;
}

// Against anything but a plane the first match wins, so the order ranks the weapons: a unit with
// both rockets and bombs sounds like rockets, and the unit's own AttackSound is the last resort.
QString AttackSoundOf(const Unit& p_attacker, const Unit& p_target)
{
    if (p_target.IsPlane()) {
        const bool isDogfight = p_attacker.IsPlane() && !p_attacker.IsFilterBomber() && !p_attacker.IsFilterCAS();
        return isDogfight ? "Fighter" : p_attacker.AttackSound;
    }
    if (p_attacker.HasRockets)
        return kRocketSound;
    if (p_attacker.HasBombs)
        return kBombSound;
    if (p_attacker.HasTorpedo && p_target.IsFilterBoat())
        return "Bomber torpedo";
    if (p_attacker.HasTorpedo)
        return p_attacker.IsFilterBomber() ? QString("Heavy bomber") : kBombSound;
    if (p_attacker.IsSubmarine && !p_target.IsBoat() && !p_target.IsOnBoat)
        return "35mm AA";
    return p_attacker.HasABomb ? "V2" : p_attacker.AttackSound;
}

void StageAttack(UnitGO& p_attacker, UnitGO& p_target)
{
    const Unit& attacker = *p_attacker.unit;
    const TileGO& hex = *p_target.tileGO;
    GestureState::lastAttackStopwatch.Restart();
    AIState::QueueWait(PauseFor(attacker, *p_attacker.tileGO, hex, kAttackPace));

    // The attacker, which is not always the selected unit: a hidden one that opens fire is not.
    if (p_attacker.tileGO != &hex)
        UnitGO::RotateAttackedUnit(p_attacker, p_target);

    if (attacker.HasBombs && attacker.HasRockets && !p_target.unit->IsPlane()) {
        SendUnitSound(UnitSound::Attack, kBombSound, hex);
        SendUnitSound(UnitSound::Attack, kRocketSound, hex);
    }
    PlayAndSendUnitSound(UnitSound::Attack, AttackSoundOf(attacker, *p_target.unit), hex);
}

// The hex and the unit on it are hit in one action.
void BombInPassing(UnitGO& p_attacker, TileGO& p_hex)
{
    // AttackTile simply returns when the hex cannot be bombed, so a drop in action points is the
    // sign that a raid took place. The point is then given back: the raid takes 2 down to 1, this
    // restores 2, and the raid costs no point beyond the attack on the unit.
    const int actionPoints = p_attacker.unit->ActionPoints;
    p_attacker.AttackTile(p_hex);
    if (p_attacker.unit->ActionPoints < actionPoints)
        p_attacker.unit->AddRemoveActionPoints(1);
}

void TakeAim(UnitGO& p_attacker, UnitGO& p_target, bool p_isAmbush)
{
    Unit& attacker = *p_attacker.unit;
    // The ambush bonus has to come after this call, which works out FinalDamage afresh, and before
    // the total and Attack make use of it. With 20 damage the bonus is 6, which makes 26.
    attacker.GetPotentialDamage(p_attacker, p_target, false, false);
    if (p_isAmbush && attacker.OwnerHasPolicy(Policies::Camouflage))
        attacker.FinalDamage += RoundHalfEven(static_cast<float>(attacker.FinalDamage) * kCamouflagedAmbushBonus);

    attacker.OwnerPlayer->TotalDamageDealt += static_cast<float>(attacker.FinalDamage);
    // Zero means that the map sets no damage goal, so there is nothing to check.
    if (CurrentMap().NumberOfDamageToWin != 0)
        MapGO::CheckIfEndOfScenario();
}

void SettleSubmarineWarfare(const Unit& p_attacker, UnitGO& p_target)
{
    const Unit& target = *p_target.unit;
    if (target.IsSubmerged && Random::Range(0, 101) <= kForcedSurfacingChance && !p_target.isDying)
        ChangeDepth(p_target, true);

    if (p_attacker.IsSubmarine) {
        const Vec2 place = p_target.tileGO->position;
        Notification::Post(NotificationTypes::UNIT_UNDER_ATTACK, target.OwnerName, place.x, place.y,
                           target.Name + ';' + p_attacker.Name, target.IsCoreUnit);
    }
}

void SettleMorale(Unit& p_attacker, Unit& p_target, int p_targetHPBefore)
{
    // The same five points are gained by one side and lost by the other, and equal damage moves
    // none. With 12 dealt against an expected answer of 8, the attacker gains 5 and the target
    // loses 5.
    if (p_attacker.FinalDamage != p_target.FinalDamage) {
        const int gain = p_attacker.FinalDamage > p_target.FinalDamage ? kMoraleStake : -kMoraleStake;
        p_attacker.AddMorale(gain);
        p_target.AddMorale(-gain);
    }
    if (!p_target.IsPlane()) {
        const int percentLost = Truncate(float(p_attacker.FinalDamage) / float(p_targetHPBefore) * 100);
        p_target.AddMorale(std::clamp(percentLost, kMoraleStake, Unit::kMaxMorale));
    }
}

bool DrawsSupportFire(const Unit& p_attacker)
{
    return !p_attacker.IsFilterBoat() && !p_attacker.IsFilterArtillery() && !p_attacker.CoastalBattery &&
           !p_attacker.IsArmourObstacle;
}

void RefreshSelection(UnitGO& p_attacker)
{
    const Player* owner = p_attacker.unit->OwnerPlayer;
    // Fire in another side's turn must not disturb the panel and the targets of the player whose
    // turn it is.
    if (owner != TurnState::currPlayer)
        return;

    p_attacker.ShowSelectedUnitStats();
    MapGO::ClearTargetedUnits();
    if (owner->IsComputer || p_attacker.isDying)
        return;
    p_attacker.SetShown(true);
    p_attacker.Invoke(kReachRefreshDelay, [&p_attacker] {
        // The selection can change during the delay, so the paths are drawn only if this unit is
        // still the selected one.
        if (MapGO::selectedUnitGO == &p_attacker)
            p_attacker.ShowPotentialPaths();
    });
}
} // namespace

void UnitGO::AttackUnit(TileGO& p_tileGO, bool p_isRetaliationPossible, bool p_isSupportPossible, bool p_isAmbush)
{
    if (!MayAttack(*unit, targetedUnitGO))
        return;
    canOverrun = false;
    tileToOverrun = nullptr;
    // Tested before BombInPassing, because a raid clears this list.
    if (!Contains(MapGO::listOfTargetedUnit, &p_tileGO))
        return;

    UnitGO& target = *targetedUnitGO;
    const float distance = Distance(*target.tileGO, *tileGO);
    // Read before Attack can lower it, since SettleMorale measures the loss against the HP that
    // the target had.
    const int targetHPBefore = target.unit->CurrHP;
    canUndo = false;
    // Morale and the decision to retreat go by the answer that the target expects to give.
    target.unit->GetPotentialDamage(target, *this, true, false);

    StageAttack(*this, target);
    BombInPassing(*this, p_tileGO);
    TakeAim(*this, target, p_isAmbush);
    // Noted before the shot, while the target still stands on the hex that may be overrun.
    tileToOverrun = target.tileGO;
    Attack(target);
    SettleSubmarineWarfare(*unit, target);
    SettleMorale(*unit, *target.unit, targetHPBefore);
    DisplayDamage(*this, target);
    if (unit->OwnerPlayer == TurnState::currPlayer)
        RemoveFogOfWarAroundUnit();

    if (p_isSupportPossible && DrawsSupportFire(*unit))
        target.CheckForDefenseSupport(*this);
    if (p_isRetaliationPossible)
        target.Retaliate(distance, *this);
    // A dead or retreating target opens its hex to an overrun, but the check on the attacker's own
    // HP below can still withdraw the chance.
    if (target.unit->CurrHP < 1 || target.isRetreating)
        canOverrun = true;

    RefreshSelection(*this);
    emit BoardEvents::Get().BattlePreviewHidden();
    // A missile is used up by its own attack. With its HP at zero, the check further down also
    // unselects it and rules out an overrun.
    if (unit->IsMissile) {
        unit->CurrHP = 0;
        KillUnit(true, true);
    }
    SyncIfAlive(*this);
    SyncIfAlive(target);
    if (unit->CurrHP == 0) {
        MapGO::UnselectUnit();
        canOverrun = false;
    }
    OfferOverrun(*this);
}
