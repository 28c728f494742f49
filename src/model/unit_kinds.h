#pragma once

#include <QLatin1StringView>

#include <cstdint>

// How a unit moves now (Unit::Type): a carried unit takes the type of its transport.
namespace UnitType {
inline constexpr QLatin1StringView kInfantry{"Infantry"};
inline constexpr QLatin1StringView kTank{"Tank"};
inline constexpr QLatin1StringView kArtillery{"Artillery"};
inline constexpr QLatin1StringView kAA{"AA"};
inline constexpr QLatin1StringView kPlane{"Plane"};
inline constexpr QLatin1StringView kBoat{"Boat"};
} // namespace UnitType

// The class that a unit belongs to for life (Unit::FilterType).
namespace UnitFilter {
inline constexpr QLatin1StringView kInfantry{"FilterInfantry"};
inline constexpr QLatin1StringView kTank{"FilterTank"};
inline constexpr QLatin1StringView kArtillery{"FilterArtillery"};
inline constexpr QLatin1StringView kAntitank{"FilterAntitank"};
inline constexpr QLatin1StringView kAA{"FilterAA"};
inline constexpr QLatin1StringView kFighter{"FilterFighter"};
inline constexpr QLatin1StringView kCAS{"FilterCAS"};
inline constexpr QLatin1StringView kBomber{"FilterBomber"};
inline constexpr QLatin1StringView kBoat{"FilterBoat"};
inline constexpr QLatin1StringView kBuilding{"FilterBuilding"};
} // namespace UnitFilter

// Whole names of kinds that have rules of their own.
namespace UnitNames {
inline constexpr QLatin1StringView kBunker{"Bunker"};
inline constexpr QLatin1StringView kV1{"V1"};
inline constexpr QLatin1StringView kV2{"V2"};
} // namespace UnitNames

// A side numbers its units category by category. The values are stored in game files.
enum class UnitCategories : uint8_t {
    DEFAULT = 0,
    INFANTRY = 5,
    INFANTRY_AT = 6,
    PROTO_INFANTRY = 7,
    ENGINEER = 10,
    MARINE = 15,
    PARATROOPER = 20,
    CAVALRY = 25,
    GARRISON = 30,
    MILITIA = 35,
    PARTISAN = 36,
    TANK = 40,
    PROTO_TANK = 41,
    ARTILLERY = 45,
    SPG_ARTY = 46,
    PROTO_ARTILLERY = 47,
    AA = 50,
    SPG_AA = 51,
    PROTO_AA = 52,
    AT = 55,
    SPG_AT = 56,
    PROTO_AT = 57,
    ARMOURED_TRAIN = 60,
    SPECIAL_UNIT = 65,
    FIGHTER = 70,
    PROTO_FIGHTER = 71,
    LIGHT_BOMBER = 75,
    PROTO_LIGHT_BOMBER = 76,
    HEAVY_BOMBER = 80,
    PROTO_HEAVY_BOMBER = 81,
    SHIP = 85,
    PROTO_SHIP = 86,
    GUNBOAT = 90,
    SUBMARINE = 95,
    DESTROYER = 100,
    LIGHT_CRUISER = 105,
    HEAVY_CRUISER = 110,
    DREADNOUGHT = 115,
    BATTLECRUISER = 120,
    BATTLESHIP = 125,
    CARRIER = 130,
    BUILDING = 200,
    COMMANDER = 250,
};

enum class FacingRotations : uint8_t { WEST, EAST, NORTH, SOUTH, NORTH_EAST, NORTH_WEST, SOUTH_EAST, SOUTH_WEST };
enum class AllowedRotations : uint8_t { NOT_SETUP, LEFT_RIGHT, ALL, NONE };
enum class AsleepStates : uint8_t { NONE, SKIP, SLEEP };
enum class MoraleStates : uint8_t { EXCELLENT, GOOD, NORMAL, BAD, AWFUl };
enum class DamageTypes : uint8_t { NONE, SOFT, HARD, AIR };

constexpr const char* StreamName(UnitCategories)
{
    return "UnitCategories";
}

constexpr const char* StreamName(FacingRotations)
{
    return "FacingRotations";
}

constexpr const char* StreamName(AllowedRotations)
{
    return "AllowedRotations";
}

constexpr const char* StreamName(AsleepStates)
{
    return "AsleepStates";
}

// The movement points and fuel that a transport lends to its passenger.
struct TransportMode {
    uint8_t movement;
    int16_t fuel;
    uint8_t movementAfterOneMove;
};

inline constexpr TransportMode kByRail{60, 600, 10};
inline constexpr TransportMode kBySea{5, 100, 2};
inline constexpr TransportMode kByAir{8, 40, 1};
