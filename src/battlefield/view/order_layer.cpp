/*
 * Draws what belongs to giving orders: reach, routes, supply lines, waypoints, targets, objectives
 * and countdowns. The three public passes, under the places, over them and over the counters, read
 * the current state from MapGO, BoardMarkers, DeploymentState and TileTransferState each time they
 * draw. The layer itself keeps only what that state cannot tell it: the cached reach marks, the
 * times from which fades and rings run, and whether the shown supply line was cut. Signals from
 * BoardEvents reset or refresh these, so code that changes such an overlay has to announce it for
 * the drawing to follow.
 */
#include "battlefield/view/order_layer.h"

#include "battlefield/battle_state.h"
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "battlefield/scenery/board_markers.h"
#include "battlefield/scenery/territory.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"

#include <QEasingCurve>
#include <QtMath>
#include <unordered_set>

namespace {
constexpr float kOutlineWidth = 0.16f;
constexpr float kRouteWidth = 0.5f;
constexpr float kThinnestLinePixels = 1.6f;
constexpr float kTargetFadeSeconds = 0.15f;
constexpr float kPickRingSeconds = 0.25f;
constexpr float kPickRingSize = 1.3f * kHexWidth;
constexpr float kSmallestPickRingPixels = 30;
constexpr float kDiscSize = 2.4f;
constexpr float kSmallestDiscPixels = 20;
constexpr Vec2 kCountdownPlace{2, 2};
constexpr Color kCutSupplyLine{164, 39, 39};
constexpr Color kSupplyLine{98, 190, 100};
constexpr Color kWinterReach{70, 140, 215};
constexpr Color kBeyondReturn{255, 0, 0, 102};
constexpr Color kCasing = Faded(Ink::kCharcoal, 0.6f);

// A width in board units that never gets thinner than 1.6 pixels on screen, however far the camera
// is out.
float LineWidth(const Canvas& p_canvas, float p_width)
{
    return std::max(p_width, p_canvas.Units(kThinnestLinePixels));
}

bool IsInView(const Canvas& p_canvas, const TileGO& p_hex)
{
    return p_canvas.View().Shows(p_hex.position, kHexWidth);
}

Color Hostile()
{
    return PlayerSettings::GetInstance().ColorBlindMode ? Ink::kBlue : Ink::kRed;
}

// Draws only the sides where the area ends, at a hex outside it or at the edge of the map; two
// neighbouring hexes thus give 10 sides and not 12. The caller must pass the whole area, including
// hexes out of view, or false borders would appear at the edge of the screen.
void DrawOutline(Canvas& o_canvas, const std::vector<TileGO*>& p_area, Color p_colour)
{
    const std::unordered_set<const TileGO*> inside(p_area.begin(), p_area.end());
    std::vector<std::array<Vec2, 2>> edges;
    for (const TileGO* hex : p_area)
        for (int side = 0; side < kHexSides && IsInView(o_canvas, *hex); ++side)
            if (const Tile* beyond = TileBeyond(CurrentMap(), *hex->tile, side);
                !beyond || !inside.contains(beyond->tileGO))
                edges.push_back({hex->position + HexCorner(side), hex->position + HexCorner(side + 1)});
    const float width = LineWidth(o_canvas, kOutlineWidth);
    // All casings are laid first, so that none covers the coloured line of an adjoining edge.
    for (const auto& edge : edges)
        o_canvas.Line(edge, width * 2, Faded(kCasing, 0.6f));
    for (const auto& edge : edges)
        o_canvas.Line(edge, width, p_colour);
}

Color ReachColour(const ReachMark& p_mark)
{
    // Deployment takes precedence over winter.
    return p_mark.kind == ReachMark::Kind::Deploy ? Ink::kGreen : p_mark.isWinter ? kWinterReach : Ink::kWhite;
}

QString TransportIcon(ReachMark::Kind p_kind)
{
    switch (p_kind) {
    case ReachMark::Kind::MoveHorse: return QStringLiteral("UI/Icons/horse");
    case ReachMark::Kind::MoveMotorized: return QStringLiteral("UI/Icons/truck");
    case ReachMark::Kind::MoveMechanized: return QStringLiteral("UI/Icons/half-track");
    case ReachMark::Kind::Deploy: return QStringLiteral("UI/Icons/deploy");
    default: return {};
    }
}

// A picture from a mod replaces the fill and the icon together. In both cases a hex beyond return
// is marked in translucent red.
void DrawReachMark(Canvas& o_canvas, const ReachMark& p_mark)
{
    const Vec2 centre = p_mark.hex->position;
    const ModdedMedia& mods = MenuState::moddedTilesGraphics;
    // The name is only put together when there are mods at all, since this runs for each visible
    // mark in each frame.
    if (const QString modded = mods.empty() ? QString() : mods.Find(p_mark.PictureName()); !modded.isEmpty())
        return o_canvas.Picture(modded, centre, kHexWidth, p_mark.isBeyondReturn ? kBeyondReturn : Ink::kWhite);
    o_canvas.Hexagon(Shape::Solid, centre, p_mark.isBeyondReturn ? kBeyondReturn : Faded(ReachColour(p_mark), 0.36f));
    if (const QString icon = TransportIcon(p_mark.kind); !icon.isEmpty())
        o_canvas.Picture(icon, centre, 1.5f, Faded(Ink::kCharcoal, 0.45f));
    else
        o_canvas.Draw(Shape::Disc, centre, 0.5f, Faded(Ink::kCharcoal, 0.35f));
}

void DrawRadius(Canvas& o_canvas)
{
    const Color colour = MapGO::isRadiusOfCommand ? Ink::kBrass : Hostile();
    for (const TileGO* hex : MapGO::radiusTiles)
        if (IsInView(o_canvas, *hex))
            o_canvas.Hexagon(Shape::Solid, hex->position, Faded(colour, 0.16f));
    DrawOutline(o_canvas, MapGO::radiusTiles, colour);
}

// Cutting every corner twice turns a chain of hexes into a curve that stays within them.
std::vector<Vec2> Rounded(std::vector<Vec2> p_points)
{
    // Each pass puts points at a quarter and three quarters of every leg and keeps both ends,
    // which doubles the number of points: 3 become 6 and then 12. The chain must not be empty; a
    // single point simply yields copies of itself.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<Vec2> cut{p_points.front()};
        for (size_t i = 1; i < p_points.size(); ++i)
            cut.insert(cut.end(),
                       {Lerp(p_points[i - 1], p_points[i], 0.25f), Lerp(p_points[i - 1], p_points[i], 0.75f)});
        cut.push_back(p_points.back());
        p_points = std::move(cut);
    }
    return p_points;
}

// It breaks off where it crosses the seam of a map that wraps.
void DrawRoute(Canvas& o_canvas, const std::vector<TileGO*>& p_hexes, float p_width, Color p_colour)
{
    std::vector<Vec2> stretch;
    for (size_t i = 0; i < p_hexes.size(); ++i) {
        stretch.push_back(p_hexes[i]->position);
        // Hexes less than two row pitches apart are taken as neighbours, so the stretch goes on. A
        // larger jump, or the last hex, ends it and draws it.
        if (i + 1 < p_hexes.size() && Distance(*p_hexes[i], *p_hexes[i + 1]) < 2 * kRowPitch)
            continue;
        const std::vector<Vec2> curve = Rounded(std::exchange(stretch, {}));
        o_canvas.Line(curve, p_width * 1.5f, kCasing);
        o_canvas.Line(curve, p_width, p_colour);
    }
}

void DrawMovePath(Canvas& o_canvas)
{
    const std::vector<TileGO*>& path = MapGO::unitMovePath;
    // The arrowhead needs two hexes to have a direction.
    if (path.size() < 2)
        return;
    const float width = LineWidth(o_canvas, kRouteWidth);
    const Vec2 heading = path.back()->position - path[path.size() - 2]->position;
    const Pose pose{qRadiansToDegrees(std::atan2(heading.y, heading.x))};
    // The arrowhead's casing goes under the route and its brass over it, so that the line runs
    // into the head without a dark edge between them.
    o_canvas.Draw(Shape::Arrowhead, path.back()->position, width * 4.8f, kCasing, pose);
    DrawRoute(o_canvas, path, width, Ink::kBrass);
    o_canvas.Draw(Shape::Arrowhead, path.back()->position, width * 4, Ink::kBrass, pose);
}

// Cut into dashes of the same length along the whole curve, so that they run on evenly round its bends.
void DrawDashes(Canvas& o_canvas, const std::vector<Vec2>& p_curve, float p_dash, float p_gap, float p_width,
                Color p_colour)
{
    std::vector<std::vector<Vec2>> dashes{{p_curve.front()}};
    // The phase carries over from one leg of the curve to the next, which is what keeps the dashes
    // even round bends.
    float phase = 0; // Along a dash and the gap after it.
    for (size_t i = 1; i < p_curve.size(); ++i) {
        const float length = Distance(p_curve[i - 1], p_curve[i]);
        for (float done = 0; done < length;) {
            const bool isInDash = phase < p_dash;
            // Goes on to the end of the leg or to the end of the current dash or gap, whichever
            // comes first. With a dash of 1.4 and a gap of 0.8, a leg of 3 is split at 1.4 and
            // 2.2, and the new dash enters the next leg with a phase of 0.8. A leg without length
            // is skipped, so there is no division by zero.
            const float step = std::min(length - done, (isInDash ? p_dash : p_dash + p_gap) - phase);
            done += step;
            phase += step;
            const Vec2 point = Lerp(p_curve[i - 1], p_curve[i], done / length);
            if (isInDash)
                dashes.back().push_back(point);
            if (phase >= p_dash + p_gap) {
                phase = 0;
                // The next dash begins with the point where the gap ends.
                dashes.push_back({point});
            }
        }
    }
    // A dash that started right at the end of the curve has one point and no length.
    for (const std::vector<Vec2>& dash : dashes)
        if (dash.size() > 1)
            o_canvas.Line(dash, p_width, p_colour);
}

// Dashes in the green of supply from the unit to its source, or red where the route is cut.
// Its colour is that of the supply of the unit for which it was shown.
void DrawSupplyLine(Canvas& o_canvas, bool p_isCut)
{
    const std::vector<TileGO*>& line = MapGO::shownSupplyLine;
    if (line.size() < 2)
        return;
    const Color colour = p_isCut ? kCutSupplyLine : kSupplyLine;
    const float width = LineWidth(o_canvas, kRouteWidth * 0.6f);
    // Dashes and gaps have minimum lengths in pixels, so that they do not merge into a solid line
    // when zoomed out.
    const float dash = std::max(1.4f, o_canvas.Units(12));
    const float gap = std::max(0.8f, o_canvas.Units(7));
    std::vector<TileGO*> stretch;
    for (size_t i = 0; i < line.size(); ++i) {
        stretch.push_back(line[i]);
        // Broken at the seam of the map in the same way as DrawRoute.
        if (i + 1 < line.size() && Distance(*line[i], *line[i + 1]) < 2 * kRowPitch)
            continue;
        std::vector<Vec2> centres;
        for (const TileGO* hex : std::exchange(stretch, {}))
            centres.push_back(hex->position);
        const std::vector<Vec2> curve = Rounded(centres);
        o_canvas.Line(curve, width * 2.2f, Faded(kCasing, 0.5f));
        // Casing and colour use the same dash and gap on the same curve, so each dash lies exactly
        // on its own casing.
        DrawDashes(o_canvas, curve, dash, gap, width * 1.6f, kCasing);
        DrawDashes(o_canvas, curve, dash, gap, width, colour);
    }
    const float depot = std::max(1.6f, o_canvas.Units(14));
    // The larger disc marks the source, which is the last hex of the line.
    o_canvas.Draw(Shape::Disc, line.back()->position, depot * 1.25f, kCasing);
    o_canvas.Draw(Shape::Disc, line.back()->position, depot, colour);
}

void DrawNumberedDisc(Canvas& o_canvas, Vec2 p_centre, int p_number)
{
    const float size = std::max(kDiscSize, o_canvas.Units(kSmallestDiscPixels));
    o_canvas.Draw(Shape::Disc, p_centre, size, Ink::kBrass);
    // The dark disc covers 86 percent of the brass one, leaving a rim of 7 percent of the size on
    // each side.
    o_canvas.Draw(Shape::Disc, p_centre, size * 0.86f, Ink::kCharcoal);
    o_canvas.Text(QString::number(p_number), Lettering::Figure, p_centre, size * 0.6f, Ink::kPaper);
}

// The unit's own hex comes first, so the index of each later place is also the number shown on its
// disc.
std::vector<Vec2> WaypointPlaces(const UnitGO& p_counter)
{
    std::vector<Vec2> places{p_counter.tileGO->position};
    for (const Waypoint& waypoint : p_counter.unit->Waypoints)
        places.push_back(HexCentre({waypoint[0], waypoint[1]}));
    return places;
}

void DrawWaypoints(Canvas& o_canvas)
{
    for (const Handle<UnitGO>& counter : BoardMarkers::instance->waypointOwners) {
        // The counter may have gone, or have no hex, since it was listed.
        if (!counter || !counter->tileGO)
            continue;
        const std::vector<Vec2> places = WaypointPlaces(*counter);
        const float width = LineWidth(o_canvas, kRouteWidth / 2);
        for (size_t i = 1; i < places.size(); ++i) {
            o_canvas.Line(places[i - 1], places[i], width * 2, kCasing);
            o_canvas.Line(places[i - 1], places[i], width, Ink::kWhite);
        }
        // The discs wait until all the legs are drawn; otherwise a later leg would run across an
        // earlier number.
        for (size_t i = 1; i < places.size(); ++i)
            DrawNumberedDisc(o_canvas, places[i], int(i));
    }
}

void DrawDetections(Canvas& o_canvas)
{
    const float size = std::max(3.6f, o_canvas.Units(24));
    for (const TileGO* hex : MapGO::radarMarkers)
        o_canvas.Picture(QStringLiteral("Prefabs/RADAR spot plane"), hex->position, size);
    for (const TileGO* hex : MapGO::sonarMarkers)
        o_canvas.Picture(QStringLiteral("Prefabs/Sonar spot ship"), hex->position, size);
}

void DrawObjectives(Canvas& o_canvas)
{
    const float size = std::max(4.0f, o_canvas.Units(30));
    // Raised by half its size, so the mark stands on the centre of the hex instead of covering it.
    for (const auto& [hex, isMajor] : BoardMarkers::instance->objectives)
        o_canvas.Picture(isMajor ? QStringLiteral("UI/Marks/Major VP") : QStringLiteral("UI/Marks/Secondary VP"),
                         hex->position + Vec2{0, size / 2}, size);
}
} // namespace

OrderLayer::OrderLayer()
{
    connect(&BoardEvents::Get(), &BoardEvents::OverlayChanged, this, [this](BoardOverlay p_overlay) {
        // The marks are only thrown away here; DrawReach lists them again when it next needs them,
        // so several changes between two frames cost one listing.
        if (p_overlay == BoardOverlay::Reach)
            _reach.reset();
        else if (p_overlay == BoardOverlay::Targets)
            _targetsShownAt = Scheduler::Time();
        else if (p_overlay == BoardOverlay::Waypoints)
            FollowPickedHexes();
        else if (p_overlay == BoardOverlay::SupplyLine && !MapGO::shownSupplyLine.empty()) {
            // Read once, when the line is shown, from the ground unit on its first hex. Later
            // changes to that unit do not recolour the line, and without a ground unit there the
            // line counts as not cut.
            const Unit* unit = MapGO::shownSupplyLine.front()->tile->GroundUnit.get();
            _isSupplyCut = unit && unit->SupplyPercentage <= 0;
        }
    });
    // A hex of the area may have turned to the other season, which gives its mark another colour.
    connect(&BoardEvents::Get(), &BoardEvents::HexChanged, this, [this](const TileGO& p_hex) {
        if (_reach && std::ranges::find(*_reach, &p_hex, &ReachMark::hex) != _reach->end())
            _reach.reset();
    });
}

// The ring of a hex that is no longer picked stays until it has shrunk away.
void OrderLayer::FollowPickedHexes()
{
    const std::vector<TileGO*>& picked = TileTransferState::pickedHexes;
    for (PickRing& ring : _pickRings) {
        const bool isPicked = std::ranges::find(picked, ring.hex) != picked.end();
        // Only a real change restarts the clock, so rings that stay as they are do not animate
        // again. A hex picked anew while its ring is shrinking reuses that ring.
        if (std::exchange(ring.isPicked, isPicked) != isPicked)
            ring.changedAt = Scheduler::Time();
    }
    for (const TileGO* hex : picked)
        if (std::ranges::find(_pickRings, hex, &PickRing::hex) == _pickRings.end())
            _pickRings.push_back({hex, Scheduler::Time()});
}

void OrderLayer::DrawPickRings(Canvas& o_canvas)
{
    static const QEasingCurve growing(QEasingCurve::InOutBack);
    static const QEasingCurve shrinking(QEasingCurve::InBack);
    // Rings that have finished shrinking go before drawing; with their curve already at its end
    // they would have no size left.
    std::erase_if(_pickRings, [](const PickRing& p_ring) {
        return !p_ring.isPicked && Since(p_ring.changedAt) >= kPickRingSeconds;
    });
    const QString picture = QStringLiteral("Prefabs/Highlight ring 2");
    const float fullSize = std::max(kPickRingSize, o_canvas.Units(kSmallestPickRingPixels));
    for (const PickRing& ring : _pickRings) {
        const float progress = EaseIn(Since(ring.changedAt), kPickRingSeconds);
        // Picked rings at full size ask for no more frames.
        if (progress < 1)
            o_canvas.KeepAnimating();
        // Both curves swing beyond their range: a new ring grows a little past its full size
        // before settling, and a released one swells briefly before it vanishes.
        const float size = fullSize * float(ring.isPicked ? growing.valueForProgress(progress)
                                                          : 1 - shrinking.valueForProgress(progress));
        o_canvas.Picture(picture, ring.hex->position, size * 1.06f, kCasing);
        o_canvas.Picture(picture, ring.hex->position, size, Ink::kBrass);
    }
}

// Drawn from back to front: the reach fills lie lowest, and the pick rings stay visible over all
// the lines.
void OrderLayer::DrawUnderPlaces(Canvas& o_canvas)
{
    DrawReach(o_canvas);
    DrawSupplyLine(o_canvas, _isSupplyCut);
    DrawMovePath(o_canvas);
    DrawRadius(o_canvas);
    DrawPickRings(o_canvas);
}

void OrderLayer::DrawOverPlaces(Canvas& o_canvas) const
{
    DrawTargets(o_canvas);
    DrawDetections(o_canvas);
}

// The countdowns appear only while a unit is selected for deployment, set off from the centre of
// their hexes.
void OrderLayer::DrawOverCounters(Canvas& o_canvas)
{
    DrawWaypoints(o_canvas);
    DrawObjectives(o_canvas);
    if (MapGO::isOverlayForDeployment && DeploymentState::selectedUnit)
        for (const auto& [hex, turns] : DeploymentState::countdownsData)
            DrawNumberedDisc(o_canvas, hex->position + kCountdownPlace, turns);
}

void OrderLayer::DrawReach(Canvas& o_canvas)
{
    if (!_reach)
        _reach = ListReachMarks();
    if (_reach->empty())
        return;
    std::vector<TileGO*> area;
    for (const ReachMark& mark : *_reach) {
        // Hexes out of view still join the area, although their marks are not drawn, because the
        // outline needs them all.
        area.push_back(mark.hex);
        if (IsInView(o_canvas, *mark.hex))
            DrawReachMark(o_canvas, mark);
    }
    // The selected unit's own hex is not taken from the marks. Adding it keeps the outline from
    // running round the unit as if it were a hole.
    if (MapGO::selectedUnitGO && !MapGO::isOverlayForDeployment)
        area.push_back(MapGO::selectedUnitGO->tileGO);
    // One colour serves the whole outline, taken from the first mark; the early return above
    // ensures that there is one.
    DrawOutline(o_canvas, area, ReachColour(_reach->front()));
}

void OrderLayer::DrawTargets(Canvas& o_canvas) const
{
    if (!MapGO::selectedUnitGO || MapGO::listOfTargetedUnit.empty() || MapGO::targetMarks == TargetMarks::None)
        return;
    // The fade runs from the last time the targets overlay was announced, so a new set of targets
    // fades in from nothing.
    const float shown = EaseIn(Since(_targetsShownAt), kTargetFadeSeconds);
    if (shown < 1)
        o_canvas.KeepAnimating();
    // The same list holds units to supply or units to attack; targetMarks decides between green
    // with the supply picture and the hostile colour with the target picture.
    const bool supplies = MapGO::targetMarks == TargetMarks::Supply;
    for (const TileGO* hex : MapGO::listOfTargetedUnit) {
        o_canvas.Hexagon(Shape::Solid, hex->position, Faded(supplies ? Ink::kGreen : Hostile(), 0.5f * shown));
        o_canvas.Picture(supplies ? QStringLiteral("Prefabs/UI/Supply") : QStringLiteral("Prefabs/UI/Target"),
                         hex->position, kHexWidth * 1.1f, Faded(Ink::kWhite, shown));
    }
}
