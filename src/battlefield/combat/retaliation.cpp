/*
 * Settles how an attacked unit responds to a hit: it may fire back, give ground, do both or do
 * nothing. Retaliate runs on the defender after the damage is dealt, and relies on the attacker's
 * FinalDamage and on the defender's saved hit points and morale from before the hit. Whether it
 * gives ground is decided first, but the retreat itself comes after the return fire, while the
 * unit is still in its old place.
 */
#include "battlefield/combat/aftermath.h"
#include "battlefield/unit_go.h"
#include "battlefield/unit_sounds.h"
#include "model/player.h"
#include "model/player_settings.h"

namespace {
// In world units. Neighbouring hexes lie about 5.1 apart.
constexpr float kBeyondCloseCombat = 6;
constexpr float kAnswerSoundDelay = 0.5f;

bool IsInReach(const Unit& p_defender, float p_distance)
{
    // A unit of range 0 still answers its neighbours: 5.1 is below the limit of 6, and the next
    // ring of hexes lies well beyond it.
    if (p_defender.Range == 0)
        return p_distance < kBeyondCloseCombat;
    return p_distance <= static_cast<float>(p_defender.Range) * kReachPerHexOfRange;
}

bool IsHelpless(const Unit& p_defender, const Unit& p_attacker)
{
    // Some pairings leave no answer: planes against anti-aircraft units, units without air damage
    // against planes, land units other than buildings against boats, and anything but a destroyer
    // against a submarine.
    return p_defender.IsTrain || p_defender.IsDropable || p_defender.IsOnBoat ||
           (p_defender.IsPlane() && p_attacker.IsFilterAA()) || (p_attacker.IsPlane() && p_defender.AirDamage < 1) ||
           (p_attacker.IsFilterBoat() && !p_defender.IsFilterBoat() && !p_defender.IsFilterBuilding()) ||
           (p_attacker.IsSubmarine && !p_defender.IsDestroyer);
}

bool HasNKVDAround(const Tile& p_tile, const Unit& p_unit)
{
    return std::ranges::any_of(p_tile.neighbours, [&](const Tile* p_neighbour) {
        const Unit* other = p_neighbour->GroundUnit.get();
        return other && other->NameHas(ExactWord::NKVD) && other->OwnerPlayer && p_unit.OwnerPlayer &&
               other->OwnerPlayer->Faction == p_unit.OwnerPlayer->Faction;
    });
}

bool CanBeDrivenBack(const UnitGO& p_defender, const Unit& p_attacker)
{
    const Unit& defender = *p_defender.unit;
    // A tank of range 1 fights at close quarters even when it is filed under artillery, so it can
    // drive units back where other artillery cannot.
    const bool isAssaultGun = p_attacker.IsTank() && p_attacker.Range == 1;
    const bool isBombardment =
        p_attacker.IsPlane() || p_attacker.IsFilterBoat() || (p_attacker.IsFilterArtillery() && !isAssaultGun);
    return defender.MaxMP > 0 && p_attacker.FinalDamage >= 1 && !isBombardment &&
           !HasNKVDAround(*p_defender.tileGO->tile, defender) && !defender.OwnerHasPolicy(Policies::No_step_back);
}

float WorthOfGround(const Tile& p_tile)
{
    if (!p_tile.IsVictoryPoint)
        return 0;
    // The objective flags count only on a victory point, and the primary one wins if both are set.
    return p_tile.PrimaryObjective ? 0.6f : p_tile.SecondaryObjective ? 0.45f : 0.3f;
}

// Morale of 75 or more doubles the resistance, 60 to 74 adds 0.05, 50 to 59 leaves it alone, 25 to
// 49 takes 0.05 and anything lower takes 0.1.
float WithMorale(float p_resistance, int p_morale)
{
    if (p_morale >= 75)
        return p_resistance * 2;
    if (p_morale >= 50)
        return p_morale >= 60 ? p_resistance + 0.05f : p_resistance;
    return p_resistance - (p_morale >= 25 ? 0.05f : 0.1f);
}

// The share of its hit points that a unit can lose to one attack before it gives ground.
float ResistanceOf(const UnitGO& p_defender)
{
    static constexpr float kByLevel[Unit::kMaxLevel + 1] = {0, 0, 0.05f, 0.1f, 0.15f, 0.2f};
    using enum NameWord;

    const Unit& unit = *p_defender.unit;
    // The order of the steps matters, since high morale doubles what was gathered before it but
    // not the level bonus. An ordinary unit on a primary objective has 0.3 + 0.6 = 0.9; morale 80
    // makes it 1.8, and level 3 then adds 0.1 for 1.9.
    float resistance = unit.IsArtillery() && (unit.IsFilterArtillery() || unit.IsFilterAA()) ? 0.15f : 0.3f;
    resistance += WorthOfGround(*p_defender.tileGO->tile);
    if (unit.IsPartisans || unit.NameHasAny(Militia, Volkssturm, Conscript, Garrison))
        resistance -= 0.05f;
    if (unit.IsPoliticalUnit)
        resistance += 0.05f;
    if (PlayerSettings::GetInstance().IsMorale)
        resistance = WithMorale(resistance, p_defender.moraleBackupRetaliation);
    // A level above kMaxLevel lies outside the table and adds nothing.
    return unit.Lvl <= Unit::kMaxLevel ? resistance + kByLevel[unit.Lvl] : resistance;
}

bool IsShaken(const UnitGO& p_defender, const Unit& p_attacker)
{
    // Measured against the hit points before the hit: at a resistance of 0.3, losing 4 of 10
    // shakes the unit and losing 2 of 10 does not.
    return float(p_attacker.FinalDamage) / float(p_defender.HPsavedForRetaliation) >= ResistanceOf(p_defender);
}

// Both sides fire at the same moment, so the defender does it as it was before the hit. False when it has no answer.
bool FireBack(UnitGO& p_defender, UnitGO& p_attacker)
{
    Unit& unit = *p_defender.unit;
    const int32_t hpAfterHit = std::exchange(unit.CurrHP, p_defender.HPsavedForRetaliation);
    const uint8_t moraleAfterHit = std::exchange(unit.Morale, p_defender.moraleBackupRetaliation);

    const bool hasAnswer = unit.GetPotentialDamage(p_defender, p_attacker, true, false) >= 1;
    if (hasAnswer) {
        if (!unit.IsFilterBomber() && !unit.IsFilterCAS())
            UnitGO::RotateAttackedUnit(p_defender, p_attacker);
        p_defender.targetedUnitGO = &p_attacker;
        p_defender.Attack(p_attacker);
    }

    // The state after the hit returns whether or not a shot was fired; otherwise the answer would
    // heal the defender.
    unit.CurrHP = hpAfterHit;
    unit.Morale = moraleAfterHit;
    return hasAnswer;
}

QString AnswerSoundOf(const Unit& p_defender, const Unit& p_attacker)
{
    if (!p_attacker.IsPlane())
        return p_defender.AttackSound;
    if (p_defender.IsBoat() || p_defender.NameHas(ExactWord::Bunker) || p_defender.IsArmouredTrain)
        return "20mm";
    return p_defender.IsFilterCAS() || p_defender.IsFilterBomber() ? "Fighter" : p_defender.AttackSound;
}
} // namespace

void UnitGO::Retaliate(float p_distance, UnitGO& p_attackerUnitGO)
{
    const Unit& attacker = *p_attackerUnitGO.unit;
    if (!IsInReach(*unit, p_distance) || IsHelpless(*unit, attacker))
        return;
    // Commanders do not fire back. With zero damage, one that can be driven back leaves through
    // the branch below, and the others leave at the test before FireBack.
    if (unit->IsCommander)
        unit->FinalDamage = 0;

    const bool canBeDrivenBack = CanBeDrivenBack(*this, attacker);
    // An empty magazine is reason enough to give ground, without the test of resistance. This is
    // settled before FireBack, so the answer cannot alter it.
    const bool givesGround = canBeDrivenBack && (unit->CurrAmmo == 0 || IsShaken(*this, attacker));
    if (canBeDrivenBack && (unit->CurrAmmo == 0 || unit->FinalDamage <= 0)) {
        if (givesGround)
            Retreat(*this, p_attackerUnitGO);
        return;
    }
    if (unit->IsCommander || !FireBack(*this, p_attackerUnitGO))
        return;

    DisplayDamage(*this, p_attackerUnitGO);
    RefundReactionFire(*unit);
    PlayAndSendUnitSound(UnitSound::Attack, AnswerSoundOf(*unit, attacker), *tileGO, kAnswerSoundDelay);
    if (givesGround)
        Retreat(*this, p_attackerUnitGO);
    UpdateAllUnitsInfo();
    p_attackerUnitGO.UpdateAllUnitsInfo();
}
