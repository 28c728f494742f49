/*
 * Draws one unit counter on a canvas, saying less the fewer pixels its side covers. DrawCounter
 * builds a painter for a single call; the painter works out how long a hundredth of the side is on
 * the board and how many pixels the whole side takes, and Draw checks that pixel size against the
 * thresholds. Places and sizes are written for a square of 100 by 100 and turned into board
 * coordinates through At and _unit. Later shapes cover earlier ones, so the order of the drawing
 * calls is part of the layout.
 */
#include "battlefield/view/counter_face.h"

#include <QDir>

namespace {
// With both scales at 1 the side is 11.6 board units, which makes _unit 0.116.
constexpr float kSidePerScale = 11.6f;

// The side in pixels from which each level of detail is shown.
constexpr float kPictureFrom = 19;
// Below this size a plain bar replaces the health figure, and the lamps and badges are left out
// with it.
constexpr float kHealthFigureFrom = 26;
constexpr float kBadgesFrom = 40;
constexpr float kAttacksFrom = 54;
constexpr float kEverythingFrom = 72;

constexpr float kBandMiddle = 82;
constexpr Color kSoftInk = Ink::kWhite;
constexpr Color kHardInk{255, 214, 140};
constexpr Color kAirInk{176, 222, 255};

// Lays a counter out on the square of its artwork: 100 by 100, from the top left.
class CounterPainter {
public:
    CounterPainter(Canvas& o_canvas, const CounterFace& p_face, const CounterPlacement& p_placement)
        : _canvas(o_canvas), _face(p_face), _look(p_face.look), _centre(p_placement.centre),
          _unit(kSidePerScale * p_face.look.scale * p_placement.scale / 100), _pixels(o_canvas.Pixels(100 * _unit)),
          _tint(Faded(p_face.look.tint, p_placement.opacity))
    {}

    void Draw(CounterParts p_parts)
    {
        if (p_parts != CounterParts::Rest) {
            DrawBody();
            if (_pixels >= kPictureFrom)
                DrawPicture();
        }
        if (p_parts == CounterParts::Body)
            return;
        if (_pixels < kHealthFigureFrom)
            return DrawHealthBar();
        // Range and movement are drawn by DrawBand as well, so a look with neither a soft attack
        // nor a number goes without them too.
        const bool hasBandText = _pixels >= kAttacksFrom && !(_look.softAttack.isEmpty() && _look.number.isEmpty());
        if (hasBandText)
            DrawBand();
        // From 54 pixels the health plate sits at the top right and leaves the lower edge to the
        // band. Below that it takes the middle of the lower edge, and is wider still under 40
        // pixels to stay readable.
        _pixels >= kAttacksFrom ? DrawHealth({79, 11}, 40) : DrawHealth({50, 83}, _pixels < kBadgesFrom ? 64 : 54);
        DrawReadiness();
        DrawBadges();
    }

private:
    // The artwork's y runs down and the board's runs up, hence the flipped sign: {50, 50} is the
    // centre, and {79, 11} lies 29 to the right of it and 39 above.
    Vec2 At(Vec2 p_place) const { return _centre + Vec2{p_place.x - 50, 50 - p_place.y} * _unit; }

    void DrawBody()
    {
        // Drawn first and shifted 2 right and 4 down, so that the background leaves only its edge
        // showing. Its alpha follows the fading tint: 255 gives 63 under a round counter and 127
        // under a square one.
        if (_pixels >= kHealthFigureFrom)
            _canvas.Draw(_face.isRound ? Shape::Disc : Shape::Shadow, At({52, 54}), (_face.isRound ? 96 : 108) * _unit,
                         Color{0, 0, 0, uint8_t(_tint.a / (_face.isRound ? 4 : 2))});
        _canvas.Draw(_canvas.sprites.Picture(_look.background, QStringLiteral("Units/Null")), _centre, 100 * _unit,
                     _tint);
        _canvas.Picture(_look.coreOutline, _centre, 100 * _unit, _tint);
    }

    void DrawPicture()
    {
        const float width = _face.isSymbol ? (_face.isRound ? 58 : 64) : 88;
        _canvas.Draw(_canvas.sprites.Picture(_look.picture, QStringLiteral("Units/Null")), At({50, 45}), width * _unit,
                     _tint, Facing());
    }

    // Mods draw their units facing west, and ours face east. A symbol never turns.
    Pose Facing() const
    {
        if (_face.isSymbol)
            return {};
        // An absolute path marks a mod's picture. The flag is true when isMirrored and the
        // absolute path are both set or both unset, so the same isMirrored gives opposite flags
        // for the two kinds of picture.
        return {_look.pictureDegrees, _look.isMirrored == QDir::isAbsolutePath(_look.picture)};
    }

    void DrawHealthBar()
    {
        constexpr float kLength = 72;
        // At least 8% is filled, 5.76 of 72, so that a sliver remains at no strength at all, and a
        // strength above 1 cannot overrun the bar.
        const float filled = kLength * Clamp(_face.strength, 0.08f, 1);
        const Color colour = _face.strength > 0.66f ? Ink::kPaper : _face.strength > 0.33f ? Ink::kAmber : Ink::kRed;
        _canvas.Rectangle(At({50, 80}), Vec2{kLength + 10, 24} * _unit, Ink::kCharcoal);
        // The rectangle is placed by its centre, so it moves left by half of the empty part. At
        // half strength it is 36 wide round 32, which keeps its left end at 14, as when full.
        _canvas.Rectangle(At({50 - (kLength - filled) / 2, 80}), Vec2{filled, 14} * _unit, colour);
    }

    // Core units have dark figures, so theirs stand on brass.
    void DrawHealth(Vec2 p_place, float p_width)
    {
        // Dark means under 100 a channel on average: 90, 90, 90 adds up to 270 and gets the brass
        // plate.
        const bool isDark = _look.hpColor.r + _look.hpColor.g + _look.hpColor.b < 3 * 100;
        _canvas.Draw(Shape::Plate, At(p_place), p_width * _unit, isDark ? Ink::kBrass : Ink::kCharcoal);
        _canvas.Text(_look.hp, Lettering::Figure, At(p_place), p_width * 0.58f * _unit,
                     isDark ? _look.hpColor : Mixed(_look.hpColor, Ink::kWhite, 0.85f));
    }

    void DrawFigure(const QString& p_text, Vec2 p_place, float p_size, Color p_ink)
    {
        // A text of three or more characters shrinks to keep off its neighbours, from 22 to 16.72.
        // With a number in the look, nothing is squeezed.
        const float squeeze = p_text.size() > 2 && _look.number.isEmpty() ? 0.76f : 1;
        _canvas.Text(p_text, Lettering::HaloedFigure, At(p_place), p_size * squeeze * _unit, p_ink);
    }

    void DrawBand()
    {
        const float spread = _face.isRound ? 25 : 29;
        const float y = _face.isRound ? kBandMiddle - 3 : kBandMiddle;
        // The number and the hard attack share this place, so a look that filled both would print
        // one over the other.
        DrawFigure(_look.number, {50, y}, 22, Ink::kPaper);
        DrawFigure(_look.softAttack, {50 - spread, y}, 22, kSoftInk);
        DrawFigure(_look.hardAttack, {50, y}, 22, kHardInk);
        DrawFigure(_look.airAttack, {50 + spread, y}, 22, kAirInk);
        if (_pixels < kEverythingFrom)
            return;
        DrawFigure(_look.range, {13, 62}, 16, Ink::kPaper);
        DrawFigure(_look.movement, {87, 62}, 16, Ink::kPaper);
    }

    void DrawReadiness()
    {
        const float size = _pixels < kAttacksFrom ? 22 : 16;
        // The first lamp's left edge stays at 6 whatever its size. The place moves on only after a
        // lamp is drawn, so a lone second lamp takes the first one's spot.
        Vec2 place{6 + size / 2, 9};
        for (const std::optional<Color>& lamp : {_look.canMove, _look.canAttack}) {
            if (!lamp)
                continue;
            _canvas.Draw(Shape::Disc, At(place), size * _unit, Ink::kPaper);
            _canvas.Draw(Shape::Disc, At(place), size * 0.76f * _unit, *lamp);
            place.x += size + 1;
        }
        if (_look.morale && _pixels >= kAttacksFrom) {
            _canvas.Draw(Shape::Disc, At({50, 97}), 11 * _unit, Ink::kCharcoal);
            _canvas.Draw(Shape::Disc, At({50, 97}), 8 * _unit, *_look.morale);
        }
    }

    void DrawBadges()
    {
        constexpr float kBadge = 22;
        _canvas.Picture(_look.otherUnitMarker, At({98, 36}), 30 * _unit);
        // On the left corners, clear of the figures; the editor lights no lamps there. A small counter has them larger.
        const float mark = (_pixels < kBadgesFrom ? 40 : 30) * _unit;
        if (_look.isMarkedGoal)
            _canvas.Picture(QStringLiteral("Prefabs/UI/Target"), At({0, 0}), mark * 1.15f);
        if (_look.isMarkedDefensive) {
            _canvas.Draw(Shape::Disc, At({0, 100}), mark, Ink::kCharcoal);
            _canvas.Picture(QStringLiteral("UI/Icons/shield"), At({0, 100}), mark * 0.7f, Ink::kPaper);
        }
        float y = 31;
        // Fuel comes first, at 31, and ammo below it at 53; without a fuel warning, ammo moves up
        // to 31.
        for (const auto& [warning, icon] : {std::pair{_look.fuel, QStringLiteral("UI/Icons/fuel")},
                                            std::pair{_look.ammo, QStringLiteral("UI/Icons/ammo")}}) {
            if (!warning)
                continue;
            _canvas.Draw(Shape::Disc, At({2, y}), kBadge * _unit, Ink::kCharcoal);
            _canvas.Picture(icon, At({2, y}), kBadge * 0.74f * _unit, Mixed(*warning, Ink::kWhite, 0.15f));
            y += kBadge;
        }
        if (_pixels < kBadgesFrom)
            return;
        // A warning's disc reaches 13 from the left edge, so the rank badge steps from 12 to 22
        // when there is one. The hero badge makes way for the other unit's marker in the same
        // manner.
        _canvas.Picture(_look.rankBadge, At({_look.fuel || _look.ammo ? 22.0f : 12.0f, 32}), kBadge * _unit);
        _canvas.Picture(_look.heroBadge, At({_look.otherUnitMarker.isEmpty() ? 88.0f : 74.0f, 35}), kBadge * _unit);
        if (_pixels >= kAttacksFrom)
            DrawTraits();
    }

    void DrawTraits()
    {
        constexpr float kTrait = 17;
        // Traits fill the row from right to left, at 70, 53, 36 and so on. The political badge
        // takes the next place, which is 70 when there are no traits.
        Vec2 place{70, 62};
        for (const QString& badge : _look.traitBadges) {
            _canvas.Picture(badge, At(place), kTrait * _unit);
            place.x -= kTrait;
        }
        _canvas.Picture(_look.politicalBadge, At(place), kTrait * _unit);
    }

    Canvas& _canvas;
    const CounterFace& _face;
    const CounterLook& _look;
    Vec2 _centre;
    // Must stay declared before _pixels, whose initializer reads it: members are initialized in
    // the order of their declaration.
    float _unit;
    float _pixels;
    Color _tint;
};
} // namespace

void DrawCounter(Canvas& o_canvas, const CounterFace& p_face, const CounterPlacement& p_placement, CounterParts p_parts)
{
    CounterPainter(o_canvas, p_face, p_placement).Draw(p_parts);
}
