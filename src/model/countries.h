/*
 * Fixes the texts by which factions, ideologies and countries are known, and declares the
 * functions that classify a country by its name. The constants are views of string literals, so
 * they need no allocation and stay valid for the whole run. The texts themselves are what gets
 * compared, so a changed spelling no longer matches the same name held elsewhere.
 */
#pragma once

#include <QString>

// Players may found factions of their own, so a faction is a text and these are only the standing ones.
namespace Factions {
// The same text also names an ideology and a country below; only the namespace tells the three
// apart, a comparison of texts cannot.
inline constexpr QLatin1StringView kNeutral{"Neutral"};
inline constexpr QLatin1StringView kAxis{"Axis"};
inline constexpr QLatin1StringView kAllies{"Allies"};
// The faction is "Communists" and the ideology "Communism", so one cannot be compared with the
// other.
inline constexpr QLatin1StringView kCommunists{"Communists"};
} // namespace Factions

namespace Ideologies {
inline constexpr QLatin1StringView kDemocracy{"Democracy"};
inline constexpr QLatin1StringView kFascism{"Fascism"};
inline constexpr QLatin1StringView kNationalSocialism{"National Socialism"};
inline constexpr QLatin1StringView kCommunism{"Communism"};
inline constexpr QLatin1StringView kNeutral{"Neutral"};
// A real word and not an empty text, so a test for emptiness does not detect a missing ideology.
inline constexpr QLatin1StringView kNone{"None"};
} // namespace Ideologies

namespace Countries {
inline constexpr QLatin1StringView kAfghanistan{"Afghanistan"};
inline constexpr QLatin1StringView kAustralia{"Australia"};
inline constexpr QLatin1StringView kBelgium{"Belgium"};
inline constexpr QLatin1StringView kBrazil{"Brazil"};
inline constexpr QLatin1StringView kBritishRaj{"British Raj"};
inline constexpr QLatin1StringView kBulgaria{"Bulgaria"};
inline constexpr QLatin1StringView kCanada{"Canada"};
inline constexpr QLatin1StringView kChina{"China"};
// A country apart from kChina: this one is communist and the other democratic, though both are
// minors.
inline constexpr QLatin1StringView kCommunistChina{"Communist China"};
inline constexpr QLatin1StringView kCroatia{"Croatia"};
inline constexpr QLatin1StringView kCuba{"Cuba"};
inline constexpr QLatin1StringView kDenmark{"Denmark"};
inline constexpr QLatin1StringView kEstonia{"Estonia"};
inline constexpr QLatin1StringView kEthiopia{"Ethiopia"};
inline constexpr QLatin1StringView kFinland{"Finland"};
inline constexpr QLatin1StringView kFrance{"France"};
// Counts as a naval power just as kUnitedKingdom does, but only this name has an ideology.
inline constexpr QLatin1StringView kGreatBritain{"Great Britain"};
inline constexpr QLatin1StringView kGreece{"Greece"};
inline constexpr QLatin1StringView kHungary{"Hungary"};
inline constexpr QLatin1StringView kIceland{"Iceland"};
inline constexpr QLatin1StringView kIran{"Iran"};
inline constexpr QLatin1StringView kIraq{"Iraq"};
inline constexpr QLatin1StringView kIreland{"Ireland"};
inline constexpr QLatin1StringView kItaly{"Italy"};
inline constexpr QLatin1StringView kJapan{"Japan"};
inline constexpr QLatin1StringView kLatvia{"Latvia"};
inline constexpr QLatin1StringView kLithuania{"Lithuania"};
inline constexpr QLatin1StringView kLuxembourg{"Luxembourg"};
inline constexpr QLatin1StringView kManchukuo{"Manchukuo"};
inline constexpr QLatin1StringView kMexico{"Mexico"};
inline constexpr QLatin1StringView kMongolia{"Mongolia"};
inline constexpr QLatin1StringView kNaziGermany{"Nazi Germany"};
inline constexpr QLatin1StringView kNetherlands{"Netherlands"};
// In no table of ideologies, so IdeologyOf answers kNone for it and not Ideologies::kNeutral.
inline constexpr QLatin1StringView kNeutral{"Neutral"};
inline constexpr QLatin1StringView kNewZealand{"New Zealand"};
inline constexpr QLatin1StringView kNone{"None"};
inline constexpr QLatin1StringView kNorway{"Norway"};
inline constexpr QLatin1StringView kPhilippines{"Philippines"};
inline constexpr QLatin1StringView kPoland{"Poland"};
inline constexpr QLatin1StringView kPortugal{"Portugal"};
inline constexpr QLatin1StringView kRomania{"Romania"};
inline constexpr QLatin1StringView kSaudiArabia{"Saudi Arabia"};
inline constexpr QLatin1StringView kSlovakia{"Slovakia"};
inline constexpr QLatin1StringView kSovietUnion{"Soviet Union"};
inline constexpr QLatin1StringView kSpain{"Spain"};
// Differs from kSpain in more than ideology: both are minors, but only kSpain is a naval minor.
inline constexpr QLatin1StringView kSpanishRepublic{"Spanish Republic"};
inline constexpr QLatin1StringView kSweden{"Sweden"};
inline constexpr QLatin1StringView kSwitzerland{"Switzerland"};
inline constexpr QLatin1StringView kThailand{"Thailand"};
inline constexpr QLatin1StringView kTurkey{"Turkey"};
inline constexpr QLatin1StringView kUnitedKingdom{"United Kingdom"};
inline constexpr QLatin1StringView kUSA{"USA"};
inline constexpr QLatin1StringView kVichyFrance{"Vichy France"};
inline constexpr QLatin1StringView kYugoslavia{"Yugoslavia"};

// Ideologies::kNone for a country that history gives none.
QLatin1StringView IdeologyOf(const QString& p_country);

// For a name with a leading full stop the answer depends on whether modded countries are loaded at
// the time of the call.
bool IsMinor(const QString& p_country);
// Knows some modded names too, such as ".Japan", and does not ask whether mods are loaded.
bool IsNavalPower(const QString& p_country);
// False for the naval powers, so a caller that wants either kind must ask both functions.
bool IsNavalMinor(const QString& p_country);
} // namespace Countries
