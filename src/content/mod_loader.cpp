/*
 * Loads the mods that the player has enabled into the lists of `MenuState`, as a routine spread
 * over many frames. The routine finds the mods, counts their files for the progress total, then
 * takes one mod after another: content files, maps and backdrops, pictures and sounds. The
 * countries and the merged units and tiles are made anew after the last mod. `currentLoading` owns
 * the routine, so resetting it ends a run, and that happens before the lists are cleared or filled
 * again.
 */
#include "content/mod_loader.h"

#include "content/databases.h"
#include "content/mod.h"
#include "content/mod_media.h"
#include "engine/error.h"
#include "engine/files.h"
#include "engine/routine.h"
#include "localisation/localization_manager.h"
#include "model/folder_listing.h"
#include "model/menu_state.h"
#include "model/model_events.h"
#include "model/player_settings.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

const QStringList StaticClass::authorizedExtensionsForModding{".jpg", ".png", ".jpeg", ".wav",
                                                              ".ogg", ".sav", ".txt",  ".mp4"};

namespace {

using namespace StaticClass;

const QStringList kPictureExtensions{".png", ".jpg", ".jpeg"};
const QStringList kSoundExtensions{".wav", ".ogg"};
// macOS leaves this file in folders, so the sound loader passes over it without a message.
constexpr QLatin1StringView kFolderSettingsFile{".DS_Store"};

QString Inside(const QString& p_folder, QLatin1StringView p_name)
{
    return p_folder + u'/' + p_name;
}

bool HasExtension(const QString& p_path, const QStringList& p_extensions,
                  Qt::CaseSensitivity p_case = Qt::CaseInsensitive)
{
    return std::ranges::any_of(p_extensions,
                               [&](const QString& p_ending) { return p_path.endsWith(p_ending, p_case); });
}

QStringList WithExtension(QStringList p_paths, const QStringList& p_extensions,
                          Qt::CaseSensitivity p_case = Qt::CaseInsensitive)
{
    p_paths.removeIf([&](const QString& p_path) { return !HasExtension(p_path, p_extensions, p_case); });
    return p_paths;
}

// Has to run before the file is read, as the error message of `ReadContentFolder` names the file
// through `contentBeingLoaded`.
void CountFile(const QString& p_path)
{
    numberOfFilesLoaded += 1;
    contentBeingLoaded = QFileInfo(p_path).fileName();
}

QString Translate(const char* p_key)
{
    return LocalizationManager::Translate(p_key);
}

void Tell(const QString& p_text)
{
    emit ModelEvents::Get().ToastRequested(p_text);
}

// Keeps the order of the player's list and passes over repeated names and names without a folder:
// A, B, A gives A and B if both folders exist.
std::vector<std::shared_ptr<Mod>> FindEnabledMods()
{
    std::vector<std::shared_ptr<Mod>> mods;
    OrderedSet<QString> taken;
    for (const QString& name : PlayerSettings::GetInstance().ListOfMods) {
        if (!Files::IsPlainName(name) || !taken.insert(name))
            continue;
        auto mod = std::make_shared<Mod>(name);
        mod->installLocation = Files::Child(Files::DataPath(ModFolders::kRoot), name);
        if (QFileInfo(mod->installLocation).isDir())
            mods.push_back(std::move(mod));
    }
    return mods;
}

void AddFiles(const QStringList& p_paths, std::vector<QString>& o_list)
{
    for (const QString& path : p_paths) {
        CountFile(path);
        o_list.push_back(path);
    }
}

// Each readable file replaces the record of the one before, so the last decides. A damaged file
// throws before the assignment and leaves the earlier record in place; the player is told and the
// walk goes on.
template <class T> void ReadContentFolder(const QString& p_modFolder, std::shared_ptr<T>& o_record)
{
    for (const QString& path : WithExtension(FilesIn(Inside(p_modFolder, T::kFolder)), {".txt"})) {
        CountFile(path);
        try {
            o_record = T::Read(path);
        } catch (const Error& error) {
            qWarning().noquote() << path << error.Message();
            Tell(Translate("error-mod file not loaded") + contentBeingLoaded +
                 Translate("error-mod file not loaded from") + T::kFolder +
                 Translate("error-mod file not loaded folder"));
        }
    }
}

void ReadContentFiles(Mod& o_mod)
{
    ReadContentFolder(o_mod.installLocation, o_mod.customCountries);
    ReadContentFolder(o_mod.installLocation, o_mod.moddedHeroes);
    ReadContentFolder(o_mod.installLocation, o_mod.customTiles);
    ReadContentFolder(o_mod.installLocation, o_mod.customUnits);
    ReadContentFolder(o_mod.installLocation, o_mod.modifiedBaseTiles);
    ReadContentFolder(o_mod.installLocation, o_mod.modifiedBaseUnits);
}

void ListMapsAndBackdrops(const QString& p_modFolder)
{
    // Map files must end in `.sav` in lower case, unlike the videos and pictures below, whose
    // endings match in any case.
    AddFiles(WithExtension(FilesUnder(Inside(p_modFolder, ModFolders::kMaps)), {".sav"}, Qt::CaseSensitive),
             MenuState::moddedMaps);
    AddFiles(WithExtension(FilesIn(Inside(p_modFolder, ModFolders::kVideos)), {".mp4"}), MenuState::moddedVideos);
    AddFiles(WithExtension(FilesIn(Inside(p_modFolder, ModFolders::kWallpapers)), kPictureExtensions),
             MenuState::moddedWallpapers);
}

/// Owns the routines of one loading. It belongs to no scene, so that the player may leave the menu meanwhile.
class Loading : public Tracked {
public:
    Routine CR_LoadContent()
    {
        numberOfFilesToLoad = 0;
        // Hands control back to the caller before the folders are searched.
        co_await NextFrame{};

        const std::vector<std::shared_ptr<Mod>> mods = FindEnabledMods();
        // All the mods are counted before the first is read, so the total stands still while files
        // are loaded.
        for (const auto& mod : mods) {
            const QStringList files = FilesUnder(mod->installLocation);
            numberOfFilesToLoad +=
                float(WithExtension(files, authorizedExtensionsForModding, Qt::CaseSensitive).size());
        }
        // With nothing to count no progress is reported, yet the loop below still activates mods
        // whose folders are empty.
        isContentBeingLoaded = numberOfFilesToLoad > 0;

        for (const auto& mod : mods) {
            ReadContentFiles(*mod);
            ListMapsAndBackdrops(mod->installLocation);
            co_await CR_LoadMedia(mod->installLocation);
            mod->LoadMod();
            // A mod joins the active ones once its files are in, so code that runs between frames
            // does not meet a half-loaded one there.
            MenuState::activeMods.push_back(mod);
        }

        isContentBeingLoaded = false;
        hasLoadedAllMods = true;
        // The merges need the full list of active mods, and the announcement comes last so that
        // listeners find merged content.
        GenerateListOfCountries();
        UpdateUnitsStatsFromModsChanges();
        UpdateTilesStatsFromModsChanges();
        emit ModelEvents::Get().ModsLoaded();
    }

private:
    // Folders and paths are passed by value to the routines here: the copies live in the
    // coroutine's frame and outlast its suspensions. The lists passed by reference belong to
    // `MenuState` and outlive the routine.
    Routine CR_LoadMedia(QString p_modFolder)
    {
        const QString graphics = Inside(p_modFolder, ModFolders::kGraphics);
        co_await CR_LoadPictures(Inside(graphics, ModFolders::kHeroes), MenuState::moddedHeroesGraphics);
        co_await CR_LoadPictures(Inside(graphics, ModFolders::kTiles), MenuState::moddedTilesGraphics);
        co_await CR_LoadPictures(Inside(graphics, ModFolders::kUnits), MenuState::moddedUnitsGraphics);

        const QString sounds = Inside(p_modFolder, ModFolders::kSounds);
        co_await CR_LoadSounds(FilesIn(Inside(p_modFolder, ModFolders::kMusics)), MenuState::moddedMusics);
        co_await CR_LoadSounds(FilesUnder(Inside(sounds, ModFolders::kAttack)), MenuState::moddedAttackSounds);
        co_await CR_LoadSounds(FilesUnder(Inside(sounds, ModFolders::kMovement)), MenuState::moddedMovementSounds);
    }

    Routine CR_LoadPictures(QString p_folder, ModdedMedia& o_pictures)
    {
        QStringList paths;
        for (const QString& countryOrSeason : FoldersIn(p_folder))
            paths += WithExtension(FilesUnder(countryOrSeason), kPictureExtensions);

        for (const QString& path : paths) {
            CountFile(path);
            const bool isUsable = MediaDecoder::Current().CanDecodePicture(path);
            // A pause after each picture lets frames be drawn while a large folder is checked.
            co_await NextFrame{};
            // The key joins the nearest folder's name and the file's name up to its last dot:
            // `Poland/Tank.v2.png` becomes `Poland Tank.v2`.
            const QFileInfo file(path);
            if (isUsable)
                o_pictures.Add(file.dir().dirName() + u' ' + file.completeBaseName(), path);
            else
                qWarning().noquote() << "This picture cannot be decoded:" << path;
        }
    }

    // Sounds are keyed by file name alone, without the folder. A file with another extension
    // brings a message but does not stop the walk.
    Routine CR_LoadSounds(QStringList p_paths, ModdedMedia& o_sounds)
    {
        for (const QString& path : p_paths) {
            const QFileInfo file(path);
            if (HasExtension(path, kSoundExtensions)) {
                CountFile(path);
                co_await NextFrame{};
                if (MediaDecoder::Current().CanDecodeSound(path))
                    o_sounds.Add(file.completeBaseName(), path);
            } else if (file.fileName() != kFolderSettingsFile) {
                Tell(Translate("error-mod sound format") + file.fileName());
            }
        }
    }
};

// A finished loading stays here until the next unloading.
std::unique_ptr<Loading> currentLoading;

} // namespace

void StaticClass::UnloadAllMods()
{
    // Comes first, because a routine still under way would add to the lists cleared below.
    currentLoading.reset();
    numberOfFilesLoaded = 0;
    MenuState::activeMods.clear();
    for (auto* files : {&MenuState::moddedMaps, &MenuState::moddedVideos, &MenuState::moddedWallpapers})
        files->clear();
    for (auto* media :
         {&MenuState::moddedMusics, &MenuState::moddedAttackSounds, &MenuState::moddedMovementSounds,
          &MenuState::moddedUnitsGraphics, &MenuState::moddedTilesGraphics, &MenuState::moddedHeroesGraphics})
        media->clear();
}

void StaticClass::UnloadMod(const QString& p_name)
{
    // The mod has to leave the list before the merges, which start from pristine records and add
    // the changes of the mods that remain. An unknown name returns without a merge.
    if (std::erase_if(MenuState::activeMods, [&](const auto& p_mod) { return p_mod->name == p_name; }) == 0)
        return;
    if (MenuState::selecteMod && MenuState::selecteMod->name == p_name)
        MenuState::selecteMod = nullptr;
    GenerateListOfCountries();
    UpdateUnitsStatsFromModsChanges();
    UpdateTilesStatsFromModsChanges();
}

void StaticClass::LoadAllMods()
{
    UnloadAllMods();
    // Stored before the routine starts, so that `UnloadAllMods` can stop it from its first pause
    // on.
    currentLoading = std::make_unique<Loading>();
    currentLoading->CR_LoadContent();
}
