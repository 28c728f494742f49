/*
 * Finds a face by name in font files and works out which characters its character map covers. Find
 * maps one file after another into memory for Read, which locates the name and map tables of each
 * face, compares the names and turns the map into the sorted ranges that Covers searches. All
 * parsing shares one Reader, whose flag stays down after the first bad read, so code may read
 * several numbers and check once.
 */
#include "localisation/font_coverage.h"

#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <algorithm>

namespace {

constexpr quint16 kWindows = 3;
constexpr quint16 kMacintosh = 1;
constexpr quint16 kFamilyName = 1;
constexpr quint16 kFullName = 4;
constexpr quint16 kTypographicFamily = 16;

// Reads big-endian numbers from a font file; a read past the end yields 0 and spoils the reader, so that a damaged
// file is refused rather than misread.
class Reader {
public:
    explicit Reader(const QByteArray& p_data) : _data(p_data) {}

    quint32 Number(qint64 p_at, int p_bytes)
    {
        if (p_at < 0 || p_at + p_bytes > _data.size()) {
            _sound = false;
            return 0;
        }
        quint32 value = 0;
        // Bytes are joined highest first: 0x01 0x02 gives 258. The cast to quint8 keeps bytes from
        // 0x80 up from being extended with sign bits.
        for (int i = 0; i < p_bytes; ++i)
            value = value << 8 | quint8(_data[p_at + i]);
        return value;
    }
    quint16 U16(qint64 p_at) { return quint16(Number(p_at, 2)); }
    quint32 U32(qint64 p_at) { return Number(p_at, 4); }
    QByteArray Bytes(qint64 p_at, qint64 p_size)
    {
        if (p_at < 0 || p_size < 0 || p_at + p_size > _data.size()) {
            _sound = false;
            return {};
        }
        return _data.mid(p_at, p_size);
    }
    bool IsSound() const { return _sound; }

private:
    // Only a reference, so the bytes must outlive the reader.
    const QByteArray& _data;
    bool _sound = true;
};

// Where each table of the face that starts at p_face lies, by its four-letter tag.
qint64 FindTable(Reader& p_reader, qint64 p_face, const char* p_tag)
{
    // The tag is packed in the file's byte order, so "name" becomes 0x6E616D65 and compares as one
    // number.
    const quint32 wanted = quint32(quint8(p_tag[0])) << 24 | quint32(quint8(p_tag[1])) << 16 |
                           quint32(quint8(p_tag[2])) << 8 | quint32(quint8(p_tag[3]));
    const quint16 count = p_reader.U16(p_face + 4);
    for (quint16 i = 0; i < count && p_reader.IsSound(); ++i) {
        const qint64 record = p_face + 12 + qint64(i) * 16;
        // The stored offset counts from the start of the file, not of the face, so p_face is not
        // added. A damaged file can also end in -1, which is why the caller checks IsSound.
        if (p_reader.U32(record) == wanted)
            return p_reader.U32(record + 8);
    }
    return -1;
}

bool HasName(Reader& p_reader, qint64 p_names, const QString& p_family)
{
    const quint16 count = p_reader.U16(p_names + 2);
    const qint64 strings = p_names + p_reader.U16(p_names + 4);
    for (quint16 i = 0; i < count && p_reader.IsSound(); ++i) {
        const qint64 record = p_names + 6 + qint64(i) * 12;
        const quint16 platform = p_reader.U16(record);
        const quint16 id = p_reader.U16(record + 6);
        // Family and full names both count, so a face can be asked for by either.
        if (id != kFamilyName && id != kFullName && id != kTypographicFamily)
            continue;
        const QByteArray bytes = p_reader.Bytes(strings + p_reader.U16(record + 10), p_reader.U16(record + 8));
        QString name;
        // Windows names are UTF-16 with the high byte first: 0x00 0x41 is "A". A lone last byte is
        // ignored.
        if (platform == kWindows)
            for (qsizetype at = 0; at + 1 < bytes.size(); at += 2)
                name += QChar(char16_t(quint8(bytes[at]) << 8 | quint8(bytes[at + 1])));
        else if (platform == kMacintosh)
            name = QString::fromLatin1(bytes);
        if (name == p_family)
            return true;
    }
    return false;
}

using Ranges = std::vector<std::pair<char32_t, char32_t>>;

void AddCharacter(Ranges& o_ranges, char32_t p_character)
{
    // Joins only neighbours that arrive in ascending order: 65, 66, 67 and 70 become 65–67 and
    // 70–70.
    if (!o_ranges.empty() && o_ranges.back().second + 1 == p_character)
        o_ranges.back().second = p_character;
    else
        o_ranges.emplace_back(p_character, p_character);
}

// Format 12: groups of consecutive characters, each drawn by consecutive glyphs.
Ranges ReadGroups(Reader& p_reader, qint64 p_map)
{
    Ranges ranges;
    const quint32 count = p_reader.U32(p_map + 12);
    // The soundness check matters here, as a damaged count could ask for billions of rounds.
    for (quint32 i = 0; i < count && p_reader.IsSound(); ++i) {
        const qint64 group = p_map + 16 + qint64(i) * 12;
        const char32_t first = p_reader.U32(group);
        const char32_t last = p_reader.U32(group + 4);
        // Groups that run backwards or beyond the last Unicode character are dropped; Covers
        // relies on that upper limit.
        if (first <= last && last <= 0x10FFFF)
            ranges.emplace_back(first, last);
    }
    return ranges;
}

// Format 4: segments of the first 65,536 characters, where glyph 0 means none.
Ranges ReadSegments(Reader& p_reader, qint64 p_map)
{
    Ranges ranges;
    // The field holds twice the number of segments.
    const quint16 count = p_reader.U16(p_map + 6) / 2;
    const qint64 ends = p_map + 14;
    // Four parallel arrays follow one another, with two padding bytes after the first. For 3
    // segments the ends lie at 14, the starts at 22, the deltas at 28 and the offsets at 34.
    const qint64 starts = ends + 2 * count + 2;
    const qint64 deltas = starts + 2 * count;
    const qint64 offsets = deltas + 2 * count;
    for (quint16 i = 0; i < count && p_reader.IsSound(); ++i) {
        const quint16 first = p_reader.U16(starts + 2 * i);
        const quint16 last = p_reader.U16(ends + 2 * i);
        const quint16 delta = p_reader.U16(deltas + 2 * i);
        const quint16 offset = p_reader.U16(offsets + 2 * i);
        // 0xFFFF is the value that closes the segment list, not a character to draw.
        for (quint32 character = first; character <= last && character != 0xFFFF && p_reader.IsSound(); ++character) {
            // The sum wraps at 65,536 on purpose, which lets a delta act as a negative number: 65
            // + 65,508 gives glyph 37.
            quint16 glyph = quint16(character + delta);
            if (offset != 0) {
                // A non-zero offset counts from its own position in the file, hence the address of
                // that entry in the sum.
                glyph = p_reader.U16(offsets + 2 * i + offset + 2 * (character - first));
                // Zero is kept before the delta is added, or a missing character would pass for a
                // glyph.
                glyph = glyph == 0 ? 0 : quint16(glyph + delta);
            }
            if (glyph != 0)
                AddCharacter(ranges, character);
        }
    }
    return ranges;
}

std::optional<Ranges> ReadCharacterMap(Reader& p_reader, qint64 p_map)
{
    qint64 full = -1;
    qint64 basic = -1;
    const quint16 count = p_reader.U16(p_map + 2);
    for (quint16 i = 0; i < count && p_reader.IsSound(); ++i) {
        const qint64 record = p_map + 4 + qint64(i) * 8;
        const quint16 platform = p_reader.U16(record);
        const quint16 encoding = p_reader.U16(record + 2);
        const qint64 at = p_map + p_reader.U32(record + 4);
        const quint16 format = p_reader.U16(at);
        // Of several usable maps of one kind the last wins. The full map is preferred below,
        // because format 4 cannot reach characters beyond the first 65,536.
        if (format == 12 && (platform == 0 || (platform == kWindows && encoding == 10)))
            full = at;
        else if (format == 4 && (platform == 0 || (platform == kWindows && encoding == 1)))
            basic = at;
    }
    Ranges ranges = full >= 0 ? ReadGroups(p_reader, full) : basic >= 0 ? ReadSegments(p_reader, basic) : Ranges();
    if (!p_reader.IsSound() || ranges.empty())
        return std::nullopt;
    // Covers searches by halves and needs this order, whatever order the file had.
    std::ranges::sort(ranges);
    return ranges;
}

} // namespace

std::optional<FontCoverage> FontCoverage::Read(const QByteArray& p_file, const QString& p_family)
{
    Reader reader(p_file);
    // A plain font file is a single face at offset 0; a collection lists the offsets of its faces
    // after its head.
    std::vector<qint64> faces = {0};
    if (p_file.startsWith("ttcf")) {
        faces.clear();
        const quint32 count = reader.U32(8);
        for (quint32 i = 0; i < count && reader.IsSound(); ++i)
            faces.push_back(reader.U32(12 + qint64(i) * 4));
    }
    for (const qint64 face : faces) {
        const qint64 names = FindTable(reader, face, "name");
        const qint64 map = FindTable(reader, face, "cmap");
        // Damage met in any face up to the wanted one refuses the whole file, while a face that
        // merely lacks a table is passed over.
        if (!reader.IsSound())
            return std::nullopt;
        if (names < 0 || map < 0 || !HasName(reader, names, p_family))
            continue;
        std::optional<Ranges> ranges = ReadCharacterMap(reader, map);
        if (!ranges)
            return std::nullopt;
        FontCoverage coverage;
        coverage._ranges = std::move(*ranges);
        return coverage;
    }
    return std::nullopt;
}

std::optional<FontCoverage> FontCoverage::Find(const QString& p_family)
{
    const QStringList folders =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "fonts", QStandardPaths::LocateDirectory);
    for (const QString& folder : folders)
        for (QDirIterator files(folder, {"*.ttc", "*.otc", "*.otf", "*.ttf"}, QDir::Files,
                                QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
             files.hasNext();) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            // Mapped, not read: collections of these scripts run to tens of megabytes, and only their heads and
            // character maps are read.
            uchar* mapped = file.map(0, file.size());
            if (!mapped)
                continue;
            // Wraps the mapped memory without copying it, so the file object must live until Read
            // returns. The coverage holds ranges of its own and does not point into the mapping.
            const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), file.size());
            if (std::optional<FontCoverage> coverage = Read(data, p_family))
                return coverage;
        }
    return std::nullopt;
}

bool FontCoverage::Covers(char32_t p_character) const
{
    // Pairing the character with the highest end finds the first range that starts after it, so
    // only the range before can hold it. With 65–90 and 97–122, 95 is checked against 65–90 and
    // fails, while 97 is checked against 97–122 and passes.
    const auto after = std::ranges::upper_bound(_ranges, std::pair(p_character, char32_t(0x10FFFF)));
    return after != _ranges.begin() && std::prev(after)->second >= p_character;
}
