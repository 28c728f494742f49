#pragma once

#include "engine/containers.h"
#include "engine/date_time.h"
#include "model/stream/record.h"

#include <QString>
#include <memory>
#include <vector>

class Player;
class Unit;

// The group of an event that belongs to no country.
inline constexpr QLatin1StringView kNoEventGroup{"None"};
// The tile name or season of an action for which none has been chosen.
inline constexpr QLatin1StringView kNoTileChosen{"Null"};

// What triggers an event. The numbers are stored; the order is that of the editor's list.
enum class CheckTypes : int32_t {
    NONE = 0,
    TURN_COUNT = 1,
    DATE = 2,
    VP_LOSS = 3,
    VPS_LOSSES = 4,
    VPS_LOSSES_ONE_OF = 7,
    WAR_DECLARATION = 5,
    ALLIANCE_MADE = 6,
    UNIT_DESTROYED = 8
};

constexpr const char* StreamName(CheckTypes)
{
    return "CheckTypes";
}

enum class ActionTypes : int32_t {
    NONE = 0,
    SHOW_MESSAGE = 11,
    ADD_MONEY = 1,
    ADD_HQ_POINTS = 2,
    MAKE_PEACE = 5,
    MAKE_PEACE_FACTION = 12,
    MAKE_ALLIANCE = 6,
    DECLARE_WAR = 8,
    SPAWN_UNIT = 4,
    FACTION_CHANGE = 7,
    COUNTRY_CHANGE = 14,
    ADD_UNIT_RESERVE = 9,
    CHANGE_VP_OWNERSHIP = 10,
    CAPITULATION = 3,
    DESTROY_TILE = 13,
    RESET_INCOME = 15,
    ADD_FIXED_INCOME = 19,
    SET_FIXED_INCOME = 16,
    SET_FIXED_INCOME_PERCENT = 17,
    SET_FIXED_INCOME_FROM_BASE_INCOME_PERCENT = 18,
    SET_TILE = 20,
    ADD_VP = 21,
    REMOVE_VP = 22,
    SET_TILE_NAME = 23,
    ADD_PLAYER = 100,
    REMOVE_PLAYER = 101
};

constexpr const char* StreamName(ActionTypes)
{
    return "ActionTypes";
}

struct Coordinates {
    Coordinates() = default;
    Coordinates(int p_x, int p_y) : posX(static_cast<int16_t>(p_x)), posY(static_cast<int16_t>(p_y)) {}

    static const RecordType& Fields();

    bool operator==(const Coordinates&) const = default;

    int16_t posX = 0;
    int16_t posY = 0;
};

// The two sides of a capture, shared by all the actions of the run that it triggers.
struct EventData {
    Player* playerCapturing = nullptr;
    Player* playerLosing = nullptr;
};

// One effect of a scenario event. Which members matter depends on `Type`.
class EventAction {
public:
    static const RecordType& Fields();
    static QString TranslateEventAction(ActionTypes p_kind);

    std::shared_ptr<EventAction> Clone() const;
    bool IsActionSetup() const;
    void Process() { Processed = true; }
    void ResetProcess() { Processed = false; }

    ActionTypes Type = ActionTypes::NONE;
    bool Processed = false;
    QString MessageText;
    QString TargetPlayerName1;
    QString TargetPlayerName2;
    QString TargetFactionName;
    QString TargetCountryName;
    QString TargetIdeology;
    int32_t MoneyAmount = 0;
    int16_t HQPointsAmount = 0;
    int32_t PosX = 0;
    int32_t PosY = 0;
    bool OriginalOwnerOnly = false;
    QString CityName;
    QString TileName;
    QString TileSeason;
    std::shared_ptr<::Unit> Unit; // A template: only its clones reach the board.
    QString UnitName;
    QString UnitCountry;
    uint8_t UnitLevel = 1;
    uint8_t PlayerIndex = 0;
};

// A scenario event: a trigger, its filters, and the actions that it runs in order.
class Event : public std::enable_shared_from_this<Event> {
public:
    // A blank record, for a reader to fill.
    Event() = default;
    explicit Event(int p_id);

    static const RecordType& Fields();
    static QString TranslateEventCheck(CheckTypes p_kind);

    void SetDefaultName();
    void SetCheckType(CheckTypes p_kind);
    void RemoveExecution();
    bool FullyProcessed() const;
    // An unarmed copy under a new identifier of the current map.
    std::shared_ptr<Event> Clone() const;
    bool IsEventReady(bool p_includingActions) const;

    int32_t ID = 0;
    QString Name;
    QString Group;        // A country.
    QString MasterPlayer; // A country.
    CheckTypes CheckType = CheckTypes::NONE;
    Nullable<std::vector<std::shared_ptr<EventAction>>> EventActions;
    int32_t Chance = 0;
    int32_t MaxExecutions = 0;
    int32_t ExecutionsLeft = 0;
    bool TurnBasedEvent = false;
    bool HistoricalFocusOnly = false;
    bool ForceHumanApplyEvent = false;
    bool AIonly = false;
    bool HumansOnly = false;
    int16_t CheckTileCoordinateX = 0;
    int16_t CheckTileCoordinateY = 0;
    int16_t CheckTurnCount = 0;
    int16_t DontCheckBeforeTurnCount = 0;
    int32_t CheckUnitID = 0;
    DateTime CheckDate;
    DateTime DontCheckBeforeDate;
    Nullable<std::vector<Coordinates>> VPsToBeLost;
    QString Player1Check;
    QString Player2Check;
};
