/*
 * Runs the change of turn. NextTurn closes the turn of the side in currPlayer, passes the mark to
 * the next side in the list, opens a round if that side is the opener, and begins its turn. The
 * steps share currPlayer, which changes midway, so their order matters: FinishTurn works on the
 * old side, and what follows PassTurn on the new one. The other methods refresh what the interface
 * shows and tell whose turn it is in a room.
 */
#include "turns/turns.h"

#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "engine/audio.h"
#include "engine/scenes.h"
#include "model/display_texts.h"
#include "model/game_data.h"
#include "model/helpers.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/model_events.h"
#include "model/notification.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/room.h"
#include "turns/messages/room_link.h"
#include "turns/saves.h"
#include "turns/turn_steps.h"

namespace {

constexpr uint8_t kLongestOccupation = 254;

bool IsInGame(const Player* p_side)
{
    // Needs a side owned by a shared pointer. A removed side still is, as _removedSides keeps it.
    return Contains(GameData::GetInstance().listOfPlayers, p_side->shared_from_this());
}

void AgeCaptures()
{
    for (const TileGO* hex : MapGO::listOfAllVps) {
        // A count of 253 rises to 254 and then stays there.
        if (hex->tile->NumberOfTurnsSinceVPGotCaptured < kLongestOccupation)
            ++hex->tile->NumberOfTurnsSinceVPGotCaptured;
    }
}

// The other members began this turn before they heard of its events. The events' messages then took the income away
// again, and brought units that had not been readied.
void ResendAfterEvents(const Player& p_side, const std::vector<std::shared_ptr<Unit>>& p_armyBefore)
{
    p_side.Sync();
    for (const auto& unit : p_side.ListOfUnits) {
        // Only units that were not in the army before the events are sent one by one.
        if (!Contains(p_armyBefore, unit))
            unit->Sync();
    }
}

void RecordRound()
{
    // The clock restarts as soon as its time is added, so no stretch counts twice. This precedes
    // the autosave, which is then made with the new total in place.
    CurrentMap().timePlayed += static_cast<float>(MapGO::timeElapsedSinceGameStarted.ElapsedMilliseconds());
    MapGO::timeElapsedSinceGameStarted.Restart();
    AutosaveIfDue();
    MapGO::onSaveLoadedHumanPlayer = nullptr;
}

} // namespace

void Turns::OnCreate()
{
    instance = this;
    Scenes::Create<RoomLink>();
    connect(&ModelEvents::Get(), &ModelEvents::EventTriggered, this,
            [this](const std::shared_ptr<Event>& p_event) { ProcessSingleEvent(p_event); });
}

void Turns::OnBegin()
{
    ShowTurnNumberAndDate();
    ManageNotifications();
    DoMapFogOfWar();
    // Cleared only now, because ManageNotifications above reads both flags to decide what to keep
    // and what to mark as shown.
    MenuState::isLoadedGame = MenuState::isHostsRunningGame = false;
    emit BoardEvents::Get().ReserveChanged();
    NoteWhetherRealtime();
    _isRoomBattle = Room::IsInRoom();
    emit BoardEvents::Get().CurrentPlayerChanged();
    emit BoardEvents::Get().ResearchChanged();
}

void Turns::OnRemove()
{
    ModelEvents::Get().disconnect(this);
    SoundSources::weather_Source.Stop();
    ResetTurnState();
    instance = nullptr;
}

bool Turns::IsLocalMembersTurn()
{
    // While the host's game is awaited, nobody here may act, whatever currPlayer says.
    if (isAwaitingHostsGame)
        return false;
    if (!Room::IsInRoom())
        return true;
    // A turn that the host took up while this member was away is the host's to end.
    return currPlayer->Nickname == PlayerSettings::GetInstance().Username &&
           (Room::IsLocalHost() || !sidesLeftToHost.contains(currPlayer->Name));
}

bool Turns::IsHostsToPlayForAMember()
{
    if (!Room::IsLocalHost() || currPlayer->IsComputer)
        return false;
    const Room& room = *Room::Current();
    const std::vector<RoomMember> members = room.Members();
    // A member missing from the list is away only if the room no longer keeps a seat for that
    // nickname.
    const bool isAway = std::ranges::find(members, currPlayer->Nickname, &RoomMember::nickname) == members.end() &&
                        !room.KeepsSeatOf(currPlayer->Nickname);
    return isAway || sidesLeftToHost.contains(currPlayer->Name);
}

void Turns::NextTurn(bool p_sendRPC)
{
    // The side's state and the notifications go out ahead of the message that ends the turn, so
    // they are sent as they stood before FinishTurn changes anything.
    if (p_sendRPC) {
        currPlayer->Sync();
        Execute_RPC(Rpc::kSyncNotifications, Rpc::kOthers, CurrentMap().Notifications);
        Execute_RPC(Rpc::kEndTurn, Rpc::kOthers);
    }

    FinishTurn();
    const bool isNewRound = PassTurn();
    // A copy of the new side's army, taken after PassTurn has changed currPlayer and before events
    // can add units. ResendAfterEvents compares against it.
    const auto armyBefore = currPlayer->ListOfUnits;
    _haveEventsActed = false;
    if (isNewRound)
        OpenRound();
    StartTurn();
    if (_haveEventsActed)
        ResendAfterEvents(*currPlayer, armyBefore);
    // Waits until StartTurn is done, so an autosave holds the new side's turn as already begun.
    if (isNewRound)
        RecordRound();

    emit ModelEvents::Get().MoneyChanged();
    MapGO::RefreshIncomePerTurnUI();
    emit ModelEvents::Get().ManpowerChanged();
    MapGO::CheckIfEndOfScenario();
    emit BoardEvents::Get().ReserveChanged();
    if (!CurrentMap().IsCampaign)
        HandOver();
}

void Turns::FinishTurn()
{
    emit BoardEvents::Get().TurnEnding();
    emit ModelEvents::Get().TooltipDismissed();
    MapGO::ShowHideAllUnits(true);
    MapGO::UnselectUnit();
    MapGO::numberOfCapturedMajorVPByFaction = 0;

    Player& side = *currPlayer;
    // Parked planes burn fuel before the resupply, which therefore sees what they have left.
    BurnFuelOfParkedPlanes(side);
    if (!side.IsComputer)
        ManageAutoResupply(side, true);
    // Falls by one each turn and stops at 0.
    side.NumberOfPartisansLost = static_cast<int16_t>(std::max(side.NumberOfPartisansLost - 1, 0));
    const bool haveRisen = SpawnPartisans(side);
    side.BackupTurnStatsAndReset();
    side.AddTurnStats();
    // Only the host raises them, when the others have counted this turn already: they take its count.
    if (haveRisen)
        side.Sync();
}

// True when the new side opens a round.
bool Turns::PassTurn()
{
    // Its heir opens the rounds to come, but this one is open already.
    const bool wasOpenerRemoved = currPlayer->IsPlayingFirst && !IsInGame(currPlayer);
    // Replaces currPlayer, so the test for a removed opener had to be made above. The calls below
    // already deal with the new side.
    SetNextPlayerPlaying();
    ScenarioStartAnimateHourglass();
    DoPlayerResearch(*currPlayer);
    ManageNotifications();
    // With sides A, B and C and A as opener, passing from C to A opens a round and from A to B
    // does not. If A is removed during its turn, B inherits the opener's mark, yet passing to B
    // still returns false, as the round is already open.
    return currPlayer->IsPlayingFirst && !wasOpenerRemoved;
}

void Turns::SetNextPlayerPlaying()
{
    const GameData& game = GameData::GetInstance();
    CurrentMap().BackUpPlayerPlaying = currPlayer->Name;

    // If no side carries the mark, currPlayer stays as it is.
    auto next = std::ranges::find(game.listOfPlayers, true, &Player::IsPlaying);
    if (next != game.listOfPlayers.end()) {
        // A side that was removed has passed the mark on already.
        if (IsInGame(currPlayer)) {
            (*next)->IsPlaying = false;
            // Past the last side the turn wraps round to the first.
            if (++next == game.listOfPlayers.end())
                next = game.listOfPlayers.begin();
            (*next)->IsPlaying = true;
        }
        currPlayer = next->get();
    }

    AIState::startTurn = currPlayer->IsComputer;
    if (!currPlayer->IsComputer) {
        // In a room humanPlayer is this member's own side, even on another human's turn. Elsewhere
        // it is the human now on turn. A computer's turn leaves it unchanged.
        Player* local = Room::IsInRoom() ? game.FindLocalPlayer() : nullptr;
        humanPlayer = local ? local : currPlayer;
    }
    emit BoardEvents::Get().CoreUnitsChanged();
    emit BoardEvents::Get().CurrentPlayerChanged();
}

void Turns::OpenRound()
{
    Map& map = CurrentMap();
    // The count and the date move on before ManageWeather, which takes the round's weather, the
    // season and the seed of the repaint order from them.
    ++map.turnCount;
    AgeCaptures();
    // With 0 days per turn the date stands still.
    if (map.NumberOfDaysThatGoesByPerTurn > 0)
        map.Date = map.Date.AddDays(map.NumberOfDaysThatGoesByPerTurn);
    ManageWeather();
    ShowTurnNumberAndDate();
    ProcessTruces();
    ProcessEvents();
    // In a room the others have begun that side's turn by now, so there it is played out.
    if (!IsInGame(currPlayer) && !_isRealtimeMultiplayer)
        PassTurn();
    if (PlayerSettings::GetInstance().Policies)
        Policies::InitializePolicies();
}

void Turns::StartTurn()
{
    Player& side = *currPlayer;
    // Readying can send units to the reserve, so it comes before the fog is lifted around units
    // and before bad weather, which passes over the reserve.
    ReadyUnits(side);
    emit BoardEvents::Get().PreviousTurnSummaryDue();
    MapGO::numberOfCapturedMajorVPByFaction = 0;
    MapGO::listOfCurrentPlayerVPs.clear();
    ResetRadarSpottings();
    DoMapFogOfWar();
    if (isRaining)
        ApplyBadWeather(side);
    if (!side.IsComputer)
        ManageAutoResupply(side, false);
}

void Turns::DoMapFogOfWar()
{
    // Covers the whole map first; the calls after it then uncover parts of it.
    MapGO::PlaceFogOfWarEverywhere();
    MapGO::RemoveFogOfWarAroundVictoryPoint();
    MapGO::RemoveBordersFOW();
    MapGO::RemoveFogOfWarAroundUnits();
    // Acts on the side on turn, so calling this method does more than redraw the fog.
    ManageMoneyAndDestroyedTiles(*currPlayer);
    MapGO::DrawBordersOnMap();
}

void Turns::ResetRadarSpottings()
{
    MapGO::ClearDetections();
}

void Turns::ScenarioStartAnimateHourglass()
{
    isHourglassTurning = currPlayer->IsComputer;
    emit BoardEvents::Get().HourglassChanged();
}

void Turns::ShowTurnNumberAndDate()
{
    const Map& map = CurrentMap();
    turnNumber = QString::number(map.turnCount);
    // Turn 5 of 20 reads "5 / 20". Without a turn limit only "5" is shown.
    if (map.NumberOfTurnsToWin > 0)
        turnNumber += " / " + QString::number(map.NumberOfTurnsToWin);
    Date_Text = StaticClass::GetLocalizedDate(map.Date);
    emit BoardEvents::Get().TurnAndDateChanged();
}

void Turns::ManageNotifications()
{
    auto& notifications = CurrentMap().Notifications;
    // Drops what was shown earlier. Just after loading they are kept, so the side on turn can read
    // them again.
    if (!MenuState::isLoadedGame)
        std::erase_if(notifications, [](const auto& p_notification) { return p_notification->HasBeenShown; });

    const bool isRead = !currPlayer->IsComputer || (StaticClass::IsRealtimeMultiplayer() && IsLocalMembersTurn());
    shownNotifications.clear();
    for (const auto& notification : notifications) {
        // Notifications of other sides stay in the map's list until their owner is on turn.
        if (notification->OwnerName != currPlayer->Name)
            continue;
        // The host's running game has them marked as the host showed them.
        if (!MenuState::isHostsRunningGame)
            notification->HasBeenShown = true;
        // A computer's notifications are marked as shown but not listed, except in a realtime room
        // when the turn is this member's.
        if (isRead)
            shownNotifications.push_back(notification);
    }
    emit BoardEvents::Get().NotificationsChanged();
}
