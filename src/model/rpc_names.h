#pragma once

#include <QLatin1StringView>

// The action messages that keep the members of a realtime room in step.
namespace Rpc {

// A target is one of these two, or the nickname of one member.
inline constexpr QLatin1StringView kOthers{"O"};
inline constexpr QLatin1StringView kAll{"A"};

inline constexpr QLatin1StringView kSyncUnit{"RPC_SyncUnit"};
inline constexpr QLatin1StringView kSyncTile{"RPC_SyncTile"};
inline constexpr QLatin1StringView kSyncPlayer{"RPC_SyncPlayer"};
inline constexpr QLatin1StringView kEndTurn{"RPC_EndTurn"};
inline constexpr QLatin1StringView kCountryChange{"RPC_CountryChange"};
inline constexpr QLatin1StringView kSwapUnits{"RPC_SwapUnits"};
inline constexpr QLatin1StringView kMoveUnit{"RPC_MoveUnit"};
inline constexpr QLatin1StringView kKillUnit{"RPC_KillUnit"};
inline constexpr QLatin1StringView kRedeployUnit{"RPC_RedeployUnit"};
inline constexpr QLatin1StringView kDespawnUnit{"RPC_DespawnUnit"};
inline constexpr QLatin1StringView kSpawnUnit{"RPC_SpawnUnit"};
inline constexpr QLatin1StringView kCaptureVP{"RPC_CaptureVP"};
inline constexpr QLatin1StringView kEmbarkDisembark{"RPC_EmbarkDisembark"};
inline constexpr QLatin1StringView kShowDamage{"RPC_ShowDamage"};
inline constexpr QLatin1StringView kDisplayXP{"RPC_DisplayXP"};
inline constexpr QLatin1StringView kDisplayLevelUp{"RPC_DisplayLevelUp"};
inline constexpr QLatin1StringView kDisplayFuelLoss{"RPC_DisplayFuelLoss"};
inline constexpr QLatin1StringView kDisplayAmmoLoss{"RPC_DisplayAmmoLoss"};
inline constexpr QLatin1StringView kAttackUnit{"RPC_AttackUnit"};
inline constexpr QLatin1StringView kPlaySound{"RPC_PlaySound"};
inline constexpr QLatin1StringView kUpdateAIProgressBar{"RPC_UpdateAIProgressBar"};
inline constexpr QLatin1StringView kAddUnit{"RPC_AddUnit"};
inline constexpr QLatin1StringView kRemoveUnit{"RPC_RemoveUnit"};
inline constexpr QLatin1StringView kSyncNotifications{"RPC_SyncNotifications"};
inline constexpr QLatin1StringView kSyncEvents{"RPC_SyncEvents"};
inline constexpr QLatin1StringView kShowRelationshipWindow{"RPC_ShowRelationshipWindow"};
inline constexpr QLatin1StringView kSyncMap{"RPC_SyncMap"};
inline constexpr QLatin1StringView kSyncLineDatas{"RPC_SyncLineDatas"};
inline constexpr QLatin1StringView kAddPlayer{"RPC_AddPlayer"};
inline constexpr QLatin1StringView kRemovePlayer{"RPC_RemovePlayer"};
inline constexpr QLatin1StringView kUpdateRelationShips{"RPC_UpdateRelationShips"};
// Not an action: a member still waiting for the host's game when the host changes asks the new host for it.
inline constexpr QLatin1StringView kAskForGame{"RPC_AskForGame"};

} // namespace Rpc

// What an RPC_EmbarkDisembark is about.
namespace EmbarkKind {
inline constexpr QLatin1StringView kShip{"Ship"};
inline constexpr QLatin1StringView kTrain{"Train"};
inline constexpr QLatin1StringView kDropPara{"DropPara"};
inline constexpr QLatin1StringView kLoadPara{"LoadPara"};
inline constexpr QLatin1StringView kSubmarine{"Submarine"};
} // namespace EmbarkKind
