#pragma once

#include "engine/containers.h"
#include "engine/vec2.h"
#include "model/stream/record.h"

#include <array>
#include <cstdint>

// One stroke that a player has drawn on the map.
class LineData {
public:
    static const RecordType& Fields();

    void AddPoint(Vec2 p_point);
    Vec2 PointAt(size_t p_index) const { return {Points[p_index](0, 0), Points[p_index](0, 1)}; }
    // Whether every point has the shape that drawing relies on.
    bool IsWellFormed() const;

    uint8_t Width = 0;              // Hundredths of a world unit.
    std::array<uint8_t, 3> Color{}; // Red, green, blue.
    Array<Grid<float>> Points;      // Each is stored as a 1 by 2 array.
};
