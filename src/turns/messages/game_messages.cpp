/*
 * Applies messages about sides, the map's notifications and events, the end of a turn and the
 * host's game. Records arrive as separate objects: a side is found by name, the record is checked
 * and mended, and then chosen fields are copied into the side that this member already has, so
 * pointers to it stay good. Lists of notifications and events are replaced whole. The end of a
 * turn goes on to Turns, and a whole game to RoomLink, which restarts the battle with it.
 */
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "engine/error.h"
#include "localisation/localization_manager.h"
#include "model/display_texts.h"
#include "model/game_data.h"
#include "model/game_validation.h"
#include "model/line_data.h"
#include "model/map.h"
#include "model/player.h"
#include "turns/events/actions.h"
#include "turns/messages/handlers.h"
#include "turns/messages/mirrored_fields.h"
#include "turns/messages/room_link.h"
#include "turns/turns.h"

#include <QHash>

namespace {
Player* FindSide(const QString& p_name)
{
    return GameData::GetInstance().FindPlayerByName(p_name);
}

// One null or malformed line refuses the whole list. An empty list passes.
bool AreDrawable(const std::vector<std::shared_ptr<LineData>>& p_lines)
{
    return std::ranges::all_of(p_lines, [](const auto& p_line) { return p_line && p_line->IsWellFormed(); });
}

void ChangeColours(Player& p_side, const QString& p_country)
{
    p_side.Country = p_country;
    RedrawSide(p_side);
}

// The sender's rules may reorder a side's units, as the computer does to play them: this member's records follow the
// order of the sender's, and any that the sender has not listed keep theirs behind them.
void TakeOrderOfUnits(Player& o_side, const Player& p_received)
{
    // The side's list is empty from here until the last line puts the ordered one back.
    std::vector<std::shared_ptr<Unit>> rest = std::move(o_side.ListOfUnits);
    QHash<int32_t, size_t> positions;
    // Runs backwards because insert overwrites: of units that share an ID, the first in the list
    // wins. With IDs 7, 9, 7 the entry for 7 ends as position 0.
    for (size_t k = rest.size(); k-- > 0;)
        positions.insert(rest[k]->ID, k);
    std::vector<std::shared_ptr<Unit>> ordered;
    ordered.reserve(rest.size());
    for (const auto& received : p_received.ListOfUnits) {
        const auto found = positions.constFind(received->ID);
        // Skips a unit that this side lacks, and an ID listed twice, whose slot the first one has
        // emptied.
        if (found == positions.cend() || !rest[*found])
            continue;
        ordered.push_back(std::exchange(rest[*found], nullptr));
    }
    // With own units 1, 2, 3, 4 and a received order of 3, 8, 1, the result is 3, 1, 2, 4: no unit
    // is lost, and 8 is not created.
    std::ranges::copy_if(rest, std::back_inserter(ordered), [](const auto& p_unit) { return p_unit != nullptr; });
    o_side.ListOfUnits = std::move(ordered);
}

// The side that has taken over the record's values, if any.
Player* MirrorSide(Player& p_received)
{
    Player* side = FindSide(p_received.Name);
    // Both checks come before the first change, so a refused record leaves the side as it was.
    if (!side || !AreDrawable(p_received.LineDatas))
        return nullptr;

    MendSide(p_received);
    CopyFields(*side, p_received, kMirroredPlayerFields);
    // Manpower is not among the mirrored fields and goes through its setter instead.
    side->SetAvailableManpower(p_received.ManpowerAvailable);
    TakeOrderOfUnits(*side, p_received);
    return side;
}
} // namespace

void RPC_SyncPlayer(std::shared_ptr<Player> p_received)
{
    MirrorSide(*p_received);
}

// A capitulation changes the country without a message of its own.
void RPC_SyncPlayerAndCountry(std::shared_ptr<Player> p_received)
{
    // Country is not a mirrored field either, so the side still has its old one here, and the
    // comparison detects the change.
    if (Player* side = MirrorSide(*p_received); side && side->Country != p_received->Country)
        ChangeColours(*side, p_received->Country);
}

void RPC_CountryChange(QString p_playerName, QString p_newCountry)
{
    Player* side = FindSide(p_playerName);
    if (!side)
        return;
    // Sent before the colours change, as the notice carries the country that the side is leaving.
    emit BoardEvents::Get().RelationshipChanged(side->Country, "",
                                                LocalizationManager::Translate("notif-country change") +
                                                    StaticClass::GetLocalizedCountry(p_newCountry));
    ChangeColours(*side, p_newCountry);
}

void RPC_SyncLineDatas(QString p_playerName, std::vector<std::shared_ptr<LineData>> p_lines)
{
    Player* side = FindSide(p_playerName);
    if (!side || !AreDrawable(p_lines))
        return;
    // Replaces the lines rather than adding to them: an empty list clears the side's drawing.
    side->LineDatas = std::move(p_lines);
    emit BoardEvents::Get().LinesReceived(*side);
}

void RPC_AddPlayer(std::shared_ptr<Player> p_received, std::optional<int32_t> p_index)
{
    // Sides are looked up by name, so a new one needs a name that is not taken. It must also come
    // without units and without a turn in progress.
    if (p_received->Name.isEmpty() || FindSide(p_received->Name) || !p_received->ListOfUnits.empty() ||
        p_received->IsPlaying || p_received->IsPlayingFirst)
        return;
    MendSide(*p_received);
    Turns::InsertPlayer(p_received, p_index.value_or(std::numeric_limits<int32_t>::max()));
}

void RPC_RemovePlayer(QString p_playerName)
{
    Turns::instance->RemovePlayer(p_playerName);
}

void RPC_SyncNotifications(std::vector<std::shared_ptr<Notification>> p_notifications)
{
    // Put in place first, since the mending works on the map and not on the list.
    CurrentMap().Notifications = std::move(p_notifications);
    MendNotifications(CurrentMap());
}

void RPC_SyncEvents(std::vector<std::shared_ptr<Event>> p_events)
{
    CurrentMap().Events = std::move(p_events);
    MendEvents(CurrentMap());
}

void RPC_EndTurn()
{
    AIState::isPlaying = false;
    emit BoardEvents::Get().AITurnEndReceived();
    // Partisans and events happen on the host alone, whoever ended the turn, and the others must hear of them.
    const TurnState::Muting unmuted(false);
    // Runs while the guard above is still in scope, so what the turn change sends is not muted.
    Turns::instance->NextTurn(false);
}

void RPC_SyncMap(QByteArray p_game)
{
    try {
        // An empty array stands for a game too large to send. The throw takes it to the catch
        // below, like a game that can't be read.
        if (p_game.isEmpty())
            throw Error(LocalizationManager::Translate("error-game too large to send"));
        const std::shared_ptr<GameData> game = StaticClass::ConvertByteArrayToObject(p_game).Root<GameData>();
        // Must pass before RestartWith, which replaces the running game. On failure FailHandOver
        // shows the reason, and a member still awaiting the host's game also leaves the room for
        // the main menu.
        game->Validate();
        RoomLink::RestartWith(game);
    } catch (const std::exception& p_failure) {
        RoomLink::FailHandOver(QString::fromUtf8(p_failure.what()));
    }
}
