/*
 * Shows what another member's actions look and sound like on this board. The handlers for floating
 * texts pass their arguments through one helper, which finds the hex and emits a board signal.
 * Sounds go out as a UI signal or as a unit's sound at its hex. The relationship notice also
 * refreshes the fog of war.
 */
#include "battlefield/map_go.h"
#include "battlefield/unit_sounds.h"
#include "model/model_events.h"
#include "turns/messages/handlers.h"

namespace {
void FloatText(FloatingText p_kind, int p_x, int p_y, const QString& p_text)
{
    // Coordinates without a hex show nothing, and a hex in this member's fog stays silent, so the
    // text can't betray what happens there.
    if (TileGO* hex = MapGO::FindHex(p_x, p_y); hex && !hex->isInFogOfWar)
        emit BoardEvents::Get().TextFloats(p_kind, *hex, p_text);
}
} // namespace

void RPC_ShowDamage(int16_t p_x, int16_t p_y, QString p_text)
{
    FloatText(FloatingText::Damage, p_x, p_y, p_text);
}

void RPC_DisplayXP(int16_t p_x, int16_t p_y, QString p_text)
{
    FloatText(FloatingText::Experience, p_x, p_y, p_text);
}

void RPC_DisplayLevelUp(int16_t p_x, int16_t p_y, uint8_t p_level)
{
    // Both ends count: 1 and kMaxLevel are shown, 0 is dropped.
    if (p_level >= 1 && p_level <= Unit::kMaxLevel)
        FloatText(FloatingText::LevelUp, p_x, p_y, QString::number(p_level));
}

void RPC_DisplayFuelLoss(int16_t p_x, int16_t p_y, QString p_text)
{
    FloatText(FloatingText::FuelLoss, p_x, p_y, p_text);
}

void RPC_DisplayAmmoLoss(int16_t p_x, int16_t p_y, QString p_text)
{
    FloatText(FloatingText::AmmoLoss, p_x, p_y, p_text);
}

// The name goes no further unless it is that of a sound that we have.
void RPC_PlaySound(int16_t p_x, int16_t p_y, QString p_name, QString p_kind)
{
    const TileGO* hex = MapGO::FindHex(p_x, p_y);
    // This also drops a UI sound, though that branch makes no use of the hex.
    if (!hex)
        return;
    if (p_kind == SoundKind::kUI && !StaticClass::GetUISound(p_name).isEmpty())
        emit ModelEvents::Get().UISoundRequested(p_name);
    else if (p_kind == SoundKind::kMovement && !StaticClass::GetMovementSound(p_name).isEmpty())
        PlayUnitSound(UnitSound::Movement, p_name, *hex);
    else if (p_kind == SoundKind::kAttack && !StaticClass::GetAttackSound(p_name).isEmpty())
        PlayUnitSound(UnitSound::Attack, p_name, *hex);
}

void RPC_UpdateAIProgressBar(float p_value)
{
    // NaN and the infinities stop here.
    if (std::isfinite(p_value))
        emit BoardEvents::Get().AIProgressReceived(p_value);
}

void RPC_ShowRelationshipWindow(QString p_country1, QString p_country2, QString p_text)
{
    emit BoardEvents::Get().RelationshipChanged(p_country1, p_country2, p_text);
    MapGO::ClearDetections();
    MapGO::RefreshFogOfWar();
}
