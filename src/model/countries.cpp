/*
 * Classifies countries by looking their names up in fixed tables for ideology, minor status and
 * naval rank. A name that a table lacks gets the plain answer: no ideology, or false. The tables
 * are independent of each other, so a new country has to be entered in each one that should know
 * it.
 */
#include "model/countries.h"

#include "engine/containers.h"
#include "model/menu_state.h"

#include <span>

using namespace Qt::StringLiterals;

namespace Countries {
namespace {

// Belgium stands here and among the minors, while Poland stands here only.
constexpr QLatin1StringView kDemocracies[] = {kAustralia, kBelgium,         kBritishRaj, kCanada,    kChina,
                                              kDenmark,   kEstonia,         kEthiopia,   kFrance,    kGreatBritain,
                                              kGreece,    kIreland,         kLatvia,     kLithuania, kLuxembourg,
                                              kMexico,    kNetherlands,     kNewZealand, kNorway,    kPhilippines,
                                              kPoland,    kSpanishRepublic, kSweden,     kUSA,       kYugoslavia};
constexpr QLatin1StringView kFascists[] = {kBulgaria,  kCroatia, kFinland,  kHungary, kItaly,    kJapan,
                                           kManchukuo, kRomania, kSlovakia, kSpain,   kThailand, kVichyFrance};
constexpr QLatin1StringView kNationalSocialists[] = {kNaziGermany};
constexpr QLatin1StringView kCommunists[] = {kCommunistChina, kCuba, kSovietUnion};
constexpr QLatin1StringView kNeutrals[] = {kIceland, kIran, kIraq, kPortugal, kSaudiArabia, kSwitzerland, kTurkey};

// The span does not own its names; it refers to one of the arrays above, which live as long as the
// program.
struct Bloc {
    QLatin1StringView ideology;
    std::span<const QLatin1StringView> countries;
};

// The first bloc that holds a country decides. No country stands in two of them, so their order
// does not affect the answer.
constexpr Bloc kBlocs[] = {
    {Ideologies::kDemocracy, kDemocracies},
    {Ideologies::kFascism, kFascists},
    {Ideologies::kNationalSocialism, kNationalSocialists},
    {Ideologies::kCommunism, kCommunists},
    {Ideologies::kNeutral, kNeutrals},
};

constexpr QLatin1StringView kMinors[] = {
    kAfghanistan,    kBelgium,    kBrazil,          kBritishRaj,  kBulgaria,    kCroatia,   kChina,
    kCommunistChina, kDenmark,    kEstonia,         kFinland,     kGreece,      kHungary,   kIran,
    kIraq,           kIreland,    kLatvia,          kLithuania,   kLuxembourg,  kManchukuo, kMongolia,
    kNetherlands,    kNewZealand, kNorway,          kPhilippines, kPortugal,    kRomania,   kSaudiArabia,
    kSlovakia,       kSpain,      kSpanishRepublic, kSweden,      kSwitzerland, kThailand,  kYugoslavia};

// A leading full stop marks a country that mods bring.
constexpr QLatin1StringView kModdedMinors[] = {
    ".Baden"_L1,       ".Bavaria"_L1,       ".Berber States"_L1, ".Brunswick"_L1,   ".Denmark"_L1,     ".Etruria"_L1,
    ".Genoa"_L1,       ".Great Britain"_L1, ".Hannover"_L1,      ".Hesse"_L1,       ".Holland"_L1,     ".Italy"_L1,
    ".Mecklenburg"_L1, ".Modena"_L1,        ".Naples"_L1,        ".Nassau"_L1,      ".Netherlands"_L1, ".Oldenburg"_L1,
    ".Ottomans"_L1,    ".Papal States"_L1,  ".Parma"_L1,         ".Persia"_L1,      ".Portugal"_L1,    ".Sardinia"_L1,
    ".Saxony"_L1,      ".Sicily"_L1,        ".Spain"_L1,         ".Sweden"_L1,      ".Switzerland"_L1, ".Tuscany"_L1,
    ".Venice"_L1,      ".Warsaw"_L1,        ".Westphalia"_L1,    ".Wurttemberg"_L1, ".Wurzburg"_L1};

// Names are listed both plain and with the full stop of the mods, because the two are different
// texts.
constexpr QLatin1StringView kNavalPowers[] = {
    kUSA,   ".USA"_L1,   kGreatBritain, ".Great Britain"_L1, kUnitedKingdom, ".United Kingdom"_L1,
    kJapan, ".Japan"_L1, kItaly,        ".Italy"_L1};
constexpr QLatin1StringView kNavalMinors[] = {kNewZealand, kNetherlands, kSpain};

} // namespace

// Brazil and Mongolia are minors but belong to no bloc, so they get kNone. So does ".Italy",
// although "Italy" yields fascism: the blocs hold no modded names.
QLatin1StringView IdeologyOf(const QString& p_country)
{
    for (const Bloc& bloc : kBlocs) {
        if (Contains(bloc.countries, p_country))
            return bloc.ideology;
    }
    return Ideologies::kNone;
}

bool IsMinor(const QString& p_country)
{
    // The modded names count only while mods have brought countries: ".Denmark" is a minor then
    // and not otherwise, whereas "Denmark" is one either way.
    return Contains(kMinors, p_country) || (!MenuState::moddedCountries.empty() && Contains(kModdedMinors, p_country));
}

bool IsNavalPower(const QString& p_country)
{
    return Contains(kNavalPowers, p_country);
}

bool IsNavalMinor(const QString& p_country)
{
    // Shares no name with the naval powers, so a country is never both.
    return Contains(kNavalMinors, p_country);
}

} // namespace Countries
