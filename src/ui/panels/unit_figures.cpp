/*
 * Pairs a unit's values with the icon names and text keys under which they can be shown, leaving
 * compared and verdict at their defaults.
 */
#include "ui/panels/unit_figures.h"

#include "model/unit.h"

std::vector<UnitFigure> FiguresOfKind(const Unit& p_unit)
{
    return {
        {"soft-attack", "txt-soft attack", p_unit.SoftDamage}, {"hard-attack", "txt-hard attack", p_unit.HardDamage},
        {"air-attack", "txt-air attack", p_unit.AirDamage},    {"armour", "txt-armour", p_unit.Armour},
        {"health", "txt-health points", p_unit.MaxHP},         {"movement", "txt-movement points", p_unit.MaxMP},
        {"range", "txt-attack range", p_unit.Range},           {"eye", "txt-visibility", p_unit.Visibility},
        {"ammo", "txt-ammunitions", p_unit.MaxAmmo},           {"fuel", "txt-fuel", p_unit.MaxAutonomy},
    };
}

UnitFigure UpkeepFigure(Unit p_unit)
{
    // The last value marks a lower upkeep as better; the figures above leave it false.
    return {"upkeep", "txt-upkeep", p_unit.GetUpkeepCost(false), true};
}
