/*
 * Carries out one shot whose damage already stands in the attacker's FinalDamage. UnitGO::Attack
 * first settles ammunition and suppression, then lets luck alter FinalDamage, and only then
 * subtracts it from the target's health. A kill or a mere hit next decides the experience, after
 * which the attacker pays its action point and warnings go out. The announcement comes last, so
 * that the message to the other players carries the finished state of both units.
 */
#include "battlefield/board_events.h"
#include "battlefield/combat/aftermath.h"
#include "battlefield/map_go.h"
#include "engine/numerics.h"
#include "engine/random.h"
#include "localisation/localization_manager.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"

namespace {
constexpr int kAtomicBlastDamage = 150;
constexpr int kLightestTrenchBreakingGun = 15;
constexpr float kBarrageSuppressionBonus = 0.2f;
constexpr float kLowHealth = 0.15f;
constexpr int kXPForHit = 2;
constexpr int kXPForKill = 7;
constexpr int kXPForKillingPartisans = 1;

// Both ends are included.
struct Spread {
    int least;
    int most;

    // Random::Range leaves out its upper end, so one is added to make the largest value possible.
    int Draw() const { return Random::Range(least, most + 1); }
};

struct Suppression {
    // The first attack value that no longer belongs to the row. Rows must stay in ascending order
    // for the binary search in Suppress, and the last one catches all higher values.
    int attackBelow;
    Spread ammo;
    Spread fuel;
};

constexpr Suppression kSuppression[] = {
    {11, {1, 2}, {1, 5}},
    {21, {2, 3}, {3, 10}},
    {31, {3, 4}, {5, 15}},
    {std::numeric_limits<int>::max(), {4, 5}, {7, 20}},
};

// For these names the draw replaces the calculated damage altogether.
constexpr std::pair<QLatin1StringView, Spread> kUnguidedWeapons[] = {
    {UnitNames::kV1, {5, 35}},
    {UnitNames::kV2, {10, 50}},
};

bool IsBomber(const Unit& p_unit)
{
    return p_unit.IsFilterBomber() || p_unit.IsFilterCAS();
}

void SpendAmmunition(Unit& p_attacker, const Unit& p_target)
{
    // Against a fighter a bomber uses its guns, not its bombs, so its ammunition stays as it is.
    if (IsBomber(p_attacker) && p_target.IsFilterFighter())
        return;
    // An atomic bomb empties the whole stock. Otherwise a shot fired at zero leaves -1, which
    // Attack raises to 0 again before announcing the hit.
    p_attacker.CurrAmmo = Narrow<int16_t>(p_attacker.HasABomb ? 0 : p_attacker.CurrAmmo - 1);
}

bool Suppresses(const Unit& p_attacker, const Unit& p_target)
{
    const bool bombards =
        p_attacker.IsFilterArtillery() || IsBomber(p_attacker) || p_attacker.HasBombs || p_attacker.HasRockets ||
        p_attacker.NameHasAny(ExactWord::battleship, ExactWord::heavy_cruiser, ExactWord::battlecruiser);
    return bombards && !p_target.IsPlane() && !p_target.IsBoat();
}

void Suppress(const Unit& p_attacker, UnitGO& p_target)
{
    // The weaker of the two attacks picks the row. Soft 40 and hard 12 give 12, which lies below
    // 21, so the target loses 2 to 3 ammunition and 3 to 10 fuel.
    const int attack = std::min(p_attacker.SoftDamage, p_attacker.HardDamage);
    // Finds the first row whose limit is greater than the attack, so an attack of exactly 11
    // already belongs to the second row.
    const Suppression& row = *std::ranges::upper_bound(kSuppression, attack, {}, &Suppression::attackBelow);
    int ammo = row.ammo.Draw();
    int fuel = row.fuel.Draw();
    if (p_attacker.IsFilterArtillery() && p_attacker.OwnerHasPolicy(Policies::Artillery_barrage)) {
        // Rounding makes the bonus vanish for small draws: 2 adds 0.4 and stays 2, while 3 adds
        // 0.6 and becomes 4.
        ammo += RoundHalfAway(static_cast<float>(ammo) * kBarrageSuppressionBonus);
        fuel += RoundHalfAway(static_cast<float>(fuel) * kBarrageSuppressionBonus);
    }

    Unit& target = *p_target.unit;
    target.CurrAmmo = Narrow<int16_t>(std::max(target.CurrAmmo - ammo, 0));
    target.CurrAutonomy = Narrow<int16_t>(std::max(target.CurrAutonomy - fuel, 0));
    DisplayAmmoLoss(p_target, QString::number(-ammo));
    DisplayFuelLoss(p_target, QString::number(-fuel));
    // Without fuel the target also loses the movement it had left this turn.
    if (target.CurrAutonomy == 0)
        target.CurrMP = 0;
    if (target.CurrAmmo == 0 && target.CurrAutonomy == 0 && target.MaxAmmo > 0)
        NotifyOwner(p_target, NotificationTypes::UNIT_NO_SUPPLIES, true);
}

// Hits the ground unit on each neighbouring hex, whichever side it belongs to. The target's own
// hex isn't included, as the target takes its damage through Wound.
void BlastSurroundings(UnitGO& p_attacker, const TileGO& p_groundZero)
{
    for (const Tile* neighbour : p_groundZero.tile->neighbours) {
        UnitGO* victim = neighbour->tileGO->groundUnitGO;
        // Units without an owner are passed over, because KillUnit dereferences the owner.
        if (!victim || !victim->unit->OwnerPlayer)
            continue;
        // A flat loss that no armour or policy reduces: 200 health becomes 50, and 150 or less
        // becomes 0, which kills.
        victim->unit->CurrHP = std::max(victim->unit->CurrHP - kAtomicBlastDamage, 0);
        victim->UpdateAllUnitsInfo();
        UnitGO::DisplayDamage(p_attacker, *victim);
        if (victim->unit->CurrHP == 0)
            victim->KillUnit(true, true);
        SyncIfAlive(*victim);
    }
}

void SettleSupplies(UnitGO& p_attacker, UnitGO& p_target)
{
    // With infinite supplies nothing is spent or suppressed, and the blast around an atomic bomb
    // is skipped along with it.
    if (PlayerSettings::GetInstance().IsInfiniteAmmoAndFuel)
        return;
    Unit& attacker = *p_attacker.unit;
    SpendAmmunition(attacker, *p_target.unit);
    if (!Suppresses(attacker, *p_target.unit))
        return;
    Suppress(attacker, p_target);
    // Reached only when the shot suppresses, so a bomb dropped on a plane or boat doesn't spread
    // to the neighbours.
    if (attacker.HasABomb)
        BlastSurroundings(p_attacker, *p_target.tileGO);
}

void ApplyLuck(Unit& p_attacker)
{
    int32_t& damage = p_attacker.FinalDamage;
    for (const auto& [name, spread] : kUnguidedWeapons) {
        if (p_attacker.Name == name)
            damage = spread.Draw();
    }
    // The modifier is a percentage either way and also applies to a weapon's drawn damage. With a
    // modifier of 10 and a draw of -10, 40 damage becomes 36. A modifier of 0 turns luck off.
    if (const int luck = PlayerSettings::GetInstance().RandomDamageModifier; luck > 0) {
        const auto percent = static_cast<float>(Spread{-luck, luck}.Draw());
        damage = std::max(damage + RoundHalfEven(percent / 100 * static_cast<float>(damage)), 0);
    }
}

// Recon units never break trenches, whatever else they carry; artillery needs a soft attack of at
// least 15.
bool BreaksTrenches(const Unit& p_attacker)
{
    return !p_attacker.IsRecon &&
           (p_attacker.HasFlamethrower || (p_attacker.IsFilterBoat() && !p_attacker.IsPatrolBoat) ||
            IsBomber(p_attacker) || (p_attacker.CoastalBattery && p_attacker.IsFilterBuilding()) ||
            (p_attacker.IsFilterArtillery() && p_attacker.SoftDamage >= kLightestTrenchBreakingGun));
}

void Wound(const Unit& p_attacker, UnitGO& p_target)
{
    Unit& target = *p_target.unit;
    // Health and morale are kept from before the hit, so these lines must precede the subtraction.
    p_target.HPsavedForRetaliation = target.CurrHP;
    p_target.moraleBackupRetaliation = target.Morale;
    target.CurrHP = std::max(target.CurrHP - p_attacker.FinalDamage, 0);

    if ((p_attacker.IsArtillery() || p_attacker.IsPlane() || p_attacker.IsFilterBoat()) && target.MaxMP > 0)
        ++target.AttackedAmountThisTurn;
    // One hit takes away one level at most, however heavy the damage.
    if (target.EntrenchmentLevel > 0 && BreaksTrenches(p_attacker))
        --target.EntrenchmentLevel;
}

// Runs after KillUnit, so it relies on the victim's counter, unit and tile still being readable at
// that point.
void CreditKill(Unit& p_attacker, const UnitGO& p_victim)
{
    const Unit& victim = *p_victim.unit;
    Player& owner = *p_attacker.OwnerPlayer;
    p_attacker.AddToKillCount(victim);
    ++owner.TotalUnitsDestroyed;
    ++owner.TurnUnitsDestroyed;
    p_attacker.AddXP(victim.IsPartisans ? kXPForKillingPartisans : kXPForKill, true, true);

    const char* deed = victim.IsPlane() ? "history-shot down" : victim.IsBoat() ? "history-sank" : "history-destroyed";
    p_attacker.AddToHistory(WithPlace(LocalizationManager::Translate(deed) + victim.Name, *p_victim.tileGO));
    if (victim.NameHasAny(ExactWord::Tiger, ExactWord::Panther, ExactWord::Elefant))
        ++owner.SafariKillCount;
}

void WarnOfLowHealth(const UnitGO& p_target)
{
    const Unit& target = *p_target.unit;
    // The limit is a fraction, so the warning starts at 15 percent of health; dead and surrendered
    // units are left out because KillUnit reports them.
    if (target.CurrHP > 0 && target.GetHPPercent() <= kLowHealth && !p_target.surrendered)
        NotifyOwner(p_target, NotificationTypes::UNIT_LOW_HEALTH, target.IsCoreUnit);
}

void AnnounceHit(UnitGO& p_attacker, UnitGO& p_target)
{
    p_attacker.UpdateAllUnitsInfo();
    p_target.UpdateAllUnitsInfo();
    TurnState::Execute_RPC(Rpc::kAttackUnit, Rpc::kOthers, *p_attacker.unit, *p_target.unit);
    // That message is dropped when it names a dead unit, whose last shot counts all the same.
    if (p_attacker.isDying)
        SyncIfAlive(p_target);

    if (MapGO::selectedUnitGO == &p_attacker || MapGO::selectedUnitGO == &p_target)
        emit BoardEvents::Get().UnitFought(*MapGO::selectedUnitGO->unit);
}
} // namespace

void UnitGO::Attack(UnitGO& p_targetUnitGO)
{
    Unit& target = *p_targetUnitGO.unit;
    unit->IsDefensive = target.IsDefensive = false;
    missileArrived = unit->IsMissile;

    SettleSupplies(*this, p_targetUnitGO);
    ApplyLuck(*unit);
    Wound(*unit, p_targetUnitGO);
    if (target.CurrHP < 1) {
        // Killing comes before the credit, and a killing shot earns only the kill experience, not
        // the 2 points for a hit as well. Partisans give nothing for a hit that leaves them alive.
        p_targetUnitGO.KillUnit(true, true);
        CreditKill(*unit, p_targetUnitGO);
    } else if (!target.IsPartisans) {
        unit->AddXP(kXPForHit, true, true);
    }

    unit->HasAttacked = true;
    // Submarines don't pay an action point here.
    if (!unit->IsSubmarine)
        unit->AddRemoveActionPoints(-1);
    WarnOfLowHealth(p_targetUnitGO);
    for (Unit* fighter : {unit.get(), &target})
        fighter->CurrAmmo = std::max<int16_t>(fighter->CurrAmmo, 0);
    LetPlaneFlyOn(*unit);
    AnnounceHit(*this, p_targetUnitGO);
}
