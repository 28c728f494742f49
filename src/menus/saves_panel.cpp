/*
 * Lists the saved games and loads, renames, deletes or writes them, for the main menu and the
 * battle alike. A click selects a path, on which Load, RenameSave and DeleteSave then act, and the
 * operations that change files list the folder again afterwards. Load reads the whole save first
 * and hands StartGame a function that installs it; each subclass passes that function to its own
 * way of changing scenes. Select sets path and name together, but the player may then edit the
 * name for a rename or a new save.
 */
#include "menus/saves_panel.h"

#include "battlefield/map_go.h"
#include "engine/error.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/scenes.h"
#include "localisation/localization_manager.h"
#include "menus/main_menu.h"
#include "menus/scenario_files.h"
#include "model/display_texts.h"
#include "model/folder_listing.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/model_events.h"
#include "model/room.h"
#include "ui/battle/ui_manager.h"

#include <QFileInfo>
#include <QLocale>

namespace {

constexpr double kDoubleClickSeconds = 0.15;

QStringList ListSaves()
{
    QStringList saves = FilesUnder(Files::DataPath(kSavesFolder));
    saves.removeIf(std::not_fn(IsGameFile));
    return saves;
}

QDateTime WrittenAt(const QString& p_path)
{
    return QFileInfo(p_path).lastModified();
}

} // namespace

QString FindSaveToContinue()
{
    QStringList saves = ListSaves();
    // Looks at the file name alone, so a folder with this word in its name does not rule out its
    // saves.
    saves.removeIf([](const QString& p_path) { return FileNameOf(p_path).contains("multiplayer"); });
    const auto newest = std::ranges::max_element(saves, std::less(), WrittenAt);
    return newest == saves.end() ? QString() : *newest;
}

SavesPanel::SavesPanel() : FileListPanel(kSavesFolder) {}

void SavesPanel::OnShow()
{
    Select({});
    FileListPanel::OnShow();
}

void SavesPanel::OnFrame()
{
    if (Input::IsHeld(KeyCode::Mouse1))
        Select({});
    // While the player types, Delete belongs to the text field and must not remove a file.
    if (Input::WasPressed(KeyCode::Delete) && !Input::IsTyping() && !selectedPath().isEmpty())
        DeleteSave();
}

void SavesPanel::RefreshList()
{
    const QStringList found = ListSaves();
    std::vector<QString> saves(found.begin(), found.end());
    // Since false sorts before true, the saves that lie directly in the saves folder come first.
    // The other folders follow by name, letter case aside, and the negated time puts the newest
    // save first within each.
    StableSortBy(saves, [](const QString& p_path) {
        const QString folder = FolderNameOf(p_path);
        return std::tuple(folder != kSavesFolder, folder.toLower(), -WrittenAt(p_path).toMSecsSinceEpoch());
    });

    std::vector<FileRow> rows;
    // Starting from the saves folder itself leaves its own saves, which come first, without a
    // heading.
    QString heading = kSavesFolder;
    for (const QString& path : saves) {
        if (FolderNameOf(path) != heading) {
            heading = FolderNameOf(path);
            rows.push_back({.text = heading});
        }
        const QString written = StaticClass::GetCultureInfo().toString(WrittenAt(path), QLocale::ShortFormat);
        rows.push_back({.text = GameNameOf(path), .path = path, .detail = written});
    }
    files = std::move(rows);
}

void SavesPanel::Select(const QString& p_path)
{
    selectedPath = p_path;
    name = GameNameOf(p_path);
}

void SavesPanel::SetSaveChoice(int p_row)
{
    if (PathAt(p_row).isEmpty())
        return;
    PlayClick();
    Select(PathAt(p_row));
    // A second click less than 0.15 seconds after the stored one loads: clicks at 10.00 and 10.10
    // do, while one at 10.20 only stores its own time. Unscaled time keeps this apart from the
    // speed of the game.
    if (_lastClickTime && Scheduler::UnscaledTime() - *_lastClickTime < kDoubleClickSeconds)
        Load();
    else
        _lastClickTime = Scheduler::UnscaledTime();
}

void SavesPanel::Load()
{
    PlayClick();
    const QString path = selectedPath;
    // Shared, because std::function can only hold captures that can be copied.
    std::shared_ptr<GameData> saved;
    // A file that has vanished or cannot be read ends here, before anything of the current game is
    // touched.
    if (!QFileInfo::exists(path) || !Attempt([&] { saved = GameData::Read(path); }))
        return;
    StartGame([saved, path] {
        GameData& game = GameData::GetInstance();
        game.Install(*saved);
        std::vector<InvalidIronManReasons> reasons;
        // Worked out anew from the installed game, so it has to follow Install. The reasons are
        // not used here.
        game.ironManMode = game.IsIronManModeON(reasons);
        MenuState::selectedMap = path;
        MenuState::isLoadedGame = true;
    });
}

bool SavesPanel::HasUsableName() const
{
    return !name().trimmed().isEmpty() && Files::IsPlainName(name());
}

void SavesPanel::RenameSave()
{
    PlayClick();
    if (!HasUsableName() || selectedPath().isEmpty())
        return;
    Attempt([this] {
        const QString renamed = Files::Child(QFileInfo(selectedPath).path(), name() + kGameFileExtension);
        // An unchanged name skips the rename, since QFile::rename refuses a target that exists,
        // which the file itself would be. Another save of that name makes it fail too, and the
        // error keeps Select from moving to the new path.
        if (QFile file(selectedPath); renamed != selectedPath() && !file.rename(renamed))
            throw Error(LocalizationManager::Translate("error-rename save") + file.errorString());
        Select(renamed);
    });
    RefreshList();
}

void SavesPanel::DeleteSave()
{
    PlayClick();
    // A file that is already gone counts as deleted and brings no message.
    if (QFile file(selectedPath); file.exists() && !file.remove())
        emit ModelEvents::Get().ToastRequested(LocalizationManager::Translate("error-delete save") +
                                               file.errorString());
    Select({});
    RefreshList();
}

void SavesPanel::Save()
{
    PlayClick();
    if (!canSave || !HasUsableName())
        return;
    // Added before saving so that the file holds it, and the restart keeps a span from counting
    // twice: saves at 60,000 and 90,000 ms add 60,000 and then 30,000.
    CurrentMap().timePlayed += float(MapGO::timeElapsedSinceGameStarted.ElapsedMilliseconds());
    MapGO::timeElapsedSinceGameStarted.Restart();
    // The name is cleared only on success, so after a failure the player can try again with it.
    if (Attempt([this] { GameData::GetInstance().SaveToSavesFolder(name); }))
        name = QString();
    RefreshList();
}

void SavesPanel::Close()
{
    PlayClick();
    SetShown(false);
}

void LoadGO::OpenLoadMenu()
{
    PlayClick();
    SetShown(true);
}

void LoadGO::Close()
{
    MainMenu::instance->CloseAllPanel();
}

void LoadGO::StartGame(std::function<void()> p_install)
{
    MainMenu::instance->StartBattle(std::move(p_install));
}

void InGameSaveLoadGO::OnCreate()
{
    instance = this;
    canSave = true;
    UIManager::Register(BattlePanel::SaveLoad, this, {}, [this] { OpenSaveLoadMenu(); });
}

void InGameSaveLoadGO::OnShow()
{
    SavesPanel::OnShow();
    // OnHide takes this back, so the two overrides have to stay a pair.
    InterfaceState::isUIOpen = true;
}

void InGameSaveLoadGO::OnHide()
{
    SavesPanel::OnHide();
    InterfaceState::isUIOpen = false;
}

void InGameSaveLoadGO::OpenSaveLoadMenu()
{
    PlayClick();
    // An online game gets a message in place of the panel.
    if (CurrentMap().IsOnlineGame)
        emit ModelEvents::Get().ToastRequested(LocalizationManager::Translate("error-saving pbem game"));
    else
        SetShown(true);
}

void InGameSaveLoadGO::StartGame(std::function<void()> p_install)
{
    // The room is left, and then the connection closed, before the scene with the loaded game is
    // asked for.
    if (Room::IsInRoom()) {
        Room::Current()->Leave();
        Room::Current()->Disconnect();
    }
    Scenes::Load(SceneNames::kGame, std::move(p_install));
}
