#pragma once

#include "engine/handle.h"

#include <QQuickItem>
#include <QtQmlIntegration/qqmlintegration.h>

class BoardPainter;

// The battle's map. It only shows: the camera and the board's pointer read the input for themselves.
class BoardView : public QQuickItem, public Tracked {
    Q_OBJECT
    QML_ELEMENT

public:
    BoardView();
    ~BoardView() override;

    // What it took to gather the last frame, which is all the work per frame that is the game's own.
    double PaintSeconds() const { return _paintSeconds; }

protected:
    void geometryChange(const QRectF& p_new, const QRectF& p_old) override;
    QSGNode* updatePaintNode(QSGNode* p_node, UpdatePaintNodeData*) override;

private:
    void RedrawOnChanges();
    void Paint();

    std::unique_ptr<BoardPainter> _painter;
    double _paintSeconds = 0;
    bool _isNextFrameDue = false;
    uint64_t _driftCall = 0;
};
