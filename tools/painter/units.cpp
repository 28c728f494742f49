#include "units.h"

#include "unit_catalogue.h"

#include <QHash>

namespace {

struct NamedPicture {
    // Last part of the path below resources/Units/, less the extension. A slash makes a folder:
    // "Null/Tank" becomes Null/Tank.svg.
    const char* name;
    const char* silhouette;
};

constexpr NamedPicture kTransports[] = {
    {"Landing craft", "landing-craft"},
    {"Infantry Landing craft", "landing-craft-infantry"},
    {"Train", "train"},
    {"Droppable", "transport-plane"},
};

// For a mod's kinds that bring no picture.
constexpr NamedPicture kStandIns[] = {
    {"Null", "unknown"},
    {"Null/Null", "unknown"},
    {"Null/Ship", "cruiser-light"},
    {"Null/Fighter", "fighter-inline"},
    {"Null/CAS", "attack-plane"},
    {"Null/Bomber", "bomber-twin"},
    {"Null/AA", "flak-light"},
    {"Null/AT", "gun-anti-tank"},
    {"Null/Artillery", "gun-howitzer"},
    {"Null/Building", "depot"},
    {"Null/Infantry", "infantry"},
    {"Null/Tank", "tank-six-wheel"},
};

constexpr const char* kTones[] = {"Light", "Base", "Shade", "Trim"};
constexpr QLatin1StringView kBuildingFilter{"FilterBuilding"};

// What to replace in a silhouette's text, and with what, to make it one country's.
using Livery = std::vector<std::pair<QByteArray, QByteArray>>;

// The first row of each table holds the colours the silhouettes are drawn in, and a nation's Paint
// or Helmet names the row that replaces them. A nation adds five pairs, four tones and then the
// Outline; picking the first row gives pairs that change nothing.
QHash<QString, Livery> ReadLiveries(const AssetFolders& p_folders, const Table& p_nations)
{
    const Table paints = ReadUnitTable(p_folders, "paints.txt");
    const Table helmets = ReadUnitTable(p_folders, "helmets.txt");
    QHash<QString, Livery> liveries;
    for (const Table::Row& nation : p_nations) {
        const auto swap = [&](const Table& p_choices, const char* p_choice, const char* p_column) {
            // Looked up before begin() is read: an empty table fails here, as no row can match.
            const Table::Row& chosen = ReferredRow(p_choices, nation, p_choice);
            liveries[nation.Text("Country")].emplace_back(p_choices.begin()->Text(p_column).toUtf8(),
                                                          chosen.Text(p_column).toUtf8());
        };
        for (const char* tone : kTones)
            swap(paints, "Paint", tone);
        swap(helmets, "Helmet", "Outline");
    }
    return liveries;
}

QString SilhouettePath(const AssetFolders& p_folders, const QString& p_silhouette)
{
    return p_folders.Source("art/units/" + p_silhouette + ".svg");
}

void Paint(const AssetFolders& p_folders, const QString& p_picture, const QString& p_silhouette,
           const Livery& p_livery = {})
{
    QByteArray svg = Files::Read(SilhouettePath(p_folders, p_silhouette));
    // Only exact bytes match, so the first table row must spell a colour just as the drawings do.
    // Pairs run in list order, each on the result of the one before.
    for (const auto& [drawn, wanted] : p_livery)
        svg.replace(drawn, wanted);
    p_folders.Write("resources/Units/" + p_picture + ".svg", svg);
}

void PaintKind(const AssetFolders& p_folders, const CatalogueEntry& p_entry, const Livery& p_livery)
{
    const Table::Row& row = p_entry.RowWith("Picture");
    const QString silhouette = row.Text("Picture");
    // Checked before reading, so that the error points at the row that named the silhouette, be it
    // the model's or the archetype's.
    if (!QFile::exists(SilhouettePath(p_folders, silhouette)))
        row.Fail(QString("there is no silhouette \"%1\"").arg(silhouette));

    // Filed by name alone, so countries with the same building share one picture.
    if (p_entry.archetype.Text("Filter") == kBuildingFilter)
        Paint(p_folders, "Shared/" + p_entry.Name(), silhouette);
    else
        Paint(p_folders, p_entry.country + u'/' + p_entry.Name(), silhouette, p_livery);
}

} // namespace

void PaintUnits(const AssetFolders& p_folders)
{
    const UnitCatalogue catalogue(p_folders);
    const QHash<QString, Livery> liveries = ReadLiveries(p_folders, catalogue.Nations());

    for (const CatalogueEntry& entry : catalogue.Entries())
        PaintKind(p_folders, entry, liveries[entry.country]);
    for (const Table::Row& nation : catalogue.Nations()) {
        const QString country = nation.Text("Country");
        for (const auto& [name, silhouette] : kTransports)
            Paint(p_folders, country + u'/' + name, silhouette, liveries[country]);
    }
    for (const auto& [name, silhouette] : kStandIns)
        Paint(p_folders, name, silhouette);
}
