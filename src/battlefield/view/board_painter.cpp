/*
 * Draws a frame of the board by handing one canvas to each layer in turn, from the table under the
 * map up to the sky. The order of calls in PaintLayers is the stacking order, and _hexes must be
 * filled before the layers that read it. If the atlas fills up on the way, it is cleared and the
 * whole sequence runs again. The picture overlay is read on another thread, and the last good one
 * is kept between frames.
 */
#include "battlefield/view/board_painter.h"

#include "battlefield/map_go.h"
#include "battlefield/scenery/board_markers.h"
#include "model/game_data.h"
#include "model/line_data.h"
#include "model/map.h"
#include "model/player_settings.h"
#include "ui/battle/map/drawing_manager.h"
#include "ui/battle/map/map_overlay_manager.h"
#include "ui/battle/map/political_map.h"
#include "ui/widgets/pictures.h"

#include <QImageReader>

namespace {
constexpr QSize kLargestOverlay{4096, 4096};
constexpr float kThinnestSketchPixels = 1.5f;

// The map lies on a mount with a fine brass rule.
struct MountLayer {
    float margin;
    Color colour;
};
constexpr Color kMount{33, 36, 40};
// Widest first, as each layer covers the inner part of the one before: of the brass at 1.5 only a
// rim 0.2 wide is left outside the mount at 1.3.
constexpr MountLayer kMountLayers[] = {{2.6f, kMount}, {1.5f, {138, 111, 53}}, {1.3f, kMount}};
} // namespace

void BoardPainter::Paint(const Lens& p_lens, float p_pixelRatio)
{
    canvas.Begin(p_lens, p_pixelRatio);
    PaintLayers();
    if (!canvas.atlas.IsFull())
        return;
    // It has filled up with what earlier frames needed.
    canvas.atlas.Clear();
    // The canvas must begin afresh, or the triangles of the first pass would stay in the lists
    // with places in the atlas that are gone. There is no third pass: what does not fit now is
    // missing from this frame.
    canvas.Begin(p_lens, p_pixelRatio);
    PaintLayers();
}

void BoardPainter::PaintLayers()
{
    FindHexesInView();
    DrawTable();
    _terrain.DrawGround(canvas);
    DrawPictureOverlay();
    _orders.DrawUnderPlaces(canvas);
    _effects.Draw(canvas, EffectLayer::Depth::UnderPlaces);
    _terrain.DrawPlaces(canvas);
    _territory.DrawPoliticalMap(canvas, _hexes);
    _territory.DrawBorders(canvas);
    _orders.DrawOverPlaces(canvas);
    _territory.DrawCountryNames(canvas);
    _counters.DrawStill(canvas);
    // Batches and vertices from here on count as lively, so the still counters have to be drawn
    // before it.
    canvas.BeginLively();
    _counters.DrawLively(canvas);
    TerrainLayer::DrawBuildingIcons(canvas, _hexes);
    OrderLayer::DrawOverCounters(canvas);
    _effects.Draw(canvas, EffectLayer::Depth::OverCounters);
    _counters.DrawRing(canvas);
    _effects.Draw(canvas, EffectLayer::Depth::SmallTexts);
    _effects.Draw(canvas, EffectLayer::Depth::Texts);
    DrawSketches();
    _sky.Draw(canvas);
}

// Only the political map and the building icons go through every hex in view.
void BoardPainter::FindHexesInView()
{
    _hexes.clear();
    if (!PoliticalMap::instance->IsShown() && !BoardMarkers::instance->showsBuildingIcons)
        return;
    Grid<TileGO>& board = MapGO::instance->hexes;
    const HexRect view = HexesInView(canvas.View());
    for (int x = view.left; x <= view.right; ++x)
        for (int y = view.bottom; y <= view.top; ++y)
            _hexes.push_back(&board(x, y));
}

// Only strips round the map are filled: under the hexes it would all be painted over.
void BoardPainter::DrawTable()
{
    const Grid<TileGO>& board = MapGO::instance->hexes;
    // Measured between the centres of the outermost hexes, which puts the middle of the board at
    // span / 2.
    const Vec2 span{float(board.SizeX() - 1) * kColumnPitch, float(board.SizeY() - 1) * kRowPitch + kEvenColumnRise};
    const auto fillAround = [this, span](float p_margin, Color p_colour) {
        const Vec2 outer = span + Vec2{kHexWidth, kRowPitch} + Vec2{p_margin, p_margin} * 2;
        // Each strip starts at the outermost centres and not at the hexes' edge, so it also fills
        // the notches between them. For a margin of 2.6 it is half a hex plus 2.6 wide.
        const Vec2 strip = (outer - span) / 2;
        for (const float side : {-0.5f, 0.5f}) {
            canvas.Rectangle(span / 2 + Vec2{side * (span.x + strip.x), 0}, {strip.x, outer.y}, p_colour);
            canvas.Rectangle(span / 2 + Vec2{0, side * (span.y + strip.y)}, {outer.x, strip.y}, p_colour);
        }
    };
    canvas.SetMode(Canvas::Mode::Opaque);
    const QColor table(PlayerSettings::GetInstance().CameraBackgroundColor);
    if (table.isValid() && table != Qt::black)
        fillAround(span.Length() + canvas.View().HalfExtent().Length(), FromQColor(table));
    for (const MountLayer& layer : kMountLayers)
        fillAround(layer.margin, layer.colour);
}

void BoardPainter::DrawPictureOverlay()
{
    const MapOverlayManager& manager = *MapOverlayManager::instance;
    const QString file = manager.Picture();
    // The picture last read stays in _overlay, so choosing the same file again shows it without
    // another read.
    if (file.isEmpty())
        return;
    // A large picture takes a while to read, and the board goes on being drawn meanwhile, with the picture before it
    // until it is read. One that cannot be read leaves that one.
    if (std::exchange(_overlayFile, file) != file) {
        QImageReader reader(file);
        reader.setDecideFormatFromContent(true);
        // The full size is kept beside the picture, which may be read smaller. The overlay is laid
        // out by the full size, and so covers the same ground either way.
        const QSize size = reader.size();
        // Replacing a read that is still under way waits for that one to end first.
        _overlayRead = std::async(std::launch::async, [file, size] {
            return std::pair{Pictures::Load(file, size.boundedTo(kLargestOverlay)),
                             Vec2{float(size.width()), float(size.height())}};
        });
    }
    if (_overlayRead.valid() && _overlayRead.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        canvas.KeepAnimating();
    } else if (_overlayRead.valid()) {
        // get() leaves the future invalid, so each read is taken over just once.
        if (auto [picture, pixels] = _overlayRead.get(); !picture.isNull()) {
            _overlay = std::move(picture);
            _overlayPixels = pixels;
        }
    }
    const Map& map = CurrentMap();
    if (!_overlay.isNull())
        canvas.Backdrop(_overlay, {map.OverlayPosX, map.OverlayPosY},
                        _overlayPixels * (manager.Scale() / MapOverlayManager::kPixelsPerUnit), map.OverlayOpacity);
}

void BoardPainter::DrawSketches()
{
    std::vector<Vec2> points;
    for (const std::shared_ptr<LineData>& line : DrawingManager::instance->Lines()) {
        points.clear();
        for (size_t i = 0; i < line->Points.size(); ++i)
            points.push_back(line->PointAt(i));
        // Width counts hundredths of a board unit, so 50 is half a unit. The lower bound of 1.5
        // pixels keeps thin lines visible when the camera is far out.
        canvas.Line(points, std::max(float(line->Width) / 100, canvas.Units(kThinnestSketchPixels)),
                    {line->Color[0], line->Color[1], line->Color[2]});
    }
}
