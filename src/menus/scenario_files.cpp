/*
 * Handles scenarios and saves on disk: it makes the data folders, copies the built-in scenarios
 * into them, lists what they hold and loads one file as the current game. The listing functions
 * fill lists in MenuState, from which the menus build their rows. The path helpers work on the
 * text of a path with forward slashes and do not check that the file exists. IsGameFile looks at
 * the extension alone, and it decides which files are copied and listed.
 */
#include "menus/scenario_files.h"

#include "content/mod_loader.h"
#include "engine/built_in.h"
#include "engine/error.h"
#include "engine/files.h"
#include "localisation/localization_manager.h"
#include "model/folder_listing.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/media_lookup.h"
#include "model/menu_state.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/player_settings.h"

#include <QDir>

namespace {

constexpr QLatin1StringView kScreenshotsFolder{"Screenshots"};
constexpr std::array kLegacyFolders{"Campaign", "Official Maps"};

void AddGameFiles(std::vector<QString>& o_list, const QStringList& p_files)
{
    std::ranges::copy_if(p_files, std::back_inserter(o_list), IsGameFile);
}

} // namespace

CampaignPlace CampaignPlace::Of(const QString& p_path)
{
    const QStringList folders = QDir(Files::DataPath(kCampaignsFolder)).relativeFilePath(p_path).split(u'/');
    // The last part is the file name and never counts as a folder. "USA/Western/1944/a.sav" gives
    // all three parts, while "USA/a.sav" gives the country and leaves front and year empty.
    const auto folder = [&](int p_depth) { return p_depth + 1 < folders.size() ? folders[p_depth] : QString(); };
    return {folder(0), folder(1), folder(2)};
}

bool IsGameFile(const QString& p_path)
{
    return p_path.endsWith(kGameFileExtension);
}

QString FileNameOf(const QString& p_path)
{
    return p_path.section(u'/', -1);
}

QString GameNameOf(const QString& p_path)
{
    // Cuts at the last dot only, so "v1.2.sav" becomes "v1.2".
    return QFileInfo(p_path).completeBaseName();
}

QString FolderNameOf(const QString& p_path)
{
    // The part before the file name: "Maps/Mine/a.sav" gives "Mine", and a path without a slash
    // gives an empty string.
    return p_path.section(u'/', -2, -2);
}

QString PreviewOf(const Map& p_map)
{
    return StaticClass::GetScenarioPreview(p_map.ScenarioName);
}

void CreateAllDirectories()
{
    for (const auto folder : {kMapsFolder, kSavesFolder, ModFolders::kRoot, kScreenshotsFolder, kStandaloneFolder})
        Files::MakeFolder(Files::DataPath(folder));
    // 5 countries, 2 fronts and 7 years make 70 folders, whether or not a scenario exists for
    // them.
    for (const char* country : kCampaignCountries)
        for (const char* front : kCampaignFronts)
            for (int year = kFirstCampaignYear; year <= kLastCampaignYear; ++year)
                Files::MakeFolder(
                    Files::DataPath(QString("%1/%2/%3/%4").arg(kCampaignsFolder, country, front).arg(year)));

    // Removes these folders with all they contain. A symbolic link is passed over, so the folder
    // it points to keeps its files.
    for (const char* folder : kLegacyFolders)
        if (const QFileInfo legacy(Files::DataPath(folder)); legacy.isDir() && !legacy.isSymLink())
            QDir(legacy.filePath()).removeRecursively();
}

void WriteBuiltInScenarios()
{
    const QDir builtIn(BuiltIn::Path("scenarios"));
    // Holds an error back until the loop is done, so that one bad file does not keep the rest from
    // being copied. If several fail, the last error is the one thrown.
    std::exception_ptr failure;
    for (const QString& file : FilesUnder(builtIn.path())) {
        try {
            if (IsGameFile(file))
                Files::WriteIfChanged(Files::DataPath(builtIn.relativeFilePath(file)), Files::Read(file));
        } catch (const Error&) {
            failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

void ListCampaignScenarios()
{
    MenuState::listOfAllCampaigns.clear();
    AddGameFiles(MenuState::listOfAllCampaigns, FilesUnder(Files::DataPath(kCampaignsFolder)));
}

void GetAllCustomUserMadeMaps()
{
    std::vector<QString> maps;
    AddGameFiles(maps, FilesIn(Files::DataPath(kStandaloneFolder)));
    AddGameFiles(maps, FilesUnder(Files::DataPath(kMapsFolder)));
    maps.insert(maps.end(), MenuState::moddedMaps.begin(), MenuState::moddedMaps.end());
    // Without regard to case, "_" comes before every letter, and so the tutorial comes first.
    StableSortBy(maps, [](const QString& p_path) {
        // Since false sorts before true, files directly in the maps folder come after all others.
        // The rest go by folder and then by file name.
        const QString folder = FolderNameOf(p_path);
        return std::tuple(folder == kMapsFolder, folder.toLower(), FileNameOf(p_path).toLower());
    });
    MenuState::listOfAllMapsQuickGame = std::move(maps);
}

bool LoadScenario(const QString& p_path)
{
    const auto refuse = [] {
        emit ModelEvents::Get().ToastRequested(LocalizationManager::Translate("error-loading map"));
        return false;
    };
    if (p_path.isEmpty())
        return refuse();
    // Only an Error becomes a refusal; any other exception passes on to the caller.
    try {
        GameData::GetInstance().Load(p_path);
        return true;
    } catch (const Error&) {
        return refuse();
    }
}

void RaiseComputerIncomeToDifficulty(GameData& o_game)
{
    // On the other levels the incomes stay as they are.
    const int difficulty = PlayerSettings::GetInstance().DifficultyLevel;
    if (difficulty == Difficulty::kHard || difficulty == Difficulty::kHardcore)
        RaiseComputerIncomeToFloor(o_game);
}

void RaiseComputerIncomeToFloor(GameData& o_game)
{
    for (const auto& player : o_game.listOfPlayers) {
        if (!player->IsComputer)
            continue;
        // SetDefaultIncomeModifier overwrites the value, so it is kept first and the larger of the
        // two wins. With a default of 15, a stored 12 becomes 15 and a stored 20 stays.
        const auto stored = player->IncomeModifier;
        player->SetDefaultIncomeModifier();
        player->IncomeModifier = std::max(player->IncomeModifier, stored);
    }
}
