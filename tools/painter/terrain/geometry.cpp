/*
 * Supplies the vector, hex and line arithmetic that the terrain pictures are drawn with. Curve and
 * Rounded return evenly spaced points, and the functions that shift or widen a line build on that
 * spacing. Shifted is the core of these: Parallel, Wandering and Ribbon differ in the amount they
 * pass to it. Lines need at least two points, since positions along them are shares of the last
 * index.
 */
#include "geometry.h"

#include "noise.h"

#include <QtMath>

#include <algorithm>

namespace Terrain {
namespace {

constexpr double kPointSpacing = 4;

double Along(const Line& p_line, qsizetype p_index)
{
    return double(p_index) / double(p_line.size() - 1);
}

} // namespace

double Ease(double p_from, double p_to, double p_value)
{
    // The two ends must differ but may be in falling order: Ease(10, 0, 5) is 0.5.
    const double share = (p_value - p_from) / (p_to - p_from);
    return share <= 0 ? 0 : share >= 1 ? 1 : share * share * (3 - 2 * share);
}

double Length(QPointF p_vector)
{
    return std::sqrt(QPointF::dotProduct(p_vector, p_vector));
}

QPointF Direction(QPointF p_vector)
{
    // The floor turns a zero vector into zero instead of dividing by zero.
    return p_vector / std::max(Length(p_vector), 1e-9);
}

// 0 degrees points east and 90 south, because y grows downwards.
QPointF Heading(double p_degrees)
{
    return {std::cos(qDegreesToRadians(p_degrees)), std::sin(qDegreesToRadians(p_degrees))};
}

double DegreesOf(QPointF p_vector)
{
    return qRadiansToDegrees(std::atan2(p_vector.y(), p_vector.x()));
}

QPointF RightOf(QPointF p_vector)
{
    // East (1, 0) gives south (0, 1), which is the right-hand side on the screen.
    return {-p_vector.y(), p_vector.x()};
}

QPointF Corner(int p_side)
{
    // Side 0 starts at -120 degrees, which is (-64, -111), and side 1 at (64, -111). Angles
    // repeat, so side 6 lands on side 0 without wrapping. Height has its own factor because 222 is
    // rounded.
    const QPointF heading = Heading(60 * p_side - 120);
    return {heading.x() * kRadius, heading.y() * kHeight / std::sqrt(3.0)};
}

QPointF Midpoint(int p_side)
{
    return (Corner(p_side) + Corner(p_side + 1)) / 2;
}

QPointF Inward(int p_side)
{
    return Heading(60 * p_side + 90);
}

double Depth(QPointF p_point)
{
    // The hex is symmetric, so one quadrant is enough. The larger term belongs to the nearer edge,
    // flat or slanted: the centre is 111 deep and the middle of the north side 0.
    const double x = std::abs(p_point.x());
    const double y = std::abs(p_point.y());
    return kHeight / 2.0 - std::max(y, (std::sqrt(3.0) * x + y) / 2);
}

double Distance(QPointF p_point, const Line& p_line)
{
    // Measures to the line's points, not the stretches between them, so it is only as fine as
    // their spacing. The start value caps the answer at 256, which is also what an empty line
    // gives.
    double nearest = kWidth * kWidth;
    for (const QPointF& point : p_line)
        nearest = std::min(nearest, QPointF::dotProduct(point - p_point, point - p_point));
    return std::sqrt(nearest);
}

Line Curve(QPointF p_from, QPointF p_fromHandle, QPointF p_toHandle, QPointF p_to)
{
    constexpr int kSteps = 40;
    Line line;
    for (int step = 0; step <= kSteps; ++step) {
        const double t = double(step) / kSteps;
        const double s = 1 - t;
        line << s * s * s * p_from + 3 * s * s * t * p_fromHandle + 3 * s * t * t * p_toHandle + t * t * t * p_to;
    }
    // Equal steps of t are not equal distances, so the samples are spaced anew.
    return Resampled(line, kPointSpacing);
}

// Each pass cuts the corners by replacing a stretch with its quarter points: 0 to 8 becomes 2 and
// 6. An open line gets its two ends back; a closed one repeats its new first point.
Line Rounded(Line p_line)
{
    for (int pass = 0; pass < 3; ++pass) {
        Line cut;
        for (qsizetype index = 1; index < p_line.size(); ++index)
            cut << (3 * p_line[index - 1] + p_line[index]) / 4 << (p_line[index - 1] + 3 * p_line[index]) / 4;
        p_line = p_line.isClosed() ? cut << QPointF(cut.first()) : Line{p_line.first()} << cut << p_line.last();
    }
    return Resampled(p_line, kPointSpacing);
}

Line Resampled(const Line& p_line, double p_step)
{
    std::vector<double> reached{0};
    for (qsizetype index = 1; index < p_line.size(); ++index)
        reached.push_back(reached.back() + Length(p_line[index] - p_line[index - 1]));

    // The step is adjusted until a whole number fits: length 10 with step 4 gives 3 steps of 3.33.
    // At least one step remains, so both ends are kept exactly.
    const int steps = std::max(1, qRound(reached.back() / p_step));
    Line line{p_line.first()};
    for (int step = 1, next = 1; step < steps; ++step) {
        const double goal = reached.back() * step / steps;
        // The goal is always short of the full length, so next stays in range. The stretch found
        // ends at or beyond the goal and starts before it, so its length is never zero, even with
        // repeated points.
        while (reached[next] < goal)
            ++next;
        const double share = (goal - reached[next - 1]) / (reached[next] - reached[next - 1]);
        line << p_line[next - 1] + (p_line[next] - p_line[next - 1]) * share;
    }
    return line << p_line.last();
}

QPointF Tangent(const Line& p_line, qsizetype p_index)
{
    const qsizetype last = p_line.size() - 1;
    // On a closed line the first and last points coincide, so the seam takes its direction from
    // the neighbours on either side of it.
    if ((p_index == 0 || p_index == last) && p_line.isClosed())
        return Direction(p_line[1] - p_line[last - 1]);
    return Direction(p_line[std::min(p_index + 1, last)] - p_line[std::max<qsizetype>(p_index - 1, 0)]);
}

Line Shifted(const Line& p_line, const std::function<double(double)>& p_amount)
{
    Line line;
    line.reserve(p_line.size());
    for (qsizetype index = 0; index < p_line.size(); ++index)
        line << p_line[index] + RightOf(Tangent(p_line, index)) * p_amount(Along(p_line, index));
    return line;
}

Line Parallel(const Line& p_line, double p_distance)
{
    const Line shifted = Shifted(p_line, [=](double) { return p_distance; });
    Line line{shifted.first()};
    // On the inside of a tight bend, shifted points fall too close to the original. For a distance
    // of 10, those within 9.85 are dropped; the two ends are kept regardless.
    for (qsizetype index = 1; index < shifted.size() - 1; ++index)
        if (Distance(shifted[index], p_line) > 0.985 * std::abs(p_distance))
            line << shifted[index];
    return line << shifted.last();
}

Line Wandering(const Line& p_line, double p_reach, double p_size, uint32_t p_seed, int p_octaves)
{
    constexpr double kCalmLength = 44;
    // The length is estimated from the number of points, so the line must be spaced as Curve and
    // Rounded leave it.
    const double length = double(p_line.size()) * kPointSpacing;
    return Shifted(p_line, [&](double p_along) {
        // Nothing moves within 8 pixels of an end, and full freedom comes 44 pixels in. A line
        // shorter than 88 never quite reaches it.
        const double freedom = Ease(2 * kPointSpacing, kCalmLength, std::min(p_along, 1 - p_along) * length);
        return freedom * p_reach * Noise({p_along * length, 0}, p_size, p_seed, p_octaves);
    });
}

Line Extended(Line p_line, double p_distance)
{
    // Each end gains a single point, so the line is no longer evenly spaced.
    p_line.prepend(p_line.first() - Tangent(p_line, 0) * p_distance);
    return p_line << p_line.last() + Tangent(p_line, p_line.size() - 1) * p_distance;
}

QPolygonF Ribbon(const Line& p_line, const std::function<double(double)>& p_width)
{
    Line back = Shifted(p_line, [&](double p_along) { return -p_width(p_along) / 2; });
    // The left edge runs backwards so that the outline goes down one side and returns along the
    // other; otherwise it would cross itself.
    std::reverse(back.begin(), back.end());
    return Shifted(p_line, [&](double p_along) { return p_width(p_along) / 2; }) << back;
}

QPolygonF Ribbon(const Line& p_line, double p_width)
{
    return Ribbon(p_line, [=](double) { return p_width; });
}

QPolygonF Blob(QPointF p_centre, QSizeF p_radii, double p_roughness, uint32_t p_seed)
{
    // Large blobs get 72 points and small ones 24.
    const int step = p_radii.width() > 30 ? 5 : 15;
    QPolygonF outline;
    for (int degrees = 0; degrees < 360; degrees += step) {
        const QPointF heading = Heading(degrees);
        // Noise is sampled around a circle, so the outline meets itself without a jump at 360
        // degrees.
        const double reach = 1 + p_roughness * Noise(heading, 0.6, p_seed, 2);
        outline << p_centre + reach * QPointF(heading.x() * p_radii.width(), heading.y() * p_radii.height());
    }
    return outline;
}

} // namespace Terrain
