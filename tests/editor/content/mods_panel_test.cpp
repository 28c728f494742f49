/*
 * Checks what the mods panel does to the disk and to the list of enabled mods when it creates,
 * enables, measures and deletes mods. Each test starts in the main menu with the panel shown, and
 * works in the MODS folder of the data path. Mods are addressed by row, so the helpers look the
 * row up by name right before they use it. A deletion waits for the answer to the confirmation,
 * and changes made on disk are noticed by polling, for which the test lets the scheduler run.
 */
#include "content/mod.h"
#include "editor/content/mods_panel.h"
#include "engine/files.h"
#include "engine/scenes.h"
#include "localisation/localization_manager.h"
#include "model/folder_listing.h"
#include "model/menu_state.h"
#include "model/player_settings.h"
#include "support/model_test.h"
#include "ui/confirmation.h"
#include "ui/scenes.h"
#include "ui/toasts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class ModsPanel : public ModelTest {
protected:
    ModsPanel()
    {
        RegisterScenes();
        EnterScene(SceneNames::kMainMenu);
        ModPanelGO::instance->SetShown(true);
        Scheduler::Step();
    }

    static ModPanelGO& Panel() { return *ModPanelGO::instance; }
    static QString Mods(const QString& p_path = {}) { return Files::DataPath("MODS") + '/' + p_path; }
    static QString LastToast() { return Toasts::instance->rows.Count() ? Toasts::instance->rows[0].text : QString(); }
    // Gives -1 when the panel lists no such mod, which the tests also use to show that one is
    // absent.
    static int Row(const QString& p_name)
    {
        for (int row = 0; Panel().mods.Has(row); ++row)
            if (Panel().mods[row].name == p_name)
                return row;
        return -1;
    }
    static void Create(const QString& p_name)
    {
        Panel().SetModName(p_name);
        Panel().CreateMod();
    }
    // DeleteMod only opens the question; Yes is what deletes.
    static void Delete(const QString& p_name)
    {
        Panel().DeleteMod(Row(p_name));
        Confirmation::instance->Yes();
    }
};

TEST_F(ModsPanel, ANewModHasTheWholeSkeletonAndIsNotEnabled)
{
    // The skeleton takes its country folders from this list. The unsafe entry has to be passed
    // over, as from Graphics/Units it would lead to Graphics/Escape.
    MenuState::listOfAllCountries.push_back("../Escape");
    Create("Desert Rats");
    const QString mod = Mods("Desert Rats");
    for (const char* folder :
         {"Maps", "Videos", "Wallpapers", "Musics", "Sounds/Attack", "Sounds/Movement", "Graphics/Units/None",
          "Graphics/Units/France", "Graphics/Units/NATO", "Graphics/Heroes/France", "Graphics/Tiles/Summer",
          "Graphics/Tiles/Winter", "Graphics/Tiles/Desert"})
        EXPECT_TRUE(QFileInfo(mod + '/' + folder).isDir()) << folder;
    // None has a folder for units, but not one for heroes.
    EXPECT_FALSE(QFileInfo::exists(mod + "/Graphics/Heroes/None"));
    EXPECT_FALSE(QFileInfo::exists(Mods("Escape")) || QFileInfo::exists(mod + "/Graphics/Escape"));
    EXPECT_NO_THROW(CustomUnits::Read(CustomUnits::StandardPath(mod)));
    EXPECT_NO_THROW(ModifiedBaseUnits::Read(ModifiedBaseUnits::StandardPath(mod)));
    EXPECT_NO_THROW(CustomTiles::Read(CustomTiles::StandardPath(mod)));
    EXPECT_NO_THROW(ModifiedBaseTiles::Read(ModifiedBaseTiles::StandardPath(mod)));
    EXPECT_NO_THROW(CustomCountries::Read(CustomCountries::StandardPath(mod)));
    EXPECT_NO_THROW(ModdedHeroes::Read(ModdedHeroes::StandardPath(mod)));
    EXPECT_TRUE(QFileInfo::exists(mod + "/Thumbnail.jpg") && QFileInfo::exists(mod + "/READ ME.rtf"));

    ASSERT_NE(Row("Desert Rats"), -1);
    EXPECT_FALSE(Panel().mods[Row("Desert Rats")].isEnabled);
    EXPECT_TRUE(PlayerSettings::GetInstance().ListOfMods.empty());
    // Success empties the name field. The refusal below leaves the name there, so it can be
    // corrected without typing it all again.
    EXPECT_TRUE(Panel().modName().isEmpty());

    Create("Desert Rats");
    EXPECT_EQ(LastToast(), LocalizationManager::Translate("error-mod already exist"));
    EXPECT_EQ(Panel().modName(), "Desert Rats");
}

// A folder that cannot be made halfway through leaves no half mod behind, and the name can be tried again.
TEST_F(ModsPanel, AModWhoseCreationFailsLeavesNothingAndCanBeMadeAgain)
{
    // File systems commonly limit a name to 255 characters, so a folder name of 300 fails. It is
    // added at the end of the list, so the pop_back below takes away just this entry.
    MenuState::listOfAllCountries.push_back(QString(300, u'x'));
    Create("Desert Rats");
    // The failure must not pass for a name already in use, which would hide its cause.
    EXPECT_NE(LastToast(), LocalizationManager::Translate("error-mod already exist"));
    EXPECT_FALSE(QFileInfo::exists(Mods("Desert Rats")));
    EXPECT_EQ(Row("Desert Rats"), -1);

    MenuState::listOfAllCountries.pop_back();
    Create("Desert Rats");
    EXPECT_TRUE(QFileInfo(Mods("Desert Rats/Graphics/Tiles/Desert")).isDir());
    EXPECT_NE(Row("Desert Rats"), -1);
    EXPECT_TRUE(Panel().modName().isEmpty());
}

TEST_F(ModsPanel, AnUnsafeNameCreatesNothing)
{
    // The whole data folder is compared and not just MODS, because ../Outside would land beside
    // MODS.
    const QStringList before = FilesUnder(Files::DataPath(""));
    // Windows reserves device names with an extension too, hence lpt1.txt, and treats the
    // backslash as a separator.
    for (const char* name :
         {"../Outside", "a/b", "a\\b", "..", ".", "   ", "CON", "lpt1.txt", "tab\there", "del\x7f", "next\u0085line"}) {
        Create(name);
        EXPECT_EQ(LastToast(), LocalizationManager::Translate("error-mod name")) << name;
    }
    EXPECT_EQ(FilesUnder(Files::DataPath("")), before);
    EXPECT_FALSE(QFileInfo::exists(Files::DataPath("Outside")));
    EXPECT_EQ(Panel().mods.Count(), 0);
}

TEST_F(ModsPanel, EnablingKeepsTheOrderOfTheClicksAndShowsTheThumbnail)
{
    // The polling does not take the panel's own new folders for a change that hides the thumbnail.
    Create("A");
    Create("B");
    Panel().ClickOnMod(Row("A"));
    Scheduler::RunFor(0.5f);
    EXPECT_EQ(Panel().thumbnail(), Mods("A/Thumbnail.jpg"));
    // With its picture gone, B has nothing to show, and A's thumbnail must not stay in its place.
    QFile::remove(Mods("B/Thumbnail.jpg"));
    Panel().ClickOnMod(Row("B"));
    EXPECT_EQ(Panel().thumbnail(), QString());
    Panel().ClickOnMod(Row("A"));
    EXPECT_FALSE(Panel().mods[Row("A")].isEnabled);
    // The list has gone from A to A, B and then to B. Enabling A again puts it at the end and not
    // back in its old place, which gives B, A.
    Panel().ClickOnMod(Row("A"));
    EXPECT_THAT(PlayerSettings::GetInstance().ListOfMods, ElementsAre("B", "A"));
    EXPECT_TRUE(Panel().mods[Row("A")].isEnabled);

    // The list follows the folder, and a refresh hides the thumbnail.
    Files::WriteIfChanged(Mods("C/notes.txt"), "x");
    // Folder C was made on disk and not through the panel, so its row can appear only once the
    // polling has run.
    Scheduler::RunFor(0.5f);
    EXPECT_NE(Row("C"), -1);
    EXPECT_EQ(Panel().thumbnail(), QString());
}

TEST_F(ModsPanel, SizesAreTruncatedToOneDecimal)
{
    // A double, so that the divisions below keep their fraction. 2097151 bytes are just under 2
    // MB: rounding would give 2.0, while cutting gives 1.9. Whole values such as 0 and 5 are
    // written without a decimal.
    constexpr double kMegabyte = 1 << 20;
    EXPECT_EQ(ModFolders::SizeText(0), "0");
    EXPECT_EQ(ModFolders::SizeText(2097151 / kMegabyte), "1.9");
    EXPECT_EQ(ModFolders::SizeText(1572864 / kMegabyte), "1.5");
    EXPECT_EQ(ModFolders::SizeText(5), "5");

    Files::WriteIfChanged(Mods("Big/a.bin"), QByteArray(1572864, 'x'));
    Files::WriteIfChanged(Files::DataPath("outside.bin"), QByteArray(3 << 20, 'x'));
    // The link leads to 3 MB outside the mod. Counting its target would make the size 4.5 MB, but
    // the label must show the 1.5 MB of a.bin.
    QFile::link(Files::DataPath("outside.bin"), Mods("Big/link.bin"));
    Panel().RefreshMods();
    EXPECT_EQ(Panel().mods[Row("Big")].label, "Big - 1.5 MB");
}

TEST_F(ModsPanel, DeletingRemovesOnlyTheModAndNeverFollowsALink)
{
    Create("Doomed");
    Panel().ClickOnMod(Row("Doomed"));
    Files::WriteIfChanged(Files::DataPath("Keep/precious.txt"), "x");
    QFile::link(Files::DataPath("Keep"), Mods("Doomed/Maps/Linked"));
    // One link lies inside a mod, and this one is itself a row in the panel. Both lead to Keep, so
    // following either of them while deleting would destroy precious.txt.
    QFile::link(Files::DataPath("Keep"), Mods("Linked mod"));
    Panel().RefreshMods();

    Delete("Doomed");
    EXPECT_FALSE(QFileInfo::exists(Mods("Doomed")));
    // Doomed was enabled, so deleting it must also take its name out of the settings.
    EXPECT_TRUE(PlayerSettings::GetInstance().ListOfMods.empty());
    Delete("Linked mod");
    // Asks about the link itself, since QFileInfo::exists follows a link and would answer for its
    // target.
    EXPECT_FALSE(QFileInfo(Mods("Linked mod")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(Files::DataPath("Keep/precious.txt")));
    EXPECT_EQ(Panel().mods.Count(), 0);

    // Saying no deletes nothing.
    Create("Kept");
    Panel().DeleteMod(Row("Kept"));
    Confirmation::instance->No();
    EXPECT_TRUE(QFileInfo(Mods("Kept")).isDir());
}

} // namespace
