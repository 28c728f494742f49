/*
 * Checks that edits to units, tiles and countries outlive the program: a test edits through the
 * editors, calls Quit and then Restart, and looks at the base content as the mods have changed it.
 * Quit comes before Restart, because Restart drops what is loaded and reads the settings and mods
 * from their files. Units and tiles are looked up by name again after each load and not kept
 * across it. PristineHP gives the value to compare with when a change must be gone. Further tests
 * cover the question asked on closing and the order of the country list.
 */
#include "content/official_content.h"
#include "editor/content/content_editing.h"
#include "editor/content/content_fixture.h"
#include "editor/content/country_editor.h"
#include "editor/content/heroes_editor.h"
#include "editor/content/tile_editor.h"
#include "editor/content/unit_editor.h"
#include "localisation/localization_manager.h"
#include "menus/main_menu.h"
#include "model/display_texts.h"
#include "model/hero.h"
#include "model/player_settings.h"
#include "model/tile.h"
#include "model/unit.h"
#include "ui/confirmation.h"

#include "engine/files.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <algorithm>

#include <gmock/gmock.h>

using testing::Contains;
using testing::Not;

namespace {

// Row numbers as SetNumber takes them: row 15 of the unit editor ends up in MaxHP, and row 4 of
// the tile editor in MPCost.
constexpr int kHPRow = 15;
constexpr int kMovementCostRow = 4;

// Searches the live list, where the loaded mods have already made their changes. A unit that a mod
// has renamed is therefore found under its new name and gives null under the old one.
std::shared_ptr<Unit> BaseUnit(const QString& p_name)
{
    for (const auto& unit : OfficialUnits::GetInstance().ListOfficialUnits)
        if (unit->Name == p_name && unit->Country == "France")
            return unit;
    return nullptr;
}

std::shared_ptr<Tile> BaseTile(const QString& p_name)
{
    for (const auto& tile : OfficialTiles::GetInstance().ListOfOfficialTiles)
        if (tile->Name == p_name && tile->Season == "Summer")
            return tile;
    return nullptr;
}

// Reads OfficialUnitsORIGINAL and not the live list, so that no mod's change gets into the value.
// A unit that is not found gives -1.
int PristineHP(const QString& p_name)
{
    OfficialUnitsORIGINAL::Load();
    for (const auto& unit : OfficialUnitsORIGINAL::GetInstance().units)
        if (unit->Name == p_name && unit->Country == "France")
            return unit->MaxHP;
    return -1;
}

class KeptChanges : public ContentEditorTest {
protected:
    static UnitEditor& Units() { return *UnitEditor::instance; }
    static TileEditor& Tiles() { return *TileEditor::instance; }

    // Finds the mod by its position in modChoices; the unit changes that follow are recorded in
    // that mod.
    static void EditUnitsOf(const QString& p_mod)
    {
        Units().SetShown(true);
        Units().SelectModToEdit(int(Units().modChoices().indexOf(p_mod)));
    }

    // Leaves the menu as the player does, so that the enabled mods are in the settings file.
    static void Quit() { MainMenu::instance->CloseAllPanel(); }
};

// A value handed over by its field just before a command, in the same frame, is a change like any other.
TEST_F(KeptChanges, AValueTypedAndSavedAtOnceOutlivesARestart)
{
    LoadMods({"A"});
    EditUnitsOf("A");
    Units().SelectUnit(BaseUnit("Somua S35"));
    Frame();
    // No frame runs between the value and the save, so the save itself has to take up the pending
    // value.
    Units().SetNumber(kHPRow, "144");
    Units().SaveAll();
    EXPECT_EQ(LastToast(), LocalizationManager::Translate("info-units saved"));

    // Selected and typed in one frame, then another unit chosen before the save.
    Units().SelectUnit(BaseUnit("Char B1 bis"));
    Units().SetNumber(kHPRow, "133");
    // Moving to another row must neither lose the 133 nor give it to the unit selected now.
    Units().SelectUnitRow(0);
    Units().SaveAll();

    Tiles().SetShown(true);
    Tiles().SelectModToEdit(int(Tiles().modChoices().indexOf("A")));
    Tiles().SelectTile(BaseTile("Hill"));
    Tiles().SetNumber(kMovementCostRow, "9");
    // The tile was not saved by a command, so closing the panels has to write its change.
    Quit();

    Restart();
    EXPECT_EQ(BaseUnit("Somua S35")->MaxHP, 144);
    EXPECT_EQ(BaseUnit("Char B1 bis")->MaxHP, 133);
    EXPECT_EQ(BaseTile("Hill")->MPCost, 9);
}

// A mod finds its change of a base unit by the name that the unit was loaded with, so the new name comes back with
// the values, and a reset after the restart still finds the base unit.
TEST_F(KeptChanges, ARenamedBaseUnitKeepsItsNameAndValuesAfterARestart)
{
    const int pristine = PristineHP("Somua S35");
    LoadMods({"A"});
    EditUnitsOf("A");
    Units().SelectUnit(BaseUnit("Somua S35"));
    Frame();
    Units().SetUnitName("Somua Desert");
    Units().SetNumber(kHPRow, "144");
    Units().SaveAll();
    EXPECT_EQ(LastToast(), LocalizationManager::Translate("info-units saved"));
    Quit();

    Restart();
    EXPECT_EQ(BaseUnit("Somua S35"), nullptr);
    ASSERT_NE(BaseUnit("Somua Desert"), nullptr);
    EXPECT_EQ(BaseUnit("Somua Desert")->MaxHP, 144);
    // The new name and the new health make one entry in the mod, not two.
    EXPECT_EQ(Loaded("A")->modifiedBaseUnits->Units.size(), 1u);

    // Edited again, it stays one change; then reset, it is the base unit again for good.
    EditUnitsOf("A");
    Units().SelectUnit(BaseUnit("Somua Desert"));
    Frame();
    Units().SetNumber(kHPRow, "145");
    Frame();
    // A second entry would mean that the renamed unit was taken for a different base unit, and the
    // reset would then have two changes to undo.
    EXPECT_EQ(Loaded("A")->modifiedBaseUnits->Units.size(), 1u);
    ASSERT_TRUE(Units().canReset);
    Units().ResetUnitStats();
    EXPECT_EQ(Units().Selected()->Name, "Somua S35");
    Quit();

    // Shows that the reset reached the files: an entry left in the mod would bring back the new
    // name and the 145 here.
    Restart();
    ASSERT_NE(BaseUnit("Somua S35"), nullptr);
    EXPECT_EQ(BaseUnit("Somua S35")->MaxHP, pristine);
    EXPECT_EQ(BaseUnit("Somua Desert"), nullptr);
    EXPECT_TRUE(Loaded("A")->modifiedBaseUnits->Units.empty());
}

TEST_F(KeptChanges, AResetWithNoModChosenHoldsAfterARestart)
{
    const int pristine = PristineHP("Somua S35");
    LoadMods({"A", "B"});
    for (const QString mod : {"A", "B"}) {
        EditUnitsOf(mod);
        Units().SelectUnit(BaseUnit("Somua S35"));
        // A asks for 10 more than the base value and B for 20 more. Both change the same unit, and
        // B comes later in the order of the mods, so the restart must show pristine + 20.
        Units().SetNumber(kHPRow, QString::number(pristine + (mod == "A" ? 10 : 20)));
        Units().SaveAll();
    }
    Quit();
    Restart();
    ASSERT_EQ(BaseUnit("Somua S35")->MaxHP, pristine + 20);

    // Every start chooses no mod to edit.
    Units().SetShown(true);
    ASSERT_EQ(Units().modChoice(), 0);
    Units().SelectUnit(BaseUnit("Somua S35"));
    Frame();
    ASSERT_TRUE(Units().canReset);
    // With no mod chosen, the reset has to clear the entry in both mods. If one were left, the
    // next start would apply it again.
    Units().ResetUnitStats();
    EXPECT_EQ(Units().Selected()->MaxHP, pristine);
    Quit();

    Restart();
    EXPECT_EQ(BaseUnit("Somua S35")->MaxHP, pristine);
    EXPECT_TRUE(Loaded("A")->modifiedBaseUnits->Units.empty());
    EXPECT_TRUE(Loaded("B")->modifiedBaseUnits->Units.empty());
}

TEST_F(KeptChanges, NothingOfADeletedModComesBackInANewModOfItsName)
{
    const int pristine = PristineHP("Somua S35");
    LoadMods({"Desert Rats"});
    CountryEditor& countries = *CountryEditor::instance;
    countries.SetShown(true);
    countries.SelectModToEdit(1);
    countries.CreateNewCountry();
    countries.SetCountryName("Free Desert");
    countries.AddCountryToList();
    EditUnitsOf("Desert Rats");
    Units().SelectUnit(BaseUnit("Somua S35"));
    Units().SetNumber(kHPRow, QString::number(pristine + 5));
    Units().SaveAll();
    Quit();

    ModPanelGO& mods = *ModPanelGO::instance;
    mods.SetShown(true);
    mods.RefreshMods();
    // DeleteMod only asks, so the list does not change under the loop. The deletion happens with
    // the Yes that follows.
    for (int row = 0; mods.mods.Has(row); ++row)
        if (mods.mods[row].name == "Desert Rats")
            mods.DeleteMod(row);
    Confirmation::instance->Yes();
    // The country and the changed health must both be gone at once, before any restart.
    EXPECT_THAT(MenuState::listOfAllCountries, Not(Contains("Free Desert")));
    EXPECT_EQ(BaseUnit("Somua S35")->MaxHP, pristine);

    mods.SetModName("Desert Rats");
    mods.CreateMod();
    Quit();
    // Both editors are opened and the units saved with the new mod in place, so that anything
    // still held from the deleted one would have its chance to reach the new files. LoadMods then
    // reads those files.
    countries.SetShown(true);
    Units().SetShown(true);
    Units().SaveAll();
    Quit();

    LoadMods({"Desert Rats"});
    EXPECT_TRUE(Loaded("Desert Rats")->customCountries->ListOfCustomCountries.empty());
    EXPECT_TRUE(Loaded("Desert Rats")->modifiedBaseUnits->Units.empty());
    EXPECT_EQ(BaseUnit("Somua S35")->MaxHP, pristine);
}

TEST_F(KeptChanges, AResetWritesTheModsEvenWhenTheBaseFileCannotBeWritten)
{
    const int pristine = PristineHP("Somua S35");
    LoadMods({"A"});
    EXPECT_EQ(LastToast(), LocalizationManager::Translate("info-mods applied") + "A");
    EditUnitsOf("A");
    Units().SelectUnit(BaseUnit("Somua S35"));
    Units().SetNumber(kHPRow, QString::number(pristine + 10));
    Units().SaveAll();
    // A folder takes the place of the base file, so that writing to this path fails. It is removed
    // again at the end of the test.
    const QString base = Files::DataPath(OfficialUnits::kFileName);
    QFile::remove(base);
    QDir().mkpath(base);

    Units().ResetUnitStats();
    // Read from disk with no save and no Quit in between, so the reset itself must have written
    // the mod.
    EXPECT_TRUE(ModifiedBaseUnits::Read(ModifiedBaseUnits::StandardPath(Loaded("A")->installLocation))->Units.empty());
    QDir(base).removeRecursively();
}

TEST_F(KeptChanges, ClosingTheUnitEditorWithUnsavedChangesAsksToSaveThem)
{
    LoadMods({"A"});
    const QString file = ModifiedBaseUnits::StandardPath(Loaded("A")->installLocation);
    EditUnitsOf("A");
    Units().SelectUnit(BaseUnit("Somua S35"));
    Frame();
    Units().SetShown(false);
    EXPECT_FALSE(Confirmation::instance->IsShown()) << "nothing changed";

    EditUnitsOf("A");
    Units().SelectUnit(BaseUnit("Somua S35"));
    Units().SetNumber(kHPRow, "150");
    Units().SetShown(false);
    ASSERT_TRUE(Confirmation::instance->IsShown());
    Confirmation::instance->No();
    EXPECT_TRUE(ModifiedBaseUnits::Read(file)->Units.empty()) << "no writes nothing";

    EditUnitsOf("A");
    Units().SelectUnit(BaseUnit("Char B1 bis"));
    Units().SetNumber(kHPRow, "160");
    Units().SetShown(false);
    ASSERT_TRUE(Confirmation::instance->IsShown());
    Confirmation::instance->Yes();
    // Two entries, because No only skipped the writing: the Somua's 150 stayed in memory and is
    // saved together with the 160 of the Char B1 bis.
    EXPECT_EQ(ModifiedBaseUnits::Read(file)->Units.size(), 2u);
}

// The player reads the countries in his language and looks them up in its order, whatever the language of the
// system, also once he has chosen another language: a Czech list puts "Ch" after "H".
TEST_F(KeptChanges, CountriesAreListedByTheNameThatThePlayerReads)
{
    // A reference to the live list, which is put in a new order when the language changes;
    // position therefore searches the current order at each call.
    const auto& countries = MenuState::listOfAllCountries;
    ASSERT_GT(countries.size(), 3u);
    const auto position = [&](const char* p_country) {
        return std::ranges::find(countries, QString(p_country)) - countries.begin();
    };
    struct Case {
        GameLanguages language;
        const char* culture;
        const char* first;
        const char* then;
    };
    // The first three rows fail if the list is sorted by stored names, which puts Mongolia before
    // Nazi Germany and Croatia before Finland. In Czech, Finsko comes before Chorvatsko, since Ch
    // follows H. The last row goes back to English, so a list left in the order of an earlier
    // language fails there.
    const Case kCases[] = {
        {GameLanguages::EN, "en-US", "Nazi Germany", "Mongolia"},
        {GameLanguages::CZ, "cs-CZ", "Finland", "Croatia"},
        {GameLanguages::DE, "de-DE", "Nazi Germany", "Mongolia"},
        {GameLanguages::EN, "en-US", "Croatia", "Finland"},
    };
    for (const auto& [language, culture, first, then] : kCases) {
        PlayerSettings::GetInstance().SetLanguage(language);
        EXPECT_LT(position(first), position(then)) << first << " in " << culture;
        const QCollator collator{QLocale(QString::fromLatin1(culture))};
        // Begins at 2 because entry 0 is None, which stays in front and takes no part in the
        // sorting. The first pair compared is therefore entries 1 and 2.
        for (size_t index = 2; index < countries.size(); ++index)
            EXPECT_LE(collator.compare(StaticClass::GetLocalizedCountry(countries[index - 1]),
                                       StaticClass::GetLocalizedCountry(countries[index])),
                      0)
                << countries[index].toStdString() << " in " << culture;
    }
}

} // namespace
