/*
 * Turns board events into short-lived drawings over hexes. A signal from BoardEvents reaches a
 * handler that decides once whether the player may see the effect, then hands Play a drawing
 * function with a depth and a lifetime. Draw replays the effects of one depth per call, giving
 * each the seconds since its start, so the drawing functions keep no state between frames and
 * derive size, place and opacity from that time alone. Finished effects are dropped both when a
 * new one starts and when a depth is drawn.
 */
#include "battlefield/view/effect_layer.h"

#include "battlefield/camera/camera_go.h"
#include "battlefield/tile_go.h"
#include "model/player_settings.h"

#include <QtMath>

namespace {
constexpr float kSmallestTextPixels = 15;
constexpr float kLeaveSeconds = 0.5f;
constexpr float kExplosionSeconds = 1.3f;
constexpr float kSurrenderSeconds = 2;
constexpr float kSwingSeconds = 0.55f;
constexpr float kSwingDegrees = 40;
constexpr float kSmallestFlagPixels = 56;
constexpr float kLevelUpRiseSeconds = 0.75f;
constexpr float kRingDelay = 0.3f;
constexpr float kRingFadeSeconds = 0.5f;

using Depth = EffectLayer::Depth;

struct TextStyle {
    FloatingText kind;
    Depth depth;
    Vec2 place;
    Color colour;
    float size;
    float seconds;
    float rise = 0;
    float growSeconds = 0;
    bool isFineDetail = false;
    const char* icon = nullptr;
};

constexpr Color kDamageInk{255, 96, 78};
// The optional columns at the end are rise, growSeconds, isFineDetail and icon. FloatText uses the
// first row for a kind that has no row, so the plain damage style has to stay first.
constexpr TextStyle kTextStyles[] = {
    {FloatingText::Damage, Depth::Texts, {0, 1.5f}, kDamageInk, 2.3f, 1.5f, 2},
    {FloatingText::DamageOnTheLeft, Depth::Texts, {-1.5f, 1.5f}, kDamageInk, 2.3f, 1.5f, 2},
    {FloatingText::DamageOnTheRight, Depth::Texts, {1.5f, 1.5f}, kDamageInk, 2.3f, 1.5f, 2},
    {FloatingText::BridgeDestroyed, Depth::Texts, {0, 0}, kDamageInk, 1.6f, 2},
    {FloatingText::Announcement, Depth::Texts, {0, 5}, Ink::kPaper, 1.6f, 2, 0, 0.5f},
    {FloatingText::Gain, Depth::Texts, {0, 3}, Ink::kGreen, 1.8f, 2, 0, 0.5f},
    {FloatingText::Ambush, Depth::Texts, {0, 5}, kDamageInk, 2, 2, 0, 0.5f},
    {FloatingText::ScorchedEarth, Depth::Texts, {0, 5}, Ink::kAmber, 1.8f, 2, 0, 0.5f},
    {FloatingText::Experience,
     Depth::SmallTexts,
     {-0.5f, -2.5f},
     Ink::kBrass,
     1.2f,
     3.5f,
     2.5f,
     0,
     true,
     "UI/Icons/experience"},
    {FloatingText::LevelUp, Depth::SmallTexts, {2, 0}, Ink::kWhite, 2.4f, 2, 3, 0.4f, true},
    {FloatingText::AmmoLoss, Depth::SmallTexts, {2.5f, 1}, Ink::kAmber, 1.1f, 2, 0, 0.35f, true, "UI/Icons/ammo"},
    {FloatingText::FuelLoss, Depth::SmallTexts, {2.5f, 0}, Ink::kAmber, 1.1f, 2, 0, 0.35f, false, "UI/Icons/fuel"},
    {FloatingText::AmmoDelivered, Depth::OverCounters, {3, 0}, Ink::kAmber, 1.1f, 2, 0, 0.35f, false, "UI/Icons/ammo"},
    {FloatingText::FuelDelivered, Depth::OverCounters, {3, 2}, Ink::kAmber, 1.1f, 2, 0, 0.35f, false, "UI/Icons/fuel"},
};

void DrawFloatingText(Canvas& o_canvas, const TextStyle& p_style, Vec2 p_hex, const QString& p_text, float p_elapsed)
{
    // A style without growSeconds starts at full size, which also keeps a zero duration out of
    // EaseOut.
    const float grown = p_style.growSeconds > 0 ? EaseOut(p_elapsed, p_style.growSeconds, 3) : 1;
    // Stays at 1 until the last half second, then falls to 0: a damage figure of 1.5 s starts to
    // leave at 1.0 s.
    const float left = EaseIn(p_style.seconds - p_elapsed, kLeaveSeconds);
    // Damage figures shrink away; the other texts fade.
    const bool shrinks = p_style.colour == kDamageInk && p_style.rise > 0;
    // The pixel minimum applies to the full size, before the factor for growing or shrinking, so
    // that a text can still start from or end at nothing when zoomed far out.
    const float size = std::max(p_style.size, o_canvas.Units(kSmallestTextPixels)) * (shrinks ? left : grown);
    const float riseSeconds = p_style.kind == FloatingText::LevelUp ? kLevelUpRiseSeconds : 1;
    const Vec2 place = p_hex + p_style.place + Vec2{0, p_style.rise * EaseOut(p_elapsed, riseSeconds, 3)};
    // Only the damage figures turn blue: an ambush or a bombed bridge keeps its red.
    const bool isBlue = shrinks && PlayerSettings::GetInstance().ColorBlindMode;
    const Color colour = Faded(isBlue ? Ink::kBlue : p_style.colour, shrinks ? 1 : left);
    // For a level-up the text is no lettering but the last part of a picture's name, so nothing
    // below applies to it.
    if (p_style.kind == FloatingText::LevelUp)
        return o_canvas.Picture("UI/Ranks/Outline/" + p_text, place, size, colour);
    o_canvas.Text(p_text, Lettering::HaloedFigure, place, size, colour);
    if (p_style.icon) {
        // The icon has to clear half the width of a centred text, estimated from its length: three
        // characters give 0.6 + 0.81 = 1.41 times the size, or about 1.55 units at size 1.1.
        const Vec2 beside = place + Vec2{size * (0.6f + 0.27f * float(p_text.size())), 0};
        o_canvas.Draw(Shape::Disc, beside, size, Faded(Ink::kCharcoal, left));
        o_canvas.Picture(p_style.icon, beside, size * 0.74f, colour);
    }
}

// Dark smoke drifts outwards and up for the whole 1.3 s while the fire in the middle is gone after
// 0.6 s. The fire is drawn last so that it covers the smoke at first and uncovers it as it fades.
void DrawExplosion(Canvas& o_canvas, Vec2 p_centre, float p_elapsed)
{
    constexpr int kPuffs = 9;
    const float spread = EaseOut(p_elapsed, kExplosionSeconds, 3);
    // The smoke thickens within 0.2 s and thins out towards the end, so it neither pops up nor
    // breaks off.
    const float smoke = EaseIn(p_elapsed, 0.2f) * (1 - EaseIn(p_elapsed, kExplosionSeconds));
    for (uint32_t puff = 0; puff < kPuffs; ++puff) {
        // The heading is worked out anew in each frame, so Scatter must return the same number for
        // the same puff or the smoke would jitter. Nine puffs ask HexCorner for corners 0 to 8,
        // which goes past the six of a hexagon.
        const Vec2 heading = HexCorner(int(puff)) * (0.3f + 0.6f * Scatter(puff));
        o_canvas.Draw(Shape::Glow, p_centre + heading * spread + Vec2{0, p_elapsed}, 2 + 2.5f * spread,
                      Faded({48, 44, 42}, 0.6f * smoke));
        // The sparks share the puff's heading but fly twice as far, and are fully faded when the
        // spread reaches 1.
        o_canvas.Draw(Shape::Disc, p_centre + heading * (2 * spread), 0.25f, Faded(Ink::kAmber, 1 - spread));
    }
    const float fire = 1 - EaseIn(p_elapsed, 0.6f, 2);
    o_canvas.Draw(Shape::Glow, p_centre, 10 * EaseOut(p_elapsed, 0.2f, 3), Faded({255, 190, 90}, 0.6f * fire));
    o_canvas.Picture(QStringLiteral("Explosion"), p_centre, 6 * EaseOut(p_elapsed, 0.3f, 3), Faded(Ink::kWhite, fire));
}

// A white cloth on a pole that rocks about its foot, waving as it goes.
void DrawWhiteFlag(Canvas& o_canvas, Vec2 p_centre, float p_elapsed)
{
    constexpr float kPole = 3.6f;
    constexpr float kClothLength = 2.3f;
    constexpr float kClothHeight = 1.35f;
    constexpr int kClothPoints = 9;
    constexpr int kClothStrips = 5;
    constexpr Color kPoleInk{74, 56, 38};
    constexpr Color kClothInk{248, 246, 238};
    // It sinks to its foot as it leaves: faded, its overlapping strips would show.
    const float scale = std::max(1.0f, o_canvas.Units(kSmallestFlagPixels) / kPole) *
                        EaseIn(kSurrenderSeconds - p_elapsed, kLeaveSeconds);
    // A triangle wave between 0 and 1: 0 at the start, 1 after 0.55 s, 0 again after 1.1 s. The
    // pole therefore leans between upright and 40 degrees to the left.
    const float swing = 1 - std::abs(std::fmod(p_elapsed / kSwingSeconds, 2.0f) - 1);
    const float radians = qDegreesToRadians(swing * kSwingDegrees);
    const Vec2 foot = p_centre + Vec2{2, 2};
    // Scales an offset from the foot and then turns it about the foot. The foot itself stays put
    // however large the flag is or however far it leans.
    const auto upright = [&](Vec2 p_offset) {
        p_offset = p_offset * scale;
        return foot + Vec2{p_offset.x * std::cos(radians) - p_offset.y * std::sin(radians),
                           p_offset.x * std::sin(radians) + p_offset.y * std::cos(radians)};
    };

    // The cloth is laid in strips along its length, each following the wave.
    std::array<std::vector<Vec2>, kClothStrips> strips;
    for (int strip = 0; strip < kClothStrips; ++strip) {
        // The middle line of the strip, counted down from the top of the pole: 3.465 for the first
        // strip and 2.385 for the last.
        const float height = kPole - kClothHeight * (float(strip) + 0.5f) / kClothStrips;
        for (int point = 0; point < kClothPoints; ++point) {
            const float along = float(point) / (kClothPoints - 1);
            // The factor along is 0 at the pole, so the cloth stays attached there and waves most
            // at its free end.
            const float wave = 0.25f * along * std::sin(6 * along - 9 * p_elapsed);
            strips[size_t(strip)].push_back(upright({0.1f + along * kClothLength, height + wave}));
        }
    }
    // The extra 15 percent makes neighbouring strips overlap, so no gaps open between them.
    const float stripWidth = kClothHeight / kClothStrips * 1.15f * scale;
    const Color casing = Faded(Ink::kCharcoal, 0.8f);
    // All casings come before any of the inks; otherwise the dark edge of one strip would be drawn
    // across the cloth of the one before it.
    o_canvas.Line(upright({0, 0}), upright({0, kPole}), 0.42f * scale, casing);
    for (const std::vector<Vec2>& strip : strips)
        o_canvas.Line(strip, stripWidth + 0.22f * scale, casing);
    o_canvas.Line(upright({0, 0}), upright({0, kPole}), 0.22f * scale, kPoleInk);
    for (const std::vector<Vec2>& strip : strips)
        o_canvas.Line(strip, stripWidth, kClothInk);
    o_canvas.Draw(Shape::Disc, upright({0, kPole + 0.1f}), 0.45f * scale, Ink::kBrass);
}
} // namespace

EffectLayer::EffectLayer()
{
    connect(&BoardEvents::Get(), &BoardEvents::TextFloats, this, &EffectLayer::FloatText);
    connect(&BoardEvents::Get(), &BoardEvents::EffectPlays, this, &EffectLayer::PlayEffect);
    connect(&BoardEvents::Get(), &BoardEvents::HexHighlighted, this, &EffectLayer::Highlight);
}

// The drawing function outlives this call, so it must own what it needs; the callers capture
// positions and texts by value. Clearing out finished effects here keeps the list short even if
// nothing is drawn for a while.
void EffectLayer::Play(Depth p_depth, float p_seconds, std::function<void(Canvas&, float)> p_draw)
{
    ForgetFinished();
    _effects.push_back({std::move(p_draw), Scheduler::Time(), p_seconds, p_depth});
}

void EffectLayer::ForgetFinished()
{
    std::erase_if(_effects, [](const Effect& p_effect) { return Since(p_effect.start) >= p_effect.seconds; });
}

void EffectLayer::FloatText(FloatingText p_kind, const TileGO& p_hex, const QString& p_text, const TileGO* p_seenFrom)
{
    // The pointer found here is kept by the drawing function, which works because the table is
    // static.
    const TextStyle* style = std::ranges::find(kTextStyles, p_kind, &TextStyle::kind);
    if (style == std::end(kTextStyles))
        style = kTextStyles;
    const CameraGO& camera = *CameraGO::instance;
    const Vec2 place = p_hex.position;
    // A hex in the fog still shows its text if it is seen from another hex that is not in the fog
    // itself.
    const bool isHidden = p_hex.isInFogOfWar && (!p_seenFrom || p_seenFrom->isInFogOfWar);
    if (isHidden ||
        (style->isFineDetail && (camera.Size() > CameraGO::kFineDetailUpToSize || !camera.IsWithinFOV(place))))
        return;
    Play(style->depth, style->seconds, [style, place, p_text](Canvas& o_canvas, float p_elapsed) {
        DrawFloatingText(o_canvas, *style, place, p_text, p_elapsed);
    });
}

// Every effect other than an explosion is shown as the white flag.
void EffectLayer::PlayEffect(BoardEffect p_effect, const TileGO& p_hex)
{
    const Vec2 place = p_hex.position;
    if (p_hex.isInFogOfWar || !CameraGO::instance->IsWithinFOV(place))
        return;
    if (p_effect == BoardEffect::Explosion)
        Play(Depth::OverCounters, kExplosionSeconds,
             [place](Canvas& o_canvas, float p_elapsed) { DrawExplosion(o_canvas, place, p_elapsed); });
    else
        Play(Depth::OverCounters, kSurrenderSeconds,
             [place](Canvas& o_canvas, float p_elapsed) { DrawWhiteFlag(o_canvas, place, p_elapsed); });
}

void EffectLayer::Highlight(const TileGO& p_hex)
{
    const auto ring = [place = p_hex.position](Canvas& o_canvas, float p_elapsed) {
        // Rises from 0 at 0.3 s to 1 at 0.8 s and falls back to 0 at 1.3 s, which is when the
        // effect's lifetime ends.
        const float opacity = 1 - std::abs(p_elapsed - kRingDelay - kRingFadeSeconds) / kRingFadeSeconds;
        o_canvas.Picture(QStringLiteral("Prefabs/Highlight ring 2"), place, kHexWidth * 1.4f,
                         Faded(Ink::kWhite, opacity));
    };
    Play(Depth::UnderPlaces, kRingDelay + 2 * kRingFadeSeconds, ring);
}

void EffectLayer::Draw(Canvas& o_canvas, Depth p_depth)
{
    ForgetFinished();
    // Effects are drawn in the order they started, so a later one lies on top within its depth. A
    // drawing function must not call Play, as that would change the list during this loop.
    for (const Effect& effect : _effects)
        if (effect.depth == p_depth) {
            effect.draw(o_canvas, Since(effect.start));
            // Asked for only while an effect of this depth is running, so the animation can rest
            // once the last one is forgotten.
            o_canvas.KeepAnimating();
        }
}
