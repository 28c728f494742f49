/*
 * Builds the card figures and the unit face, and feeds them to the hover card and the selection
 * card. Small helpers turn one value of a unit into a CardFigure, and FaceOf gathers the name,
 * pictures and health share. BoardEvents opens and closes both cards. The hover card is filled
 * once for each Show, while the selection card is filled again in each late frame as long as its
 * unit stays selected. Both work out the supply route apart from the figures.
 */
#include "ui/battle/cards/unit_cards.h"

#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "engine/numerics.h"
#include "model/hero.h"
#include "model/media_lookup.h"
#include "model/player.h"
#include "ui/battle/hud/unit_orders.h"

namespace {
// A stock is marked once no more than one part in so many is left.
constexpr int kLowStockParts = 4;
// In percent, and inclusive: a level of exactly 25 is already marked.
constexpr int kLowSupply = 25;

// The first matching case wins, so IsMine beats the rest. Works built by engineers and coastal
// batteries without movement points don't use their own FilterType: they get the building icon if
// the caller wants buildings shown and the unit is one, otherwise the tank icon.
QString TypeIcon(const Unit& p_unit, bool p_showsBuildings)
{
    const QString folder = "Filter types/";
    if (p_unit.IsMine)
        return folder + "Mine";
    if (p_unit.BuiltByEngineers || (p_unit.MaxMP == 0 && p_unit.CoastalBattery))
        return folder + (p_showsBuildings && p_unit.IsFilterBuilding() ? UnitFilter::kBuilding : UnitFilter::kTank);
    return folder + p_unit.FilterType;
}

CardFigure Plain(const char* p_icon, const char* p_key, int p_value)
{
    return {p_icon, p_key, QString::number(p_value), false};
}

// Multiplying the rest instead of dividing the full stock avoids integer rounding: 3 of 12 gives
// 12 <= 12 and is marked, 4 of 12 gives 16 and is not. A unit with no such stock at all, 0/0,
// stays unmarked.
CardFigure Stock(const char* p_icon, const char* p_key, int p_left, int p_full)
{
    return {p_icon, p_key, QString("%1/%2").arg(p_left).arg(p_full), p_full > 0 && p_left * kLowStockParts <= p_full};
}

// Only the unit's own damage shrinks with its health; the hero's bonus is added whole after
// rounding. At a health factor of 0.5, damage 8 and bonus 2 show as 6.
int ShownAttack(const Unit& p_unit, int16_t p_damage, int16_t Hero::*p_bonus)
{
    const float damage = p_unit.GetHPPercent(true) * float(p_damage);
    return RoundHalfAway(double(damage)) + (p_unit.Hero ? (*p_unit.Hero).*p_bonus : 0);
}

CardFigure SoftAttack(const Unit& p_unit)
{
    return Plain("soft-attack", "tooltip-soft attack help",
                 ShownAttack(p_unit, p_unit.SoftDamage, &Hero::SoftDamageBonus));
}

CardFigure HardAttack(const Unit& p_unit)
{
    return Plain("hard-attack", "tooltip-hard attack help",
                 ShownAttack(p_unit, p_unit.HardDamage, &Hero::HardDamageBonus));
}

CardFigure AirAttack(const Unit& p_unit)
{
    return Plain("air-attack", "tooltip-air attack help", ShownAttack(p_unit, p_unit.AirDamage, &Hero::AirDamageBonus));
}

CardFigure Health(const Unit& p_unit)
{
    return Stock("health", "txt-health points", p_unit.CurrHP, p_unit.MaxHP);
}
CardFigure Armour(const Unit& p_unit)
{
    return Plain("armour", "txt-armour", p_unit.GetArmour());
}
CardFigure Range(const Unit& p_unit)
{
    return Plain("range", "tooltip-range help", p_unit.Range);
}
CardFigure Entrenchment(const Unit& p_unit)
{
    return Plain("entrenchment", "tooltip-entrenchment help", p_unit.EntrenchmentLevel);
}

// The mark is judged on the truncated level, so it agrees with the number on the card: 25.9 reads
// 25% and is marked.
CardFigure Supplies(const Unit& p_unit)
{
    const int level = Truncate(p_unit.SupplyPercentage);
    return {"supply", "txt-supply level", QString::number(level) + '%', level <= kLowSupply};
}

// Planes, and counters without a hex, show 0%. The test for a hex has to come before its tile is
// read.
CardFigure Terrain(const UnitGO& p_unitGO)
{
    const bool isOnGround = !p_unitGO.unit->IsPlane() && p_unitGO.tileGO;
    return {"shield", "tooltip-terrain help",
            QString::number(isOnGround ? p_unitGO.tileGO->tile->DamageModificator : 0) + '%', false};
}
} // namespace

// The owner's country decides the flag, and the unit's own country serves only when it has no
// owner. Health is a fraction, 6 of 8 giving 0.75; the floor of 1 under MaxHP prevents a division
// by zero.
UnitFace FaceOf(const Unit& p_unit)
{
    return {p_unit.GetUnitName(),
            StaticClass::GetUnitSprite(p_unit),
            StaticClass::GetUnitBackground(p_unit),
            StaticClass::GetFlagSprite(p_unit.OwnerPlayer ? p_unit.OwnerPlayer->Country : p_unit.Country),
            "UI/Ranks/" + QString::number(p_unit.Lvl),
            TypeIcon(p_unit, true),
            float(p_unit.CurrHP) / float(std::max<int>(p_unit.MaxHP, 1))};
}

void HoverUnitUI::OnCreate()
{
    connect(&BoardEvents::Get(), &BoardEvents::UnitHovered, this, &HoverUnitUI::Show);
    connect(&BoardEvents::Get(), &BoardEvents::UnitHoverEnded, this, &HoverUnitUI::Close);
    connect(&BoardEvents::Get(), &BoardEvents::TurnEnding, this, &HoverUnitUI::Close);
}

void HoverUnitUI::Show(UnitGO& p_unitGO)
{
    // The route is worked out only when the pointer reaches another unit, not when the same one is
    // reported again.
    if (_prevUnit.Get() != &p_unitGO)
        p_unitGO.CalculateSupplyRoute(false);
    _prevUnit = &p_unitGO;

    const Unit& unit = *p_unitGO.unit;
    face = FaceOf(unit);
    figures = {Health(unit),   SoftAttack(unit), HardAttack(unit), AirAttack(unit),
               Supplies(unit), Armour(unit),     Range(unit),      Entrenchment(unit)};
    SetShown(true);
}

void HoverUnitUI::Close()
{
    // Forgetting the unit makes the next hover work out its route afresh, even if it is the same
    // unit.
    _prevUnit = nullptr;
    SetShown(false);
}

void SelectedUnitUI::OnCreate()
{
    connect(&BoardEvents::Get(), &BoardEvents::SelectedUnitShown, this, &SelectedUnitUI::Show);
    connect(&BoardEvents::Get(), &BoardEvents::SelectionCleared, this, &SelectedUnitUI::Close);
    connect(&BoardEvents::Get(), &BoardEvents::UnitFought, this, &SelectedUnitUI::RefreshIfIsSelectedUnit);
}

// Many orders change the figures. Only the supply route is too dear to work out every frame.
void SelectedUnitUI::OnLateFrame()
{
    // This also closes the card when the selection has moved on without any event reaching it.
    if (_unitGO && _unitGO.Get() == MapGO::selectedUnitGO)
        Describe();
    else
        Close();
}

void SelectedUnitUI::Show(UnitGO& p_unitGO)
{
    _unitGO = &p_unitGO;
    RefreshInfos();
    SetShown(true);
}

void SelectedUnitUI::Close()
{
    _unitGO = nullptr;
    SetShown(false);
}

// Unlike the refresh in each frame, this one renews the supply route as well. It runs when a unit
// is shown and after it has fought, and does nothing while the card has no unit.
void SelectedUnitUI::RefreshInfos()
{
    if (!_unitGO)
        return;
    _unitGO->CalculateSupplyRoute(false);
    Describe();
}

void SelectedUnitUI::RefreshIfIsSelectedUnit(const Unit& p_unit)
{
    if (IsUnitShown(p_unit))
        RefreshInfos();
}

bool SelectedUnitUI::IsUnitShown(const Unit& p_unit) const
{
    return _unitGO && _unitGO->unit->ID == p_unit.ID;
}

// Needs _unitGO to be set; both callers check it first.
void SelectedUnitUI::Describe()
{
    const Unit& unit = *_unitGO->unit;
    // The face is completed in a local copy, so the property never holds the building icon that
    // FaceOf picks.
    UnitFace shownFace = FaceOf(unit);
    shownFace.typeIcon = TypeIcon(unit, false);
    face = shownFace;
    canRename = CommandedUnit() == _unitGO.Get();
    figures = {Health(unit),
               Stock("movement", "txt-movement points", unit.CurrMP, unit.MaxMP),
               Stock("ammo", "txt-ammunitions", unit.CurrAmmo, unit.MaxAmmo),
               Stock("fuel", "txt-fuel", unit.CurrAutonomy, unit.MaxAutonomy),
               Supplies(unit),
               Armour(unit),
               Entrenchment(unit)};
    extraFigures = {SoftAttack(unit),
                    HardAttack(unit),
                    AirAttack(unit),
                    Range(unit),
                    Plain("eye", "tooltip-visibility help", unit.Visibility),
                    Terrain(*_unitGO)};
}

// Close leaves isExtraOpen as it is, so the drawer keeps its state from one unit to the next.
void SelectedUnitUI::ManageMoreStatsPanel()
{
    PlayClick();
    isExtraOpen = !isExtraOpen();
}
