/*
 * Turns units, tiles, heroes and names into references to pictures and sounds. The small helpers
 * answer an empty string for a resource that is not there, which lets FirstFound try candidates in
 * order of preference. Where a mod can replace something, its file is asked for before the
 * built-in one, and a fixed fallback may close the list. The mods' files come from MenuState, so
 * the answers change when its collections are filled or cleared.
 */
#include "model/media_lookup.h"

#include "engine/built_in.h"
#include "model/countries.h"
#include "model/hero.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/tile.h"
#include "model/unit.h"
#include "model/unit_kinds.h"
#include "model/unit_symbols.h"

#include <QRandomGenerator>
#include <algorithm>

namespace {
constexpr QLatin1StringView kNoTilePicture{"Tile no graphics"};
constexpr QLatin1StringView kNoUnitPicture{"Units/Null"};
constexpr QLatin1StringView kFlag{"Flag"};
constexpr QLatin1StringView kPreviewFolder{"CampaignMaps/Scenarios/"};

// Built-in resources are found in a listing, so a path made of outside text can reach no other file.
QString Picture(const QStringList& p_pieces)
{
    const QString path = p_pieces.join('/');
    return BuiltIn::HasPicture(path) ? path : QString();
}

QString Sound(const QString& p_path)
{
    return BuiltIn::FindSound(p_path).isNull() ? QString() : p_path;
}

QString Modded(const ModdedMedia& p_media, const QString& p_folder, const QString& p_name)
{
    // A mod's file is looked up by folder and name with a blank between them, such as "France
    // Flag".
    return p_media.empty() ? QString() : p_media.Find(p_folder + ' ' + p_name);
}

QString ModdedUnit(const QString& p_folder, const QString& p_name)
{
    return Modded(MenuState::moddedUnitsGraphics, p_folder, p_name);
}

// The candidates are all worked out before the call, so their order sets the preference but saves
// no lookup. If every one is empty, so is the result.
QString FirstFound(std::initializer_list<QString> p_candidates)
{
    const auto found = std::ranges::find_if_not(p_candidates, &QString::isEmpty);
    return found != p_candidates.end() ? *found : QString();
}

// The test looks for a part of the name, so a longer name that contains one of these kinds has
// variants too.
bool HasVariants(const Tile& p_tile)
{
    return p_tile.Name.contains(TileType::kThickForest) || p_tile.Name.contains(TileType::kThinForest) ||
           p_tile.Name.contains(TileType::kBocage);
}

QString HeroBadgeOfCamp(const Player& p_owner)
{
    // Japan is tested before the factions, or as a member of the Axis it would get that faction's
    // badge.
    if (p_owner.Country == Countries::kJapan)
        return QString(Countries::kJapan);
    if (p_owner.Faction == Factions::kAxis || p_owner.Faction == Factions::kAllies)
        return p_owner.Faction;
    // Either the faction or the ideology is enough here, but an Axis or Allied player has already
    // been answered above, whatever the ideology.
    if (p_owner.Faction == Factions::kCommunists || p_owner.Ideology == Ideologies::kCommunism)
        return "Communism";
    return "Neutral";
}

QString ModdedFlag(const QString& p_country)
{
    // The exact name comes first, or "China" would take the flag of "Communist China".
    if (const QString exact = ModdedUnit(p_country, kFlag); !exact.isEmpty())
        return exact;
    // With no exact match, the first file whose name holds both the country and "Flag" wins, so
    // the order of the collection matters.
    for (const ModdedFile& picture : MenuState::moddedUnitsGraphics) {
        if (picture.name.contains(p_country) && picture.name.contains(kFlag))
            return picture.path;
    }
    return {};
}
} // namespace

QString StaticClass::GetUISound(const QString& p_name)
{
    return Sound("Sounds/UI/" + p_name);
}

QString StaticClass::GetAttackSound(const QString& p_name)
{
    return FirstFound({MenuState::moddedAttackSounds.Find(p_name), Sound("Sounds/Attacking/" + p_name)});
}

QString StaticClass::GetMovementSound(const QString& p_name)
{
    return FirstFound({MenuState::moddedMovementSounds.Find(p_name), Sound("Sounds/Moving/" + p_name)});
}

// The upper bound of the draw is exclusive, hence the + 1: the variants are 1, 2 and 3. A tile
// without variants ignores the number.
QString StaticClass::GetTileSprite(const Tile& p_tile)
{
    // Not from the game's own sources: drawing the board must not change what a seed plays.
    return GetTileSprite(p_tile, QRandomGenerator::global()->bounded(1, kTileVariants + 1));
}

QString StaticClass::GetTileSprite(const Tile& p_tile, int p_variant)
{
    // A tile without a season or a name gets the placeholder everywhere, unlike one whose picture
    // is merely missing.
    if (p_tile.Season.trimmed().isEmpty() || p_tile.Name.trimmed().isEmpty())
        return kNoTilePicture;

    const bool isDesert = p_tile.Season == Seasons::kDesert;
    // Desert tiles have no variants and no ice, so they go by their plain name even when it is
    // that of a forest.
    const bool varies = !isDesert && HasVariants(p_tile);
    const bool isIce = !isDesert && !varies && p_tile.isFrozen && p_tile.Type == TileType::kSea;
    // A varying tile is looked up by its type with the number appended, not by its name.
    const QString name = varies ? QString(p_tile.Type + QString::number(p_variant)) : p_tile.Name;
    // The frozen folder applies to built-in pictures only; a mod's picture for the season and name
    // wins even over ice. Outside the main menu a missing picture gives an empty answer.
    return FirstFound({
        Modded(MenuState::moddedTilesGraphics, p_tile.Season, name),
        isIce ? Picture({p_tile.Season, "Frozen", name}) : Picture({p_tile.Season, name}),
        MenuState::isMainMenu ? kNoTilePicture : QString(),
    });
}

QString StaticClass::GetUnitSprite(const Unit& p_unit)
{
    // A unit with TileBuilding set keeps its portrait even when NATO symbols are on.
    if (CounterStyle::isNATO && !p_unit.TileBuilding) {
        const QString symbol = UnitSymbols::NatoSymbol(p_unit);
        return FirstFound({ModdedUnit("NATO", symbol), Picture({"Units", "NATO", symbol}), kNoUnitPicture});
    }

    const QString portrait = UnitSymbols::Portrait(p_unit);
    // Built-in pictures of buildings are shared by all countries, but a mod's picture is still
    // sought under the unit's own country.
    const QString folder = p_unit.FilterType == UnitFilter::kBuilding ? "Shared" : p_unit.Country;
    // The silhouette is not checked against the listing and is never empty, so the caller always
    // gets a path.
    return FirstFound({
        ModdedUnit(p_unit.Country, portrait),
        Picture({"Units", folder, portrait}),
        ModdedUnit(p_unit.Country, "Null"),
        "Units/Null/" + UnitSymbols::Silhouette(p_unit),
    });
}

QString StaticClass::GetUnitBackground(const Unit& p_unit, const QString& p_notOriginalCountry)
{
    const QString counter = UnitSymbols::Counter(p_unit, CounterStyle::isNATO);
    // The owner's country comes before the unit's own, so a unit that serves another country is
    // drawn on its owner's counter.
    const QString& country = p_unit.OwnerPlayer ? p_unit.OwnerPlayer->Country : p_unit.Country;
    // p_notOriginalCountry changes the search among the mods' files only; the built-in counter
    // still follows the country found above.
    return FirstFound({
        ModdedUnit(p_notOriginalCountry.isEmpty() ? country : p_notOriginalCountry, counter),
        Picture({"Units", country, counter}),
        kNoUnitPicture,
    });
}

QString StaticClass::GetBackgroundForColour(const QString& p_country)
{
    for (const auto& [name, path] : MenuState::moddedUnitsGraphics) {
        if (name.contains(p_country) && name.contains(UnitSymbols::kSquareCounter))
            return path;
    }
    return Picture({"Units", p_country, UnitSymbols::kSquareCounter});
}

QString StaticClass::GetModdedHeroSprite(const Hero& p_hero)
{
    return Modded(MenuState::moddedHeroesGraphics, p_hero.Country, p_hero.Name);
}

QString StaticClass::GetHeroIconSprite(const Unit& p_unit)
{
    if (!p_unit.Hero)
        return {};
    const Player* owner = p_unit.OwnerPlayer;
    // A country's own icon comes first and the badge of its camp second. A unit without an owner
    // uses its own country, then "Neutral".
    return FirstFound({
        Picture({"UI", "Hero icons", owner ? owner->Country : p_unit.Country}),
        "UI/Hero icons/" + (owner ? HeroBadgeOfCamp(*owner) : "Neutral"),
    });
}

QString StaticClass::GetPoliticalSprite(const Unit& p_unit)
{
    // The unit's own country decides here, not its owner's.
    if (p_unit.IsPoliticalUnit && p_unit.Country == Countries::kNaziGermany)
        return PlayerSettings::GetInstance().CensoredGermany ? "UI/Political units/Censored SS"
                                                             : "UI/Political units/SS";
    if (p_unit.IsPoliticalUnit && p_unit.Country == Countries::kSovietUnion)
        return "UI/Political units/Guards";
    return {};
}

QString StaticClass::GetFlagSprite(const QString& p_country)
{
    // An empty country skips the mods' flags, because every file name contains an empty string and
    // the first flag found would match.
    return FirstFound(
        {p_country.isEmpty() ? QString() : ModdedFlag(p_country), Picture({"Flags", p_country}), "Flags/Null"});
}

QString StaticClass::ScenarioPreviewName(const QString& p_scenarioName)
{
    // A title's colon and the like would make an awkward file name.
    QString name;
    // "Kursk: 1943" becomes "Kursk 1943". Slashes and dots go too, so the picture lies directly in
    // the preview folder. Titles that differ only in dropped characters share one name.
    for (const QChar c : p_scenarioName)
        if (c.isLetterOrNumber() || c == u' ' || c == u'-')
            name += c;
    // Dropping a character can leave two blanks in a row, as in "A / B"; this joins them and trims
    // the ends.
    name = name.simplified();
    // A title with nothing left must give an empty name, since the folder alone would look like a
    // valid one.
    return name.isEmpty() ? QString() : kPreviewFolder + name;
}

QString StaticClass::GetScenarioPreview(const QString& p_scenarioName)
{
    const QString name = ScenarioPreviewName(p_scenarioName);
    return name.isEmpty() ? QString() : Picture({name});
}
