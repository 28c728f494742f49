#pragma once

#include "battlefield/board_events.h"

// The kinds of sound that an action message can ask for.
namespace SoundKind {
inline constexpr QLatin1StringView kAttack{"Attack"};
inline constexpr QLatin1StringView kMovement{"Movement"};
inline constexpr QLatin1StringView kUI{"UI"};
} // namespace SoundKind

// Nothing is heard from a hex in fog.
void PlayUnitSound(UnitSound p_kind, const QString& p_name, const TileGO& p_hex, float p_delay = 0);
// To the other members of a realtime game, each of whom goes by its own fog.
void SendUnitSound(UnitSound p_kind, const QString& p_name, const TileGO& p_hex);
void PlayAndSendUnitSound(UnitSound p_kind, const QString& p_name, const TileGO& p_hex, float p_delay = 0);
