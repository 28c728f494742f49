#pragma once

#include "engine/containers.h"
#include "model/countries.h"
#include "model/policies.h"
#include "model/stream/record.h"
#include "model/unit_kinds.h"

#include <QString>

#include <memory>
#include <vector>

class Unit;
class LineData;
struct Statistic;

// One side of a game, known to every other record by its Name. Its rules are in model/player/.
// With p_sendRPC an operation also tells the other members of a realtime game.
class Player : public std::enable_shared_from_this<Player> {
public:
    // The share of a foreign unit's price that goes to its country.
    static constexpr float UNIT_LEND_LEASE_COST_MODIFIER = 0.35f;
    static constexpr uint8_t kFullIncome = 10;

    explicit Player(const QString& p_name = {}) : Name(p_name) { CurrentUnitsResearch.Create(); }

    static const RecordType& Fields();

    // Sends the side to the other members of a realtime game.
    void Sync() const;

    // Hot-seat password
    bool HasLocalPassword() const;
    void SetLocalPassword(const QString& p_typed);
    // A match also turns the plain password of an old game file into its digest.
    bool CheckLocalPassword(const QString& p_typed);

    // Money and HQ points
    int CalculateTurnIncome();
    int CalculateTotalUnitsUpkeep(bool p_applyReserveModifier);
    void AddMoney(int p_amount, bool p_sendRPC);
    void RemoveMoney(int p_amount, bool p_sendRPC);
    int GetMaxHQPoints() const;
    void AddHQPoints(int p_amount, bool p_sendRPC);
    void RemoveHQpoints(int p_amount, bool p_sendRPC);
    void SetDefaultIncomeModifier();

    // Manpower
    // The result includes conscription; ManpowerMax is left without it.
    int CalculateMaxManpower();
    int GetFieldedManpower();
    int GetAvailableManpower();
    int GetManpowerGrowth();
    void AddNewTurnManpower();
    void AddManpower(int p_amount, bool p_doMarginCheck, bool p_sendRPC);
    void RemoveManpower(int p_amount, bool p_sendRPC);
    void SetAvailableManpower(int p_amount);

    // Relations. A side is its own ally, and every change is made on both sides.
    bool IsAtPeace() const { return PlayersAtWar.empty(); }
    bool IsAtWarWith(const Player& p_other) const;
    bool IsAlliedWith(const Player& p_other) const;
    bool HasTruceWith(const Player& p_other) const;
    bool IsNaturalAllyOf(const Player& p_other) const;
    void CacheAllianceAndWarForGivenPlayer(const Player& p_other);
    void AddWarWith(Player& p_other, bool p_actualDirectWarDeclaration, bool p_sendRPC);
    void RemoveWarWith(Player& p_other, bool p_sendRPC);
    void AddAllianceWith(Player& p_other, bool p_sendRPC);
    void RemoveAllianceWith(Player& p_other, bool p_sendRPC);
    void AddTruceWith(Player& p_other, bool p_sendRPC);
    void RemoveTruceWith(Player& p_other, bool p_sendRPC);
    void ChangeFaction(const QString& p_newFactionName, bool p_getNewAllianceWars, bool p_sendRPC);
    void SetupIdeology();

    // Units. Putting them on their tiles and taking them off is the caller's task.
    void AddUnit(std::shared_ptr<Unit> p_unit, bool p_sendRPC);
    // Removes the unit with that ID, and with it our share in keeping it alive.
    void RemoveUnit(const Unit& p_unit, bool p_sendRPC);
    std::shared_ptr<Unit> FindUnit(int p_id) const;
    void AssignUnitCategoryID(Unit& p_unit);
    void RemoveUnitCategoryID(Unit& p_unit);
    // The number that another member of a room gave the unit, in place of the one it has here.
    void TakeUnitCategoryID(Unit& p_unit, int16_t p_number);
    void CheckForMissingUnitsCategories();
    void DestroyAndResetAllUnits();
    int CountCurrCoreUnits() const;
    bool AreThereUnitsReadyForDeployment() const;
    bool HasReachedMaxPurchaseLimit(const Unit& p_kind) const;

    // Research
    void SetDefaultResearchPointsAmount(const std::vector<std::shared_ptr<Unit>>& p_gameUnits);
    bool HasResearched(const QString& p_kindName) const;
    bool HasResearchedAllUnits() const;

    // Drawings
    void AddLineData(std::shared_ptr<LineData> p_line, bool p_sendRPC);
    void RemoveLineData(std::shared_ptr<LineData> p_line, bool p_sendRPC);

    // Policies. None is active while the policies rule is off, and paying for one is the caller's task.
    bool HasActivePolicy(Policies::Type p_type) const;
    PolicySet GetActivePolicies() const;
    void AddPolicy(std::shared_ptr<Policy> p_policy, bool p_sendRPC);
    void RemovePolicy(Policies::Type p_type, bool p_sendRPC);
    void RemovePolicy(const Policy& p_policy, bool p_sendRPC) { RemovePolicy(p_policy.Type, p_sendRPC); }

    // Statistics
    void BackupTurnStatsAndReset();
    void AddTurnStats();
    int CountOurUnits() const;
    int CountOurVPs() const;
    void CountUnitTypesForStatistic(Statistic& o_statistic) const;

    QString LocalPassword; // a salted digest
    QString Name;
    QString Nickname; // the account that plays the side online
    QString Country;
    QString Faction = Factions::kNeutral;
    QString Ideology;
    int32_t Rank = 1;
    int32_t XP = 0;
    int32_t XPNeededForNextRank = 0;
    QString ScenarioDescription;
    QString ScenarioVictoryText;
    QString ScenarioDefeatText;

    // Both sets stay null until the board derives them from the factions.
    Nullable<OrderedSet<QString>> PlayersAtWar;
    Nullable<OrderedSet<QString>> AlliedPlayers;
    OrderedMap<QString, int32_t> Truces;                                              // rounds left
    Nullable<OrderedMap<UnitCategories, OrderedSet<int16_t>>> UnitCategoriesQuantity; // the ordinals in use

    int16_t HighCommandPoints = 0;
    int32_t MoneyAmount = 0;
    int32_t FixedIncome = 0;
    uint8_t IncomeModifier = kFullIncome; // tenths
    int16_t NumberOfAvailableResearchPoints = 0;
    int16_t NumberOfPartisansLost = 0;
    int32_t NumberOfVPEverConquered = 0;
    bool IsPlaying = false;
    bool IsPlayingFirst = false;
    bool IsEndTurnPanel = false;
    bool IsComputer = false;
    bool OOBautoSupplies = false;

    std::vector<std::shared_ptr<Unit>> ListOfUnits; // on the map and in the reserve
    OrderedMap<QString, int32_t> PurchasedUnits;
    std::vector<QString> ListOfUnitsResearched;
    Nullable<OrderedMap<QString, float>> CurrentUnitsResearch; // complete at 1
    std::vector<std::shared_ptr<Policy>> ListActivePolicies;

    int32_t TotalUnitsBought = 0;
    int32_t TotalUnitsLost = 0;
    int32_t TotalUnitsDestroyed = 0;
    int32_t TotalMoneySpent = 0;
    int32_t TotalMoneyEarned = 0;
    int32_t TurnUnitsBought = 0;
    int32_t TurnUnitsDestroyed = 0;
    int32_t TurnUnitsLost = 0;
    int32_t TurnMoneySpent = 0;
    int32_t TurnMoneyEarned = 0;
    int32_t SafariKillCount = 0;
    float TotalDamageDealt = 0;
    float TotalTilesBombed = 0;
    int32_t TurnUnitsBoughtBackup = 0;
    int32_t TurnUnitsDestroyedBackup = 0;
    int32_t TurnUnitsLostBackup = 0;
    int32_t TurnMoneySpentBackup = 0;
    int32_t TurnMoneyEarnedBackup = 0;
    int32_t EventMoneyToProcess = 0;
    std::vector<std::shared_ptr<LineData>> LineDatas;
    OrderedMap<uint16_t, std::shared_ptr<Statistic>> Stats; // by turn
    int32_t ManpowerAvailable = 0;

    // Nothing below is stored: each holds the result of its last computation.
    bool canAIattackPlayer = false;
    float ratio = 0;
    int32_t NumberOfVPsOwned = 0;
    int32_t baseIncome = 0;
    int32_t turnIncome = 0;
    int32_t upkeepCost = 0;
    int32_t tilesDestroyedIncomeLoss = 0;
    int32_t ManpowerMax = 0;
    int32_t ManpowerUsed = 0;
    int32_t GroundForces = 0;
    int32_t AirForces = 0;
    int32_t NavalForces = 0;
    bool isAtWarWithCurrentPlayer = false;
    bool isAlliedWithCurrentPlayer = false;
    bool noRelationWithCurrentPlayer = false;
    bool isAtWarWithHumanPlayer = false;
    bool isAlliedWithHumanPlayer = false;
    bool noRelationWithHumanPlayer = false;
    bool isAtWarWithGivenPlayer = false;
    bool isAlliedWithGivenPlayer = false;
    bool noRelationWithGivenPlayer = false;
};
