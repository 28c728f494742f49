#pragma once

#include <QJsonObject>
#include <QLatin1StringView>

// What the members of a realtime room share before the game: the room's properties, which its host sets once as it
// makes it, and each member's own.
namespace RoomWords {

inline constexpr int kSmallestRoom = 2;
inline constexpr int kLargestRoom = 20;

inline constexpr QLatin1StringView kRealtimeTab{"realtime"};
inline constexpr QLatin1StringView kNone{"None"};

// Room properties
inline constexpr QLatin1StringView kHost{"Hst"};
inline constexpr QLatin1StringView kMapName{"MpNme"};
inline constexpr QLatin1StringView kCountries{"Ctrys"};
inline constexpr QLatin1StringView kPlayers{"Plrs"};
inline constexpr QLatin1StringView kFogOfWar{"FOW"};
inline constexpr QLatin1StringView kWeather{"Wthr"};
inline constexpr QLatin1StringView kResearch{"Rs"};
inline constexpr QLatin1StringView kProductionTakesTime{"Prdtcn"};
inline constexpr QLatin1StringView kDifficulty{"Di"};
inline constexpr QLatin1StringView kPartisans{"Prtsn"};
inline constexpr QLatin1StringView kMorale{"Mrle"};
inline constexpr QLatin1StringView kWinterDamage{"WntrDmg"};
inline constexpr QLatin1StringView kInfiniteAmmoAndFuel{"Infnte"};
inline constexpr QLatin1StringView kPlanesOneMoreMove{"OnMrMvPlns"};
inline constexpr QLatin1StringView kOverrun{"Ovrn"};
inline constexpr QLatin1StringView kPolicies{"Plcy"};
inline constexpr QLatin1StringView kManpower{"Mnpwr"};
inline constexpr QLatin1StringView kZoneOfControl{"ZoC"};
inline constexpr QLatin1StringView kUpkeep{"upkp"};
// Declared by the room's format, and never written.
inline constexpr QLatin1StringView kComplexSupplies{"CS"};

// Member properties
inline constexpr QLatin1StringView kPlayingFirst{"PlrPlgFrst"};
inline constexpr QLatin1StringView kReady{"PlrRdy"};
inline constexpr QLatin1StringView kCountry{"PlyrCtry"};
inline constexpr QLatin1StringView kPlayerName{"PlyrNme"};

// The lobby's calls
inline constexpr QLatin1StringView kKickPlayer{"RPC_KickPlayer"};
inline constexpr QLatin1StringView kSendAll{"RPC_SendAll"};

// A member as it comes in: not ready, not first, and no side chosen.
inline QJsonObject JoiningProperties()
{
    return {{kPlayingFirst, false}, {kReady, false}, {kCountry, kNone}, {kPlayerName, kNone}};
}

} // namespace RoomWords
