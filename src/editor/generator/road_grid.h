#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class Map;
class Tile;

// The map as the road builder sees it: what each hex costs to enter, in a flat grid framed by a border that cannot be
// entered, so that a step to a neighbour is plain arithmetic. A generated map does not wrap. On one whose tiles are
// neighbours across the east-west seam, each hex keeps its tile's own neighbours, and a way is searched from the start
// alone: the shortcuts rely on a neighbour being one both ways, which the seam of an odd number of columns is not.
class RoadGrid {
public:
    static constexpr int kImpassable = -1;

    explicit RoadGrid(const Map& p_map);

    int IndexOf(const Tile& p_tile) const;
    Tile& TileAt(int p_index) const;
    // Whether a way leads from one to the other. Hexes of one land mass can reach each other.
    bool CanReach(int p_start, int p_goal);

    // The hexes of the chosen way from the goal back to the start, the start left out; or, when every cheapest way
    // adds the same hexes to the roads, only those. Null when there is no way.
    const std::vector<int>* FindWay(int p_start, int p_goal);
    // Roads cost nothing to follow.
    void LayRoad(const std::vector<int>& p_way);

private:
    // Cheapest first, over hexes that cost what it costs to enter them: the first way found to a hex is a cheapest
    // one, so a hex is done with as soon as it is reached.
    class CheapestFirst {
    public:
        explicit CheapestFirst(size_t p_hexes) : _reached(p_hexes) {}

        void Start(int p_from);
        // Goes on from the next hex. Gives the cost at which a hex free to enter in `p_goal` is first reached.
        std::optional<int> Expand(RoadGrid& p_grid, int p_goal);
        // Every hex that can be reached for no more than that.
        void ExpandUpTo(RoadGrid& p_grid, int p_cost);
        bool IsExhausted() const { return _cost >= _openByCost.size(); }
        std::optional<int> CostTo(int p_index) const;
        template <class Visit> void ForEachUpTo(int p_cost, Visit p_visit) const
        {
            for (int cost = 0; cost <= p_cost && cost < std::ssize(_openByCost); ++cost) {
                for (const int index : _openByCost[cost])
                    p_visit(index, cost);
            }
        }

    private:
        struct Reached {
            // The search that reached the hex, and at what cost.
            uint32_t search;
            int cost;
        };
        std::vector<Reached> _reached;
        std::vector<std::vector<int>> _openByCost;
        size_t _cost = 0;
        size_t _next = 0;
        uint32_t _search = 0;
    };

    struct Hex {
        // Of the way chosen so far. A hex that cannot be entered is always reached already, and more cheaply.
        int cost;
        int16_t stepCost;
        bool isQueued;
        uint8_t isOddColumn;
    };

    const std::array<int, 6>& StepsFrom(int p_index) const { return _steps[_hexes[p_index].isOddColumn]; }
    // The neighbours of a hex are the base plus each of the six offsets.
    struct Around {
        int base;
        const std::array<int, 6>* offsets;
    };
    Around AroundOf(int p_index) const
    {
        return _neighbours.empty() ? Around{p_index, &StepsFrom(p_index)} : Around{0, &_neighbours[p_index]};
    }
    void FollowNeighbours();
    // The group of hexes free to enter that join each other, by its first member.
    int FreeGroupOf(int p_index);
    void JoinFreeNeighbours(int p_index);
    void NumberLandMasses();

    // Both ways at once, each until it meets the free hexes around the other end: one of them is short. What the goal
    // itself costs to enter is left out.
    std::optional<int> FindLeastCost(int p_start, int p_goal);
    void StartChoosing(int p_start);
    // Whether the goal has been given its least cost within that many steps. Another call goes on from there.
    bool ChooseWay(int p_goal, int p_leastCost, size_t p_steps);
    template <class Neighbours> bool ChooseWay(int p_goal, int p_leastCost, size_t p_steps, Neighbours p_neighbours);
    // The search onwards from the start, on a map that wraps, until it reaches the goal; its cost, if it does.
    std::optional<int> SearchOnwards(int p_start, int p_goal);
    // The hexes of the way found, from the goal back to the start, the start left out.
    const std::vector<int>& WalkBack(int p_start, int p_goal);
    bool FindTheOnlyNewRoad(int p_start, int p_goal, int p_leastCost);

    const Map& _map;
    int _height;
    std::array<std::array<int, 6>, 2> _steps;
    // By hex, when the map wraps: its tile's neighbours, the list filled up with a hex of the border.
    std::vector<std::array<int, 6>> _neighbours;
    // The start that the onward search has gone from, while no road has been laid since.
    int _searchedFrom = -1;
    std::vector<Hex> _hexes;
    std::vector<int> _landMass;
    std::vector<int> _freeGroup;
    // Free to enter without being a road or a place.
    bool _hasFreeGround = false;

    CheapestFirst _forwards;
    CheapestFirst _backwards;
    // Whether they were started for this way.
    bool _haveSearched = false;

    std::vector<int> _parent;
    std::vector<int> _touched;
    // A ring: no hex is in it twice.
    std::vector<int> _queue;
    size_t _head = 0;
    size_t _tail = 0;
    std::vector<int> _way;
};
