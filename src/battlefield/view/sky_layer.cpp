#include "battlefield/view/sky_layer.h"

#include "battlefield/view/canvas.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/turn_state.h"
#include "turns/round_weather.h"

namespace {
constexpr float kCloudSize = 30;
constexpr float kPixelsPerParticle = 4500;
constexpr double kSoonestCloudFrameSeconds = 1.0 / 15;

// In screen heights a second.
constexpr Vec2 kRainVelocity{-0.22f, -1.1f};
constexpr Vec2 kSnowVelocity{-0.03f, -0.1f};

// From the nearest edge of the map, and below 0 beyond it.
float DistanceInsideMap(Vec2 p_place)
{
    const Map& map = CurrentMap();
    const Vec2 low{-kHexWidth / 2, -kRowPitch / 2};
    const Vec2 high{float(map.SizeX - 1) * kColumnPitch + kHexWidth / 2, float(map.SizeY) * kRowPitch};
    return std::min({p_place.x - low.x, high.x - p_place.x, p_place.y - low.y, high.y - p_place.y});
}

// It falls on the map, not on the table round it.
bool IsOverMap(Vec2 p_place)
{
    return DistanceInsideMap(p_place) > 0;
}

} // namespace

void SkyLayer::DrawClouds(Canvas& o_canvas)
{
    const float opacity = CloudManager::Opacity(o_canvas.View().size);
    const std::vector<Cloud>& clouds = CloudManager::instance->Clouds();
    if (opacity <= 0 || clouds.empty())
        return;
    const Color tint = Faded(TurnState::isRaining ? Color{200, 204, 212} : Ink::kWhite, opacity);
    // Each of the many pictures of clouds takes a while to paint, the first time it is shown at some size.
    const float lookout = kCloudSize + o_canvas.View().HalfExtent().y;
    float fastest = 0;
    for (const Cloud& cloud : clouds) {
        if (!o_canvas.View().Shows(cloud.position, lookout))
            continue;
        Sprite*& known = _clouds.at(size_t(cloud.picture));
        if (!known)
            known = &o_canvas.sprites.Picture("Clouds/Cloud" + QString::number(cloud.picture));
        Sprite& picture = *known;
        if (!o_canvas.View().Shows(cloud.position, kCloudSize)) {
            o_canvas.PaintAhead(picture, kCloudSize);
            continue;
        }
        // A cloud drifts in over the west edge and away over the east one: near them it thins out, rather than hang
        // over the table.
        const float inside = EaseIn(DistanceInsideMap(cloud.position) - kCloudSize / 4, kCloudSize / 4);
        o_canvas.Draw(picture, cloud.position, kCloudSize, Faded(tint, inside), {cloud.degrees});
        fastest = std::max(fastest, cloud.speed);
    }
    // The next frame once the fastest cloud in view has drifted by a pixel. Close up that comes more often than they
    // would look any smoother for.
    if (fastest > 0)
        o_canvas.KeepDrifting(std::max(1 / double(o_canvas.Pixels(fastest)), kSoonestCloudFrameSeconds));
}

namespace {
// Every particle's place follows from its number and the time, and wraps round the screen.
Vec2 ParticlePlace(const Lens& p_view, uint32_t p_number, Vec2 p_velocity)
{
    const auto wrapped = [](double p_value) { return float(p_value - std::floor(p_value)) * 2 - 1; };
    const Vec2 half = p_view.HalfExtent();
    const double time = Scheduler::Time();
    return p_view.position + Vec2{half.x * wrapped(Scatter(3 * p_number) + time * p_velocity.x * half.y / half.x),
                                  half.y * wrapped(Scatter(3 * p_number + 1) + time * p_velocity.y)};
}

void DrawPrecipitation(Canvas& o_canvas)
{
    const Lens& view = o_canvas.View();
    const Precipitation precipitation = GetShownPrecipitation(view.size);
    if (precipitation == Precipitation::None)
        return;
    const uint32_t count = uint32_t(view.pixels.x * view.pixels.y / kPixelsPerParticle);
    for (uint32_t number = 0; number < count; ++number) {
        const float nearness = 0.5f + Scatter(3 * number + 2);
        if (precipitation == Precipitation::Snow) {
            const float sway = o_canvas.Units(8) * float(std::sin(Scheduler::Time() * nearness + number));
            const Vec2 place = ParticlePlace(view, number, kSnowVelocity * nearness) + Vec2{sway, 0};
            if (IsOverMap(place))
                o_canvas.Draw(Shape::Glow, place, o_canvas.Units(8 * nearness), Faded(Ink::kWhite, 0.9f));
        } else {
            const Vec2 place = ParticlePlace(view, number, kRainVelocity * nearness);
            if (!IsOverMap(place))
                continue;
            o_canvas.Line(place, place + kRainVelocity * o_canvas.Units(16 * nearness), o_canvas.Units(1.3f),
                          Faded({225, 235, 250}, 0.4f * nearness));
        }
    }
    o_canvas.KeepAnimating();
}
} // namespace

void SkyLayer::Draw(Canvas& o_canvas)
{
    DrawPrecipitation(o_canvas);
    DrawClouds(o_canvas);
}
