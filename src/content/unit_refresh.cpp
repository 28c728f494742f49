/*
 * Derives a unit's values from its kind again while keeping what the unit has gained and carries.
 * `Refresh` builds a second unit of the kind, `_reference`, raises it to the same level and alters
 * it for loads, land transport and carriers. Its maxima then go to the real unit, which gets its
 * hero's bonuses and has its current values capped. The steps of `Run` pass their results on
 * through `_reference`, so their order matters. Both public overloads need a map and differ in how
 * they find the kind.
 */
#include "content/unit_instancing.h"
#include "engine/numerics.h"
#include "model/board_queries.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/stream/field_access.h"
#include "model/unit.h"

#include <stdexcept>

namespace {

// clang-format off
constexpr std::string_view kRefreshedBeforeUpkeep[] = {
    "AttackSound", "MovementSound", "AllowedRotation", "MaxPurchaseTime", "ProgressiveCost", "IsRADAR", "HasSonar",
    "IsSupplyDepot", "CanCarryABomb", "CanCarryBombs", "CanCarryDropTank", "CanCarryRockets", "CanCarryTorpedo",
    "Range", "IsCavalry", "IsPatrolBoat", "IsMineFlail", "ProductionYear", "CustomManpowerCost", "CustomTurnProduction",
    "Cost", "CustomCost", "CustomUpkeepValue",
};
// clang-format on

// clang-format off
constexpr std::string_view kRefreshedAfterUpkeep[] = {
    "MaxAmmo", "IsRecon", "IsCommander", "IsSupplyShip", "HasFlamethrower", "IsEngineers", "BuiltByEngineers",
    "TileBuilding", "CoastalBattery", "IsPontoonBridge", "IsArmourObstacle", "IsAmphibious", "NoLendLease", "NoCapture",
    "PermanentDeath", "AIPurchaseChanceOverride", "ImmuneToWinterDamage", "CanAttackShips", "CommanderTargets",
    "FilterType",
};
// clang-format on

constexpr uint8_t kStartingMorale = 80;
constexpr uint8_t kStartingEntrenchment = 3;

constexpr int kDropTankFuel = 30;
constexpr int kBombDamage = 10;
constexpr int kRocketHardDamage = 10;
constexpr int kRocketSoftDamage = 5;
constexpr float kLoadPenalty = 0.25f;
constexpr int kMechanizedArmour = 10;
constexpr int kMechanizedSoftDamage = 5;
constexpr uint8_t kAirliftMovement = 4;

// One way of riding on land. The member pointer names the flag that says whether a unit uses it;
// `movementAfterLanding` is what `BoardBoat` sets aside for the time after the voyage.
struct LandTransport {
    bool Unit::*isUsed;
    uint8_t movement;
    uint8_t movementAfterLanding;
    int16_t fuel;
};

constexpr LandTransport kLandTransports[] = {
    {&Unit::IsHorsed, 4, 3, 80},
    {&Unit::IsMotorized, 6, 5, 50},
    {&Unit::IsMechanized, 5, 4, 30},
};

// The sum is calculated as `int` and narrowed back without a range check, so callers must keep it
// within `T`.
template <class T> void Add(T& o_value, int p_amount)
{
    o_value = static_cast<T>(o_value + p_amount);
}

/// Builds a new unit of the kind, gives that the unit's level, equipment and transport, and takes its values over.
class Refresh {
public:
    Refresh(Unit& o_unit, const Unit& p_kind) : _unit(o_unit)
    {
        // `FillUnitFromKind` sets none of these three, nor the price and upkeep below. `Cost` is
        // among the fields later copied from the reference, so the price has to be ready before
        // `Run`.
        _reference.Name = p_kind.Name;
        _reference.Country = p_kind.Country;
        _reference.ID = p_kind.ID;
        FillUnitFromKind(_reference, p_kind);
        _reference.CalculateAndSetUnitPrice();
        _reference.CalculateAndSetUpkeepValue();
    }

    void Run()
    {
        TakeKindProperties();
        SetType();
        SetLevelAndHealth();
        if (_isFreshStart)
            SetUpForStart();
        // A unit aboard a plane is left to `BoardPlane`, even if it counts as a plane itself. On a
        // train or a boat the land transport gives no movement, as the carrier's figures apply.
        if (_unit.IsPlane() && !_unit.IsDropable)
            LoadPlane();
        else if (!_unit.IsTrain && !_unit.IsOnBoat)
            UseLandTransport();
        if (_unit.IsMechanized)
            Mechanize();
        // Follows the land transport, because the airlift adds to the movement set there.
        UseCarrier();
        if (_isFreshStart)
            Entrench();
        // Comes after the last change to the reference and before the bonuses, which this
        // assignment would wipe out. The cap follows the bonuses so that it measures against the
        // raised maxima.
        TakeMaxima();
        AddHeroBonuses();
        CapCurrentValues();
        // Once the game has begun, a first turn that is loaded again must keep what has been played.
        if (_isFirstTurn && !CurrentMap().InitializedManpower)
            ApplyScenarioHandicaps();
        _unit.CalculateAndSetManpowerCost();
    }

private:
    // Holds in a loaded game too, as long as it is the first turn and the unit has not moved.
    bool IsYetToMove() const { return _isFirstTurn && !_unit.HasMoved; }

    // The first flag that is set decides, in the order of the table: a unit both horsed and
    // motorized counts as horsed.
    const LandTransport* FindLandTransport() const
    {
        for (const LandTransport& transport : kLandTransports) {
            if (_unit.*transport.isUsed)
                return &transport;
        }
        return nullptr;
    }

    void TakeKindProperties()
    {
        CopyFields(_unit, _reference, kRefreshedBeforeUpkeep);
        _unit.Visibility = _unit.BaseVisibility = _reference.Visibility;
        _unit.BaseMaxHP = _reference.MaxHP;
        _unit.BaseMaxMP = _reference.MaxMP;
        _unit.BaseMaxAutonomy = _reference.BaseMaxAutonomy;
        // Runs between the two copies, so it sees the kind's new cost fields but still the unit's
        // former values of the second list, such as `MaxAmmo`.
        _unit.CalculateAndSetUpkeepValue();
        CopyFields(_unit, _reference, kRefreshedAfterUpkeep);
        _unit.BaseSoftDamage = _reference.SoftDamage;
        _unit.BaseHardDamage = _reference.HardDamage;
        _unit.BaseAirDamage = _reference.AirDamage;
    }

    // Being on a boat outranks the rest. A paratrooper is a plane while it is aboard one and
    // afterwards gets its type back from its filter; other units take the kind's type.
    void SetType()
    {
        if (_unit.IsOnBoat)
            _unit.Type = UnitType::kBoat;
        else if (!_unit.IsParatrooper)
            _unit.Type = _reference.Type;
        else if (_unit.IsDropable)
            _unit.Type = UnitType::kPlane;
        else
            _unit.RestoreTypeFromFilter();
    }

    void SetLevelAndHealth()
    {
        _unit.Lvl = std::clamp<uint8_t>(_unit.Lvl, 1, Unit::kMaxLevel);
        // Raising the reference step by step gives it the gains of the levels in between. At level
        // 1 the loop does not run.
        while (_reference.Lvl < _unit.Lvl)
            _reference.AddXP(1, false, false);

        // Must be asked before the maximum changes. If the new maximum is 12, a unit at 10 of 10
        // goes to 12 of 12 and one at 7 of 10 stays at 7; if it is 5, the latter falls to 5. On a
        // fresh start, units above level 1 are filled up as well.
        const bool startsFull = _unit.CurrHP == _unit.MaxHP || (_isFreshStart && _unit.Lvl > 1);
        _unit.MaxHP = _reference.MaxHP;
        _unit.CurrHP = startsFull ? _unit.MaxHP : std::min(_unit.CurrHP, _unit.MaxHP);
    }

    void SetUpForStart()
    {
        _unit.Morale = _unit.IsPoliticalUnit ? Unit::kMaxMorale : kStartingMorale;
        _unit.XP = _reference.XP;
        // On a boat the current movement is left to `BoardBoat`.
        if (!_unit.IsOnBoat)
            _unit.CurrMP = _reference.MaxMP;
        _unit.CurrAutonomy = _reference.MaxAutonomy;
        PutMovementAside(_unit);
    }

    // The source may be the unit itself: the fields read and the fields written do not overlap.
    void PutMovementAside(const Unit& p_source)
    {
        _unit.TampMP = _unit.TampMaxMP = p_source.MaxMP;
        _unit.TampAutonomy = _unit.TampMaxAutonomy = p_source.MaxAutonomy;
    }

    // The loss is a quarter of the base fuel and not of what is left, so two loads do not
    // compound. With a base of 50 each takes 12, and bombs with a torpedo leave 26.
    void CarryHeavyLoad()
    {
        Add(_reference.MaxMP, -1);
        Add(_reference.MaxAutonomy, -Truncate(_reference.BaseMaxAutonomy * kLoadPenalty));
    }

    // The loads are independent and add up. With a base fuel of 60, a drop tank and bombs give 60
    // + 30 - 15 = 75 and cost two points of movement.
    void LoadPlane()
    {
        if (_unit.HasDropTank) {
            Add(_reference.MaxMP, -1);
            Add(_reference.MaxAutonomy, kDropTankFuel);
        }
        if (_unit.HasBombs) {
            CarryHeavyLoad();
            Add(_reference.SoftDamage, kBombDamage);
            Add(_reference.HardDamage, kBombDamage);
            // A fighter pays for its bombs with a quarter of its base air damage; other planes
            // keep theirs.
            if (_reference.IsFilterFighter())
                Add(_reference.AirDamage, -Truncate(_reference.BaseAirDamage * kLoadPenalty));
        }
        if (_unit.HasRockets) {
            Add(_reference.HardDamage, kRocketHardDamage);
            Add(_reference.SoftDamage, kRocketSoftDamage);
        }
        if (_unit.HasTorpedo)
            CarryHeavyLoad();
        if (_unit.HasABomb)
            _reference.MaxAmmo = 1;
    }

    // Sets the maxima on the reference, from where `TakeMaxima` brings them to the unit. Unless
    // `p_isFull` is set, the current values stay and are merely capped later.
    void MoveAs(uint8_t p_movement, int16_t p_fuel, bool p_isFull)
    {
        _reference.MaxMP = p_movement;
        _reference.MaxAutonomy = p_fuel;
        if (p_isFull) {
            _unit.CurrMP = p_movement;
            _unit.CurrAutonomy = p_fuel;
        }
    }

    void UseLandTransport()
    {
        if (const LandTransport* transport = FindLandTransport())
            MoveAs(transport->movement, transport->fuel, IsYetToMove());
    }

    void Mechanize()
    {
        Add(_reference.Armour, kMechanizedArmour);
        // Artillery and anti-aircraft units gain the armour but not the damage.
        if (!_reference.IsArtillery() && !_reference.IsAA())
            Add(_reference.SoftDamage, kMechanizedSoftDamage);
    }

    void UseCarrier()
    {
        // Units on foot or on land transport have their land values set aside here. Those on a
        // train or a boat are left out, so that the values set aside for them are not replaced.
        if (_unit.IsDropable)
            BoardPlane();
        else if (!_unit.IsParatrooper && !_unit.IsOnBoat && !_unit.IsTrain)
            PutMovementAside(_reference);
        if (_unit.IsTrain)
            MoveAs(kByRail.movement, kByRail.fuel, false);
        if (_unit.IsOnBoat)
            BoardBoat();
    }

    // With a reference movement of 3, a unit that has all 3 points left goes to 7 of 7, while one
    // with 2 left stays at 2 of 7. Refreshing the first again raises it to 11 for a moment, and
    // `CapCurrentValues` brings it back to 7.
    void BoardPlane()
    {
        if (_unit.CurrMP >= _reference.MaxMP) {
            _unit.TampMP = kAirliftMovement;
            Add(_unit.CurrMP, kAirliftMovement);
        }
        // Taken before the airlift is added, so the base stays the movement on the ground.
        _unit.BaseMaxMP = _reference.MaxMP;
        Add(_reference.MaxMP, kAirliftMovement);
        _reference.MaxAutonomy = kByAir.fuel;
        _unit.BaseMaxAutonomy = _unit.TampMaxAutonomy = _unit.TampAutonomy = _unit.MaxAutonomy;
        if (IsYetToMove())
            _unit.CurrAutonomy = kByAir.fuel;
    }

    void BoardBoat()
    {
        // The voyage's figures become the maxima, but the current values are filled only for a
        // unit that has yet to move on the first turn.
        MoveAs(kBySea.movement, kBySea.fuel, IsYetToMove());
        const LandTransport* transport = FindLandTransport();
        if (!transport)
            return;
        // A motorized unit will land with 5 points of movement and 50 of fuel. After the first
        // turn just these maxima are renewed, so what is left of the values set aside is kept.
        _unit.TampMaxMP = transport->movementAfterLanding;
        _unit.TampMaxAutonomy = transport->fuel;
        if (_isFirstTurn) {
            _unit.TampMP = _unit.TampMaxMP;
            _unit.TampAutonomy = _unit.TampMaxAutonomy;
        }
    }

    // Units that are carried, cannot move, or are planes or boats get no entrenchment. Others on a
    // tile get their own starting level, where a stated 0 counts, or else 3. Without a tile, or
    // with `NoEntrenchmentTurn1`, the level stays as it is.
    void Entrench()
    {
        if (_unit.IsOnBoat || _unit.IsTrain || _unit.MaxMP == 0 || _unit.IsPlane() || _unit.IsBoat())
            _unit.EntrenchmentLevel = 0;
        else if (BoardQueries::TileOf(_unit) && !_unit.NoEntrenchmentTurn1)
            _unit.EntrenchmentLevel = _unit.EntrenchmentLevelOnStart.value_or(kStartingEntrenchment);
    }

    void TakeMaxima()
    {
        _unit.MaxMP = _reference.MaxMP;
        _unit.MaxAutonomy = _reference.MaxAutonomy;
        _unit.MaxAmmo = _reference.MaxAmmo;
        _unit.SoftDamage = _reference.SoftDamage;
        _unit.HardDamage = _reference.HardDamage;
        _unit.AirDamage = _reference.AirDamage;
        _unit.Armour = _reference.Armour;
    }

    // The bonuses go to the unit and not to the reference. They do not pile up over several
    // refreshes, because the values they raise have been assigned afresh earlier in the same run.
    void AddHeroBonuses()
    {
        if (!_unit.Hero)
            return;
        Add(_unit.Visibility, _unit.Hero->VisibilityBonus);
        Add(_unit.MaxMP, _unit.Hero->MPBonus);
        Add(_unit.SoftDamage, _unit.Hero->SoftDamageBonus);
        Add(_unit.HardDamage, _unit.Hero->HardDamageBonus);
        Add(_unit.AirDamage, _unit.Hero->AirDamageBonus);
    }

    void CapCurrentValues()
    {
        _unit.CurrAutonomy = std::min(_unit.CurrAutonomy, _unit.MaxAutonomy);
        _unit.CurrAmmo = std::min(_unit.CurrAmmo, _unit.MaxAmmo);
        if (_unit.CurrMP > _unit.MaxMP)
            _unit.CurrMP = _reference.MaxMP;
    }

    // A percentage outside 1 to 99, or none at all, leaves the health alone. Halves go to the even
    // number: 50 percent of 13 is 6.5 and gives 6, of 15 is 7.5 and gives 8.
    void ApplyScenarioHandicaps()
    {
        if (_unit.NoAmmoTurn1)
            _unit.CurrAmmo = 0;
        const int percent = _unit.HPmodifierOnScenarioStart.value_or(0);
        if (percent >= 1 && percent <= 99)
            _unit.CurrHP = RoundHalfEven(float(percent) / 100.f * float(_unit.MaxHP));
    }

    Unit& _unit;
    Unit _reference;
    const bool _isFreshStart = !MenuState::isLoadedGame;
    // Reads the map during construction, which is why `RefreshFromKind` tests for one before it
    // makes a `Refresh`.
    const bool _isFirstTurn = CurrentMap().turnCount == 1;
};

// The missing map is reported even when there is no kind. With a map but a null kind the unit is
// not touched.
void RefreshFromKind(Unit& o_unit, const Unit* p_kind)
{
    if (!GameData::GetInstance().map)
        throw std::logic_error("A unit cannot be refreshed without a map");
    if (p_kind)
        Refresh(o_unit, *p_kind).Run();
}

} // namespace

// Searches the list anew at each call and takes the first match, the same entry that
// `UnitKindIndex` would keep.
void StaticClass::UpdateUnitStatsOnTurnOne(Unit& o_unit, const UnitList& p_unitsDatabase)
{
    const auto kind = std::ranges::find_if(p_unitsDatabase, [&](const auto& p_kind) {
        return p_kind->Name == o_unit.Name && p_kind->Country == o_unit.Country;
    });
    RefreshFromKind(o_unit, kind == p_unitsDatabase.end() ? nullptr : kind->get());
}

void StaticClass::UpdateUnitStatsOnTurnOne(Unit& o_unit, const UnitKindIndex& p_kinds)
{
    RefreshFromKind(o_unit, p_kinds.Find(o_unit.Name, o_unit.Country));
}
