/*
 * Fills the unit form from the selected unit and writes the player's edits straight back into that
 * unit. ShowUnitStats reads the whole unit into the form, while a setter changes one member of the
 * unit and then the fields that show it. Two tables of member pointers drive the number and toggle
 * rows, so the position of a row is also its index in the table. Without a selected unit the
 * setters change nothing, and a new name or country is refused when IsBaseKindTaken reports the
 * pair as taken.
 */
#include "content/databases.h"
#include "editor/content/content_editing.h"
#include "editor/content/unit_editor.h"
#include "engine/audio.h"
#include "localisation/localization_manager.h"
#include "model/display_texts.h"
#include "model/helpers.h"
#include "model/media_lookup.h"
#include "model/menu_state.h"
#include "model/unit.h"

#include <cmath>
#include <variant>

namespace {

using namespace ContentEditing;

// The number fields of the form, in the order in which it shows them.
const struct {
    const char* labelKey;
    // One alternative for each member type in the table. std::visit passes the pointer on with its
    // real type, which picks the matching Text and Parse below. A further integer type needs a
    // Text overload of its own, while the Parse template already takes it.
    std::variant<int16_t Unit::*, uint8_t Unit::*, int32_t Unit::*, float Unit::*> value;
} kNumbers[] = {
    {"txt-availability year", &Unit::ProductionYear},
    {"txt-availability month", &Unit::ProductionMonth},
    {"txt-end availability year", &Unit::EndUseYear},
    {"txt-attack range", &Unit::Range},
    {"txt-cost override", &Unit::CustomCost},
    {"txt-manpower cost override", &Unit::CustomManpowerCost},
    {"txt-production time", &Unit::CustomTurnProduction},
    {"txt-visibility", &Unit::Visibility},
    {"txt-soft attack", &Unit::SoftDamage},
    {"txt-hard attack", &Unit::HardDamage},
    {"txt-air attack", &Unit::AirDamage},
    {"txt-ammunitions", &Unit::MaxAmmo},
    {"txt-movement points", &Unit::MaxMP},
    {"txt-fuel", &Unit::MaxAutonomy},
    {"txt-armour", &Unit::Armour},
    {"txt-health points", &Unit::MaxHP},
    {"txt-purchase limit", &Unit::MaxPurchaseTime},
    {"txt-upkeep override", &Unit::CustomUpkeepValue},
    {"txt-progressive cost", &Unit::ProgressiveCost},
    {"txt-AI purchase chance override", &Unit::AIPurchaseChanceOverride},
};

// The toggles of the form. ShowUnitStats makes one row for each entry and SetFlag uses the row
// number as an index here, so rows and entries must keep the same order.
const struct {
    const char* labelKey;
    const char* tooltipKey;
    bool Unit::*value;
} kFlags[] = {
    {"tggl-can carry drop tank", "tooltip-can carry drop tank", &Unit::CanCarryDropTank},
    {"tggl-can carry bombs", "tooltip-can carry bombs", &Unit::CanCarryBombs},
    {"tggl-train unit", "tooltip-train unit", &Unit::IsArmouredTrain},
    {"tggl-missile", "tooltip-missile", &Unit::IsMissile},
    {"tggl-launch site", "tooltip-launch site", &Unit::IsLaunchSite},
    {"tggl-disarm mines", "tooltip-disarm mines", &Unit::IsMineFlail},
    {"tggl-mine", "tooltip-mine", &Unit::IsMine},
    {"tggl-engineers", "tooltip-engineers", &Unit::IsEngineers},
    {"tggl-tank obstacle", "tooltip-obstacles", &Unit::IsArmourObstacle},
    {"tggl-no lend lease", "tooltip-no lend lease", &Unit::NoLendLease},
    {"tggl-permanent death", "tooltip-permanent death", &Unit::PermanentDeath},
    {"tggl-tile building", "tooltip-tile building", &Unit::TileBuilding},
    {"tggl-immune winter damage", "tooltip-immune winter damage", &Unit::ImmuneToWinterDamage},
    {"tggl-can attack ships", "tooltip-can attack ships", &Unit::CanAttackShips},
    {"tggl-no capture", "tooltip-no capture", &Unit::NoCapture},
    {"tggl-amphibious", "tooltip-amphibious", &Unit::IsAmphibious},
    {"tggl-cavalry", "tooltip-cavalry", &Unit::IsCavalry},
    {"tggl-patrol boat", "tooltip-patrol boat", &Unit::IsPatrolBoat},
    {"tggl-convoy", "tooltip-convoys", &Unit::IsConvoy},
    {"tggl-sonar", "tooltip-sonar", &Unit::HasSonar},
    {"tggl-supply depot", "tooltip-supply depot", &Unit::IsSupplyDepot},
    {"tggl-is partisans", "tooltip-partisan", &Unit::IsPartisans},
    {"tggl-paratrooper", "tooltip-paratrooper", &Unit::IsParatrooper},
    {"tggl-recon", "tooltip-recon", &Unit::IsRecon},
    {"tggl-destroyer", "tooltip-destroyers", &Unit::IsDestroyer},
    {"tggl-carrier", "tooltip-carriers", &Unit::IsCarrier},
    {"tggl-catapult plane", "tooltip-catapult plane", &Unit::IsCatapultPlane},
    {"tggl-has plane catapult", "tooltip-has plane catapult", &Unit::CanCatapultPlanes},
    {"tggl-commander", "tooltip-commander", &Unit::IsCommander},
    {"tggl-prototype", "tooltip-prototype", &Unit::IsPrototype},
    {"tggl-supply unit", "tooltip-supply unit", &Unit::IsSupplyShip},
    {"tggl-can carry atom bomb", "tooltip-can carry atom bomb", &Unit::CanCarryABomb},
    {"tggl-radar", "tooltip-radar", &Unit::IsRADAR},
    {"tggl-can carry torpedo", "tooltip-can carry torpedo", &Unit::CanCarryTorpedo},
    {"tggl-can carry rockets", "tooltip-can carry rockets", &Unit::CanCarryRockets},
    {"tggl-flamethrower mechanics", "tooltip-flamethrower", &Unit::HasFlamethrower},
    {"tggl-submarine mechanics", "tooltip-submarines", &Unit::IsSubmarine},
    {"tggl-built by engineers", "tooltip-built by engineers", &Unit::BuiltByEngineers},
    {"tggl-coastal battery", "tooltip-coastal batteries", &Unit::CoastalBattery},
    {"tggl-pontoon bridge", "tooltip-pontoons", &Unit::IsPontoonBridge},
    {"tggl-carrier plane", "tooltip-carrier plane", &Unit::CanBeRefueledOnCarrier},
};

// Each kind of unit that a commander may strengthen.
constexpr char kTargetTooltip[] = "tooltip-commander target";

QString Text(const Unit& p_unit, int16_t Unit::*p_value)
{
    return QString::number(p_unit.*p_value);
}
// The byte is promoted to int and so comes out as digits: 65 gives "65" and not the letter A.
QString Text(const Unit& p_unit, uint8_t Unit::*p_value)
{
    return QString::number(p_unit.*p_value);
}
QString Text(const Unit& p_unit, int32_t Unit::*p_value)
{
    return QString::number(p_unit.*p_value);
}
// Parse reads this type back with ReadNumberText, so the two helpers have to agree on how a number
// is written.
QString Text(const Unit& p_unit, float Unit::*p_value)
{
    return StaticClass::GetNumberText(p_unit.*p_value);
}

// Takes the integer members. T comes from the member pointer, so ParseInteger is asked for exactly
// the type that is stored, and an empty result leaves the member as it was. A float member would
// match here too, but C++ prefers the plain overload below to a template.
template <class T> void Parse(Unit& o_unit, T Unit::*p_value, const QString& p_text)
{
    if (const auto value = ParseInteger<T>(p_text))
        o_unit.*p_value = *value;
}

// Infinity and NaN read as numbers, but no upkeep can be paid with them.
void Parse(Unit& o_unit, float Unit::*p_value, const QString& p_text)
{
    const std::optional<double> value = StaticClass::ReadNumberText(p_text);
    // The test is made on the narrowed value: a double such as 1e39 is finite, but lies beyond the
    // float range, which ends near 3.4e38.
    if (value && std::isfinite(float(*value)))
        o_unit.*p_value = float(*value);
}

// A value that the list lacks gives 0. The dropdown then shows its first choice, while the unit
// keeps its own value until the player picks another.
template <class List> int IndexIn(const List& p_list, const QString& p_value)
{
    const auto found = std::ranges::find(p_list, p_value);
    return found == p_list.end() ? 0 : int(found - p_list.begin());
}

// The last option of that text, or the first one.
int LastIndexOf(const QStringList& p_options, const QString& p_value)
{
    // A missing text gives -1, which the next line raises to 0. Among the options none, a, b, a
    // the text a gives 3.
    const int last = int(p_options.lastIndexOf(p_value));
    return std::max(last, 0);
}

} // namespace

// Filling the form never runs a setter, and the sound dropdowns only show which clip the unit names.
void UnitEditor::ShowUnitStats()
{
    // Without a selection the form keeps what it showed before, hasSelection included.
    if (!_selectedUnit)
        return;
    const Unit& unit = *_selectedUnit;
    hasSelection = true;
    name = unit.Name;
    country = StaticClass::GetIndexByLocalizedName(unit.Country, MenuState::listOfAllCountries);
    std::vector<FieldRow> fields;
    // Row i belongs to kNumbers[i]; SetNumber relies on this when it gets a row number.
    for (const auto& number : kNumbers)
        fields.push_back(
            {number.labelKey, std::visit([&](auto p_value) { return Text(unit, p_value); }, number.value)});
    numbers = std::move(fields);
    type = IndexIn(MenuState::listOfAllUnitsTypes, unit.Type);
    unitFilterType = IndexIn(MenuState::listOfAllUnitsFilterTypes, unit.FilterType);
    // The choices are the enum's values from 0 to NONE, so a stored value outside them shows as
    // the nearer end. The unit itself isn't changed.
    rotation = std::clamp(int(unit.AllowedRotation), 0, int(AllowedRotations::NONE));
    isCommander = unit.IsCommander;
    std::vector<ToggleRow> targetRows;
    // The first filter type gets no row, so target row 0 stands for entry 1 of the list.
    // SetCommanderTarget therefore takes the filter from the row and not from its number.
    for (const QString& filter : MenuState::listOfAllUnitsFilterTypes | std::views::drop(1))
        targetRows.push_back(
            {filter, kTargetTooltip, !unit.CommanderTargets.isEmpty() && unit.CommanderTargets.contains(filter)});
    targets = std::move(targetRows);
    // A dropdown that moves to another clip lets it be heard, as a choice of the player's would.
    if (const int shown = LastIndexOf(movementSounds, unit.MovementSound); shown != movementSound) {
        // Reached only when the index changes, so going to a unit with the same clip stays silent.
        // Choice 0 is shown but plays nothing.
        movementSound = shown;
        if (shown > 0)
            SoundSources::UI_Source.PlayOneShot(StaticClass::GetMovementSound(unit.MovementSound));
    }
    // The index counts in attackSounds as it stands now, so that list has to be filled before the
    // unit is shown.
    if (const int shown = LastIndexOf(attackSounds, unit.AttackSound); shown != attackSound) {
        attackSound = shown;
        if (shown > 0)
            SoundSources::UI_Source.PlayOneShot(StaticClass::GetAttackSound(unit.AttackSound));
    }
    std::vector<ToggleRow> flagRows;
    for (const auto& flag : kFlags)
        flagRows.push_back({flag.labelKey, flag.tooltipKey, unit.*flag.value});
    flags = std::move(flagRows);
    ShowPicture();
    // Rises with each filling, even one that leaves the fields equal, and comes last so that it
    // changes once all the rest is in place.
    formVersion = formVersion + 1;
}

// Both lookups take the whole unit, so the setters for name and country call this after they have
// written to it. Without a selection both texts are empty.
void UnitEditor::ShowPicture()
{
    picture = _selectedUnit ? StaticClass::GetUnitSprite(*_selectedUnit) : QString();
    background = _selectedUnit ? StaticClass::GetUnitBackground(*_selectedUnit) : QString();
}

void UnitEditor::SetUnitName(const QString& p_name)
{
    PlayClick();
    if (!_selectedUnit)
        return;
    // A refused name leaves the unit, the form's name and the list row as they were. The test
    // takes country and name together; SetUnitCountry makes the same test with a new country and
    // the present name.
    if (IsBaseKindTaken(_selectedUnit->Country, p_name))
        return;
    _selectedUnit->Name = p_name;
    name = p_name;
    ShowPicture();
    // The list row takes the new name and keeps its detail text. A selection without a row in the
    // list is passed over.
    if (units.Has(selectedRow))
        units.Set(selectedRow, {p_name, units[selectedRow].detail});
}

void UnitEditor::SetNumber(int p_row, const QString& p_text)
{
    PlayClick();
    if (!_selectedUnit || p_row < 0 || p_row >= std::ssize(kNumbers))
        return;
    // The row takes the stored value, so that the field never shows an older one once it is done with.
    std::visit(
        [&](auto p_value) {
            // Parse may leave the member alone, so the text is read back from the unit and not
            // taken from the input. If the unit holds 12 and the entry is refused, the stored text
            // is "12".
            Parse(*_selectedUnit, p_value, p_text);
            const QString stored = Text(*_selectedUnit, p_value);
            if (numbers.Has(p_row) && numbers[p_row].text != stored)
                numbers.Set(p_row, {kNumbers[p_row].labelKey, stored});
        },
        kNumbers[p_row].value);
}

void UnitEditor::SetFlag(int p_row)
{
    PlayClick();
    if (!_selectedUnit || !flags.Has(p_row))
        return;
    // The rows were made from kFlags, so a row that exists is also a valid index into the table.
    bool& value = (*_selectedUnit).*kFlags[p_row].value;
    value = !value;
    flags.Set(p_row, {kFlags[p_row].labelKey, kFlags[p_row].tooltipKey, value});
    // The form holds this flag a second time in isCommander. Without this step the two would
    // differ until the form is filled again.
    if (kFlags[p_row].value == &Unit::IsCommander)
        isCommander = value;
}

// CommanderTargets is one text with the chosen filters written one after another, without a
// separator, and a filter counts as chosen when it occurs in that text. With "AB", switching A off
// leaves "B", and switching it on again gives "BA".
void UnitEditor::SetCommanderTarget(int p_row)
{
    PlayClick();
    if (!_selectedUnit || !targets.Has(p_row))
        return;
    const QString filter = targets[p_row].labelKey;
    QString& commanded = _selectedUnit->CommanderTargets;
    if (commanded.isEmpty())
        commanded = filter;
    else if (commanded.contains(filter))
        commanded.remove(filter);
    else
        commanded += filter;
    // The state is read back from the text and not flipped, so the row shows what ShowUnitStats
    // would show.
    targets.Set(p_row, {filter, kTargetTooltip, commanded.contains(filter)});
}

void UnitEditor::SetUnitCountry(int p_choice)
{
    if (!_selectedUnit || p_choice < 0 || p_choice >= std::ssize(MenuState::listOfAllCountries))
        return;
    PlayClick();
    // Tested before anything is written, so after a refusal the unit and the form's country still
    // agree.
    if (IsBaseKindTaken(MenuState::listOfAllCountries[p_choice], _selectedUnit->Name))
        return;
    _selectedUnit->Country = MenuState::listOfAllCountries[p_choice];
    country = p_choice;
    ShowPicture();
}

void UnitEditor::SetUnitType(int p_choice)
{
    PlayClick();
    if (!_selectedUnit || p_choice < 0 || p_choice >= std::ssize(MenuState::listOfAllUnitsTypes))
        return;
    // Stored as the list's text and not as a number, which is why ShowUnitStats has to search the
    // list to find the choice again.
    _selectedUnit->Type = MenuState::listOfAllUnitsTypes[p_choice];
    type = p_choice;
}

void UnitEditor::SetUnitFilterType(int p_choice)
{
    PlayClick();
    if (!_selectedUnit || p_choice < 0 || p_choice >= std::ssize(MenuState::listOfAllUnitsFilterTypes))
        return;
    _selectedUnit->FilterType = MenuState::listOfAllUnitsFilterTypes[p_choice];
    unitFilterType = p_choice;
}

void UnitEditor::SetUnitAllowedFacingDirections(int p_choice)
{
    PlayClick();
    // NONE is itself a choice, hence the test with > and not >=.
    if (!_selectedUnit || p_choice < 0 || p_choice > int(AllowedRotations::NONE))
        return;
    _selectedUnit->AllowedRotation = AllowedRotations(p_choice);
    rotation = p_choice;
}

// The clip takes the place of the click, so PlayClick isn't called. It sounds for each accepted
// choice, also when the same one is picked again.
void UnitEditor::SetUnitMovementSound(int p_choice)
{
    if (!_selectedUnit || p_choice < 0 || p_choice >= movementSounds().size())
        return;
    _selectedUnit->MovementSound = movementSounds()[p_choice];
    movementSound = p_choice;
    SoundSources::UI_Source.PlayOneShot(StaticClass::GetMovementSound(_selectedUnit->MovementSound));
}

void UnitEditor::SetUnitAttackSound(int p_choice)
{
    if (!_selectedUnit || p_choice < 0 || p_choice >= attackSounds().size())
        return;
    _selectedUnit->AttackSound = attackSounds()[p_choice];
    attackSound = p_choice;
    // The clip is looked up by the text just stored, so the assignment has to come first.
    SoundSources::UI_Source.PlayOneShot(StaticClass::GetAttackSound(_selectedUnit->AttackSound));
}
