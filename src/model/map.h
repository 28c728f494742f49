#pragma once

#include "engine/containers.h"
#include "engine/date_time.h"
#include "model/stream/record.h"
#include "model/weather.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class Event;
class Notification;
class Tile;
class Unit;

// The faction of a victory condition that applies to either.
inline constexpr QLatin1StringView kBothFactions{"Both"};

// A scenario and its board.
// The generator names its scenario by this and its sides' countries, each followed by a blank: a name that the game
// reads back, and shows the player in the chosen language.
inline constexpr QLatin1StringView kGeneratedScenarioPrefix{"RSG : "};

class Map {
public:
    static constexpr int kMonths = 12;

    // A blank record, for a reader to fill.
    Map() = default;
    // A new scenario; its creator puts a tile into every slot.
    Map(int p_x, int p_y);

    static const RecordType& Fields();

    // Null outside the grid, also on a map that wraps.
    Tile* FindTile(int p_x, int p_y) const;
    Tile& TileAt(int p_x, int p_y) const { return *TilesTable(p_x, p_y); }

    int GetNewEventID() { return ++EventIDs; }
    void RemoveEvent(int p_eventID);
    // Creates missing lists, and gives every action a unit of its own with a fresh identifier.
    void CheckIncorrectEvents();

    static bool IsDateWinter(DateTime p_date);
    void SetIsWinterBasedOnCurrentDate() { IsWinter = IsDateWinter(Date); }

    void DrawWeatherSeed();
    void GenerateDefaultWeatherTable();
    std::vector<WeatherPredictionData> GetWeatherPredictionData(ForecastType p_type) const;
    std::optional<WeatherPredictionData> GetCurrentTurnWeatherPredictionData() const;
    std::optional<WeatherPredictionData> GetNextTurnWeatherPredictionData() const;

    int32_t SizeX = 0;
    int32_t SizeY = 0;
    Grid<std::shared_ptr<Tile>> TilesTable;
    QString NextMap;
    QString NextMap2;
    QString NextMapDefeat;
    QString NextMap2Defeat;
    int32_t NumberOfDaysThatGoesByPerTurn = 0;
    QString FileName;
    QString ScenarioName;
    QString ScenarioDescription;
    QString ScenarioVictoryText;
    QString ScenarioDefeatText;
    QString OriginalCampaignCountry;
    QString BackUpPlayerPlaying; // The side whose turn ended last.
    int32_t turnCount = 0;
    int32_t WeatherSeed = 0;
    Nullable<Array<uint8_t>> WeatherChanceTable; // Percent of bad weather, January first.
    uint8_t BaseWeatherPredictionAccuracy = 0;
    uint8_t MaxTurnsPrediction = 0;
    uint8_t DailyWeatherPredictionAccuracyLoss = 0;
    int32_t EventIDs = 0; // The last identifier handed out.
    bool CircularMap = false;
    bool IsLastScenario = false;
    bool AllowSnowInWinter = false;
    bool DisableWeather = false;
    bool IsOfficial = false;
    bool IsCampaign = false;
    bool IsWinter = false;
    bool DisableManpower = false;
    bool DisableResearch = false;
    bool DisableUpkeep = false;
    bool DisablePurchases = false;
    bool InitializedManpower = false;
    int32_t NumberOfTurnsToWin = 0;
    int32_t NumberOfDamageToWin = 0;
    int32_t NumberOfTilesToBombToWin = 0;
    QString DamageToWinFaction;
    QString TilesToBombFaction;
    DateTime Date;
    int32_t XPPerScenario = 0;
    int32_t XPperMajorVP = 0;
    int32_t XPperSecondaryVP = 0;
    int32_t XPperNormalVP = 0;
    int32_t BaseCoreUnitValue = 0;
    int32_t NumberOfNewCoreUnitPerRank = 0;
    Nullable<OrderedMap<std::shared_ptr<Tile>, QString>> listOfVPThatNeedsToBeHeld;  // To the holding faction.
    Nullable<OrderedMap<std::shared_ptr<Unit>, bool>> listOfUnitsThatNeedToBeKilled; // To "has been destroyed".
    float timePlayed = 0;        // Milliseconds; 0 or less in a scenario that was never played.
    float CreationTotalTime = 0; // Seconds.
    QString ID;
    bool IsOnlineGame = false;
    float OverlayPosX = 0;
    float OverlayPosY = 0;
    float OverlayScale = 0;
    float OverlayOpacity = 0;
    QString OverlayPath;
    QString Player1;
    QString Player2;
    Nullable<std::vector<std::shared_ptr<Event>>> Events;
    Nullable<std::vector<std::shared_ptr<Notification>>> Notifications;
};
