/*
 * Keeps two separate inputs, the typed form for a new map and the chosen row of the list, and
 * turns either into static state before the editor scene loads. Each setter of the form ends in
 * CheckNewMap, which decides whether creation is allowed; a chosen row goes into both selectedPath
 * and MenuState::selectedMap, which have to change together. Creating fills GameData here, while
 * opening an existing map only hands over its path with isLoadedMapEditor set. Both then raise the
 * loading flag and load the scene after a short delay. Replacing and deleting go through a
 * confirmation window whose callback does the work.
 */
#include "editor/map_list.h"

#include "battlefield/battle_state.h"
#include "engine/error.h"
#include "engine/files.h"
#include "engine/scenes.h"
#include "localisation/localization_manager.h"
#include "menus/main_menu.h"
#include "menus/scenario_files.h"
#include "model/display_texts.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/model_events.h"
#include "model/player.h"
#include "ui/confirmation.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// Measured in unscaled time; a gap of exactly this length already counts as two single clicks.
constexpr double kDoubleClickSeconds = 0.15;
constexpr float kLoadingScreenSeconds = 0.1f;

// Names that some systems keep for devices, whatever follows the first dot.
const QRegularExpression kReservedName("^(con|prn|aux|nul|com[0-9]|lpt[0-9])(\\..*)?$",
                                       QRegularExpression::CaseInsensitiveOption);

QString RowText(const QString& p_path)
{
    // RefreshList searches this same text, so a search matches what the player reads in the row, a
    // campaign's side included.
    QString text = StaticClass::GetLocalizedScenario(p_path).replace(u'.', u' ').replace(u'_', u' ').trimmed();
    // Only a campaign's scenario is one side's.
    if (p_path.startsWith(Files::DataPath(kCampaignsFolder) + u'/'))
        text += " - " + StaticClass::GetLocalizedCampaignSide(CampaignPlace::Of(p_path).country);
    return text;
}

// The game's own folders are named in the player's language; a folder of the player's own keeps its name.
QString FolderHeading(const QString& p_folder)
{
    if (p_folder == kMapsFolder)
        return LocalizationManager::Translate("txt-user maps");
    if (p_folder == kStandaloneFolder)
        return LocalizationManager::Translate("txt-standalone scenarios");
    return p_folder;
}

} // namespace

MapEditorMenu::MapEditorMenu() : FileListPanel(kMapsFolder) {}

bool MapEditorMenu::IsSafeMapName(const QString& p_name)
{
    // back() needs a non-empty string, so the blank test comes first and guards hasLooseEnd.
    const bool isBlank = p_name.trimmed().isEmpty();
    // Some systems drop a trailing dot or blank, and the file would then answer to another name.
    const bool hasLooseEnd = !isBlank && (p_name.back() == u'.' || p_name.back().isSpace());
    // The reserved pattern has to match everything before the first dot: "com1.old" is refused,
    // while "com10" passes.
    return Files::IsPlainName(p_name) && !isBlank && !hasLooseEnd && !kReservedName.match(p_name).hasMatch();
}

QString MapEditorMenu::MapFile(const QString& p_name)
{
    if (!IsSafeMapName(p_name))
        throw Error(LocalizationManager::Translate("error-invalid map name"));
    return Files::Child(Files::DataPath(kMapsFolder), p_name + kGameFileExtension);
}

std::optional<int> MapEditorMenu::ParseSide(const QString& p_text)
{
    static const QRegularExpression digits("^[0-9]{1,4}$");
    // At most four digits get through, so toInt cannot overflow. Signs and leading zeros give
    // none: "040" is refused, while a lone "0" goes on to the range test.
    if (!digits.match(p_text).hasMatch() || (p_text.size() > 1 && p_text.front() == u'0'))
        return std::nullopt;
    const int side = p_text.toInt();
    return side >= kSmallestSide && side <= kLargestSide ? std::optional(side) : std::nullopt;
}

void MapEditorMenu::OnCreate()
{
    instance = this;
}

void MapEditorMenu::OnBegin()
{
    InterfaceState::isUIOpen = false;
}

void MapEditorMenu::OnShow()
{
    mapName = QString();
    search = QString();
    ForgetChoice();
    // The typed name and sizes are not cleared above, so they are judged again here.
    CheckNewMap();
    FileListPanel::OnShow();
}

void MapEditorMenu::Open()
{
    PlayClick();
    RefreshList();
    SetShown(true);
}

void MapEditorMenu::SetSearch(const QString& p_text)
{
    search = p_text;
    RefreshList();
}

void MapEditorMenu::SetNewName(const QString& p_text)
{
    newName = p_text;
    CheckNewMap();
}

void MapEditorMenu::SetNewSizeX(const QString& p_text)
{
    newSizeX = p_text;
    CheckNewMap();
}

void MapEditorMenu::SetNewSizeY(const QString& p_text)
{
    newSizeY = p_text;
    CheckNewMap();
}

void MapEditorMenu::CheckNewMap()
{
    // refusal and canCreate change together: a key refuses with that text, null allows.
    const auto say = [this](const char* p_key) {
        refusal = p_key ? LocalizationManager::Translate(p_key) : QString();
        canCreate = !p_key;
    };
    // An empty form cannot create a map, yet shows no complaint. Once a field is filled, the name
    // is judged before the sizes, so one refusal shows at a time.
    if (newName().isEmpty() && newSizeX().isEmpty() && newSizeY().isEmpty())
        return (refusal = QString(), canCreate = false, void());
    if (!IsSafeMapName(newName))
        return say("error-invalid map name");
    if (!ParseSide(newSizeX) || !ParseSide(newSizeY))
        return say("error-invalid map size");
    say(nullptr);
}

void MapEditorMenu::RefreshList()
{
    selectedMapName = QString();
    GetAllCustomUserMadeMaps();
    std::vector<FileRow> rows;
    QString folder;
    for (const QString& path : MenuState::listOfAllMapsQuickGame) {
        if (!IsGameFile(path))
            continue;
        const QString text = RowText(path);
        if (!search().isEmpty() && !text.contains(search, Qt::CaseInsensitive))
            continue;
        // exchange returns the previous row's folder while storing this one's, so a heading
        // appears only where the folder changes. It comes after the search filter, so a folder
        // without a match gets no heading. Paths of one folder have to be adjacent, or its heading
        // would repeat.
        if (std::exchange(folder, FolderNameOf(path)) != FolderNameOf(path))
            rows.push_back({.text = FolderHeading(folder)});
        rows.push_back({.text = text, .path = path});
    }
    files = std::move(rows);
    // A choice that the search hides, or that has left the list, is dropped, so that no map
    // without a visible row stays chosen.
    if (!selectedPath().isEmpty() && std::ranges::find(files, selectedPath(), &FileRow::path) == files.end())
        ForgetChoice();
    else if (!selectedPath().isEmpty())
        selectedMapName = LocalizationManager::Translate("txt-selected map") + RowText(selectedPath);
}

// mapName is left alone; callers that want it gone clear it themselves.
void MapEditorMenu::ForgetChoice()
{
    selectedPath = MenuState::selectedMap = QString();
    selectedMapName = QString();
}

void MapEditorMenu::MapChoice(int p_row)
{
    // Folder headings are rows without a path and cannot be chosen.
    if (PathAt(p_row).isEmpty())
        return;
    PlayClick();
    selectedPath = MenuState::selectedMap = PathAt(p_row);
    mapName = GameNameOf(selectedPath);
    selectedMapName = LocalizationManager::Translate("txt-selected map") + RowText(selectedPath);
    // The choice is stored before this test because ModifyMap reads MenuState::selectedMap. Clicks
    // at 10.00 and 10.10 open the map; clicks at 10.00 and 10.20 only choose, and 10.20 starts the
    // next measure.
    if (_lastClick && Scheduler::UnscaledTime() - *_lastClick < kDoubleClickSeconds)
        return ModifyMap();
    _lastClick = Scheduler::UnscaledTime();
}

void MapEditorMenu::NewMap()
{
    PlayClick();
    CheckNewMap();
    if (!canCreate)
        return;
    // A map chosen in the list beforehand must not become the new map's file.
    ForgetChoice();
    // Cleared first so that consent given for an earlier map does not carry over. Consent only
    // records the path; the old file is not touched here.
    replaceableFile = QString();
    if (const QString file = MapFile(newName); QFile::exists(file)) {
        StaticClass::ShowConfirmationWindow(LocalizationManager::Translate("info-map replace confirmation"),
                                            [this, file] {
                                                replaceableFile = file;
                                                CreateNewMap();
                                            });
        return;
    }
    CreateNewMap();
}

// The sizes are dereferenced without a test, so the form must have passed CheckNewMap.
void MapEditorMenu::CreateNewMap()
{
    isLoadedMapEditor = false;
    mapName = newName;
    sizeX = *ParseSide(newSizeX);
    sizeY = *ParseSide(newSizeY);
    MainMenu::instance->isLoadingBattle = true;
    InstallNewScenario(sizeX, sizeY);
    MenuState::isEditor = true;
    Invoke(kLoadingScreenSeconds, [] { Scenes::Load(SceneNames::kMapEditor); });
}

void MapEditorMenu::InstallNewScenario(int p_sizeX, int p_sizeY)
{
    GameData& game = GameData::GetInstance();
    // Assigning a fresh GameData resets the shared instance in place, so references to it stay
    // valid. The player list is then created before players are added.
    game = GameData();
    game.map = std::make_shared<Map>(p_sizeX, p_sizeY);
    game.listOfPlayers.Create();
    game.messages.Create();
    game.GenerateGameSettings(false);
    for (const char* name : {"Player1", "Player2"})
        game.listOfPlayers.push_back(std::make_shared<Player>(name));
    // Set here as well because this method is public and static: a caller that does not come
    // through CreateNewMap also needs the editor to take the map from GameData.
    isLoadedMapEditor = false;
}

// MapChoice also ends here on a double click. The file is not read at this point.
void MapEditorMenu::ModifyMap()
{
    PlayClick();
    if (MenuState::selectedMap.isEmpty())
        return;
    MenuState::isEditor = true;
    isLoadedMapEditor = true;
    replaceableFile = QString();
    MainMenu::instance->isLoadingBattle = true;
    Invoke(kLoadingScreenSeconds, [] { Scenes::Load(SceneNames::kMapEditor); });
}

void MapEditorMenu::DeleteMap()
{
    PlayClick();
    if (selectedPath().isEmpty())
        return;
    StaticClass::ShowConfirmationWindow(LocalizationManager::Translate("info-map deletion confirmation"),
                                        [this] { ConfirmDeleteMap(); });
}

void MapEditorMenu::ConfirmDeleteMap()
{
    PlayClick();
    const QString path = selectedPath;
    // The path is taken out of these lists whether or not the file can be removed. A failed
    // removal adds a toast, and the choice is cleared and the rows rebuilt either way.
    for (auto* list : {&MenuState::moddedMaps, &MenuState::listOfAllCampaigns, &MenuState::listOfAllMapsQuickGame})
        std::erase(*list, path);
    if (!QFile::remove(path))
        emit ModelEvents::Get().ToastRequested(LocalizationManager::Translate("error-map not deleted"));
    mapName = QString();
    ForgetChoice();
    RefreshList();
}

void MapEditorMenu::Back()
{
    PlayClick();
    // With all three fields empty, CheckNewMap also clears the refusal.
    newName = newSizeX = newSizeY = QString();
    CheckNewMap();
    mapName = QString();
    ForgetChoice();
    SetShown(false);
}
