#pragma once

#include "content/record_lists.h"
#include "model/stream/record.h"

#include <QString>

// The kinds of unit and tile that come with the game. The base lists are what the game plays with: the pristine
// records with the active mods' changes merged in. After a merge both lists hold the same records, so whoever needs
// untouched ones loads the pristine list again.
//
// Each file name is used in the data folder and among the built-in assets alike. `Load` leaves the list alone when the
// file is missing, and throws `Error` when it is damaged.

inline constexpr QLatin1StringView kBuiltInContentFolder{"content"};

class OfficialUnits {
public:
    static constexpr QLatin1StringView kFileName{"Official units.txt"};

    static const RecordType& Fields();
    static OfficialUnits& GetInstance();
    static void Load();
    static void Save();

    UnitList ListOfficialUnits;
};

/// Its file holds an `OfficialUnits` record.
class OfficialUnitsORIGINAL {
public:
    static constexpr QLatin1StringView kFileName{"Official units ORIGINAL.txt"};

    static OfficialUnitsORIGINAL& GetInstance();
    static void Load();

    UnitList units;
};

class OfficialTiles {
public:
    static constexpr QLatin1StringView kFileName{"Official tiles.txt"};

    static const RecordType& Fields();
    static OfficialTiles& GetInstance();
    static void Load();
    static void Save();

    TileList ListOfOfficialTiles;
};

/// Its file holds an `OfficialTiles` record.
class OfficialTilesORIGINAL {
public:
    static constexpr QLatin1StringView kFileName{"Official tiles ORIGINAL.txt"};

    static OfficialTilesORIGINAL& GetInstance();
    static void Load();

    TileList tiles;
};

namespace StaticClass {

/// Rewrites the four content files from the built-in ones, reads them and merges the active mods.
void InstallBaseContent();

/// Back to the state in which the process starts: no base content, and no mods loaded or loading.
void ResetContent();

} // namespace StaticClass
