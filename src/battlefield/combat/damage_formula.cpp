/*
 * Works out the damage that one unit would deal to another. GetPotentialDamage clears the dealer's
 * old figures, fills an Exchange with the kind of damage, the strength and the base, and sends it
 * through ApplyModifiers. The modifiers change the running damage and mostly book their share
 * under a field of the breakdown, which the battle preview lists. Shares taken with OfBase do not
 * depend on earlier modifiers unless the base itself was changed, while those taken with OfDamage
 * depend on what is left at that point.
 */
#include "battlefield/combat/exchange.h"
#include "model/hex_grid.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"

// Each modifier is the only place where its figures occur, so they stand beside the rule that they belong to.

namespace {
using Type = Combatant::Type;
using Filter = Combatant::Filter;
using Parts = DamageBreakdown;
using enum TileTypes;

constexpr int kAtomicDamage = 300;
constexpr int kTorpedoDamage = 35;
constexpr int kDamageToHalfTracks = 10;

constexpr QLatin1StringView kMarines{"Marines"};
constexpr QLatin1StringView kRangers{"Rangers"};
constexpr QLatin1StringView kImperialGuards{"Imperial Guards"};

// The order matters: a plane is an air target even for a ship, and a ship's fire counts as hard
// even against infantry. Cargo on a boat is judged last, when its own type has not settled the
// matter, and is soft if it has no armour, horses or motor transport.
DamageTypes ChooseKind(const Combatant& p_dealer, const Combatant& p_target)
{
    if (p_target.Is(Type::Plane))
        return DamageTypes::AIR;
    if (p_dealer.Is(Filter::Boat) || p_target.Is(Type::Tank, Filter::Building, Filter::Boat) || p_target->IsTrain)
        return DamageTypes::HARD;
    if (p_target.Is(Type::Infantry, Type::AA, Type::Artillery))
        return DamageTypes::SOFT;
    if (!p_target->IsOnBoat)
        return DamageTypes::NONE;
    const bool isSoftCargo = p_target->Armour == 0 || p_target->IsHorsed || p_target->HasMotorTransport();
    return isSoftCargo ? DamageTypes::SOFT : DamageTypes::HARD;
}

void ApplyStrength(Exchange& p_fire)
{
    // Below 1 the strength costs damage, above 1 it adds some as veterancy. With a base of 20, a
    // strength of 0.75 books -5 under HP and 1.25 books +5 under veterancy.
    if (p_fire.strength < 1)
        p_fire.Add(&Parts::HPbreakdown, -p_fire.OfBase(1 - p_fire.strength));
    else
        p_fire.Add(&Parts::veterancyBreakdown, p_fire.OfBase(p_fire.strength - 1));
}

void ApplyExposedTarget(Exchange& p_fire)
{
    const Combatant& target = p_fire.target;
    if (target->IsMechanized && p_fire.dealer.Is(Filter::Antitank, Filter::Tank, Filter::AA))
        p_fire.Add(&Parts::othersBreakdown, kDamageToHalfTracks);
    // Adding the base once more doubles the basic damage against a train without armour.
    if (target->IsTrain && !target->IsArmouredTrain)
        p_fire.Add(&Parts::othersBreakdown, p_fire.base);
}

void ApplyIce(Exchange& p_fire)
{
    if (!p_fire.target.tile.isFrozen)
        return;
    // A tank on ice suffers the extra base from any dealer, infantry included. For other targets
    // the ice has to be on a river and the dealer must not be infantry.
    if (p_fire.target.Is(Type::Tank))
        p_fire.Add(&Parts::terrainArmouredBreakdown, p_fire.base);
    else if (IsTerrain(p_fire.target.tile, RIVER) && !p_fire.dealer.Is(Type::Infantry))
        p_fire.Add(&Parts::othersBreakdown, p_fire.base);
}

void ApplyWarAtSea(Exchange& p_fire)
{
    const Combatant& dealer = p_fire.dealer;
    const Combatant& target = p_fire.target;
    // Halves the running damage directly, so no line of the breakdown shows it.
    if (p_fire.isSupportiveFire && dealer.Is(Filter::Boat) && target.Is(Type::Plane))
        p_fire.damage /= 2;
    if (dealer.Is(Filter::CAS) && target.Is(Filter::Boat)) {
        p_fire.Add(&Parts::othersBreakdown, p_fire.base);
        // Doubling the base also doubles the later shares of it. With 20 the base becomes 40, and
        // the tenth lost to rain is 4 instead of 2.
        p_fire.base *= 2;
    }
    if (dealer->IsSubmarine && (target->IsOnBoat || target->IsPatrolBoat))
        p_fire.Add(&Parts::subVSlandingCraftBreakdown, p_fire.base);
    if (dealer.Is(Filter::Artillery) && target->IsOnBoat)
        p_fire.Add(&Parts::othersBreakdown, -p_fire.OfBase(0.3f));
    if (dealer->IsPatrolBoat && dealer.Is(Filter::Boat) && target.Is(Filter::Boat))
        p_fire.Add(&Parts::othersBreakdown, -p_fire.OfBase(0.5f));
    if (dealer->IsDestroyer && target->IsSubmerged)
        p_fire.Add(&Parts::destroyerVSsubmergedSubBreakdown, -p_fire.OfBase(0.3f));
}

void ApplyHero(Exchange& p_fire)
{
    // A unit without a hero has a null pointer here. The bonus is the one that matches the kind of
    // damage chosen earlier.
    if (const Hero* hero = p_fire.dealer->Hero.get()) {
        p_fire.Add(&Parts::heroBreakdown,
                   OfKind(p_fire.kind, hero->SoftDamageBonus, hero->HardDamageBonus, hero->AirDamageBonus));
    }
}

void ApplyFlyingInRain(Exchange& p_fire)
{
    if (!TurnState::isRaining || !p_fire.dealer.Is(Type::Plane))
        return;
    // The policy costs half the base here, but it also exempts the plane from the loss in
    // ApplyRain.
    if (p_fire.dealer.Has(Policies::All_weather))
        p_fire.Add(&Parts::policyBreakdown, -p_fire.OfBase(0.5f));
    else
        p_fire.damage = 0;
}

void ApplyFanaticism(Exchange& p_fire)
{
    const Player* ours = p_fire.dealer->OwnerPlayer;
    const Player* theirs = p_fire.target->OwnerPlayer;
    // Either owner may be null, in which case there is no bonus. Both must be known before their
    // ideologies are compared.
    if (p_fire.dealer->IsPoliticalUnit && ours && theirs && ours->Ideology != theirs->Ideology)
        p_fire.Add(&Parts::politicalUnitsBreakdown, p_fire.OfBase(0.15f));
}

void ApplyRepeatedAttacks(Exchange& p_fire)
{
    if (p_fire.isRetaliation || !PlayerSettings::GetInstance().DamageReductionRepeatedAttacks ||
        p_fire.target.Is(Type::Boat, Type::Plane) || !p_fire.dealer.Is(Type::Plane, Filter::Artillery, Filter::Boat))
        return;
    const float earlierAttacks = p_fire.target->AttackedAmountThisTurn;
    // A quarter of the base is lost for each earlier attack on the target this turn: with a base
    // of 20 and two attacks, 10. After four the loss equals the whole base.
    p_fire.Add(&Parts::repeatedAttacksBreakdown, -RoundHalfEven(float(p_fire.base) * 0.25f * earlierAttacks));
}

void ApplyRain(Exchange& p_fire)
{
    if (TurnState::isRaining && !(p_fire.dealer.Is(Type::Plane) && p_fire.dealer.Has(Policies::All_weather)))
        p_fire.Add(&Parts::weatherBreakdown, -p_fire.OfBase(0.1f));
}

void ApplyMorale(Exchange& p_fire)
{
    // Searched from the top, so the thresholds must stay in descending order. Morale 70 misses 85,
    // meets 60 and earns 5 percent, 41 to 59 changes nothing, and 20 costs 10 percent.
    static constexpr std::pair<int, float> kShareFromMorale[] = {
        {85, 0.1f}, {60, 0.05f}, {41, 0.f}, {21, -0.05f}, {0, -0.1f}};

    if (!PlayerSettings::GetInstance().IsMorale || p_fire.dealer->MaxMP == 0)
        return;
    for (const auto& [lowest, share] : kShareFromMorale) {
        if (p_fire.dealer->Morale >= lowest)
            return p_fire.Add(&Parts::moraleBreakdown, p_fire.OfBase(share));
    }
}

void ApplyTorpedo(Exchange& p_fire)
{
    if (p_fire.dealer->HasTorpedo && p_fire.target.Is(Type::Boat))
        p_fire.Add(&Parts::torpedoBreakdown, kTorpedoDamage);
}

void ApplyFlamethrower(Exchange& p_fire)
{
    if (!p_fire.dealer->HasFlamethrower)
        return;
    // A building takes the whole base again, regardless of strength. Elsewhere the bonus shrinks
    // with a weakened dealer but does not grow with veterancy: base 40 at strength 0.5 gives 7,
    // and any strength above 1 gives 14.
    if (p_fire.target.Is(Filter::Building))
        p_fire.Add(&Parts::flamethrowerBreakdown, p_fire.base);
    else if (IsTerrain(p_fire.target.tile, CITY, HARBOUR, FACTORY, REFINERY, TRENCH))
        p_fire.Add(&Parts::flamethrowerBreakdown,
                   RoundHalfEven(std::min(p_fire.strength, 1.f) * float(p_fire.base) * 0.35f));
}

float DefenceOf(const Tile& p_tile)
{
    return static_cast<float>(p_tile.DamageModificator) / 100;
}

void ApplyHighGround(Exchange& p_fire)
{
    const Combatant& dealer = p_fire.dealer;
    // The bonus is the cover of the target's hex, which ApplyTerrain takes off an attack, so
    // mountaineers win back some of that loss. A DamageModificator of 30 is a share of 0.3, or 6
    // on a base of 20.
    if (dealer->IsMountaineer && IsTerrain(p_fire.BattleHex(), MOUNTAIN, HILL))
        p_fire.Add(&Parts::mountaineerBreakdown, p_fire.OfBase(DefenceOf(p_fire.target.tile)));
    if (p_fire.isRetaliation && !dealer.Is(Type::Plane) && IsTerrain(dealer.tile, HILL))
        p_fire.Add(&Parts::hillBreakdown, p_fire.OfBase(0.15f));
}

void ApplyHiddenAntitankGuns(Exchange& p_fire)
{
    // In retaliation the target is the unit that attacked first, so this halves the basic answer
    // of a tank that was fired on by antitank guns.
    if (p_fire.isRetaliation && p_fire.dealer.Is(Type::Tank) && p_fire.target.Is(Filter::Antitank))
        p_fire.Add(&Parts::othersBreakdown, -p_fire.OfBase(0.5f));
}

void ApplyFlakWithoutFieldOfFire(Exchange& p_fire)
{
    // Against planes the terrain does not matter, so the loss is limited to the other kinds of
    // damage.
    if (p_fire.dealer.Is(Filter::AA) && p_fire.kind != DamageTypes::AIR &&
        IsTerrain(p_fire.BattleHex(), FOREST, CITY, HARBOUR, FACTORY))
        p_fire.Add(&Parts::othersBreakdown, -p_fire.OfBase(0.5f));
}

void ApplyLanding(Exchange& p_fire)
{
    const Unit& dealer = p_fire.dealer.unit;
    if (!dealer.IsOnBoat)
        return;
    // Marines gain 15 percent from the boat. Commandos, Rangers and Imperial Guards are merely
    // spared the loss of 15 percent that others suffer. On a base of 20 either share is 3.
    if (dealer.Name == kMarines)
        p_fire.Add(&Parts::landingBreakdown, p_fire.OfBase(0.15f));
    else if (!dealer.NameHas(NameWord::Commando) && dealer.Name != kRangers && dealer.Name != kImperialGuards)
        p_fire.Add(&Parts::landingBreakdown, -p_fire.OfBase(0.15f));
}

void ApplyHelpFromOthers(Exchange& p_fire)
{
    const UnitGO& dealer = p_fire.dealer.counter;
    const TileGO& targetHex = *p_fire.target.counter.tileGO;
    // Recon and commanders scale with the dealer's strength, veterancy included, while combined
    // arms takes a plain share of the base and is left out of retaliation. A share of 0.25 on a
    // base of 40 is 10, and at half strength 5.
    const auto byFullStrength = [&](float p_share) {
        return RoundHalfEven(p_fire.strength * (p_share * static_cast<float>(p_fire.base)));
    };

    if (!p_fire.isRetaliation)
        p_fire.Add(&Parts::combinedArmsBreakdown, p_fire.OfBase(dealer.ApplyCombinedArmsBonus(targetHex)));
    p_fire.Add(&Parts::reconBreakdown, byFullStrength(dealer.ApplyReconAttackBonus(targetHex, *dealer.unit)));
    p_fire.Add(&Parts::generalBreakdown, byFullStrength(dealer.ApplyCommandersBonuses()));
}

void ApplyDemolition(Exchange& p_fire)
{
    // This replaces the running damage instead of adding to it, so it has to follow the bonuses.
    // The deductions that come after it still apply.
    if (p_fire.target->IsArmourObstacle && p_fire.dealer->IsEngineers) {
        p_fire.breakdown.othersBreakdown = 0;
        p_fire.damage = p_fire.target->MaxHP;
    }
}

void ApplyEntrenchment(Exchange& p_fire)
{
    const Combatant& dealer = p_fire.dealer;
    const bool ignoresTrenches =
        dealer.Is(Filter::Bomber) || dealer->IsPartisans || dealer->IsPatrolBoat || dealer->HasFlamethrower;
    // Each level takes 15 percent of the base, so level 2 costs 6 out of 20. An answer skips this,
    // as its target is the unit that attacked.
    if (!p_fire.isRetaliation && !ignoresTrenches)
        p_fire.Add(&Parts::entrenchmentBreakdown, -p_fire.OfBase(float(p_fire.target->EntrenchmentLevel) * 0.15f));
}

void DropDebt(Exchange& p_fire)
{
    p_fire.damage = std::max(p_fire.damage, 0);
}

void ApplyEncirclement(Exchange& p_fire)
{
    const Combatant& dealer = p_fire.dealer;
    if (dealer->MaxMP == 0 || dealer->IsArmouredTrain || dealer->IsMissile || dealer.Is(Type::Boat))
        return;
    // The first enemy costs nothing. Two take 15 percent of the remaining damage, three take 30
    // percent.
    if (const int enemies = dealer.counter.CalculateEncirclement(); enemies >= 2)
        p_fire.Add(&Parts::encirclementBreakdown, -p_fire.OfDamage(static_cast<float>(enemies - 1) * 0.15f));
}

float ShareLostOnLand(const Unit& p_ship)
{
    // The first match decides, so Light is tested before Heavy and Battle.
    if (p_ship.IsDestroyer)
        return 0.6f;
    if (p_ship.NameHas(NameWord::Light))
        return 0.65f;
    return p_ship.NameHasAny(NameWord::Heavy, NameWord::Battle) ? 0.7f : 0.6f;
}

void ApplyShipAgainstLand(Exchange& p_fire)
{
    const Combatant& target = p_fire.target;
    if (!p_fire.dealer.Is(Filter::Boat) || target->IsOnBoat || target.Is(Filter::Boat, Type::Plane))
        return;
    // The loss for distance is taken from what the first loss leaves. Of 100 damage a destroyer
    // keeps 40, then 34 at a distance of 2 and 28 from 3 onwards.
    p_fire.Add(&Parts::othersBreakdown, -p_fire.OfDamage(ShareLostOnLand(p_fire.dealer.unit)));
    if (const int distance = StaticClass::GetHeuristicDistance(p_fire.dealer.tile, target.tile); distance >= 2)
        p_fire.Add(&Parts::othersBreakdown, -p_fire.OfDamage(distance == 2 ? 0.15f : 0.3f));
}

void ApplyCloseTerrain(Exchange& p_fire, float p_basis)
{
    const Combatant& dealer = p_fire.dealer;
    const Tile& hex = p_fire.BattleHex();
    // Both the type and the filter must match, so a tank in another filter escapes this penalty.
    // Cavalry pays it too, but under a different line of the breakdown.
    const bool isArmoured = dealer.Is(Type::Tank) && dealer.Is(Filter::Tank, Filter::Antitank);
    if (!dealer->IsCavalry && !isArmoured)
        return;
    if (IsTerrain(hex, CITY, FACTORY, MARSH, MOUNTAIN, FOREST, HARBOUR, REFINERY) || hex.Type == TileType::kBocage) {
        // Half of the hex's cover is charged on top of the full cover in ApplyTerrain: a modifier
        // of 40 on a basis of 50 costs another 10.
        p_fire.Add(dealer->IsCavalry ? &Parts::othersBreakdown : &Parts::terrainArmouredBreakdown,
                   -RoundHalfEven(static_cast<float>(hex.DamageModificator) * 0.5f / 100 * p_basis));
    }
}

void ApplyTerrain(Exchange& p_fire)
{
    const Combatant& dealer = p_fire.dealer;
    const Combatant& target = p_fire.target;
    if (dealer->IsPartisans || dealer.Is(Filter::Bomber) || target.Is(Type::Plane) ||
        (dealer.Is(Type::Infantry) && target.Is(Type::Tank)))
        return;

    // Fixed before the cover is subtracted, so that both losses are shares of the same figure.
    // Artillery reckons from the base, whatever the earlier modifiers have done.
    const auto basis = static_cast<float>(dealer.Is(Filter::Artillery) ? p_fire.base : p_fire.damage);
    if (!p_fire.isRetaliation) {
        const float cover = DefenceOf(target.tile) * basis;
        // Cover that amounts to a fraction of a point still costs a full one: 20 percent of 2 is
        // 0.4, which would otherwise round to nothing.
        p_fire.Add(&Parts::terrainBreakdown, cover > 0 && cover < 1 ? -1 : -RoundHalfEven(cover));
    }
    ApplyCloseTerrain(p_fire, basis);
}

// The order is part of the rules: some modifiers take a share of what the earlier ones have left.
void ApplyModifiers(Exchange& p_fire)
{
    ApplyStrength(p_fire);
    ApplyArmour(p_fire);
    ApplyExposedTarget(p_fire);
    ApplyIce(p_fire);
    // Has to run before the modifiers that take a share of the base, as it can double that base.
    ApplyWarAtSea(p_fire);
    ApplyHero(p_fire);
    ApplyPolicies(p_fire);
    ApplyFlyingInRain(p_fire);
    ApplyFanaticism(p_fire);
    ApplyRepeatedAttacks(p_fire);
    ApplyRain(p_fire);
    ApplyMorale(p_fire);
    ApplyTorpedo(p_fire);
    ApplyFlamethrower(p_fire);
    ApplyHighGround(p_fire);
    ApplyHiddenAntitankGuns(p_fire);
    ApplyFlakWithoutFieldOfFire(p_fire);
    ApplyLanding(p_fire);
    ApplyHelpFromOthers(p_fire);
    ApplyDemolition(p_fire);
    ApplyEntrenchment(p_fire);
    // Debt must be gone before the next rules take their share of the damage, because a share
    // subtracted from a negative number would raise it. It also ends the chance for bonuses to
    // make up for armour.
    DropDebt(p_fire);
    ApplyEncirclement(p_fire);
    ApplyShipAgainstLand(p_fire);
    ApplyTerrain(p_fire);
    // Needed again, since the terrain losses of artillery go by the base and can exceed the damage
    // that is left.
    DropDebt(p_fire);
}
} // namespace

// Called on the unit that deals the damage, which must also be the one behind p_attacker. For an
// answer the defender's counter is therefore passed first.
int Unit::GetPotentialDamage(UnitGO& p_attacker, UnitGO& p_defender, bool p_isRetaliation, bool p_isSupportiveFire)
{
    // Clears the amounts of the previous calculation, which would otherwise mix with the new ones.
    static_cast<DamageBreakdown&>(*this) = {};
    Exchange fire{Combatant(p_attacker), Combatant(p_defender), p_isRetaliation, p_isSupportiveFire, *this};
    if (!CanHarm(fire))
        return 0;

    fire.kind = ChooseKind(fire.dealer, fire.target);
    // An atomic bomb deals its fixed damage to ground and sea targets, and no modifier is applied.
    // Against a plane the unit goes through the usual rules.
    if (HasABomb && (fire.kind == DamageTypes::SOFT || fire.kind == DamageTypes::HARD))
        return FinalDamage = baseDamageBreakdown = kAtomicDamage;

    // Stored before the modifiers run, because ApplyHelpFromOthers asks for the commanders'
    // bonuses without handing over the kind.
    DamageDealingTypeForCommander = fire.kind;
    fire.strength = GetHPPercent(true);
    fire.base = OfKind(fire.kind, SoftDamage, HardDamage, AirDamage);
    fire.Add(&DamageBreakdown::baseDamageBreakdown, fire.base);
    ApplyModifiers(fire);
    // A mine takes no damage, although the breakdown has been filled in by then.
    return FinalDamage = fire.target->IsMine ? 0 : fire.damage;
}
