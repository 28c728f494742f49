/*
 * Estimates the fire that a unit would meet or could deal. For planes it adds up visible flak and
 * fighters on and beside the target and weighs them against the damage the plane would do; for
 * ground attackers it sums the enemy fire that would support the target. Enemies are those of the
 * current player, so the answers hold only for the side whose turn it is, except that an escort is
 * judged by the owner of the plane.
 */
#include "ai/tactics/threats.h"

#include "ai/tactics/hex_tests.h"
#include "engine/numerics.h"
#include "model/player_settings.h"
#include "model/turn_state.h"

namespace {

constexpr float kDaringOverAFlakBelt = 0.2f;
constexpr float kDaringOverOneHex = 0.3f;
constexpr float kDaringBonus = 0.1f;

// A unit without ammunition threatens nobody.
bool IsArmedEnemy(const std::shared_ptr<Unit>& p_unit)
{
    return IsEnemy(p_unit) && p_unit->CurrAmmo >= 1;
}

int AirThreat(const Unit& p_unit)
{
    // Halves go to the even number: a product of 2.5 gives 2 and 3.5 gives 4.
    return RoundHalfEven(float(p_unit.AirDamage) * p_unit.GetHPPercent(true));
}

int FighterThreat(const Tile& p_tile)
{
    return IsArmedEnemy(p_tile.AirUnit) && p_tile.AirUnit->IsFilterFighter() ? AirThreat(*p_tile.AirUnit) : 0;
}

int ThreatOn(const Tile& p_tile)
{
    if (!p_tile.isVisible)
        return 0;
    const auto& ground = p_tile.GroundUnit;
    const bool hasFlak = IsArmedEnemy(ground) && (ground->IsFilterAA() || ground->IsFilterBoat());
    // Rain keeps fighters out of the reckoning, but flak on the target hex itself still counts.
    return (hasFlak ? AirThreat(*ground) : 0) + (TurnState::isRaining ? 0 : FighterThreat(p_tile));
}

int ThreatBeside(const Tile& p_tile)
{
    // In rain neither flak nor fighters on neighbouring hexes join in.
    if (TurnState::isRaining)
        return 0;
    const bool flakSupports = !PlayerSettings::GetInstance().NoAAsupportDuringAirFight;
    int threat = 0;
    for (const Tile* next : p_tile.neighbours) {
        if (!next->isVisible)
            continue;
        const auto& ground = next->GroundUnit;
        // The setting silences only the flak. Fighters beside the target are added either way.
        if (flakSupports && IsArmedEnemy(ground) &&
            (ground->IsFilterAA() || ground->IsDestroyer || ground->NameHas(NameWord::Cruiser)))
            threat += AirThreat(*ground);
        threat += FighterThreat(*next);
    }
    return threat;
}

bool WouldSupportAgainst(const Unit& p_supporter, const Unit& p_attacker)
{
    if (p_supporter.IsDropable || p_supporter.IsOnBoat)
        return false;
    // Anti-tank units support only against tanks, and ships only if they can fire two hexes or
    // more.
    return p_supporter.IsFilterArtillery() || (p_attacker.IsTank() && p_supporter.IsFilterAntitank()) ||
           (p_supporter.IsFilterBoat() && p_supporter.Range >= 2);
}

} // namespace

bool CanDealDamage(Unit& p_unit)
{
    if (p_unit.IsCommander || p_unit.IsMine || p_unit.IsSupplyDepot || (p_unit.IsParatrooper && p_unit.IsDropable))
        return false;
    // A unit aboard a ship reaches only one hex, whatever its range. Artillery passes even when
    // its expected damage is 0. The estimate overwrites the unit's FinalDamage.
    return FirstOf(Around(*p_unit.unitGO->tileGO->tile, p_unit.IsOnBoat ? 1 : p_unit.Range), [&](const Tile& p_tile) {
        return p_tile.isVisible && HasEnemyTroops(p_tile) &&
               (ExpectedDamage(p_unit, *p_tile.GroundUnit) > 0 || p_unit.IsFilterArtillery());
    });
}

int GetPotentialDamageFromAllSupportiveFires(Unit& p_attacker, const Tile& p_tile)
{
    // Ships draw no supporting fire.
    if (p_attacker.IsFilterBoat())
        return 0;
    int damage = 0;
    for (const Tile* next : p_tile.neighbours) {
        const auto& supporter = next->GroundUnit;
        // A hidden supporter is counted once it has attacked.
        if (IsArmedEnemy(supporter) && (next->isVisible || supporter->HasAttacked) &&
            WouldSupportAgainst(*supporter, p_attacker))
            damage += supporter->GetPotentialDamage(*supporter->unitGO, *p_attacker.unitGO, false, true);
    }
    return damage;
}

bool CanPlaneAttackSafely(const Unit& p_plane, const Tile& p_tile, int p_ownDamageDealt, bool p_areWeWinning)
{
    if (p_plane.IsMissile)
        return true;
    const int threatBeside = ThreatBeside(p_tile);
    const int threat = ThreatOn(p_tile) + threatBeside;
    // Leaving here without a threat, and below when the threat reaches the plane's strength, keeps
    // both divisors in the final formula above zero.
    if (threat <= 0)
        return true;
    if (threat >= p_plane.CurrHP)
        return false;

    // Any threat from neighbouring hexes makes the plane more careful than a threat on the target
    // hex alone.
    float daring = threatBeside >= 1 ? kDaringOverAFlakBelt : kDaringOverOneHex;
    if (p_areWeWinning)
        daring += kDaringBonus;
    if (p_tile.IsVictoryPoint)
        daring += kDaringBonus;
    // With damage 6, threat 4 and strength 10, a daring of 0.3 gives 0.45 - 0.28 and the attack
    // goes ahead, while 0.2 gives 0.30 - 0.32 and it does not.
    return float(p_ownDamageDealt) / float(threat) * daring - float(threat) / float(p_plane.CurrHP) * (1 - daring) >= 0;
}

bool IsPlaneEscorted(const Tile& p_tile)
{
    // The test for a plane on the hex comes first because the search below reads its owner.
    return p_tile.AirUnit && FirstOf(p_tile.neighbours, [&](const Tile& p_next) {
               const auto& escort = p_next.AirUnit;
               return escort && escort->IsFilterFighter() && !escort->IsRecon &&
                      escort->OwnerPlayer->IsAlliedWith(*p_tile.AirUnit->OwnerPlayer);
           });
}
