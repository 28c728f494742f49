#pragma once

#include "battlefield/battle_state.h"
#include "battlefield/unit_go.h"
#include "engine/containers.h"
#include "model/board_queries.h"

#include <QObject>

enum class GameStates { NOT_SETUP, ONGOING, TURN_LIMIT_REACHED, VICTORY, DEFEAT };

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

    Grid<TileGO> hexes;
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
    static inline std::vector<TileGO*> listOfPotentialTilesAboveTheMap;
    static inline OrderedSet<TileGO*> listOfSpawnableTiles;
    static inline bool isOverlayForDeployment = false;
    // The lines on show, hex by hex. Empty when there is none.
    static inline std::vector<TileGO*> unitMovePath;
    static inline std::vector<TileGO*> shownSupplyLine;

    // Victory
    static void UpdateVpsList();
    static void CheckIfEndOfScenario();

    static inline std::vector<TileGO*> listOfAllVps;
    static inline std::vector<TileGO*> listOfCurrentPlayerVPs;
    static inline int numberOfMajorVP = 0;
    static inline int numberOfCapturedMajorVPByFaction = 0;
    static inline bool isOver = false;

    // Fog and territory
    static void PlaceFogOfWarEverywhere();
    static void RemoveFogOfWarAroundVictoryPoint();
    static void RemoveFogOfWarAroundUnits();
    static void RemoveBordersFOW();
    // All four, as is needed after a change of relations or of owners.
    static void RefreshFogOfWar();
    static void RefreshAlliancesAndWarsForCurrentPlayers();
    static void DrawBordersOnMap();

    static inline OrderedSet<TileGO*> radarDetections;
    static inline OrderedSet<TileGO*> sonarDetections;

private:
    std::vector<Tile*> ListVictoryPointTiles() const override;
    Tile* FindTileUnder(const Unit& p_unit) const override;
};
