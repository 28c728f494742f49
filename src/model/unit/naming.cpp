/*
 * Composes the name shown for a unit and sorts the unit into a category. SetUnitCustomName joins a
 * number with its ordinal ending, a separator that may carry a political word, and either the
 * plain name or a descriptive formation; GetUnitName then chooses between forced, custom and plain
 * names. GetUnitCategory is independent of this and runs through flags, classes and words in the
 * name, where the first match wins, so the order of its tests is part of the result. Since both
 * paths look for words in Name, renaming a unit kind can change its formation and its category.
 */
#include "model/countries.h"
#include "model/player_settings.h"
#include "model/unit.h"

namespace {

using enum UnitCategories;

// The words for a value below, within and above the middle band of its class.
struct Weights {
    int middleFrom;
    int middleTo;
    const char* light;
    const char* middle;
    const char* heavy;

    // Both ends belong to the middle band: for tanks, armour 35 and 70 are medium, 34 is light and
    // 71 is heavy.
    QString For(int p_value) const { return p_value < middleFrom ? light : p_value > middleTo ? heavy : middle; }
};

constexpr Weights kTankByArmour{35, 70, "light tank", "medium tank", "heavy tank"};
constexpr Weights kAntitankByHardDamage{61, 80, "light anti-tank", "anti-tank", "heavy anti-tank"};
constexpr Weights kAAByAirDamage{30, 34, "light anti-air", "medium anti-air", "heavy anti-air"};
constexpr Weights kArtilleryBySoftDamage{16, 20, "light artillery", "medium artillery", "heavy artillery"};
constexpr int kHeavyFighterSoftDamage = 25;

QString GunBrigade(const Unit& p_unit, const QString& p_guns)
{
    return (p_unit.Armour > 0 ? "armored " : "") + p_guns + " brigade";
}

// Yields the descriptive words for a class, or an empty string for a class it does not know. It
// reads the current figures, not the base ones, so a raised HardDamage can move a gun into a
// heavier band.
QString Formation(const Unit& p_unit)
{
    if (p_unit.IsFilterInfantry()) {
        if (p_unit.IsRecon)
            return "reconaissance brigade";
        // A garrison keeps its bare name, while other infantry gets "division" added.
        return p_unit.NameHas(NameWord::Garrison) ? p_unit.Name : QString(p_unit.Name + " division");
    }
    if (p_unit.IsFilterTank())
        return (p_unit.IsRecon ? "armored reconnaissance" : kTankByArmour.For(p_unit.Armour)) + " brigade";
    if (p_unit.IsFilterFighter()) {
        if (p_unit.IsRecon)
            return "reconnaissance squadron";
        return p_unit.SoftDamage >= kHeavyFighterSoftDamage ? "heavy fighter squadron" : "fighter squadron";
    }
    if (p_unit.IsFilterAntitank())
        return GunBrigade(p_unit, kAntitankByHardDamage.For(p_unit.HardDamage));
    if (p_unit.IsFilterAA())
        return GunBrigade(p_unit, kAAByAirDamage.For(p_unit.AirDamage));
    if (p_unit.IsFilterArtillery())
        return GunBrigade(p_unit, kArtilleryBySoftDamage.For(p_unit.SoftDamage));
    if (p_unit.IsFilterCAS())
        return "tactical bomber squadron";
    // Within the bomber class, IsSupplyShip marks supply planes.
    if (p_unit.IsFilterBomber())
        return p_unit.IsSupplyShip ? "supply planes" : "strategic bomber squadron";
    return p_unit.IsFilterBoat() ? p_unit.Name : QString();
}

QString Separator(const Unit& p_unit)
{
    // The spaces on both sides divide the number from the words. Without a number, the leading one
    // is trimmed off by the caller.
    if (p_unit.IsPoliticalUnit && p_unit.Country == Countries::kNaziGermany)
        return " SS ";
    if (p_unit.IsPoliticalUnit && p_unit.Country == Countries::kSovietUnion)
        return " Guards ";
    return " ";
}

bool GoesByItsKind(const Unit& p_unit)
{
    // These kinds take neither number nor formation. The last test adds whatever cannot move.
    return p_unit.NameHas(ExactWord::alloon) || p_unit.IsFilterBuilding() || p_unit.IsCommander || p_unit.IsPartisans ||
           p_unit.IsMissile || p_unit.IsConvoy || p_unit.TileBuilding || p_unit.MaxMP == 0;
}

QString Capitalized(const QString& p_text)
{
    // Changes the first letter alone, so capitals further on, as in "SS", survive; toLower on the
    // rest would lose them.
    return p_text.left(1).toUpper() + p_text.mid(1);
}

UnitCategories InfantryCategory(const Unit& p_unit)
{
    // Roles are ranked by this order: a prototype outranks the rest, and a paratrooper whose name
    // also marks it as a special unit is filed as SPECIAL_UNIT.
    if (p_unit.IsPrototype)
        return PROTO_INFANTRY;
    if (p_unit.IsSpecialUnit())
        return SPECIAL_UNIT;
    if (p_unit.IsParatrooper)
        return PARATROOPER;
    if (p_unit.IsEngineers)
        return ENGINEER;
    if (p_unit.NameHas(NameWord::Garrison))
        return GARRISON;
    if (p_unit.NameHas(NameWord::Marines))
        return MARINE;
    if (p_unit.NameHasAny(NameWord::Militia, NameWord::Conscript, NameWord::Volkssturm))
        return MILITIA;
    return p_unit.NameHas(NameWord::AtInfantry) ? INFANTRY_AT : INFANTRY;
}

// The first word found decides, so a name that holds two of these words takes the earlier row.
constexpr std::pair<NameWord, UnitCategories> kShipsByName[] = {
    {NameWord::Light, LIGHT_CRUISER},         {NameWord::Heavy, HEAVY_CRUISER},   {NameWord::Dreadnought, DREADNOUGHT},
    {NameWord::Battlecruiser, BATTLECRUISER}, {NameWord::Battleship, BATTLESHIP},
};

UnitCategories ShipCategory(const Unit& p_unit)
{
    if (p_unit.IsPrototype)
        return PROTO_SHIP;
    if (p_unit.IsCarrier)
        return CARRIER;
    if (p_unit.IsSubmarine)
        return SUBMARINE;
    if (p_unit.IsPatrolBoat)
        return GUNBOAT;
    if (p_unit.IsDestroyer)
        return DESTROYER;
    // Names are consulted after all the flags have failed; a ship with none of the words ends as
    // plain SHIP.
    for (const auto& [word, category] : kShipsByName) {
        if (p_unit.NameHas(word))
            return category;
    }
    return SHIP;
}

// The categories of one filter class. The tracked one applies when IsTank() holds, and rows
// without that distinction repeat the same value.
struct ClassCategories {
    QLatin1StringView filter;
    UnitCategories prototype;
    UnitCategories tracked;
    UnitCategories other;
};

constexpr ClassCategories kOtherClasses[] = {
    {UnitFilter::kTank, PROTO_TANK, TANK, TANK},
    {UnitFilter::kFighter, PROTO_FIGHTER, FIGHTER, FIGHTER},
    {UnitFilter::kCAS, PROTO_LIGHT_BOMBER, LIGHT_BOMBER, LIGHT_BOMBER},
    {UnitFilter::kBomber, PROTO_HEAVY_BOMBER, HEAVY_BOMBER, HEAVY_BOMBER},
    {UnitFilter::kAntitank, PROTO_AT, SPG_AT, AT},
    {UnitFilter::kAA, PROTO_AA, SPG_AA, AA},
    {UnitFilter::kArtillery, PROTO_ARTILLERY, SPG_ARTY, ARTILLERY},
    {UnitFilter::kBuilding, BUILDING, BUILDING, BUILDING},
};

} // namespace

// Returns a reference to one of the unit's own fields, so it must not outlive the unit, and its
// text changes when that field does.
const QString& Unit::GetUnitName() const
{
    if (!ForcedCustomName.isEmpty())
        return ForcedCustomName;
    return CustomName.isEmpty() ? Name : CustomName;
}

void Unit::SetUnitCustomName()
{
    const PlayerSettings& settings = PlayerSettings::GetInstance();
    SetUnitCustomName({.isNumbered = settings.UnitSuffix, .isDescriptive = settings.DescriptiveUnitNames});
}

void Unit::SetUnitCustomName(Naming p_naming)
{
    // Clearing CustomName makes GetUnitName fall back to Name, unless a forced name is set.
    if (!p_naming.isNumbered && !p_naming.isDescriptive) {
        CustomName = QString();
        return;
    }
    // Drops the number but leaves CustomName as it stands.
    if (GoesByItsKind(*this)) {
        CategoryID = 0;
        return;
    }

    // For infantry named "Infantry" with CategoryID 3, both options give "3rd Infantry division",
    // numbering alone gives "3rd Infantry", and description alone gives "Infantry division". If no
    // words remain and no number is wanted, the old CustomName is kept.
    const QString words = Separator(*this) + (p_naming.isDescriptive ? Formation(*this) : Name);
    if (p_naming.isNumbered)
        CustomName = QString::number(CategoryID) + GetSuffix() + words;
    else if (const QString name = words.trimmed(); !name.isEmpty())
        CustomName = Capitalized(name);
}

QString Unit::GetSuffix() const
{
    // The teens are exceptions to the last-digit rule and must be caught first: 12 and 112 take
    // "th", while 22 takes "nd".
    if (const int lastTwo = CategoryID % 100; lastTwo >= 11 && lastTwo <= 13)
        return "th";
    switch (CategoryID % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
    }
}

UnitCategories Unit::GetUnitCategory() const
{
    // The flags go before the classes, so cavalry gets its own category even when its filter class
    // is infantry.
    if (IsCommander)
        return COMMANDER;
    if (IsPartisans)
        return PARTISAN;
    if (IsCavalry)
        return CAVALRY;
    if (IsArmouredTrain)
        return ARMOURED_TRAIN;
    if (IsFilterInfantry())
        return InfantryCategory(*this);
    if (IsFilterBoat())
        return ShipCategory(*this);
    for (const ClassCategories& row : kOtherClasses) {
        // A prototype is filed as such whether or not it is tracked. A filter class without a row
        // ends as DEFAULT.
        if (FilterType == row.filter)
            return IsPrototype ? row.prototype : IsTank() ? row.tracked : row.other;
    }
    return DEFAULT;
}

bool Unit::IsSpecialUnit() const
{
    return NameHasAny(NameWord::Rangers, NameWord::Grenadier, NameWord::Commando, NameWord::Nkvd, NameWord::Shock,
                      NameWord::ImperialGuards);
}
