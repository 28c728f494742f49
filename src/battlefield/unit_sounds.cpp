/*
 * Plays a unit's sound here through the board events, sends it to the others, or both; fog is
 * tested just before playing, so a sound unheard here is still sent.
 */
#include "battlefield/unit_sounds.h"

#include "battlefield/tile_go.h"
#include "model/turn_state.h"

void PlayUnitSound(UnitSound p_kind, const QString& p_name, const TileGO& p_hex, float p_delay)
{
    if (!p_hex.isInFogOfWar)
        emit BoardEvents::Get().UnitSoundRequested(p_kind, p_name, p_delay);
}

void SendUnitSound(UnitSound p_kind, const QString& p_name, const TileGO& p_hex)
{
    // Whatever is not an attack goes out as movement. The delay stays local.
    const QString kind = p_kind == UnitSound::Attack ? SoundKind::kAttack : SoundKind::kMovement;
    TurnState::Execute_RPC(Rpc::kPlaySound, Rpc::kOthers, p_hex.tile->PosX, p_hex.tile->PosY, p_name, kind);
}

void PlayAndSendUnitSound(UnitSound p_kind, const QString& p_name, const TileGO& p_hex, float p_delay)
{
    PlayUnitSound(p_kind, p_name, p_hex, p_delay);
    SendUnitSound(p_kind, p_name, p_hex);
}
