#pragma once

#include "content/record_lists.h"
#include "engine/containers.h"
#include "model/stream/record.h"

#include <QString>

#include <map>

class Mod;

/// What the six content files of a mod have in common. Each lies in the mod's sub-folder `T::kFolder`, and remembers
/// in `fileLocation` where it was read from.
template <class T> class ModFile {
public:
    /// Where a new mod has this file.
    static QString StandardPath(const QString& p_modFolder);
    /// Throws `Error`. Null entries are dropped.
    static std::shared_ptr<T> Read(const QString& p_path);

    void CreateFileBaseMod(const QString& p_path) const;
    /// A record that was never read from a file goes to the standard path in its mod's folder.
    void Save(const Mod& p_mod);
};

class CustomUnits : public ModFile<CustomUnits> {
public:
    static constexpr QLatin1StringView kFolder{"Custom units"};
    static const RecordType& Fields();

    void CheckInvalidCommanders();
    void CheckInvalidAllowedRotations();

    QString fileLocation;
    UnitList ListOfCustomUnits;
};

class CustomTiles : public ModFile<CustomTiles> {
public:
    static constexpr QLatin1StringView kFolder{"Custom tiles"};
    static const RecordType& Fields();

    TileList ListOfCustomTiles;
    QString fileLocation;
};

class CustomCountries : public ModFile<CustomCountries> {
public:
    static constexpr QLatin1StringView kFolder{"Custom countries"};
    static const RecordType& Fields();

    std::vector<QString> ListOfCustomCountries;
    QString fileLocation;
};

class ModifiedBaseUnits : public ModFile<ModifiedBaseUnits> {
public:
    static constexpr QLatin1StringView kFolder{"Modified base units"};
    static const RecordType& Fields();

    void RemoveDuplicates();
    void ConvertToNewSystem();
    void CheckInvalidAllowedRotations();

    /// The country and the name of the base unit that a change of `Units` is for: those it was loaded with, which a
    /// rename in the editor does not change.
    std::pair<QString, QString> BaseKindOf(const std::shared_ptr<Unit>& p_change) const;
    void SetBaseKind(const std::shared_ptr<Unit>& p_change, const QString& p_country, const QString& p_name);
    /// Moves the base kinds between their stored form and the changes that they belong to.
    void ReadBaseKinds();
    void StoreBaseKinds();

    UnitList Units;
    /// The form that older files have; loading moves its values into `Units`.
    OrderedMap<QString, std::shared_ptr<Unit>> units;
    QString fileLocation;
    /// As stored, at the place of each change in `Units`: the base kind of a renamed one, and null texts for one
    /// that has kept its own. Files without them hold no renamed change.
    std::vector<QString> baseCountries;
    std::vector<QString> baseNames;

private:
    std::map<std::shared_ptr<Unit>, std::pair<QString, QString>> _baseKinds;
};

class ModifiedBaseTiles : public ModFile<ModifiedBaseTiles> {
public:
    static constexpr QLatin1StringView kFolder{"Modified base tiles"};
    static const RecordType& Fields();

    /// Keyed by the tile's name directly followed by its season.
    OrderedMap<QString, std::shared_ptr<Tile>> tiles;
    QString fileLocation;
};

class ModdedHeroes : public ModFile<ModdedHeroes> {
public:
    static constexpr QLatin1StringView kFolder{"Custom heroes"};
    static const RecordType& Fields();

    HeroList heroes;
    QString fileLocation;
};

/// One loaded mod. None of its six records is ever null.
class Mod {
public:
    explicit Mod(const QString& p_modName) : name(p_modName) {}

    /// Brings the records of older files up to date, in memory only.
    void LoadMod();

    QString name;
    QString installLocation;
    std::shared_ptr<CustomUnits> customUnits = std::make_shared<CustomUnits>();
    std::shared_ptr<CustomTiles> customTiles = std::make_shared<CustomTiles>();
    std::shared_ptr<CustomCountries> customCountries = std::make_shared<CustomCountries>();
    std::shared_ptr<ModifiedBaseUnits> modifiedBaseUnits = std::make_shared<ModifiedBaseUnits>();
    std::shared_ptr<ModifiedBaseTiles> modifiedBaseTiles = std::make_shared<ModifiedBaseTiles>();
    std::shared_ptr<ModdedHeroes> moddedHeroes = std::make_shared<ModdedHeroes>();
};
