#pragma once

#include <QStringList>

/// The folders of a mod besides those of its content files.
namespace ModFolders {

/// In the data folder; it holds one folder for each mod.
inline constexpr QLatin1StringView kRoot{"MODS"};

inline constexpr QLatin1StringView kMaps{"Maps"};
inline constexpr QLatin1StringView kVideos{"Videos"};
inline constexpr QLatin1StringView kWallpapers{"Wallpapers"};
inline constexpr QLatin1StringView kMusics{"Musics"};

inline constexpr QLatin1StringView kSounds{"Sounds"};
inline constexpr QLatin1StringView kMovement{"Movement"};
inline constexpr QLatin1StringView kAttack{"Attack"};

inline constexpr QLatin1StringView kGraphics{"Graphics"};
inline constexpr QLatin1StringView kUnits{"Units"};
inline constexpr QLatin1StringView kTiles{"Tiles"};
inline constexpr QLatin1StringView kHeroes{"Heroes"};

} // namespace ModFolders

namespace StaticClass {

extern const QStringList authorizedExtensionsForModding;

// The progress of loading. The total is an estimate: it includes files that the loader has no use for.
inline float numberOfFilesToLoad = 0;
inline float numberOfFilesLoaded = 0;
inline QString contentBeingLoaded;
inline bool isContentBeingLoaded = false;
inline bool hasLoadedAllMods = false;

/// Starts loading the enabled mods into `MenuState`, over the next frames and whatever the scene. At the end their
/// changes are merged and `ModelEvents::ModsLoaded` is announced.
void LoadAllMods();

/// Stops any loading and empties the lists of mods and their files.
void UnloadAllMods();

/// Takes a loaded mod out at once, as if it had never been enabled: its units, tiles, heroes and countries leave the
/// databases and its changes leave the base content. Nothing of it can be written back afterwards.
void UnloadMod(const QString& p_name);

} // namespace StaticClass
