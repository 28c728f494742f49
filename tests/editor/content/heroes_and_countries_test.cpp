/*
 * Drives the hero and country editors through their commands and checks the toasts, the mods'
 * lists in memory and the files on disk. A test loads its mods first, then opens an editor and
 * picks a mod, since a new hero or country goes to the mod picked. The loaded mods count from 1 in
 * that choice, and without a choice a country is refused. Closing an editor saves, which is why
 * the tests hide it before they look for the toast or read a file.
 */
#include "content/databases.h"
#include "editor/content/content_editing.h"
#include "editor/content/content_fixture.h"
#include "editor/content/country_editor.h"
#include "editor/content/heroes_editor.h"
#include "engine/files.h"
#include "localisation/localization_manager.h"
#include "model/hero.h"
#include "model/model_events.h"

#include <QFile>
#include <QFileInfo>
#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// Position among the form's kinds, as SetHeroType takes it. The filter counts one further: heroes
// made with kind 0 are listed under filter 1.
constexpr int kGround = 2;

class HeroesAndCountries : public ContentEditorTest {
protected:
    static HeroesEditor& Heroes() { return *HeroesEditor::instance; }
    static CountryEditor& Countries() { return *CountryEditor::instance; }

    // A name that is not in the list gives the list's size, one past the last valid position.
    static int CountryIndex(const QString& p_name)
    {
        return int(std::ranges::find(MenuState::listOfAllCountries, p_name) - MenuState::listOfAllCountries.begin());
    }

    // Hiding comes first so that the panel opens anew even when an earlier call left it shown.
    // Hiding also saves the heroes edited so far.
    static void EditHeroesOf(const QString& p_mod)
    {
        Heroes().SetShown(false);
        Heroes().SetShown(true);
        Heroes().SelectModToEdit(int(Heroes().modChoices().indexOf(p_mod)));
    }

    // The setters fill the form that CreateHero starts, and AddNewHero then checks it as a whole:
    // it either adds the hero to the mod being edited or shows a toast and adds nothing.
    static void NewHero(const QString& p_name, const QString& p_country, int p_kind, const QString& p_start,
                        const QString& p_stop)
    {
        Heroes().CreateHero();
        Heroes().SetHeroName(p_name);
        Heroes().SetHeroCountry(CountryIndex(p_country));
        Heroes().SetHeroType(p_kind);
        Heroes().SetHeroStartYear(p_start);
        Heroes().SetHeroStopYear(p_stop);
        Heroes().AddNewHero();
    }

    static void AddCountry(const QString& p_name)
    {
        Countries().CreateNewCountry();
        Countries().SetCountryName(p_name);
        Countries().AddCountryToList();
    }

    static QStringList HeroNames()
    {
        QStringList names;
        for (const auto& hero : Heroes().Listed())
            names.append(hero->Name);
        return names;
    }
};

TEST_F(HeroesAndCountries, HeroesAreCheckedFilteredAndRemovedOneByOne)
{
    LoadMods({"A", "B"});
    EditHeroesOf("A");
    // A stop year equal to the start year is refused, and so is the start year 0 in the next
    // attempt.
    NewHero("Rommel", "France", kGround, "1940", "1940");
    EXPECT_EQ(LastToast(), LocalizationManager::Translate("error-hero issue"));
    NewHero("Rommel", "France", kGround, "0", "1945");
    EXPECT_EQ(LastToast(), LocalizationManager::Translate("error-hero issue"));
    // This is the first Rommel to be accepted. The next one has another kind but the same name and
    // country, which is enough to count as the same hero.
    NewHero("Rommel", "France", kGround, "1939", "1945");
    NewHero("Rommel", "France", 0, "1939", "1945");
    EXPECT_EQ(LastToast(), LocalizationManager::Translate("error-hero already exist"));
    NewHero("Anne", "France", 0, "1939", "1945");
    NewHero("Jean", "France", 0, "1939", "1945");
    // A hero that is already the mod's is not added a second time.
    Heroes().SelectHero(Loaded("A")->moddedHeroes->heroes[0]);
    Heroes().AddNewHero();
    EXPECT_EQ(LastToast(), LocalizationManager::Translate("error-hero already exist"));
    EditHeroesOf("B");
    // Accepted, since this Rommel belongs to another mod and another country.
    NewHero("Rommel", "Nazi Germany", kGround, "1939", "1945");
    EXPECT_EQ(Loaded("A")->moddedHeroes->heroes.size(), 3u);
    EXPECT_EQ(Loaded("B")->moddedHeroes->heroes.size(), 1u);

    Heroes().SetCountryFilter(CountryIndex("France"));
    Heroes().SetKindFilter(1);
    // The search ignores case and looks inside the name, so AN finds both Anne and Jean.
    Heroes().SetSearch("AN");
    EXPECT_THAT(HeroNames(), ElementsAre("Anne", "Jean"));

    // Filling the form leaves a kind that no option names as it is; an empty year leaves the year.
    Loaded("A")->moddedHeroes->heroes[1]->Type = "Cavalry";
    Heroes().SelectHero(Loaded("A")->moddedHeroes->heroes[1]);
    EXPECT_EQ(Loaded("A")->moddedHeroes->heroes[1]->Type, "Cavalry");
    Heroes().SetHeroStartYear("");
    EXPECT_EQ(Loaded("A")->moddedHeroes->heroes[1]->YearStartAvailability, 1939);

    // The second mod's Rommel is the one selected, so it is the one that goes.
    Heroes().SelectHero(Loaded("B")->moddedHeroes->heroes[0]);
    Heroes().RemoveHero();
    EXPECT_TRUE(Loaded("B")->moddedHeroes->heroes.empty());
    EXPECT_EQ(Loaded("A")->moddedHeroes->heroes.size(), 3u);

    Heroes().SetShown(false);
    EXPECT_EQ(LastToast(), LocalizationManager::Translate("info-heroes saved"));
    // Reads the file afresh, so that the check covers what was written and not just the list in
    // memory.
    EXPECT_EQ(ModdedHeroes::Read(ModdedHeroes::StandardPath(Loaded("A")->installLocation))->heroes.size(), 3u);
}

TEST_F(HeroesAndCountries, ACountryNeedsAModAFreeNameAndOneThatCanBeAFolder)
{
    LoadMods({"A", "B"});
    Countries().SetShown(true);
    // No mod is picked yet, but the blank name is reported first.
    AddCountry("   ");
    EXPECT_EQ(LastToast(), LocalizationManager::Translate("error-empty country name"));
    AddCountry("Atlantis");
    EXPECT_EQ(LastToast(), LocalizationManager::Translate("error-no mod selected"));
    Countries().SelectModToEdit(1);
    // None of these can serve as a plain folder name: they hold a path separator, step up a
    // folder, use a device name that Windows reserves, or contain a control character. DEL and
    // U+0085 lie above the space, so a check for codes below 32 would let them through.
    for (const char* unsafe : {"../Escape", "A/B", "..", "NUL", "Tab\tbed", "Del\x7f", "Next\u0085line"}) {
        AddCountry(unsafe);
        EXPECT_EQ(LastToast(), LocalizationManager::Translate("error-country name")) << unsafe;
    }
    // Typing a name is no command and makes no click; adding it makes one.
    int clicks = 0;
    QObject listener;
    QObject::connect(&ModelEvents::Get(), &ModelEvents::UISoundRequested, &listener,
                     [&](const QString& p_sound) { clicks += p_sound == "Click"; });
    Countries().CreateNewCountry();
    for (const char* typed : {"A", "At", "Atl", "Atlantis"})
        Countries().SetCountryName(typed);
    Countries().AddCountryToList();
    EXPECT_EQ(clicks, 2) << "one for New, one for Add";
    // The handler counts into a local variable of this test, so it is cut off before the later
    // commands click.
    QObject::disconnect(&ModelEvents::Get(), nullptr, &listener, nullptr);
    // A name that the base content uses may be added to a mod, but Atlantis is then refused for B
    // because A has it. The lower case form counts as another name and goes into B, from where it
    // is removed further down.
    AddCountry("France");
    Countries().SelectModToEdit(2);
    AddCountry("Atlantis");
    EXPECT_EQ(LastToast(), LocalizationManager::Translate("error-country already exist"));
    AddCountry("atlantis");
    EXPECT_THAT(Loaded("A")->customCountries->ListOfCustomCountries, ElementsAre("Atlantis", "France"));
    const auto& all = MenuState::listOfAllCountries;
    EXPECT_EQ(all.front(), "None");
    const auto atlantis = std::ranges::find(all, "Atlantis");
    // Stops here if the name is absent, since the next two checks read the entries on either side
    // of it.
    ASSERT_NE(atlantis, all.end());
    EXPECT_LE(ContentEditing::NameCollator().compare(*(atlantis - 1), "Atlantis"), 0);
    EXPECT_GT(ContentEditing::NameCollator().compare(*(atlantis + 1), "Atlantis"), 0);

    // A new mod has folders for the countries that can be folders only.
    Loaded("A")->customCountries->ListOfCustomCountries.push_back("../Escape");
    // The unsafe name was put straight into the list, past the form's check. From Graphics/Units
    // it would lead to Graphics/Escape, the path that must not exist below.
    Countries().SaveAll();
    LoadMods({"A", "B", "C"});
    EXPECT_TRUE(QFileInfo(Files::DataPath("MODS/C/Graphics/Units/Atlantis")).isDir());
    EXPECT_FALSE(QFileInfo::exists(Files::DataPath("MODS/C/Graphics/Escape")));

    // The chosen entry goes, from its own mod; a name typed afterwards is looked for by name.
    Countries().SetShown(false);
    Countries().SetShown(true);
    Countries().SelectCountry(0);
    Countries().RemoveCountry();
    EXPECT_THAT(Loaded("A")->customCountries->ListOfCustomCountries, ElementsAre("France", "../Escape"));
    Countries().SelectCountry(0);
    // The typed name takes the place of the chosen entry, so it is B's atlantis that goes,
    // although entry 0 was selected just before.
    Countries().SetCountryName("atlantis");
    Countries().RemoveCountry();
    EXPECT_TRUE(Loaded("B")->customCountries->ListOfCustomCountries.empty());
    Countries().SetShown(false);
    EXPECT_EQ(LastToast(), LocalizationManager::Translate("info-countries saved"));
    // Closing also lets go of the mod that was picked for editing.
    EXPECT_EQ(MenuState::selecteMod, nullptr);
}

} // namespace

namespace {

TEST_F(HeroesAndCountries, AModWithoutAHeroFileGetsOneWhenItsHeroesAreSaved)
{
    LoadMods({"A"});
    const QString file = ModdedHeroes::StandardPath(Loaded("A")->installLocation);
    // Loading again after the removal gives the state under test, a loaded mod with no hero file.
    // LoadMods does not bring the file back, since CreateMod refuses a name that already exists.
    QFile::remove(file);
    LoadMods({"A"});
    EditHeroesOf("A");
    NewHero("Leclerc", "France", kGround, "1940", "1945");
    // Closing has to create the file and not just update one.
    Heroes().SetShown(false);
    EXPECT_EQ(LastToast(), LocalizationManager::Translate("info-heroes saved"));
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(ModdedHeroes::Read(file)->heroes.size(), 1u);
}

} // namespace
