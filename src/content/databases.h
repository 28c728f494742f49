#pragma once

#include "content/record_lists.h"

#include <QString>

class Mod;

// The base content and the active mods taken together. Each list is a new one that holds the database's own records.
namespace StaticClass {

/// The base units, then the custom units of each active mod. A kind may occur more than once.
UnitList GetAllUnits();
UnitList GetModdedUnits();
/// Of the active mods only.
HeroList GetAllHeroes();

UnitList GetModdedUnistsStatsChanges();
TileList GetModdedTilesStatsChanges();

/// Rebuild the base list from the pristine file, then apply the mods' changes: the last for each kind wins.
void UpdateUnitsStatsFromModsChanges();
void UpdateTilesStatsFromModsChanges();

/// What a mod can change of a base record.
void CopyModdableProperties(Unit& o_base, const Unit& p_change);
void CopyModdableProperties(Tile& o_base, const Tile& p_change);

/// Rebuilds `MenuState::listOfAllCountries` and `MenuState::moddedCountries`.
void GenerateListOfCountries();

/// Null when no active mod has that name.
std::shared_ptr<Mod> FindModByName(const QString& p_modName);

/// Each goes on past a mod that fails, and then throws `Error` with every failure.
void SaveUnitsAllMods();
void SaveTilesAllMods();
void SaveCountriesAllMods();
void SaveHeroesAllMods();

/// In megabytes.
double GetDirectorySize(const QString& p_directoryPath);

} // namespace StaticClass
