#include "battlefield/camera/camera_go.h"

#include "battlefield/board_events.h"
#include "battlefield/unit_go.h"
#include "engine/audio.h"
#include "engine/curve.h"
#include "engine/input.h"
#include "model/desktop.h"
#include "model/game_data.h"
#include "model/helpers.h"
#include "model/hex_grid.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/tile.h"
#include "model/turn_state.h"
#include "model/unit.h"

#include <algorithm>
#include <array>

namespace {
constexpr float kLimitPerHex = 5.2f;
constexpr Vec2 kStartPerHex{2, 2.5f};
constexpr float kBlinkFromSize = 30;
constexpr double kFlashSeconds = 0.65;
// The fade goes in even steps, as fine as the frames that drew it did, so that the board is drawn again only when the
// fade takes one.
constexpr int kBlinkStepsPerFlash = 9;
constexpr double kBlinkStepSeconds = kFlashSeconds / kBlinkStepsPerFlash;

// A small map starts whole, and a large one as wide as its counters can still be read.
float StartingSize(const Map& p_map, float p_screenHeight)
{
    static const Curve byWidth{{1, 10}, {12, 20}, {30, 26}, {300, 29}};
    static const Curve byHeight{{1, 10}, {10, 22}, {30, 27}, {300, 29}};
    static const Curve byScreen{{390, 0.6f}, {900, 1}};
    const float size =
        p_map.SizeX >= p_map.SizeY ? byWidth.Evaluate(float(p_map.SizeX)) : byHeight.Evaluate(float(p_map.SizeY));
    return size * byScreen.Evaluate(p_screenHeight);
}

bool IsAtTheControls(const Player& p_player)
{
    return !p_player.IsComputer &&
           (!StaticClass::IsRealtimeMultiplayer() || p_player.Nickname == PlayerSettings::GetInstance().Username);
}

// The side that the person at this screen plays: the one whose turn it is, or else the first of theirs to come.
const Player* OwnSide()
{
    if (TurnState::currPlayer && IsAtTheControls(*TurnState::currPlayer))
        return TurnState::currPlayer;
    for (const auto& side : GameData::GetInstance().listOfPlayers) {
        if (side && IsAtTheControls(*side))
            return side.get();
    }
    return nullptr;
}

// The hexes of a side's troops, or where it has none on the map, of its towns. Buildings count as land.
std::vector<Vec2> WhereSideStands(const Map& p_map, const Player& p_side)
{
    std::vector<Vec2> units;
    std::vector<Vec2> towns;
    for (int x = 0; x < p_map.SizeX; ++x) {
        for (int y = 0; y < p_map.SizeY; ++y) {
            const Tile* tile = p_map.FindTile(x, y);
            if (!tile)
                continue;
            const Vec2 centre = HexCentre({x, y});
            if (std::ranges::any_of(std::array{tile->GroundUnit.get(), tile->AirUnit.get()}, [&](const Unit* p_unit) {
                    return p_unit && p_unit->OwnerName == p_side.Name && !p_unit->IsFilterBuilding();
                }))
                units.push_back(centre);
            if (tile->IsVictoryPoint && tile->OwnerName == p_side.Name)
                towns.push_back(centre);
        }
    }
    return units.empty() ? towns : units;
}

// Of the given points, the one nearest their middle, so that the view opens on the body of an army and not between
// two wings of it.
Vec2 MiddlemostOf(const std::vector<Vec2>& p_points)
{
    Vec2 sum;
    for (const Vec2 point : p_points)
        sum += point;
    const Vec2 middle = sum / float(p_points.size());
    return *std::ranges::min_element(p_points, {}, [&](Vec2 p_point) { return Distance(p_point, middle); });
}

std::vector<Vec2> ShownFrom(Lens p_view, Vec2 p_centre, const std::vector<Vec2>& p_points)
{
    p_view.position = p_centre;
    std::vector<Vec2> shown;
    std::ranges::copy_if(p_points, std::back_inserter(shown), [&](Vec2 p_point) { return p_view.Shows(p_point); });
    return shown;
}

// The view that shows the most of an army: the one it has, unless a view on one of the army's hexes shows at least
// twice as much of it, so that a straggler in the middle of a large map does not keep the view from the army's body.
Vec2 BestViewOf(Lens p_view, const std::vector<Vec2>& p_points)
{
    const Vec2 here = p_view.position;
    const auto countShown = [&](Vec2 p_centre) {
        p_view.position = p_centre;
        return std::ranges::count_if(p_points, [&](Vec2 p_point) { return p_view.Shows(p_point); });
    };
    const auto shownHere = countShown(here);
    auto most = shownHere;
    Vec2 best = here;
    for (const Vec2 point : p_points)
        if (const auto shown = countShown(point); shown > most) {
            most = shown;
            best = point;
        }
    return most > shownHere && most >= 2 * shownHere ? MiddlemostOf(ShownFrom(p_view, best, p_points)) : here;
}
} // namespace

void CameraGO::OnCreate()
{
    instance = this;
    isZooming = false;
    const Map& map = CurrentMap();
    _limit = Vec2{float(map.SizeX), float(map.SizeY)} * kLimitPerHex;
    cam.position = {kStartPerHex.x * float(map.SizeX), kStartPerHex.y * float(map.SizeY)};
    connect(&BoardEvents::Get(), &BoardEvents::CameraGlideRequested, this, &CameraGO::MoveCameraToPosition);
}

void CameraGO::OnBegin()
{
    SetSize(StartingSize(CurrentMap(), cam.pixels.y));
    OpenOnOwnSide();
    _lastPointer = Input::PointerPosition();
}

// The map's middle is where the view opens, unless far more of the player's own army can be seen from elsewhere.
void CameraGO::OpenOnOwnSide()
{
    const Player* side = MenuState::isEditor ? nullptr : OwnSide();
    if (!side)
        return;
    if (const std::vector<Vec2> stands = WhereSideStands(CurrentMap(), *side); !stands.empty())
        SetPosition(BestViewOf(cam, stands));
}

void CameraGO::OnRemove()
{
    disconnect(&BoardEvents::Get(), nullptr, this, nullptr);
    instance = nullptr;
}

void CameraGO::OnFrame()
{
    // Under a panel the blink goes on, but not into the computer's turn.
    if (InterfaceState::isUIOpen) {
        _panning = _isTouchOnMap = false;
        if (TurnState::currPlayer && TurnState::currPlayer->IsComputer)
            _blink.Reset();
        return;
    }
    if (!CheckTouchInput())
        return;
    CheckMouseInput();
    ZoomingPC();
    CheckKeyboardInput();
    MoveCameraWithEdge();
    SetPosition(cam.position);
    ControlBlink();
    if (Input::WasPressed(KeyCode::F12))
        StaticClass::MakeScreenshot();
}

void CameraGO::OnLateFrame()
{
    SoundSources::listenerDistance = cam.size;
    if (std::exchange(_announced, cam) != cam)
        emit BoardEvents::Get().CameraMoved();
}

void CameraGO::SetPosition(Vec2 p_position)
{
    cam.position = {Clamp(p_position.x, 0, _limit.x), Clamp(p_position.y, 0, _limit.y)};
    if (cam != _announced)
        Scheduler::RequestFrame();
}

void CameraGO::SetSize(float p_size)
{
    cam.size = _targetZoom = Clamp(p_size, minZoom, maxZoom);
    Scheduler::RequestFrame();
}

void CameraGO::MoveCameraToPosition(Vec2 p_target, float p_seconds)
{
    _glide.Stop();
    _glide = CR_LerpFromTo(cam.position, p_target, p_seconds);
}

Routine CameraGO::CR_LerpFromTo(Vec2 p_from, Vec2 p_to, float p_seconds)
{
    const double start = Scheduler::Time();
    while (Scheduler::Time() - start < p_seconds) {
        SetPosition(Lerp(p_from, p_to, float(Scheduler::Time() - start) / p_seconds));
        co_await NextFrame{};
    }
    SetPosition(p_to);
}

void CameraGO::ControlBlink()
{
    const PlayerSettings& settings = PlayerSettings::GetInstance();
    const Player* player = TurnState::currPlayer;
    const bool isAtTheControls = player && IsAtTheControls(*player);
    const bool blinks = isAtTheControls && !MenuState::isEditor && settings.BlinkInactiveUnits &&
                        (settings.UnitsAlwaysBlink || cam.size >= kBlinkFromSize);
    if (blinks == IsBlinking())
        return;
    blinks ? _blink.Start() : _blink.Reset();
    emit BoardEvents::Get().CameraMoved();
}

float CameraGO::BlinkAlpha() const
{
    const double steps = std::floor(_blink.ElapsedSeconds() / kBlinkStepSeconds);
    return float(std::abs(1 - std::fmod(steps / kBlinkStepsPerFlash, 2)));
}

double CameraGO::SecondsToNextBlinkStep() const
{
    const double elapsed = _blink.ElapsedSeconds();
    return (std::floor(elapsed / kBlinkStepSeconds) + 1) * kBlinkStepSeconds - elapsed;
}

bool CameraGO::CanStillAct(const Unit& p_unit)
{
    const bool canMove = p_unit.CurrMP > 0 && (!p_unit.HasMoved || p_unit.IsRecon);
    return p_unit.ActionPoints > 0 && p_unit.NumberOfTimesTheUnitMoved == 0 && !p_unit.IsMine &&
           !p_unit.IsArmourObstacle && (canMove || !p_unit.HasAttacked) && p_unit.AsleepState == AsleepStates::NONE &&
           p_unit.IsOnBoard() && !p_unit.unitGO->tileGO->isInFogOfWar;
}
