/*
 * Sets the layer's starting opacity and keeps later values between 0, invisible, and 1, opaque.
 */
#include "ui/battle/map/political_map.h"

#include "engine/numerics.h"

namespace {
constexpr float kUsualOpacity = 0.45f;
}

void PoliticalMap::OnCreate()
{
    instance = this;
    opacity = kUsualOpacity;
}

void PoliticalMap::SetOpacity(float p_opacity)
{
    opacity = Clamp(p_opacity, 0, 1);
}
