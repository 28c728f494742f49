/*
 * Plays the main menu's panels as a player would and checks what they start, refuse, report and
 * show. Tests that need the application call StartApplication, create a panel through Open, and
 * then use its handlers directly. The outcome is read from the game data, the files in the data
 * folder, the number of toasts and the active scene. The last two tests compare texts instead:
 * tooltips with their captions, and the manual with the key bindings.
 */
#include "engine/built_in.h"
#include "engine/files.h"
#include "engine/key_code.h"
#include "engine/scenes.h"
#include "localisation/localization_manager.h"
#include "menus/campaign_choice.h"
#include "menus/generator_panel.h"
#include "menus/main_menu.h"
#include "menus/saves_panel.h"
#include "menus/scenario_files.h"
#include "menus/settings_pages.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/tile.h"
#include "support/model_test.h"
#include "ui/scenes.h"
#include "ui/toasts.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {
class Menus : public ModelTest {
protected:
    // Called by the tests and not by a constructor, so that a test can first arrange the disk as
    // it needs it.
    static void StartApplication()
    {
        RegisterScenes();
        EnterScene(SceneNames::kMainMenu);
    }

    template <class T> static T& Open()
    {
        T* panel = Scenes::Create<T>();
        panel->SetShown(true);
        return *panel;
    }

    static int CountToasts() { return Toasts::instance->rows.Count(); }
    static QString SavePath(const QString& p_name) { return Files::DataPath(kSavesFolder) + u'/' + p_name + ".sav"; }
    // Returns as soon as the battle scene is active, or false once the limit has passed. A test
    // that expects false therefore sits out the whole wait.
    static bool BattleBegins()
    {
        return Scheduler::RunUntil([] { return Scenes::ActiveName() == SceneNames::kGame; }, 5);
    }
};

TEST_F(Menus, TheFirstStartMakesItsOwnDataFolder)
{
    // Must come before the start, which is what has to make the folder again.
    QDir(Files::DataPath("")).removeRecursively();
    StartApplication();
    // A missing folder is the normal state of a first start and not a failure to report.
    EXPECT_EQ(CountToasts(), 0);
    EXPECT_TRUE(QFile::exists(PlayerSettings::FilePath()));
    EXPECT_TRUE(QFile::exists(Files::DataPath(kStandaloneFolder) + "/_Tutorial.sav"));
    EXPECT_FALSE(MainMenu::instance->canContinue);
}

TEST_F(Menus, ACampaignStartsOnlyFromACellThatHasAScenario)
{
    StartApplication();
    CampaignGO& campaigns = Open<CampaignGO>();
    const auto choose = [&](const char* p_front, const char* p_year) {
        campaigns.SelectCountry_Toggle("Nazi Germany");
        campaigns.SelectFront_Toggle(p_front);
        campaigns.SelectDate_Toggle(p_year);
    };
    choose("Eastern", "1941");
    EXPECT_TRUE(campaigns.canStart);
    // Only the year changes, to one without a scenario on this front. The path of the earlier
    // choice must be emptied too, or the start button's state and the selected map would disagree.
    campaigns.SelectDate_Toggle("1940");
    EXPECT_FALSE(campaigns.canStart);
    EXPECT_TRUE(MainMenu::selectedMap.isEmpty());
    EXPECT_EQ(CountToasts(), 1);

    choose("Eastern", "1941");
    campaigns.StartNewCampaign();
    ASSERT_TRUE(BattleBegins());
    EXPECT_TRUE(CurrentMap().IsCampaign);
}

// Only the hard levels raise the computer's income at a campaign's start, and never lower it.
TEST_F(Menus, ACampaignStartRaisesTheComputersIncomeToTheFloorOfTheHardestLevel)
{
    StartApplication();
    CampaignGO& campaigns = Open<CampaignGO>();
    // Below the normal level's own floor, so that a floor raised at that level too would show.
    constexpr struct {
        // At the normal level 5 stays 5; at the hardcore level 10 is below the floor and becomes
        // 30.
        int difficulty;
        uint8_t low, raised;
    } kLevels[] = {{Difficulty::kNormal, 5, 5}, {Difficulty::kHardcore, 10, 30}};
    for (const auto& [difficulty, low, raised] : kLevels) {
        SCOPED_TRACE(difficulty);
        PlayerSettings::GetInstance().DifficultyLevel = difficulty;
        campaigns.SelectCountry_Toggle("Nazi Germany");
        campaigns.SelectFront_Toggle("Eastern");
        campaigns.SelectDate_Toggle("1939");
        // Gathered again in each round and after the choice, because these plain pointers are good
        // only while the players of that game live.
        std::vector<Player*> computers;
        for (const auto& side : GameData::GetInstance().listOfPlayers)
            if (side->IsComputer)
                computers.push_back(side.get());
        ASSERT_GE(computers.size(), 2u);
        // 35 is already above the floor of 30, so it shows that a higher income is not pulled
        // down.
        computers[0]->IncomeModifier = 35;
        computers[1]->IncomeModifier = low;
        campaigns.StartNewCampaign();
        EXPECT_EQ(computers[0]->IncomeModifier, 35);
        EXPECT_EQ(computers[1]->IncomeModifier, raised);
    }
    // Time is not run inside the loop, so the menu is still there for the second round and the
    // scene is awaited only once.
    ASSERT_TRUE(BattleBegins());
}

// Germany's Poland and the Red Army's share a file name, but each shows its own map.
TEST_F(Menus, EachCampaignBattleShowsItsOwnPicture)
{
    StartApplication();
    CampaignGO& campaigns = Open<CampaignGO>();
    const auto previewOf = [&](const char* p_country, const char* p_front) {
        campaigns.SelectCountry_Toggle(p_country);
        campaigns.SelectFront_Toggle(p_front);
        campaigns.SelectDate_Toggle("1939");
        // Without this check two different battles would give different pictures and prove nothing
        // about the shared name.
        EXPECT_EQ(GameNameOf(MainMenu::selectedMap), "Campaign of Poland");
        return campaigns.preview();
    };
    const QString german = previewOf("Nazi Germany", "Eastern");
    const QString soviet = previewOf("Soviet Union", "Western");
    EXPECT_TRUE(BuiltIn::HasPicture(german) && BuiltIn::HasPicture(soviet));
    EXPECT_NE(german, soviet);
}

TEST_F(Menus, ADamagedSaveIsReportedAndARenameOverwritesNothing)
{
    StartApplication();
    Files::Write(SavePath("one"), "not a game");
    Files::Write(SavePath("two"), "nor this");
    LoadGO& saves = Open<LoadGO>();
    // The list is not taken to be ready when the panel opens, so the test waits for both files.
    ASSERT_TRUE(Scheduler::RunUntil([&] { return saves.files.Count() == 2; }, 5));
    // The order of the rows is not assumed: if row 0 is not the wanted save, row 1 is.
    saves.SetSaveChoice(saves.files[0].text == "one" ? 0 : 1);

    saves.Load();
    EXPECT_EQ(CountToasts(), 1);
    EXPECT_FALSE(BattleBegins());

    // A name already taken, one that leads out of the folder, and a blank one. All three must
    // leave the save where it was.
    for (const char* name : {"two", "../outside", " "}) {
        saves.SetName(name);
        saves.RenameSave();
        EXPECT_TRUE(QFile::exists(SavePath("one"))) << name;
    }
    saves.SetName("three");
    saves.RenameSave();
    // The selection follows the file to its new name. The delete below relies on this: it must
    // remove "three" and leave "two".
    EXPECT_EQ(saves.selectedPath(), SavePath("three"));
    saves.DeleteSave();
    ASSERT_EQ(saves.files.Count(), 1);
    EXPECT_EQ(saves.files[0].text, "two");
}

// A save's time is written as the chosen language writes it, whatever the device's own language.
TEST_F(Menus, ASavesTimeIsWrittenAsTheChosenLanguageWritesIt)
{
    StartApplication();
    // Set before the panel opens, since the list writes the times.
    PlayerSettings::GetInstance().Language = GameLanguages::BR;
    Files::Write(SavePath("one"), "not a game");
    QFile save(SavePath("one"));
    // Qt sets a file's time only while the file is open, and ReadWrite opens it without emptying
    // it.
    ASSERT_TRUE(save.open(QIODevice::ReadWrite));
    ASSERT_TRUE(save.setFileTime(QDateTime(QDate(2026, 12, 30), QTime(13, 5)), QFileDevice::FileModificationTime));
    save.close();
    LoadGO& saves = Open<LoadGO>();
    ASSERT_TRUE(Scheduler::RunUntil([&] { return saves.files.Count() == 1; }, 5));
    // Day 30 cannot be mistaken for a month, and 13:05 tells a 24-hour clock from a 12-hour one.
    EXPECT_EQ(saves.files[0].detail, "30/12/2026 13:05");
}

TEST_F(Menus, TheGeneratorStartsNothingUntilItsInputsAreSound)
{
    // Positions of the two inputs, as ChangeNumber takes them.
    constexpr int kWidth = 0, kDaysPerTurn = 2;
    StartApplication();
    MapGeneratorGO& generator = Open<MapGeneratorGO>();
    // This really presses start, and a start that was refused is known by the absence of a map.
    // The call that is not refused is thus also the one that begins the battle below.
    const auto isRefused = [&] {
        generator.StartGeneratingTheMap();
        return !GameData::GetInstance().map;
    };

    // Too large a number is cut down to 42 sides and not refused.
    generator.ChangeAmountOfPlayers("500");
    EXPECT_EQ(generator.sides.Count(), 42);
    generator.ChangeAmountOfPlayers("3");
    EXPECT_TRUE(isRefused()) << "Nobody plays first";
    generator.SetPlaysFirstForPlayer(1);
    EXPECT_TRUE(isRefused()) << "Nobody has a country";
    // With a first player and countries for all, only the numbers are left as a reason to refuse.
    generator.SetRandomCountryForAll();
    generator.ChangeNumber(kWidth, "4");
    EXPECT_TRUE(isRefused());
    // The width is put right before the days are emptied, so that each refusal has a single cause.
    generator.ChangeNumber(kWidth, "20");
    generator.ChangeNumber(kDaysPerTurn, "");
    EXPECT_TRUE(isRefused());
    generator.ChangeNumber(kDaysPerTurn, "7");
    EXPECT_FALSE(isRefused());
    ASSERT_TRUE(BattleBegins());
    EXPECT_EQ(CurrentMap().SizeX, 20);
}

TEST_F(Menus, AGeneratedMapThatCannotBeWrittenIsReportedAndATryAgainStartsAfresh)
{
    StartApplication();
    MapGeneratorGO& generator = Open<MapGeneratorGO>();
    const QString maps = Files::DataPath(kMapsFolder);
    // A plain file where the folder should be makes writing the map fail.
    QDir(maps).removeRecursively();
    Files::Write(maps, "in the way of the folder");
    generator.StartGeneratingTheMap();
    EXPECT_EQ(CountToasts(), 1);
    EXPECT_FALSE(BattleBegins());

    QFile::remove(maps);
    generator.StartGeneratingTheMap();
    // Nothing of the first try is left: each side has only the money and the garrisons of its own places.
    for (const auto& side : GameData::GetInstance().listOfPlayers) {
        // Two places that yield 10 and 15 give an income of 25 and so a starting sum of 50. Money
        // or units left from the first try would push a side above its figures. This is counted
        // before BattleBegins lets time run, so no turn has changed it.
        int income = 0;
        size_t garrisons = 0;
        for (const auto& tile : CurrentMap().TilesTable) {
            if (tile->IsVictoryPoint && tile->OwnerName == side->Name) {
                income += tile->MoneyProductionPerTurn;
                garrisons += tile->GroundUnit != nullptr;
            }
        }
        EXPECT_EQ(side->MoneyAmount, 2 * income);
        EXPECT_EQ(side->ListOfUnits.size(), garrisons);
    }
    EXPECT_TRUE(BattleBegins());
}

TEST_F(Menus, EverySwitchAndSliderOfTheSettingsAndTheGeneratorSaysWhatItChanges)
{
    std::vector<std::pair<QString, QString>> controls; // caption key, tooltip key
    for (const SettingsPage& page : SettingsPages()) {
        for (const ToggleSetting& toggle : page.toggles)
            controls.emplace_back(toggle.labelKey, toggle.tooltipKey);
        for (const SliderSetting& slider : page.sliders)
            controls.emplace_back(slider.labelKey, slider.tooltipKey);
    }
    // The settings pages are plain data, but the generator's rows exist only on an open panel.
    StartApplication();
    const MapGeneratorGO& generator = Open<MapGeneratorGO>();
    for (const ToggleRow& toggle : generator.toggles)
        controls.emplace_back(toggle.labelKey, toggle.tooltipKey);
    for (const SliderRow& slider : generator.sliders)
        controls.emplace_back(slider.labelKey, slider.tooltipKey);

    for (const auto& [caption, tooltip] : controls) {
        const QString text = LocalizationManager::Translate(tooltip);
        // A key that is empty and a key that has no text are both failures.
        EXPECT_TRUE(!tooltip.isEmpty() && text != kNoTranslation) << caption.toStdString();
        // A tooltip that only repeats its caption explains nothing.
        EXPECT_NE(text, LocalizationManager::Translate(caption)) << caption.toStdString();
    }
}

// The manual's table of keys is the key bindings page as a first start leaves it, so that neither can drift.
TEST_F(Menus, TheManualNamesEveryKeyThatAFirstStartBindsInTheOrderOfTheKeyBindingsPage)
{
    QFile manual(BuiltIn::Path("manual.html"));
    ASSERT_TRUE(manual.open(QIODevice::ReadOnly | QIODevice::Text));
    // Takes what follows the opening tag, then cuts at the first closing tag. If the table is
    // missing this is empty, and the comparison below fails.
    const QString table =
        QString::fromUtf8(manual.readAll()).section(R"(<table id="controls">)", 1).section("</table>", 0, 0);
    // The cells may hold no tags of their own; a row written otherwise is not matched and shows up
    // as missing.
    static const QRegularExpression kRow(R"(<tr><td>([^<]*)</td><td><kbd>([^<]*)</kbd></td>)");
    QStringList documented;
    for (const QRegularExpressionMatch& row : kRow.globalMatch(table))
        documented << row.captured(1) + " = " + row.captured(2);

    QStringList bound;
    for (const auto& [name, labelKey] : KeySettings()) {
        const KeyCode key = *PlayerSettings::GetInstance().FindKeyBinding(name);
        // Actions that start without a key are left out, so the manual must not list them.
        if (key != KeyCode::None)
            bound << LocalizationManager::Translate(labelKey) + " = " + KeyName(key);
    }
    // Joined into one text, the lists are compared in order as well as in content, and a failure
    // shows the lines that differ.
    EXPECT_EQ(documented.join('\n').toStdString(), bound.join('\n').toStdString());
}

} // namespace
