#include "ai/ai.h"
#include "app/frame_loop.h"
#include "app/game_window.h"
#include "app/window_display.h"
#include "battlefield/camera/camera_go.h"
#include "battlefield/map_go.h"
#include "battlefield/tile_go.h"
#include "battlefield/unit_go.h"
#include "battlefield/view/board_view.h"
#include "content/official_content.h"
#include "editor/map_editor.h"
#include "editor/map_list.h"
#include "engine/built_in.h"
#include "engine/input.h"
#include "engine/sandbox.h"
#include "engine/scenes.h"
#include "localisation/localization_manager.h"
#include "model/countries.h"
#include "model/game_data.h"
#include "model/hex_grid.h"
#include "model/notification.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"
#include "model/unit.h"
#include "support/large_game.h"
#include "turns/turns.h"
#include "ui/battle/ui_manager.h"
#include "ui/panels/order_of_battle.h"
#include "ui/panels/territory.h"
#include "ui/scenes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QQuickItem>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <atomic>
#include <map>
#include <sys/resource.h>

namespace {
constexpr QSize kWindowSize{1280, 720};
constexpr int kHexesPerUnit = 45;
constexpr int kFrames = 300;
constexpr int kRepetitions = 5;
// Once round the middle of the map in the frames, at the same speed on every map: at the widest zoom the view moves
// by 8 pixels a frame, at the starting zoom by 28.
constexpr float kRadiansPerFrame = 0.02f;
constexpr float kCircleRadius = 110;
// Time enough to paint the sprites of the first view, a few each frame.
constexpr int kWarmUpFrames = 60;
constexpr double kSetUpSeconds = 0.5;

QQuickItem* FindItem(QQuickItem* p_item, const std::function<bool(const QQuickItem&)>& p_isIt);

const BoardView& FindBoard(const GameWindow& p_window)
{
    return *p_window.contentItem()->childItems().front()->findChild<BoardView*>();
}

double PeakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

void AwaitFrame(GameWindow& p_window)
{
    QEventLoop untilShown;
    QObject::connect(&p_window, &QQuickWindow::frameSwapped, &untilShown, &QEventLoop::quit);
    p_window.update();
    untilShown.exec();
}

// These two answer the seconds that the game itself spent on the frame.
double TickFrame(GameWindow& p_window)
{
    QElapsedTimer tick;
    tick.start();
    Scheduler::Tick(Scheduler::kFrameSeconds);
    p_window.AfterFrame();
    return double(tick.nsecsElapsed()) / 1e9;
}

double DrawFrame(GameWindow& p_window, const BoardView& p_board)
{
    const double tickSeconds = TickFrame(p_window);
    AwaitFrame(p_window);
    return tickSeconds + p_board.PaintSeconds();
}

// The camera circles round the middle of the map, under the whole interface and the mouse, then does so again.
void Panning(benchmark::State& p_state)
{
    const int side = int(p_state.range(0));
    GameWindow window;
    QSurfaceFormat format = window.format();
    format.setSwapInterval(0);
    format.setSamples(int(p_state.range(2)));
    window.setFormat(format);
    window.resize(kWindowSize);
    window.show();

    MakeLargeGame(side, side * side / kHexesPerUnit);
    RegisterScenes();
    Scenes::Load(SceneNames::kGame);
    Scheduler::RunFor(kSetUpSeconds);
    MapGO::instance->StartScenario();
    CameraGO& camera = *CameraGO::instance;
    if (p_state.range(1))
        camera.SetSize(CameraGO::maxZoom);

    const BoardView& board = FindBoard(window);
    const Vec2 middle = HexCentre({side / 2, side / 2});
    const auto lookAt = [&](int p_frame) {
        const float angle = kRadiansPerFrame * float(p_frame);
        camera.SetPosition(middle + Vec2{std::cos(angle), std::sin(angle)} * kCircleRadius);
    };
    // The mouse rests over the map, and so passes over a hex or a counter every few frames.
    Input::FeedPointer(Vec2{float(kWindowSize.width()), float(kWindowSize.height())} / 2);
    lookAt(0);
    for (int frame = 0; frame < kWarmUpFrames; ++frame)
        DrawFrame(window, board);
    double ownSeconds = 0;
    int frame = 0;
    for (auto _ : p_state) {
        lookAt(++frame);
        ownSeconds += DrawFrame(window, board);
    }
    // The same way again, over hexes and counters that have all been seen once.
    double againSeconds = 0;
    for (int again = 1; again <= frame; ++again) {
        lookAt(again);
        againSeconds += DrawFrame(window, board);
    }

    p_state.counters["frames"] = {1, benchmark::Counter::kIsIterationInvariantRate};
    p_state.counters["own ms"] = {1000 * ownSeconds, benchmark::Counter::kAvgIterations};
    p_state.counters["own ms again"] = 1000 * againSeconds / frame;
    p_state.counters["peak MiB"] = PeakMiB();
    Scheduler::Reset();
}

// The figures wander by a quarter from one run to the next, so each is the median of several.
BENCHMARK(Panning)
    ->ArgNames({"side", "widest", "samples"})
    ->ArgsProduct({{50, 300}, {0, 1}, {0, 2}})
    ->Iterations(kFrames)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// From nothing to a drawn main menu, with the data folder already filled by an earlier start.
void ShowMainMenu(benchmark::State& p_state)
{
    const auto start = [] {
        GameWindow window;
        window.resize(kWindowSize);
        RegisterScenes();
        Scenes::Load(SceneNames::kMainMenu);
        Scheduler::Tick(0);
        window.show();
        AwaitFrame(window);
        Scheduler::Reset();
    };
    start();
    for (auto _ : p_state)
        start();
    p_state.counters["peak MiB"] = PeakMiB();
}
BENCHMARK(ShowMainMenu)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The window as the game opens it, at the size of a tablet: with its own frame loop, and the display as the settings
// of a first start say.
struct PlayersWindow {
    static constexpr QSize kTabletSize{1280, 800};

    PlayersWindow()
    {
        PlayerSettings::Load();
        display.SetResolution(kTabletSize, false);
        display.Open();
    }

    GameWindow window;
    FrameLoop frames{window};
    WindowDisplay display{window, frames};
};

// Runs the game in real time for as long as asked, precisely, as a coarse timer may end the wait a twentieth early.
void RunFor(double p_seconds)
{
    QEventLoop loop;
    QTimer::singleShot(int(1000 * p_seconds), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// A screen left alone for 10 s: what it costs the processor, the graphics driver's threads included, and how many
// frames it draws. The rest is timed as it lasted.
void MeasureRest(benchmark::State& p_state, const GameWindow& p_window)
{
    constexpr int kRestSeconds = 10;
    int drawn = 0;
    const QMetaObject::Connection counting = QObject::connect(&p_window, &QQuickWindow::frameSwapped, [&] { ++drawn; });
    const auto processorSeconds = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const auto seconds = [](timeval p_time) { return double(p_time.tv_sec) + double(p_time.tv_usec) / 1e6; };
        return seconds(usage.ru_utime) + seconds(usage.ru_stime);
    };
    double cores = 0;
    double framesPerSecond = 0;
    for (auto _ : p_state) {
        const double before = processorSeconds();
        drawn = 0;
        QElapsedTimer rest;
        rest.start();
        RunFor(kRestSeconds);
        const double seconds = double(rest.nsecsElapsed()) / 1e9;
        cores = (processorSeconds() - before) / seconds;
        framesPerSecond = drawn / seconds;
    }
    QObject::disconnect(counting);
    p_state.counters["cores"] = cores;
    p_state.counters["frames"] = drawn;
    p_state.counters["frames/s"] = framesPerSecond;
}

// The human's turn of "Europe 1939" with no input, as the game runs it: its own frame loop and display settings, the
// counters that can still act blinking and the clouds drifting.
void BattleAtRest(benchmark::State& p_state)
{
    const PlayersWindow players;
    StaticClass::InstallBaseContent();
    GameData::GetInstance().Load(BuiltIn::Path("scenarios/Standalone Scenarios/Europe 1939.sav"));
    RegisterScenes();
    Scenes::Load(SceneNames::kGame);
    RunFor(2);
    MapGO::instance->StartScenario();
    // Over the player's army, far enough out for both the blink and the clouds.
    constexpr float kRestingZoom = 60;
    const auto onBoard = std::ranges::find_if(TurnState::currPlayer->ListOfUnits, [](const auto& p_unit) {
        return p_unit->unitGO && p_unit->unitGO->tileGO;
    });
    CameraGO::instance->SetPosition((*onBoard)->unitGO->tileGO->position);
    CameraGO::instance->SetSize(kRestingZoom);
    RunFor(2);
    MeasureRest(p_state, players.window);
    Scheduler::Reset();
}
BENCHMARK(BattleAtRest)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Opens the main menu in the players' window, then puts the window back to the tablet's size, as the menu sizes it as
// the stored settings say.
void ShowMenuAtTabletSize(PlayersWindow& p_players)
{
    RegisterScenes();
    Scenes::Load(SceneNames::kMainMenu);
    RunFor(1);
    p_players.display.SetResolution(PlayersWindow::kTabletSize, false);
    RunFor(1);
}

// The main menu as the game opens it, with nothing touched.
void MenuAtRest(benchmark::State& p_state)
{
    PlayersWindow players;
    ShowMenuAtTabletSize(players);
    MeasureRest(p_state, players.window);
    Scheduler::Reset();
}
BENCHMARK(MenuAtRest)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Clicks a control of the screen, as a tap would.
bool Press(const GameWindow& p_window, const QString& p_name)
{
    QQuickItem* control = FindItem(p_window.contentItem(), [&](const QQuickItem& p_item) {
        return p_item.objectName() == p_name && p_item.isVisible() && p_item.isEnabled();
    });
    return control && QMetaObject::invokeMethod(control, "clicked");
}

// Types into a text field, as the keyboard would.
void Type(GameWindow& p_window, const QString& p_field, const QString& p_text)
{
    QQuickItem* field = FindItem(p_window.contentItem(), [&](const QQuickItem& p_item) {
        return p_item.objectName() == p_field && p_item.isVisible();
    });
    if (!field)
        return;
    field->forceActiveFocus();
    for (const QChar letter : p_text) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent key(type, Qt::Key_unknown, Qt::NoModifier, QString(letter));
            QCoreApplication::sendEvent(&p_window, &key);
        }
    }
}

// Runs the game in real time until the condition holds, and answers how long that took.
double SecondsUntilDrawn(const GameWindow& p_window, const std::function<bool()>& p_isDone)
{
    constexpr int kPatienceMs = 30'000;
    QElapsedTimer timer;
    timer.start();
    QEventLoop loop;
    const auto check = [&] {
        if (p_isDone())
            loop.quit();
    };
    // A screen on which nothing changes draws no frames.
    constexpr int kPollMs = 2;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, check);
    poll.start(kPollMs);
    QObject::connect(&p_window, &QQuickWindow::frameSwapped, &loop, check);
    QTimer::singleShot(kPatienceMs, &loop, &QEventLoop::quit);
    loop.exec();
    return double(timer.nsecsElapsed()) / 1e9;
}

// A standalone battle opened from the main menu, as a player does it, in real time with the game's own frame loop:
// choosing it in the list of scenarios until its sides are shown, then from the start button to the first frame that
// draws its board. Both include the menu's short pauses that let the player see that something is being done.
void OpenScenario(benchmark::State& p_state, const QString& p_title)
{
    const QString file = "file." + p_title;
    PlayersWindow players;
    GameWindow& window = players.window;
    ShowMenuAtTabletSize(players);
    const auto shows = [&](const QString& p_name) {
        return [&window, p_name] {
            return FindItem(window.contentItem(), [p_name](const QQuickItem& p_item) {
                       return p_item.objectName() == p_name && p_item.isVisible();
                   }) != nullptr;
        };
    };
    for (const char* control : {"play", "openScenarios"}) {
        SecondsUntilDrawn(window, shows(control));
        Press(window, control);
    }
    SecondsUntilDrawn(window, shows("scenarios.search"));
    Type(window, "scenarios.search", p_title);
    SecondsUntilDrawn(window, shows(file));

    double chooseSeconds = 0;
    double openSeconds = 0;
    for (auto _ : p_state) {
        if (!Press(window, file)) {
            p_state.SkipWithError("the scenario is not in the list");
            break;
        }
        chooseSeconds = SecondsUntilDrawn(window, shows("side.0.first"));
        Press(window, "side.0.player");
        Press(window, "side.0.first");
        SecondsUntilDrawn(window, shows("scenarios.start"));
        if (!Press(window, "scenarios.start")) {
            p_state.SkipWithError("the scenario cannot be started");
            break;
        }
        openSeconds = SecondsUntilDrawn(window, [&] {
            if (Scenes::ActiveName() != SceneNames::kGame)
                return false;
            const QQuickItem* board = FindItem(window.contentItem(), [](const QQuickItem& p_item) {
                return qobject_cast<const BoardView*>(&p_item) != nullptr;
            });
            return board && static_cast<const BoardView*>(board)->PaintSeconds() > 0;
        });
    }
    p_state.counters["choose ms"] = 1000 * chooseSeconds;
    p_state.counters["open ms"] = 1000 * openSeconds;
    p_state.counters["peak MiB"] = PeakMiB();
    Scheduler::Reset();
}
// The grand Europe battles of 1939, 1943 and 1944; the last is the largest file.
BENCHMARK_CAPTURE(OpenScenario, Europe1939, QString("Europe 1939"))
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenScenario, Europe1943, QString("Europe 1943"))
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenScenario, Europe1944, QString("Europe 1944"))
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The longest that the game holds a frame while the computer plays the 28 other countries of Europe.
void ComputerRound(benchmark::State& p_state)
{
    GameWindow window;
    window.resize(kWindowSize);
    window.show();
    StaticClass::InstallBaseContent();
    GameData::GetInstance().Load(BuiltIn::Path("scenarios/Standalone Scenarios/Europe 1939.sav"));
    RegisterScenes();
    Scenes::Load(SceneNames::kGame);
    Scheduler::RunFor(kSetUpSeconds);
    MapGO::instance->StartScenario();
    Scheduler::RunFor(kSetUpSeconds);

    double longest = 0;
    int frames = 0;
    for (auto _ : p_state) {
        Turns::instance->NextTurn(true);
        for (; TurnState::currPlayer->IsComputer; ++frames)
            longest = std::max(longest, TickFrame(window));
    }
    p_state.counters["frames"] = frames;
    p_state.counters["longest ms"] = 1000 * longest;
    Scheduler::Reset();
}
BENCHMARK(ComputerRound)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Where a watched round's real time goes, frame by frame: the game's own work in its ticks, and the time from one tick
// to the next by what the computer's turn waits for meanwhile. Drawing on the main thread falls in between, and is
// also counted on its own.
class RoundClock : public SceneObject {
public:
    explicit RoundClock(const GameWindow& p_window)
    {
        _clock.start();
        const auto onMainThread = [] { return QThread::currentThread() == qApp->thread(); };
        QObject::connect(
            &p_window, &QQuickWindow::beforeSynchronizing, &_listener,
            [this, onMainThread] { _drawingSince = onMainThread() ? _clock.nsecsElapsed() : -1; },
            Qt::DirectConnection);
        QObject::connect(
            &p_window, &QQuickWindow::frameSwapped, &_listener,
            [this] {
                ++_frames;
                if (_drawingSince >= 0)
                    _drawingNs += _clock.nsecsElapsed() - _drawingSince.exchange(-1);
            },
            Qt::DirectConnection);
    }

    void Start()
    {
        _isCounting = true;
        _frameEnd = _clock.nsecsElapsed();
        _drawingNs = 0;
        _frames = 0;
    }
    void Stop() { _isCounting = false; }

    void OnFrame() override
    {
        const int64_t now = _clock.nsecsElapsed();
        if (_isCounting) {
            _seconds["drawing"] += double(_drawingNs.exchange(0)) / 1e9;
            _seconds[NameOf(_awaited)] += double(now - _frameEnd) / 1e9;
            ++_framesAwaiting[NameOf(_awaited)];
        }
        _frameStart = now;
    }

    void OnLateFrame() override
    {
        _frameEnd = _clock.nsecsElapsed();
        if (_isCounting)
            _seconds["work"] += double(_frameEnd - _frameStart) / 1e9;
        _awaited = AI::instance ? AI::instance->AwaitingNow() : AI::Awaiting::Nothing;
    }

    double Seconds(const std::string& p_name) const
    {
        const auto found = _seconds.find(p_name);
        return found == _seconds.end() ? 0 : found->second;
    }
    int Frames() const { return _frames; }
    int FramesAwaiting(const std::string& p_name) const
    {
        const auto found = _framesAwaiting.find(p_name);
        return found == _framesAwaiting.end() ? 0 : found->second;
    }

private:
    static std::string NameOf(AI::Awaiting p_awaited)
    {
        switch (p_awaited) {
        case AI::Awaiting::Pause: return "pauses";
        case AI::Awaiting::Camera: return "camera";
        case AI::Awaiting::Move: return "moves";
        case AI::Awaiting::Frame: return "frame waits";
        case AI::Awaiting::Nothing: break;
        }
        return "between";
    }

    QObject _listener;
    QElapsedTimer _clock;
    std::atomic<int64_t> _drawingSince = -1;
    std::atomic<int64_t> _drawingNs = 0;
    std::atomic<int> _frames = 0;
    bool _isCounting = false;
    int64_t _frameStart = 0;
    int64_t _frameEnd = 0;
    AI::Awaiting _awaited = AI::Awaiting::Nothing;
    std::map<std::string, double> _seconds;
    std::map<std::string, int> _framesAwaiting;
};

// The computer's round of "Europe 1939" as the player who has Poland watches it after ending the turn, in real time
// with the game's own frame loop and the settings of a first start: fog of war on, the camera following the
// computer's moves, no hurry. Its seconds, and where they go: the game's own work in its frames (the computer's
// thinking, mostly), drawing, the pauses that let the player follow what is seen, the camera's travel to the next unit
// in sight, counters gliding in sight, waiting for frames, and the moments between two sides' turns.
void WatchComputerRound(benchmark::State& p_state)
{
    constexpr double kPatienceSeconds = 1200;
    PlayersWindow players;
    const GameWindow& window = players.window;
    StaticClass::InstallBaseContent();
    GameData::GetInstance().Load(BuiltIn::Path("scenarios/Standalone Scenarios/Europe 1939.sav"));
    for (const auto& side : GameData::GetInstance().listOfPlayers) {
        side->IsComputer = side->Country != Countries::kPoland;
        side->IsPlayingFirst = !side->IsComputer;
    }
    RegisterScenes();
    Scenes::Load(SceneNames::kGame);
    const auto runUntil = [](const std::function<bool()>& p_isDone, double p_patience) {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (p_isDone())
                loop.quit();
        });
        poll.start(1);
        QTimer::singleShot(int(1000 * p_patience), &loop, &QEventLoop::quit);
        loop.exec();
    };
    runUntil([] { return false; }, 2);
    MapGO::instance->StartScenario();
    runUntil([] { return false; }, 1);
    RoundClock& clock = *Scenes::Create<RoundClock>(window);
    const auto isPolandsTurn = [] { return !TurnState::currPlayer->IsComputer && !AI::isPlaying; };

    double seconds = 0;
    for (auto _ : p_state) {
        if (!isPolandsTurn()) {
            p_state.SkipWithError("the round does not begin with Poland's turn");
            break;
        }
        QElapsedTimer round;
        round.start();
        clock.Start();
        Turns::instance->NextTurn(true);
        runUntil(isPolandsTurn, kPatienceSeconds);
        clock.Stop();
        seconds = double(round.nsecsElapsed()) / 1e9;
    }
    p_state.counters["seconds"] = seconds;
    p_state.counters["frames"] = clock.Frames();
    for (const char* part : {"work", "drawing", "pauses", "camera", "moves", "frame waits", "between"})
        p_state.counters[std::string(part) + " s"] = clock.Seconds(part);
    for (const char* part : {"pauses", "camera", "moves", "frame waits", "between"})
        p_state.counters[std::string(part) + " frames"] = clock.FramesAwaiting(part);
    Scheduler::Reset();
}
BENCHMARK(WatchComputerRound)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

QQuickItem* FindItem(QQuickItem* p_item, const std::function<bool(const QQuickItem&)>& p_isIt)
{
    if (p_isIt(*p_item))
        return p_item;
    for (QQuickItem* child : p_item->childItems())
        if (QQuickItem* found = FindItem(child, p_isIt))
            return found;
    return nullptr;
}

QQuickItem* FindList(QQuickItem* p_within)
{
    return FindItem(p_within, [](const QQuickItem& p_item) { return p_item.inherits("QQuickListView"); });
}

// One of the long lists, opened and scrolled from end to end and back: the order of battle with 1,000 units, the
// diplomacy of 40 countries, the tile transfer with 50 towns, and 200 notifications.
void ScrollingList(benchmark::State& p_state)
{
    const int panel = int(p_state.range(0));
    GameWindow window;
    QSurfaceFormat format = window.format();
    format.setSwapInterval(0);
    window.setFormat(format);
    window.resize(kWindowSize);
    window.show();

    MakeLargeGame(100, 2000);
    AddBystanders(40);
    for (int notice = 0; notice < 200; ++notice)
        Notification::Post(NotificationTypes::UNIT_LOW_HEALTH, GameData::GetInstance().listOfPlayers[0]->Name,
                           float(notice), 1, "Rifles " + QString::number(notice), notice % 3 == 0);
    RegisterScenes();
    Scenes::Load(SceneNames::kGame);
    Scheduler::RunFor(kSetUpSeconds);
    MapGO::instance->StartScenario();
    const BoardView& board = FindBoard(window);
    for (int frame = 0; frame < kWarmUpFrames; ++frame)
        DrawFrame(window, board);

    QElapsedTimer opening;
    opening.start();
    const char* names[] = {"oob", "diplomacy", "territory", "notification.0"};
    if (panel == 0)
        UIManager::instance->ManageOrderOfBattle();
    else if (panel == 1)
        UIManager::instance->ManageDiplomacyPanel();
    else if (panel == 2) {
        TilesManagerGO::instance->EnableTilesManagerPanel();
        for (TileGO* hex : std::vector(MapGO::listOfAllVps.begin(), MapGO::listOfAllVps.end()))
            if (hex->tile->ownerPlayer == TurnState::currPlayer)
                TilesManagerGO::instance->ClickedOnTile(*hex);
    }
    DrawFrame(window, board);
    p_state.counters["open ms"] = double(opening.nsecsElapsed()) / 1e6;

    QQuickItem* shown = FindItem(window.contentItem(), [&](const QQuickItem& p_item) {
        return p_item.objectName() == names[panel] && p_item.isVisible();
    });
    QQuickItem* list = shown ? FindList(panel == 3 ? shown->parentItem()->parentItem() : shown) : nullptr;
    if (!list) {
        p_state.SkipWithError("the list is not on screen");
        Scheduler::Reset();
        return;
    }
    // A brisk flick, 2,400 pixels a second at 60 frames a second.
    constexpr double kPixelsPerFrame = 40;
    const double range = list->property("contentHeight").toDouble() - list->height();
    double ownSeconds = 0;
    double y = 0;
    double step = kPixelsPerFrame;
    for (auto _ : p_state) {
        if (y + step < 0 || y + step > range)
            step = -step;
        y = std::clamp(y + step, 0.0, std::max(range, 0.0));
        list->setProperty("contentY", y);
        ownSeconds += DrawFrame(window, board);
    }
    p_state.counters["rows"] = list->property("count").toDouble();
    p_state.counters["frames"] = {1, benchmark::Counter::kIsIterationInvariantRate};
    p_state.counters["own ms"] = {1000 * ownSeconds, benchmark::Counter::kAvgIterations};
    Scheduler::Reset();
}
BENCHMARK(ScrollingList)
    ->ArgNames({"list"})
    ->DenseRange(0, 3)
    ->Iterations(kFrames)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A change between French and German, Chinese, Japanese or Korean, which builds the new table and draws the screen
// again in its texts, in a face of their own for the last three: on the main menu, and in a battle with its interface
// open. The longest change is the first into a face of its own, which the process has not drawn before.
void SwitchLanguage(benchmark::State& p_state)
{
    const bool inBattle = p_state.range(0) != 0;
    constexpr GameLanguages kOthers[] = {GameLanguages::DE, GameLanguages::CNS, GameLanguages::JP, GameLanguages::KR};
    const GameLanguages other = kOthers[p_state.range(1)];
    GameWindow window;
    window.resize(kWindowSize);
    window.show();
    RegisterScenes();
    if (inBattle) {
        MakeLargeGame(100, 1000);
        Scenes::Load(SceneNames::kGame);
        Scheduler::RunFor(kSetUpSeconds);
        MapGO::instance->StartScenario();
    } else {
        Scenes::Load(SceneNames::kMainMenu);
        Scheduler::Tick(0);
    }
    AwaitFrame(window);

    PlayerSettings& settings = PlayerSettings::GetInstance();
    double tableSeconds = 0;
    double longestSeconds = 0;
    int change = 0;
    for (auto _ : p_state) {
        const GameLanguages language = ++change % 2 ? other : GameLanguages::FR;
        QElapsedTimer whole;
        whole.start();
        QElapsedTimer table;
        table.start();
        settings.Language = language;
        LocalizationManager::RefreshActiveLocale();
        tableSeconds += double(table.nsecsElapsed()) / 1e9;
        settings.SetLanguage(language);
        TickFrame(window);
        AwaitFrame(window);
        longestSeconds = std::max(longestSeconds, double(whole.nsecsElapsed()) / 1e9);
    }
    p_state.counters["table ms"] = {1000 * tableSeconds, benchmark::Counter::kAvgIterations};
    p_state.counters["longest ms"] = 1000 * longestSeconds;
    Scheduler::Reset();
}
BENCHMARK(SwitchLanguage)
    ->ArgNames({"battle", "other"})
    ->ArgsProduct({{0, 1}, {0, 1, 2, 3}})
    ->Iterations(20)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A stroke of the largest brush across the largest map, a hex a frame, with the view following the brush.
void EditorPainting(benchmark::State& p_state)
{
    constexpr int kSide = MapEditorMenu::kLargestSide;
    GameWindow window;
    window.resize(kWindowSize);
    window.show();
    StaticClass::InstallBaseContent();
    MapEditorMenu::InstallNewScenario(kSide, kSide);
    RegisterScenes();
    Scenes::Load(SceneNames::kMapEditor);
    Scheduler::RunFor(kSetUpSeconds);
    MapEditorGO& editor = *MapEditorGO::instance;
    editor.SetFilter("FilterForest");
    editor.SelectTile(0);
    editor.ChangeBrushSize_Slider(MapEditorGO::kLargestBrush);

    const BoardView& board = FindBoard(window);
    const auto paintAt = [&](int p_column) {
        CameraGO::instance->SetPosition(HexCentre({p_column, kSide / 2}));
        editor.PaintAt(p_column, kSide / 2, p_column == 0);
    };
    paintAt(0);
    for (int frame = 0; frame < kWarmUpFrames; ++frame)
        DrawFrame(window, board);
    double ownSeconds = 0;
    int column = 0;
    for (auto _ : p_state) {
        paintAt(++column % kSide);
        ownSeconds += DrawFrame(window, board);
    }
    editor.EndStroke();
    p_state.counters["frames"] = {1, benchmark::Counter::kIsIterationInvariantRate};
    p_state.counters["own ms"] = {1000 * ownSeconds, benchmark::Counter::kAvgIterations};
    Scheduler::Reset();
}
BENCHMARK(EditorPainting)->Iterations(kFrames)->UseRealTime()->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    GameWindow::PrepareQt();
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    const QApplication application(argc, argv);
    const Sandbox sandbox;
    benchmark::RunSpecifiedBenchmarks();
}
