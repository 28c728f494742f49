#pragma once

#include "engine/scene_object.h"
#include "model/event.h"
#include "model/turn_state.h"

#include <QObject>

class Notification;

// What hides the board while one human makes way for the next.
struct EndTurnPanel {
    bool isShown = false;
    bool hasPasswordField = false;
    bool hasStartButton = true;
    QString text;
    QString country; // for the flag
};

// The turn engine: passes the turn from side to side and runs all that happens in between.
class Turns : public QObject, public SceneObject, public TurnState {
public:
    static inline Turns* instance = nullptr;

    // The turn sequence
    void OnCreate() override;
    void OnBegin() override;
    void OnRemove() override;
    void ButtonNextTurn();
    void NextTurnConfirmation();
    void NextTurn(bool p_sendRPC);
    void DoMapFogOfWar();
    void ResetRadarSpottings();
    void ScenarioStartAnimateHourglass();
    void ShowTurnNumberAndDate();
    void ManageNotifications();
    // False only in a realtime room, while a side that is not this member's plays.
    static bool IsLocalMembersTurn();
    // On the host: the human side on turn is the host's to play, its member having left for good or lost its seat, or
    // the host having taken the turn up. One whose connection has dropped keeps its seat and comes back to play on
    // from the host's game: were the host to take up its turn meanwhile, both would play it.
    static bool IsHostsToPlayForAMember();

    // For the interface
    QString turnNumber;
    QString Date_Text;
    bool isHourglassTurning = false;
    std::vector<std::shared_ptr<Notification>> shownNotifications;

    // Weather
    void ManageWeather();

    // Hand-over between humans
    void ShowHumanEndTurnPanel();
    // False, with a toast, for a wrong password.
    bool CloseEndTurnPanel(const QString& p_typedPassword = {});

    EndTurnPanel endTurn_Panel;

    // Scenario events. The data is null except for a capture.
    void ProcessEvents();
    void ProcessSingleEvent(const std::shared_ptr<Event>& p_event, const EventData* p_eventData = nullptr);
    Routine CR_AddEventAsync(std::shared_ptr<Event> p_event);

    // Sides that come and go. An index beyond the list means its end.
    static Player& AddPlayer(const QString& p_country, const QString& p_faction, bool p_isComputer, int p_index);
    // These two send nothing. A side that is removed during its turn plays it out; the only side cannot be removed.
    static void InsertPlayer(std::shared_ptr<Player> p_player, int p_index);
    bool RemovePlayer(const QString& p_name);

private:
    Routine CR_MoveUnitsWaypoints();
    void FinishTurn();
    bool PassTurn();
    void SetNextPlayerPlaying();
    void OpenRound();
    void StartTurn();
    void HandOver();
    Routine CR_ChangeSeason();

    Routine _waypointWalk;
    Routine _seasonChange;
    std::vector<const Event*> _runningEvents;
    // Begun in a realtime room: a dropped connection, which leaves the room for a while, makes it no hot-seat game.
    bool _isRoomBattle = false;
    bool _haveEventsActed = false;
    bool _isProcessingEvents = false;
    // Their units and hexes still point at them.
    std::vector<std::shared_ptr<Player>> _removedSides;
};
