/*
 * Joins the base content with what the active mods add or change, and writes the mods back. Lists
 * are gathered mod by mod in the order of `MenuState::activeMods`, and that order also decides
 * which change wins when two mods alter the same kind. An update first puts freshly loaded records
 * in the base list, then copies the moddable fields of the winning change onto each. Saving goes
 * through one shared loop that collects failures instead of stopping at the first.
 */
#include "content/databases.h"

#include "content/mod.h"
#include "content/official_content.h"
#include "engine/error.h"
#include "model/countries.h"
#include "model/display_texts.h"
#include "model/folder_listing.h"
#include "model/menu_state.h"
#include "model/stream/field_access.h"
#include "model/tile.h"
#include "model/unit.h"

#include <QCollator>
#include <QFileInfo>

namespace {

// A double, so that the division keeps fractions of a megabyte.
constexpr double kBytesPerMegabyte = 1 << 20;

// clang-format off
constexpr std::string_view kModdableUnitProperties[] = {
    "Name", "Country", "Type", "FilterType", "MovementSound", "AttackSound", "CommanderTargets",
    "ProductionYear", "ProductionMonth", "EndUseYear",
    "AllowedRotation",
    "MaxPurchaseTime", "ProgressiveCost", "CustomCost", "CustomManpowerCost", "CustomTurnProduction",
    "CustomUpkeepValue", "AIPurchaseChanceOverride",
    "SoftDamage", "HardDamage", "AirDamage", "Armour", "Range", "Visibility", "MaxAmmo", "MaxHP", "MaxMP",
    "MaxAutonomy",
    "CanCarryDropTank", "CanCarryBombs", "CanCarryTorpedo", "CanCarryRockets", "CanCarryABomb", "IsCarrier",
    "CanBeRefueledOnCarrier", "IsSubmarine", "HasFlamethrower", "IsArmouredTrain", "IsParatrooper", "IsRecon",
    "IsDestroyer", "IsCatapultPlane", "CanCatapultPlanes", "IsCommander", "IsPrototype", "IsSupplyShip", "IsRADAR",
    "HasSonar", "IsSupplyDepot", "IsPartisans", "IsMissile", "IsLaunchSite", "IsMineFlail", "IsMine", "IsCavalry",
    "IsPatrolBoat", "IsConvoy", "IsEngineers", "BuiltByEngineers", "IsArmourObstacle", "IsPontoonBridge",
    "IsAmphibious", "TileBuilding", "CoastalBattery", "NoLendLease", "NoCapture", "PermanentDeath",
    "ImmuneToWinterDamage", "CanAttackShips",
};
// clang-format on

// clang-format off
constexpr std::string_view kModdableTileProperties[] = {
    "Name", "Season", "Type", "FilterType", "MoneyReward", "MoneyProductionPerTurn", "OccupiedMoneyProductionPerTurn",
    "Manpower", "OccupiedManpower", "MPCost", "DamageModificator", "Bridge", "Railroad", "Capturable",
    "IsReinforcementTile",
};
// clang-format on

std::vector<QString> BuiltInCountries()
{
    using namespace Countries;
    // The order here hardly matters, since the list is sorted by localised name later. `kNone` is
    // left out because it is put in front after that sorting.
    return {kAustralia,   kBelgium,    kBritishRaj,  kBulgaria,    kCanada,          kChina,        kCommunistChina,
            kCroatia,     kDenmark,    kEstonia,     kFinland,     kFrance,          kGreatBritain, kGreece,
            kHungary,     kIceland,    kIran,        kIraq,        kIreland,         kItaly,        kJapan,
            kLatvia,      kLithuania,  kLuxembourg,  kManchukuo,   kMongolia,        kNaziGermany,  kNetherlands,
            kNeutral,     kNewZealand, kNorway,      kPhilippines, kPoland,          kPortugal,     kRomania,
            kSaudiArabia, kSlovakia,   kSovietUnion, kSpain,       kSpanishRepublic, kSweden,       kSwitzerland,
            kThailand,    kTurkey,     kUSA,         kVichyFrance, kYugoslavia};
}

/// The ranges that each active mod has of something, one after the other.
template <class List, class RangeOf> List FromEachMod(RangeOf p_rangeOf, List p_start = {})
{
    // Elements are appended after those of `p_start`. For lists of records this copies the shared
    // pointers, so the new list can be altered freely, but a write to a record reaches the mod's
    // own.
    for (const auto& mod : MenuState::activeMods)
        std::ranges::copy(p_rangeOf(*mod), std::back_inserter(p_start));
    return p_start;
}

/// The changes by the kind of base record that each is for, the last one of each kind counting.
template <class T>
void ApplyChanges(const std::vector<std::shared_ptr<T>>& p_base,
                  const QHash<std::pair<QString, QString>, const T*>& p_lastChanges, QString T::*p_secondKey)
{
    for (const auto& record : p_base) {
        // The key is read before the copy, which may overwrite the record's name. Each record is
        // looked up just once, so a renamed one cannot pick up a second change under its new name.
        // A kind without a change yields null and stays as it was.
        if (const T* change = p_lastChanges.value({record->Name, *record.*p_secondKey}))
            StaticClass::CopyModdableProperties(*record, *change);
    }
}

// `QHash::insert` replaces the value of a key that is already there, which makes the last change
// win. The pointers own nothing: the records must be kept alive elsewhere, as the mods do.
template <class T>
QHash<std::pair<QString, QString>, const T*> ByKind(const std::vector<std::shared_ptr<T>>& p_changes,
                                                    QString T::*p_secondKey)
{
    QHash<std::pair<QString, QString>, const T*> lastChanges;
    for (const auto& change : p_changes)
        lastChanges.insert({change->Name, *change.*p_secondKey}, change.get());
    return lastChanges;
}

// By the name that the player reads, which for a country is not the one it is stored under.
std::vector<QString> SortedOnceEach(const std::vector<QString>& p_names,
                                    const std::function<QString(const QString&)>& p_shown = {})
{
    OrderedSet<QString> distinct;
    for (const QString& name : p_names)
        distinct.insert(name);
    std::vector<QString> sorted(distinct.begin(), distinct.end());
    const QCollator collator = StaticClass::GetNameCollator();
    if (!p_shown) {
        std::ranges::stable_sort(sorted, collator);
        return sorted;
    }
    // The shown names are worked out once for each name rather than at each comparison. They serve
    // only as sort keys, and the stored names are what is returned.
    std::vector<std::pair<QString, QString>> keyed;
    for (const QString& name : sorted)
        keyed.emplace_back(p_shown(name), name);
    std::ranges::stable_sort(keyed, collator, &std::pair<QString, QString>::first);
    std::ranges::transform(keyed, sorted.begin(), &std::pair<QString, QString>::second);
    return sorted;
}

} // namespace

UnitList StaticClass::GetAllUnits()
{
    UnitList units = OfficialUnits::GetInstance().ListOfficialUnits;
    // Moves out of the temporary list that the call returns, so the mods keep their own units.
    std::ranges::move(GetModdedUnits(), std::back_inserter(units));
    return units;
}

UnitList StaticClass::GetModdedUnits()
{
    return FromEachMod<UnitList>([](const Mod& p_mod) { return p_mod.customUnits->ListOfCustomUnits; });
}

HeroList StaticClass::GetAllHeroes()
{
    return FromEachMod<HeroList>([](const Mod& p_mod) { return p_mod.moddedHeroes->heroes; });
}

UnitList StaticClass::GetModdedUnistsStatsChanges()
{
    return FromEachMod<UnitList>([](const Mod& p_mod) { return p_mod.modifiedBaseUnits->Units; });
}

TileList StaticClass::GetModdedTilesStatsChanges()
{
    // The view refers to the mod's own map, and its values are copied out before the map can
    // change.
    return FromEachMod<TileList>([](const Mod& p_mod) { return std::views::values(p_mod.modifiedBaseTiles->tiles); });
}

void StaticClass::UpdateUnitsStatsFromModsChanges()
{
    // The assignment below copies pointers, not records, so the changes are written into the very
    // records that were loaded. Hence the load before every update: without fresh records, the
    // changes of a mod that is no longer active would stay in them.
    OfficialUnitsORIGINAL::Load();
    UnitList& base = OfficialUnits::GetInstance().ListOfficialUnits;
    base = OfficialUnitsORIGINAL::GetInstance().units;
    // A renamed base unit is still the kind that it was loaded as.
    QHash<std::pair<QString, QString>, const Unit*> lastChanges;
    for (const auto& mod : MenuState::activeMods) {
        for (const auto& change : mod->modifiedBaseUnits->Units) {
            // The key puts the name before the country, as `ApplyChanges` looks it up, while
            // `BaseKindOf` returns the country first. A change that renames "A" to "B" is thus
            // filed under "A", the name that the fresh base record bears.
            const auto [country, name] = mod->modifiedBaseUnits->BaseKindOf(change);
            lastChanges.insert({name, country}, change.get());
        }
    }
    ApplyChanges(base, lastChanges, &Unit::Country);
}

void StaticClass::UpdateTilesStatsFromModsChanges()
{
    OfficialTilesORIGINAL::Load();
    TileList& base = OfficialTiles::GetInstance().ListOfOfficialTiles;
    base = OfficialTilesORIGINAL::GetInstance().tiles;
    // The temporary list lasts until the whole call is over, and the mods hold the same tiles, so
    // the pointers in the hash stay valid.
    ApplyChanges(base, ByKind(GetModdedTilesStatsChanges(), &Tile::Season), &Tile::Season);
}

// Fields that are not named in the list keep the base unit's values, whatever the change holds for
// them.
void StaticClass::CopyModdableProperties(Unit& o_base, const Unit& p_change)
{
    CopyFields(o_base, p_change, kModdableUnitProperties);
}

void StaticClass::CopyModdableProperties(Tile& o_base, const Tile& p_change)
{
    CopyFields(o_base, p_change, kModdableTileProperties);
}

void StaticClass::GenerateListOfCountries()
{
    const auto customCountries = [](const Mod& p_mod) { return p_mod.customCountries->ListOfCustomCountries; };
    MenuState::moddedCountries = SortedOnceEach(FromEachMod<std::vector<QString>>(customCountries));
    // A custom country that bears the name of a built-in one appears once.
    MenuState::listOfAllCountries =
        SortedOnceEach(FromEachMod(customCountries, BuiltInCountries()), StaticClass::GetLocalizedCountry);
    // Put in after the sorting, so that it comes first in every language.
    MenuState::listOfAllCountries.insert(MenuState::listOfAllCountries.begin(), Countries::kNone);
}

std::shared_ptr<Mod> StaticClass::FindModByName(const QString& p_modName)
{
    // When several active mods share a name, the first of them is returned.
    const auto found = std::ranges::find(MenuState::activeMods, p_modName, &Mod::name);
    return found == MenuState::activeMods.end() ? nullptr : *found;
}

namespace {

// Every mod is written even when another fails, and the failures are told together. A mod whose folder has been
// deleted is not written back.
void SaveEachMod(const std::function<void(Mod&)>& p_save)
{
    QStringList failures;
    // The loop runs over a copy, which keeps each mod alive and the iteration valid even if saving
    // should alter the active list.
    for (const auto& mod : std::vector(MenuState::activeMods)) {
        // A mod with no install location yet is still passed on to be saved; only one whose known
        // folder is gone is left out.
        if (!mod->installLocation.isEmpty() && !QFileInfo(mod->installLocation).isDir())
            continue;
        try {
            p_save(*mod);
        } catch (const Error& error) {
            // Only `Error` is collected. Any other exception ends the loop at once and goes on to
            // the caller.
            failures.append(error.Message());
        }
    }
    if (!failures.isEmpty())
        throw Error(failures.join(u'\n'));
}

} // namespace

void StaticClass::SaveUnitsAllMods()
{
    // Both files of a mod are saved within one attempt: if the first throws, the second is not
    // tried and the mod adds one message.
    SaveEachMod([](Mod& p_mod) {
        p_mod.customUnits->Save(p_mod);
        p_mod.modifiedBaseUnits->Save(p_mod);
    });
}

void StaticClass::SaveTilesAllMods()
{
    SaveEachMod([](Mod& p_mod) {
        p_mod.customTiles->Save(p_mod);
        p_mod.modifiedBaseTiles->Save(p_mod);
    });
}

void StaticClass::SaveCountriesAllMods()
{
    SaveEachMod([](Mod& p_mod) { p_mod.customCountries->Save(p_mod); });
}

void StaticClass::SaveHeroesAllMods()
{
    SaveEachMod([](Mod& p_mod) { p_mod.moddedHeroes->Save(p_mod); });
}

// What links point at belongs to no mod, and may be anywhere.
double StaticClass::GetDirectorySize(const QString& p_directoryPath)
{
    // This tests the folder itself, and the loop tests the files found in it. 1572864 bytes come
    // out as 1.5.
    if (QFileInfo(p_directoryPath).isSymLink())
        return 0;
    qint64 bytes = 0;
    for (const QString& path : FilesUnder(p_directoryPath))
        if (const QFileInfo file(path); !file.isSymLink())
            bytes += file.size();
    return double(bytes) / kBytesPerMegabyte;
}
