#pragma once

#include "engine/numerics.h"

#include <vector>

// Straight lines through keys given in rising order, level before the first and after the last.
class Curve {
public:
    struct Key {
        float at;
        float value;
    };

    Curve(std::initializer_list<Key> p_keys) : _keys(p_keys) {}

    float Evaluate(float p_at) const
    {
        for (size_t i = 1; i < _keys.size(); ++i) {
            const Key& from = _keys[i - 1];
            const Key& to = _keys[i];
            if (p_at < to.at)
                return Lerp(from.value, to.value, (p_at - from.at) / (to.at - from.at));
        }
        return _keys.back().value;
    }

private:
    std::vector<Key> _keys;
};
