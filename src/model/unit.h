#pragma once

#include "engine/handle.h"
#include "model/damage_breakdown.h"
#include "model/hero.h"
#include "model/name_traits.h"
#include "model/policies.h"
#include "model/shared_list.h"
#include "model/stream/record.h"
#include "model/unit_kinds.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

class Player;
class UnitGO;

// A planned destination: {x, y}.
using Waypoint = std::array<int32_t, 2>;

// One unit on the map or in a reserve, or one kind of the unit database. Its rules are in model/unit/.
class Unit : public DamageBreakdown, public std::enable_shared_from_this<Unit> {
public:
    static constexpr int kMaxLevel = 5;
    // The experience at which a level begins.
    static int XPForLevel(int p_level);
    static constexpr int kMaxMorale = 100;
    static constexpr int kActionPointsPerTurn = 2;
    static constexpr int16_t kRetreatedMark = 32767;

    static const RecordType& Fields();

    // By Type: what it moves as now.
    bool IsInfantry() const { return Type == UnitType::kInfantry; }
    bool IsTank() const { return Type == UnitType::kTank; }
    bool IsArtillery() const { return Type == UnitType::kArtillery; }
    bool IsAA() const { return Type == UnitType::kAA; }
    bool IsPlane() const { return Type == UnitType::kPlane; }
    bool IsBoat() const { return Type == UnitType::kBoat; }

    // By FilterType: the class that it belongs to, carried or not.
    bool IsFilterInfantry() const { return FilterType == UnitFilter::kInfantry; }
    bool IsFilterTank() const { return FilterType == UnitFilter::kTank; }
    bool IsFilterArtillery() const { return FilterType == UnitFilter::kArtillery; }
    bool IsFilterAntitank() const { return FilterType == UnitFilter::kAntitank; }
    bool IsFilterAA() const { return FilterType == UnitFilter::kAA; }
    bool IsFilterFighter() const { return FilterType == UnitFilter::kFighter; }
    bool IsFilterCAS() const { return FilterType == UnitFilter::kCAS; }
    bool IsFilterBomber() const { return FilterType == UnitFilter::kBomber; }
    bool IsFilterBoat() const { return FilterType == UnitFilter::kBoat; }
    bool IsFilterBuilding() const { return FilterType == UnitFilter::kBuilding; }

    // Names and abilities
    const QString& GetUnitName() const;
    const QString& GetNameToLower() const { return _nameTraits.LowerCase(Name); }
    bool NameHas(NameWord p_word) const { return _nameTraits.Has(Name, p_word); }
    bool NameHas(ExactWord p_word) const { return _nameTraits.Has(Name, p_word); }
    template <typename... Words> bool NameHasAny(Words... p_words) const { return (NameHas(p_words) || ...); }
    // How generated names are made: the player's choice, or a room's, which is the same on every member.
    struct Naming {
        bool isNumbered = true;
        bool isDescriptive = false;
    };
    // By the player's own choice.
    void SetUnitCustomName();
    void SetUnitCustomName(Naming p_naming);
    QString GetSuffix() const;
    UnitCategories GetUnitCategory() const;
    bool IsSpecialUnit() const;
    void SetDefaultAuthorizedRotation();
    static QString GetAuthorizedRotationLocalizationKey(AllowedRotations p_rotation);
    bool CanMoveOnRivers() const;
    bool CanMoveOnMarshes() const;
    bool CanMoveOverMountains() const;
    bool CanApplyZoneOfControl(const Unit& p_other) const;

    // Draws an ID that no unit of the game has; the end of the range is excluded.
    void GenerateNewID(int p_lowest = INT32_MIN, int p_end = INT32_MAX);
    int GetArmour() const { return Armour; }
    float GetHPPercent(bool p_forDamagePurposes = false) const;
    bool HasMotorTransport() const { return IsMotorized || IsMechanized; }
    // It has a board object, and that stands on a hex.
    bool IsOnBoard() const;
    // False without an owner.
    bool OwnerHasPolicy(Policies::Type p_type) const;
    // Sends the unit to the other members of a realtime game.
    void Sync(bool p_redraw = false) const;

    // Defined with the battlefield's combat rules. Fills the DamageBreakdown.
    int GetPotentialDamage(UnitGO& p_attacker, UnitGO& p_defender, bool p_isRetaliation, bool p_isSupportiveFire);

    // Resupply. What the unit may not do or its owner cannot pay is refused in silence.
    int GetHealableHP() const;
    int GetResupplyHPCost() const;
    int GetResupplyManpowerCost(int p_hpAmount) const;
    int GetResupplyAmmoCost() const;
    int GetResupplyFuelCost() const;
    int GetResupplyAmmoAndFuelCost() const;
    void ResupplyHP();
    void ResupplyAmmo();
    void ResupplyFuel();
    void ResupplyAmmoAndFuel();

    // Prices
    void CalculateAndSetUnitPrice();
    void CalculateAndSetManpowerCost();
    int GetVeterancyOptionCost() const;
    void SetVeterancyOptionCost(int p_cost) { veterancyOptionCost = p_cost; }
    int GetRedeployCost() const;

    // Production and upkeep
    void SetTurnToProduce();
    uint8_t GetUpgradeTurnProduction(const Unit& p_fromUnit, uint8_t p_currentProductionTime) const;
    void SetRedeploymentTime();
    void CalculateAndSetUpkeepValue();
    // Also refreshes Cost.
    int GetUpkeepCost(bool p_getReserveCost);

    // Turns and transport
    void NextTurn();
    void AddRemoveActionPoints(int p_delta);
    void NextScenario();
    void EmbarkDisembarkTrain();
    void EmbarkDisembarkBoat();
    void EmbarkDisembarkPlane();
    // Gives it the Type that its class has on its own feet.
    void RestoreTypeFromFilter();
    void RedeployUnit(bool p_removeMoney, bool p_sendRPC);

    // Experience, morale and service record
    static int GetXPForLevel(int p_level);
    void AddXP(int p_xpAmount, bool p_canAddHero, bool p_showXPUI);
    void AddMorale(int p_amount);
    MoraleStates GetMoraleState() const;
    void AddToKillCount(const Unit& p_unitKilled);
    void AddToHistory(const QString& p_text);
    void SetCommissionDate();
    void AddHero();
    void GenerateHerostats();

    // Identity
    int32_t ID = 0;
    std::shared_ptr<::Hero> Hero;
    QString Country;
    QString Name;             // with Country, the key of its kind in the unit database
    QString CustomName;       // generated: "3rd medium tank brigade"
    QString ForcedCustomName; // given by the player or the designer
    QString Type;
    QString OriginalType;
    QString FilterType;
    QString OwnerName;
    QString AttackSound;
    QString MovementSound;
    int16_t ProductionYear = 0;
    uint8_t ProductionMonth = 0;
    int16_t EndUseYear = 0;

    // Strength and movement. A "Base" value is the one without level, hero or equipment.
    int32_t MaxHP = 0;
    int32_t BaseMaxHP = 0;
    int32_t CurrHP = 0;
    uint8_t MaxMP = 0;
    uint8_t BaseMaxMP = 0;
    uint8_t CurrMP = 0;
    int16_t Armour = 0;
    int16_t SoftDamage = 0;
    int16_t BaseSoftDamage = 0;
    int16_t HardDamage = 0;
    int16_t BaseHardDamage = 0;
    int16_t AirDamage = 0;
    int16_t BaseAirDamage = 0;
    uint8_t Visibility = 0;
    uint8_t BaseVisibility = 0;
    uint8_t Range = 0;
    int16_t MaxAmmo = 0;
    int16_t CurrAmmo = 0;
    int16_t MaxAutonomy = 0;
    int16_t BaseMaxAutonomy = 0;
    int16_t CurrAutonomy = 0; // fuel; a move can leave it below 0

    // Economy
    int32_t Cost = 0;
    int32_t CustomCost = 0;               // 0: the price is computed
    int32_t ProgressiveCost = 0;          // added for each one already bought
    int16_t AIPurchaseChanceOverride = 0; // above 0: the computer considers it one time in so many
    float UpkeepValue = 0;                // per cent of Cost; not stored
    float CustomUpkeepValue = 0;          // 0: computed; below 0: none

    // Kills and experience
    uint16_t TankKill = 0;
    uint16_t AntitankKill = 0;
    uint16_t ArtilleryKill = 0;
    uint16_t InfantryKill = 0;
    uint16_t FighterKill = 0;
    uint16_t CASKill = 0;
    uint16_t HeavyBomberKill = 0;
    uint16_t AAKill = 0;
    uint16_t BoatKill = 0;
    uint8_t Lvl = 0;
    int16_t XP = 0;
    int16_t CategoryID = 0; // its ordinal within its category; 0: none

    // Its own movement and fuel, put aside while it is carried
    uint8_t TampMaxMP = 0;
    uint8_t TampMP = 0;
    int16_t TampMaxAutonomy = 0;
    int16_t TampAutonomy = 0;

    // Progress and the state of this turn
    uint16_t TotalDistance = 0;
    uint16_t TotalKill = 0;
    int16_t NumberOfTimesTheUnitMoved = 0; // this turn, or kRetreatedMark
    uint8_t NumberOfTilesMovedDuringCurrentTurn = 0;
    uint8_t Morale = 0;
    uint8_t EntrenchmentLevel = 0;
    uint8_t TurnToProduce = 0;
    uint8_t ActionPoints = 0;
    uint8_t NumberOfTurnsUnderWater = 0;

    // The designer's overrides
    int32_t CustomManpowerCost = 0;
    uint8_t CustomTurnProduction = 0;
    int16_t MaxPurchaseTime = 0;                      // how many a side may own; 0 or less: no limit
    std::optional<uint8_t> HPmodifierOnScenarioStart; // per cent
    std::optional<uint8_t> EntrenchmentLevelOnStart;
    FacingRotations FacingRotation{};
    AllowedRotations AllowedRotation{};

    // Capabilities and state
    bool IsCommander = false;
    bool IsReserve = false;
    bool HasAttacked = false;
    bool HasMoved = false;
    bool IsDead = false;
    bool IsTrain = false; // carried by rail now
    bool IsDefensive = false;
    bool IsCoreUnit = false;
    bool IsParatrooper = false;
    bool IsDropable = false; // carried by plane now
    bool IsOnBoat = false;   // carried by sea now
    bool IsEngineers = false;
    bool IsSubmarine = false;
    bool IsCatapultPlane = false;
    bool CanCatapultPlanes = false;
    bool IsCarrier = false;
    bool IsDestroyer = false;
    bool IsSubmerged = false;
    bool CanLayMines = false;
    bool IsSupplyShip = false;
    bool IsConvoy = false;
    bool HasOverrun = false;
    bool CanBeRefueledOnCarrier = false;
    bool IsHorsed = false;
    bool IsMotorized = false;
    bool IsMechanized = false;
    bool IsEliteUnit = false;
    bool IsWinterSpecialized = false;
    bool IsRADAR = false;
    bool HasSonar = false;
    bool IsSupplyDepot = false;
    bool IsPartisans = false;
    bool IsMineFlail = false;
    bool IsPatrolBoat = false;
    bool HasFlamethrower = false;
    bool CanCarryRockets = false;
    bool HasRockets = false;
    bool CanCarryBombs = false;
    bool HasBombs = false;
    bool CanCarryDropTank = false;
    bool HasDropTank = false;
    bool CanCarryTorpedo = false;
    bool HasTorpedo = false;
    bool CanCarryABomb = false;
    bool HasABomb = false;
    bool IsPrototype = false;
    bool IsArmouredTrain = false;
    bool IsMountaineer = false;
    bool IsRecon = false;
    bool IsMine = false;
    bool IsKillGoal = false;
    bool AutoSupplies = false;
    bool IsMissile = false;
    bool IsLaunchSite = false;
    bool IsCavalry = false;
    bool IsPoliticalUnit = false;
    bool NoAmmoTurn1 = false;
    bool NoEntrenchmentTurn1 = false;
    bool BuiltByEngineers = false;
    bool TileBuilding = false; // is built into the tile instead of standing on it
    bool CoastalBattery = false;
    bool IsPontoonBridge = false;
    bool IsArmourObstacle = false;
    bool IsAmphibious = false;
    bool NoLendLease = false;
    bool NoCapture = false;
    bool PermanentDeath = false; // still counts against MaxPurchaseTime when destroyed
    bool CanAttackShips = false;
    bool ImmuneToWinterDamage = false;
    bool HasBuilt = false;
    bool HasResuppliedAmmo = false;
    bool HasResuppliedFuel = false;

    QString CommanderTargets; // the filter types that it boosts, in one text
    uint8_t AttackedAmountThisTurn = 0;
    AsleepStates AsleepState{};
    SharedList<QString> StuffThatHappened; // null until commissioned
    SharedList<Waypoint> Waypoints;

    // Nothing below is stored: the board rebuilds it.
    Player* OwnerPlayer = nullptr;
    Handle<UnitGO> unitGO;
    float SupplyPercentage = 0;
    int32_t manpowerCost = 0;
    int32_t baseUnitCost = 0;
    int32_t veterancyOptionCost = 0;
    DamageTypes DamageDealingTypeForCommander{};

    // The computer's plans for it
    bool OthersNeedUsAsBridge = false;
    bool OthersNeedUsAsBridgeNotArtificially = false;
    int32_t swapeeUnitID = 0;
    bool shouldMoveOutNow = false;
    bool shouldPerformDirectSwap = false;
    bool willReplaceUnitMovingOut1 = false;
    bool willReplaceUnitMovingOut2 = false;

private:
    mutable NameTraits _nameTraits;
};
