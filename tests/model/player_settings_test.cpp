/*
 * Exercises how the player's settings are loaded, saved, repaired and reset, using the one shared
 * settings object and its file in the data folder. A typical test changes the object, writes it
 * out and calls Restart, which blanks the copy in memory before loading, so a value still there
 * afterwards has to come from outside it. Calling Load without blanking first stands for a return
 * to the menu within one session. The password takes a path of its own through a key store, which
 * exists while a test holds a MemoryKeyStore.
 */
#include "engine/error.h"
#include "engine/files.h"
#include "model/game_data.h"
#include "model/menu_state.h"
#include "model/platform.h"
#include "model/player_settings.h"
#include "model/stream/object_stream.h"
#include "support/model_test.h"

#include <QDir>

namespace {

// Installs itself for as long as it lives and uninstalls itself on destruction, so the next test
// begins without a store. The map is public so that a test can look at what was stored.
struct MemoryKeyStore : KeyStore {
    MemoryKeyStore() { Install(this); }
    ~MemoryKeyStore() override { Install(nullptr); }

    // An unknown account gives a null string, and value() adds no entry for it, so a lookup cannot
    // make the map look filled.
    QString ReadPassword(const QString& p_account) override { return passwords.value(p_account); }
    void WritePassword(const QString& p_account, const QString& p_password) override
    {
        passwords[p_account] = p_password;
    }
    void RemovePassword(const QString& p_account) override { passwords.remove(p_account); }

    QHash<QString, QString> passwords;
};

class PlayerSettingsTest : public ModelTest {
protected:
    // Stands for closing and reopening the game. The blanking has to come before Load, because
    // Load keeps some values that are still in memory, such as the window size.
    void Restart()
    {
        settings = {};
        MenuState::ResetMenuState();
        PlayerSettings::Load();
    }

    PlayerSettings& settings = PlayerSettings::GetInstance();
};

TEST_F(PlayerSettingsTest, ChoicesSurviveARestartButTheWindowSizeOnlyAReturnToTheMenu)
{
    // Without the folder this is a first start, so Load has to create both the folder and the
    // file.
    QDir(Files::DataFolder()).removeRecursively();
    Restart();
    EXPECT_TRUE(QFile::exists(PlayerSettings::FilePath()));
    EXPECT_EQ(PlayerSettings::KeyBindingNames().size(), 59u);
    // UnitSize is a setting but not a key, so the lookup by name has to give null instead of a
    // pointer to a field of another type.
    EXPECT_EQ(settings.FindKeyBinding("UnitSize"), nullptr);

    *settings.FindKeyBinding("NextUnit") = KeyCode::F6;
    settings.CompletedScenarioz["Narvik.sav"] = "Allies";
    settings.SetWindowSize({800, 600});
    settings.SetLanguage(GameLanguages::PL);
    // The test makes no call to Save, yet the key and the finished scenario outlive the restart
    // below, so the setters or this Load must have written them.
    PlayerSettings::Load();
    EXPECT_EQ(settings.WindowSize(), QSize(800, 600));

    Restart();
    EXPECT_EQ(settings.WindowSize(), DisplayDevice::Current().ScreenSize());
    EXPECT_EQ(settings.Language, GameLanguages::PL);
    EXPECT_EQ(settings.NextUnit, KeyCode::F6);
    EXPECT_EQ(settings.CompletedScenarioz.ValueOr("Narvik.sav"), "Allies");
}

TEST_F(PlayerSettingsTest, AnOlderFileIsRepaired)
{
    // A blank object saved as it is stands for a file that lacks values. Loading has to fill those
    // in and replace the two that are out of range: 6 comes back as 1, and 144 as 120.
    settings = {};
    settings.WinterDamageValue = 6;
    settings.MaxFramerate = 144;
    PlayerSettings::Save();
    Restart();

    EXPECT_EQ(std::tie(settings.DifficultyLevel, settings.WinterDamageValue, settings.MaxFramerate),
              std::tuple(1, 1, 120));
    EXPECT_EQ(std::tie(settings.UnitSize, settings.ZoomFactor), std::tuple(0.425f, 1.f));
    EXPECT_EQ(std::tie(settings.Undo, settings.EndTurn), std::tuple(KeyCode::U, KeyCode::None));
    EXPECT_EQ(settings.ChatChannel + settings.DefaultServerRegion, "EnglishEU");
    // Null and empty are different states here: the lists may be empty after a load, but not null.
    EXPECT_FALSE(settings.ListOfMods.IsNull() || settings.ChatMentions.IsNull());
}

TEST_F(PlayerSettingsTest, ADamagedFileIsMovedAsideForAFirstStart)
{
    Files::Write(PlayerSettings::FilePath(), "rubbish");
    Restart();
    EXPECT_EQ(settings.DifficultyLevel, Difficulty::kNormal);
    EXPECT_TRUE(ReadObjectFile(PlayerSettings::FilePath()).Holds<PlayerSettings>());
    // Two files are the fresh settings and the damaged one under another name. The count relies on
    // the folder holding nothing else.
    EXPECT_EQ(QDir(Files::DataFolder()).entryList(QDir::Files).size(), 2);
}

TEST_F(PlayerSettingsTest, AnUnwritableDataFolderIsReportedAndLeavesUsableSettings)
{
    QDir(Files::DataFolder()).removeRecursively();
    // A file at the folder's path keeps the folder from being created, so writing the settings
    // fails. The defaults must already be in place when the error leaves Load, as the checks below
    // read them.
    Files::WriteIfChanged(Files::DataFolder(), "a file in the folder's place");
    EXPECT_THROW(Restart(), Error);
    EXPECT_EQ(settings.DifficultyLevel, Difficulty::kNormal);
    EXPECT_FALSE(settings.ListOfMods.IsNull());
}

TEST_F(PlayerSettingsTest, AResetKeepsTheAccountAndTheMods)
{
    settings.Username = "anna";
    settings.ListOfMods.push_back("Balkans");
    settings.Friends.push_back("ben");
    // Both keys get F6, but the reset returns Undo to U and leaves ToggleAISpeed alone, so it does
    // not cover all key bindings.
    settings.ToggleAISpeed = settings.Undo = KeyCode::F6;
    PlayerSettings::ResetValuesToDefault();

    EXPECT_EQ(settings.Username, "anna");
    EXPECT_EQ(std::pair(settings.ListOfMods.size(), settings.Friends.size()), std::pair(1ul, 0ul));
    EXPECT_EQ(std::tie(settings.ToggleAISpeed, settings.Undo), std::tuple(KeyCode::F6, KeyCode::U));
}

TEST_F(PlayerSettingsTest, ThePasswordLivesInTheKeyStore)
{
    MemoryKeyStore store;
    settings.Username = "anna";
    settings.Password = "swordfish";
    // Writing the object directly goes round Save and puts the password into the file itself. The
    // next load has to move it to the store.
    WriteObjectFile(PlayerSettings::FilePath(), settings);
    Restart();
    EXPECT_EQ(store.passwords["anna"], "swordfish");

    PlayerSettings::Save();
    EXPECT_FALSE(Files::Read(PlayerSettings::FilePath()).contains("swordfish"));
    // The file no longer holds the password and memory is blanked, so it can come back from the
    // store alone.
    Restart();
    EXPECT_EQ(settings.Password, "swordfish");

    // Deleting the account forgets its name as well.
    settings.Username = settings.Password = QString();
    // The name is blank by now, so Save cannot use it to find the entry that has to go.
    PlayerSettings::Save();
    EXPECT_TRUE(store.passwords.isEmpty());
}

TEST_F(PlayerSettingsTest, WithoutAKeyStoreThePasswordLastsUntilTheGameCloses)
{
    settings.Username = "anna";
    settings.Password = "swordfish";
    PlayerSettings::Save();
    PlayerSettings::Load();
    EXPECT_EQ(settings.Password, "swordfish");
    Restart();
    EXPECT_TRUE(settings.Password.isEmpty());
}

TEST_F(PlayerSettingsTest, ALockedGamesRulesNeverBecomeThePlayersOwn)
{
    const GameSettings locked{.saveLocked = true, .stricterFogOfWar = true, .difficultyValue = Difficulty::kHardcore};
    // The tuple holds copies, so a result kept in a variable does not change with the settings.
    const auto rules = [&] {
        return std::tuple(settings.IsFogOfWar, settings.StricterFogOfWar, settings.DifficultyLevel);
    };
    const auto own = rules();
    const auto startBattle = [&] {
        MenuState::gameSettingsBackup.Backup();
        PlayerSettings::ApplyGameSettings(locked);
    };

    // The second start backs up while the locked rules are in force. It must not replace the first
    // backup, or LoadBackup would return the locked rules as the player's own.
    startBattle();
    startBattle();
    EXPECT_EQ(rules(), std::tuple(false, true, 4));
    MenuState::gameSettingsBackup.LoadBackup();
    EXPECT_EQ(rules(), own);

    // Saving during a locked game writes the player's own rules to the file but leaves the locked
    // ones in force in memory, which is why the fog is still off before the restart and back to
    // its own value after it.
    startBattle();
    PlayerSettings::Save();
    EXPECT_FALSE(settings.IsFogOfWar);
    Restart();
    EXPECT_EQ(rules(), own);
}

TEST_F(PlayerSettingsTest, AutosavesGoRoundTheirSlots)
{
    settings.AutosavesAmount = 3;
    // With three slots the number after 3 is 1 again.
    for (const int expected : {1, 2, 3, 1})
        EXPECT_EQ(settings.GetNextAutosaveNumber(), expected);
}

} // namespace
