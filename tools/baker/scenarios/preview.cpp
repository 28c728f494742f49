/*
 * Paints a map into a JPEG. Jpeg first lays the tile pictures down in pixels, then switches the
 * painter to the sheet's own units, rows with y pointing north, for the territories and the
 * forces. Tile pictures are cached at two stages: as read from disk, which lasts as long as the
 * painter, and cut to a hex at the current width, which lasts for one map.
 */
#include "preview.h"

#include "draft.h"
#include "engine/built_in.h"
#include "engine/containers.h"
#include "engine/table.h"
#include "model/map.h"
#include "model/media_lookup.h"
#include "model/player.h"
#include "model/unit.h"
#include "tool_main.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace {

constexpr QSizeF kLargestPicture{1600, 1200};
constexpr QSize kOriginalSize{96, 83};
constexpr int kQuality = 85;
// Out of 255, so about a tenth: the terrain stays visible through the tint.
constexpr int kTintOpacity = 26;
constexpr QRgb kObjectiveColour = 0xe8c15a;

// In rows, like the points of the sheet.
constexpr double kHexRadius = 0.577;
constexpr double kFrontierWidth = 0.2;
constexpr double kCounterSize = 0.62;

// A hex's corners; side N lies between corners N and N + 1.
constexpr QPointF kCorners[] = {{-kHexRadius / 2, 0.5}, {kHexRadius / 2, 0.5},   {kHexRadius, 0},
                                {kHexRadius / 2, -0.5}, {-kHexRadius / 2, -0.5}, {-kHexRadius, 0}};

constexpr QLatin1StringView kScenarioKey{"Scenario"};
constexpr QLatin1StringView kCountersKey{"Counters"};

// "Nazi Germany 12, Poland 9": the ground counters drawn, by country, in the order first met.
QString CountersOf(const Map& p_map)
{
    // Only ground units are counted, as only they are drawn; planes appear in neither.
    OrderedMap<QString, int> counters;
    for (const auto& tile : p_map.TilesTable)
        if (tile->GroundUnit)
            ++counters[tile->GroundUnit->OwnerName];
    QStringList parts;
    for (const auto& [country, count] : counters)
        parts << country + u' ' + QString::number(count);
    return parts.join(", ");
}

QPointF Middle(const Tile& p_tile)
{
    return CentreOf({p_tile.PosX, p_tile.PosY});
}

} // namespace

PreviewPainter::PreviewPainter(const AssetFolders& p_folders)
{
    for (const Table::Row& row : Table::Read(p_folders.Source("tables/countries.txt")))
        _colours.insert(row.Text("Name"), QColor(row.Text("Colour")));
}

// Returns a reference into _hexes, to be used before the next call, which may insert and move the
// entries.
const QImage& PreviewPainter::PictureOf(const Tile& p_tile, int p_width)
{
    // The index operator adds a null image for a new key, so null means not yet drawn.
    QImage& hex = _hexes[{p_tile.Name, p_tile.Season}];
    if (!hex.isNull())
        return hex;

    const QString path = BuiltIn::FindPicture(StaticClass::GetTileSprite(p_tile, 1));
    // Keyed by path, so tiles that share a picture file read it only once.
    QImage& original = _originals[path];
    if (original.isNull()) {
        QImageReader reader(path);
        reader.setScaledSize(kOriginalSize);
        original = reader.read();
    }
    const QImage scaled = original.scaledToWidth(p_width, Qt::SmoothTransformation);
    hex = QImage(scaled.size(), QImage::Format_ARGB32_Premultiplied);
    // The corners outside the hex must stay transparent, or they would cover the neighbouring
    // hexes.
    hex.fill(Qt::transparent);

    QPolygonF outline;
    // Scales from rows to pixels about the middle: at a width of 40, the corner at 0.577 lands 20
    // pixels from the centre. The outline is symmetrical, so y needs no flip.
    for (const QPointF corner : kCorners)
        outline << QRectF(hex.rect()).center() + corner * p_width / (2 * kHexRadius);
    QPainter painter(&hex);
    // The outline is painted with the picture too, so the rim of the hex shows terrain and not a
    // line.
    painter.setPen(QPen(scaled, 1));
    painter.setBrush(scaled);
    painter.drawPolygon(outline);
    return hex;
}

void PreviewPainter::DrawTerritory(QPainter& o_painter, const Draft& p_draft, const Map& p_map) const
{
    for (const auto& tile : p_map.TilesTable) {
        const HexCell cell{tile->PosX, tile->PosY};
        const Side* owner = p_draft.At(cell).territory;
        if (!owner)
            continue;
        QColor colour = _colours.value(owner->player->Country);
        QPointF corners[TilePieces::kEdgeCount];
        std::ranges::transform(kCorners, corners, [centre = CentreOf(cell)](QPointF p_to) { return centre + p_to; });

        for (int side = 0; side < TilePieces::kEdgeCount; ++side) {
            const HexCell beside = Across(cell, side);
            const Side* neighbour = p_draft.Contains(beside) ? p_draft.At(beside).territory : nullptr;
            // A frontier is drawn only between two owners, not towards unowned land or the edge of
            // the map. Both hexes draw their common side, so the later one lies on top.
            if (neighbour && neighbour != owner) {
                o_painter.setPen(QPen(colour.darker(), kFrontierWidth, Qt::SolidLine, Qt::RoundCap));
                // The remainder closes the ring: side 5 runs from corner 5 back to corner 0.
                o_painter.drawLine(corners[side], corners[(side + 1) % TilePieces::kEdgeCount]);
            }
        }
        // Set only after the frontiers have taken their darker shade, so that those stay opaque.
        colour.setAlpha(kTintOpacity);
        o_painter.setPen(Qt::NoPen);
        o_painter.setBrush(colour);
        o_painter.drawConvexPolygon(corners, TilePieces::kEdgeCount);
    }
}

void PreviewPainter::DrawForces(QPainter& o_painter, const Map& p_map) const
{
    // Switched on only now, after the territories; the tint is thus laid without softened edges,
    // which would show as seams between hexes.
    o_painter.setRenderHint(QPainter::Antialiasing);
    for (const auto& tile : p_map.TilesTable) {
        if (tile->PrimaryObjective) {
            o_painter.setPen(QPen(QColor(kObjectiveColour), kFrontierWidth));
            o_painter.setBrush(Qt::NoBrush);
            // A radius of 0.777 rows lies outside the hex's corners, so the ring clears the
            // counter within.
            o_painter.drawEllipse(Middle(*tile), kHexRadius + kFrontierWidth, kHexRadius + kFrontierWidth);
        }
        if (tile->GroundUnit) {
            QRectF counter(0, 0, kCounterSize, kCounterSize);
            counter.moveCenter(Middle(*tile));
            o_painter.setPen(QPen(Qt::white, kFrontierWidth / 4));
            // The owner's name serves as a country here, which works because Draft gives a player
            // the same text for both.
            o_painter.setBrush(_colours.value(tile->GroundUnit->OwnerName));
            o_painter.drawRect(counter);
        }
    }
}

QByteArray PreviewPainter::Jpeg(const Draft& p_draft, const Map& p_map)
{
    // The ragged outer half of the rim's hexes is cut off.
    const QSizeF sheet(CentreOf({p_map.SizeX - 1, 0}).x(), p_map.SizeY - 1);
    // A map of 101 by 81 has a sheet of 86.4 by 80 rows; the height limits it to a scale of 15,
    // giving 1296 by 1200 pixels.
    const QSizeF size = sheet.scaled(kLargestPicture, Qt::KeepAspectRatio);
    const double scale = size.width() / sheet.width();
    // Flips y, so that row 0 lies at the bottom of the picture.
    const QTransform toPicture(scale, 0, 0, -scale, 0, size.height());

    QImage picture(size.toSize(), QImage::Format_RGB32);
    picture.fill(Qt::gray);
    QPainter painter(&picture);
    // The cut hexes have the width of the previous map and would not fit this one.
    _hexes.clear();
    for (const auto& tile : p_map.TilesTable) {
        // Two pixels wider than the hex, so that rounding leaves no gaps: at a scale of 15, 17
        // becomes 19.
        const QImage& hex = PictureOf(*tile, int(2 * kHexRadius * scale) + 2);
        painter.drawImage(toPicture.map(Middle(*tile)).toPoint() - hex.rect().center(), hex);
    }
    // Only after the tiles, which are already in pixels and would be scaled a second time.
    painter.setTransform(toPicture);
    DrawTerritory(painter, p_draft, p_map);
    DrawForces(painter, p_map);
    painter.end();
    // What the picture shows, written into it so that a test can tell whose picture it is.
    picture.setText(kScenarioKey, p_map.ScenarioName);
    picture.setText(kCountersKey, CountersOf(p_map));

    QBuffer file;
    picture.save(&file, "JPEG", kQuality);
    return file.data();
}
