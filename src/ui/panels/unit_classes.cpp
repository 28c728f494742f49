/*
 * Derives indices, names and pictures of the unit classes from kUnitClasses. All follow the
 * table's order, so an index from UnitClassIndex also fits the two lists.
 */
#include "ui/panels/unit_classes.h"

#include "engine/built_in.h"
#include "model/game_data.h"
#include "model/map.h"
#include "ui/panels/panel_kit.h"

#include <optional>

namespace {

constexpr QLatin1StringView kHeaders{"UI/Store headers/"};

constexpr QLatin1StringView kGenericFolder{"WWII/Generic"};

// None for a year that falls between two eras.
std::optional<QString> EraFolder(const QString& p_country, int p_earlyEraFrom, int p_earlyEraTo)
{
    const int year = CurrentMap().Date.Year();
    // The tank picture stands for the country's whole set: if it is missing, all classes take the
    // generic folder.
    if (year >= 1921 && year <= 1949)
        return BuiltIn::HasPicture(kHeaders + "WWII/" + p_country + u'/' + UnitFilter::kTank) ? "WWII/" + p_country
                                                                                              : kGenericFolder;
    if (year >= 1901 && year <= 1920)
        return "WWI";
    if (year >= 1951 && year <= 2099)
        return "Modern";
    // The caller's range is tested last, so the fixed eras win where they overlap. The year 1950
    // lies in none of those.
    if (year >= p_earlyEraFrom && year <= p_earlyEraTo)
        return "Early";
    return std::nullopt;
}

} // namespace

int UnitClassIndex(const QString& p_filter)
{
    const auto found = std::ranges::find(kUnitClasses, p_filter, &UnitClass::filter);
    // An unknown filter gives the same index as infantry, so callers cannot tell the two apart.
    return found == kUnitClasses.end() ? 0 : int(found - kUnitClasses.begin());
}

QStringList UnitClassNames()
{
    QStringList names;
    for (const UnitClass& unitClass : kUnitClasses)
        names << Text(unitClass.nameKey);
    return names;
}

QStringList UnitClassPictures(const QStringList& p_shown, const QString& p_country, int p_earlyEraFrom,
                              int p_earlyEraTo)
{
    const std::optional<QString> era = EraFolder(p_country, p_earlyEraFrom, p_earlyEraTo);
    if (!era && !p_shown.isEmpty())
        return p_shown;
    // Reached without an era only while nothing is shown yet, hence the generic folder.
    const QString folder = kHeaders + era.value_or(kGenericFolder) + u'/';
    QStringList pictures;
    for (const UnitClass& unitClass : kUnitClasses)
        pictures << folder + unitClass.filter;
    return pictures;
}
