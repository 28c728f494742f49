/*
 * Paints the small map in two stages. Terrain, territory and fog go into a cached image with a
 * block of pixels for each hex, and units are painted directly over it on every paint. Board
 * events only note which hexes have changed and ask for a repaint; the image is brought up to date
 * at the start of the next paint. Movements of the minimap's camera just stretch the same image to
 * another rectangle, so they repaint no hexes.
 */
#include "battlefield/view/minimap_picture.h"

#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "battlefield/view/territory_layer.h"
#include "model/game_data.h"
#include "model/player.h"
#include "ui/battle/map/new_minimap.h"

#include <QPainter>

namespace {
constexpr int kGroundPixels = 400;
constexpr qreal kSmallestUnitPixels = 3;

// By the kinds of TileTypes.
constexpr Color kTerrainColours[] = {{176, 180, 132}, {104, 142, 166}, {128, 162, 170}, {176, 180, 132},
                                     {186, 182, 140}, {138, 160, 132}, {140, 128, 112}, {170, 160, 116},
                                     {108, 136, 94},  {150, 96, 78},   {150, 96, 78},   {150, 140, 124},
                                     {128, 104, 92},  {128, 104, 92},  {158, 150, 112}};
constexpr Color kSnow{232, 236, 240};
constexpr Color kSand{218, 196, 142};

// Open sea looks the same in every season; frozen sea outside summer is tinted like land.
Color TerrainColour(const Tile& p_tile)
{
    const Color colour = kTerrainColours[size_t(p_tile.enumType)];
    if (p_tile.enumSeason == TileSeason::SUMMER || (p_tile.enumType == TileTypes::SEA && !p_tile.isFrozen))
        return colour;
    return Mixed(colour, p_tile.Season == Seasons::kDesert ? kSand : kSnow, 0.6f);
}

QPointF ToPoint(Vec2 p_pixel)
{
    return {p_pixel.x, p_pixel.y};
}
} // namespace

// MapGO and NewMinimap must already have their instances, and the grid must have hexes, because
// its size is fixed into the image here.
MinimapPicture::MinimapPicture() : _colours(std::make_unique<CountryColours>())
{
    const Grid<TileGO>& hexes = MapGO::instance->hexes;
    // The brick is kept even so that half a brick is a whole number of pixels. A map of 30 by 20
    // hexes gives 200 / 30 = 6 and so a brick of 12, and an image of 360 by 246 with the extra
    // half brick for the shifted columns.
    _brick = 2 * std::max(1, kGroundPixels / 2 / std::max(hexes.SizeX(), hexes.SizeY()));
    _ground = QImage(hexes.SizeX() * _brick, hexes.SizeY() * _brick + _brick / 2, QImage::Format_ARGB32_Premultiplied);
    _ground.fill(Qt::transparent);

    const BoardEvents* board = &BoardEvents::Get();
    const auto repaint = [this] { update(); };
    connect(board, &BoardEvents::HexChanged, this, &MinimapPicture::NoteChange);
    connect(board, &BoardEvents::FogChanged, this, &MinimapPicture::NoteChange);
    connect(board, &BoardEvents::TerritoryChanged, this, [this] {
        _isAllChanged = true;
        update();
    });
    connect(board, &BoardEvents::CounterChanged, this, repaint);
    connect(board, &BoardEvents::CounterRemoved, this, repaint);
    connect(board, &BoardEvents::UnitLayerChanged, this, repaint);
    connect(NewMinimap::instance, &NewMinimap::Moved, this, repaint);
}

// Defined here because CountryColours is only declared in the header, and unique_ptr needs the
// complete type to destroy it.
MinimapPicture::~MinimapPicture() = default;

// Once everything is marked as changed, single hexes no longer matter. The same hex may be noted
// more than once; when the list is as long as the map, repainting it all costs no more, and the
// list stops growing.
void MinimapPicture::NoteChange(const TileGO& p_hex)
{
    if (_isAllChanged)
        return;
    _changed.push_back(&p_hex);
    _isAllChanged = _changed.size() >= MapGO::instance->hexes.size();
    update();
}

void MinimapPicture::RefreshGround()
{
    if (std::exchange(_isAllChanged, false))
        for (const TileGO& hex : MapGO::instance->hexes)
            PaintHex(hex);
    else
        for (const TileGO* hex : _changed)
            PaintHex(*hex);
    // Also needed after a full repaint, as hexes may have been noted before everything was marked.
    _changed.clear();
}

void MinimapPicture::PaintHex(const TileGO& p_hex)
{
    const Tile& tile = *p_hex.tile;
    Color colour = TerrainColour(tile);
    // The layers are mixed in turn, with fog last so that it darkens the owner's tint as well. An
    // owner without a colour leaves the terrain as it is.
    if (tile.terrainOwner && tile.enumType != TileTypes::SEA)
        colour = Mixed(colour, _colours->Of(*tile.terrainOwner).value_or(colour), 0.25f);
    if (p_hex.isInFogOfWar)
        colour = Mixed(colour, Ink::kCharcoal, 0.28f);

    // Image rows run downwards while PosY runs upwards, so row 0 of the map ends up at the bottom.
    // Odd columns sit half a brick lower: with 20 rows and a brick of 12, row 0 starts at pixel
    // 228 in an even column and at 234 in an odd one.
    const int top = (MapGO::instance->hexes.SizeY() - 1 - tile.PosY) * _brick + (tile.PosX % 2) * _brick / 2;
    for (int y = top; y < top + _brick; ++y)
        std::fill_n(reinterpret_cast<QRgb*>(_ground.scanLine(y)) + ptrdiff_t(tile.PosX) * _brick, _brick,
                    qRgb(colour.r, colour.g, colour.b));
}

void MinimapPicture::paint(QPainter* p_painter)
{
    RefreshGround();
    const Lens& lens = NewMinimap::instance->minimapCamera;
    const Grid<TileGO>& hexes = MapGO::instance->hexes;
    // These corners span as many column pitches as there are columns, and half a row pitch more
    // than there are rows, matching the image with its extra half brick.
    const Vec2 topLeft{-kColumnPitch / 2, float(hexes.SizeY()) * kRowPitch};
    const Vec2 bottomRight{(float(hexes.SizeX()) - 0.5f) * kColumnPitch, -kRowPitch / 2};
    p_painter->setRenderHints(QPainter::SmoothPixmapTransform);
    p_painter->drawImage(QRectF(ToPoint(lens.ToPixel(topLeft)), ToPoint(lens.ToPixel(bottomRight))), _ground);
    if (MapGO::areUnitsShown)
        PaintUnits(*p_painter);
}

void MinimapPicture::PaintUnits(QPainter& p_painter)
{
    const Lens& lens = NewMinimap::instance->minimapCamera;
    // At 2 pixels per unit a dot is 6 pixels wide and its rim makes it 8; at the smallest size of
    // 3 there is no rim, which would swamp the colour.
    const int side = qRound(std::max<qreal>(kSmallestUnitPixels, 3.2f * lens.PixelsPerUnit()));
    const int rim = side > kSmallestUnitPixels ? 1 : 0;
    for (const std::shared_ptr<Player>& owner : GameData::GetInstance().listOfPlayers) {
        const QColor colour = ToQColor(_colours->Of(*owner).value_or(Ink::kWhite));
        for (const std::shared_ptr<Unit>& unit : owner->ListOfUnits) {
            const UnitGO* counter = unit->unitGO;
            // IsOnBoard is tested first, before the counter is used. The remaining tests keep
            // units in the fog and undetected mines from being given away.
            if (!unit->IsOnBoard() || !counter->IsShown() || counter->tileGO->isInFogOfWar ||
                counter->IsUndetectedMine())
                continue;
            const QRect dot(ToPoint(lens.ToPixel(counter->tileGO->position)).toPoint() - QPoint(side, side) / 2,
                            QSize(side, side));
            p_painter.fillRect(dot.adjusted(-rim, -rim, rim, rim), ToQColor(Ink::kCharcoal));
            p_painter.fillRect(dot, colour);
        }
    }
}
