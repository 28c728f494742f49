/*
 * Builds the list of policies on offer from a fixed table, leaving out those too early for the
 * map's year or tied to a rule that is switched off, and sorts the rest by cost. The list is made
 * at the first request and then kept. A later change of year or rules therefore shows only after
 * InitializePolicies runs again. Lookups by type search this same filtered list, while PolicySet
 * holds types as bits and takes no notice of what is on offer.
 */
#include "model/policies.h"

#include "model/game_data.h"
#include "model/map.h"
#include "model/player_settings.h"

#include <QDebug>

#include <algorithm>

namespace {

using enum Policies::Categories;

// Passes the year test for every year from 0 on. Rows also write it out as a filler when they name
// a rule, since the fields are filled by position.
constexpr int kAnyYear = 0;

// Holds plain character pointers so that the whole table can be a compile-time constant; the
// QString is made only when a policy is built. The field typeName is for the log, name for the
// policy itself.
struct Offer {
    Policies::Type type;
    const char* typeName;
    const char* name;
    Policies::Categories category;
    // Brace initialization rejects a constant that does not fit, so a row with a cost above 255
    // fails to compile.
    uint8_t cost;
    int firstYear = kAnyYear;
    // Points to the setting that must be on; null means that the policy depends on no rule.
    bool PlayerSettings::*requiredRule = nullptr;
};

// Takes the enumerator once and derives its log text from it, so the two cannot drift apart:
// Dug_deep logs as "Dug_deep" although its display name is "Better shovels". The variable
// arguments let a row stop early and leave year and rule at their defaults.
#define OFFER(type, ...)                                                                                               \
    Offer                                                                                                              \
    {                                                                                                                  \
        Policies::type, #type, __VA_ARGS__                                                                             \
    }

// Policies of equal cost are shown in this order.
constexpr Offer kOffers[] = {
    OFFER(Efficient_workers, "Efficient workers", Infrastructures, 30),
    OFFER(Minimized_destruction, "Minimized destruction", Infrastructures, 40),
    OFFER(Magnetic_mines, "Magnetic mines", Infrastructures, 20, 1914),
    OFFER(Improved_radars, "Improved RADARs", Infrastructures, 30, 1930),
    OFFER(Improved_hospitals, "Improved hospitals", Infrastructures, 100),
    OFFER(Bigger_command_centers, "Bigger command centers", Infrastructures, 45),
    OFFER(Infantry_focus, "Infantry production focus", Units_production, 40),
    OFFER(Armoured_focus, "Armoured production focus", Units_production, 60),
    OFFER(Air_focus, "Air production focus", Units_production, 65, 1900),
    OFFER(Guns_focus, "Guns production focus", Units_production, 50),
    OFFER(Naval_focus, "Naval production focus", Units_production, 75),
    OFFER(Recruitment_boost_infantry, "Infantry recruitment boost", Units_production, 70),
    OFFER(Recruitment_boost_armoured, "Armoured recruitment boost", Units_production, 80),
    OFFER(Recruitment_boost_air, "Air recruitment boost", Units_production, 80, 1900),
    OFFER(Recruitment_boost_guns, "Guns recruitment boost", Units_production, 70),
    OFFER(Recruitment_boost_naval, "Naval recruitment boost", Units_production, 90),
    OFFER(Efficient_modernization, "Efficient modernization", Units_production, 50),
    OFFER(ImportFocus, "Import focus", Units_production, 50),
    OFFER(Blitzkrieg, "Blitzkrieg", Doctrines, 100, 1914),
    OFFER(Shore_bombardment, "Shore bombardment", Doctrines, 50),
    OFFER(Artillery_barrage, "Artillery barrage", Doctrines, 100),
    OFFER(Organized_defenses, "Organized defense", Doctrines, 100),
    OFFER(All_weather, "All weather", Doctrines, 90, 1900),
    OFFER(Organized_supplyLines, "Organized supply lines", Doctrines, 80),
    OFFER(Air_supremacy, "Air supremacy", Doctrines, 70, 1900),
    OFFER(Good_diplomats, "Good diplomats", Doctrines, 65),
    OFFER(Careful_planning, "Careful planning", Doctrines, 90),
    OFFER(Cheap_supplies, "Cheap supplies", Doctrines, 80),
    OFFER(Better_scientists, "Better scientists", Doctrines, 75),
    OFFER(Lessons_of_war, "Lessons of war", Doctrines, 60),
    OFFER(War_experience, "War experience", Doctrines, 50),
    OFFER(Superior_bombing_protection, "Superior bombing protection", Doctrines, 60, 1900, &PlayerSettings::Upkeep),
    OFFER(Fleet_in_being, "Fleet in being", Doctrines, 65),
    OFFER(Strategic_Flexibility, "Strategic Flexibility", Doctrines, 50),
    OFFER(Landing_expert, "Landing experts", Military_tactics, 45),
    OFFER(Highlands_experts, "Highlands experts", Military_tactics, 35),
    OFFER(Urban_tactics, "Urban tactics", Military_tactics, 50),
    OFFER(Desert_rats, "Desert rats", Military_tactics, 50),
    OFFER(Forest_tactics, "Forest tactics", Military_tactics, 75),
    OFFER(Winter_soldiers, "Winter soldiers", Military_tactics, 75),
    OFFER(Scorched_earth, "Scorched earth", Military_tactics, 75),
    OFFER(No_step_back, "No step back", Military_tactics, 50),
    OFFER(Wolfpack, "Wolfpack", Military_tactics, 50, 1900),
    OFFER(Human_wave, "Human wave", Military_tactics, 60),
    OFFER(Early_mobilization, "Early mobilization", Economy, 45),
    OFFER(Partial_mobilization, "Partial mobilization", Economy, 60),
    OFFER(War_economy, "War economy", Economy, 80),
    OFFER(Total_mobilization, "Total mobilization", Economy, 100),
    OFFER(Conscription1, "War conscription", Conscription, 50, kAnyYear, &PlayerSettings::Manpower),
    OFFER(Conscription2, "Forced conscription", Conscription, 75, kAnyYear, &PlayerSettings::Manpower),
    OFFER(Conscription3, "Scraping the barrel", Conscription, 100, kAnyYear, &PlayerSettings::Manpower),
    OFFER(Balanced_Approach, "Balanced approach", Occupation, 50, kAnyYear, &PlayerSettings::Partisans),
    OFFER(Aggressive_Approach, "Aggressive approach", Occupation, 75, kAnyYear, &PlayerSettings::Partisans),
    OFFER(Secret_Police, "Secret police", Occupation, 90, kAnyYear, &PlayerSettings::Partisans),
    OFFER(Forced_labor, "Forced labor", Occupation, 100, kAnyYear, &PlayerSettings::Partisans),
    OFFER(Armoured_skirts, "Armoured skirts", Field_modifications, 50, 1943),
    OFFER(Improved_AP_shells, "Improved AP shells", Field_modifications, 50, 1900),
    OFFER(Magnetic_grenades, "Magnetic grenades", Field_modifications, 50, 1942),
    OFFER(Camouflage, "Camouflage", Field_modifications, 70),
    OFFER(Winter_trained, "Winter equipment", Field_modifications, 100),
    OFFER(Dug_deep, "Better shovels", Field_modifications, 75),
    OFFER(Improved_HQ, "Improved HQ", Field_modifications, 65),
    OFFER(Army_training, "Army training", National_focuses, 85),
    OFFER(Industrial_overtime, "Industrial overtime", National_focuses, 85, 1600),
    OFFER(Aggressive_propaganda, "Aggressive propaganda", National_focuses, 65, kAnyYear, &PlayerSettings::Manpower),
    OFFER(Construction_engineering, "Construction engineering", National_focuses, 50, kAnyYear,
          &PlayerSettings::ProductionTakesTime),
    OFFER(Resistance_suppresion, "Resistance suppression", National_focuses, 75, kAnyYear, &PlayerSettings::Partisans),
    OFFER(Military_scientists_1, "Military scientists x1", National_focuses, 60, kAnyYear, &PlayerSettings::TechTree),
    OFFER(Military_scientists_2, "Military scientists x2", National_focuses, 80, kAnyYear, &PlayerSettings::TechTree),
    OFFER(Commanders_development_program, "Commanders development program", National_focuses, 100, kAnyYear,
          &PlayerSettings::Upkeep),
    OFFER(Mutual_Support_Pact, "Mutual Support Pact", National_focuses, 75),
};

#undef OFFER

// Stops the build when the number of rows and the number of types differ, so a new type needs its
// row here as well.
static_assert(std::size(kOffers) == Policies::kTypeCount);

// Both conditions must hold, and the first year itself counts. Superior_bombing_protection is
// refused in 1899, and from 1900 on it is offered only while Upkeep is on. The rule is read from
// the live settings, which a running game may have replaced with its own.
bool IsAvailable(const Offer& p_offer, int p_year)
{
    return p_year >= p_offer.firstYear &&
           (!p_offer.requiredRule || PlayerSettings::GetInstance().*p_offer.requiredRule);
}

// Searches the full table rather than the filtered list, so it can also name a type that is not on
// offer at present. That is the usual case when GetPolicy finds nothing. A number that matches no
// row gives "unknown".
const char* TypeName(Policies::Type p_type)
{
    const auto offer = std::ranges::find(kOffers, p_type, &Offer::type);
    return offer != std::end(kOffers) ? offer->typeName : "unknown";
}

} // namespace

// Needs a loaded map, because the year is read through it without a check. Call it again whenever
// the map or the rules change.
void Policies::InitializePolicies()
{
    const int year = GameData::GetInstance().map->Date.Year();
    // Without this a second call would append every policy again. Policies handed out earlier live
    // on through their shared pointers but are no longer the objects in the list, so compare by
    // type and not by pointer.
    policies.clear();
    for (const Offer& offer : kOffers) {
        if (IsAvailable(offer, year))
            policies.push_back(std::make_shared<Policy>(
                Policy{offer.type, offer.category, QString::fromLatin1(offer.name), offer.cost}));
    }
    // Stability keeps the table order among equal costs. In 1939 Magnetic mines (20) comes first,
    // followed by Efficient workers and Improved RADARs (30 each) in the order of their rows. The
    // projection reaches the cost through the shared pointer.
    std::ranges::stable_sort(policies, {}, &Policy::HighCommandPointsCost);
}

// Returns a reference to the kept list, whose contents are replaced by the next
// InitializePolicies, so do not hold iterators into it across that call.
const std::vector<std::shared_ptr<Policy>>& Policies::GetAllPolicies()
{
    // An empty list stands for one not built yet, so the first call has the same need for a loaded
    // map.
    if (policies.empty())
        InitializePolicies();
    return policies;
}

// Null does not only mean an invalid type: a real policy is also missing when its year or rule
// excludes it. Armoured_skirts, offered from 1943, gives null on a map of 1940. Callers must check
// the result.
std::shared_ptr<Policy> Policies::GetPolicy(Type p_type)
{
    const auto& table = GetAllPolicies();
    if (const auto found = std::ranges::find(table, p_type, &Policy::Type); found != table.end())
        return *found;
    qDebug() << "Returning null for requested policy:" << TypeName(p_type);
    return nullptr;
}

// Numbers outside the set are dropped silently. A negative one becomes a huge index in the cast
// and fails the same test. Adding a type twice changes nothing.
void PolicySet::Add(Policies::Type p_type)
{
    // A game file may hold any number as a type.
    if (const auto index = static_cast<size_t>(p_type); index < _bits.size())
        _bits.set(index);
}
