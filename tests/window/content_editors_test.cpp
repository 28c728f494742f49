/*
 * Walks through the mod, unit, tile, country and hero editors from the main menu and checks what
 * they leave in memory, on disk and in play. The fixture opens the menu, and its helpers cover the
 * steps that tests share: MakeMod comes first, then StartCopyOfMilitia leaves a unit open for
 * further edits, and AddAndSaveUnit finishes it. OpenStore is for the game scene, once a scenario
 * or a generated map has been started. Results are read from the loaded Mod objects, from the
 * files in the mod's folder or from the screen, depending on which of them the test is about.
 */
#include "content/databases.h"
#include "content/mod.h"
#include "content/mod_loader.h"
#include "content/official_content.h"
#include "engine/files.h"
#include "engine/scenes.h"
#include "menus/generator_panel.h"
#include "model/hero.h"
#include "model/menu_state.h"
#include "model/player_settings.h"
#include "model/tile.h"
#include "model/unit.h"
#include "support/window/window_test.h"
#include "ui/battle/store/store.h"

#include <QFileInfo>
#include <QImage>

namespace {

// As a new player would make a mod and play with it, by mouse alone.
class ContentEditorsWindow : public WindowTest {
protected:
    // Runs anew for each test, so each one starts at the main menu in a tablet-sized window.
    ContentEditorsWindow()
    {
        Resize(kTablet);
        Enter(SceneNames::kMainMenu);
        FastForward(1);
    }

    // Options count from 0, so an index into the list behind the dropdown can be passed as it is.
    void Choose(const QString& p_dropdown, int p_option)
    {
        Click(p_dropdown);
        Click(p_dropdown + "." + QString::number(p_option));
    }

    // Lets time run on until the toasts have gone, so none is left on screen when the next click
    // comes.
    void CloseToasts() { FastForward(3); }

    // From the editors' menu: a new mod, switched on and loaded.
    void MakeMod(const QString& p_name)
    {
        Click("openMods");
        Type("mods.name", p_name);
        Click("mods.create");
        // This click toggles the mod: here it switches the new one on, and the same click later
        // switches it off. Neither takes effect before mods.apply.
        Click("mod." + p_name);
        Click("mods.apply");
        // Applying loads the mods over some time, so the mod is waited for before the window is
        // closed.
        ASSERT_TRUE(FastForwardUntil([&] { return StaticClass::FindModByName(p_name) != nullptr; }, 10));
        Click("mods.close");
    }

    // The first militia of the list, copied into a new unit of the mod being edited, of that country and name.
    void StartCopyOfMilitia(const QString& p_country, const QString& p_name)
    {
        Click("openUnitEditor");
        // Option 1 is the mod just made, the only one there is; option 0 is not a mod of the test.
        Choose("unitEditor.mod", 1);
        Type("unitEditor.search", "militia");
        Click("unitEditor.find");
        Click("entry.Militia");
        // The copy is taken while Militia is open; New then opens a fresh unit for the paste, so
        // the Militia entry itself stays unchanged.
        Click("unitEditor.copy");
        Click("unitEditor.new");
        Click("unitEditor.paste");
        const auto& countries = MenuState::listOfAllCountries;
        // The country must already be in the list: for an unknown one the index would be the
        // list's size, an option that does not exist.
        Choose("unitEditor.country", int(std::ranges::find(countries, p_country) - countries.begin()));
        Type("unitEditor.name", p_name);
        // Return commits the name. The unit is not yet part of the mod, so callers can change more
        // before AddAndSaveUnit.
        Press(Qt::Key_Return);
    }

    void AddAndSaveUnit()
    {
        Click("unitEditor.add");
        Click("unitEditor.save");
        Click("unitEditor.close");
        CloseToasts();
    }

    // Expects the game scene to be active already; the battle has to be started before the store
    // can be opened.
    void OpenStore()
    {
        FastForward(2);
        Click("start.button");
        FastForward(2);
        Click("hud.store");
    }
};

TEST_F(ContentEditorsWindow, AModMadeInTheEditorsIsPlayed)
{
    Click("editors");
    MakeMod("Desert Rats");
    // The tutorial's side is American.
    StartCopyOfMilitia("USA", "Desert Militia");
    Type("txt-health points", "130");
    Press(Qt::Key_Return);
    AddAndSaveUnit();
    const std::shared_ptr<Mod> mod = StaticClass::FindModByName("Desert Rats");
    ASSERT_EQ(mod->customUnits->ListOfCustomUnits.size(), 1u);
    EXPECT_EQ(mod->customUnits->ListOfCustomUnits[0]->MaxHP, 130);
    // The list in memory would hold the unit even if saving had failed, so the file is checked
    // too.
    EXPECT_TRUE(QFileInfo::exists(CustomUnits::StandardPath(mod->installLocation)));

    Click("editorsBack");
    Click("play");
    Click("openScenarios");
    Click("file.Tutorial");
    FastForward(1);
    // Side 0 is given to the player and made the first to move, so that the store opened later is
    // this side's.
    Click("side.0.player");
    Click("side.0.first");
    Click("scenarios.start");
    ASSERT_TRUE(FastForwardUntil([] { return Scenes::ActiveName() == SceneNames::kGame; }, 10));
    OpenStore();
    // The store offers the unit because its country is that of the side being played.
    ASSERT_TRUE(IsVisible("store.unit.Desert Militia"));
    Click("store.unit.Desert Militia");
    Screenshot("store-made-in-editor");
}

// The buttons never take the keyboard: the field being typed in must hand over its text all the same.
TEST_F(ContentEditorsWindow, AValueTypedAndSavedAtOnceIsWritten)
{
    Click("editors");
    MakeMod("Desert Rats");
    const QString folder = StaticClass::FindModByName("Desert Rats")->installLocation;
    Click("openUnitEditor");
    Choose("unitEditor.mod", 1);
    Type("unitEditor.search", "somua");
    Click("unitEditor.find");
    Click("entry.Somua S35");
    FastForward(0.1);
    // No Return follows: the text is still being typed when save is clicked.
    Type("txt-health points", "144");
    Click("unitEditor.save");
    // Read back from disk, since the value in memory would not show that it was written in time.
    const auto written = ModifiedBaseUnits::Read(ModifiedBaseUnits::StandardPath(folder));
    ASSERT_EQ(written->Units.size(), 1u);
    EXPECT_EQ(written->Units[0]->Name, "Somua S35");
    EXPECT_EQ(written->Units[0]->MaxHP, 144);
    Click("unitEditor.close");
    CloseToasts();

    Click("openTileEditor");
    Choose("tileEditor.mod", 1);
    Type("tileEditor.search", "hill");
    Click("tileEditor.find");
    Click("entry.Hill");
    FastForward(0.1);
    Type("txt-tile mp cost", "9");
    // Here not even save is clicked: closing the editor alone must take over the 9 and write the
    // file.
    Click("tileEditor.close");
    const auto tiles = ModifiedBaseTiles::Read(ModifiedBaseTiles::StandardPath(folder));
    ASSERT_EQ(tiles->tiles.size(), 1u);
    EXPECT_EQ(tiles->tiles.begin()->second->MPCost, 9);
}

TEST_F(ContentEditorsWindow, ABaseChangeIsResetThenTheModIsSwitchedOffAndDeleted)
{
    Click("editors");
    MakeMod("Desert Rats");
    const std::shared_ptr<Mod> mod = StaticClass::FindModByName("Desert Rats");
    // Searches the official list anew on each call, so it also sees a unit object that was put in
    // place of an earlier one. It returns null if the unit is missing.
    const auto somua = [] {
        for (const auto& unit : OfficialUnits::GetInstance().ListOfficialUnits)
            if (unit->Name == "Somua S35" && unit->Country == "France")
                return unit;
        return std::shared_ptr<Unit>();
    };
    // Noted before any edit, as the value that both kinds of reset must bring back.
    const int pristine = somua()->MaxHP;
    const auto changeHealth = [&] {
        Type("unitEditor.search", "somua");
        Click("unitEditor.find");
        Click("entry.Somua S35");
        FastForward(0.1);
        // Relative to the official value, so it is a change whatever that value is: 100 would
        // become 111.
        Type("txt-health points", QString::number(pristine + 11));
        Press(Qt::Key_Return);
        FastForward(0.1);
    };

    Click("openUnitEditor");
    Choose("unitEditor.mod", 1);
    changeHealth();
    ASSERT_EQ(mod->modifiedBaseUnits->Units.size(), 1u);
    // The first round resets the one open unit; the official value returns and the mod no longer
    // lists the unit as modified.
    Click("unitEditor.reset");
    FastForward(0.1);
    EXPECT_EQ(somua()->MaxHP, pristine);
    EXPECT_TRUE(mod->modifiedBaseUnits->Units.empty());

    // Changed a second time, so that resetting everything has something to undo.
    changeHealth();
    ASSERT_EQ(somua()->MaxHP, pristine + 11);
    ASSERT_EQ(mod->modifiedBaseUnits->Units.size(), 1u);
    // Done with by Return, the field shows what is stored, and leaving it keeps that.
    EXPECT_EQ(TextOf("txt-health points"), QString::number(pristine + 11));
    Click("unitEditor.save");
    FastForward(0.1);
    EXPECT_EQ(somua()->MaxHP, pristine + 11);
    Click("unitEditor.close");
    CloseToasts();
    Click("openUnitEditor");
    // Pressed in a freshly opened editor with no unit chosen, and it acts only after the
    // confirmation.
    Click("unitEditor.resetAll");
    FastForward(0.5);
    Click("confirmation.yes");
    EXPECT_EQ(somua()->MaxHP, pristine);
    EXPECT_TRUE(mod->modifiedBaseUnits->Units.empty());
    Click("unitEditor.close");
    CloseToasts();

    Click("openMods");
    FastForward(1);
    Click("mod.Desert Rats");
    Click("mods.apply");
    ASSERT_TRUE(FastForwardUntil([] { return StaticClass::hasLoadedAllMods; }, 10));
    // Switched off, the mod is no longer loaded, though it is still listed and can be deleted.
    EXPECT_EQ(StaticClass::FindModByName("Desert Rats"), nullptr);
    Click("mod.delete.Desert Rats");
    FastForward(0.5);
    Click("confirmation.yes");
    FastForward(1);
    // The shared pointer taken at the start keeps the Mod object alive, so its folder can still be
    // asked for after the deletion.
    EXPECT_FALSE(QFileInfo::exists(mod->installLocation));
    EXPECT_FALSE(IsVisible("mod.Desert Rats"));
    EXPECT_TRUE(PlayerSettings::GetInstance().ListOfMods.empty());
}

TEST_F(ContentEditorsWindow, ANewCountryBuysTheUnitsOfItsMod)
{
    Click("editors");
    MakeMod("Free");

    // The country comes before the unit, whose country dropdown must already offer it.
    Click("openCountryEditor");
    Choose("countryEditor.mod", 1);
    Click("countryEditor.new");
    Type("countryEditor.name", "Free Desert");
    Click("countryEditor.add");
    Click("countryEditor.close");
    CloseToasts();

    StartCopyOfMilitia("Free Desert", "Desert Guard");
    AddAndSaveUnit();

    // The generator's sides take any country of the list, the mods' own among them.
    Click("editorsBack");
    Click("play");
    Click("openGenerator");
    const auto& countries = MenuState::listOfAllCountries;
    // Chosen through the panel's own method rather than by clicks; player 0 gets the mod's
    // country.
    MapGeneratorGO::instance->SelectCountryForPlayer(
        0, int(std::ranges::find(countries, "Free Desert") - countries.begin()));
    Click("generator.start");
    // Allows more time than a ready-made scenario gets, as the map has to be generated first.
    ASSERT_TRUE(FastForwardUntil([] { return Scenes::ActiveName() == SceneNames::kGame; }, 30));
    OpenStore();
    ASSERT_TRUE(IsVisible("store.unit.Desert Guard"));
    Screenshot("store-new-country");
}

// What the walk leaves in a mod, by every editor, is there again after the game starts anew.
TEST_F(ContentEditorsWindow, EveryEditorsChangeOutlastsARestart)
{
    Click("editors");
    MakeMod("Desert Rats");
    const QString folder = StaticClass::FindModByName("Desert Rats")->installLocation;
    Click("openMods");
    Click("mod.location.Desert Rats");
    // Nothing but the mod's own folder may have been opened by the location button.
    EXPECT_EQ(OpenedPaths(), QStringList{folder});
    Click("mods.close");

    Click("openCountryEditor");
    Choose("countryEditor.mod", 1);
    Click("countryEditor.new");
    Type("countryEditor.name", "Free Desert");
    Click("countryEditor.add");
    Click("countryEditor.close");
    CloseToasts();

    // A picture that the player put in the mod's folder, chosen in the file dialog.
    const QString pictures = Files::Child(Files::Child(folder, ModFolders::kGraphics), ModFolders::kUnits);
    Files::MakeFolder(pictures);
    QImage sand(64, 64, QImage::Format_RGB32);
    sand.fill(QColor(210, 180, 120));
    ASSERT_TRUE(sand.save(Files::Child(pictures, "sand.png")));
    StartCopyOfMilitia("Free Desert", "Desert Guard");
    Type("txt-health points", "130");
    Press(Qt::Key_Return);
    // These two toggles and the target filter are looked for again after the restart.
    Click("tggl-can carry drop tank");
    Click("tggl-commander");
    Click("FilterInfantry");
    Click("unitEditor.picture");
    FastForward(0.5);
    // The file dialog's entries are found by their text, unlike the game's own controls, which are
    // found by name.
    Click(CentreOfText("sand.png"));
    Click(CentreOfText("Select"));
    FastForward(0.5);
    Screenshot("unit-editor-walk");
    // The chosen sand.png must have been copied to a folder named after the country, in a file
    // named after the unit.
    const QString picture = Files::Child(Files::Child(pictures, "Free Desert"), "Desert Guard.png");
    EXPECT_TRUE(QFileInfo::exists(picture));
    AddAndSaveUnit();

    Click("openTileEditor");
    Choose("tileEditor.mod", 1);
    Click("tileEditor.new");
    Type("tileEditor.name", "Oasis");
    Press(Qt::Key_Return);
    Choose("tileEditor.type", 0);
    Choose("tileEditor.category", 0);
    Type("txt-tile mp cost", "2");
    Press(Qt::Key_Return);
    Click("tileEditor.add");
    CloseToasts();
    Type("tileEditor.search", "hill");
    Click("tileEditor.find");
    Click("entry.Hill");
    FastForward(0.1);
    Type("txt-tile mp cost", "9");
    Press(Qt::Key_Return);
    FastForward(0.1);
    QString hillSeason;
    // Hill can exist once per season, so the one that was edited is recognised by its new cost of
    // 9 and its season remembered.
    for (const auto& tile : OfficialTiles::GetInstance().ListOfOfficialTiles)
        if (tile->Name == "Hill" && tile->MPCost == 9)
            hillSeason = tile->Season;
    // The check after the restart finds the tile by this season and would have nothing to go by
    // without it.
    ASSERT_FALSE(hillSeason.isEmpty());
    Click("tileEditor.save");
    Screenshot("tile-editor-walk");
    Click("tileEditor.close");
    CloseToasts();

    // Refers to the static list itself, so after the restart it shows the list as filled again.
    const auto& countries = MenuState::listOfAllCountries;
    Click("openHeroesEditor");
    Choose("heroesEditor.mod", 1);
    Click("heroesEditor.new");
    Type("heroesEditor.name", "Koenig");
    Press(Qt::Key_Return);
    Choose("heroesEditor.country", int(std::ranges::find(countries, "Free Desert") - countries.begin()));
    // Kind 2 is the one stored as Ground, which is checked after the restart.
    Choose("heroesEditor.kind", 2);
    Type("heroesEditor.start", "1940");
    Press(Qt::Key_Return);
    Type("heroesEditor.stop", "1943");
    Press(Qt::Key_Return);
    Click("heroesEditor.add");
    Click("heroesEditor.save");
    Screenshot("heroes-editor-walk");
    Click("heroesEditor.close");
    CloseToasts();

    // As the program would start again: nothing in memory, the settings and the mod read from disk.
    StaticClass::ResetContent();
    MenuState::ResetMenuState();
    Enter(SceneNames::kMainMenu);
    ASSERT_TRUE(FastForwardUntil([] { return StaticClass::hasLoadedAllMods; }, 30));
    // Looked up again, because an object from before the reset would prove nothing about the
    // files.
    const std::shared_ptr<Mod> mod = StaticClass::FindModByName("Desert Rats");
    ASSERT_NE(mod, nullptr);
    ASSERT_EQ(mod->customUnits->ListOfCustomUnits.size(), 1u);
    const Unit& unit = *mod->customUnits->ListOfCustomUnits[0];
    EXPECT_EQ(unit.Name, "Desert Guard");
    EXPECT_EQ(unit.Country, "Free Desert");
    EXPECT_EQ(unit.MaxHP, 130);
    EXPECT_TRUE(unit.CanCarryDropTank && unit.IsCommander);
    EXPECT_EQ(unit.CommanderTargets, "FilterInfantry");
    // The picture is filed under country and name joined by a space, hence Desert twice.
    EXPECT_EQ(MenuState::moddedUnitsGraphics.Find("Free Desert Desert Guard"), picture);
    ASSERT_EQ(mod->customTiles->ListOfCustomTiles.size(), 1u);
    EXPECT_EQ(mod->customTiles->ListOfCustomTiles[0]->Name, "Oasis");
    EXPECT_EQ(mod->customTiles->ListOfCustomTiles[0]->MPCost, 2);
    for (const auto& tile : OfficialTiles::GetInstance().ListOfOfficialTiles) {
        if (tile->Name == "Hill" && tile->Season == hillSeason) {
            EXPECT_EQ(tile->MPCost, 9);
        }
    }
    EXPECT_NE(std::ranges::find(countries, "Free Desert"), countries.end());
    ASSERT_EQ(mod->moddedHeroes->heroes.size(), 1u);
    const Hero& hero = *mod->moddedHeroes->heroes[0];
    EXPECT_EQ(hero.Name, "Koenig");
    EXPECT_EQ(hero.Country, "Free Desert");
    EXPECT_EQ(hero.Type, "Ground");
    EXPECT_EQ(hero.YearStartAvailability, 1940);
    EXPECT_EQ(hero.YearStopAvailability, 1943);

    // And the editors show it so.
    Click("editors");
    Click("openUnitEditor");
    Choose("unitEditor.mod", 1);
    Type("unitEditor.search", "desert guard");
    Click("unitEditor.find");
    Click("entry.Desert Guard");
    FastForward(0.1);
    EXPECT_EQ(TextOf("txt-health points"), "130");
    Screenshot("unit-editor-after-restart");
}

} // namespace

namespace {

// The editors' entry makes the first section one longer, with Continue too; the second has the map editor.
TEST_F(ContentEditorsWindow, TheMenuWithContinueAndTheEditorsFitsAPhone)
{
    // A save has to exist before the menu is entered again, or Continue would not show; the file's
    // text is no real save, so its presence is enough.
    Files::WriteIfChanged(Files::DataPath("Saves/Earlier.sav"), "a save");
    Enter(SceneNames::kMainMenu);
    FastForward(1);
    ASSERT_TRUE(IsVisible("continue"));
    InspectAtEverySize("main-menu-continue");
    Click("play");
    InspectAtEverySize("play-menu");
}

} // namespace
