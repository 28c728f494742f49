#pragma once

#include "ai/ai_events.h"
#include "ai/situation.h"
#include "battlefield/battle_state.h"
#include "battlefield/nearest_points.h"
#include "engine/date_time.h"
#include "engine/scene_object.h"

#include <limits>
#include <span>

class AimPoints;
class Tile;
class UnitGO;

// The computer opponent. One object plays every computer side in turn, so whatever a turn does not work out afresh is
// left over from the side before.
class AI : public QObject, public SceneObject, public AIState, OwnForces, SightedForces, TerrainFigures, KindsOnOffer {
public:
    enum class RunTimes { FIRST, SECOND };
    using Units = std::vector<std::shared_ptr<Unit>>;

    static inline AI* instance = nullptr;

    void OnCreate() override;
    void OnBegin() override;
    void OnLateFrame() override;
    void OnRemove() override;

    const AIPlayingPanel& Panel() const { return _panel; }

    // What the turn waits for between frames, so that one can tell where a watched turn's time goes.
    enum class Awaiting { Nothing, Pause, Camera, Move, Frame };
    Awaiting AwaitingNow() const { return _awaiting; }

    // Taking stock. All that follows decides for the side whose context was loaded last.
    void LoadContext();
    void CountOurUnits();
    void CountEnemyUnits();
    void CalculateIncomeForAllPlayers();
    void GetListOfEnemyVPs();
    void CheckWinningWar();
    bool CanPerformLandings() const { return _canPerformLandings; }

    // Diplomacy
    bool ShouldWeAttackPlayer(const QString& p_country) const;
    void TransferVPs();
    void GoToWar();
    void DeclareWarOnCountry(TileGO& p_tileGO);
    void TryToInviteANeutralToJoinFaction();
    void SendMoneyToAllies();

    // The home front
    void UpgradeDowngradeUnits();
    void PickPolicies();
    void ResearchTechnologies();
    // All of this turn's purchases, and their deployment.
    void BuyReinforcements();
    void DeployUnits();

    // The selected unit's decisions
    static bool ValidSelectedUnitGO();
    void Move();
    void CheckForAttack();
    void DoResupply(bool p_ignoreHP);
    void RepairOrBlowupBridge();
    bool ShouldLeaveTileForSomeoneElse(UnitGO& p_unitGO, TileGO& p_tileGO, RunTimes p_runTime);

private:
    // Each of these does one job with the figures below, in the file of its name.
    class PolicyWishes;
    class CandidateRules;
    class KindDraw;
    friend class KindDrawTable;
    friend class PurchaseOddsTable;
    class PurchaseOdds;
    class Outfitter;
    class Deployment;

    enum class Pass { First, Second };
    enum class PurchaseResult { Settled, Retry };

    // The turn
    static bool StandsInForCurrentHuman();
    void RestoreOrderOfUnits();
    void StartTurn();
    bool MayLand() const;
    Routine CR_TakeTurn();
    Routine CR_RunSteps(std::span<void (AI::*const)()> p_steps);
    Routine CR_PlayAllUnits();
    Routine CR_PlayPass(Pass p_pass);
    void SortUnitsForPlay();
    struct PlayOrderTargets;
    Units SortUnitsForBestStrategicPlayOrder(Units p_units, const PlayOrderTargets& p_targets);
    float PlayOrderKey(const Unit& p_unit, const PlayOrderTargets& p_targets);
    void SpendMoney();
    void HandTurnOn();

    // One unit's play
    Routine CR_PlayUnit(std::shared_ptr<Unit> p_unit, Pass p_pass);
    void PrepareUnit(UnitGO& p_unitGO, Pass p_pass);
    Routine CR_AttackBeforeMoving();
    Routine CR_AttackAfterMoving();
    Routine CR_MoveUnit();
    void FinishUnit(UnitGO& p_unitGO, Pass p_pass);

    // Its goal, and the way there
    TileGO* GiveNewGoal(UnitGO& p_unitGO);
    AimPoints ListEnemyVPsByDistance(const Unit& p_unit, const Tile& p_from) const;
    bool RefineGoal(UnitGO& p_unitGO);
    void GetPathToGoal();
    bool PlanPath(UnitGO& p_unitGO);
    void GetClickedTile();
    void MarkUnreachable(TileGO& p_tileGO);
    void ClearUnreachable();
    bool RedeployIfQuicker(UnitGO& p_unitGO);
    bool ShouldSendUnitBackToReserve(const UnitGO& p_unitGO) const;

    // Pace, panel and camera
    Routine CR_DrainWaits();
    Routine CR_FocusOnUnit();
    Routine CR_HoldWhilePaused();
    Routine CR_SyncAIPlayingBar();
    void ShowPanel(bool p_isShown);
    void SetProgress(float p_progress);
    void ServeSpeedKey();
    void RefreshCameraFollowAuthorization();
    void FollowUnitWithCamera();
    bool ShouldAIWaitForFocusOnUnit() const;

    // Counting
    void CountOurUnit(const Unit& p_unit);
    void CountSightedPlane(const Unit& p_unit);
    void CountEnemyOnSurface(const Unit& p_unit);
    void SurveyTerrain();
    void NoteMeansOfProduction(const Tile& p_ourVP);

    // Purchases
    void PurchaseUnits(bool p_initializeDatabase);
    bool MayPurchase() const;
    float GetUpkeepToBaseIncomeRatio() const;
    float GetUpkeepThresholdForAcceptingNewUnits() const;
    void ListCandidates();
    void NoteOnOffer(const Unit& p_kind);
    bool HasRoomForEngineers() const;
    QLatin1StringView DrawKind() const;
    const Unit* ChooseCandidate();
    const Unit* PickByOdds(QLatin1StringView p_filterName) const;
    PurchaseResult Purchase(const Unit& p_kind);
    void CommitPurchase(const std::shared_ptr<Unit>& p_unit);

    // The rules and the scenario, as they were when the battle began
    bool _isRealTimeMultiplayer = false;
    bool _upkeepSettingON = false;
    bool _manpowerSettingON = false;
    bool _productionTakesTimeON = false;
    bool _isHistoricalFocusON = false;
    bool _fastAI = false;
    bool _fastAI_AlliesOnly = false;
    int _difficultyLevel = 0;
    int _mapSizeX = 0;
    int _mapSizeY = 0;
    int _totalMapSize = 0;
    bool _isCampaign = false;
    bool _isEuropeScenario = false;
    bool _isWorldScenario = false;
    bool _isPacificScenario = false;
    bool _isOfficialMapWithLandingControl = false;
    int _maxUnitPurchaseAmount = 0;

    // The side whose turn it is
    QString _currPlayerCountry;
    int _currentTurnCount = 0;
    DateTime _currDate;
    int _currYear = 0;
    bool _isAllyPlaying = false;
    bool _isMinorPlaying = false;
    bool _isNavalPower = false;
    bool _isNavalMinorPlaying = false;
    bool _canPerformLandings = false;
    bool _hasCarefulPlanning = false;
    bool _engineersNeeded = false;
    // The next computer side waits a frame, so that there is a moment between turns.
    int64_t _frameOfHandOver = -1;
    // Between the start of a turn that this member plays and its hand-on; one who only watches plays none.
    bool _isTakingTurn = false;
    std::pair<int, const Player*> _standInTurn{-1, nullptr};
    Units _orderAtStart;

    // Its targets, its means and its prospects
    OrderedSet<TileGO*> _enemyVPsGO;
    // All of them, filed by where they lie.
    NearestPoints _enemyVPsFiled;
    OrderedSet<int16_t> _ourLandMassesIndexes;
    bool _hasAirport = false;
    bool _hasHarbour = false;
    bool _hasHeavyProductionMeans = false;
    OrderedMap<const Player*, int> _dicOfPlayersAndTheirIncome;
    int64_t _enemies_production = 0;
    bool _areWeWinning = false;

    // Its purchases. The candidates are the catalogue's own entries, dearest first.
    Units _unitsToChooseFromStore;
    int _purchaseUnitsLoopCounter = 0;
    int _currentUpkeepCost = 0;
    int _currentAvailableManpower = 0;
    bool _boughtCommanderThisTurn = false;
    bool _boughtArmouredTrainThisTurn = false;
    bool _boughtSupplyDepotThisTurn = false;

    // The selected unit's plans
    TileGO* _tileGOForAttack = nullptr;
    TileGO* _tileGOForMovement = nullptr;
    TileGO* _vpGOFromNeighbourGoal = nullptr;
    int _pathingCount = 0;
    bool _ignoreOrder = false;
    bool _goingForRepair = false;
    bool _hasEnemyVPsToAimAt = false;
    std::vector<TileGO*> _unreachableHexes;
    int _lastUnitIDusingUnreachable = 0;

    // Panel and camera
    AIPlayingPanel _panel;
    Routine _barMirror;
    Awaiting _awaiting = Awaiting::Nothing;
    bool _canCameraFollowAI = false;
    bool _cameraNeedFocusOnUnit = false;
    float _distanceCamToUnit = std::numeric_limits<float>::max();
};
