/*
 * Draws borders along hex edges, a coloured political overlay and the countries' names, all from
 * the owners of the tiles. Board events draw nothing: they mark border masks, blocks of kept
 * triangles and labels as out of date, and the next draw that needs them works them out again. A
 * border is kept as a mask of sides, which is split into unbroken runs that become lines.
 */
#include "battlefield/view/territory_layer.h"

#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "battlefield/tile_go.h"
#include "engine/curve.h"
#include "localisation/capitals.h"
#include "model/countries.h"
#include "model/display_texts.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/media_lookup.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/unit.h"
#include "ui/battle/map/political_map.h"
#include "ui/widgets/pictures.h"

namespace {
constexpr Color kUnknownCountry{255, 0, 255};
constexpr float kBorderWidth = 0.36f;
constexpr float kThinnestBorderPixels = 2;
constexpr float kSmallestNamePixels = 9;
// Masks use the six low bits and reach 63 at most, so none can be mistaken for this mark.
constexpr uint8_t kUnknownBorder = 0xFF;
constexpr uint8_t kNoBorder = 0;
constexpr uint8_t kAllSides = (1 << kHexSides) - 1;

uint8_t SidesOf(std::optional<BorderRun> p_run)
{
    if (!p_run)
        return kNoBorder;
    // A run may go past the last side: from side 4 over 3 sides, 0b111 << 4 sets bits 4 to 6,
    // 0b111 >> 2 sets bit 0, and kAllSides cuts off bit 6, which leaves sides 4, 5 and 0.
    const unsigned run = (1u << p_run->sides) - 1;
    return uint8_t((run << p_run->firstSide | run >> (kHexSides - p_run->firstSide)) & kAllSides);
}

// The sides that a hex draws its border along.
uint8_t BorderSides(const Map& p_map, const Tile& p_tile)
{
    // In the editor the mask may hold several separate runs, otherwise one run at most.
    return MenuState::isEditor ? uint8_t(ForeignSides(p_map, p_tile)) : SidesOf(FindBorder(p_map, p_tile));
}

// Takes sides from -1 upwards, so that callers can step past either end: -1 is side 5 and 6 is
// side 0.
bool HasSide(uint8_t p_sides, int p_side)
{
    return p_sides >> ((p_side + kHexSides) % kHexSides) & 1;
}

// Nothing when the country's commander has no counter picture or it does not load.
std::optional<Color> ReadCounterColour(const QString& p_country)
{
    Unit commander;
    commander.IsCommander = true;
    commander.Country = p_country;
    const QString counter = StaticClass::GetUnitBackground(commander);
    const QImage image = counter.endsWith("/Null") ? QImage() : Pictures::Load(counter, {32, 32});
    return image.isNull() ? std::nullopt : std::optional(FromQColor(image.pixelColor(image.rect().center())));
}

// Inside the hex by half its width. Its ends run on to the hex's edge, where the next hex takes it up.
void DrawBorder(Canvas& o_canvas, Vec2 p_centre, BorderRun p_run, float p_width, Color p_colour)
{
    const float inset = p_width / kRowPitch;
    const int last = p_run.firstSide + p_run.sides;
    std::array<Vec2, kHexSides + 1> points;
    for (int i = 0; i <= p_run.sides; ++i)
        points[i] = p_centre + HexCorner(p_run.firstSide + i) * (1 - inset);
    // An open run ends on the edges of the sides next to it. A run of all six keeps the inset
    // corners, and its first and last points meet.
    if (p_run.sides < kHexSides) {
        points[0] = p_centre + Lerp(HexCorner(p_run.firstSide), HexCorner(p_run.firstSide - 1), inset);
        points[p_run.sides] = p_centre + Lerp(HexCorner(last), HexCorner(last + 1), inset);
    }
    o_canvas.Line(std::span(points).first(p_run.sides + 1), p_width, p_colour);
}

// Each unbroken run of the sides as one line.
void DrawBorderSides(Canvas& o_canvas, Vec2 p_centre, uint8_t p_sides, float p_width, Color p_colour)
{
    // A full ring has no unset side before a set one, so the loop below would find no start and
    // draw nothing.
    if (p_sides == kAllSides)
        return DrawBorder(o_canvas, p_centre, {0, kHexSides}, p_width, p_colour);
    for (int first = 0; first < kHexSides; ++first) {
        // With sides 4, 5 and 0 set, side 0 is passed over because side 5 comes before it, and
        // side 4 starts one run of 3.
        if (!HasSide(p_sides, first) || HasSide(p_sides, first - 1))
            continue;
        int sides = 1;
        while (HasSide(p_sides, first + sides))
            ++sides;
        DrawBorder(o_canvas, p_centre, {first, sides}, p_width, p_colour);
    }
}
} // namespace

std::optional<Color> CountryColours::Of(const Player& p_side)
{
    const auto known = _byCountry.constFind(p_side.Country);
    // A failed look-up is kept too, so a country without a counter picture is tried only once.
    return known != _byCountry.cend() ? *known : _byCountry[p_side.Country] = ReadCounterColour(p_side.Country);
}

// The grids take their size from the map that is current at this moment.
TerritoryLayer::TerritoryLayer()
    : _borders(CurrentMap().SizeX, CurrentMap().SizeY, kUnknownBorder),
      _borderBlocks(BlocksAcross(CurrentMap().SizeX), BlocksAcross(CurrentMap().SizeY))
{
    connect(&BoardEvents::Get(), &BoardEvents::TerritoryChanged, this, [this] {
        _labels.reset();
        std::ranges::fill(_borders, kUnknownBorder);
        for (KeptTriangles& block : _borderBlocks)
            block.isDue = true;
    });
    connect(&BoardEvents::Get(), &BoardEvents::HexChanged, this, &TerritoryLayer::ForgetBordersAround);
    // Placing the labels anew at each showing takes in the hexes that changed one by one since.
    connect(PoliticalMap::instance, &Panel::ShownChanged, this, [this] { _labels.reset(); });
}

// A captured hex has a new owner, and so may its neighbours' borders.
void TerritoryLayer::ForgetBordersAround(const TileGO& p_hex)
{
    const Tile& tile = *p_hex.tile;
    _borders(tile.PosX, tile.PosY) = kUnknownBorder;
    MarkBlockOf(tile);
    // A neighbour can lie in another block, which then has to be made again as well.
    for (const Tile* neighbour : tile.neighbours) {
        _borders(neighbour->PosX, neighbour->PosY) = kUnknownBorder;
        MarkBlockOf(*neighbour);
    }
}

void TerritoryLayer::MarkBlockOf(const Tile& p_tile)
{
    _borderBlocks(p_tile.PosX / kBlockSide, p_tile.PosY / kBlockSide).isDue = true;
}

void TerritoryLayer::DrawBorders(Canvas& o_canvas)
{
    if (!PlayerSettings::GetInstance().ShowBorders)
        return;
    // Far out the line is held at 2 pixels: at 4 pixels to the unit that makes it 0.5 units wide
    // instead of 0.36.
    const float width = std::max(kBorderWidth, o_canvas.Units(kThinnestBorderPixels));
    const Map& map = CurrentMap();
    Grid<TileGO>& board = MapGO::instance->hexes;
    const HexRect blocks = BlocksOf(HexesInView(o_canvas.View()));
    for (int x = blocks.left; x <= blocks.right; ++x)
        for (int y = blocks.bottom; y <= blocks.top; ++y) {
            KeptTriangles& block = _borderBlocks(x, y);
            o_canvas.Keep(block, width, [&] {
                for (int column = x * kBlockSide; column < std::min(board.SizeX(), (x + 1) * kBlockSide); ++column)
                    for (int row = y * kBlockSide; row < std::min(board.SizeY(), (y + 1) * kBlockSide); ++row) {
                        const TileGO& hex = board(column, row);
                        uint8_t& border = _borders(column, row);
                        if (border == kUnknownBorder)
                            border = BorderSides(map, *hex.tile);
                        const Player* owner = hex.tile->terrainOwner;
                        if (border != kNoBorder && owner)
                            DrawBorderSides(o_canvas, hex.position, border, width,
                                            _colours.Of(*owner).value_or(Ink::kWhite));
                    }
            });
            o_canvas.Draw(block, Canvas::Mode::Blended);
        }
}

void TerritoryLayer::DrawPoliticalMap(Canvas& o_canvas, Hexes p_hexes)
{
    if (!PoliticalMap::instance->IsShown())
        return;
    for (const TileGO* hex : p_hexes) {
        const Player* owner = hex->tile->terrainOwner;
        if (!owner)
            continue;
        const Color colour =
            _colours.Of(*owner).value_or(owner->Country == Countries::kNeutral ? Ink::kWhite : kUnknownCountry);
        o_canvas.Hexagon(hex->tile->isOccupied ? Shape::Hatching : Shape::Solid, hex->position,
                         Faded(colour, PoliticalMap::instance->opacity));
    }
}

void TerritoryLayer::DrawCountryNames(Canvas& o_canvas)
{
    static const Curve widthByHexes{{2, 7}, {20, 17}, {100, 36}, {1000, 100}, {10000, 220}};
    static const Curve opacityBySize{{12, 0}, {35, 0.9f}};
    if (!PoliticalMap::instance->IsShown())
        return;
    // A list that is present but empty means that no areas were found, and is not made again at
    // every draw.
    if (!_labels) {
        _labels.emplace();
        for (const PoliticalArea& area : FindPoliticalAreas(CurrentMap())) {
            const QString name = Capitals(StaticClass::GetLocalizedCountry(QString(area.owner->Country).remove('.')));
            // Counting at least 6 letters keeps short names from growing too large: 20 hexes give
            // a width of 17, so 4 letters are sized 17 / 6, about 2.8, and 10 letters 1.7.
            const float letters = float(std::max<qsizetype>(name.size(), 6));
            _labels->push_back({name, area.centre, widthByHexes.Evaluate(float(area.tilesAmount)) / letters});
        }
    }
    // Names fade as the camera comes near, from 0.9 at a view size of 35 to nothing at 12.
    const Color ink = Faded(Ink::kPaper, opacityBySize.Evaluate(o_canvas.View().size));
    for (const Label& label : *_labels)
        if (o_canvas.Pixels(label.size) >= kSmallestNamePixels &&
            o_canvas.View().Shows(label.centre, label.size * float(label.text.size())))
            o_canvas.Text(label.text, Lettering::Title, label.centre, label.size, ink);
}
