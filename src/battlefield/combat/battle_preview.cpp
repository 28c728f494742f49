/*
 * Shows what an attack on the unit under the pointer would cost both sides. ShowPotentialDamage
 * finds the real target, asks CanEngage whether the selected unit may fire at it, and has
 * GetPotentialDamage work out the figures of both units. Describe and ListBreakdown turn those
 * figures into text, which goes to the panel through the BattlePreviewShown signal. The amounts
 * are kept in the units themselves, so a new calculation replaces the previous one.
 */
#include "battlefield/combat/battle_preview.h"

#include "battlefield/board_events.h"
#include "battlefield/combat/sides.h"
#include "battlefield/combat/submarines.h"
#include "battlefield/map_go.h"
#include "engine/input.h"
#include "localisation/localization_manager.h"
#include "model/player_settings.h"
#include "model/turn_state.h"

namespace {
constexpr int kLongPressMilliseconds = 1000;

// Plain lines appear even at zero, while the others are then left out. Gain and Loss fix the tone
// whatever the amount, and Signed takes it from the sign.
enum class Style { Plain, Gain, Signed, Loss };

// Ties one field of DamageBreakdown to its label through a pointer to member, so that a new rule
// needs one more row in kLines and no further code here.
struct LineKind {
    int32_t DamageBreakdown::*amount;
    const char* labelKey;
    Style style;
};

// ListBreakdown keeps this order: the base, the bonuses, the modifiers that can go either way,
// then the deductions.
constexpr LineKind kLines[] = {
    {&DamageBreakdown::baseDamageBreakdown, "battlepreview-base damage", Style::Plain},
    {&DamageBreakdown::heroBreakdown, "battlepreview-hero", Style::Gain},
    {&DamageBreakdown::veterancyBreakdown, "battlepreview-veterancy", Style::Gain},
    {&DamageBreakdown::reconBreakdown, "battlepreview-recon", Style::Gain},
    {&DamageBreakdown::generalBreakdown, "battlepreview-generals", Style::Gain},
    {&DamageBreakdown::flamethrowerBreakdown, "battlepreview-flamethrower", Style::Gain},
    {&DamageBreakdown::politicalUnitsBreakdown, "battlepreview-special unit", Style::Gain},
    {&DamageBreakdown::torpedoBreakdown, "battlepreview-torpedo", Style::Gain},
    {&DamageBreakdown::subVSlandingCraftBreakdown, "battlepreview-submarine", Style::Gain},
    {&DamageBreakdown::hillBreakdown, "battlepreview-hill", Style::Gain},
    {&DamageBreakdown::mountaineerBreakdown, "battlepreview-mountaineers", Style::Gain},
    {&DamageBreakdown::HPbreakdown, "battlepreview-hp", Style::Signed},
    {&DamageBreakdown::moraleBreakdown, "battlepreview-morale", Style::Signed},
    {&DamageBreakdown::terrainArmouredBreakdown, "battlepreview-tank penalty", Style::Signed},
    {&DamageBreakdown::policyBreakdown, "battlepreview-policies", Style::Signed},
    {&DamageBreakdown::combinedArmsBreakdown, "battlepreview-combined arms", Style::Signed},
    {&DamageBreakdown::repeatedAttacksBreakdown, "battlepreview-repeated attacks", Style::Signed},
    {&DamageBreakdown::weatherBreakdown, "battlepreview-weather", Style::Signed},
    {&DamageBreakdown::othersBreakdown, "battlepreview-other", Style::Signed},
    {&DamageBreakdown::armourBreakdown, "battlepreview-armour", Style::Loss},
    {&DamageBreakdown::destroyerVSsubmergedSubBreakdown, "battlepreview-submerged", Style::Loss},
    {&DamageBreakdown::entrenchmentBreakdown, "battlepreview-entrenchment", Style::Loss},
    {&DamageBreakdown::terrainBreakdown, "battlepreview-terrain", Style::Loss},
    {&DamageBreakdown::encirclementBreakdown, "battlepreview-encirclement", Style::Loss},
    {&DamageBreakdown::landingBreakdown, "battlepreview-landing", Style::Loss},
};

BreakdownLine::Tone ToneOf(Style p_style, int p_amount)
{
    if (p_style == Style::Plain)
        return BreakdownLine::Tone::Plain;
    // A Signed 4 is a gain and a Signed -4 a loss. Zero does not reach this line from
    // ListBreakdown, which skips it.
    const bool isGain = p_style == Style::Gain || (p_style == Style::Signed && p_amount >= 1);
    return isGain ? BreakdownLine::Tone::Gain : BreakdownLine::Tone::Loss;
}

// A plane's own counter covers the enemy below it.
UnitGO& TargetBehind(UnitGO& p_hovered, const UnitGO& p_selected)
{
    const TileGO& hex = *p_hovered.tileGO;
    const bool coversEnemy =
        &p_hovered == &p_selected && p_selected.unit->IsPlane() && EnemyIn(hex.tile->GroundUnit, *p_selected.unit);
    return coversEnemy ? *hex.groundUnitGO : p_hovered;
}

bool CanEngagePlane(const Unit& p_unit)
{
    // Tested before the type, so that planes in the bomber and CAS filters are turned away before
    // IsPlane could admit them. Anti-aircraft units can engage a plane unless it rains.
    if (p_unit.IsFilterBoat() || p_unit.IsFilterBomber() || p_unit.IsFilterCAS())
        return false;
    return p_unit.IsFilterAA() ? !TurnState::isRaining : p_unit.IsPlane() || p_unit.IsBoat();
}

bool CanEngageSubmarine(const Unit& p_unit, const Unit& p_submarine)
{
    // For a submarine that hunts another, it is enough that one of the two is submerged to make
    // CanFightUnderWater decide. Fighters need bombs to engage a submarine at all.
    if (p_unit.IsSubmarine && (p_unit.IsSubmerged || p_submarine.IsSubmerged) && !CanFightUnderWater())
        return false;
    return !p_unit.IsFilterFighter() || p_unit.HasBombs;
}

bool CanEngage(const Unit& p_unit, const UnitGO& p_target)
{
    const Unit& target = *p_target.unit;
    // Troops on a boat in a harbour can be engaged even by units that cannot otherwise attack
    // ships.
    const bool isAtTheQuay = target.IsOnBoat && p_target.tileGO->tile->Type == TileType::kHarbour;
    // Without a state of war there is no preview. Mines are left out as targets, and a submerged
    // unit is open to destroyers alone.
    if (!AreAtWar(target, p_unit) || target.IsMine || (target.IsSubmerged && !p_unit.IsDestroyer))
        return false;
    if (TurnState::isRaining && p_unit.IsPlane() && !p_unit.OwnerHasPolicy(Policies::All_weather))
        return false;
    if (target.IsBoat() && !p_unit.IsFilterBoat() && !p_unit.CanAttackShips && !isAtTheQuay)
        return false;
    if (p_unit.IsSubmarine && !target.IsBoat() && !target.IsOnBoat)
        return false;
    return (!target.IsPlane() || CanEngagePlane(p_unit)) && (!target.IsSubmarine || CanEngageSubmarine(p_unit, target));
}

bool IsBreakdownWanted(const Stopwatch& p_press)
{
    // One finger has to stay down for more than a second, while two or more ask for the breakdown
    // at once. Without touch, left Shift or left Control does so.
    if (Input::TouchCount() == 1)
        return p_press.ElapsedMilliseconds() > kLongPressMilliseconds;
    return Input::TouchCount() > 0 || Input::IsHeld(KeyCode::LeftShift) || Input::IsHeld(KeyCode::LeftControl);
}

BattlePreview::Side Describe(const Unit& p_unit, bool p_withBreakdown)
{
    return {StaticClass::GetFlagSprite(p_unit.OwnerPlayer->Country), QString::number(-p_unit.FinalDamage),
            p_withBreakdown ? ListBreakdown(p_unit) : std::vector<BreakdownLine>()};
}
} // namespace

std::vector<BreakdownLine> ListBreakdown(const DamageBreakdown& p_damage)
{
    std::vector<BreakdownLine> lines;
    for (const LineKind& kind : kLines) {
        const int amount = p_damage.*kind.amount;
        if (amount == 0 && kind.style != Style::Plain)
            continue;
        const BreakdownLine::Tone tone = ToneOf(kind.style, amount);
        // Negative amounts bring their own minus sign and the base goes without any, so the plus
        // is added for positive gains alone: a bonus of 4 reads +4, a base of 20 reads 20.
        const QString sign = tone == BreakdownLine::Tone::Gain && amount > 0 ? "+" : "";
        lines.push_back({LocalizationManager::Translate(kind.labelKey), sign + QString::number(amount), tone});
    }
    return lines;
}

void UnitGO::ShowPotentialDamage()
{
    // This is the one early exit that hides the panel. The others below return without a signal.
    if (Input::IsPointerOverInterface()) {
        emit BoardEvents::Get().BattlePreviewHidden();
        return;
    }
    UnitGO* selected = MapGO::selectedUnitGO;
    if (!selected || TurnState::currPlayer->IsComputer || tileGO->isInFogOfWar || selected->unit->HasAttacked ||
        selected->unit->ActionPoints == 0)
        return;
    // From here on the target may be another counter than the one under the pointer, so its own
    // unit has to be used and not this one's.
    UnitGO& target = TargetBehind(*this, *selected);
    if (!CanEngage(*selected->unit, target))
        return;

    // Both figures are worked out from the units as they stand now, so the defender's answer does
    // not allow for the HP that the shot would cost it. The calculation comes before the test of
    // the setting, so the units hold fresh figures even when the panel is switched off.
    selected->unit->GetPotentialDamage(*selected, target, false, false);
    target.unit->GetPotentialDamage(target, *selected, true, false);
    if (PlayerSettings::GetInstance().HideBattlePreview)
        return;

    const bool withBreakdown = IsBreakdownWanted(pressStopwatch);
    emit BoardEvents::Get().BattlePreviewShown(
        {Describe(*selected->unit, withBreakdown), Describe(*target.unit, withBreakdown), Input::PointerPosition()});
}
