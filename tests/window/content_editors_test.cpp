#include "content/databases.h"
#include "content/mod.h"
#include "content/mod_loader.h"
#include "engine/files.h"
#include "engine/scenes.h"
#include "menus/generator_panel.h"
#include "model/menu_state.h"
#include "model/player_settings.h"
#include "model/unit.h"
#include "support/window/window_test.h"
#include "ui/battle/store/store.h"

#include <QFileInfo>

namespace {

// As a new player would make a mod and play with it, by mouse alone.
class ContentEditorsWindow : public WindowTest {
protected:
    ContentEditorsWindow()
    {
        Resize(kTablet);
        Enter(SceneNames::kMainMenu);
        FastForward(1);
    }

    void Choose(const QString& p_dropdown, int p_option)
    {
        Click(p_dropdown);
        Click(p_dropdown + "." + QString::number(p_option));
    }

    void CloseToasts() { FastForward(3); }

    // From the editors' menu: a new mod, switched on and loaded.
    void MakeMod(const QString& p_name)
    {
        Click("openMods");
        Type("mods.name", p_name);
        Click("mods.create");
        Click("mod." + p_name);
        Click("mods.apply");
        ASSERT_TRUE(FastForwardUntil([&] { return StaticClass::FindModByName(p_name) != nullptr; }, 10));
        Click("mods.close");
    }

    // The first militia of the list, copied into a new unit of the mod being edited, of that country and name.
    void StartCopyOfMilitia(const QString& p_country, const QString& p_name)
    {
        Click("openUnitEditor");
        Choose("unitEditor.mod", 1);
        Type("unitEditor.search", "militia");
        Click("unitEditor.find");
        Click("entry.Militia");
        Click("unitEditor.copy");
        Click("unitEditor.new");
        Click("unitEditor.paste");
        const auto& countries = MenuState::listOfAllCountries;
        Choose("unitEditor.country", int(std::ranges::find(countries, p_country) - countries.begin()));
        Type("unitEditor.name", p_name);
        Press(Qt::Key_Return);
    }

    void AddAndSaveUnit()
    {
        Click("unitEditor.add");
        Click("unitEditor.save");
        Click("unitEditor.close");
        CloseToasts();
    }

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
    EXPECT_TRUE(QFileInfo::exists(CustomUnits::StandardPath(mod->installLocation)));

    Click("editorsBack");
    Click("play");
    Click("openScenarios");
    Click("file.Tutorial");
    FastForward(1);
    Click("side.0.player");
    Click("side.0.first");
    Click("scenarios.start");
    ASSERT_TRUE(FastForwardUntil([] { return Scenes::ActiveName() == SceneNames::kGame; }, 10));
    OpenStore();
    ASSERT_TRUE(IsVisible("store.unit.Desert Militia"));
    Click("store.unit.Desert Militia");
    Screenshot("store-made-in-editor");
}

TEST_F(ContentEditorsWindow, ANewCountryBuysTheUnitsOfItsMod)
{
    Click("editors");
    MakeMod("Free");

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
    MapGeneratorGO::instance->SelectCountryForPlayer(
        0, int(std::ranges::find(countries, "Free Desert") - countries.begin()));
    Click("generator.start");
    ASSERT_TRUE(FastForwardUntil([] { return Scenes::ActiveName() == SceneNames::kGame; }, 30));
    OpenStore();
    ASSERT_TRUE(IsVisible("store.unit.Desert Guard"));
    Screenshot("store-new-country");
}

} // namespace

namespace {

// The editors' entry makes the first section one longer, with Continue too; the second has the map editor.
TEST_F(ContentEditorsWindow, TheMenuWithContinueAndTheEditorsFitsAPhone)
{
    Files::WriteIfChanged(Files::DataPath("Saves/Earlier.sav"), "a save");
    Enter(SceneNames::kMainMenu);
    FastForward(1);
    ASSERT_TRUE(IsVisible("continue"));
    InspectAtEverySize("main-menu-continue");
    Click("play");
    InspectAtEverySize("play-menu");
}

} // namespace
