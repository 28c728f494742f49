#pragma once

#include <QSGRenderNode>

#include <functional>
#include <memory>

class Canvas;
class QQuickWindow;

// Hands a canvas to OpenGL. The scene graph's stock materials cannot tint a texture vertex by vertex, nor change a part
// of one, and without those the board would not fit into two draw calls.
class CanvasNode : public QSGRenderNode {
public:
    // p_paint fills the canvas, right before each frame is drawn.
    CanvasNode(const QQuickWindow& p_window, Canvas& p_canvas, std::function<void()> p_paint);
    ~CanvasNode() override;

    // Samples a pixel of the board's own, which it draws apart from the window and merges into it: a window of one
    // sample a pixel then costs far less to draw at every frame, and the board looks the same.
    static inline int samples = 0;

    void render(const RenderState* p_state) override;
    void releaseResources() override;
    StateFlags changedStates() const override;

private:
    class Device;

    const QQuickWindow& _window;
    Canvas& _canvas;
    std::function<void()> _paint;
    std::unique_ptr<Device> _device;
};
