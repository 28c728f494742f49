#pragma once

#include "battlefield/camera/lens.h"
#include "battlefield/view/board_style.h"
#include "battlefield/view/sprites.h"

#include <algorithm>
#include <functional>
#include <span>

struct Mesh;

struct Pose {
    float degrees = 0; // anticlockwise
    bool isMirrored = false;
};

struct CanvasVertex {
    Vec2 place; // In world units: the graphics card puts it on the screen.
    Vec2 texture;
    Color colour; // premultiplied

    bool operator==(const CanvasVertex&) const = default;
};

// Triangles kept from one frame to the next, for what changes far less often than the camera moves.
struct KeptTriangles {
    std::vector<CanvasVertex> vertices;
    std::vector<uint32_t> indices;
    // New at every filling, so that the graphics card is handed them again.
    uint64_t serial = 0;
    // What they were made for: the atlas's generation, and a zoom or a size of pictures.
    int generation = 0;
    float fit = -1;
    // Something in them has changed.
    bool isDue = true;
};

// One frame of the board as triangles, gathered back to front. Places and sizes are in world units.
class Canvas {
public:
    enum class Mode { Opaque, Blended, Backdrop };

    using Vertex = CanvasVertex;
    // The indices from firstIndex up to the next batch's, or all of the kept triangles.
    struct Batch {
        Mode mode;
        size_t firstIndex;
        const KeptTriangles* kept = nullptr;
        float opacity = 1; // Over the kept triangles' own
    };

    void Begin(const Lens& p_lens, float p_pixelRatio);
    void SetMode(Mode p_mode);
    // From world units to the window's pixels, y down.
    Vec2 Origin() const { return _origin; }
    float Scale() const { return _scale; }

    // Unless they are up to date for p_fit, what p_draw draws goes into o_kept instead of this frame. Where some
    // picture stands in for another, or does not fit into the atlas, they are made again at the next frame.
    void Keep(KeptTriangles& o_kept, float p_fit, const std::function<void()>& p_draw);
    bool IsUpToDate(const KeptTriangles& p_kept, float p_fit) const
    {
        return !p_kept.isDue && p_kept.generation == atlas.Generation() && p_kept.fit == p_fit;
    }
    void Draw(const KeptTriangles& p_kept, Mode p_mode, float p_opacity = 1);

    // What is drawn from here on changes while the board is otherwise at rest, such as the blink and the clouds. What
    // came before may then be kept as it stands on the screen, and only this part drawn again over it.
    void BeginLively();
    // The first batch and vertex of that part; without it, all of the frame.
    size_t LivelyBatch() const { return _livelyBatch; }
    size_t LivelyVertex() const { return _livelyVertex; }

    const Lens& View() const { return _lens; }
    // A length on screen as world units, and the other way round.
    float Units(float p_pixels) const { return p_pixels / _scale; }
    float Pixels(float p_units) const { return p_units * _scale; }
    // On the device's own pixels, which the atlas paints.
    float Texels(float p_units) const { return p_units * _texelsPerUnit; }

    void Draw(Sprite& p_sprite, Vec2 p_centre, float p_size, Color p_tint = Ink::kWhite, Pose p_pose = {});
    void Draw(Shape p_shape, Vec2 p_centre, float p_size, Color p_tint, Pose p_pose = {});
    // For what may come into view within a few frames.
    void PaintAhead(Sprite& p_sprite, float p_size) { atlas.PaintAhead(p_sprite, p_size * _texelsPerUnit); }
    // An empty picture or text draws nothing.
    void Picture(const QString& p_picture, Vec2 p_centre, float p_size, Color p_tint = Ink::kWhite);
    void Text(const QString& p_text, Lettering p_lettering, Vec2 p_centre, float p_size, Color p_colour);
    void Hexagon(Sprite& p_sprite, Vec2 p_centre, Color p_tint);
    void Hexagon(Shape p_shape, Vec2 p_centre, Color p_tint) { Hexagon(sprites.Of(p_shape), p_centre, p_tint); }
    void Rectangle(Vec2 p_centre, Vec2 p_extent, Color p_colour);
    // With round ends.
    void Line(std::span<const Vec2> p_points, float p_width, Color p_colour);
    void Line(Vec2 p_from, Vec2 p_to, float p_width, Color p_colour);
    // A mesh laid flat on the board, its X-Z plane on the map's. Across it, from v 0 to v 1, it is a band this wide
    // (before scaling), whose two edges get a soft pixel.
    void Band(const Mesh& p_mesh, Vec2 p_centre, float p_scale, float p_width, Color p_colour);
    // The one picture that has a texture to itself. It is uploaded whenever it is another than before.
    void Backdrop(const QImage& p_image, Vec2 p_bottomLeft, Vec2 p_extent, float p_opacity);

    // Whatever moves asks for the next frame. The board is otherwise not drawn again until something changes.
    void KeepAnimating() { _isAnimating = true; }
    bool IsAnimating() const { return _isAnimating || atlas.IsBehind(); }
    // What only drifts slowly, such as the blink and the clouds, asks for a frame by the time that it looks otherwise:
    // a board at rest then costs only the frames that show something new.
    void KeepDrifting(double p_seconds) { _driftSeconds = std::min(_driftSeconds, p_seconds); }
    bool IsDrifting() const { return _driftSeconds < kNoDrift; }
    double DriftSeconds() const { return _driftSeconds; }

    Sprites sprites;
    Atlas atlas;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Batch> batches;
    QImage backdrop;

private:
    // Inline: a screen of hexes makes tens of thousands.
    void AddVertex(Vec2 p_world, Vec2 p_texel, Color p_premultiplied)
    {
        vertices.push_back({p_world, p_texel / Atlas::kSide, p_premultiplied});
    }
    void CloseFan(int p_corners);

    Lens _lens;
    Mode _mode = Mode::Opaque;
    Vec2 _origin;
    float _scale = 1;
    float _texelsPerUnit = 1;
    bool _isAnimating = false;
    static constexpr double kNoDrift = 1e9;
    double _driftSeconds = kNoDrift;
    size_t _livelyBatch = 0;
    size_t _livelyVertex = 0;
};
