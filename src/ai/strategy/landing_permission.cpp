/*
 * Decides whether the current side may make landings, from its country, the date and the kind of
 * scenario. On maps with landing control a table of seasons has the first word, and elsewhere a
 * table of eras bars certain countries.
 */
#include "ai/ai.h"
#include "model/countries.h"

using namespace Qt::StringLiterals;

namespace {

// Both years belong to the era.
struct LandlockedEra {
    int firstYear;
    int lastYear;
    std::vector<QLatin1StringView> countries;
};

// The dot is part of these countries' names.
const LandlockedEra kLandlockedEras[] = {
    {1700, 1820, {".United Kingdom"_L1, ".France"_L1, ".Austria"_L1, ".Prussia"_L1, ".Russia"_L1}},
    {1910,
     1920,
     {".Austria-Hungary"_L1, ".Russian Empire"_L1, ".Albania"_L1, ".Belgium"_L1, ".Serbia"_L1, ".Poland"_L1,
      ".Montenegro"_L1, ".Bulgaria"_L1, ".Romania"_L1, ".Persia"_L1, ".Nejd"_L1, ".RSFSR"_L1, ".Finland"_L1,
      ".Norway"_L1, ".Sweden"_L1, ".Netherlands"_L1, ".Switzerland"_L1, ".Ottoman Empire"_L1, ".German Empire"_L1}},
};

enum class Theatre { Any, Europe, EuropeOrWorld };

// Both dates are included, and a row without a last date stays open for good.
struct LandingSeason {
    QLatin1StringView country;
    Theatre theatre;
    // None: never.
    std::optional<DateTime> first;
    std::optional<DateTime> last;
};

// The first row that fits decides.
const LandingSeason kLandingSeasons[] = {
    {Countries::kGreatBritain, Theatre::EuropeOrWorld, DateTime(1943, 7, 1)},
    {Countries::kGreatBritain, Theatre::Any, DateTime(1940, 1, 1)},
    {Countries::kCanada, Theatre::Any, DateTime(1944, 6, 1)},
    {Countries::kFrance, Theatre::Any, DateTime(1944, 6, 1)},
    {Countries::kNaziGermany, Theatre::Any, DateTime(1940, 4, 9), DateTime(1940, 11, 1)},
    {Countries::kSovietUnion, Theatre::EuropeOrWorld},
    {Countries::kSovietUnion, Theatre::Any, DateTime(1942, 1, 1)},
    {Countries::kItaly, Theatre::Europe, DateTime(1940, 10, 28), DateTime(1941, 6, 1)},
    {Countries::kItaly, Theatre::Any, DateTime(1941, 1, 1), DateTime(1943, 7, 1)},
    {Countries::kVichyFrance, Theatre::EuropeOrWorld},
    {Countries::kChina, Theatre::Any},
};

} // namespace

bool AI::MayLand() const
{
    // Under historical focus a minor country needs to be a naval one. A matching season below
    // overrides this.
    const bool hasTheMeans = !(_isHistoricalFocusON && _isMinorPlaying && !_isNavalMinorPlaying);
    if (!_isOfficialMapWithLandingControl) {
        return hasTheMeans && std::ranges::none_of(kLandlockedEras, [this](const LandlockedEra& p_era) {
                   return _currYear >= p_era.firstYear && _currYear <= p_era.lastYear &&
                          Contains(p_era.countries, _currPlayerCountry);
               });
    }

    for (const LandingSeason& season : kLandingSeasons) {
        // Europe fits the European scenario alone, so in a world scenario Italy skips its first
        // row and may land from January 1941.
        const bool fitsTheatre = season.theatre == Theatre::Any || _isEuropeScenario ||
                                 (season.theatre == Theatre::EuropeOrWorld && _isWorldScenario);
        // The first match is final: in Europe in 1942 Great Britain gets a no from its 1943 row,
        // although its next row would allow it. A missing first date ends the test before it is
        // dereferenced.
        if (season.country == _currPlayerCountry && fitsTheatre)
            return season.first && _currDate >= *season.first && (!season.last || _currDate <= *season.last);
    }
    return hasTheMeans;
}
