/*
 * Turns pointer and key input into freehand lines on the map and erases lines that the pointer
 * sweeps across. OnFrame reads the tool keys and then calls FollowPointer, which starts, extends
 * or ends a stroke, or erases. While being drawn, a stroke is held by both _activeLine and
 * _spawnedLines; StopDrawing hands it to the current player's LineDatas. _spawnedLines is what is
 * displayed: it is rebuilt when the current player changes or lines arrive, and loses a line when
 * LineErased is signalled.
 */
#include "ui/battle/map/drawing_manager.h"

#include "battlefield/board_events.h"
#include "battlefield/camera/camera_go.h"
#include "engine/input.h"
#include "engine/numerics.h"
#include "model/display_texts.h"
#include "model/game_data.h"
#include "model/helpers.h"
#include "model/line_data.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"
#include "turns/turns.h"

namespace {
// Both steps are in world units. A stroke gains a point only after the pointer has moved farther
// than this, which limits how many points it stores.
constexpr float kPenStep = 0.25f;
constexpr float kEraserStep = 0.5f;
constexpr int kWidestTenths = 10;
constexpr Color kPalette[] = {{255, 0, 0},   {255, 140, 0},  {255, 221, 51}, {40, 170, 60},   {0, 200, 220},
                              {30, 90, 230}, {170, 60, 200}, {110, 70, 35},  {255, 255, 255}, {20, 20, 20}};

// Positive when p_b points counterclockwise of p_a, negative when clockwise, zero when they are
// parallel or one has no length.
float CrossProduct2D(Vec2 p_a, Vec2 p_b)
{
    return p_a.x * p_b.y - p_a.y * p_b.x;
}

// In a realtime room, only the member whose turn it is may touch the drawings: they are sent as theirs.
bool IsHumanTurn()
{
    // A null current player counts as no human turn, so UpdateErasing, reached only past this
    // check, can dereference currPlayer.
    return TurnState::currPlayer && !TurnState::currPlayer->IsComputer && Turns::IsLocalMembersTurn();
}

bool IsSingleTouch(TouchPhase p_phase)
{
    return Input::TouchCount() == 1 && Input::Touches()[0].phase == p_phase;
}

bool IsCrossed(const LineData& p_line, Vec2 p_from, Vec2 p_to)
{
    // Segment i joins points i - 1 and i, so a line with fewer than two points is never crossed.
    for (size_t i = 1; i < p_line.Points.size(); ++i)
        if (DrawingManager::AreSegmentsIntersecting(p_from, p_to, p_line.PointAt(i - 1), p_line.PointAt(i)))
            return true;
    return false;
}

std::vector<const Player*> VisibleAuthors(const Player& p_player)
{
    if (p_player.IsComputer)
        return {};
    // Outside realtime play the viewer is the current player, and only p_player's own lines are
    // listed, not those of its allies.
    if (!StaticClass::IsRealtimeMultiplayer())
        return TurnState::currPlayer && TurnState::currPlayer->IsAlliedWith(p_player) ? std::vector{&p_player}
                                                                                      : std::vector<const Player*>{};
    const auto& sides = GameData::GetInstance().listOfPlayers;
    // In a realtime room the viewer is the side that bears the local user name, whoever's turn it
    // is.
    const auto isLocalAlly = [&p_player](const std::shared_ptr<Player>& p_side) {
        return p_side->Nickname == PlayerSettings::GetInstance().Username && p_side->IsAlliedWith(p_player);
    };
    if (std::ranges::none_of(sides, isLocalAlly))
        return {};
    std::vector authors{&p_player};
    for (const std::shared_ptr<Player>& side : sides)
        if (side.get() != &p_player && p_player.IsAlliedWith(*side))
            authors.push_back(side.get());
    return authors;
}
} // namespace

void DrawingManager::OnCreate()
{
    instance = this;
    const BoardEvents* board = &BoardEvents::Get();
    connect(board, &BoardEvents::CurrentPlayerChanged, this, [this] { SpawnLinesForPlayer(TurnState::currPlayer); });
    connect(board, &BoardEvents::LinesReceived, this, [this](Player& p_author) { SpawnLinesForPlayer(&p_author); });
    // UpdateErasing and RemovePreviousLine leave _spawnedLines alone; the lines they remove leave
    // the display through this signal.
    connect(&ModelEvents::Get(), &ModelEvents::LineErased, this, [this](LineData& p_line) { Forget(&p_line); });
}

void DrawingManager::OnBegin()
{
    SpawnLinesForPlayer(TurnState::currPlayer);
}

void DrawingManager::OnRemove()
{
    isDrawing = isErasing = false;
    instance = nullptr;
}

void DrawingManager::SpawnLinesForPlayer(const Player* p_player)
{
    _spawnedLines.clear();
    // An unfinished stroke is dropped here, not stored: StopDrawing would add it to whichever
    // player is current by now.
    _activeLine.reset();
    isDrawing = isErasing = false;
    if (p_player)
        for (const Player* author : VisibleAuthors(*p_player))
            _spawnedLines.insert(_spawnedLines.end(), author->LineDatas.begin(), author->LineDatas.end());
    Announce();
}

void DrawingManager::OnFrame()
{
    if (!IsHumanTurn())
        return;
    const PlayerSettings& keys = PlayerSettings::GetInstance();
    if (!Input::IsTyping() && Input::WasPressed(keys.SelectPen))
        SetDrawMode();
    else if (!Input::IsTyping() && Input::WasPressed(keys.SelectEraser))
        SetEraseMode();
    if (!IsErasingOrDrawing())
        return;

    // Escape ends the stroke but leaves the tool chosen. With _activeLine empty, a button still
    // held draws nothing until it is pressed again.
    if (Input::WasPressed(KeyCode::Escape)) {
        StopDrawing();
        _lastErased.reset();
        return;
    }
    FollowPointer();
    if ((Input::IsHeld(KeyCode::LeftControl) || Input::IsHeld(KeyCode::LeftCommand)) && Input::WasPressed(KeyCode::Z))
        RemovePreviousLine();
}

void DrawingManager::FollowPointer()
{
    const Vec2 point = CameraGO::instance->cam.ToWorld(Input::PointerPosition());
    if (isDrawing && (Input::WasPressed(KeyCode::Mouse0) || IsSingleTouch(TouchPhase::Began)))
        StartDrawing();
    // The pen and the eraser are never on together, so this toggle turns the eraser on.
    if (isDrawing && Input::WasPressed(KeyCode::Mouse1))
        SetEraseMode();
    if (isDrawing)
        UpdateDrawing(point);

    const bool isPressing = Input::IsHeld(KeyCode::Mouse0) || Input::TouchCount() == 1;
    if (((isErasing && isPressing) || Input::IsHeld(KeyCode::Mouse1)) && !Input::IsPointerOverInterface())
        UpdateErasing(point);
    else
        _lastErased.reset();

    // Without a press the last point is forgotten above, so that the next sweep is not joined to
    // the end of this one. Lifting then ends the stroke; with the eraser there is none and
    // StopDrawing does nothing.
    const bool isLifted = std::ranges::count(Input::Touches(), TouchPhase::Ended, &Touch::phase) > 0;
    if (Input::WasReleased(KeyCode::Mouse0) || isLifted)
        StopDrawing();
}

void DrawingManager::ChooseTool(bool p_pen, bool p_eraser)
{
    if (!IsHumanTurn())
        return;
    PlayClick();
    isDrawing = p_pen;
    isErasing = p_eraser;
    Announce();
}

void DrawingManager::PutToolsAway()
{
    if (!IsErasingOrDrawing())
        return;
    // Ending the stroke first stores what was drawn so far.
    StopDrawing();
    _lastErased.reset();
    isDrawing = isErasing = false;
    Announce();
}

void DrawingManager::ChangeWidth(int p_tenths)
{
    // Whole tenths gather no rounding error: from 3, one step up gives 4, shown as 0.4.
    _widthTenths = Clamp(_widthTenths + p_tenths, 1, kWidestTenths);
    Announce();
}

void DrawingManager::ChooseColour(int p_index)
{
    // StartDrawing indexes kPalette without a check of its own, so the index is kept within the
    // table here.
    colourIndex = Clamp(p_index, 0, int(std::size(kPalette)) - 1);
}

QString DrawingManager::WidthText() const
{
    return StaticClass::GetNumberText(_widthTenths / 10.0, 'f', 1);
}

QStringList DrawingManager::Palette() const
{
    QStringList names;
    for (const Color colour : kPalette)
        names.append(colour.Name());
    return names;
}

void DrawingManager::StartDrawing()
{
    if (Input::IsPointerOverInterface())
        return;
    // Stores a stroke that is still open before _activeLine is overwritten.
    StopDrawing();
    const Color colour = kPalette[colourIndex()];
    // Both hold the same object, so points added later show up in Lines() at once.
    _activeLine = _spawnedLines.emplace_back(std::make_shared<LineData>());
    // Stored in hundredths: 3 tenths become 30, and the widest, 100, still fits in a byte.
    _activeLine->Width = uint8_t(_widthTenths * 10);
    _activeLine->Color = {colour.r, colour.g, colour.b};
}

void DrawingManager::UpdateDrawing(Vec2 p_point)
{
    if (!_activeLine)
        return;
    const size_t count = _activeLine->Points.size();
    if (count > 0 && Distance(_activeLine->PointAt(count - 1), p_point) <= kPenStep)
        return;
    _activeLine->AddPoint(p_point);
    Announce();
}

void DrawingManager::StopDrawing()
{
    // _activeLine is emptied first, so whatever AddLineData sets off finds no stroke in progress.
    // A click without movement leaves a single point, which is no segment, and is discarded.
    const std::shared_ptr<LineData> line = std::exchange(_activeLine, nullptr);
    if (line && line->Points.size() < 2)
        Forget(line.get());
    else if (line)
        TurnState::currPlayer->AddLineData(line, true);
}

void DrawingManager::UpdateErasing(Vec2 p_point)
{
    if (_lastErased && Distance(*_lastErased, p_point) <= kEraserStep)
        return;
    // The first contact has no earlier point, so both ends are equal. Such a segment crosses
    // nothing, and erasing starts with the second point.
    const Vec2 from = std::exchange(_lastErased, p_point).value_or(p_point);
    Player& player = *TurnState::currPlayer;
    // The loop runs over a copy because RemoveLineData changes the player's lines. Allied drawings
    // are shown too, but only the current player's own are erased.
    for (const std::shared_ptr<LineData>& line : std::vector(player.LineDatas))
        if (IsCrossed(*line, p_point, from))
            player.RemoveLineData(line, true);
}

void DrawingManager::RemovePreviousLine()
{
    if (IsHumanTurn() && !_spawnedLines.empty() && !TurnState::currPlayer->LineDatas.empty())
        TurnState::currPlayer->RemoveLineData(TurnState::currPlayer->LineDatas.back(), true);
}

void DrawingManager::Forget(const LineData* p_line)
{
    std::erase_if(_spawnedLines,
                  [p_line](const std::shared_ptr<LineData>& p_shown) { return p_shown.get() == p_line; });
    Announce();
}

bool DrawingManager::AreSegmentsIntersecting(Vec2 p_a, Vec2 p_b, Vec2 p_c, Vec2 p_d)
{
    // Each product is negative only if the ends of one segment lie on opposite sides of the
    // other's line. For (0,0)-(2,2) and (0,2)-(2,0), the factors are 4 and -4, then -4 and 4, so
    // both products are -16 and they cross. An end lying on the other line gives 0 and fails.
    return CrossProduct2D(p_b - p_a, p_c - p_a) * CrossProduct2D(p_b - p_a, p_d - p_a) < 0 &&
           CrossProduct2D(p_d - p_c, p_a - p_c) * CrossProduct2D(p_d - p_c, p_b - p_c) < 0;
}
