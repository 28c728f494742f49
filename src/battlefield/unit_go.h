#pragma once

#include "battlefield/tile_go.h"
#include "engine/scene_object.h"
#include "engine/stopwatch.h"
#include "model/unit.h"

#include <vector>

// The counter of a unit on the board, and the orders that it carries out. IsShown says whether the viewer sees it.
class UnitGO : public SceneObject {
public:
    std::shared_ptr<Unit> unit;
    TileGO* tileGO = nullptr;

    // The counter
    void OnRemove() override;
    void SetSprite();
    void UpdateAllUnitsInfo();
    void RotateUnit(const TileGO& p_departureTileGO, const TileGO& p_arrivalTileGO);
    void SetUnitRotation();
    void DisplayXPGain(const QString& p_value);
    void DisplayLevelUp();
    // A mine that the viewer has not found.
    bool IsUndetectedMine() const;

    double spawnTime = 0;

    // Selection and the pointer
    void OnHover();
    void OnRelease();
    static void OnHoverExit(); // also for a counter that is gone
    void SelectUnit(bool p_playAnimation);
    void ShowSelectedUnitStats();
    void OpenStatsMenu();
    void ShowRangedRadius();

    Stopwatch pressStopwatch;

    // Sight
    void RemoveFogOfWarAroundUnit();

    std::vector<TileGO*> listOfNewlyDiscoveredTiles;

    // Routes
    void GetPathToTile(Tile& p_targetTile, bool p_waypointPath, bool p_drawPath);
    void ShowPotentialPaths();

    std::vector<TileGO*> listOfpotentialTiles;
    std::vector<TileGO*> currentPath;

    // Moving
    void MoveUnitToTile(TileGO& p_targetTileGO);
    void MoveToWayPoint();
    void AssignUnitToTile(TileGO& p_tileGO);
    bool CanSwapUnits(const UnitGO& p_swapWithUnitGO) const;
    void SwapUnits(UnitGO& p_swapWithUnitGO);
    void ConfirmationSwap();
    // In world units per second.
    float GetUnitMovementSpeed() const;

    bool isMoving = false;
    // The next order is walked at once, whatever the setting. It holds for that one order.
    bool isQuickMove = false;
    bool isRetreating = false;
    bool overrunning = false;

    // What undoing the last move puts back
    bool canUndo = false;
    TileGO* prevTile = nullptr;
    uint8_t prevMP = 0;
    int16_t prevAutonomy = 0;
    int32_t prevHP = 0;
    int16_t backupHowManyTimesUnitMoved = 0;
    uint8_t backupHowManyTimesTilesTheUnitMoved = 0;
    uint8_t backupEntrenchmentLevel = 0;
    bool backupHasAttacked = false;

    // Supply
    void CalculateSupplyRoute(bool p_drawSupplyLine);
    void ResupplyAlly(UnitGO& p_supplyTargetUnitGO);

    std::vector<TileGO*> supplyLine;

    // Transport
    void EmbarkDisembarkTrain(bool p_sendRPC);
    void EmbarkDisembarkBoat(bool p_sendRPC);
    void EmbarkDisembarkPlane();
    void LoadParachutists(bool p_sendRPC);
    void DropParachutist(bool p_sendRPC);
    bool HasAvailableRailroadNearby() const;

    // Combat
    void ShowPotentialTargets();
    void ShowPotentialDamage();
    void AttackUnit(TileGO& p_tileGO, bool p_isRetaliationPossible, bool p_isSupportPossible, bool p_isAmbush);
    void Attack(UnitGO& p_targetUnitGO);
    void AttackTile(TileGO& p_tileGO);
    void DiveUndiveSubmarine(bool p_sendRPC);
    void KillUnit(bool p_sendRPC, bool p_animateDeath);
    void Overrun();
    int CalculateEncirclement() const;
    float ApplyCommandersBonuses() const;
    float ApplyCombinedArmsBonus(const TileGO& p_attackedTileGO) const;
    float ApplyReconAttackBonus(const TileGO& p_defendingTileGO, const Unit& p_unitGettingBonus) const;
    static void RotateAttackedUnit(UnitGO& p_unitGOToTurn, const UnitGO& p_referenceUnitGO);
    static void DisplayDamage(UnitGO& p_attackingUnitGO, UnitGO& p_attackedUnitGO);

    // What the attacked unit and its neighbours do about it
    void CheckForDefenseSupport(UnitGO& p_attackingUnitGO);
    void Retaliate(float p_distance, UnitGO& p_attackerUnitGO);

    Handle<UnitGO> targetedUnitGO;
    TileGO* tileToOverrun = nullptr;
    bool canOverrun = false;
    // As they were before the last hit: both sides fire at the same moment.
    int HPsavedForRetaliation = 0;
    uint8_t moraleBackupRetaliation = 0;
    // It has been killed, and the counter lingers for a moment. A captured unit lives on without it.
    bool isDying = false;
    // Why it leaves the board, for KillUnit
    bool surrendered = false;
    bool captured = false;
    bool convoyArrived = false;
    bool missileArrived = false;

    // The computer's plans
    TileGO* goal = nullptr;
    std::vector<TileGO*> AIpathToVP;

protected:
    void OnShownChanged() override;
};
