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
// A little after the drift's next change, so that rounding cannot draw it a step behind.
constexpr double kDriftMarginSeconds = 0.001;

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

    // Only the frame that this one asks for is drawn for the drift: one asked for earlier may come too soon now.
    const uint64_t driftCall = ++_driftCall;
    // Something that starts to move does not wait for the drift's frame.
    if (_painter->canvas.IsAnimating()) {
        if (std::exchange(_isNextFrameDue, true))
            return;
        Scheduler::After(
            0, this,
            [this] {
                _isNextFrameDue = false;
                update();
            },
            Clock::Unscaled);
    } else if (_painter->canvas.IsDrifting()) {
        const auto drawAgain = [this, driftCall] {
            if (driftCall == _driftCall)
                update();
        };
        Scheduler::After(float(_painter->canvas.DriftSeconds() + kDriftMarginSeconds), this, drawAgain,
                         Clock::Unscaled);
    }
}
