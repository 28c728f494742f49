/*
 * Keeps the base and the pristine units and tiles in one instance for each class, and moves them
 * between memory, the data folder and the built-in assets. A pristine file holds the same record
 * type as its base file, so `LoadList` serves both and is told which member to take. Installing
 * writes the files of a kind before merging it, because the merge reads the pristine file.
 */
#include "content/official_content.h"

#include "content/databases.h"
#include "content/mod_loader.h"
#include "engine/built_in.h"
#include "engine/files.h"
#include "model/stream/fields.h"
#include "model/stream/object_stream.h"
#include "model/tile.h"
#include "model/unit.h"

#include <QFileInfo>

namespace {

template <class T> T& Singleton()
{
    static T instance;
    return instance;
}

// `p_member` picks the list inside the stored record. The file is parsed before `o_list` is
// touched, so a damaged one throws and leaves the old list whole. Null entries are dropped, since
// the walks over these lists use the records without a test.
template <class Stored, class List> void LoadList(const QString& p_fileName, List Stored::*p_member, List& o_list)
{
    const QString path = Files::DataPath(p_fileName);
    if (!QFileInfo::exists(path))
        return;
    o_list = std::move(*ReadObjectFile(path).Root<Stored>().*p_member);
    std::erase(o_list, nullptr);
}

template <class Base, class Pristine> void InstallFiles()
{
    for (const QLatin1StringView name : {Pristine::kFileName, Base::kFileName})
        Files::WriteIfChanged(Files::DataPath(name), Files::Read(BuiltIn::Path(kBuiltInContentFolder + u'/' + name)));
}

} // namespace

const RecordType& OfficialUnits::Fields()
{
    static const RecordType type =
        Record<OfficialUnits>("OfficialUnits", {Property("ListOfficialUnits", &OfficialUnits::ListOfficialUnits)});
    return type;
}

OfficialUnits& OfficialUnits::GetInstance()
{
    return Singleton<OfficialUnits>();
}

void OfficialUnits::Load()
{
    LoadList(kFileName, &OfficialUnits::ListOfficialUnits, GetInstance().ListOfficialUnits);
}

void OfficialUnits::Save()
{
    WriteObjectFile(Files::DataPath(kFileName), GetInstance());
}

OfficialUnitsORIGINAL& OfficialUnitsORIGINAL::GetInstance()
{
    return Singleton<OfficialUnitsORIGINAL>();
}

void OfficialUnitsORIGINAL::Load()
{
    // `kFileName` is this class's own, while the record type and member are those of
    // `OfficialUnits`.
    LoadList(kFileName, &OfficialUnits::ListOfficialUnits, GetInstance().units);
}

const RecordType& OfficialTiles::Fields()
{
    static const RecordType type =
        Record<OfficialTiles>("OfficialTiles", {Property("ListOfOfficialTiles", &OfficialTiles::ListOfOfficialTiles)});
    return type;
}

OfficialTiles& OfficialTiles::GetInstance()
{
    return Singleton<OfficialTiles>();
}

void OfficialTiles::Load()
{
    LoadList(kFileName, &OfficialTiles::ListOfOfficialTiles, GetInstance().ListOfOfficialTiles);
}

void OfficialTiles::Save()
{
    WriteObjectFile(Files::DataPath(kFileName), GetInstance());
}

OfficialTilesORIGINAL& OfficialTilesORIGINAL::GetInstance()
{
    return Singleton<OfficialTilesORIGINAL>();
}

void OfficialTilesORIGINAL::Load()
{
    LoadList(kFileName, &OfficialTiles::ListOfOfficialTiles, GetInstance().tiles);
}

// A merge begins by reading the pristine file and making its records the base list, so nothing else need be read.
void StaticClass::InstallBaseContent()
{
    InstallFiles<OfficialUnits, OfficialUnitsORIGINAL>();
    UpdateUnitsStatsFromModsChanges();
    InstallFiles<OfficialTiles, OfficialTilesORIGINAL>();
    UpdateTilesStatsFromModsChanges();
}

void StaticClass::ResetContent()
{
    // The instances are assigned to and not replaced, so references from `GetInstance` stay valid.
    OfficialUnits::GetInstance() = {};
    OfficialUnitsORIGINAL::GetInstance() = {};
    OfficialTiles::GetInstance() = {};
    OfficialTilesORIGINAL::GetInstance() = {};
    UnloadAllMods();
    // Cleared after `UnloadAllMods`, which ends the routine that sets these flags.
    isContentBeingLoaded = hasLoadedAllMods = false;
}
