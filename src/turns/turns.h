#pragma once

#include "engine/scene_object.h"
#include "model/event.h"
#include "model/turn_state.h"

#include <QObject>

// The turn engine: passes the turn from side to side and runs all that happens in between.
class Turns : public QObject, public SceneObject, public TurnState {
public:
    static inline Turns* instance = nullptr;

    // The turn sequence
    void OnCreate() override;
    void OnBegin() override;
    void OnRemove() override;
    void ButtonNextTurn();
    void NextTurn(bool p_sendRPC);
    void DoMapFogOfWar();
    void ResetRadarSpottings();
    void ScenarioStartAnimateHourglass();

    // Weather
    void ManageWeather();

    // Hand-over between humans
    void ShowHumanEndTurnPanel();

    // Scenario events. The data is null except for a capture.
    void ProcessSingleEvent(const std::shared_ptr<Event>& p_event, const EventData* p_eventData = nullptr);
};
