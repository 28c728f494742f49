#pragma once

#include <QString>
#include <array>

class GameData;
class Map;

inline constexpr QLatin1StringView kStandaloneFolder{"Standalone Scenarios"};
inline constexpr QLatin1StringView kCampaignsFolder{"Campaigns"};

inline constexpr std::array kCampaignCountries{"Nazi Germany", "Soviet Union", "Great Britain", "USA", "Japan"};
inline constexpr std::array kCampaignFronts{"Eastern", "Western"};
inline constexpr int kFirstCampaignYear = 1939;
inline constexpr int kLastCampaignYear = 1945;

// Where a campaign scenario is filed: Campaigns/country/front/year/. A part that its path lacks is empty.
struct CampaignPlace {
    static CampaignPlace Of(const QString& p_path);

    bool operator==(const CampaignPlace&) const = default;

    QString country;
    QString front;
    QString year;
};

bool IsGameFile(const QString& p_path);
QString FileNameOf(const QString& p_path);
// Without ".sav".
QString GameNameOf(const QString& p_path);
QString FolderNameOf(const QString& p_path);
// The picture of a built-in scenario's map; empty for any other.
QString PreviewOf(const Map& p_map);

void CreateAllDirectories();
// Copies the built-in scenarios into the data folder: all that it can, before it throws an Error for one that failed.
void WriteBuiltInScenarios();
// These rebuild the lists of the menu state.
void ListCampaignScenarios();
void GetAllCustomUserMadeMaps();

// Makes it the current game. If there is no such scenario, or it cannot be read, tells the player and returns false.
bool LoadScenario(const QString& p_path);

// Gives every computer side at least the income that the difficulty stands for.
void RaiseComputerIncomeToFloor(GameData& o_game);
// The same for the first scenario of a campaign, where only a hard game does so.
void RaiseComputerIncomeToDifficulty(GameData& o_game);
