#include "ui/panels/unit_classes.h"

#include "engine/built_in.h"
#include "model/game_data.h"
#include "model/map.h"
#include "ui/panels/panel_kit.h"

namespace {

constexpr QLatin1StringView kHeaders{"UI/Store headers/"};

// A year that falls between two eras keeps the generic pictures.
QString EraFolder(const QString& p_country, int p_earlyEraFrom, int p_earlyEraTo)
{
    const int year = CurrentMap().Date.Year();
    if (year >= 1921 && year <= 1949 && BuiltIn::HasPicture(kHeaders + "WWII/" + p_country + u'/' + UnitFilter::kTank))
        return "WWII/" + p_country;
    if (year >= 1901 && year <= 1920)
        return "WWI";
    if (year >= 1951 && year <= 2099)
        return "Modern";
    return year >= p_earlyEraFrom && year <= p_earlyEraTo ? "Tamsgard" : "WWII/Generic";
}

} // namespace

int UnitClassIndex(const QString& p_filter)
{
    const auto found = std::ranges::find(kUnitClasses, p_filter, &UnitClass::filter);
    return found == kUnitClasses.end() ? 0 : int(found - kUnitClasses.begin());
}

QStringList UnitClassNames()
{
    QStringList names;
    for (const UnitClass& unitClass : kUnitClasses)
        names << Text(unitClass.nameKey);
    return names;
}

QStringList UnitClassPictures(const QString& p_country, int p_earlyEraFrom, int p_earlyEraTo)
{
    const QString folder = kHeaders + EraFolder(p_country, p_earlyEraFrom, p_earlyEraTo) + u'/';
    QStringList pictures;
    for (const UnitClass& unitClass : kUnitClasses)
        pictures << folder + unitClass.filter;
    return pictures;
}
