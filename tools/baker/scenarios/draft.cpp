/*
 * Reads a scenario text and the character grid it names, then answers questions about positions,
 * towns and sides. The constructor splits the text into sections, the first for the scenario and
 * the rest for its sides, and ReadGrid fills the projection and the hexes. Towns and territory are
 * still empty at that point, so lookups by town name work only once towns and townsByName are
 * filled. Locate turns a written position into a point, and Nearest turns a point into a cell that
 * suits the caller. Bad input ends in Fail on the statement concerned.
 */
#include "draft.h"

#include "engine/files.h"
#include "model/player.h"

#include <QFileInfo>

namespace {

// Bits, so that one symbol can carry several traits: a lake is kWater | kLake, which is 6.
enum Trait { kDesert = 1, kWater = 2, kLake = 4, kRough = 8 };

struct Symbol {
    char letter;
    const char* tile;
    int effort;
    int traits = 0;
};

// The first entry has to stay ".", because PlainHex takes it by index. Letters are case-sensitive
// and must be unique, since a repeated one would replace the earlier entry in the legend.
constexpr Symbol kSymbols[] = {
    {'.', "Plain", 10},
    {'~', "Sea", 0, kWater},
    {'o', "Sea", 0, kWater | kLake},
    {'f', "ThinForest", 12},
    {'F', "ThickForest", 15},
    {'j', "Dense jungle", 18},
    {'b', "Bocage", 12},
    {'h', "Hill", 17},
    {'H', "HillForest", 19},
    {'M', "Mountain", 40, kRough},
    {'m', "Marsh", 30, kRough},
    {':', "Plain", 10, kDesert},
    {'d', "Dunes", 25, kDesert},
    {'r', "Desert rocks", 15, kDesert},
    {'n', "Hill", 17, kDesert},
    {'N', "Mountain", 40, kDesert | kRough},
    {'s', "Marsh", 60, kDesert | kRough},
};

Hex HexOf(const Symbol& p_symbol)
{
    Hex hex;
    hex.terrain = p_symbol.tile;
    hex.effort = p_symbol.effort;
    hex.isDesert = p_symbol.traits & kDesert;
    hex.isWater = p_symbol.traits & kWater;
    hex.isLake = p_symbol.traits & kLake;
    hex.isRough = p_symbol.traits & kRough;
    return hex;
}

// The five numbers stand in one line with single spaces between them; a double space would count
// as an empty number.
Projection ReadProjection(const Statement& p_header)
{
    const auto number = [&](int p_index) { return p_header.Real(p_header.text.section(u' ', p_index, p_index)); };
    return {number(0), number(1), number(2), number(3), number(4)};
}

} // namespace

Hex PlainHex()
{
    return HexOf(kSymbols[0]);
}

Draft::Draft(const QString& p_path, const Atlas& p_atlas) : atlas(p_atlas)
{
    const std::vector<Section> sections = ReadSections(p_path, "side");
    source = sections.front();
    source.AllowOnly({"title", "map",   "date",      "days",  "snow",     "weather", "limit",  "objectives",
                      "bonus", "hold",  "spacing",   "omit",  "keep",     "pin",     "road",   "rail",
                      "lanes", "paint", "formation", "cover", "briefing", "victory", "defeat", "history"});
    // Section 0 is the scenario itself, so the sides start at 1.
    for (size_t index = 1; index < sections.size(); ++index) {
        const Section& section = sections[index];
        section.AllowOnly({"holds",      "occupies", "takes",      "airfields", "money",   "income", "points",
                           "standalone", "campaign", "after",      "briefing",  "victory", "defeat", "at",
                           "line",       "garrison", "on",         "say",       "pay",     "send",   "land",
                           "join",       "attack",   "capitulate", "seize",     "revenue"});
        // Name and Country are the same text, which lets other code look a side up by either.
        const auto player = std::make_shared<Player>(section.heading.Head());
        player->Country = player->Name;
        player->Faction = section.heading.Body();
        // Towns and hexes point at elements of this vector, so it must not grow once they do.
        sides.push_back({section, player});
    }
    if (sides.size() < 2)
        source.heading.Fail("a scenario needs two sides");

    // The grid lies in a "maps" folder beside the scenario: "a/b.txt" with the map "x" reads
    // "a/maps/x.txt".
    const Statement& map = source.Require("map");
    const QString grid = QFileInfo(p_path).path() + "/maps/" + map.text + ".txt";
    if (!QFileInfo::exists(grid))
        map.Fail("there is no grid " + grid);
    ReadGrid(grid);
}

void Draft::ReadGrid(const QString& p_path)
{
    constexpr int kHeaderLines = 2;
    // Trimming drops the final newline, which would otherwise yield an empty last row.
    const QList<QByteArray> lines = Files::Read(p_path).trimmed().split('\n');
    const auto line = [&](int p_index) {
        return Statement{{}, QString::fromLatin1(lines.value(p_index)), p_path + u':' + QString::number(p_index + 1)};
    };
    projection = ReadProjection(line(kHeaderLines - 1));

    QHash<char, Hex> legend;
    for (const Symbol& symbol : kSymbols)
        legend.insert(symbol.letter, HexOf(symbol));

    // The first row sets the width that every other row must match.
    const int columns = int(lines.value(kHeaderLines).size());
    const int rows = int(lines.size()) - kHeaderLines;
    hexes = Grid<Hex>(columns, rows);
    for (int index = kHeaderLines; index < lines.size(); ++index) {
        if (lines[index].size() != columns)
            line(index).Fail("this row is not as long as the first");
        for (int x = 0; x < columns; ++x) {
            const auto hex = legend.constFind(lines[index][x]);
            if (hex == legend.cend())
                line(index).Fail(QString("%1 stands for no terrain").arg(lines[index][x]));
            // The text runs from north to south while y grows northwards. With five lines, two of
            // them header, index 2 becomes y = 2 and index 4 becomes y = 0.
            hexes(x, int(lines.size()) - 1 - index) = *hex;
        }
    }
}

std::optional<HexCell> Draft::Nearest(QPointF p_point, double p_reach,
                                      const std::function<bool(HexCell)>& p_suits) const
{
    const HexCell middle = CellAt(p_point);
    // Columns are narrower than rows, so the square must reach further than p_reach: 9 rows are
    // about 10.4 columns, and the span is 11.
    const int span = int(p_reach) + 2;
    std::optional<HexCell> best;
    double least = p_reach;
    for (int x = middle.x - span; x <= middle.x + span; ++x)
        for (int y = middle.y - span; y <= middle.y + span; ++y) {
            const double distance = Distance(p_point, CentreOf({x, y}));
            // The comparison is strict, so a cell at exactly p_reach is refused and a tie goes to
            // the lower column, then the lower row. Contains comes before p_suits because the
            // callers' tests index the map.
            if (distance < least && Contains({x, y}) && p_suits({x, y})) {
                least = distance;
                best = {x, y};
            }
        }
    return best;
}

// "@12/7" is the centre of column 12, row 7, and "52.5/13.4" goes through the projection. Anything
// else is a name, sought among the map's towns first so that it gives the town's own cell rather
// than its exact spot in the atlas.
QPointF Draft::Locate(const Statement& p_statement, const QString& p_position) const
{
    const QString first = p_position.section(u'/', 0, 0);
    const QString second = p_position.section(u'/', 1);
    if (first.startsWith(u'@'))
        return CentreOf({p_statement.Int(first.mid(1)), p_statement.Int(second)});
    if (!second.isEmpty())
        return projection.PointAt(p_statement.Real(first), p_statement.Real(second));
    if (const Town* town = FindTown(p_position))
        return CentreOf(town->cell);

    const Place* place = atlas.Find(p_position);
    if (!place)
        p_statement.Fail("there is no place called " + p_position);
    // The place's own statement is passed on, so that a bad position in the atlas is reported
    // there and not at the order that used the name.
    return Locate(place->position, place->position.text);
}

std::vector<QPointF> Draft::LocateAll(const Statement& p_statement, const QString& p_positions) const
{
    std::vector<QPointF> points;
    for (const QString& position : SplitList(p_positions))
        points.push_back(Locate(p_statement, position));
    if (points.empty())
        p_statement.Fail("a position is missing");
    return points;
}

// The pointer leads into towns and is valid only until that vector changes.
const Town* Draft::FindTown(const QString& p_name) const
{
    const auto found = townsByName.find(p_name);
    return found == townsByName.end() ? nullptr : &towns[*found];
}

// A town's name wins over a kind of the same name. A kind that matches no town adds nothing and
// does not fail, and a town listed both by name and by kind appears twice.
std::vector<Town> Draft::TownsIn(const Statement& p_statement, const QString& p_list, const Side* p_side) const
{
    std::vector<Town> named;
    for (const QString& name : SplitList(p_list)) {
        if (const Town* town = FindTown(name))
            named.push_back(*town);
        else if (p_side && std::ranges::count(kPlaceKinds, name, &PlaceKind::keyword) != 0)
            std::ranges::copy_if(towns, std::back_inserter(named), [&](const Town& p_town) {
                return p_town.owner == p_side && p_town.place && p_town.place->kind->keyword == name;
            });
        else
            p_statement.Fail(name + " is not a town of this map");
    }
    return named;
}

const Side& Draft::SideNamed(const Statement& p_statement, const QString& p_country) const
{
    for (const Side& side : sides)
        if (side.player->Country == p_country)
            return side;
    // No return follows, so this relies on Fail never coming back.
    p_statement.Fail("there is no side called " + p_country);
}
