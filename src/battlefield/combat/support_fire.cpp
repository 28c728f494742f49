/*
 * Lets the units around an attacked one fire at its attacker. CheckForDefenseSupport walks the
 * defender's hex and its neighbours: planes are met by flak and fighters, other attackers by
 * artillery, ships and antitank guns, and anti-aircraft attackers by nobody. Each supporter fires
 * from a routine of its own after a short wait, so an earlier shot may have destroyed the attacker
 * by the time a later one is due. That is why the routine checks again after waiting.
 */
#include "battlefield/combat/aftermath.h"
#include "battlefield/combat/sides.h"
#include "battlefield/map_go.h"
#include "battlefield/pacing.h"
#include "battlefield/unit_sounds.h"
#include "model/hex_grid.h"
#include "model/player_settings.h"
#include "model/turn_state.h"

namespace {
constexpr Pace kSupportPace{.slow = 1, .normal = 0.5f};
constexpr int kShortestSupportingShipRange = 2;

bool IsStillThere(const UnitGO* p_counter)
{
    return p_counter && !p_counter->isDying && p_counter->unit->CurrHP >= 1;
}

float DelayOfSupport(const UnitGO& p_supporter, const UnitGO& p_attacker)
{
    const PlayerSettings& settings = PlayerSettings::GetInstance();
    if (p_supporter.tileGO->isInFogOfWar && p_attacker.tileGO->isInFogOfWar)
        return 0;
    // Slow mode outranks both fast settings. Those drop the wait only in a computer's turn;
    // otherwise it is half a second.
    if (settings.IsAISlowMode)
        return kSupportPace.slow;
    const bool isHurried =
        settings.FastAI || (settings.FastAllies && p_supporter.unit->OwnerPlayer->isAlliedWithHumanPlayer);
    return isHurried && TurnState::currPlayer->IsComputer ? 0 : kSupportPace.normal;
}

void GiveAwayPosition(UnitGO& p_supporter, const UnitGO& p_attacker)
{
    TileGO& hex = *p_supporter.tileGO;
    // The fog lifts only for a viewer on the attacker's side who can see the attacker's hex.
    if (!p_attacker.tileGO->isInFogOfWar && MapGO::Viewer()->IsAlliedWith(*p_attacker.unit->OwnerPlayer))
        hex.RemoveFogOfWar();
    hex.MakeVisible();

    // Two units share the hex, so the one that is not firing steps behind the supporter.
    if (hex.airUnitGO && hex.groundUnitGO) {
        UnitGO& other = hex.airUnitGO == &p_supporter ? *hex.groundUnitGO : *hex.airUnitGO;
        other.UpdateAllUnitsInfo();
        other.SetShown(false);
    }
}

QString SupportSoundOf(const Unit& p_supporter, const Unit& p_attacker)
{
    if (p_attacker.IsPlane() && p_supporter.IsFilterBoat())
        return "Heavy AA";
    return p_attacker.IsPlane() && p_supporter.IsFilterFighter() ? "Fighter" : p_supporter.AttackSound;
}

// The attacker comes as a handle because it can vanish during the wait, and it is tested before
// each use.
Routine CR_SupportAttackedUnit(UnitGO& p_supporter, Handle<UnitGO> p_attacker)
{
    if (!IsStillThere(p_attacker))
        co_return;
    const ActionUnderWay underWay;
    AIState::QueueWait(PauseFor(*p_supporter.unit, *p_supporter.tileGO, *p_attacker->tileGO, kSupportPace));
    co_await Seconds{DelayOfSupport(p_supporter, *p_attacker)};
    // Both sides are checked, since the supporter may have been lost during the wait too.
    if (!IsStillThere(p_attacker) || p_supporter.isDying)
        co_return;

    UnitGO& attacker = *p_attacker;
    GiveAwayPosition(p_supporter, attacker);
    UnitGO::RotateAttackedUnit(p_supporter, attacker);
    p_supporter.targetedUnitGO = &attacker;
    // The last two flags are the ones HasGunsToOffer uses, and the reverse of those for return
    // fire.
    p_supporter.unit->GetPotentialDamage(p_supporter, attacker, false, true);
    p_supporter.Attack(attacker);
    PlayAndSendUnitSound(UnitSound::Attack, SupportSoundOf(*p_supporter.unit, *attacker.unit), *attacker.tileGO);
    UnitGO::DisplayDamage(p_supporter, attacker);
    RefundReactionFire(*p_supporter.unit);
    // It lands after the attacker has told the others of its attack, and may have left it no fuel to move on.
    SyncIfAlive(attacker);
}

// The call for help that an attacked unit sends to the hexes around it.
class CallForSupport {
public:
    CallForSupport(UnitGO& p_defender, UnitGO& p_attacker) : _defender(p_defender), _attacker(p_attacker) {}

    void AnswerAirRaid(const TileGO& p_hex) const
    {
        UnitGO* ground = p_hex.groundUnitGO;
        UnitGO* air = p_hex.airUnitGO;
        if (ground && HasFlakToOffer(*ground->unit)) {
            if (!IsWilling(*ground) || ground->unit->AirDamage < 1 || ground->unit->IsOnBoat)
                return;
            // A fighter above stays in view, as it may fire next; any other plane is hidden so
            // that the gun can be seen.
            HideUnless(air, UnitFilter::kFighter);
            Start(*ground);
        }
        // Fighters protect other units but do not join in when the defender is a fighter itself.
        // Flak and a fighter on one hex can both answer.
        if (air && air->unit->IsFilterFighter() && !_defender.unit->IsFilterFighter() && IsWilling(*air) &&
            air->unit->AirDamage >= 1) {
            HideUnless(ground, UnitFilter::kAA);
            Start(*air);
        }
    }

    void AnswerAssault(const TileGO& p_hex) const
    {
        UnitGO* ground = p_hex.groundUnitGO;
        if (!ground || !IsWilling(*ground) || ground->unit->IsOnBoat || !HasGunsToOffer(*ground))
            return;
        if (p_hex.airUnitGO)
            p_hex.airUnitGO->SetShown(false);
        Start(*ground);
    }

private:
    bool IsWilling(const UnitGO& p_counter) const
    {
        const Unit& unit = *p_counter.unit;
        // The search takes in the defender's own hex, so the defender is ruled out here. A unit
        // allied with both sides stays out of the fight.
        return &p_counter != &_defender && unit.CurrAmmo >= 1 && !AreAllied(unit, *_attacker.unit) &&
               AreAllied(unit, *_defender.unit);
    }

    bool HasFlakToOffer(const Unit& p_unit) const
    {
        // The setting silences flak only when the defender is a plane; rain silences it in any
        // case.
        const bool holdsFire = PlayerSettings::GetInstance().NoAAsupportDuringAirFight && _defender.unit->IsPlane();
        return (p_unit.IsFilterAA() || p_unit.IsDestroyer || p_unit.NameHas(NameWord::Cruiser)) &&
               !TurnState::isRaining && !holdsFire;
    }

    bool HasGunsToOffer(UnitGO& p_counter) const
    {
        Unit& unit = *p_counter.unit;
        const Unit& attacker = *_attacker.unit;
        // Artillery and ships of range 2 or more help against any attacker that gets this far.
        // Antitank guns answer only tanks and mechanized infantry, and only if the shot would do
        // at least 1 damage.
        if (unit.IsFilterArtillery() || (unit.IsFilterBoat() && unit.Range >= kShortestSupportingShipRange))
            return true;
        return unit.IsFilterAntitank() && (attacker.IsTank() || (attacker.IsMechanized && attacker.IsInfantry())) &&
               unit.GetPotentialDamage(p_counter, _attacker, false, true) >= 1;
    }

    // The unit that shares a supporter's hex steps back, unless it is about to fire too.
    void HideUnless(UnitGO* p_other, QLatin1StringView p_firingClass) const
    {
        if (!p_other)
            return;
        const Unit& unit = *p_other->unit;
        if (unit.FilterType != p_firingClass || unit.CurrAmmo == 0 || !AreAllied(unit, *_defender.unit))
            p_other->SetShown(false);
    }

    void Start(UnitGO& p_supporter) const
    {
        p_supporter.SetShown(true);
        // The routine is not waited for, so several supporters can be pending at once. It takes
        // the units themselves and not this object, which is gone once CheckForDefenseSupport
        // returns.
        CR_SupportAttackedUnit(p_supporter, &_attacker);
    }

    UnitGO& _defender;
    UnitGO& _attacker;
};
} // namespace

void UnitGO::CheckForDefenseSupport(UnitGO& p_attackingUnitGO)
{
    const CallForSupport call(*this, p_attackingUnitGO);
    for (const Tile* tile : StaticClass::GetAllTilesInRadiusAround(*tileGO->tile, 1)) {
        if (p_attackingUnitGO.unit->IsPlane())
            call.AnswerAirRaid(*tile->tileGO);
        else if (!p_attackingUnitGO.unit->IsFilterAA())
            call.AnswerAssault(*tile->tileGO);
    }
}
