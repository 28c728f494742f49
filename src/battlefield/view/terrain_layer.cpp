/*
 * Draws the ground, the fading of an old season, and the smoke, flags and names on the hexes. The
 * map is divided into square blocks, whose triangles are kept between frames; board events mark a
 * block's triangles as due, and the next drawing fills them again. DrawGround must run before
 * DrawPlaces in a frame: it lists the blocks in view, and filling a block's ground also collects
 * the hexes that DrawPlaces goes through. A cell remembers what was looked up for one hex, and one
 * without a ground sprite is yet to be looked up.
 */
#include "battlefield/view/terrain_layer.h"

#include "battlefield/board_events.h"
#include "battlefield/camera/camera_go.h"
#include "battlefield/map_go.h"
#include "battlefield/scenery/board_markers.h"
#include "battlefield/scenery/territory.h"
#include "battlefield/tile_go.h"
#include "model/countries.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/tile_pieces.h"

namespace {
constexpr float kSeasonFadeSeconds = 0.6f;
// Both the camera's size and the distance from it, in world units.
constexpr float kNearFade = 150;

// Places are offsets from the hex's centre in world units, with y pointing up: the flag stands
// above the centre and the name below it.
constexpr Vec2 kFlagPlace{-0.9f, 2.5f};
constexpr float kFlagSize = 2.9f;
constexpr float kSmallestFlagPixels = 20;
constexpr Vec2 kClothPlace{0.02f, 0.04f}; // As shares of the flag's size.
constexpr float kClothSize = 0.6f;

constexpr Vec2 kNamePlace{0, -2.55f};
constexpr float kNameSize = 0.95f;
constexpr float kSmallestNamePixels = 11;
constexpr float kLargestNamePixels = 26;
// With hexes narrower than this, only the objectives are named.
constexpr float kAllNamesFromHexPixels = 34;

constexpr Vec2 kBuildingIconPlace{0, 3};

// Must cover whatever DrawPlaces draws: smoke, flag or name. A hex that fails this test is never
// visited there, so a new kind of mark needs its condition here too. The answer is kept in the
// cell until NoteChange empties it.
bool HasPlace(const Tile& p_tile)
{
    return p_tile.NumberOfTurnsAtLowProd != 0 || p_tile.IsVictoryPoint || !p_tile.CityName.isEmpty();
}

// How strongly the editor tints a victory point that a faction must hold.
constexpr float kHeldTintShare = 0.55f;
constexpr Color kOtherHolder{214, 64, 200};

// In the editor, a victory point to be held takes the colour of the faction that must hold it.
Color HeldTint(const Tile& p_tile)
{
    const Map& map = CurrentMap();
    if (!MenuState::isEditor || map.listOfVPThatNeedsToBeHeld.IsNull() || map.listOfVPThatNeedsToBeHeld.empty())
        return Ink::kWhite;
    const QString* holder = map.listOfVPThatNeedsToBeHeld.Find(map.TilesTable(p_tile.PosX, p_tile.PosY));
    if (!holder)
        return Ink::kWhite;
    const Color faction = *holder == Factions::kAxis                                         ? Ink::kRed
                          : *holder == Factions::kAllies || *holder == Factions::kCommunists ? Ink::kBlue
                                                                                             : kOtherHolder;
    return Mixed(Ink::kWhite, faction, kHeldTintShare);
}

// Fog takes precedence over the editor's tint. The colour becomes part of the block's kept
// triangles, so a change to it shows only once the block is filled again.
Color Shade(const TileGO& p_hex)
{
    return p_hex.isInFogOfWar ? Ink::kFog : HeldTint(*p_hex.tile);
}

// p_side may exceed the last side: GroundPictures passes up to 5 + 3 = 8 and relies on EdgeAt to
// wrap it round. A tile whose name has no piece counts as having no river.
bool RiverFlowsOut(const Tile& p_tile, int p_side)
{
    const TilePieces::Piece* piece = TilePieces::Named(p_tile.GetIntactName().toStdString());
    return piece && (piece->joins.river & TilePieces::EdgeAt(p_side));
}

// Derived from the position alone, so a hex keeps its variant however often it is looked up.
// Column and row are packed into one number, which differs for each hex while rows stay below
// 65536: (3, 5) gives 3 * 65536 + 5 = 196613.
int VariantOf(const Tile& p_tile)
{
    return 1 + int(Scatter(uint32_t(p_tile.PosX) << 16 | uint32_t(p_tile.PosY)) * StaticClass::kTileVariants);
}

// A coast has a strip of land, through which the rivers next to it must be led to the water.
QStringList GroundPictures(const Tile& p_tile)
{
    QStringList pictures{StaticClass::GetTileSprite(p_tile, VariantOf(p_tile))};
    if (!p_tile.isCoastLineTile && !p_tile.isLakeTile)
        return pictures;
    for (int side = 0; side < kHexSides; ++side) {
        const Tile* beyond = TileBeyond(CurrentMap(), p_tile, side);
        // The shared edge is on the opposite side as seen from the neighbour: its side 4 for our
        // side 1. At the map's edge there is no neighbour. The mouth takes its season from the
        // coast tile, not from the river's.
        if (beyond && beyond->enumType != TileTypes::SEA && RiverFlowsOut(*beyond, side + kHexSides / 2))
            pictures.append(p_tile.Season + "/River mouth" + QString::number(side + 1));
    }
    return pictures;
}

void DrawFlag(Canvas& o_canvas, const TileGO& p_hex)
{
    const Tile& tile = *p_hex.tile;
    // The flag keeps a smallest size on the screen, and the cloth is placed by shares of that size
    // so that it stays on its pole. At 5 pixels a unit, 2.9 units would be 14.5 pixels, so the
    // flag grows to 4 units and its cloth to 2.4.
    const float size = std::max(kFlagSize, o_canvas.Units(kSmallestFlagPixels));
    const Vec2 place = p_hex.position + kFlagPlace;
    o_canvas.Picture(tile.PrimaryObjective     ? QStringLiteral("Flags/Major VP")
                     : tile.SecondaryObjective ? QStringLiteral("Flags/Secondary VP")
                                               : QStringLiteral("Flags/Normal VP"),
                     place, size);
    const QString flag = StaticClass::GetFlagSprite(tile.ownerPlayer ? tile.ownerPlayer->Country : Countries::kNeutral);
    o_canvas.Draw(o_canvas.sprites.Picture(flag, QStringLiteral("Flags/Null")), place + kClothPlace * size,
                  size * kClothSize);
}

void DrawName(Canvas& o_canvas, const TileGO& p_hex)
{
    const Tile& tile = *p_hex.tile;
    if (o_canvas.Pixels(kHexWidth) < kAllNamesFromHexPixels && !tile.PrimaryObjective && !tile.SecondaryObjective)
        return;
    // The limits are in pixels, so the size in world units depends on the zoom. At 20 pixels a
    // unit a name is 19 pixels high; at 5 it is raised from 4.75 to 11, and at 40 lowered from 38
    // to 26.
    const float size = Clamp(kNameSize, o_canvas.Units(kSmallestNamePixels), o_canvas.Units(kLargestNamePixels));
    o_canvas.Text(QString(tile.CityName).replace('*', ' ').trimmed(), Lettering::PlaceName, p_hex.position + kNamePlace,
                  size, tile.PrimaryObjective ? Ink::kBrass : Ink::kPaper);
}
} // namespace

size_t CellOf(const TileGO& p_hex)
{
    // Works by the distance between addresses, so the hex must be the element of MapGO's own grid,
    // not a copy of it.
    return size_t(&p_hex - &*MapGO::instance->hexes.begin());
}

// The grids take their size from the current map once, here. That map must be loaded by then and
// match the hexes of MapGO, whose coordinates index these cells.
TerrainLayer::TerrainLayer()
    : _cells(CurrentMap().SizeX, CurrentMap().SizeY),
      _blocks(BlocksAcross(CurrentMap().SizeX), BlocksAcross(CurrentMap().SizeY))
{
    connect(&BoardEvents::Get(), &BoardEvents::HexChanged, this, &TerrainLayer::NoteChange);
    connect(&BoardEvents::Get(), &BoardEvents::SeasonFades, this, &TerrainLayer::StartFade);
    // Fog changes the shade but not the pictures, so the cell is kept and only the block is filled
    // again.
    connect(&BoardEvents::Get(), &BoardEvents::FogChanged, this,
            [this](const TileGO& p_hex) { MarkBlockOf(*p_hex.tile); });
}

void TerrainLayer::NoteChange(const TileGO& p_hex)
{
    const Tile& tile = *p_hex.tile;
    // Emptying the cell makes CellAt look it up again. What it held is needed just below, to tell
    // a change of season from other changes.
    const Cell before = std::exchange(_cells(tile.PosX, tile.PosY), {});
    MarkBlockOf(tile);
    // The tile must already have its new season when the event arrives. A cell that was empty has
    // nothing to compare and counts as an ordinary change.
    const bool isNewSeason = before.ground && before.isWinter != (tile.Season == Seasons::kWinter);
    // Coasts and lakes show the mouths of their neighbours' rivers, so a change of terrain here
    // can alter their ground. A change of season cannot, as they take the season from their own
    // tile.
    if (!isNewSeason)
        for (const Tile* neighbour : tile.neighbours)
            if (neighbour->isCoastLineTile || neighbour->isLakeTile) {
                _cells(neighbour->PosX, neighbour->PosY) = {};
                MarkBlockOf(*neighbour);
            }
}

// Near the camera, the old season's look fades out over the new one.
void TerrainLayer::StartFade(const TileGO& p_hex)
{
    const Lens& camera = CameraGO::instance->cam;
    // This needs the old sprite, so the fade must be announced before NoteChange empties the cell;
    // on an empty cell there is no fade. The pointer outlives the cell because Sprites keeps its
    // entries.
    Sprite* ground = _cells(p_hex.tile->PosX, p_hex.tile->PosY).ground;
    if (ground && camera.size < kNearFade && (p_hex.position - camera.position).Length() < kNearFade)
        _fades.push_back({&p_hex, ground, Scheduler::Time()});
}

void TerrainLayer::MarkBlockOf(const Tile& p_tile)
{
    // All three are marked together, since flags and names are filled from the list of places that
    // only FillGround renews.
    Block& block = _blocks(p_tile.PosX / kBlockSide, p_tile.PosY / kBlockSide);
    for (KeptTriangles* kept : {&block.ground, &block.flags, &block.names})
        kept->isDue = true;
}

void TerrainLayer::DrawGround(Canvas& o_canvas)
{
    if (!std::exchange(_hasLookedUpCells, true))
        LookUpCells(o_canvas.sprites);
    o_canvas.SetMode(Canvas::Mode::Opaque);
    const HexRect view = BlocksOf(HexesInView(o_canvas.View()));
    // Ground triangles depend on the zoom only through the rendition that the atlas picks for a
    // hex of this width. Passing that, not the zoom itself, lets them be kept through small
    // changes of zoom.
    const auto rendition = float(Atlas::RenditionFor(o_canvas.Texels(kHexWidth), Sprite::kLargestNominal));
    _inView.clear();
    for (int x = view.left; x <= view.right; ++x)
        for (int y = view.bottom; y <= view.top; ++y) {
            Block& block = _blocks(x, y);
            o_canvas.Keep(block.ground, rendition, [&] { FillGround(o_canvas, block, x, y); });
            o_canvas.Draw(block.ground, Canvas::Mode::Opaque);
            // DrawPlaces uses this list later in the frame, and it holds until the next
            // DrawGround.
            _inView.push_back(&block);
        }
    // The fades are partly transparent, so they need blending and must come after all of the
    // ground.
    o_canvas.SetMode(Canvas::Mode::Blended);
    DrawSeasonFades(o_canvas);
}

// Finding a hex's pictures takes a while, and is done for all before the first frame: panning over new ground then
// costs little more than over ground that has been seen.
void TerrainLayer::LookUpCells(Sprites& o_sprites)
{
    for (int x = 0; x < _cells.SizeX(); ++x)
        for (int y = 0; y < _cells.SizeY(); ++y)
            CellAt(o_sprites, x, y);
}

const TerrainLayer::Cell& TerrainLayer::CellAt(Sprites& o_sprites, int p_x, int p_y)
{
    Cell& cell = _cells(p_x, p_y);
    if (!cell.ground) {
        const Tile& tile = *MapGO::instance->hexes(p_x, p_y).tile;
        // The season is stored as it was at the time of looking up, for NoteChange to compare with
        // later.
        cell = {&GroundOf(o_sprites, tile), tile.Season == Seasons::kWinter, HasPlace(tile)};
    }
    return cell;
}

void TerrainLayer::FillGround(Canvas& o_canvas, Block& o_block, int p_x, int p_y)
{
    Grid<TileGO>& board = MapGO::instance->hexes;
    o_block.places.clear();
    constexpr size_t kHexes = kBlockSide * kBlockSide;
    o_canvas.vertices.reserve(kHexes * kHexSides);
    // A hexagon is split into kHexSides - 2 = 4 triangles, which makes 12 indices for its 6
    // vertices.
    o_canvas.indices.reserve(kHexes * 3 * (kHexSides - 2));
    // Blocks at the far edges may reach beyond the map, so both loops stop at the board's size.
    for (int x = p_x * kBlockSide; x < std::min(board.SizeX(), (p_x + 1) * kBlockSide); ++x)
        for (int y = p_y * kBlockSide; y < std::min(board.SizeY(), (p_y + 1) * kBlockSide); ++y) {
            const TileGO& hex = board(x, y);
            const Cell& cell = CellAt(o_canvas.sprites, x, y);
            o_canvas.Hexagon(*cell.ground, hex.position, Shade(hex));
            if (cell.hasPlace)
                o_block.places.push_back(&hex);
        }
}

// Inland, the ground follows from the terrain and its variant alone, and finding its pictures takes a while.
Sprite& TerrainLayer::GroundOf(Sprites& o_sprites, const Tile& p_tile)
{
    if (p_tile.isCoastLineTile || p_tile.isLakeTile)
        return o_sprites.Ground(GroundPictures(p_tile));
    // The key must hold every property of an inland tile that its pictures depend on. If one were
    // left out, tiles that differ only in it would share the ground of whichever was looked up
    // first.
    const InlandGround terrain{p_tile.Season, p_tile.Name, p_tile.Type, VariantOf(p_tile), p_tile.isFrozen};
    Sprite*& ground = _inlandGrounds[terrain];
    if (!ground)
        ground = &o_sprites.Ground(GroundPictures(p_tile));
    return *ground;
}

void TerrainLayer::DrawSeasonFades(Canvas& o_canvas)
{
    // Finished fades go first, so further frames are asked for only while one is still running.
    std::erase_if(_fades, [](const SeasonFade& p_fade) { return Since(p_fade.start) >= kSeasonFadeSeconds; });
    for (const SeasonFade& fade : _fades) {
        const float opacity = 1 - EaseIn(Since(fade.start), kSeasonFadeSeconds);
        o_canvas.Hexagon(*fade.oldGround, fade.hex->position, Faded(Shade(*fade.hex), opacity));
        o_canvas.KeepAnimating();
    }
}

void TerrainLayer::DrawPlaces(Canvas& o_canvas)
{
    // Flags and names have sizes bounded in pixels, so unlike the ground they are kept for one
    // exact zoom.
    const float zoom = o_canvas.Pixels(1);
    for (Block* block : _inView) {
        o_canvas.Keep(block->flags, zoom, [&o_canvas, block] {
            for (const TileGO* hex : block->places) {
                // Smoke comes before the flag of the same hex, which is therefore drawn over it.
                if (hex->tile->NumberOfTurnsAtLowProd != 0)
                    o_canvas.Picture(QStringLiteral("Destruction/Smoke"), hex->position + Vec2{0.4f, 0.9f}, kRowPitch,
                                     Shade(*hex));
                if (hex->tile->IsVictoryPoint)
                    DrawFlag(o_canvas, *hex);
            }
        });
        o_canvas.Draw(block->flags, Canvas::Mode::Blended);
    }
    // Names get a second pass over the blocks, so that a flag from a neighbouring block cannot
    // cover them.
    for (Block* block : _inView) {
        o_canvas.Keep(block->names, zoom, [&o_canvas, block] {
            for (const TileGO* hex : block->places)
                if (!hex->tile->CityName.isEmpty())
                    DrawName(o_canvas, *hex);
        });
        o_canvas.Draw(block->names, Canvas::Mode::Blended);
    }
}

// These icons are not kept in the blocks but drawn anew for the hexes passed in. They have the
// same smallest size on the screen as the flags, and a hex without an icon is skipped.
void TerrainLayer::DrawBuildingIcons(Canvas& o_canvas, Hexes p_hexes)
{
    if (!BoardMarkers::instance->showsBuildingIcons)
        return;
    const float size = std::max(kFlagSize, o_canvas.Units(kSmallestFlagPixels));
    for (const TileGO* hex : p_hexes)
        if (const QString icon = BoardMarkers::BuildingIcon(*hex->tile); !icon.isEmpty())
            o_canvas.Draw(o_canvas.sprites.Picture(icon, QStringLiteral("Prefabs/Buildings icons/Town")),
                          hex->position + kBuildingIconPlace, size);
}
