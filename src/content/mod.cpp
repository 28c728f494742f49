#include "content/mod.h"

#include "model/unit.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(modLog, "salient.mods", QtInfoMsg)

/// Null for a commander that boosts nobody unless told whom.
QString DefaultCommanderTargets(const Unit& p_commander)
{
    using namespace UnitFilter;
    if (p_commander.IsFilterBoat())
        return kBoat;
    if (p_commander.IsFilterInfantry() || p_commander.IsFilterTank())
        return p_commander.FilterType + kArtillery + kAntitank;
    if (p_commander.IsPlane())
        return QString(kAA) + kFighter + kCAS + kBomber;
    return {};
}

void SetDefaultRotations(const UnitList& p_units)
{
    for (const auto& unit : p_units)
        unit->SetDefaultAuthorizedRotation();
}

} // namespace

void Mod::LoadMod()
{
    if (!modifiedBaseUnits)
        modifiedBaseUnits = std::make_shared<ModifiedBaseUnits>();
    modifiedBaseUnits->RemoveDuplicates();
    modifiedBaseUnits->ConvertToNewSystem();
    modifiedBaseUnits->CheckInvalidAllowedRotations();
    customUnits->CheckInvalidCommanders();
    customUnits->CheckInvalidAllowedRotations();
}

void ModifiedBaseUnits::RemoveDuplicates()
{
    const auto all = std::exchange(units, {});
    OrderedSet<const Unit*> met;
    for (const auto& [key, unit] : all) {
        if (met.insert(unit.get()))
            units.insert(key, unit);
    }
    qCDebug(modLog) << "Units count:" << all.size();
    qCDebug(modLog) << "Keys to remove:" << all.size() - units.size();
    qCDebug(modLog) << "Units count after removing duplicates:" << units.size();
}

void ModifiedBaseUnits::ConvertToNewSystem()
{
    OrderedSet<const Unit*> held;
    for (const auto& unit : Units)
        held.insert(unit.get());
    for (const auto& [key, unit] : units) {
        if (held.insert(unit.get()))
            Units.push_back(unit);
    }
    // Otherwise a change that the editor removes from the list would be back at the next load.
    units.clear();
}

void ModifiedBaseUnits::CheckInvalidAllowedRotations()
{
    SetDefaultRotations(Units);
}

void CustomUnits::CheckInvalidCommanders()
{
    for (const auto& unit : ListOfCustomUnits) {
        if (unit->IsCommander && unit->CommanderTargets.isNull())
            unit->CommanderTargets = DefaultCommanderTargets(*unit);
    }
}

void CustomUnits::CheckInvalidAllowedRotations()
{
    SetDefaultRotations(ListOfCustomUnits);
}
