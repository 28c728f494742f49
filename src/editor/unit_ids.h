#pragma once

#include <unordered_set>

// The IDs of every side's units, kept beside their lists so that a new unit's ID is checked without going through
// all of them.
class TakenIDs {
public:
    TakenIDs();

    // Drawn as any new unit's ID is, again and again until it is free; and never none.
    int Draw();

private:
    std::unordered_set<int> _ids;
};
