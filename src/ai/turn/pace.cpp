/*
 * Holds the computer's turn back so that a player can follow it, and reports how far it has come.
 * The coroutines wait for queued pauses, a paused game or the camera, while FollowUnitWithCamera
 * runs once a frame and shrinks the distance that CR_FocusOnUnit polls. Both sides share
 * _cameraNeedFocusOnUnit, _distanceCamToUnit and _canCameraFollowAI, and _awaiting tells what the
 * turn is waiting for.
 */
#include "ai/ai.h"
#include "battlefield/map_go.h"
#include "engine/input.h"
#include "engine/numerics.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"

namespace {

constexpr float kFocusPollSeconds = 0.3f;
constexpr float kFocusedDistance = 1;
constexpr float kCameraPullPerSecond = 5;
constexpr float kBarMirrorSeconds = 0.5f;

bool IsSelectedUnitInView()
{
    const UnitGO* counter = MapGO::selectedUnitGO;
    return counter && counter->tileGO && !counter->tileGO->isInFogOfWar;
}

} // namespace

Routine AI::CR_DrainWaits()
{
    // The queue is tested again after each wait, so pauses added meanwhile are served too.
    while (!AIWaitInstructions.empty()) {
        const float seconds = AIWaitInstructions.front()->waitTime;
        AIWaitInstructions.pop_front();
        // A pause of nothing is only there to let the board finish, so unseen actions mostly cost no frame.
        if (seconds > 0 || Scheduler::AreCallsWaitingForNextFrame() || Scheduler::IsFrameOverdue()) {
            _awaiting = seconds > 0 ? Awaiting::Pause : Awaiting::Frame;
            co_await Seconds{seconds};
            _awaiting = Awaiting::Nothing;
        }
    }
}

Routine AI::CR_HoldWhilePaused()
{
    while (Scheduler::TimeScale() == 0) {
        _awaiting = Awaiting::Frame;
        co_await NextFrame{};
        _awaiting = Awaiting::Nothing;
    }
}

Routine AI::CR_FocusOnUnit()
{
    if (!_canCameraFollowAI)
        co_return;
    _cameraNeedFocusOnUnit = true;
    // Without this reset, the small distance left from the last unit would end the wait before the
    // camera had moved.
    _distanceCamToUnit = std::numeric_limits<float>::max();
    Scheduler::RequestFrame();
    // The camera stops following when the game ends.
    while (ShouldAIWaitForFocusOnUnit() && !MapGO::isOver) {
        _awaiting = Awaiting::Camera;
        co_await Seconds{kFocusPollSeconds};
        _awaiting = Awaiting::Nothing;
    }
}

bool AI::ShouldAIWaitForFocusOnUnit() const
{
    return _canCameraFollowAI && _distanceCamToUnit >= kFocusedDistance && IsSelectedUnitInView();
}

void AI::FollowUnitWithCamera()
{
    if (!_canCameraFollowAI || !_cameraNeedFocusOnUnit || !IsSelectedUnitInView())
        return;
    const float share = Clamp(kCameraPullPerSecond * Scheduler::DeltaTime(), 0, 1);
    float distance = 0;
    // The answer comes back in distance during the emit. If it sticks at 10 with a share of 0.1,
    // the stored distance goes 10, 9, 8.1 and drops below 1 after 22 more frames.
    emit AIEvents::Get().CameraPulled(MapGO::selectedUnitGO->tileGO->position, share, distance);
    // A camera that the edge of the map or the player holds back must not hold up the turn.
    _distanceCamToUnit = std::min(distance, _distanceCamToUnit * (1 - share));
    if (distance > 0)
        Scheduler::RequestFrame();
}

void AI::RefreshCameraFollowAuthorization()
{
    _canCameraFollowAI =
        !_fastAI && !(_fastAI_AlliesOnly && _isAllyPlaying) && PlayerSettings::GetInstance().FollowAIMoves;
}

void AI::ServeSpeedKey()
{
    PlayerSettings& settings = PlayerSettings::GetInstance();
    if (!Input::WasPressed(settings.ToggleAISpeed) || _isRealTimeMultiplayer || Input::IsTyping())
        return;
    // The cached copy is changed with the setting, which OnBegin reads only once.
    _fastAI = settings.FastAI = !settings.FastAI;
    RefreshCameraFollowAuthorization();
}

void AI::ShowPanel(bool p_isShown)
{
    _panel.isShown = p_isShown;
    emit AIEvents::Get().PanelChanged(_panel);
}

void AI::SetProgress(float p_progress)
{
    _panel.loadingBar = Clamp(p_progress, 0, 1);
    emit AIEvents::Get().PanelChanged(_panel);
}

Routine AI::CR_SyncAIPlayingBar()
{
    // One loop serves computer sides that follow each other, and ends by itself once a human side
    // is on.
    while (TurnState::currPlayer->IsComputer) {
        TurnState::Execute_RPC(Rpc::kUpdateAIProgressBar, Rpc::kOthers, _panel.loadingBar);
        co_await Seconds{kBarMirrorSeconds};
    }
}
