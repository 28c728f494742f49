/*
 * Manages the mod folders on disk and the player's list of enabled mods. While the panel is shown,
 * a routine polls the root folder and rebuilds the rows after a change; creating or deleting a mod
 * rebuilds them at once. Clicking a row only edits the list in the settings: ApplyChanges starts
 * the loading, and the ModsLoaded event brings the outcome back as a toast. The folder functions
 * throw on failure, so the panel runs them through Attempt and then cleans up or looks at the disk
 * again.
 */
#include "editor/content/mods_panel.h"

#include "content/databases.h"
#include "content/mod.h"
#include "content/mod_loader.h"
#include "content/mod_media.h"
#include "editor/content/content_editing.h"
#include "engine/built_in.h"
#include "engine/error.h"
#include "engine/files.h"
#include "localisation/localization_manager.h"
#include "model/countries.h"
#include "model/desktop.h"
#include "model/display_texts.h"
#include "model/folder_listing.h"
#include "model/menu_state.h"
#include "model/model_events.h"
#include "model/player_settings.h"
#include "ui/confirmation.h"

#include <QDir>
#include <QFileInfo>

namespace {

using namespace ModFolders;

constexpr float kPollSeconds = 0.3f;
constexpr float kAppliedSeconds = 2;
constexpr QLatin1StringView kTemplatesFolder{"Modding"};
constexpr QLatin1StringView kThumbnail{"Thumbnail.jpg"};
const QLatin1StringView kTemplates[] = {kThumbnail, QLatin1StringView("READ ME.rtf"),
                                        QLatin1StringView("NATO template.jpg")};
// As the main menu's links, the tutorial's button shows once there is a video to show.
constexpr QLatin1StringView kTutorialAddress{""};

// A reference into the player settings, so adding or erasing here changes the setting itself. The
// entries are folder names, not paths.
std::vector<QString>& EnabledMods()
{
    return PlayerSettings::GetInstance().ListOfMods;
}

QString In(const QString& p_folder, const QString& p_name)
{
    return p_folder + u'/' + p_name;
}

void MakeFolders(const QString& p_folder, std::initializer_list<QLatin1StringView> p_names)
{
    for (const QLatin1StringView name : p_names)
        Files::MakeFolder(In(p_folder, name));
}

// The countries whose names could not be folders are left out: a downloaded mod may name any.
void MakeCountryFolders(const QString& p_folder, bool p_withNone)
{
    // Countries::kNone gets a folder only on request: CreateSkeleton asks for it under the units
    // and not under the heroes.
    for (const QString& country : MenuState::listOfAllCountries) {
        if ((p_withNone || country != Countries::kNone) && ContentEditing::IsSafeFolderName(country))
            Files::MakeFolder(In(p_folder, country));
    }
}

// T supplies both the place of its file and the writing of it. The parent folder is made first,
// because the path may lie in a folder that the skeleton does not have yet.
template <class T> void MakeContentFile(const QString& p_modFolder)
{
    const QString path = T::StandardPath(p_modFolder);
    Files::MakeFolder(QFileInfo(path).path());
    T().CreateFileBaseMod(path);
}

void CopyTemplates(const QString& p_modFolder)
{
    for (const QLatin1StringView name : kTemplates) {
        // QFile::copy never overwrites and returns false if the target exists. The first failure
        // ends the copying but is only logged, so CreateMod keeps the mod without its templates.
        if (!QFile::copy(BuiltIn::Path(kTemplatesFolder + u'/' + name), In(p_modFolder, name))) {
            qWarning("Couldn't copy README and thumbnail.");
            return;
        }
    }
}

// Guards the deletion. The parent is compared by canonical path, so two spellings of one folder
// match. The entry itself is not resolved: a link lying directly in the folder counts as its
// child, wherever it points.
bool IsDirectChild(const QString& p_path, const QString& p_folder)
{
    const QFileInfo entry(p_path);
    return ContentEditing::IsSafeFolderName(entry.fileName()) &&
           QFileInfo(entry.path()).canonicalFilePath() == QFileInfo(p_folder).canonicalFilePath();
}

} // namespace

QString ModFolders::SizeText(double p_megabytes)
{
    // The cast to int drops the further decimals instead of rounding: 12.79 becomes 127 and then
    // 12.7, and 0.09 becomes 0.
    const float megabytes = float(p_megabytes);
    return StaticClass::GetNumberText(float(int(megabytes * 10)) / 10);
}

// Parents are made before what goes into them. An error midway leaves the folders made so far, and
// the caller has to remove them.
void ModFolders::CreateSkeleton(const QString& p_mod)
{
    Files::MakeFolder(p_mod);
    MakeFolders(p_mod, {kMaps, kVideos, kWallpapers, kMusics, kGraphics});
    const QString graphics = In(p_mod, kGraphics);
    MakeFolders(graphics, {kTiles});
    MakeContentFile<CustomTiles>(p_mod);
    MakeFolders(graphics, {kUnits, kHeroes});
    MakeCountryFolders(In(graphics, kHeroes), false);
    MakeContentFile<CustomUnits>(p_mod);
    MakeContentFile<ModifiedBaseUnits>(p_mod);
    MakeContentFile<ModifiedBaseTiles>(p_mod);
    MakeContentFile<CustomCountries>(p_mod);
    MakeContentFile<ModdedHeroes>(p_mod);
    MakeFolders(p_mod, {kSounds});
    MakeFolders(In(p_mod, kSounds), {kAttack, kMovement});
    MakeCountryFolders(In(graphics, kUnits), true);
    Files::MakeFolder(In(In(graphics, kUnits), "NATO"));
    for (const QString& season : MenuState::listOfAllSeasons)
        Files::MakeFolder(In(In(graphics, kTiles), season));
}

void ModFolders::RemoveFolder(const QString& p_folder)
{
    const QFileInfo folder(p_folder);
    // isDir follows links, so the link test has to come first: a link to a folder is removed as an
    // entry and not walked into. exists() is false for a link whose target is gone, hence the
    // second isSymLink. A path with nothing there is no error.
    if (folder.isSymLink() || !folder.isDir()) {
        if (folder.exists() || folder.isSymLink())
            if (!QFile::remove(p_folder))
                throw Error(QString("Could not delete \"%1\"").arg(folder.fileName()));
        return;
    }
    // Hidden and system entries must be listed too, because rmdir fails on a folder that is not
    // empty. Without NoDotAndDotDot the recursion would enter the folder itself and its parent.
    for (const QFileInfo& entry :
         QDir(p_folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        RemoveFolder(entry.filePath());
    if (!QDir().rmdir(p_folder))
        throw Error(QString("Could not delete \"%1\"").arg(folder.fileName()));
}

void ModPanelGO::OnCreate()
{
    instance = this;
    _modsPath = Files::DataPath(kRoot) + u'/';
    hasTutorial = !kTutorialAddress.isEmpty();
    // With this as the context object, the connection ends when the panel is destroyed. The event
    // may also come from a loading that the panel did not start, which TellModsApplied ignores.
    QObject::connect(&ModelEvents::Get(), &ModelEvents::ModsLoaded, this, [this] { TellModsApplied(); });
}

void ModPanelGO::TellModsApplied()
{
    // Reading the flag also clears it, so one press of Apply gives at most one toast.
    if (!std::exchange(_isApplying, false))
        return;
    QStringList names;
    for (const auto& mod : MenuState::activeMods)
        names << mod->name;
    const QString text = names.isEmpty() ? LocalizationManager::Translate("info-no mods applied")
                                         : LocalizationManager::Translate("info-mods applied") + names.join(", ");
    emit ModelEvents::Get().ToastRequested(text, kAppliedSeconds);
}

void ModPanelGO::OnShow()
{
    _selectedMod.clear();
    // The watch starts over with each showing, so nothing remembered from the last one affects the
    // first poll.
    _watch = {};
    _watcher = CR_CheckFiles();
}

void ModPanelGO::OnFrame()
{
    canCreate = !modName().isEmpty();
}

void ModPanelGO::Open()
{
    PlayClick();
    SetShown(true);
}

Routine ModPanelGO::CR_CheckFiles()
{
    // The loop has no end of its own: OnHide stops it through _watcher.
    for (;;) {
        if (_watch.HasChanged(_modsPath))
            RefreshMods();
        co_await RealSeconds{kPollSeconds};
    }
}

void ModPanelGO::RefreshMods()
{
    std::vector<ModRow> rows;
    for (const QString& path : FoldersIn(_modsPath)) {
        const QString name = QFileInfo(path).fileName();
        // Matched by folder name, so an enabled name whose folder is gone simply appears in no
        // row.
        const bool isEnabled = std::ranges::find(EnabledMods(), name) != EnabledMods().end();
        rows.push_back({name,
                        name + " - " + SizeText(StaticClass::GetDirectorySize(path)) + u' ' +
                            LocalizationManager::Translate("txt-megabytes"),
                        path, isEnabled});
    }
    mods = std::move(rows);
    thumbnail = QString();
}

// The polling need not find this change again, which would hide the thumbnail of a mod clicked meanwhile.
void ModPanelGO::RefreshOwnChange()
{
    _watch.HasChanged(_modsPath);
    RefreshMods();
}

void ModPanelGO::CreateMod()
{
    PlayClick();
    const QString name = modName;
    if (!ContentEditing::IsSafeFolderName(name)) {
        ContentEditing::Toast("error-mod name");
        return;
    }
    const QString folder = Files::Child(Files::DataPath(kRoot), name);
    // isSymLink also catches a link whose target is gone, which exists() reports as absent.
    if (QFileInfo(folder).exists() || QFileInfo(folder).isSymLink()) {
        ContentEditing::Toast("error-mod already exist");
        return;
    }
    // Half a skeleton is no mod, and would keep its name from being tried again.
    if (!Attempt([&] { CreateSkeleton(folder); })) {
        Attempt([&] { RemoveFolder(folder); });
        RefreshOwnChange();
        return;
    }
    CopyTemplates(folder);
    modName = QString();
    RefreshOwnChange();
}

void ModPanelGO::ApplyChanges()
{
    PlayClick();
    // Set before the call, so that the flag is in place even if the loading ends within it.
    _isApplying = true;
    StaticClass::LoadAllMods();
}

void ModPanelGO::OpenModsFolder()
{
    PlayClick();
    Files::MakeFolder(Files::DataPath(kRoot));
    Desktop::Current().OpenPath(Files::DataPath(kRoot));
}

void ModPanelGO::OpenModFolder(int p_row)
{
    if (mods.Has(p_row))
        Desktop::Current().OpenPath(mods[p_row].path);
}

void ModPanelGO::OpenTutorialYoutube()
{
    PlayClick();
    if (hasTutorial)
        Desktop::Current().OpenUrl(kTutorialAddress);
}

void ModPanelGO::ClickOnMod(int p_row)
{
    PlayClick();
    if (!mods.Has(p_row))
        return;
    ModRow row = mods[p_row];
    std::vector<QString>& enabled = EnabledMods();
    // The number of erased entries decides the toggle: 0 means that the mod was not enabled, so it
    // is added. Duplicates of the name go together.
    if (std::erase(enabled, row.name) == 0)
        enabled.push_back(row.name);
    row.isEnabled = !row.isEnabled;
    mods.Set(p_row, row);
    const QString picture = In(row.path, kThumbnail);
    // A missing or undecodable picture gives an empty thumbnail, so the one of the mod clicked
    // before does not stay.
    thumbnail = QFileInfo(picture).isFile() && MediaDecoder::Current().CanDecodePicture(picture) ? picture : QString();
}

void ModPanelGO::DeleteMod(int p_row)
{
    if (!mods.Has(p_row))
        return;
    // The path is kept and not the row, because a poll may rebuild the rows while the confirmation
    // is open.
    _selectedMod = mods[p_row].path;
    StaticClass::ShowConfirmationWindow(LocalizationManager::Translate("confirm-mod deletion"),
                                        [this] { ConfirmDeleteMod(); });
}

void ModPanelGO::ConfirmDeleteMod()
{
    // Taken and cleared in one step, so confirming again finds an empty path and is refused.
    // OnShow clears it as well.
    const QString path = std::exchange(_selectedMod, {});
    if (path.isEmpty() || !IsDirectChild(path, Files::DataPath(kRoot))) {
        ContentEditing::Toast("error-delete mod");
        return;
    }
    const QString name = QFileInfo(path).fileName();
    Attempt([&] { RemoveFolder(path); });
    RefreshOwnChange();
    // The disk decides, not the result of Attempt. If the deletion stopped midway, the folder is
    // still there, and the mod stays enabled and loaded.
    if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink()) {
        std::erase(EnabledMods(), name);
        if (MenuState::selecteMod && MenuState::selecteMod->name == name)
            MenuState::selecteMod = nullptr;
        // Its records must not be written into a new mod of the same name.
        Attempt([&] { StaticClass::UnloadMod(name); });
    }
}
