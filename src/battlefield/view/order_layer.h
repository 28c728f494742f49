#pragma once

#include "battlefield/movement/reach_overlay.h"
#include "battlefield/view/canvas.h"

#include <QObject>

// What the selected unit can do and has been told to do, and the other marks that guide an order.
class OrderLayer : public QObject {
public:
    OrderLayer();

    // Under the flags and names, then over them, then over the counters.
    void DrawUnderPlaces(Canvas& o_canvas);
    void DrawOverPlaces(Canvas& o_canvas) const;
    static void DrawOverCounters(Canvas& o_canvas);

private:
    struct PickRing {
        const TileGO* hex;
        double changedAt;
        bool isPicked = true;
    };

    void FollowPickedHexes();
    void DrawPickRings(Canvas& o_canvas);
    void DrawReach(Canvas& o_canvas);
    void DrawTargets(Canvas& o_canvas) const;

    std::optional<std::vector<ReachMark>> _reach;
    double _targetsShownAt = 0;
    std::vector<PickRing> _pickRings;
    bool _isSupplyCut = false;
};
