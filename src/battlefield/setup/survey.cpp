/*
 * Scans the finished board for two things: which way counters should face, and which harbours give
 * the computer something to reach by sea. Both scans write their result straight into the counters
 * and tiles, so the tiles must have their owners by then.
 */
#include "battlefield/map_go.h"
#include "engine/numerics.h"
#include "model/hex_grid.h"
#include "model/player.h"

namespace {

constexpr int kFacingRadius = 5;

void FaceForeignLand(UnitGO& p_counter)
{
    const Player& owner = *p_counter.unit->OwnerPlayer;
    int count = 0;
    HexCell sum;
    for (const Tile* tile : StaticClass::GetAllTilesInRadiusAround(*p_counter.tileGO->tile, kFacingRadius)) {
        if (!tile->terrainOwner || tile->terrainOwner == &owner || owner.IsAlliedWith(*tile->terrainOwner))
            continue;
        ++count;
        sum.x += tile->PosX;
        sum.y += tile->PosY;
    }
    // Without foreign land nearby the counter keeps its facing, and the mean below is not divided
    // by zero.
    if (count == 0)
        return;
    // Tiles at (4, 6) and (8, 7) average to (6, 6.5); the half goes to the even number, so the
    // unit faces (6, 6).
    const auto mean = [count](int p_sum) { return RoundHalfEven(float(p_sum) / float(count)); };
    p_counter.RotateUnit(*p_counter.tileGO, *MapGO::FindHex(mean(sum.x), mean(sum.y)));
}

// The victory points on and around each sea, which is flooded only once however many harbours lie on it.
class Shores {
public:
    explicit Shores(const Grid<TileGO>& p_hexes) : _seaOf(p_hexes.SizeX(), p_hexes.SizeY(), kUncharted) {}

    // The reference holds until another sea is charted, since that can move the elements of
    // _shores.
    const OrderedSet<Tile*>& Of(Tile& p_sea)
    {
        if (SeaOf(p_sea) == kUncharted)
            Chart(p_sea);
        return _shores[SeaOf(p_sea)];
    }

private:
    static constexpr int kUncharted = -1;

    int& SeaOf(const Tile& p_tile) { return _seaOf(p_tile.PosX, p_tile.PosY); }

    void Chart(Tile& p_start)
    {
        const int sea = SeaOf(p_start) = int(_shores.size());
        OrderedSet<Tile*>& shore = _shores.emplace_back();
        std::vector<Tile*> queue{&p_start};
        for (size_t next = 0; next < queue.size(); ++next) {
            for (Tile* tile : queue[next]->neighbours) {
                if (tile->IsVictoryPoint)
                    shore.insert(tile);
                // Marking and testing in one step lets a sea tile into the queue once. Land on the
                // shore can be collected above but does not spread the flood.
                if (tile->enumType == TileTypes::SEA && std::exchange(SeaOf(*tile), sea) == kUncharted)
                    queue.push_back(tile);
            }
        }
    }

    Grid<int> _seaOf;
    std::vector<OrderedSet<Tile*>> _shores;
};

void MarkIfTarget(Tile& p_harbour, Tile& p_target)
{
    if (!p_target.IsVictoryPoint || p_target.isValidHarbourForAI || p_target.OwnerName == p_harbour.OwnerName)
        return;
    p_harbour.isValidHarbourForAI = true;
    // A target that is a harbour or reinforcement tile is marked as well, which takes it out of
    // later pairings; another victory point stays free for further harbours.
    p_target.isValidHarbourForAI = p_target.enumType == TileTypes::HARBOUR || p_target.IsReinforcementTile;
}

} // namespace

void MapGO::MakeUnitsFaceRightDirection()
{
    for (TileGO& hex : hexes) {
        for (UnitGO* counter : {hex.groundUnitGO.Get(), hex.airUnitGO.Get()}) {
            if (counter)
                FaceForeignLand(*counter);
        }
    }
}

void MapGO::SetupValidHarboursForAI()
{
    Shores shores(hexes);
    for (const TileGO* hex : listOfAllVps) {
        Tile& harbour = *hex->tile;
        if (harbour.enumType != TileTypes::HARBOUR || harbour.isValidHarbourForAI || !harbour.ownerPlayer)
            continue;
        for (Tile* neighbour : harbour.neighbours) {
            MarkIfTarget(harbour, *neighbour);
            if (neighbour->enumType != TileTypes::SEA)
                continue;
            for (Tile* target : shores.Of(*neighbour))
                MarkIfTarget(harbour, *target);
        }
    }
}
