/*
 * Gives the vocabulary for terrain and seasons twice: as one-byte enums and as text constants to
 * compare with a tile's string fields. The two do not map one to one, so a conversion needs
 * explicit cases. The views own no memory; they point at string literals, which live as long as
 * the program.
 */
#pragma once

#include <QString>
#include <cstdint>

// Values follow from position, NONE = 0 to TRENCH = 14, so an entry inserted in the middle
// renumbers all that come after it.
enum class TileTypes : uint8_t {
    NONE,
    SEA,
    RIVER,
    PLAIN,
    ROAD,
    MARSH,
    MOUNTAIN,
    HILL,
    FOREST,
    CITY,
    HARBOUR,
    AIRPORT,
    FACTORY,
    REFINERY,
    TRENCH
};

// Has no "none" entry: a zero-initialised value reads as SUMMER.
enum class TileSeason : uint8_t { SUMMER, WINTER, DESERT };

// Values of `Tile::Type`.
namespace TileType {
inline constexpr QLatin1StringView kSea{"Sea"};
inline constexpr QLatin1StringView kPlain{"Plain"};
inline constexpr QLatin1StringView kRoad{"Road"};
// Has no enumerator in TileTypes; nor do kBeach and kBocage.
inline constexpr QLatin1StringView kBridge{"Bridge"};
inline constexpr QLatin1StringView kHill{"Hill"};
inline constexpr QLatin1StringView kMarsh{"Marsh"};
inline constexpr QLatin1StringView kRiver{"River"};
inline constexpr QLatin1StringView kCity{"City"};
inline constexpr QLatin1StringView kAirport{"Airport"};
inline constexpr QLatin1StringView kHarbour{"Harbour"};
inline constexpr QLatin1StringView kMountain{"Mountain"};
inline constexpr QLatin1StringView kFactory{"Factory"};
inline constexpr QLatin1StringView kRefinery{"Refinery"};
inline constexpr QLatin1StringView kTrench{"Trench"};
inline constexpr QLatin1StringView kBeach{"Beach"};
inline constexpr QLatin1StringView kBocage{"Bocage"};
// Thin and thick forest are separate texts, while TileTypes has the single FOREST.
inline constexpr QLatin1StringView kThinForest{"ThinForest"};
inline constexpr QLatin1StringView kThickForest{"ThickForest"};
} // namespace TileType

// Values of `Tile::FilterType`, the editor's categories.
namespace TileFilter {
inline constexpr QLatin1StringView kForest{"FilterForest"};
inline constexpr QLatin1StringView kCoast{"FilterCoast"};
inline constexpr QLatin1StringView kVP{"FilterVP"};
inline constexpr QLatin1StringView kHarbour{"FilterHarbour"};
inline constexpr QLatin1StringView kRoad{"FilterRoad"};
inline constexpr QLatin1StringView kRailroad{"FilterRailroad"};
inline constexpr QLatin1StringView kRiver{"FilterRiver"};
// A text of its own, so an equality test against kRoad does not match desert roads; rivers are
// split the same way.
inline constexpr QLatin1StringView kDesertRoad{"FilterDesertRoad"};
inline constexpr QLatin1StringView kDesertRiver{"FilterDesertRiver"};
inline constexpr QLatin1StringView kJunction{"FilterJunction"};
} // namespace TileFilter

// Values of `Tile::Season`.
namespace Seasons {
inline constexpr QLatin1StringView kSummer{"Summer"};
inline constexpr QLatin1StringView kWinter{"Winter"};
inline constexpr QLatin1StringView kDesert{"Desert"};
} // namespace Seasons

// Values of `Tile::Name`, and pieces of it, that the rules test.
namespace TileNames {
inline constexpr QLatin1StringView kSea{"Sea"};
inline constexpr QLatin1StringView kLake{"Lake"};
inline constexpr QLatin1StringView kVillage{"Village"};
inline constexpr QLatin1StringView kSmallHarbour{"SmallHarbour"};
inline constexpr QLatin1StringView kDestroyed{"destroyed"};
// The leading space belongs to the suffix: cutting these 10 characters off "Village destroyed"
// leaves exactly "Village".
inline constexpr QLatin1StringView kDestroyedSuffix{" destroyed"};
} // namespace TileNames
