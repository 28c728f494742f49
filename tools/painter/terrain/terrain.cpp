/*
 * Draws the picture of each catalogue tile and writes it into the resources folder. PaintAll reads
 * the season palettes, then for each tile entry finds the painter that its row names, works out
 * the picture names, and hands every combination of variant, ice and ruin to Paint. Paint owns one
 * Canvas per picture, runs the painter on it, encodes the image and writes it. River mouths and
 * the blank tile take the same last step without a catalogue entry. PaintTerrain runs all this as
 * one pool task and passes any exception back to its caller.
 */
#include "terrain.h"

#include "looks.h"
#include "tile_catalogue.h"

#include <QBuffer>
#include <QThreadPool>
#include <future>

namespace Terrain {
namespace {

using Look = std::function<void(Canvas&)>;

// There are some two thousand grainy pictures, which as PNG would take many times the time and the space. Above 90
// the colours are kept at full resolution.
constexpr int kJpegQuality = 93;
// Variants are numbered from 1 to this number, and the number becomes part of the file name.
constexpr int kVariants = 3;

// The name is checked before the lookup because operator[] on a const QMap answers a missing key
// with an empty function, which would fail only later, when called, and without naming the row.
Look LookOf(const Table::Row& p_row)
{
    static const QMap<QString, Look> kLooks{
        {"plain", PaintPlain},
        {"thin forest", PaintThinForest},
        {"thick forest", PaintThickForest},
        {"jungle", PaintJungle},
        {"bocage", PaintBocage},
        {"marsh", PaintMarsh},
        {"hill", PaintHill},
        {"wooded hill", PaintWoodedHill},
        {"mountain", PaintMountain},
        {"dunes", PaintDunes},
        {"rocks", PaintRocks},
        {"sea", PaintSea},
        {"coast", PaintCoast},
        {"beach", PaintBeach},
        {"sands", PaintSands},
        {"harbour", PaintHarbour},
        {"small harbour", PaintSmallHarbour},
        {"convoy", PaintConvoy},
        {"anchorage", PaintAnchorage},
        {"ways", PaintWays},
        {"crossways", PaintCrossways},
        {"sea bridge", PaintSeaBridge},
        {"village", PaintVillage},
        {"town", PaintTown},
        {"city", PaintCity},
        {"airfield", PaintAirfield},
        {"factory", PaintFactory},
        {"refinery", PaintRefinery},
        {"muster", PaintMuster},
        {"trench", PaintTrench},
        {"trenches", PaintTrenches},
    };
    if (!kLooks.contains(p_row.Text("look")))
        p_row.Fail("there is no look " + p_row.Text("look"));
    return kLooks[p_row.Text("look")];
}

// Takes one season's column of the shared table. If a colour name appears twice, the later row
// wins.
Palette ReadPalette(const Table& p_table, const QString& p_column, TileSeason p_season)
{
    QMap<QString, QColor> colours;
    for (const Table::Row& row : p_table) {
        const QColor colour = QColor::fromString(row.Text(p_column));
        if (!colour.isValid())
            row.Fail(row.Text(p_column) + " is not a colour");
        colours[row.Text("colour")] = colour;
    }
    return {p_season, colours};
}

// From the name alone, so that a river keeps its bed when the season changes.
uint32_t SeedOf(const QString& p_name)
{
    return qChecksum(p_name.toUtf8());
}

// The overlay flag settles both format and extension. Overlays need transparency, which JPEG
// cannot hold, so they become PNG.
void Paint(const AssetFolders& p_folders, const QString& p_path, const Look& p_look, const Palette& p_palette,
           const Subject& p_subject)
{
    Canvas canvas(p_palette, p_subject);
    p_look(canvas);
    // The painter has to finish before the image it draws on is encoded.
    canvas.painter.end();
    QBuffer file;
    if (!(p_subject.overlay ? canvas.image.save(&file, "PNG") : canvas.image.save(&file, "JPEG", kJpegQuality)))
        throw Error(p_path + " could not be encoded.");
    p_folders.Write("resources/" + p_path + (p_subject.overlay ? ".png" : ".jpg"), file.data());
}

// Woods and bocage outside the desert get three names, the tile's own followed by 1, 2 or 3;
// anything else keeps its single name.
QStringList PictureNames(const TileEntry& p_entry)
{
    const QString& name = p_entry.name;
    const bool varies = name == TileType::kThinForest || name == TileType::kThickForest || name == TileType::kBocage;
    if (!varies || p_entry.season == Seasons::kDesert)
        return {name};
    QStringList names;
    for (int variant = 1; variant <= kVariants; ++variant)
        names << name + QString::number(variant);
    return names;
}

// Each name yields up to four pictures. A destroyable sea tile in winter gets all four, a
// destroyable summer tile two, and a plain indestructible one a single picture.
void PaintTile(const AssetFolders& p_folders, const TileEntry& p_entry, const Palette& p_palette)
{
    const Look look = LookOf(p_entry.row);
    const bool canFreeze = p_entry.season == Seasons::kWinter && p_entry.row.Text("type") == TileType::kSea;
    for (const QString& name : PictureNames(p_entry))
        for (const bool frozen : {false, true})
            for (const bool ruined : {false, true}) {
                if ((frozen && !canFreeze) || (ruined && !p_entry.IsDestroyable()))
                    continue;
                const QString path = p_entry.season + (frozen ? "/Frozen/" : "/") + name +
                                     (ruined ? TileNames::kDestroyedSuffix : QLatin1StringView());
                // The seed comes from the name with its variant number but without folder or
                // suffix, so variants differ while the frozen and ruined forms start from the same
                // random numbers as the intact one.
                Paint(p_folders, path, look, p_palette, {p_entry.Joins(), SeedOf(name), frozen, ruined});
            }
}

// Unsurveyed ground.
void PaintBlank(Canvas& p_canvas)
{
    p_canvas.Fill(Box({}, kWidth, kHeight), p_canvas.colour("paving"));
    // Each stroke crosses the horizontal middle at x and runs at 45 degrees. Starting a full width
    // out on either side lets the slanted lines reach the corners too.
    for (double x = -kWidth; x < kWidth; x += 24)
        p_canvas.Stroke({{x - kHeight, kHeight}, {x + kHeight, -kHeight}}, p_canvas.colour("ink", 0.25), 2);
}

void PaintAll(const AssetFolders& p_folders)
{
    const Table table = Table::Read(p_folders.Source("art/terrain/palettes.txt"));
    const std::map<QString, Palette> palettes{
        {Seasons::kSummer, ReadPalette(table, Seasons::kSummer, TileSeason::SUMMER)},
        {Seasons::kWinter, ReadPalette(table, Seasons::kWinter, TileSeason::WINTER)},
        {Seasons::kDesert, ReadPalette(table, Seasons::kDesert, TileSeason::DESERT)},
    };
    for (const TileEntry& entry : ReadTileCatalogue(p_folders))
        PaintTile(p_folders, entry, palettes.at(entry.season));
    // River mouths are overlays, one per season and side, and their file numbers count from 1
    // although sides count from 0.
    for (const auto& [season, palette] : palettes)
        for (int side = 0; side < TilePieces::kEdgeCount; ++side)
            Paint(p_folders, QString("%1/River mouth%2").arg(season).arg(side + 1),
                  [=](Canvas& p_canvas) { PaintRiverMouth(p_canvas, side); }, palette, {.overlay = true});
    Paint(p_folders, "Tile no graphics", PaintBlank, palettes.at(Seasons::kSummer), {});
}

} // namespace
} // namespace Terrain

void PaintTerrain(const AssetFolders& p_folders)
{
    // Off its pool, Qt shares every fill out among the pool's threads, which for pictures this small doubles the cost.
    std::packaged_task<void()> task([&] { Terrain::PaintAll(p_folders); });
    std::future<void> outcome = task.get_future();
    // The task cannot be copied, so the pool gets a lambda that refers to it. That is sound only
    // because this function stays until the pool is idle.
    QThreadPool::globalInstance()->start([&] { task(); });
    // Waiting on the future alone would not do: it becomes ready while the worker may still be
    // inside the task, which is destroyed when this function returns.
    QThreadPool::globalInstance()->waitForDone();
    // Rethrows here whatever PaintAll threw on the pool thread.
    outcome.get();
}
