#pragma once

#include "battlefield/camera/lens.h"
#include "ui/panel.h"

#include <QRectF>

// A second camera over the whole map. It zooms and drags by itself, and a click sends the main camera there.
class NewMinimap : public Panel {
    Q_OBJECT
    QML_PANEL
    // What the main camera shows, in the minimap's pixels.
    PANEL_PROPERTY(QRectF, rectangle)

public:
    static inline NewMinimap* instance = nullptr;

    NewMinimap() : Panel(true) {}

    void OnCreate() override;
    void OnFrame() override;
    void OnRemove() override { instance = nullptr; }

    // Also brings the whole map back into view.
    Q_INVOKABLE void Resize(float p_width, float p_height);
    Q_INVOKABLE void SetHovered(bool p_isHovered) { _isMouseOverMiniMap = p_isHovered; }
    Q_INVOKABLE void OnPress();
    Q_INVOKABLE void OnRelease(float p_x, float p_y);

    Lens minimapCamera;

signals:
    void Moved();

private:
    void FollowPointer(Vec2 p_mouseMovement);
    void Zoom(float p_change, float p_closest, float p_widest);
    void Drag(Vec2 p_pixels, float p_unitsPerPixel);
    void PlaceRectangle();

    float _wholeMapSize = 0;
    Vec2 _lastPointer;
    double _clickDownTime = 0;
    bool _isMouseOverMiniMap = false;
    bool _dragging = false;
};
