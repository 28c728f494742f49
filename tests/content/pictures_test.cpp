/*
 * Checks that pictures which are asked for by name are really built in. One test derives the names
 * from the table of countries, the other goes through fixed families and through folders that must
 * hold an exact number. Both use ExpectPictures, which reports each missing name by itself and
 * carries on.
 */
#include "engine/built_in.h"
#include "engine/table.h"
#include "model/policies.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The prefix is put before each name as it stands, so it has to bring its own slash or space:
// "Units/France/Counter " and "navy" give "Units/France/Counter navy". Spaces after a comma would
// become part of the name.
void ExpectPictures(const QString& p_prefix, const QString& p_names)
{
    for (const QString& name : p_names.split(u','))
        EXPECT_TRUE(BuiltIn::HasPicture(p_prefix + name)) << qPrintable(p_prefix + name);
}

TEST(BuiltInPictures, EveryCountryHasItsFlagCountersAndOwnColour)
{
    QSet<QString> colours;
    for (const Table::Row& country : Table::Read(BuiltIn::Path("tables/countries.txt"))) {
        colours.insert(country.Text("Colour"));
        ExpectPictures("Flags/", country.Text("Name"));
        ExpectPictures("Units/" + country.Text("Name") + "/Counter ",
                       "full round,full square,navy,CAS,Fighter,Bomber,marines,ground,engineers,paratroopers,recon,"
                       "infantry");
    }
    // Two countries with the same colour would leave the set smaller than 47.
    EXPECT_EQ(colours.size(), 47);
}

TEST(BuiltInPictures, EveryFamilyIsComplete)
{
    const QString filters = "FilterInfantry,FilterTank,FilterArtillery,FilterAntitank,FilterAA,FilterFighter,"
                            "FilterCAS,FilterBomber,FilterBoat,FilterBuilding";
    const std::pair<QString, QString> families[] = {
        {"Filter types/", filters + ",Mine"},
        {"UI/Store headers/WWII/Generic/", filters},
        {"Flags/", "Null,Major VP,Secondary VP,Normal VP"},
        {"UI/", "Wallpaper,App icon,Emblem"},
        {"UI/Ranks/", "1,2,3,4,5,Outline/2,Outline/3,Outline/4,Outline/5"},
        {"UI/Hero icons/", "Japan,Axis,Allies,Communism,Neutral"},
        {"UI/Political units/", "SS,Censored SS,Guards"},
        {"Heroes/Generic/", "Air/Air generic,Boat/Boat generic,Ground/Ground generic"},
        {"UI/Two units indicator/", "Own air,Own ground,Ally air,Ally ground,Enemy air,Enemy ground,Neutral air,"
                                    "Neutral ground"},
        {"Prefabs/Buildings icons/", "Village,Town,City,Bridge,Airport,Factory,Refinery,Small Harbour,Big Harbour,"
                                     "Bridge destroyed,Airport destroyed,Factory destroyed,Refinery destroyed,"
                                     "Harbour destroyed"},
        {"Store/", "Box core,Box normal,HP box core,HP box normal"},
    };
    for (const auto& [prefix, names] : families)
        ExpectPictures(prefix, names);

    // The counts are exact, so a picture too many fails as well as one too few.
    const std::pair<const char*, int> counts[] = {
        {"Units/NATO", 51}, {"UI/Policies", Policies::kTypeCount}, {"Clouds", 51}, {"UI/Store headers", 160}};
    for (const auto& [folder, count] : counts)
        EXPECT_EQ(BuiltIn::ListPictures(folder).size(), count) << folder;

    // These are looked up as plain files with their endings, unlike the pictures above, which are
    // named without one.
    for (const QString file : {"Thumbnail.jpg", "READ ME.rtf", "NATO template.jpg"})
        EXPECT_TRUE(QFile::exists(BuiltIn::Path("Modding/" + file))) << qPrintable(file);
}

} // namespace
