#include "battlefield/view/board_view.h"

#include "battlefield/camera/camera_go.h"
#include "battlefield/map_go.h"
#include "battlefield/pointer/board_pointer.h"
#include "battlefield/view/board_painter.h"
#include "battlefield/view/canvas_node.h"
#include "ui/battle/map/drawing_manager.h"
#include "ui/battle/map/map_overlay_manager.h"
#include "ui/battle/map/political_map.h"

#include <QQuickWindow>

namespace {
// Enough for the blink's fade and the clouds' drift to look smooth. Each frame costs the whole window, and most of a
// core with software OpenGL.
constexpr double kDriftFrameSeconds = 1.0 / 15;

// While the pen or the eraser is out, the pointer is theirs.
TileGO* HexAtPixel(Vec2 p_pixel)
{
    if (!CameraGO::instance || DrawingState::IsErasingOrDrawing())
        return nullptr;
    const HexCell cell = HexAt(CameraGO::instance->cam.ToWorld(p_pixel));
    return MapGO::FindHex(cell.x, cell.y);
}
} // namespace

BoardView::BoardView() : _painter(std::make_unique<BoardPainter>())
{
    setObjectName("board");
    setFlag(ItemHasContents);
    // The editor reads the pointer for itself.
    if (BoardPointer::instance)
        BoardPointer::instance->findHex = HexAtPixel;
    RedrawOnChanges();
}

BoardView::~BoardView() = default;

void BoardView::RedrawOnChanges()
{
    const auto redrawOn = [this](const auto* p_sender, auto... p_signals) {
        (connect(p_sender, p_signals, this, &QQuickItem::update), ...);
    };
    using Board = BoardEvents;
    redrawOn(&Board::Get(), &Board::CameraMoved, &Board::HexChanged, &Board::FogChanged, &Board::TerritoryChanged,
             &Board::CounterChanged, &Board::CounterRemoved, &Board::CounterFalls, &Board::CounterDeployed,
             &Board::CounterGlides, &Board::CounterSelected, &Board::SelectionCleared, &Board::UnitLayerChanged,
             &Board::OverlayChanged, &Board::TextFloats, &Board::EffectPlays, &Board::HexHighlighted,
             &Board::WeatherChanged, &Board::CurrentPlayerChanged);
    redrawOn(DrawingManager::instance, &Panel::Changed);
    redrawOn(MapOverlayManager::instance, &Panel::Changed);
    redrawOn(PoliticalMap::instance, &Panel::Changed, &Panel::ShownChanged);
}

void BoardView::geometryChange(const QRectF& p_new, const QRectF& p_old)
{
    QQuickItem::geometryChange(p_new, p_old);
    if (p_new.isEmpty())
        return;
    const QPointF corner = mapToScene({});
    CameraGO::instance->cam.corner = {float(corner.x()), float(corner.y())};
    CameraGO::instance->cam.pixels = {float(p_new.width()), float(p_new.height())};
    Scheduler::RequestFrame();
}

QSGNode* BoardView::updatePaintNode(QSGNode* p_node, UpdatePaintNodeData*)
{
    if (window()->rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL)
        return nullptr;
    QSGNode* node = p_node ? p_node : new CanvasNode(*window(), _painter->canvas, [this] { Paint(); });
    node->markDirty(QSGNode::DirtyMaterial);
    return node;
}

void BoardView::Paint()
{
    QElapsedTimer timer;
    timer.start();
    _painter->Paint(CameraGO::instance->cam, float(window()->devicePixelRatio()));
    _paintSeconds = double(timer.nsecsElapsed()) / 1e9;

    // Something that starts to move does not wait for the drift's frame.
    const bool isMoving = _painter->canvas.IsAnimating();
    if (!isMoving && !_painter->canvas.IsDrifting())
        return;
    bool& isDue = isMoving ? _isNextFrameDue : _isDriftFrameDue;
    if (_isNextFrameDue || std::exchange(isDue, true))
        return;
    const auto drawAgain = [this, &isDue] {
        isDue = false;
        update();
    };
    Scheduler::After(isMoving ? 0 : kDriftFrameSeconds, this, drawAgain, Clock::Unscaled);
}
