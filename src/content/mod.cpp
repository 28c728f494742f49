/*
 * Brings the records of a loaded mod into the form that the rest of the program works with.
 * Changes kept in the older keyed map move into the `Units` list, stored base kinds become a map
 * keyed by the change itself, and gaps in commander targets and rotations are filled with
 * defaults.
 */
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
    // The filters are joined into one text, so an infantry commander gets infantry, artillery and
    // antitank together.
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
    // The order matters: base kinds are matched to `Units` by place and rotations are set on its
    // members, so both must wait until the older map has been emptied into it.
    modifiedBaseUnits->RemoveDuplicates();
    modifiedBaseUnits->ConvertToNewSystem();
    modifiedBaseUnits->ReadBaseKinds();
    modifiedBaseUnits->CheckInvalidAllowedRotations();
    customUnits->CheckInvalidCommanders();
    customUnits->CheckInvalidAllowedRotations();
}

void ModifiedBaseUnits::RemoveDuplicates()
{
    const auto all = std::exchange(units, {});
    OrderedSet<const Unit*> met;
    for (const auto& [key, unit] : all) {
        // Duplicates are keys that share one record, not records with equal values. The first key
        // stays: of three keys, two for the same unit, two are left.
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

std::pair<QString, QString> ModifiedBaseUnits::BaseKindOf(const std::shared_ptr<Unit>& p_change) const
{
    const auto found = _baseKinds.find(p_change);
    // A change without an entry has kept its own name and country, so these are its base kind.
    return found == _baseKinds.end() ? std::pair(p_change->Country, p_change->Name) : found->second;
}

void ModifiedBaseUnits::SetBaseKind(const std::shared_ptr<Unit>& p_change, const QString& p_country,
                                    const QString& p_name)
{
    // Only renamed changes have an entry, and one that gets its old name back loses it.
    if (p_change->Country == p_country && p_change->Name == p_name)
        _baseKinds.erase(p_change);
    else
        _baseKinds[p_change] = {p_country, p_name};
}

// A list that does not match the changes, as an older game may leave it, names no base kind.
void ModifiedBaseUnits::ReadBaseKinds()
{
    // The stored lists are used up here, so a second read without `StoreBaseKinds` in between
    // would lose the base kinds.
    _baseKinds.clear();
    const bool matches = baseCountries.size() == Units.size() && baseNames.size() == Units.size();
    for (size_t at = 0; matches && at < Units.size(); ++at) {
        if (!baseCountries[at].isNull() && !baseNames[at].isNull())
            SetBaseKind(Units[at], baseCountries[at], baseNames[at]);
    }
    baseCountries.clear();
    baseNames.clear();
}

void ModifiedBaseUnits::StoreBaseKinds()
{
    // The map shares ownership of its keys, so without this a change removed from `Units` would
    // live on here.
    std::erase_if(_baseKinds,
                  [&](const auto& p_kind) { return std::ranges::find(Units, p_kind.first) == Units.end(); });
    baseCountries.clear();
    baseNames.clear();
    if (_baseKinds.empty())
        return;
    // Both lists get one entry for each change, since reading goes by place: with only the second
    // of three renamed, the first and third entries are null.
    for (const auto& change : Units) {
        const auto found = _baseKinds.find(change);
        baseCountries.push_back(found == _baseKinds.end() ? QString() : found->second.first);
        baseNames.push_back(found == _baseKinds.end() ? QString() : found->second.second);
    }
}

void ModifiedBaseUnits::CheckInvalidAllowedRotations()
{
    SetDefaultRotations(Units);
}

void CustomUnits::CheckInvalidCommanders()
{
    for (const auto& unit : ListOfCustomUnits) {
        // Targets that are already set stay as they are.
        if (unit->IsCommander && unit->CommanderTargets.isNull())
            unit->CommanderTargets = DefaultCommanderTargets(*unit);
    }
}

void CustomUnits::CheckInvalidAllowedRotations()
{
    SetDefaultRotations(ListOfCustomUnits);
}
