/*
 * Looks up the built-in heroes of a country in a table, with one entry point for each branch.
 */
#include "content/hero_names.h"

#include "engine/built_in.h"
#include "engine/table.h"

namespace {

std::vector<QString> HeroNames(const QString& p_branch, const QString& p_country)
{
    // Read at the first call and kept for the rest of the run.
    static const Table heroes = Table::Read(BuiltIn::Path("tables/heroes.txt"));
    for (const Table::Row& row : heroes) {
        // The first row that matches both country and branch decides; later ones are not looked
        // at.
        if (row.Text("Country") == p_country && row.Text("Branch") == p_branch) {
            const QStringList names = row.List("Names");
            return {names.begin(), names.end()};
        }
    }
    return {};
}

} // namespace

std::vector<QString> AirHeroes::PopulateAirHeroes(const QString& p_country)
{
    return HeroNames("Air", p_country);
}

std::vector<QString> BoatHeroes::PopulateAirHeroes(const QString& p_country)
{
    return HeroNames("Naval", p_country);
}

std::vector<QString> GroundHeroes::PopulateAirHeroes(const QString& p_country)
{
    return HeroNames("Ground", p_country);
}
