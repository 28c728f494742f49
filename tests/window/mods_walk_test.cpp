/*
 * Plays a mod's whole life through the game's own windows: it is made, given a tank copied from a
 * base tank, used in a battle, partly reset, deleted and made again under the same name. The one
 * enabled test does the first part and then starts this same executable three times, once for each
 * DISABLED_ test. Every such start shares only the data folder, so what it finds there must have
 * been written to disk and read back. The starts must run in their order, as each builds on what
 * the one before left in the folder.
 */
#include "content/databases.h"
#include "content/mod.h"
#include "content/mod_loader.h"
#include "content/official_content.h"
#include "editor/content/unit_editor.h"
#include "engine/files.h"
#include "engine/scenes.h"
#include "localisation/localization_manager.h"
#include "model/game_data.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/turn_state.h"
#include "model/unit.h"
#include "support/window/window_test.h"
#include "ui/battle/store/store.h"
#include "ui/toasts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

// The data folder that each later start of the game is handed, as the player's own folder is kept between two runs.
constexpr char kHomeVariable[] = "SALIENT_MODS_WALK_HOME";
constexpr char kModName[] = "Desert Rats";
constexpr char kBaseTank[] = "Somua S35";
constexpr char kOwnTank[] = "Somua Desert";
constexpr int kOwnHealth = 150;
constexpr int kOwnCost = 250;
// Unlike kOwnHealth, 144 against 150, so a value saved to the wrong one of the two tanks is
// noticed. It must also differ from the unchanged tank's health, or the reset would prove nothing.
constexpr int kBaseHealth = 144;
constexpr double kLoadSeconds = 30;
// Ten minutes for a whole later start, from launching the process to its exit.
constexpr int kStartMilliseconds = 600'000;

// A player who makes a mod by mouse, with the game started anew, as a program of its own, between the steps.
class ModsWalk : public WindowTest {
protected:
    // The variable is unset in the first process, which keeps the folder it already has. In a
    // later start XDG_DATA_HOME must be set before the main menu is entered, since the mods are
    // loaded from there. A constructor cannot use ASSERT_TRUE, so a load that takes too long is
    // recorded as a failure and the test body still runs.
    ModsWalk()
    {
        Resize(kTablet);
        const QString home = qEnvironmentVariable(kHomeVariable);
        if (!home.isEmpty())
            qputenv("XDG_DATA_HOME", home.toLocal8Bit());
        Enter(SceneNames::kMainMenu);
        EXPECT_TRUE(FastForwardUntil([] { return StaticClass::hasLoadedAllMods; }, kLoadSeconds));
        FastForward(1);
    }

    // Options carry the dropdown's name and their index: option 1 of unitEditor.mod is
    // unitEditor.mod.1. In that dropdown 0 stands for no mod.
    void Choose(const QString& p_dropdown, int p_option)
    {
        Click(p_dropdown);
        Click(p_dropdown + "." + QString::number(p_option));
    }

    // Nothing is clicked; three seconds pass so that the toasts go by themselves.
    void CloseToasts() { FastForward(3); }

    // Row 0 is the newest. With no rows the result is an empty string, so a comparison fails
    // instead of reading past the list.
    static QString NewestToast() { return Toasts::instance->rows.Count() ? Toasts::instance->rows[0].text : QString(); }

    // The game again, in a process of its own on this data folder, as far as the named step goes.
    static void StartAgain(const char* p_step)
    {
        QProcess game;
        game.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // On Linux this location is XDG_DATA_HOME itself, so the path can go back into that
        // variable unchanged in the constructor.
        environment.insert(kHomeVariable, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
        game.setProcessEnvironment(environment);
        // GoogleTest skips DISABLED_ tests unless told otherwise, which keeps the later steps out
        // of an ordinary run. The step SecondStartBuysTheTank becomes the filter
        // ModsWalk.DISABLED_SecondStartBuysTheTank.
        game.start(QCoreApplication::applicationFilePath(),
                   {"--gtest_also_run_disabled_tests", QString("--gtest_filter=ModsWalk.DISABLED_") + p_step});
        // False on a timeout and also when the process could not start. The assertion leaves only
        // this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(game.waitForFinished(kStartMilliseconds)) << p_step;
        const QString log = QString::fromUtf8(game.readAll());
        EXPECT_EQ(game.exitCode(), 0) << p_step << ":\n" << qPrintable(log.right(6000));
        // The exit code alone is not enough: a filter that matches no test also ends with 0. This
        // line catches a step whose name no longer fits its test.
        EXPECT_TRUE(log.contains("[  PASSED  ] 1 test")) << p_step << ":\n" << qPrintable(log.right(6000));
    }

    // Looks in the list the running game uses, where a mod's changes to the tank show. Null when
    // no unit has both the name and the country.
    static std::shared_ptr<Unit> BaseTank()
    {
        for (const auto& unit : OfficialUnits::GetInstance().ListOfficialUnits)
            if (unit->Name == kBaseTank && unit->Country == "France")
                return unit;
        return nullptr;
    }

    // Reads a separate set of the official units, which mods do not alter, and so gives the value
    // that a reset must bring back. The -1 for a missing tank makes the comparisons fail.
    static int PristineHealth()
    {
        OfficialUnitsORIGINAL::Load();
        for (const auto& unit : OfficialUnitsORIGINAL::GetInstance().units)
            if (unit->Name == kBaseTank && unit->Country == "France")
                return unit->MaxHP;
        return -1;
    }

    void OpenUnitEditor()
    {
        Click("editors");
        Click("openUnitEditor");
        ASSERT_TRUE(IsVisible("unitEditor"));
    }

    // Typing is not enough; the list is searched on the click. The search "somua" is expected to
    // find both Somua S35 and Somua Desert.
    void Find(const QString& p_search)
    {
        Type("unitEditor.search", p_search);
        Click("unitEditor.find");
    }

    // The unit of the list, and what its health field shows once it is selected.
    QString HealthOf(const QString& p_unit)
    {
        // The entry must already be listed, so Find comes first. The click also leaves the unit
        // selected, which the reset in the third start relies on.
        Click("entry." + p_unit);
        FastForward(0.1);
        return TextOf("txt-health points");
    }
};

TEST_F(ModsWalk, AModsOwnTankIsSavedBoughtResetAndForgottenAcrossStarts)
{
    Click("editors");
    Click("openMods");
    Type("mods.name", kModName);
    Click("mods.create");
    Click(QString("mod.") + kModName);
    Click("mods.apply");
    ASSERT_TRUE(FastForwardUntil([] { return StaticClass::FindModByName(kModName) != nullptr; }, kLoadSeconds));
    FastForward(0.2);
    // Applying says what is now in use.
    const QString applied = LocalizationManager::Translate("info-mods applied") + kModName;
    EXPECT_EQ(NewestToast(), applied);
    EXPECT_TRUE(VisibleTexts().contains(applied)) << qPrintable(VisibleTexts().join(" | "));
    Screenshot("mods-walk-applied");
    Click("mods.close");
    CloseToasts();

    // A tank of the mod's own, copied from a base tank; both changed and saved at once, without Return.
    Click("openUnitEditor");
    // The new mod is the only one, so it is option 1. Without this choice the changes below would
    // belong to no mod.
    Choose("unitEditor.mod", 1);
    Find("somua");
    Click(QString("entry.") + kBaseTank);
    // Resting on the commands tells how a unit of one's own is made.
    for (const auto& [command, key] : {std::pair("unitEditor.copy", "tooltip-unit editor copy"),
                                       std::pair("unitEditor.add", "tooltip-unit editor add")}) {
        Hover(command);
        Wait(1500);
        EXPECT_TRUE(VisibleTexts().contains(LocalizationManager::Translate(key))) << command;
    }
    // On a phone the commands show their icons alone, and the tooltip names the command first.
    Resize(kPhone);
    Hover("unitEditor.copy");
    Wait(1500);
    EXPECT_TRUE(VisibleTexts().contains(LocalizationManager::Translate("btn-copy") + '\n' +
                                        LocalizationManager::Translate("tooltip-unit editor copy")))
        << qPrintable(VisibleTexts().join(" | "));
    Screenshot("mods-walk-copy-tooltip");
    Resize(kTablet);
    // The copy is taken while the base tank is still selected, before a new unit is begun for the
    // paste to fill. The country is never typed: France comes with the copy, as checked below.
    Click("unitEditor.copy");
    Click("unitEditor.new");
    Hover("unitEditor.paste");
    Wait(1500);
    EXPECT_TRUE(VisibleTexts().contains(LocalizationManager::Translate("tooltip-unit editor paste")))
        << qPrintable(VisibleTexts().join(" | "));
    Click("unitEditor.paste");
    Type("unitEditor.name", kOwnTank);
    Press(Qt::Key_Return);
    Click("unitEditor.add");
    const std::shared_ptr<Mod> mod = StaticClass::FindModByName(kModName);
    // Fatal, because the next lines read element 0.
    ASSERT_EQ(mod->customUnits->ListOfCustomUnits.size(), 1u);
    EXPECT_EQ(mod->customUnits->ListOfCustomUnits[0]->Name, kOwnTank);
    EXPECT_EQ(mod->customUnits->ListOfCustomUnits[0]->Country, "France");
    ASSERT_TRUE(BaseTank());
    EXPECT_EQ(BaseTank()->MaxHP, PristineHealth()) << "the copy leaves the base tank as it was";

    Find("somua");
    Click(QString("entry.") + kOwnTank);
    FastForward(0.1);
    // Within the funds that France starts its battle with.
    Type("txt-cost override", QString::number(kOwnCost));
    Press(Qt::Key_Return);
    // No Return follows, so the save itself must take up the text still in the field.
    Type("txt-health points", QString::number(kOwnHealth));
    Click("unitEditor.save");
    FastForward(0.1);
    Click(QString("entry.") + kBaseTank);
    FastForward(0.1);
    // A change to a base tank is kept in the mod's modifiedBaseUnits, apart from its customUnits.
    Type("txt-health points", QString::number(kBaseHealth));
    Click("unitEditor.save");
    FastForward(0.1);
    EXPECT_EQ(NewestToast(), LocalizationManager::Translate("info-units saved"));
    Screenshot("mods-walk-saved");
    Click("unitEditor.close");
    CloseToasts();

    // A step that fails its own checks is only recorded here, and the next one still runs; a
    // timeout ends the test.
    ASSERT_NO_FATAL_FAILURE(StartAgain("SecondStartBuysTheTank"));
    ASSERT_NO_FATAL_FAILURE(StartAgain("ThirdStartResetsTheBaseTankWithNoModChosen"));
    ASSERT_NO_FATAL_FAILURE(StartAgain("FourthStartKeepsTheResetAndANewModOfTheNameIsEmpty"));
}

TEST_F(ModsWalk, DISABLED_SecondStartBuysTheTank)
{
    // Nothing is applied in this process: the mod is in use because the earlier start left it so.
    ASSERT_NE(StaticClass::FindModByName(kModName), nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenUnitEditor());
    EXPECT_EQ(UnitEditor::instance->modChoice(), 0) << "a new start edits no mod";
    Find("somua");
    EXPECT_EQ(HealthOf(kOwnTank), QString::number(kOwnHealth));
    EXPECT_EQ(HealthOf(kBaseTank), QString::number(kBaseHealth));
    Screenshot("mods-walk-second-start");
    Click("unitEditor.close");
    Click("editorsBack");

    // France is the second side of the Battle of France.
    Click("play");
    Click("openScenarios");
    Click("file.Battle of France 1940");
    FastForward(1);
    // Sides count from 0, so the second side is side.1. It is also set to play first, which makes
    // France the current player once the battle starts.
    Click("side.1.player");
    Click("side.1.first");
    Click("scenarios.start");
    ASSERT_TRUE(FastForwardUntil([] { return Scenes::ActiveName() == SceneNames::kGame; }, kLoadSeconds));
    FastForward(2);
    Click("start.button");
    FastForward(2);
    ASSERT_EQ(TurnState::currPlayer->Country, "France");
    Click("hud.store");
    // Among the tanks, whichever tab is theirs.
    const StoreGO& store = *StoreGO::instance;
    // Reads the catalogue anew on each call, so it follows the tab last clicked.
    const auto isOffered = [&] {
        for (int row = 0; store.catalogue.Has(row); ++row)
            if (store.catalogue[row].name == kOwnTank)
                return true;
        return false;
    };
    // The check precedes each click, so a tank already on show needs none. With three tabs and the
    // tank on the second, tabs 0 and 1 are clicked and the loop ends at 2. A tank found only on
    // the last tab is seen by the assertion below.
    for (int tab = 0; tab < store.filterNames().size() && !isOffered(); ++tab)
        Click("store.class." + QString::number(tab));
    ASSERT_TRUE(isOffered());
    EXPECT_TRUE(Reach(QString("store.unit.") + kOwnTank).isVisible());
    const size_t before = TurnState::currPlayer->ListOfUnits.size();
    Click(QString("store.add.") + kOwnTank);
    Screenshot("mods-walk-store");
    Click("store.buy");
    FastForward(0.5);
    const UnitList& units = TurnState::currPlayer->ListOfUnits;
    // Fatal, since back() needs a unit and must be the one just bought; the toast tells why a
    // purchase was refused.
    ASSERT_EQ(units.size(), before + 1) << qPrintable(NewestToast());
    EXPECT_EQ(units.back()->Name, kOwnTank);
    EXPECT_EQ(units.back()->MaxHP, kOwnHealth);
    EXPECT_EQ(units.back()->CustomCost, kOwnCost);
    Screenshot("mods-walk-bought");
}

TEST_F(ModsWalk, DISABLED_ThirdStartResetsTheBaseTankWithNoModChosen)
{
    ASSERT_NO_FATAL_FAILURE(OpenUnitEditor());
    ASSERT_EQ(UnitEditor::instance->modChoice(), 0);
    Find("somua");
    // Fatal, as a reset shows nothing unless the changed 144 was there first.
    ASSERT_EQ(HealthOf(kBaseTank), QString::number(kBaseHealth));
    Click("unitEditor.reset");
    FastForward(0.1);
    const int pristine = PristineHealth();
    EXPECT_EQ(BaseTank()->MaxHP, pristine);
    EXPECT_EQ(TextOf("txt-health points"), QString::number(pristine));
    // The reset must reach the mod's own record although no mod is chosen, or the change would
    // return at the next start.
    EXPECT_TRUE(StaticClass::FindModByName(kModName)->modifiedBaseUnits->Units.empty());
    Screenshot("mods-walk-reset");
    Click("unitEditor.close");
}

TEST_F(ModsWalk, DISABLED_FourthStartKeepsTheResetAndANewModOfTheNameIsEmpty)
{
    ASSERT_NO_FATAL_FAILURE(OpenUnitEditor());
    Find("somua");
    EXPECT_EQ(HealthOf(kBaseTank), QString::number(PristineHealth()));
    // Resetting the base tank must leave the mod's own tank alone.
    EXPECT_EQ(HealthOf(kOwnTank), QString::number(kOwnHealth));
    Click("unitEditor.close");
    CloseToasts();

    // Noted before the deletion, when the mod can still be looked up by name.
    const QString folder = StaticClass::FindModByName(kModName)->installLocation;
    Click("openMods");
    Click(QString("mod.delete.") + kModName);
    FastForward(0.5);
    Click("confirmation.yes");
    FastForward(1);
    EXPECT_FALSE(QFileInfo::exists(folder));
    Type("mods.name", kModName);
    Click("mods.create");
    Click(QString("mod.") + kModName);
    Click("mods.apply");
    ASSERT_TRUE(FastForwardUntil([] { return StaticClass::FindModByName(kModName) != nullptr; }, kLoadSeconds));
    Click("mods.close");
    CloseToasts();

    const std::shared_ptr<Mod> mod = StaticClass::FindModByName(kModName);
    EXPECT_TRUE(mod->customUnits->ListOfCustomUnits.empty());
    EXPECT_TRUE(mod->modifiedBaseUnits->Units.empty());
    Click("openUnitEditor");
    // Option 1 again, since the old mod is gone and the new one took its place.
    Choose("unitEditor.mod", 1);
    Find("somua");
    EXPECT_FALSE(IsVisible(QString("entry.") + kOwnTank)) << "nothing of the deleted mod is in the new one";
    EXPECT_EQ(HealthOf(kBaseTank), QString::number(PristineHealth()));
    Screenshot("mods-walk-new-mod");
    // Closing writes the new mod's files: still empty.
    Click("unitEditor.close");
    // Read from the files rather than from the mod in memory, so leftovers written on closing
    // would show.
    EXPECT_TRUE(CustomUnits::Read(CustomUnits::StandardPath(mod->installLocation))->ListOfCustomUnits.empty());
    EXPECT_TRUE(ModifiedBaseUnits::Read(ModifiedBaseUnits::StandardPath(mod->installLocation))->Units.empty());
}

} // namespace
