/*
 * Rolls a chance of one in p_cases, with zero as the hit.
 */
#pragma once

#include "engine/random.h"

inline bool OneIn(int p_cases)
{
    return Random::Range(0, p_cases) == 0;
}
