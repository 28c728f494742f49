/*
 * Collects a frame's triangles in vertices, indices and batches, placed in board units and
 * textured from the atlas. Begin comes first, as it sets the scales and empties the lists. The
 * drawing calls ask the atlas for a region of fitting size, append corners and join them by index;
 * without a region they add nothing. Keep sends the same calls into lists that outlast the frame,
 * which a later Draw refers to by address.
 */
#include "battlefield/view/canvas.h"

#include "battlefield/view/hex_meshes.h"

#include <QtMath>

namespace {
constexpr Vec2 kQuadCorners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
constexpr float kSolidPixels = 8;
// A join sharper than this is blunted, or its point would shoot far out.
constexpr float kLongestMitre = 1.6f;

// Brings a tint into the premultiplied form that the atlas pictures have: a channel of 200 at
// alpha 128 becomes 100.
Color Premultiplied(Color p_colour)
{
    if (p_colour.a == 255)
        return p_colour;
    const auto scaled = [&p_colour](int p_channel) { return uint8_t(p_channel * p_colour.a / 255); };
    return {scaled(p_colour.r), scaled(p_colour.g), scaled(p_colour.b), p_colour.a};
}

Vec2 Direction(Vec2 p_vector)
{
    const float length = p_vector.Length();
    // Two equal points have no direction; a fixed one avoids a division by zero.
    return length > 0 ? p_vector / length : Vec2{1, 0};
}

Vec2 LeftOf(Vec2 p_direction)
{
    return {-p_direction.y, p_direction.x};
}
} // namespace

void Canvas::Begin(const Lens& p_lens, float p_pixelRatio)
{
    _lens = p_lens;
    _scale = p_lens.PixelsPerUnit();
    _texelsPerUnit = _scale * p_pixelRatio;
    // Panning by whole pixels keeps fine lines from pulsing.
    const Vec2 origin = p_lens.ToPixel({}) * p_pixelRatio;
    // Rounded in device pixels and then scaled back: at a ratio of 2, 10.3 becomes 20.6, then 21,
    // and ends as 10.5.
    _origin = Vec2{std::round(origin.x), std::round(origin.y)} / p_pixelRatio;
    _isAnimating = false;
    _driftSeconds = kNoDrift;
    _livelyBatch = 0;
    _livelyVertex = 0;
    _mode = Mode::Opaque;
    vertices.clear();
    indices.clear();
    batches.clear();
    atlas.BeginFrame();
}

void Canvas::SetMode(Mode p_mode)
{
    _mode = p_mode;
    // A batch records the index at which it starts, so the mode has to be set before its triangles
    // are added.
    batches.push_back({p_mode, indices.size()});
}

// The kept triangles are drawn as a frame of their own, in their own lists.
void Canvas::Keep(KeptTriangles& o_kept, float p_fit, const std::function<void()>& p_draw)
{
    static uint64_t serials = 0;
    if (IsUpToDate(o_kept, p_fit))
        return;
    const size_t firstBatch = batches.size();
    const Mode mode = _mode;
    const int standIns = atlas.StandIns();
    // While p_draw runs, the frame's own triangles rest in o_kept and the members collect the kept
    // ones. The second pair of swaps puts both back.
    std::swap(vertices, o_kept.vertices);
    std::swap(indices, o_kept.indices);
    vertices.clear();
    indices.clear();
    p_draw();
    std::swap(vertices, o_kept.vertices);
    std::swap(indices, o_kept.indices);
    o_kept.serial = ++serials;
    o_kept.generation = atlas.Generation();
    o_kept.fit = p_fit;
    o_kept.isDue = atlas.StandIns() != standIns || atlas.IsFull();
    // Batches opened by p_draw count indices in the kept list and would be wrong in the frame's
    // own.
    batches.resize(firstBatch);
    _mode = mode;
}

void Canvas::Draw(const KeptTriangles& p_kept, Mode p_mode, float p_opacity)
{
    if (p_kept.indices.empty() || p_opacity <= 0)
        return;
    // The batch holds the address of p_kept, which must stay valid until the frame is drawn. The
    // new batch after it keeps later triangles apart from this one.
    batches.push_back({p_mode, indices.size(), &p_kept, p_opacity});
    SetMode(_mode);
}

void Canvas::BeginLively()
{
    // Opens a batch here so that none straddles the border between still and lively.
    SetMode(_mode);
    _livelyBatch = batches.size() - 1;
    _livelyVertex = vertices.size();
}

// Joins the last p_corners vertices into triangles that share the first of them: four corners give
// 0 1 2 and 0 2 3. They must have been added in order round a convex outline.
void Canvas::CloseFan(int p_corners)
{
    const uint32_t first = uint32_t(vertices.size()) - p_corners;
    size_t at = indices.size();
    indices.resize(at + 3 * size_t(p_corners - 2));
    for (uint32_t corner = first + 2; corner < vertices.size(); ++corner) {
        indices[at++] = first;
        indices[at++] = corner - 1;
        indices[at++] = corner;
    }
}

void Canvas::Draw(Sprite& p_sprite, Vec2 p_centre, float p_size, Color p_tint, Pose p_pose)
{
    const Region* region = p_tint.a > 0 && p_size > 0 ? atlas.Place(p_sprite, p_size * _texelsPerUnit) : nullptr;
    if (!region)
        return;
    const float radians = qDegreesToRadians(p_pose.degrees);
    // The step on the board for one texel to the right. It is p_size that spans the nominal size,
    // not the picture: one 128 texels wide at a nominal of 64 comes out about twice p_size wide.
    const Vec2 right =
        (radians == 0 ? Vec2{1, 0} : Vec2{std::cos(radians), std::sin(radians)}) * (p_size / region->nominal);
    const Vec2 up = LeftOf(right);
    // Takes in half a texel of the clear margin on each side, which softens the edges when the
    // sprite is turned.
    const Vec2 padded = region->texels + Vec2{1, 1};
    const Color colour = Premultiplied(p_tint);
    for (const Vec2 corner : kQuadCorners) {
        const Vec2 offset{(corner.x - 0.5f) * padded.x, (corner.y - 0.5f) * padded.y};
        // Texture rows run downwards and the board's y upwards, hence the minus.
        AddVertex(p_centre + right * (p_pose.isMirrored ? -offset.x : offset.x) - up * offset.y,
                  region->At(0.5f, 0.5f) + offset, colour);
    }
    CloseFan(4);
}

void Canvas::Draw(Shape p_shape, Vec2 p_centre, float p_size, Color p_tint, Pose p_pose)
{
    Draw(sprites.Of(p_shape), p_centre, p_size, p_tint, p_pose);
}

void Canvas::Picture(const QString& p_picture, Vec2 p_centre, float p_size, Color p_tint)
{
    if (!p_picture.isEmpty())
        Draw(sprites.Picture(p_picture), p_centre, p_size, p_tint);
}

void Canvas::Text(const QString& p_text, Lettering p_lettering, Vec2 p_centre, float p_size, Color p_colour)
{
    if (!p_text.isEmpty())
        Draw(sprites.Text(p_text, p_lettering), p_centre, p_size, p_colour);
}

// Half a texel inside the picture, so that the clear margin never shows as a seam.
void Canvas::Hexagon(Sprite& p_sprite, Vec2 p_centre, Color p_tint)
{
    const Region* region = atlas.Place(p_sprite, kHexWidth * _texelsPerUnit);
    if (!region)
        return;
    const Vec2 middle = region->At(0.5f, 0.5f);
    const Vec2 texelsPerUnit{(region->texels.x - 1) / kHexWidth, (region->texels.y - 1) / kRowPitch};
    const Color colour = Premultiplied(p_tint);
    for (const Vec2 corner : kHexCorners)
        AddVertex(p_centre + corner, middle + Vec2{corner.x * texelsPerUnit.x, -corner.y * texelsPerUnit.y}, colour);
    CloseFan(kHexSides);
}

void Canvas::Rectangle(Vec2 p_centre, Vec2 p_extent, Color p_colour)
{
    const Region* region = atlas.Place(sprites.Of(Shape::Solid), kSolidPixels);
    if (!region)
        return;
    // All corners read the same texel in the middle, so the colour is even at any extent.
    for (const Vec2 corner : kQuadCorners)
        AddVertex(p_centre + Vec2{(corner.x - 0.5f) * p_extent.x, (corner.y - 0.5f) * p_extent.y},
                  region->At(0.5f, 0.5f), Premultiplied(p_colour));
    CloseFan(4);
}

// A disc, cut in two and drawn out along the points: that gives soft edges and round ends from one strip.
void Canvas::Line(std::span<const Vec2> p_points, float p_width, Color p_colour)
{
    const Region* disc = p_points.size() < 2 ? nullptr : atlas.Place(sprites.Of(Shape::Disc), p_width * _texelsPerUnit);
    if (!disc)
        return;
    const float unitsPerTexel = p_width / disc->nominal;
    // One texel more than the disc's radius, to reach into the clear margin. A width of 0.5 at
    // nominal 32 gives 17 texels of 1/64, so 0.266 rather than 0.25.
    const float radiusTexels = disc->nominal / 2 + 1;
    const float radius = radiusTexels * unitsPerTexel;
    const Color colour = Premultiplied(p_colour);
    const uint32_t first = uint32_t(vertices.size());
    // A rung is a pair of vertices across the line. p_along picks the column of the disc: -1 for
    // its start, 0 for its middle, 1 for its end.
    const auto addRung = [&](Vec2 p_at, Vec2 p_left, float p_along) {
        for (const float side : {-1.0f, 1.0f})
            AddVertex(p_at + p_left * (side * radius), disc->At(0.5f, 0.5f) + Vec2{p_along, side} * radiusTexels,
                      colour);
    };

    Vec2 heading = Direction(p_points[1] - p_points[0]);
    addRung(p_points.front() - heading * radius, LeftOf(heading), -1);
    for (size_t i = 0; i < p_points.size(); ++i) {
        const Vec2 next = i + 1 < p_points.size() ? Direction(p_points[i + 1] - p_points[i]) : heading;
        // The sum of two unit vectors shrinks as the turn sharpens, and 2 / length is the stretch
        // that keeps the width even: 1 when straight, 1.41 at a right angle. Below a length of
        // 1.25 it is held at 1.6.
        const Vec2 both = std::exchange(heading, next) + next;
        addRung(p_points[i], LeftOf(Direction(both)) * (2 / std::max(both.Length(), 2 / kLongestMitre)), 0);
    }
    addRung(p_points.back() + heading * radius, LeftOf(heading), 1);

    // Each rung and the next make two triangles; the last rung starts none.
    for (uint32_t rung = first; rung + 2 < vertices.size(); rung += 2)
        indices.insert(indices.end(), {rung, rung + 1, rung + 2, rung + 1, rung + 3, rung + 2});
}

void Canvas::Line(Vec2 p_from, Vec2 p_to, float p_width, Color p_colour)
{
    Line(std::array{p_from, p_to}, p_width, p_colour);
}

void Canvas::Band(const Mesh& p_mesh, Vec2 p_centre, float p_scale, float p_width, Color p_colour)
{
    // p_width does not alter the shape, which comes from the mesh. It only picks the size of the
    // solid picture, and with it how soft the edges are.
    const float texels = p_width * p_scale * _texelsPerUnit;
    const Region* solid = p_colour.a > 0 && texels > 0 ? atlas.Place(sprites.Of(Shape::Solid), texels) : nullptr;
    if (!solid)
        return;
    const Vec2 middle = solid->At(0.5f, 0.5f);
    const float across = solid->texels.y + 1;
    const Color colour = Premultiplied(p_colour);
    const uint32_t first = uint32_t(vertices.size());
    for (size_t i = 0; i < p_mesh.vertices.size(); ++i) {
        const Vec3& point = p_mesh.vertices[i];
        AddVertex(p_centre + Vec2{point.x, point.z} * p_scale, middle + Vec2{0, (p_mesh.UVs[i].y - 0.5f) * across},
                  colour);
    }
    // The mesh counts from its own first vertex, so its indices are shifted past those already in
    // the list.
    for (const int index : p_mesh.triangles)
        indices.push_back(first + uint32_t(index));
}

void Canvas::Backdrop(const QImage& p_image, Vec2 p_bottomLeft, Vec2 p_extent, float p_opacity)
{
    // There is one backdrop for the frame, so a second call would replace the picture of the
    // first.
    backdrop = p_image;
    SetMode(Mode::Backdrop);
    for (const Vec2 corner : kQuadCorners)
        AddVertex(p_bottomLeft + Vec2{corner.x * p_extent.x, (1 - corner.y) * p_extent.y}, corner * Atlas::kSide,
                  Premultiplied(Faded(Ink::kWhite, p_opacity)));
    CloseFan(4);
    // The mode from before is not restored: what follows is blended until the next SetMode.
    SetMode(Mode::Blended);
}
