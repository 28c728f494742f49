/*
 * Writes mod folders to disk, loads them through the real loader and checks what reaches the unit
 * and tile lists, the media lists and the messages to the player. The fixture first writes
 * pristine content, on which the changes of mods are applied. Put and PutRecord fill the folders,
 * and Load enables mods by name, starts the loading and waits for its signal. Loading advances in
 * steps under the Scheduler, so results may be read only after that wait. They are kept in
 * singletons and statics, and a test may load several times to see what a later loading replaces.
 */
#include "content/databases.h"
#include "content/mod.h"
#include "content/mod_loader.h"
#include "content/mod_media.h"
#include "content/official_content.h"
#include "engine/error.h"
#include "engine/files.h"
#include "engine/scheduler.h"
#include "localisation/locale.h"
#include "localisation/localization_manager.h"
#include "model/folder_listing.h"
#include "model/menu_state.h"
#include "model/model_events.h"
#include "model/player_settings.h"
#include "model/stream/object_stream.h"
#include "model/tile.h"
#include "model/unit.h"
#include "support/model_test.h"

#include <QFile>
#include <QFileInfo>
#include <gmock/gmock.h>

using namespace StaticClass;
using testing::ElementsAre;

namespace {

// A few leading bytes stand for a whole picture: the loader lists files made of kPng, so it does
// not need the rest.
const QByteArray kPng = QByteArray::fromHex("89504e470d0a1a0a0000000d494844520000004000000040");
const QByteArray kHugePng = QByteArray::fromHex("89504e470d0a1a0a0000000d494844520001000000010000");
// RIFF filled up with spaces to 44 bytes is accepted as a sound, while the single "x" of
// Broken.ogg is not.
const QByteArray kWav = QByteArray("RIFF").leftJustified(44);

QStringList Names(const ModdedMedia& p_media)
{
    QStringList names;
    for (const ModdedFile& file : p_media)
        names.append(file.name);
    return names;
}

class Mods : public ModelTest {
protected:
    Mods()
    {
        // The connections belong to _listener, since the fixture itself is no QObject. When it
        // goes, Qt drops them, and the lasting ModelEvents object cannot call into a finished
        // test.
        QObject::connect(&ModelEvents::Get(), &ModelEvents::ToastRequested, &_listener,
                         [this](const QString& p_text) { toasts.append(p_text); });
        QObject::connect(&ModelEvents::Get(), &ModelEvents::ModsLoaded, &_listener, [this] { ++loadings; });
        WritePristineContent();
    }

    static QString Folder(const QString& p_path) { return Files::DataPath("MODS/" + p_path); }
    static void Put(const QString& p_path, const QByteArray& p_bytes = "x")
    {
        Files::WriteIfChanged(Folder(p_path), p_bytes);
    }

    // The record type itself knows where its file lies within a mod, so only the mod's name is
    // given.
    template <class T> static void PutRecord(const QString& p_mod, const T& p_record)
    {
        Files::WriteIfChanged(T::StandardPath(Folder(p_mod)), ObjectToByteArray(p_record));
    }

    void Load(const std::vector<QString>& p_enabled)
    {
        PlayerSettings::GetInstance().ListOfMods = p_enabled;
        LoadAllMods();
        // The count is taken after LoadAllMods has returned, so the loading has to finish later,
        // under the Scheduler. It must also end with the signal when no mod is enabled.
        ASSERT_TRUE(Scheduler::RunUntil([this, before = loadings] { return loadings > before; }));
    }

    QStringList toasts;
    int loadings = 0;

private:
    // Declared last and so destroyed first: the connections are gone before the list and the
    // counter they write to.
    QObject _listener;
};

} // namespace

TEST_F(Mods, TheLastChangeWinsAndADisabledModIsUndone)
{
    ModifiedBaseUnits first;
    // The null entry and the kind that is not in the base list are passed over; neither may stop
    // the Tank from being changed.
    first.Units = {Kind("Tank", 110), nullptr, Kind("Unknown", 1)};
    first.Units[0]->IsAmphibious = true;
    first.Units[0]->XP = 99;
    PutRecord("A", first);
    ModifiedBaseUnits second;
    second.Units = {Kind("Tank", 120)};
    PutRecord("B", second);
    ModifiedBaseTiles tiles;
    tiles.tiles = {{"HillWinter", Hill("Winter", 9)}};
    PutRecord("B", tiles);
    CustomUnits custom;
    custom.ListOfCustomUnits = {Kind("Tank", 7)};
    PutRecord("B", custom);
    // A reference, so it shows the list as each loading leaves it.
    const TileList& baseTiles = OfficialTiles::GetInstance().ListOfOfficialTiles;

    // A missing folder, a repeated name and a path that leads back to B add nothing: two mods are
    // active.
    Load({"A", "Missing", "B", "A", "../MODS/B"});
    EXPECT_EQ(MenuState::activeMods.size(), 2u);
    ASSERT_EQ(GetAllUnits().size(), 3u);
    EXPECT_EQ(GetAllUnits()[0]->MaxHP, 120);
    // B's Tank replaces A's as a whole and is not merged with it, so the amphibious flag set by A
    // is gone.
    EXPECT_FALSE(GetAllUnits()[0]->IsAmphibious);
    // A custom unit is added behind the base units, even when it shares a name with one of them.
    EXPECT_EQ(GetAllUnits()[2]->MaxHP, 7);
    EXPECT_EQ(baseTiles.at(0)->MPCost, 2);
    EXPECT_EQ(baseTiles.at(1)->MPCost, 9);

    Load({"A"});
    EXPECT_EQ(FindModByName("B"), nullptr);
    EXPECT_EQ(GetAllUnits()[0]->MaxHP, 110);
    EXPECT_TRUE(GetAllUnits()[0]->IsAmphibious);
    // A mod changes what a kind is, not what a unit has lived through, so the 99 points of
    // experience are ignored.
    EXPECT_EQ(GetAllUnits()[0]->XP, 0);
    EXPECT_EQ(baseTiles.at(1)->MPCost, 3);

    // Read again from disk, the pristine Tank still has 100, so changes never reached the file
    // they start from.
    OfficialUnitsORIGINAL::Load();
    EXPECT_EQ(OfficialUnitsORIGINAL::GetInstance().units[0]->MaxHP, 100);
    EXPECT_EQ(GetAllUnits()[0]->MaxHP, 110);
}

TEST_F(Mods, FindsMediaAndSkipsWhatCannotBeUsed)
{
    // Maps are found in subfolders but need .sav in lower case; videos may end in .MP4 but are not
    // sought in subfolders.
    for (const char* path :
         {"Maps/Old/Battle.sav", "Maps/Loud.SAV", "Videos/Intro.MP4", "Videos/Deep/No.mp4", "Wallpapers/a.jpg",
          "Musics/.DS_Store", "Musics/notes.txt", "Musics/Broken.ogg", "Graphics/Units/France/Broken.png"})
        Put(QString("A/") + path);
    // A picture is named after its own folder and its file name without the last ending, hence
    // "France B1.v2". Loose.png has no such folder and is left out.
    for (const char* path :
         {"Units/France/B1.v2.PNG", "Units/France/Tanks/S35.png", "Units/Loose.png", "Tiles/Winter/Hill.png"})
        Put(QString("A/Graphics/") + path, kPng);
    Put("A/Graphics/Heroes/France/Giant.png", kHugePng);
    Put("A/Sounds/Attack/Guns/Boom.WAV", kWav);
    // The link leads back to the mod itself. Followed, it would list Battle.sav again or never
    // end.
    QFile::link(Folder("A"), Folder("A/Maps/Loop"));

    Load({"A"});
    EXPECT_THAT(MenuState::moddedMaps, ElementsAre(Folder("A/Maps/Old/Battle.sav")));
    EXPECT_EQ(MenuState::moddedVideos.size(), 1u);
    EXPECT_EQ(MenuState::moddedWallpapers.size(), 1u);
    EXPECT_THAT(Names(MenuState::moddedUnitsGraphics), ElementsAre("France B1.v2", "Tanks S35"));
    EXPECT_THAT(Names(MenuState::moddedTilesGraphics), ElementsAre("Winter Hill"));
    EXPECT_THAT(Names(MenuState::moddedAttackSounds), ElementsAre("Boom"));
    EXPECT_TRUE(MenuState::moddedHeroesGraphics.empty() && MenuState::moddedMusics.empty());
    EXPECT_THAT(toasts, ElementsAre("Format error, needs to be .ogg or .wav : notes.txt"));
    EXPECT_EQ(numberOfFilesLoaded, 10);

    const QString hill = MenuState::moddedTilesGraphics[0].path;
    EXPECT_EQ(ModdedPictureArea(hill, {2500, 2000}), QRect(0, 0, 2000, 2000));
    EXPECT_EQ(ModdedPictureArea(hill, {2500, 1000}), QRect(0, 0, 2500, 1000));
    // The part kept of a hero picture reaches down to its lower edge: 92 + 308 = 400.
    EXPECT_EQ(ModdedPictureArea(Folder("A/Graphics/Heroes/France/a.png"), {300, 400}), QRect(0, 92, 213, 308));
}

// What the loader tells of a file that it cannot use reads in the player's language.
TEST_F(Mods, TheFilesThatCannotBeUsedAreNamedInThePlayersLanguage)
{
    Put("A/Musics/notes.txt");
    // A readable object of the wrong type, so the file opens but cannot serve as custom units.
    Put("A/Custom units/Custom units.txt", ObjectToByteArray(CustomTiles()));
    LocalizationManager::activeLocale = Locale_Base::Build(GameLanguages::DE);
    Load({"A"});
    // The locale is shared by all tests, so it is put back at once; the toasts are already stored
    // as text.
    LocalizationManager::activeLocale.reset();
    EXPECT_THAT(toasts, ElementsAre("Laden fehlgeschlagen: Custom units.txt aus dem Ordner Custom units.",
                                    "Formatfehler, nötig ist .ogg oder .wav: notes.txt"));
}

TEST_F(Mods, LoadingAgainEndsTheLoadingUnderWay)
{
    for (const char* name : {"a", "b", "c", "d"})
        Put(QString("A/Graphics/Units/France/%1.png").arg(name), kPng);
    PlayerSettings::GetInstance().ListOfMods = std::vector<QString>{"A"};
    LoadAllMods();
    // Stops after two of the four pictures, with the loading still under way.
    ASSERT_TRUE(Scheduler::RunUntil([] { return numberOfFilesLoaded == 2; }));
    EXPECT_TRUE(isContentBeingLoaded && !hasLoadedAllMods);
    EXPECT_EQ(contentBeingLoaded, "b.png");

    Load({"A"});
    // Four and not six: the two pictures read by the broken-off loading are not kept.
    EXPECT_EQ(MenuState::moddedUnitsGraphics.size(), 4u);
    EXPECT_EQ(MenuState::activeMods.size(), 1u);
    EXPECT_TRUE(hasLoadedAllMods && !isContentBeingLoaded);
}

TEST_F(Mods, EditsAreSavedEvenWhereTheFileWasMissingOrDamaged)
{
    Put("A/Custom units/Custom units.txt", ObjectToByteArray(CustomTiles()));
    Load({"A"});
    EXPECT_THAT(toasts, ElementsAre("Couldn't load : Custom units.txt from Custom units folder."));

    // Although its file was unusable, the mod still has a list that can be edited.
    FindModByName("A")->customUnits->ListOfCustomUnits = {Kind("Mine", 5)};
    FindModByName("A")->customCountries->ListOfCustomCountries = {"andorra", "Japan", "andorra"};
    SaveUnitsAllMods();
    SaveCountriesAllMods();
    // Saving sets the unusable file aside under a new name and does not overwrite its content.
    EXPECT_TRUE(ReadObjectFile(Folder("A/Custom units/Custom units.txt.damaged")).Holds<CustomTiles>());
    // Nothing was changed there, so saving creates no empty folder.
    EXPECT_FALSE(QFileInfo::exists(Folder("A/Modified base units")));

    Load({"A"});
    EXPECT_EQ(GetModdedUnits().size(), 1u);
    EXPECT_THAT(MenuState::moddedCountries, ElementsAre("andorra", "Japan"));
    ASSERT_EQ(MenuState::listOfAllCountries.size(), 49u);
    // The order ignores case: otherwise "andorra" would stand behind every capitalised name.
    EXPECT_THAT(std::span(MenuState::listOfAllCountries).first(3), ElementsAre("None", "andorra", "Australia"));
}

TEST_F(Mods, OlderFilesAreBroughtUpToDate)
{
    ModifiedBaseUnits old;
    const auto tank = Kind("Tank", 110);
    // The older form keeps its changes in a keyed list. Tank stands in it twice, under x and z,
    // and must come out as one change.
    old.units = {{"x", tank}, {"y", Kind("Gun", 60)}, {"z", tank}};
    PutRecord("A", old);
    CustomUnits custom;
    custom.ListOfCustomUnits = {Kind("Ace", 1), Kind("Loner", 1)};
    for (const auto& commander : custom.ListOfCustomUnits) {
        commander->IsCommander = true;
        commander->Type = "Plane";
        commander->FilterType = "FilterTank";
    }
    // Only Ace keeps the field as Kind made it and gets targets filled in on loading; Loner's
    // comes back as assigned here.
    custom.ListOfCustomUnits[1]->CommanderTargets = "";
    PutRecord("A", custom);

    Load({"A"});
    ASSERT_EQ(GetModdedUnistsStatsChanges().size(), 2u);
    EXPECT_NE(GetModdedUnistsStatsChanges()[0]->AllowedRotation, AllowedRotations::NOT_SETUP);
    EXPECT_EQ(GetModdedUnits()[0]->CommanderTargets, "FilterTankFilterArtilleryFilterAntitank");
    EXPECT_EQ(GetModdedUnits()[1]->CommanderTargets, "");

    // Gun's change is deleted. If the older list were converted a second time, Gun would return
    // with 60 instead of its pristine 50.
    FindModByName("A")->modifiedBaseUnits->Units.pop_back();
    SaveUnitsAllMods();
    Load({"A"});
    EXPECT_EQ(GetAllUnits()[1]->MaxHP, 50);
}

TEST_F(Mods, ADamagedPristineFileChangesNothing)
{
    Load({});
    // An object of another type under the pristine name makes the update throw before the two
    // units in use are touched.
    WriteObjectFile(Files::DataPath(OfficialUnitsORIGINAL::kFileName), OfficialTiles());
    EXPECT_THROW(UpdateUnitsStatsFromModsChanges(), Error);
    EXPECT_EQ(GetAllUnits().size(), 2u);
}

TEST_F(Mods, FoldersAreMeasuredAndWatched)
{
    // 3 << 19 is 1,572,864 bytes, which at 1,048,576 bytes each makes 1.5.
    Put("A/Deep/one", QByteArray(3 << 19, 'x'));
    EXPECT_EQ(GetDirectorySize(Folder("A")), 1.5);

    FolderWatch watch;
    // The first look at a folder counts as a change, as there is nothing to compare it with.
    EXPECT_TRUE(watch.HasChanged(Folder("A")));
    EXPECT_FALSE(watch.HasChanged(Folder("A")));
    // Renaming leaves the number and size of the files as they were, and still has to be noticed.
    QFile::rename(Folder("A/Deep/one"), Folder("A/Deep/two"));
    EXPECT_TRUE(watch.HasChanged(Folder("A")));
}

TEST_F(Mods, StartingUpRestoresTheBuiltInContent)
{
    InstallBaseContent();
    const size_t unitKinds = GetAllUnits().size();
    EXPECT_GT(unitKinds, 2u);
    EXPECT_GT(OfficialTiles::GetInstance().ListOfOfficialTiles.size(), 2u);

    OfficialUnits::GetInstance().ListOfficialUnits.resize(1);
    OfficialUnits::Save();
    OfficialUnits::Load();
    EXPECT_EQ(GetAllUnits().size(), 1u);

    InstallBaseContent();
    // Reads the file again, so the count shows that the file was restored and not just the list in
    // memory.
    OfficialUnits::Load();
    EXPECT_EQ(GetAllUnits().size(), unitKinds);
}
