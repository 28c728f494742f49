/*
 * Drives the host panel through GoogleTest and checks which files it lists, how a search narrows
 * them, and when a chosen map may be hosted by mail. The fixture enters the main menu and builds a
 * small three-sided game, which the tests save under various names to put files in front of the
 * panel. A test then refreshes the list, looks up a row by its text and passes that row to the
 * panel. Row numbers hold only for the list as last refreshed, so the refresh comes first.
 */
#include "engine/files.h"
#include "engine/scenes.h"
#include "localisation/localization_manager.h"
#include "menus/scenario_files.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "online/host_panel.h"
#include "support/model_test.h"
#include "support/recording_room.h"
#include "ui/scenes.h"

#include <QFile>

namespace {

// The host tab's list, from a maps folder and a saves folder of our own.
class HostTab : public ModelTest {
protected:
    void SetUp() override
    {
        RegisterScenes();
        EnterScene(SceneNames::kMainMenu);
        MenuState::listOfAllCampaigns.clear();
        Files::MakeFolder(Files::DataPath(kSavesFolder));
        NewMap(6, 4);
        // The order matters: the tests address sides by index, so 0 is Nazi Germany, 1 Poland and
        // 2 the Soviet Union.
        for (const char* country : {"Nazi Germany", "Poland", "Soviet Union"})
            AddSide(country, country);
    }

    static HostPanel& Panel() { return *HostPanel::instance; }

    static void WriteMap(const QString& p_name) { GameData::GetInstance().Save(p_name); }
    static void WriteSave(const QString& p_fileName)
    {
        GameData::GetInstance().Save("unused", Files::DataPath(kSavesFolder) + u'/' + p_fileName);
    }

    // Sets the search on every call, so calling it without an argument also drops the filter an
    // earlier call left behind.
    static QStringList Shown(const QString& p_search = {})
    {
        Panel().SetSearch(p_search);
        QStringList texts;
        for (int row = 0; row < Panel().files.Count(); ++row)
            texts << Panel().files[row].text;
        return texts;
    }

    // Reads the list as the last search left it and gives the first match, or -1, which must not
    // be used as an index.
    static int RowOf(const QString& p_text)
    {
        for (int row = 0; row < Panel().files.Count(); ++row)
            if (Panel().files[row].text == p_text)
                return row;
        return -1;
    }
};

TEST_F(HostTab, SavesAreListedOnlyWhileTheRealtimeServiceIsThereAndMatchTheSearchExactly)
{
    WriteMap("ABC Front");
    WriteSave("ABC.sav");
    WriteSave("xabcx.sav");
    QFile note(Files::DataPath(kSavesFolder) + "/notes.txt");
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.close();

    const QString saves = LocalizationManager::Translate("txt-saves");
    EXPECT_FALSE(Shown().contains(saves)) << "no connection, no saves";

    // Joining changes what is listed, so the list is fetched again afterwards.
    RecordingRoom room;
    room.isJoined = true;
    const QStringList all = Shown();
    EXPECT_TRUE(all.contains(saves));
    EXPECT_TRUE(all.contains("ABC"));
    EXPECT_FALSE(all.contains("notes")) << "only game files";
    // The lower-case search tells the two rules apart: "ABC Front" matches despite its capitals,
    // the save "ABC" does not, and "xabcx" contains the exact letters.
    const QStringList sought = Shown("abc");
    EXPECT_TRUE(sought.contains("ABC Front")) << "scenarios ignore letter case";
    EXPECT_FALSE(sought.contains("ABC")) << "saves do not";
    EXPECT_TRUE(sought.contains("xabcx"));
    ASSERT_GE(RowOf("xabcx"), 0);
    Panel().MapChoice(RowOf("xabcx"));
    EXPECT_TRUE(Panel().isMapLoaded()) << "a save is hosted like a scenario";
    // The row shows the bare name, but the selection keeps the full path with its extension.
    EXPECT_EQ(MenuState::selectedMap, Files::DataPath(kSavesFolder) + "/xabcx.sav");

    // With both saves gone, notes.txt still keeps the folder from being empty.
    QFile::remove(Files::DataPath(kSavesFolder) + "/ABC.sav");
    QFile::remove(Files::DataPath(kSavesFolder) + "/xabcx.sav");
    const QStringList onlyText = Shown();
    EXPECT_TRUE(onlyText.contains(saves)) << "the heading stands over any file at all";
    EXPECT_EQ(onlyText.indexOf(saves) + 1, onlyText.size()) << "and nothing below it";
}

TEST_F(HostTab, ScenarioRowsAreNamedAndMarkedAsTheQuickGameNamesThem)
{
    WriteMap("Summer_Storm.alt");
    // The record is keyed by the raw file name, while the row shows underscore and dot as spaces.
    // One string holding both names sets both marks.
    PlayerSettings::GetInstance().CompletedScenarioz["Summer_Storm.alt"] = "AlliesAxis";
    const QStringList shown = Shown();
    EXPECT_EQ(shown.value(0), LocalizationManager::Translate("txt-standalone scenarios"));
    const int row = RowOf("Summer Storm alt");
    ASSERT_GE(row, 0);
    EXPECT_TRUE(Panel().files[row].wonAsAllies);
    EXPECT_TRUE(Panel().files[row].wonAsAxis);
}

TEST_F(HostTab, AGameByMailCanBeHostedWithExactlyTwoHumansAndAFirstSide)
{
    WriteMap("Three Sides");
    Shown();
    Panel().MapChoice(RowOf("Three Sides"));
    ASSERT_EQ(Panel().sides.Count(), 3);
    for (int side = 0; side < 3; ++side) {
        EXPECT_TRUE(Panel().sides[side].isComputer);
        EXPECT_FALSE(Panel().sides[side].playsFirst);
        EXPECT_EQ(Panel().sides[side].income, 10);
    }
    EXPECT_FALSE(Panel().canHostByMail());
    EXPECT_EQ(Panel().hostByMailReasonKey(), "txt-host two humans");
    // False makes the side human, so sides 0 and 2 give the two humans needed and the reason moves
    // on to the missing first side.
    Panel().ChangeConfiguration(0, false);
    Panel().ChangeConfiguration(2, false);
    EXPECT_FALSE(Panel().canHostByMail()) << "nobody plays first";
    EXPECT_EQ(Panel().hostByMailReasonKey(), "txt-host plays first");
    Panel().SetPlaysFirst(2);
    EXPECT_TRUE(Panel().canHostByMail());
    EXPECT_EQ(Panel().hostByMailReasonKey(), "");
    // The choice must also reach the game's own player, under the same index.
    EXPECT_TRUE(GameData::GetInstance().listOfPlayers[2]->IsPlayingFirst);
    Panel().ChangeConfiguration(1, false);
    EXPECT_FALSE(Panel().canHostByMail()) << "a third human";
    EXPECT_EQ(Panel().hostByMailReasonKey(), "txt-host two humans");
}

// The tutorial's briefing and lessons speak to the Americans, and the Italian player would read them as his own.
TEST_F(HostTab, TheTutorialIsNotForTwoPlayersByMail)
{
    Shown();
    EXPECT_EQ(Panel().hostByMailReasonKey(), "txt-host choose map");
    const int row = RowOf(LocalizationManager::Translate("_Tutorial.sav"));
    ASSERT_GE(row, 0);
    Panel().MapChoice(row);
    // Two humans and a first side would satisfy the rules for an ordinary map, so the refusal can
    // come only from the tutorial itself.
    Panel().ChangeConfiguration(0, false);
    Panel().ChangeConfiguration(1, false);
    Panel().SetPlaysFirst(0);
    EXPECT_FALSE(Panel().canHostByMail());
    EXPECT_EQ(Panel().hostByMailReasonKey(), "txt-host lessons of one side");
}

} // namespace
