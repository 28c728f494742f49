#pragma once

#include "battlefield/battle_state.h"
#include "battlefield/unit_go.h"
#include "engine/containers.h"
#include "model/board_queries.h"

#include <QObject>

class Map;

enum class GameStates { NOT_SETUP, ONGOING, TURN_LIMIT_REACHED, VICTORY, DEFEAT };

// How the listed targets are marked on the board.
enum class TargetMarks { None, Attack, Supply };

// The kinds of hex that a unit may need to have at hand.
enum class Facility {
    Harbour,
    SmallHarbour,
    BigHarbour,
    Village,
    Town,
    City,
    Factory,
    Airport,
    Reinforcement,
    Railroad
};

// The board of a battle: its hexes, and the state that concerns all of them. None of it outlives the scene.
class MapGO : public QObject, public SceneObject, public BoardQueries {
public:
    static inline MapGO* instance = nullptr;

    // Set-up
    void OnCreate() override;
    void OnBegin() override;
    void OnRemove() override;
    void OnAppQuit() override;
    int BeginOrder() const override { return -1; }
    void StartScenario();
    // The start-scenario panel is up until then.
    bool HasStarted() const { return _hasStarted; }
    // Its delayed start-up steps have changed the game as they do on every member's board.
    bool IsSetUp() const { return _isSetUp; }

    static inline bool IsAIOnly = false;
    static inline bool INeedToMakeABackupOfTheCampaign = false;
    static inline Player* onSaveLoadedHumanPlayer = nullptr;
    static inline Stopwatch timeElapsedSinceGameStarted;
    // The catalogue of this game, cheapest first.
    std::vector<std::shared_ptr<Unit>> listOfAllUnits;

    // Hexes and counters
    static TileGO* FindHex(int p_x, int p_y);
    static bool IsThereACertainTileAround(const TileGO& p_tileGO, Facility p_facility);
    // The human whose eyes the board shows, or else the current player.
    static Player* Viewer();
    // The only ways on to and off the board: they keep records, hexes and counters pointing at each other.
    static UnitGO& PutOnBoard(std::shared_ptr<Unit> p_unit, TileGO& p_tileGO);
    static void RemoveFromBoard(UnitGO& p_unitGO, float p_counterLingersSeconds = 0);
    // The hexes that the sides' counters stand on, in the board's order: found from the sides' units, as there are far
    // fewer counters than hexes.
    static std::vector<TileGO*> HexesOfCounters();

    // Which of two units on a hex is shown: flipped by the player, or else following the selection.
    static void ShowHideAirGroundUnit(bool p_doesSound);
    static void ShowHideAllUnits(bool p_show);
    // Computes the current player's income again and announces it.
    static void RefreshIncomePerTurnUI();

    Grid<TileGO> hexes;
    static inline bool areUnitsShown = true;
    static inline std::vector<Handle<UnitGO>> listOfAllGeneralsOnTheMap;
    static inline std::vector<TileGO*> listOfAllBridgesOnTheMap;

    // Selection, and what is drawn over the hexes
    static void UnselectUnit();
    static void ClearTargetedUnits();
    static void ClearCommanderTiles();
    static void ShowPotentialtileColor(bool p_isDeployment);
    static void DestroyPotentialTilesAboveMap();

    static inline Handle<UnitGO> selectedUnitGO;
    static inline std::vector<TileGO*> listOfTargetedUnit;
    static inline TargetMarks targetMarks = TargetMarks::None;
    static inline std::vector<TileGO*> listOfPotentialTilesAboveTheMap;
    static inline OrderedSet<TileGO*> listOfSpawnableTiles;
    static inline bool isOverlayForDeployment = false;
    // The range or command radius of the unit under the pointer.
    static inline std::vector<TileGO*> radiusTiles;
    static inline bool isRadiusOfCommand = false;
    // The lines on show, hex by hex. Empty when there is none.
    static inline std::vector<TileGO*> unitMovePath;
    static inline std::vector<TileGO*> shownSupplyLine;

    // Victory
    static void UpdateVpsList();
    static void CheckIfEndOfScenario();
    static GameStates CheckEndOfScenarioHoldingAllVPs();
    static GameStates CheckEndOfScenarioHoldingAllMajorVPs();
    static GameStates CheckEndOfScenarioHoldingVPs();
    static GameStates CheckEndOfScenarioTargetsUnits();
    static GameStates HasReachedTurnLimit();
    static GameStates HasReachedMaxDamageToDeal();
    static GameStates HasReachedMaxTilesToBomb();
    static EndGameResults ConvertGameStateInGameResult(GameStates p_gameState);

    static inline std::vector<TileGO*> listOfAllVps;
    static inline std::vector<TileGO*> listOfCurrentPlayerVPs;
    static inline int numberOfMajorVP = 0;
    static inline int numberOfCapturedMajorVPByFaction = 0;
    static inline bool isOver = false;
    // Built for the scenario editor, whose counters carry the author's marks.
    bool isEditorBoard = false;

    // Fog and territory
    static void PlaceFogOfWarEverywhere();
    // Notes a hex that comes out of the fog or that the current player sees.
    static void NoteSeen(TileGO& p_hex);
    static void RemoveFogOfWarAroundVictoryPoint();
    static void RemoveFogOfWarAroundUnits();
    static void RemoveBordersFOW();
    // All four, as is needed after a change of relations or of owners.
    static void RefreshFogOfWar();
    static void RefreshAlliancesAndWarsForCurrentPlayers();
    static void DrawBordersOnMap();
    // Forgets what radar and sonar have spotted, markers included.
    static void ClearDetections();

    static inline OrderedSet<TileGO*> radarDetections;
    static inline OrderedSet<TileGO*> sonarDetections;
    // The detections that are marked on the viewer's map.
    static inline OrderedSet<TileGO*> radarMarkers;
    static inline OrderedSet<TileGO*> sonarMarkers;

private:
    void ListenToModel();
    void GenerateMap();
    // The scenario editor's board: the hexes and the counters, and none of the rules of a battle.
    void BuildEditorBoard();
    void MakeUnitsFaceRightDirection();
    void SetupValidHarboursForAI();

    std::vector<Tile*> ListVictoryPointTiles() const override;
    Tile* FindTileUnder(const Unit& p_unit) const override;

    // What the last territory flood found, kept while its victory points and the land stand as they were.
    struct Territory;
    std::shared_ptr<Territory> _territory;
    // Once the fog has covered every hex, the hexes that have come out of it or been seen since; all others are known
    // to lie under it, and the next pass covers only these.
    std::vector<TileGO*> _seenHexes;
    bool _isFogKnown = false;

    // The next game may be installed before this board goes.
    std::shared_ptr<Map> _map;
    std::vector<std::shared_ptr<Player>> _sides;
    bool _hasStarted = false;
    bool _isSetUp = false;
};
