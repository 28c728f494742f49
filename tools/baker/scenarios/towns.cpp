/*
 * Places towns on the hexes of the draft, then airfields beside them, and later paints terrain and
 * divides the land among the sides. Founder picks a site for a place and Settle records it, both
 * in the hex and in the list of towns. The hex holds the town's index in that list, so the list
 * may grow but must not be reordered. Rivers have to be laid before towns, because the choice of a
 * site looks at them, and territory spreads from the finished list.
 */
#include "draft.h"
#include "model/player.h"
#include "steps.h"

#include <QPolygonF>

namespace {

using namespace TilePieces;

// Distances in rows.
constexpr double kNextHex = 1.4;
constexpr double kSecondRing = 2.2;
// Less than the usual spacing, so a major place may stand closer to its neighbours.
constexpr double kMajorSpacing = 1.5;
constexpr int kUsualSpacing = 3;

// The sides of a hex that face the sea, as a set of edges. Lakes and hexes beyond the map do not
// count.
Edges SeaEdges(const Draft& p_draft, HexCell p_cell)
{
    Edges edges = 0;
    for (int side = 0; side < kEdgeCount; ++side) {
        const HexCell beside = Across(p_cell, side);
        if (p_draft.Contains(beside) && p_draft.At(beside).isWater && !p_draft.At(beside).isLake)
            edges |= EdgeAt(side);
    }
    return edges;
}

QString ShorePiece(Family p_family, Edges p_sea)
{
    return QString::fromStdString(Nearest(p_family, {.sea = p_sea}).name);
}

// The index is taken from the size of the list, so it must be stored before the town is added.
// Clearing the water flags turns a sea hex into land, which small islands and reclaimed airfields
// rely on. An airfield has no place and so cannot be found by name.
void Settle(Draft& o_draft, const Town& p_town, const QString& p_tile)
{
    Hex& hex = o_draft.At(p_town.cell);
    hex.terrain = p_tile;
    hex.isWater = hex.isLake = hex.isRough = false;
    hex.town = int(o_draft.towns.size());
    if (p_town.place)
        o_draft.townsByName.insert(p_town.place->name, o_draft.towns.size());
    o_draft.towns.push_back(p_town);
}

// Decides which places become towns, where they stand and who owns them. The constructor gathers
// the claims of the sides; FoundAll then works from the firmest wish to the weakest, since a town
// once built takes its hex and keeps lesser places at a distance. It holds pointers to the draft's
// sides, whose list must not change meanwhile.
class Founder {
public:
    explicit Founder(Draft& o_draft) : _draft(o_draft), _spacing(o_draft.source.Int("spacing", kUsualSpacing))
    {
        for (const Side& side : _draft.sides) {
            _holders.insert(side.player->Country, &side);
            for (const Statement& holds : side.source.All("holds"))
                for (const QString& country : SplitList(holds.text))
                    _holders.insert(country, &side);
            for (const Statement& occupies : side.source.All("occupies")) {
                const std::vector<QPointF> corners = _draft.LocateAll(occupies, occupies.text);
                _occupations.emplace_back(QList<QPointF>(corners.begin(), corners.end()), &side);
            }
        }
        for (const Statement& omit : _draft.source.All("omit"))
            _omitted << SplitList(omit.text);
    }

    void FoundAll()
    {
        // The last word of a pin is its position and the rest is the name, so a name may contain
        // spaces but a position may not.
        for (const Statement& pins : _draft.source.All("pin"))
            for (const QString& pin : SplitList(pins.text))
                Pin(pins, pin.section(u' ', 0, -2), pin.section(u' ', -1));
        // With no room asked for, these places ignore the spacing, and neither "omit" nor the
        // scale holds them back.
        for (const char* keyword : {"objectives", "bonus", "keep"})
            for (const Statement& statement : _draft.source.All(keyword))
                for (const QString& name : SplitList(statement.text))
                    Found(PlaceNamed(statement, name), 0);
        // The atlas order decides between places that are too close together. Half a row is taken
        // off so that whole distances fall clear of the limit: with a spacing of 3, a town 2 rows
        // away blocks a place and one 3 rows away does not.
        for (const Place& place : _draft.atlas.places)
            if (!_omitted.contains(place.name) && !_omitted.contains(place.kind->keyword) && IsOnThisScale(place))
                Found(place, place.kind->isMajor ? kMajorSpacing : _spacing - 0.5);
    }

private:
    bool IsOnThisScale(const Place& p_place) const
    {
        // A coarsest scale of 0 suits any map. With 20, the place appears at 15 km per row but not
        // at 25.
        return p_place.coarsestScale == 0 || _draft.projection.kmPerRow <= p_place.coarsestScale;
    }

    const Place& PlaceNamed(const Statement& p_statement, const QString& p_name) const
    {
        const Place* place = _draft.atlas.Find(p_name);
        if (!place)
            p_statement.Fail("there is no place called " + p_name);
        return *place;
    }

    // An occupied area outweighs the holder of the country, and the last area that contains the
    // point wins. The result is null when no side has a claim.
    const Side* OwnerOf(const Place& p_place) const
    {
        const QPointF point = _draft.Locate(p_place.position, p_place.position.text);
        const Side* owner = _holders.value(p_place.country);
        for (const auto& [area, side] : _occupations)
            if (area.containsPoint(point, Qt::OddEvenFill))
                owner = side;
        return owner;
    }

    void Pin(const Statement& p_statement, const QString& p_name, const QString& p_position)
    {
        const Place& place = PlaceNamed(p_statement, p_name);
        const HexCell cell = CellAt(_draft.Locate(p_statement, p_position));
        if (!_draft.Contains(cell) || !OwnerOf(place) || _draft.At(cell).town >= 0)
            p_statement.Fail(p_name + " cannot stand there");
        Build(place, cell);
    }

    void Found(const Place& p_place, double p_room)
    {
        // A place that was pinned or named earlier is found by its name here and not built twice.
        const QPointF point = _draft.Locate(p_place.position, p_place.position.text);
        if (!_draft.Contains(CellAt(point)) || _draft.FindTown(p_place.name) || !OwnerOf(p_place))
            return;
        const HexCell cell = SiteFor(*p_place.kind, point);
        const auto isTown = [&](HexCell p_cell) { return _draft.At(p_cell).town >= 0; };
        // SiteFor can fall back on a hex that already has a town, so the hex itself is tested too.
        if (!isTown(cell) && !_draft.Nearest(CentreOf(cell), p_room, isTown))
            Build(p_place, cell);
    }

    // A place with no land near it is an island too small for the grid, and gets a hex of its own.
    HexCell SiteFor(const PlaceKind& p_kind, QPointF p_point) const
    {
        // Minor places keep off rivers, while major ones may stand on them.
        const auto isFree = [&](HexCell p_cell) {
            const Hex& hex = _draft.At(p_cell);
            return !hex.isWater && hex.town < 0 && (p_kind.isMajor || !hex.joins.river);
        };
        const auto isQuay = [&](HexCell p_cell) { return isFree(p_cell) && SeaEdges(_draft, p_cell); };
        // A port looks further afield for a hex on the sea; if there is none, it is sited like any
        // other place.
        if (const auto quay = p_kind.isPort ? _draft.Nearest(p_point, kSecondRing, isQuay) : std::nullopt)
            return *quay;
        return _draft.Nearest(p_point, kNextHex, isFree).value_or(CellAt(p_point));
    }

    void Build(const Place& p_place, HexCell p_cell)
    {
        const PlaceKind& kind = *p_place.kind;
        QString tile = kind.tile;
        // The harbour piece follows from the sea edges of the chosen hex. A port that found no sea
        // gets a plain town.
        if (const Edges sea = SeaEdges(_draft, p_cell); kind.isPort && sea)
            tile = ShorePiece(kind.isMajor ? Family::Harbour : Family::SmallHarbour, sea);
        else if (kind.isPort)
            tile = "Town";
        Settle(_draft, {&p_place, p_place.country, p_cell, OwnerOf(p_place)}, tile);
    }

    Draft& _draft;
    int _spacing;
    QHash<QString, const Side*> _holders;
    std::vector<std::pair<QPolygonF, const Side*>> _occupations;
    QStringList _omitted;
};

HexCell AirfieldSite(const Draft& p_draft, const Statement& p_statement, const Town& p_town)
{
    const auto isOpen = [&](HexCell p_cell) {
        const Hex& hex = p_draft.At(p_cell);
        return hex.town < 0 && hex.joins == Joins{};
    };
    // Dry land within the second ring is preferred. Failing that, an open hex close by will do
    // even if it is water, and Settle makes it land.
    const auto isDry = [&](HexCell p_cell) { return isOpen(p_cell) && !p_draft.At(p_cell).isWater; };
    const QPointF centre = CentreOf(p_town.cell);
    if (const auto site = p_draft.Nearest(centre, kSecondRing, isDry))
        return *site;
    if (const auto reclaimed = p_draft.Nearest(centre, kNextHex, isOpen))
        return *reclaimed;
    p_statement.Fail("there is no room for an airfield at " + p_town.place->name);
}

} // namespace

void FoundTowns(Draft& o_draft)
{
    Founder(o_draft).FoundAll();
    // "takes" changes the owner but not the country of a town. It comes before the check below,
    // because it can cost a side its last town.
    for (const Side& side : o_draft.sides)
        for (const Statement& takes : side.source.All("takes"))
            for (const Town& town : o_draft.TownsIn(takes, takes.text))
                o_draft.towns[o_draft.At(town.cell).town].owner = &side;
    for (const Side& side : o_draft.sides)
        if (std::ranges::count(o_draft.towns, &side, &Town::owner) == 0)
            side.source.heading.Fail("this side has no town on the map");
}

void BuildAirfields(Draft& o_draft)
{
    for (const Side& side : o_draft.sides)
        for (const Statement& airfields : side.source.All("airfields"))
            for (const Town& town : o_draft.TownsIn(airfields, airfields.text, &side))
                Settle(o_draft, {nullptr, town.country, AirfieldSite(o_draft, airfields, town), &side}, "Airport");
}

void PaintTerrain(Draft& o_draft)
{
    for (const Statement& paint : o_draft.source.All("paint"))
        for (const HexCell cell : CellsAlong(o_draft.LocateAll(paint, paint.Body()))) {
            if (!o_draft.Contains(cell))
                paint.Fail("the line leaves the map");
            Hex& hex = o_draft.At(cell);
            // Towns and impassable hexes on the line keep their terrain.
            if (hex.IsPassable() && hex.town < 0)
                hex.terrain = paint.Head();
        }
}

// As on the board, land belongs to the owner of the nearest victory point.
void MarkTerritory(Draft& o_draft)
{
    // The land is filled outwards from the towns one ring at a time, so a hex goes to the town
    // that reaches it in the fewest steps, and on a tie to the one queued first. Open sea stops
    // the spread, but lakes do not. Every town needs an owner, because a hex with null territory
    // counts as not yet reached and would be queued again and again.
    std::vector<HexCell> queue;
    for (const Town& town : o_draft.towns) {
        o_draft.At(town.cell).territory = town.owner;
        queue.push_back(town.cell);
    }
    for (size_t next = 0; next < queue.size(); ++next)
        for (int side = 0; side < kEdgeCount; ++side) {
            const HexCell beside = Across(queue[next], side);
            if (!o_draft.Contains(beside))
                continue;
            Hex& hex = o_draft.At(beside);
            if (!hex.territory && (!hex.isWater || hex.isLake)) {
                hex.territory = o_draft.At(queue[next]).territory;
                queue.push_back(beside);
            }
        }
}
