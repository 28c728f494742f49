/*
 * Raises the units that the sides' orders call for and puts them on the map. DeployForces handles
 * all garrisons, then the "at" and "line" orders, and last the manpower of the airfields, which
 * depends on the finished unit lists. Each order goes through Deploy, which has Raise build the
 * unit, HasRoom judge the cells and Draft::Nearest choose among them. Because placed units block
 * their hexes, the order of statements decides who stands nearest to a position.
 */
#include "model/map.h"
#include "model/player.h"
#include "model/unit.h"
#include "roster.h"
#include "steps.h"

namespace {

// How far from its position, in rows, a unit looks for room: first close by, which is quick and nearly always enough.
constexpr double kReaches[] = {2, 9};

// Each keyword sets one flag of the unit, so a new option that is a plain flag needs only a new
// row.
constexpr std::pair<const char*, bool Unit::*> kOptions[] = {
    {"core", &Unit::IsCoreUnit},         {"elite", &Unit::IsEliteUnit},          {"motorised", &Unit::IsMotorized},
    {"mechanised", &Unit::IsMechanized}, {"winter", &Unit::IsWinterSpecialized}, {"afloat", &Unit::IsOnBoat},
};

// Keeps references to the draft, the kinds and the map, which must outlive it. One instance serves
// all sides, so that the unit numbers never repeat between them.
class Quartermaster {
public:
    Quartermaster(const Draft& p_draft, const UnitKindIndex& p_kinds, Map& o_map)
        : _draft(p_draft), _kinds(p_kinds), _map(o_map)
    {}

    // The whole roster goes to each position: two positions and three recruits make six units.
    void DeployAt(const Side& p_side, const Statement& p_order)
    {
        for (const QPointF point : _draft.LocateAll(p_order, p_order.Head()))
            for (const Recruit& recruit : RosterOf(p_side, p_order))
                Deploy(p_side, p_order, recruit, point);
    }

    void DeployLine(const Side& p_side, const Statement& p_order)
    {
        const std::vector<HexCell> line = CellsAlong(_draft.LocateAll(p_order, p_order.Head()));
        // The share is a fraction of the line: on ten cells, 0.25 gives index 2. It must lie from
        // 0 up to but not including 1, or the index would leave the line.
        for (const Recruit& recruit : RosterOf(p_side, p_order))
            Deploy(p_side, p_order, recruit, CentreOf(line[size_t(recruit.share * double(line.size()))]));
    }

    // A town that already has a ground unit is passed over, so an order for one named town should
    // stand before an order for its whole kind. The check is made once per town; after it the full
    // roster is deployed, the first unit in the town if it suits the ground and the others close
    // by.
    void Garrison(const Side& p_side, const Statement& p_order)
    {
        const std::vector<Recruit> roster = RosterOf(p_side, p_order);
        for (const Town& town : _draft.TownsIn(p_order, p_order.Head(), &p_side)) {
            if (town.owner != &p_side)
                p_order.Fail(town.place->name + " belongs to another side");
            if (!_map.TileAt(town.cell.x, town.cell.y).GroundUnit)
                for (const Recruit& recruit : roster)
                    Deploy(p_side, p_order, recruit, CentreOf(town.cell));
        }
    }

private:
    std::vector<Recruit> RosterOf(const Side& p_side, const Statement& p_order) const
    {
        return ReadRoster(_draft, p_side, _kinds, p_order, p_order.Body());
    }

    // Builds a complete unit but places it nowhere. The steps depend on each other: the kind's
    // values come first, then the options that override them, then what is worked out from both.
    std::shared_ptr<Unit> Raise(const Side& p_side, const Statement& p_order, const Recruit& p_recruit)
    {
        const auto unit = std::make_shared<Unit>();
        unit->Name = p_recruit.kind->Name;
        unit->Country = p_recruit.kind->Country;
        FillUnitFromKind(*unit, *p_recruit.kind);
        unit->ID = ++_lastID;
        unit->IsReserve = false;
        unit->OwnerName = p_side.player->Name;
        unit->OwnerPlayer = p_side.player.get();

        for (const QString& option : p_recruit.options) {
            const auto known =
                std::ranges::find_if(kOptions, [&](const auto& p_known) { return option == p_known.first; });
            if (known == std::end(kOptions))
                p_order.Fail("there is no option " + option);
            (*unit).*known->second = true;
        }
        // Guns with a single movement point and no motor transport are drawn by horses. The
        // options are already set here, and |= keeps a flag that the kind brought along.
        const bool isTowed = (unit->IsArtillery() || unit->IsAA()) && unit->MaxMP == 1;
        unit->IsHorsed |= isTowed && !unit->HasMotorTransport();
        // Climbs one level at a time by adding what is missing and one point more: with 40 points
        // and a threshold of 100 it adds 61. The loop ends only because AddXP raises Lvl.
        while (unit->Lvl < p_recruit.level)
            unit->AddXP(Unit::GetXPForLevel(unit->Lvl + 1) - unit->XP + 1, false, false);
        unit->CalculateAndSetUnitPrice();
        // The type changes last, so the towing test and the price above are worked out with the
        // unit's own type in place.
        if (unit->IsOnBoat)
            unit->Type = UnitType::kBoat;
        return unit;
    }

    // A plane needs only a free air slot, even above a ground unit, over water or friendly soil.
    // For the rest an occupied hex is ruled out first, then ships, trains and other land units
    // each have their own ground.
    bool HasRoom(const Side& p_side, const Unit& p_unit, HexCell p_cell) const
    {
        const Hex& hex = _draft.At(p_cell);
        const Tile& tile = _map.TileAt(p_cell.x, p_cell.y);
        // Friendly soil is the side's own or that of another side in its faction. Neutral sides
        // share a faction name without being allies, so they do not count for each other.
        const auto isFriendly = [&] {
            const QString& faction = p_side.player->Faction;
            return hex.territory == &p_side ||
                   (hex.territory && hex.territory->player->Faction == faction && faction != Factions::kNeutral);
        };
        if (p_unit.IsPlane())
            return !tile.AirUnit && (hex.isWater || isFriendly());
        if (tile.GroundUnit)
            return false;
        if (p_unit.IsBoat())
            return hex.isWater && !hex.isLake;
        if (p_unit.IsArmouredTrain)
            return tile.Railroad && isFriendly();
        return hex.IsOpenGround() && isFriendly();
    }

    void Deploy(const Side& p_side, const Statement& p_order, const Recruit& p_recruit, QPointF p_point)
    {
        // Raised before the search, because HasRoom asks the unit what it is.
        const std::shared_ptr<Unit> unit = Raise(p_side, p_order, p_recruit);
        const auto hasRoom = [&](HexCell p_cell) { return HasRoom(p_side, *unit, p_cell); };
        for (const double reach : kReaches)
            if (const auto cell = _draft.Nearest(p_point, reach, hasRoom)) {
                // The tile and the player's list share one unit; LinkToHomeland later counts the
                // men from that list.
                Tile& tile = _map.TileAt(cell->x, cell->y);
                (unit->IsPlane() ? tile.AirUnit : tile.GroundUnit) = unit;
                p_side.player->ListOfUnits.push_back(unit);
                return;
            }
        p_order.Fail("there is no friendly ground or open water here for " + unit->Name);
    }

    const Draft& _draft;
    const UnitKindIndex& _kinds;
    Map& _map;
    int _lastID = 0;
};

// The towns of a battlefield cannot man the armies on it, least of all an invader's. So a side's airfields stand for
// its homeland: they count as its own soil, and yield the men of its army and as many again to replace them.
void LinkToHomeland(const Draft& p_draft, const Side& p_side, Map& o_map)
{
    // Two men for each one fielded. Units costing 3000 men in all give 6000, so four airfields get
    // 1500 each.
    constexpr int kMenPerManFielded = 2;
    int men = 0;
    for (const auto& unit : p_side.player->ListOfUnits) {
        unit->CalculateAndSetManpowerCost();
        men += kMenPerManFielded * unit->manpowerCost;
    }
    // A town without a place is an airfield.
    const auto isBase = [&](const Town& p_town) { return p_town.owner == &p_side && !p_town.place; };
    const auto bases = int(std::ranges::count_if(p_draft.towns, isBase));
    for (const Town& town : p_draft.towns)
        if (isBase(town)) {
            Tile& base = o_map.TileAt(town.cell.x, town.cell.y);
            base.OriginalCountryOwner = p_side.player->Country;
            // Reached only for an airfield, so the divisor is at least 1; a side without any gets
            // no manpower here. The division drops the remainder.
            base.EditorOverwrite_manpower = men / bases;
        }
}

} // namespace

void DeployForces(const Draft& p_draft, const UnitKindIndex& p_kinds, Map& o_map)
{
    Quartermaster quartermaster(p_draft, p_kinds, o_map);
    // Garrisons go first, or the field armies would take their towns.
    for (const Side& side : p_draft.sides)
        for (const Statement& order : side.source.All("garrison"))
            quartermaster.Garrison(side, order);
    for (const Side& side : p_draft.sides)
        for (const Statement& order : side.source.statements) {
            if (order.keyword == "at")
                quartermaster.DeployAt(side, order);
            else if (order.keyword == "line")
                quartermaster.DeployLine(side, order);
        }
    // Must come after all deployments, since it adds up the units of the finished lists.
    for (const Side& side : p_draft.sides)
        LinkToHomeland(p_draft, side, o_map);
}
