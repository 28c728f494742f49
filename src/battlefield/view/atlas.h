#pragma once

#include "engine/vec2.h"

#include <QElapsedTimer>
#include <QImage>

#include <array>
#include <functional>
#include <future>
#include <vector>

// Where one rendition of a sprite lies in the atlas.
struct Region {
    Vec2 At(float p_across, float p_down) const { return corner + Vec2{texels.x * p_across, texels.y * p_down}; }

    Vec2 corner;
    Vec2 texels; // Zero for a picture that could not be read.
    float nominal = 0;
    int generation = 0;
};

// Something that can be painted at any size. It is painted near each size at which it is shown, rather than shrunk
// from one large picture: small figures stay sharp, and nothing shimmers or bleeds.
struct Sprite {
    static constexpr int kRenditions = 14;
    static constexpr int kLargestNominal = 512;

    std::function<QImage(int p_nominal)> paint;
    int largest = kLargestNominal;
    std::array<Region, kRenditions> renditions{};
};

// Packs the sprites in use into one texture, so that the board is drawn in a couple of calls.
class Atlas {
public:
    static constexpr int kSide = 4096;

    struct Upload {
        QPoint place;
        QImage image;
    };

    // Which of a sprite's renditions is painted for a size on screen.
    static int RenditionFor(float p_pixels, int p_largest);

    void BeginFrame();
    // Null when there is nothing to draw.
    const Region* Place(Sprite& p_sprite, float p_pixels);
    // Has a sprite that is soon to be shown painted on another thread, so that the frame that shows it does not wait.
    // It is the very picture that Place would paint.
    void PaintAhead(Sprite& p_sprite, float p_pixels);

    // Some sprite made do with another size, so that a zoom does not stall. The next frames catch up.
    bool IsBehind() const { return _isBehind; }
    // How often some sprite has made do with another size.
    int StandIns() const { return _standIns; }
    // Every region of an earlier generation is gone.
    int Generation() const { return _generation; }
    bool IsFull() const { return _isFull; }
    void Clear();
    std::vector<Upload> TakeUploads() { return std::exchange(_uploads, {}); }

private:
    struct Shelf {
        int top;
        int height;
        int used;
    };
    struct Ahead {
        Sprite* sprite;
        int rendition;
        std::future<QImage> image;
    };

    const Region* Nearest(const Sprite& p_sprite, int p_rendition) const;
    std::vector<Ahead>::iterator FindAhead(const Sprite& p_sprite, int p_rendition);
    void Paint(Sprite& p_sprite, int p_rendition, QImage p_image);
    std::optional<QPoint> Allocate(QSize p_size);

    std::vector<Shelf> _shelves;
    std::vector<Upload> _uploads;
    std::vector<Ahead> _ahead;
    QElapsedTimer _frameTime;
    int _generation = 1;
    int _standIns = 0;
    bool _isBehind = false;
    bool _isFull = false;
};
