/*
 * Composes SVG pictures by editing their text, without ever rendering them. Counters are a shape
 * with the key colour swapped for each country's colour. Badges take a frame, recolour it if it
 * holds the key colour, and insert the bare shapes of one or two icons before its closing tag.
 * Store headers are unit drawings turned white. The tables name the pictures, so a missing one is
 * reported on the row that asked for it.
 */
#include "badges.h"

#include "engine/table.h"
#include "tool_main.h"

#include <QColor>
#include <QDir>
#include <QRegularExpression>

namespace {

// Counter shapes and frames are drawn in this colour wherever a table chooses the real one.
constexpr QByteArrayView kKeyColour = "#ff00ff";
constexpr QByteArrayView kSvgEnd = "</svg>";
// Icons are taken to be drawn in a box this wide; the scale of a placed icon is worked out from
// it.
constexpr double kIconSize = 24;

// A square in a frame's view box, which is 100 wide.
struct Place {
    double centre;
    double size;
};
// An icon of size 60 centred on 50 is moved to 50 - 60 / 2 = 20 and scaled by 60 / 24 = 2.5, so it
// spans 20 to 80.
constexpr Place kWholeFrame{50, 100};
constexpr Place kInsideFrame{50, 60};
constexpr Place kCorner{81, 23};

QByteArray Colour(const Table::Row& p_row)
{
    if (!QColor::isValidColorName(p_row.Text("Colour")))
        p_row.Fail("the colour must be written as #rrggbb");
    return p_row.Text("Colour").toUtf8();
}

QByteArray ReadNamed(const AssetFolders& p_folders, const Table::Row& p_row, const QString& p_picture)
{
    const QString path = p_folders.Source(p_picture + ".svg");
    if (!QFile::exists(path))
        p_row.Fail(QString("there is no picture \"%1\"").arg(p_picture));
    return Files::Read(path);
}

// Strips the outer svg element, so that the rest can be nested in another picture. The first ">"
// must end the opening svg tag, so a source may not begin with an XML declaration or a comment.
QByteArray Shapes(const QByteArray& p_svg)
{
    return p_svg.left(p_svg.lastIndexOf(kSvgEnd)).mid(p_svg.indexOf('>') + 1);
}

QByteArray PlacedIcon(const AssetFolders& p_folders, const Table::Row& p_row, const char* p_column, Place p_place)
{
    const QString group = QString("<g transform=\"translate(%1 %1) scale(%2)\">")
                              .arg(p_place.centre - p_place.size / 2)
                              .arg(p_place.size / kIconSize);
    return group.toUtf8() + Shapes(ReadNamed(p_folders, p_row, "resources/UI/Icons/" + p_row.Text(p_column))) + "</g>";
}

QByteArray ComposeBadge(const AssetFolders& p_folders, const Table::Row& p_row)
{
    QByteArray frame = ReadNamed(p_folders, p_row, "art/frames/" + p_row.Text("Frame"));
    // The key colour decides two things: whether the row needs a valid colour, and whether the
    // icon shrinks to fit inside the frame or fills the whole box.
    const bool isFramed = frame.contains(kKeyColour);
    if (isFramed)
        frame.replace(kKeyColour, Colour(p_row));

    QByteArray icons = PlacedIcon(p_folders, p_row, "Icon", isFramed ? kInsideFrame : kWholeFrame);
    if (p_row.Has("Corner")) {
        icons += Shapes(ReadNamed(p_folders, p_row, "art/frames/corner"));
        icons += PlacedIcon(p_folders, p_row, "Corner", kCorner).replace("#fff", "#16181b");
    }
    // Shapes inserted last are drawn last, so the icons lie on top of the frame.
    return frame.insert(frame.lastIndexOf(kSvgEnd), icons);
}

} // namespace

void PaintCounters(const AssetFolders& p_folders)
{
    const Table countries = Table::Read(p_folders.Source("tables/countries.txt"));
    for (const QFileInfo& file : QDir(p_folders.Source("art/counters")).entryInfoList(QDir::Files)) {
        const QByteArray shape = Files::Read(file.filePath());
        for (const Table::Row& country : countries) {
            // Each country recolours its own copy; the shape must keep its key colour for the next
            // one.
            p_folders.Write("resources/Units/" + country.Text("Name") + "/Counter " + file.fileName(),
                            QByteArray(shape).replace(kKeyColour, Colour(country)));
        }
    }
}

void PaintBadges(const AssetFolders& p_folders)
{
    for (const Table::Row& row : Table::Read(p_folders.Source("art/badges.txt")))
        p_folders.Write("resources/" + row.Text("Picture") + ".svg", ComposeBadge(p_folders, row));
}

void PaintStoreHeaders(const AssetFolders& p_folders)
{
    // Matches only hex colours that fill a whole quoted attribute, such as fill="#1a2b3c"; named
    // colours stay.
    const QRegularExpression anyColour(R"("#[0-9a-fA-F]{3,6}")");
    const Table headers = Table::Read(p_folders.Source("art/store_headers.txt"));
    for (const Table::Row& row : headers) {
        // The first column is the folder; each further heading is both a filter and the name of
        // its file.
        for (const QString& filter : row.Columns().mid(1)) {
            // A row without a picture for this filter borrows the one in the first row.
            const Table::Row& source = row.Has(filter) ? row : *headers.begin();
            QString svg = ReadNamed(p_folders, source, "art/units/" + source.Text(filter));
            p_folders.Write("resources/UI/Store headers/" + row.Text("Folder") + u'/' + filter + ".svg",
                            svg.replace(anyColour, "\"#fff\"").toUtf8());
        }
    }
}
