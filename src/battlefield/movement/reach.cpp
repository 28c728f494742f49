/*
 * Works out which hexes a unit can reach with its movement points and hands them to the overlay.
 * ShowPotentialPaths empties the old list, checks that the unit may still move, and has a
 * ReachFlood spread from the unit's hex. The flood keeps the cheapest cost found for each hex in
 * the tile's own search data, asking StepCost for the price of a step and CanStopOn whether the
 * hex is a destination. The result stays in listOfpotentialTiles, which UnitGO::MoveUnitToTile
 * checks, even when nothing is drawn.
 */
#include "battlefield/map_go.h"
#include "battlefield/movement/mover.h"
#include "model/helpers.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"

namespace {

// Floods the map, first in first out, as far as a unit's movement points go.
class ReachFlood {
public:
    explicit ReachFlood(const UnitGO& p_counter)
        : _mover(*p_counter.unit), _relations(p_counter.unit->OwnerPlayer), _kind(KindOf(*p_counter.unit)),
          _start(*p_counter.tileGO->tile), _seesEverything(p_counter.isRetreating)
    {}

    // In the order in which they were first reached, which the computer's choices depend on.
    void ListDestinations(std::vector<TileGO*>& o_hexes)
    {
        // The costs live in the tiles and outlast a search, so they have to be set up before the
        // start is given its zero. That zero also keeps the start itself out of the list, since no
        // route can improve on it.
        Tile::SetupAllForAStar();
        _start.Search().cost = 0;
        std::vector<Tile*> queue{&_start};
        for (size_t head = 0; head < queue.size(); ++head) {
            Tile& tile = *queue[head];
            for (Tile* next : tile.neighbours) {
                // Has to be read before Improve overwrites the cost. A hex first reached at 5 and
                // later at 3 is queued twice, so that its neighbours profit, but listed once.
                const bool isNew = next->Search().cost == TileSearch::kUnreached;
                if (!Improve(tile, *next))
                    continue;
                queue.push_back(next);
                if (isNew && CanStopOn(*next))
                    o_hexes.push_back(next->tileGO);
            }
        }
    }

private:
    enum class Kind { Plane, Carried, Boat, Rail, Land };

    static Kind KindOf(const Unit& p_unit)
    {
        if (p_unit.IsPlane())
            return Kind::Plane;
        if (p_unit.IsOnBoat)
            return Kind::Carried;
        if (p_unit.IsBoat())
            return Kind::Boat;
        // The order matters: a train being shipped has already been sorted as carried and moves by
        // sea rules, not along rails.
        return p_unit.IsTrain || p_unit.IsArmouredTrain ? Kind::Rail : Kind::Land;
    }

    bool Improve(Tile& p_from, Tile& p_to)
    {
        const int costSoFar = p_from.Search().cost;
        int& known = p_to.Search().cost;
        if (known <= costSoFar)
            return false;
        const int step = StepCost(p_to);
        int cost = costSoFar + step;
        if (step == Mover::kClosed || cost > _mover.budget || cost >= known)
            return false;

        // With a budget of 6, a step of 2 after 2 spent points would cost 4, but a zone of control
        // raises it to 6. The hex can still be entered, with nothing left to go on.
        if ((_kind == Kind::Rail || _kind == Kind::Land) && _mover.EntersZoneOfControl(p_to, step))
            cost = _mover.budget;
        // Tested again because the cost may just have been raised. Without this, a hex already
        // known at 6 would be queued again at 6 for no gain.
        if (cost >= known)
            return false;
        known = cost;
        return true;
    }

    const Unit* OccupantOf(const Tile& p_tile) const
    {
        return (_kind == Kind::Plane ? p_tile.AirUnit : p_tile.GroundUnit).get();
    }
    // A retreating unit takes hidden units into account too, so hexes they hold are left out of
    // its area.
    bool Sees(const Tile& p_tile) const { return p_tile.isVisible || _seesEverything; }

    // A hex with a hidden unit or an enemy mine looks free.
    bool CanStopOn(const Tile& p_tile)
    {
        const Unit* occupant = OccupantOf(p_tile);
        if (!occupant)
            return true;
        // Own and allied mines rule a hex out as a destination, while an enemy mine does not, even
        // in plain sight.
        return occupant->IsMine ? !_relations.IsAlly(occupant->OwnerPlayer) : !Sees(p_tile);
    }

    int StepCost(const Tile& p_tile)
    {
        // Only barred occupants close a hex. Allied units can be passed through, although
        // CanStopOn then refuses to end the move on them.
        if (!_relations.MayEnterTerritory(p_tile) || (Sees(p_tile) && _relations.IsBarredBy(OccupantOf(p_tile))))
            return Mover::kClosed;

        switch (_kind) {
        case Kind::Plane: return 1;
        case Kind::Carried: return CarriedCost(p_tile);
        case Kind::Boat: return IsNavigable(p_tile) ? p_tile.MPCost : Mover::kClosed;
        case Kind::Rail: return IsOpenLine(p_tile) ? p_tile.MPCost : Mover::kClosed;
        case Kind::Land: return LandCost(p_tile);
        }
        return Mover::kClosed;
    }

    // A landing takes a whole move, from the hex next to the beach.
    int CarriedCost(const Tile& p_tile) const
    {
        if (p_tile.isFrozen)
            return Mover::kClosed;
        if (p_tile.enumType == TileTypes::SEA)
            return p_tile.MPCost;
        const bool isBeach = _mover.CanWalkOn(p_tile) && (p_tile.enumType != TileTypes::RIVER || _mover.crossesRivers);
        // The price of a full budget fits only while nothing has been spent: with 5 points,
        // landing from the start costs 5, but after a sea hex of cost 1 it would come to 6.
        return isBeach && Contains(_start.neighbours, &p_tile) ? _mover.budget : Mover::kClosed;
    }

    bool IsNavigable(const Tile& p_tile)
    {
        const TileTypes type = p_tile.enumType;
        if (p_tile.isFrozen)
            return false;
        if (type == TileTypes::SEA)
            return true;
        if (_mover.unit.IsPatrolBoat)
            return type == TileTypes::RIVER || type == TileTypes::CITY || type == TileTypes::HARBOUR || p_tile.Bridge;
        // Other boats may enter only a harbour that is a victory point and belongs to their own or
        // an allied side.
        return type == TileTypes::HARBOUR && p_tile.IsVictoryPoint && _relations.IsAlly(p_tile.ownerPlayer);
    }

    bool IsOpenLine(const Tile& p_tile)
    {
        if (p_tile.IsBridgeDestroyed || !CarriesTrains(p_tile))
            return false;
        // Neutral land was ruled out in StepCost, so what the armoured train gains here is the use
        // of enemy lines.
        return _mover.unit.IsArmouredTrain || !p_tile.terrainOwner || _relations.IsAlly(p_tile.terrainOwner);
    }

    int LandCost(const Tile& p_tile)
    {
        if (!_mover.CanWalkOn(p_tile))
            return Mover::kClosed;
        // Ice is judged before rivers and bridges, so a frozen river costs its plain rate and a
        // destroyed bridge no longer matters. Marsh and mountain limits have already been applied.
        if (p_tile.isFrozen)
            return _mover.LandCost(p_tile);

        const int cost = p_tile.enumType == TileTypes::RIVER ? RiverCost(p_tile) : _mover.LandCost(p_tile);
        if (cost == Mover::kClosed || !p_tile.IsBridgeDestroyed)
            return cost;
        // Engineers pay all but one point: with a budget of 5 the hex costs 4, so they can have
        // spent at most 1 on the way.
        if (_mover.unit.IsEngineers)
            return _mover.BrokenBridgeCost();
        return _mover.unit.IsAmphibious ? cost : Mover::kClosed;
    }

    int RiverCost(const Tile& p_tile)
    {
        const bool hasPontoon = _relations.HasAlliedPontoon(p_tile);
        if (!_mover.crossesRivers)
            return hasPontoon ? 0 : Mover::kClosed;
        // Wading takes the whole budget. With an empty budget that would be a price of zero and a
        // free crossing, so the hex's own cost is charged instead.
        return hasPontoon || _mover.budget == 0 ? p_tile.MPCost : _mover.budget;
    }

    const Mover _mover;
    Relations _relations;
    const Kind _kind;
    Tile& _start;
    const bool _seesEverything;
};

bool CanStillMove(const Unit& p_unit)
{
    // Two moves are the limit even for units that MayMoveOn lets go on.
    if (p_unit.ActionPoints == 0 || p_unit.NumberOfTimesTheUnitMoved > 1 || !MayMoveOn(p_unit))
        return false;
    return !(p_unit.IsRecon && p_unit.HasMoved && p_unit.IsOnBoat);
}

// Its area is still needed here, for one when it retreats, but the overlay belongs to the local player's unit.
bool BelongsToAnotherMember(const Unit& p_unit)
{
    return StaticClass::IsRealtimeMultiplayer() && IsHuman(TurnState::currPlayer) && p_unit.OwnerPlayer &&
           p_unit.OwnerPlayer->Nickname != PlayerSettings::GetInstance().Username;
}

} // namespace

void UnitGO::ShowPotentialPaths()
{
    listOfpotentialTiles.clear();
    const bool mayDraw = !BelongsToAnotherMember(*unit);
    if (mayDraw)
        MapGO::DestroyPotentialTilesAboveMap();
    // Comes before the movement test, so a unit that can no longer move still has its targets
    // shown.
    ShowPotentialTargets();
    if (!CanStillMove(*unit))
        return;

    ReachFlood(*this).ListDestinations(listOfpotentialTiles);

    if (mayDraw && IsHuman(TurnState::currPlayer) && IsHuman(unit->OwnerPlayer)) {
        MapGO::listOfPotentialTilesAboveTheMap = listOfpotentialTiles;
        if (MapGO::selectedUnitGO)
            MapGO::ShowPotentialtileColor(false);
    }
}
