#pragma once

#include "content/record_lists.h"

#include <QHash>
#include <QString>

/// Finds the first entry of a unit database for a name and a country. Worth building before a walk over many units.
class UnitKindIndex {
public:
    explicit UnitKindIndex(const UnitList& p_database);

    /// Null when the database has no such kind.
    const Unit* Find(const QString& p_name, const QString& p_country) const;

private:
    QHash<std::pair<QString, QString>, std::shared_ptr<Unit>> _kinds;
};

// A unit that is of no kind in the database is left as it is.
namespace StaticClass {

/// Makes a blank unit with a name and a country a new one of that kind: level 1, in reserve, with a fresh ID.
/// Of several entries for the kind, the last decides.
void GenerateNewUnit(Unit& o_unit, const UnitList& p_units);

/// Derives a unit's values from its kind (the first entry for it) again, keeping its level, hero, equipment, damage and
/// transport. In a game that was not loaded it also sets the unit up for the start. There must be a map.
void UpdateUnitStatsOnTurnOne(Unit& o_unit, const UnitList& p_unitsDatabase);
void UpdateUnitStatsOnTurnOne(Unit& o_unit, const UnitKindIndex& p_kinds);

/// The copy shares the history, the waypoints and the hero, and has no record of kills and no state of this turn.
std::shared_ptr<Unit> CloneUnit(const Unit& p_unitFrom, bool p_generateNewID);

} // namespace StaticClass

/// Gives a unit the values of a new one of that kind, short of an ID, a price and an upkeep.
void FillUnitFromKind(Unit& o_unit, const Unit& p_kind);
