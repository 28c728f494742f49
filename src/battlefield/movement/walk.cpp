/*
 * Moves a counter along its current path, one hex at a time, as a routine that may be suspended
 * between hexes. Walk holds the state of one such move: Start takes the unit out of its hex's
 * slot, SetOutFor and Arrive handle each hex before and after the wait and can end the walk, and
 * Finish puts the unit into a slot again. Meanwhile the counter's tileGO changes with each step,
 * and the trail remembers the hexes entered. A unit that leaves the board on the way does not get
 * to Finish.
 */
#include "battlefield/movement/walk.h"

#include "battlefield/combat/sides.h"
#include "battlefield/map_go.h"
#include "battlefield/movement/hazards.h"
#include "battlefield/movement/mover.h"
#include "battlefield/pacing.h"
#include "battlefield/unit_sounds.h"
#include "model/game_data.h"
#include "model/hex_grid.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/room.h"
#include "model/turn_state.h"

#include <optional>

namespace {

constexpr Pace kMovePace{0.5f, 0.5f};
constexpr Pace kPaceOfMoveIntoSight{0.75f, 0.5f};
// A gun that has been towed this far is not set up in time to fire.
constexpr int kHexesThatLimberAGun = 2;

// The computer's own routes are rougher than the rules, so it is kept from driving into the water.
bool IsUnsafeForComputer(const Unit& p_unit, const Tile& p_tile)
{
    const bool isSea = p_tile.enumType == TileTypes::SEA;
    if (p_unit.IsOnBoat && !isSea && p_unit.CurrMP < p_unit.MaxMP)
        return true;
    if (p_tile.isFrozen)
        return false;

    const bool needsGround = !p_unit.IsPlane() && !p_unit.IsFilterBoat();
    if (isSea && !p_tile.Bridge && needsGround && !p_unit.IsOnBoat)
        return true;
    const bool holdsAlly = AllyIn(p_tile.GroundUnit, p_unit);
    if (p_tile.enumType == TileTypes::RIVER && !p_tile.Bridge && !p_unit.CanMoveOnRivers() && !holdsAlly)
        return true;
    return p_tile.IsBridgeDestroyed && needsGround && !p_unit.IsEngineers && !p_unit.IsAmphibious;
}

int WalkingCost(const Unit& p_unit, const Tile& p_tile)
{
    if (p_unit.IsPlane())
        return 1;
    if (p_tile.enumType == TileTypes::RIVER && p_tile.GroundUnit && p_tile.GroundUnit->IsPontoonBridge)
        return 0;
    return p_unit.IsTrain ? p_tile.MPCost : Mover(p_unit).LandCost(p_tile);
}

bool IsWorthWatching(const Player& p_owner)
{
    const PlayerSettings& settings = PlayerSettings::GetInstance();
    if (!p_owner.IsComputer)
        return true;
    // Without FastAllies, FastAI alone decides for the computer's units. With it, FastAI is not
    // asked: only units of a faction other than the human's are watched, and none in a room or
    // when the human is neutral.
    if (!settings.FastAllies)
        return !settings.FastAI;
    const Player* human = TurnState::humanPlayer;
    return !Room::IsInRoom() && human && human->Faction != Factions::kNeutral && human->Faction != p_owner.Faction;
}

// One unit's way along its route. From start to finish the unit is in no hex's slot.
class Walk {
public:
    Walk(UnitGO& p_counter, TileGO& p_target, bool p_isQuick)
        : _counter(p_counter), _unit(*p_counter.unit), _target(p_target),
          _route(p_counter.currentPath), _trail{p_counter.tileGO}, _isQuick(p_isQuick),
          _isWeakToObstacles(_unit.HasMotorTransport() || _unit.IsTank())
    {}

    // A copy, because pointing at a hex meanwhile rewrites the counter's path.
    const std::vector<TileGO*>& Route() const { return _route; }
    bool HasEnded() const { return HasLeftBoard(_counter); }

    void Start()
    {
        // The instruction is kept, because Finish may still change its waiting time once the
        // resting place is known.
        _pause = AIState::QueueWait(PauseFor(_unit, Here(), _target, kMovePace));
        MapGO::ClearTargetedUnits();
        _counter.listOfpotentialTiles.clear();
        _counter.listOfNewlyDiscoveredTiles.clear();
        // From here on OccupantFor finds only other units, which is what lets IsFree test the very
        // hex that the unit is standing on.
        VacateSlot(_counter);
        RecordForUndo();
        _unit.IsDefensive = false;
        _unit.AsleepState = AsleepStates::NONE;
        _obstruction = ScanForObstruction(_counter, _route);
    }

    // False when the unit goes no further.
    bool SetOutFor(TileGO& p_hex)
    {
        if (StopsBefore(p_hex))
            return false;
        if (_trail.size() == 1)
            SoundDeparture(p_hex);
        // Winter strikes before the hex is entered, so a unit that dies of it falls on the hex it
        // is leaving.
        SufferWinter(_counter, p_hex);
        if (_unit.CurrHP <= 0) {
            Perish(false);
            return false;
        }
        Enter(p_hex);
        return !HasEnded();
    }

    // How long the step that was just begun takes, if any time at all. Zero is one frame.
    std::optional<float> BeginGlide() const
    {
        if (_isQuick)
            return std::nullopt;
        // Needs Enter to have run for this step: only then does the trail hold two hexes, the last
        // being the one just entered.
        TileGO& from = *_trail[_trail.size() - 2];
        if (_counter.isRetreating) {
            const bool isViewersOwn = _unit.OwnerPlayer == TurnState::humanPlayer && !Here().isInFogOfWar;
            // One frame and no glide, when the retreat is neither the viewer's own and in sight
            // nor on a human's turn.
            if (!isViewersOwn && !IsHuman(TurnState::currPlayer))
                return 0.f;
        } else if (!IsWorthWatching(*_unit.OwnerPlayer) || (from.isInFogOfWar && Here().isInFogOfWar)) {
            // A step from fog into fog shows nothing: the player is not kept waiting for it.
            return std::nullopt;
        }

        // The step across the seam of a round world is no longer than any other.
        const float length = DirectionBetween(*from.tile, *Here().tile) ? Distance(from, Here()) : kRowPitch;
        const float seconds = length / _counter.GetUnitMovementSpeed();
        emit BoardEvents::Get().CounterGlides(_counter, from, Here(), seconds);
        return seconds;
    }

    // False when the unit goes no further.
    bool Arrive()
    {
        if (RunOntoMine(_counter)) {
            _counter.canUndo = false;
            if (_unit.CurrHP <= 0)
                Perish(true);
            return false;
        }
        if (IsPlaneOutOfFuel(_counter)) {
            Crash();
            return false;
        }
        // The computer's engineers stop on a broken bridge even with movement points left, but
        // only if no other unit holds the hex, as they are to rest there.
        const bool staysToRepair =
            _unit.IsEngineers && _unit.OwnerPlayer->IsComputer && Here().tile->IsBridgeDestroyed && IsFree(Here());
        return !staysToRepair && _unit.CurrMP > 0;
    }

    void Finish()
    {
        // Has to come first: the pause, the slot and the message to the other players are all
        // worked out from Here.
        _counter.tileGO = &FindRestingPlace();
        AIState::QueueWait(0);
        if (!Here().isInFogOfWar)
            _pause->waitTime = PauseFor(_unit, Here(), Here(), kPaceOfMoveIntoSight);
        if (_obstruction.Exists())
            RevealObstruction(_counter, _obstruction);

        _counter.AssignUnitToTile(Here());
        _counter.isMoving = false;
        CountTheMove();
        _counter.currentPath.clear();
        _counter.listOfpotentialTiles.clear();
        emit BoardEvents::Get().CounterChanged(_counter);
        _counter.RemoveFogOfWarAroundUnit();
        if (HasEnded())
            return;

        if (IsHuman(_unit.OwnerPlayer) && !_counter.isRetreating)
            _counter.SelectUnit(false);
        // Cleared only now, because CountTheMove and the selection above still had to see how the
        // unit came to move.
        _counter.isRetreating = _counter.overrunning = false;
        SendMove();
        _unit.Sync();
        if (_unit.IsConvoy)
            DeliverConvoy(_counter);
    }

private:
    TileGO& Here() const { return *_counter.tileGO; }
    bool IsFree(const TileGO& p_hex) const { return !OccupantFor(_unit, *p_hex.tile); }

    void RecordForUndo()
    {
        // Taken before the first step, while position, movement points and strength are still
        // those to go back to. A mine or a crash withdraws canUndo later.
        _counter.canUndo = true;
        _counter.prevTile = &Here();
        _counter.prevMP = _unit.CurrMP;
        _counter.prevHP = _unit.CurrHP;
        _counter.prevAutonomy = _unit.CurrAutonomy;
        _counter.backupHasAttacked = _unit.HasAttacked;
        _counter.backupHowManyTimesUnitMoved = _unit.NumberOfTimesTheUnitMoved;
        _counter.backupHowManyTimesTilesTheUnitMoved = _unit.NumberOfTilesMovedDuringCurrentTurn;
        _counter.backupEntrenchmentLevel = _unit.EntrenchmentLevel;
    }

    bool StopsBefore(const TileGO& p_hex)
    {
        if (_obstruction.Exists() && &Here() == _obstruction.lastSafeReachableTileGO) {
            CheckForAmbush(_counter, p_hex, _target, _isWeakToObstacles);
            return true;
        }
        _counter.RemoveFogOfWarAroundUnit();
        if (HasEnded() || CheckForAmbush(_counter, p_hex, _target, _isWeakToObstacles))
            return true;
        return !IsHuman(TurnState::currPlayer) && IsUnsafeForComputer(_unit, *p_hex.tile);
    }

    void SoundDeparture(const TileGO& p_firstHex) const
    {
        const QString sound = MovementSoundOf(_unit);
        if (IsHuman(TurnState::currPlayer) || !Here().isInFogOfWar || !p_firstHex.isInFogOfWar)
            emit BoardEvents::Get().UnitSoundRequested(UnitSound::Movement, sound);
        SendUnitSound(UnitSound::Movement, sound, p_firstHex);
    }

    void Enter(TileGO& p_hex)
    {
        _counter.ShowSelectedUnitStats();
        // Must come before tileGO changes, while Here still means the hex being left.
        _counter.RotateUnit(Here(), p_hex);
        _counter.isMoving = true;
        _counter.tileGO = &p_hex;
        _trail.push_back(&p_hex);
        ++_unit.NumberOfTilesMovedDuringCurrentTurn;
        emit BoardEvents::Get().CounterChanged(_counter);

        const Player* human = TurnState::humanPlayer;
        if (human && (MapGO::IsAIOnly || human->IsAlliedWith(*_unit.OwnerPlayer)))
            p_hex.RemoveFogOfWar();
        // The unit leaves its boat before the cost is worked out, so the step is priced for the
        // unit as it is ashore.
        if (_unit.IsOnBoat && p_hex.tile->enumType != TileTypes::SEA)
            _counter.EmbarkDisembarkBoat(true);
        p_hex.CaptureVP(_unit);

        ++_unit.TotalDistance;
        const int cost = WalkingCost(_unit, *p_hex.tile);
        // With infinite fuel the step is still charged to the movement points, but the last
        // argument becomes 0.
        SpendMovement(_unit, cost, PlayerSettings::GetInstance().IsInfiniteAmmoAndFuel ? 0 : cost);
    }

    void Crash()
    {
        // A counter that has left the board does not reach Finish, which would set this and send
        // the move, so both are done here.
        _unit.HasMoved = true;
        _counter.canUndo = false;
        // Above another plane the other members would put it into that one's slot.
        if (IsFree(Here()))
            SendMove();
        Perish(true);
    }

    void Perish(bool p_animateDeath)
    {
        _counter.isMoving = false;
        _unit.CurrHP = 0;
        _counter.KillUnit(true, p_animateDeath);
    }

    // A walk that is cut short while passing another unit ends on the last free hex behind it.
    TileGO& FindRestingPlace() const
    {
        // Looks back over the trail, the starting hex last. After A, B and C, with B and C
        // occupied, the unit goes back to A.
        for (TileGO* hex : _trail | std::views::reverse) {
            if (IsFree(*hex))
                return *hex;
        }
        return FindFreeHexNearby();
    }

    // For when even the hex that it came from has been taken meanwhile, as by the attacker of a retreating unit.
    TileGO& FindFreeHexNearby() const
    {
        const auto isSea = [](const Tile* p_tile) { return p_tile->enumType == TileTypes::SEA; };
        Tile* origin = _trail.front()->tile;
        const Map& map = CurrentMap();
        // A radius of width plus height takes in the whole map: 70 for one of 40 by 30.
        auto tiles = StaticClass::GetAllTilesInRadiusAround(*origin, map.SizeX + map.SizeY);
        std::erase_if(tiles, [this](const Tile* p_tile) { return !IsFree(*p_tile->tileGO); });
        if (tiles.empty())
            return Here();
        // The first free tile of the same sort as the origin, sea or not sea, is preferred, and
        // failing that the first free one of the other sort. With no free tile at all the unit has
        // already been left where it is.
        const auto alike = std::ranges::find(tiles, isSea(origin), isSea);
        return *(alike != tiles.end() ? *alike : tiles.front())->tileGO;
    }

    void CountTheMove()
    {
        // A retreat or an overrun uses up neither the move nor an action point, yet it still
        // counts as a movement and costs the entrenchment.
        if (!_counter.isRetreating && !_counter.overrunning) {
            _unit.HasMoved = true;
            _unit.AddRemoveActionPoints(-1);
        }
        ++_unit.NumberOfTimesTheUnitMoved;
        _unit.EntrenchmentLevel = 0;

        const bool isTowed =
            !_unit.IsOnBoat && !_unit.IsFilterInfantry() && (_unit.HasMotorTransport() || _unit.IsHorsed);
        // The count goes on from earlier walks of the turn: one hex then and one now make 2, and
        // the unit is marked as having attacked.
        if (isTowed && _unit.NumberOfTilesMovedDuringCurrentTurn >= kHexesThatLimberAGun)
            _unit.HasAttacked = true;
    }

    void SendMove() const
    {
        const Tile& from = *_trail.front()->tile;
        const Tile& to = *Here().tile;
        TurnState::Execute_RPC(Rpc::kMoveUnit, Rpc::kOthers, from.PosX, from.PosY, _unit.ID, _unit.OwnerName, to.PosX,
                               to.PosY);
    }

    UnitGO& _counter;
    Unit& _unit;
    const TileGO& _target;
    const std::vector<TileGO*> _route;
    std::vector<TileGO*> _trail;
    const bool _isQuick;
    const bool _isWeakToObstacles;
    std::shared_ptr<AIWaitInstruction> _pause;
    Obstruction _obstruction;
};

} // namespace

Routine CR_MoveUnitToAllTilesOfItsPath(UnitGO& p_counter, TileGO& p_targetTileGO, bool p_isQuick)
{
    const ActionUnderWay underWay;
    // The counter and the target are held by reference across the waits, so both objects have to
    // outlive the walk.
    Walk walk(p_counter, p_targetTileGO, p_isQuick);
    walk.Start();
    for (TileGO* hex : walk.Route()) {
        if (!walk.SetOutFor(*hex))
            break;
        if (const std::optional<float> seconds = walk.BeginGlide())
            co_await Seconds{*seconds};
        // The game goes on during the wait, so the counter may have left the board before it
        // arrives.
        if (walk.HasEnded() || !walk.Arrive())
            break;
    }

    if (walk.HasEnded())
        p_counter.isMoving = false;
    else
        walk.Finish();
}
