/*
 * Reads and writes the content files of a mod, with template code shared by six record types.
 * Reading parses an object file, drops its null entries and notes in `fileLocation` where the file
 * lay. Saving goes back to that place or, when none is known, first settles on the standard path
 * in the mod's folder. The `Fields` tables name the properties through which the object stream
 * reaches the members.
 */
#include "content/mod.h"
#include "engine/error.h"
#include "engine/files.h"
#include "model/hero.h"
#include "model/stream/field_access.h"
#include "model/stream/fields.h"
#include "model/stream/object_stream.h"
#include "model/tile.h"
#include "model/unit.h"

#include <QFile>
#include <QFileInfo>

namespace {

template <class T> void DropNulls(std::vector<std::shared_ptr<T>>& o_records)
{
    std::erase(o_records, nullptr);
}

// Moves the whole map out, then puts back the entries that have a record. The old map lives until
// the loop ends, so inserting into the emptied one does not disturb the walk.
template <class T> void DropNulls(OrderedMap<QString, std::shared_ptr<T>>& o_records)
{
    for (const auto& [key, record] : std::exchange(o_records, {})) {
        if (record)
            o_records.insert(key, record);
    }
}

template <class T> void DropNullEntries(T& o_file)
{
    // The members are named differently, so the branch is chosen at compile time. A type without a
    // branch of its own falls to the last one and must have `heroes` to compile.
    if constexpr (std::is_same_v<T, CustomUnits>) {
        DropNulls(o_file.ListOfCustomUnits);
    } else if constexpr (std::is_same_v<T, CustomTiles>) {
        DropNulls(o_file.ListOfCustomTiles);
    } else if constexpr (std::is_same_v<T, CustomCountries>) {
        // A null string goes, while an empty one that is not null stays.
        std::erase_if(o_file.ListOfCustomCountries, [](const QString& p_name) { return p_name.isNull(); });
    } else if constexpr (std::is_same_v<T, ModifiedBaseUnits>) {
        DropNulls(o_file.Units);
        DropNulls(o_file.units);
    } else if constexpr (std::is_same_v<T, ModifiedBaseTiles>) {
        DropNulls(o_file.tiles);
    } else {
        DropNulls(o_file.heroes);
    }
}

// Parses the whole file just to learn whether it can be read. A missing file and one that makes
// `Read` throw `Error` both give false.
template <class T> bool IsReadable(const QString& p_path)
{
    try {
        return QFileInfo::exists(p_path) && T::Read(p_path);
    } catch (const Error&) {
        return false;
    }
}

} // namespace

template <class T> QString ModFile<T>::StandardPath(const QString& p_modFolder)
{
    return p_modFolder + u'/' + T::kFolder + u'/' + T::kFolder + ".txt";
}

template <class T> std::shared_ptr<T> ModFile<T>::Read(const QString& p_path)
{
    std::shared_ptr<T> file = ReadObjectFile(p_path).Root<T>();
    DropNullEntries(*file);
    // The path stored in the file gives way to the one it was read from, so a mod whose folder has
    // moved is saved where it lies now.
    file->fileLocation = p_path;
    return file;
}

template <class T> void ModFile<T>::CreateFileBaseMod(const QString& p_path) const
{
    WriteObjectFile(p_path, static_cast<const T&>(*this));
}

template <class T> void ModFile<T>::Save(const Mod& p_mod)
{
    T& file = static_cast<T&>(*this);
    // Comes before the comparison and the write below, so that both see what it leaves in the
    // record.
    if constexpr (std::is_same_v<T, ModifiedBaseUnits>)
        file.StoreBaseKinds();
    if (file.fileLocation.isEmpty()) {
        const QString path = StandardPath(p_mod.installLocation);
        // A readable file at the standard path is taken over and rewritten, even by a record that
        // holds nothing. Without one, such a record returns early and no file is made for it.
        if (!IsReadable<T>(path)) {
            const bool holdsNothing = FirstDifference(file, T()).isEmpty();
            if (holdsNothing)
                return;
            if (p_mod.installLocation.isEmpty())
                throw Error(QString("The mod \"%1\" has no folder.").arg(p_mod.name));
            // The file exists but could not be read, so it is put aside instead of being
            // overwritten.
            if (QFileInfo::exists(path))
                Files::MoveAside(path);
            Files::MakeFolder(QFileInfo(path).path());
        }
        // Set before the write because `fileLocation` is itself a stored property. Later saves
        // then skip the choice of a path.
        file.fileLocation = path;
    }
    CreateFileBaseMod(file.fileLocation);
}

// The template bodies live here, so a further record type needs its own instantiation to link.
template class ModFile<CustomUnits>;
template class ModFile<CustomTiles>;
template class ModFile<CustomCountries>;
template class ModFile<ModifiedBaseUnits>;
template class ModFile<ModifiedBaseTiles>;
template class ModFile<ModdedHeroes>;

const RecordType& CustomUnits::Fields()
{
    static const RecordType type =
        Record<CustomUnits>("CustomUnits", {Property("fileLocation", &CustomUnits::fileLocation),
                                            Property("ListOfCustomUnits", &CustomUnits::ListOfCustomUnits)});
    return type;
}

const RecordType& CustomTiles::Fields()
{
    static const RecordType type =
        Record<CustomTiles>("CustomTiles", {Property("ListOfCustomTiles", &CustomTiles::ListOfCustomTiles),
                                            Property("fileLocation", &CustomTiles::fileLocation)});
    return type;
}

const RecordType& CustomCountries::Fields()
{
    static const RecordType type = Record<CustomCountries>(
        "CustomCountries", {Property("ListOfCustomCountries", &CustomCountries::ListOfCustomCountries),
                            Property("fileLocation", &CustomCountries::fileLocation)});
    return type;
}

// `Units` and `units` are two lists whose names differ in case alone, so the case of a property
// name counts.
const RecordType& ModifiedBaseUnits::Fields()
{
    static const RecordType type =
        Record<ModifiedBaseUnits>("ModifiedBaseUnits", {Property("Units", &ModifiedBaseUnits::Units),
                                                        Property("units", &ModifiedBaseUnits::units),
                                                        Property("fileLocation", &ModifiedBaseUnits::fileLocation),
                                                        Property("baseCountries", &ModifiedBaseUnits::baseCountries),
                                                        Property("baseNames", &ModifiedBaseUnits::baseNames)});
    return type;
}

const RecordType& ModifiedBaseTiles::Fields()
{
    static const RecordType type =
        Record<ModifiedBaseTiles>("ModifiedBaseTiles", {Property("tiles", &ModifiedBaseTiles::tiles),
                                                        Property("fileLocation", &ModifiedBaseTiles::fileLocation)});
    return type;
}

const RecordType& ModdedHeroes::Fields()
{
    static const RecordType type =
        Record<ModdedHeroes>("ModdedHeroes", {Property("heroes", &ModdedHeroes::heroes),
                                              Property("fileLocation", &ModdedHeroes::fileLocation)});
    return type;
}
