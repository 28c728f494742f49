/*
 * Tells players of changed relations: Show raises a signal on this machine, Send passes the same
 * text to the others by RPC, and ConcludeDiplomacy follows up with sound and fog.
 */
#include "ai/strategy/announcements.h"

#include "battlefield/map_go.h"
#include "battlefield/unit_sounds.h"
#include "model/player.h"
#include "model/turn_state.h"

Announcement::Announcement(const Player& p_first, const Player& p_second, const QString& p_text)
    : firstCountry(p_first.Country), secondCountry(p_second.Country), text(p_text)
{}

void Announcement::Show() const
{
    emit BoardEvents::Get().RelationshipChanged(firstCountry, secondCountry, text);
}

void Announcement::Send() const
{
    TurnState::Execute_RPC(Rpc::kShowRelationshipWindow, Rpc::kOthers, firstCountry, secondCountry, text);
}

void ConcludeDiplomacy(QLatin1StringView p_sound)
{
    TurnState::Execute_RPC(Rpc::kPlaySound, Rpc::kOthers, int16_t{0}, int16_t{0}, QString(p_sound),
                           QString(SoundKind::kUI));
    // Both lists are emptied before the redraw, so no detection made under the old relations
    // outlasts it.
    MapGO::radarDetections.clear();
    MapGO::sonarDetections.clear();
    MapGO::RefreshFogOfWar();
}
