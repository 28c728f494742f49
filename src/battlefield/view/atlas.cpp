/*
 * Paints sprites at a fixed ladder of sizes and packs the pictures into one square texture. Place
 * picks a rendition and, if its region is stale, takes the picture painted ahead, paints it on the
 * spot, or lends another size once the frame's painting time is spent. New pictures wait in
 * _uploads until TakeUploads. BeginFrame must come before Place, since it starts the clock that
 * Place reads.
 */
#include "battlefield/view/atlas.h"

namespace {
constexpr int kNominals[Sprite::kRenditions] = {6, 8, 11, 16, 22, 32, 45, 64, 90, 128, 180, 256, 360, 512};
constexpr int kPaintingBudgetMs = 5;
constexpr int kShelfStep = 8;
constexpr size_t kMostAhead = 64;

QImage Render(const std::function<QImage(int)>& p_paint, int p_rendition)
{
    return p_paint(kNominals[p_rendition]).convertToFormat(QImage::Format_RGBA8888_Premultiplied);
}
} // namespace

// Climbs to the first nominal that covers p_pixels or reaches p_largest. For 50 pixels that is
// rendition 7, of 64, but with a p_largest of 32 it is rendition 5. A p_largest above 512 could
// run past the table.
int Atlas::RenditionFor(float p_pixels, int p_largest)
{
    int rendition = 0;
    while (float(kNominals[rendition]) < p_pixels && kNominals[rendition] < p_largest)
        ++rendition;
    return rendition;
}

// What was painted ahead goes into the atlas as soon as it is done, and so is there when it is first shown.
void Atlas::BeginFrame()
{
    _frameTime.start();
    _isBehind = false;
    std::erase_if(_ahead, [this](Ahead& p_ahead) {
        if (_isFull || p_ahead.image.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return false;
        if (p_ahead.sprite->renditions[p_ahead.rendition].generation != _generation)
            Paint(*p_ahead.sprite, p_ahead.rendition, p_ahead.image.get());
        return true;
    });
}

void Atlas::Clear()
{
    // No sprite is visited: its regions keep the old number, and so count as stale.
    ++_generation;
    _shelves.clear();
    _uploads.clear();
    // Dropping a future from std::async waits for its thread, so this can block while pictures are
    // being painted.
    _ahead.clear();
    _isFull = false;
}

const Region* Atlas::Place(Sprite& p_sprite, float p_pixels)
{
    const int rendition = RenditionFor(p_pixels, p_sprite.largest);
    const Region* region = &p_sprite.renditions[rendition];
    if (region->generation != _generation) {
        const auto ahead = FindAhead(p_sprite, rendition);
        const bool isReady =
            ahead != _ahead.end() && ahead->image.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        // Without any other size to lend, Nearest gives null and the sprite is painted even though
        // the budget is spent.
        const Region* standIn =
            !isReady && _frameTime.hasExpired(kPaintingBudgetMs) ? Nearest(p_sprite, rendition) : nullptr;
        if (standIn) {
            region = standIn;
        } else if (!_isFull) {
            // For a picture still being painted ahead, get() waits rather than painting it twice.
            QImage image = ahead != _ahead.end() ? ahead->image.get() : Render(p_sprite.paint, rendition);
            if (ahead != _ahead.end())
                _ahead.erase(ahead);
            Paint(p_sprite, rendition, std::move(image));
        }
        _isBehind |= standIn != nullptr;
        _standIns += standIn != nullptr;
    }
    return region->generation == _generation && region->texels.x > 0 ? region : nullptr;
}

void Atlas::PaintAhead(Sprite& p_sprite, float p_pixels)
{
    const int rendition = RenditionFor(p_pixels, p_sprite.largest);
    if (p_sprite.renditions[rendition].generation == _generation || FindAhead(p_sprite, rendition) != _ahead.end())
        return;
    if (_ahead.size() >= kMostAhead)
        return;
    // The thread works on its own copy of paint. The entry keeps the sprite's address, so the
    // sprite must not move or die before the entry is erased.
    _ahead.push_back({&p_sprite, rendition, std::async(std::launch::async, [paint = p_sprite.paint, rendition] {
                          return Render(paint, rendition);
                      })});
}

std::vector<Atlas::Ahead>::iterator Atlas::FindAhead(const Sprite& p_sprite, int p_rendition)
{
    return std::ranges::find_if(
        _ahead, [&](const Ahead& p_ahead) { return p_ahead.sprite == &p_sprite && p_ahead.rendition == p_rendition; });
}

const Region* Atlas::Nearest(const Sprite& p_sprite, int p_rendition) const
{
    // The larger size goes first at each distance: for rendition 5 the order is 6, 4, 7, 3.
    for (int distance = 1; distance < Sprite::kRenditions; ++distance)
        for (const int other : {p_rendition + distance, p_rendition - distance})
            if (other >= 0 && other < Sprite::kRenditions && p_sprite.renditions[other].generation == _generation)
                return &p_sprite.renditions[other];
    return nullptr;
}

void Atlas::Paint(Sprite& p_sprite, int p_rendition, QImage p_image)
{
    Region& region = p_sprite.renditions[p_rendition];
    const QImage image = std::move(p_image);
    if (image.isNull() || image.width() > kSide / 2) {
        // Marked as current but without texels, so that Place gives null and does not paint it
        // again until Clear.
        region = {.corner = {}, .texels = {}, .generation = _generation};
        return;
    }
    // A clear margin gives every edge a soft pixel, and keeps the neighbours out.
    QImage padded = image.copy(image.rect().adjusted(-1, -1, 1, 1));
    const std::optional<QPoint> place = Allocate(padded.size());
    _isFull = !place;
    if (!place)
        return;
    region = {.corner = {float(place->x() + 1), float(place->y() + 1)},
              .texels = {float(image.width()), float(image.height())},
              .nominal = float(kNominals[p_rendition]),
              .generation = _generation};
    _uploads.push_back({*place, std::move(padded)});
}

std::optional<QPoint> Atlas::Allocate(QSize p_size)
{
    // Heights are rounded up to steps of 8 so that similar pictures share a shelf: 66 becomes 72.
    const int height = (p_size.height() + kShelfStep - 1) / kShelfStep * kShelfStep;
    for (Shelf& shelf : _shelves)
        if (shelf.height == height && shelf.used + p_size.width() <= kSide)
            return QPoint(std::exchange(shelf.used, shelf.used + p_size.width()), shelf.top);
    const int top = _shelves.empty() ? 0 : _shelves.back().top + _shelves.back().height;
    if (top + height > kSide)
        return std::nullopt;
    _shelves.push_back({top, height, p_size.width()});
    return QPoint(0, top);
}
