#include "battlefield/board_events.h"
#include "battlefield/camera/camera_go.h"
#include "battlefield/game_checks.h"
#include "battlefield/map_go.h"
#include "battlefield/scenery/board_markers.h"
#include "battlefield/scenery/cloud_manager.h"
#include "battlefield/scenery/territory.h"
#include "battlefield/view/canvas_node.h"
#include "content/databases.h"
#include "content/mod_loader.h"
#include "content/official_content.h"
#include "content/unit_instancing.h"
#include "engine/built_in.h"
#include "engine/files.h"
#include "engine/numerics.h"
#include "engine/random.h"
#include "engine/scenes.h"
#include "engine/scheduler.h"
#include "model/game_data.h"
#include "model/hex_grid.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/tile_kinds.h"
#include "support/large_game.h"
#include "support/recording_room.h"
#include "support/window/window_test.h"
#include "turns/messages/handlers.h"
#include "turns/turns.h"
#include "ui/battle/map/drawing_manager.h"
#include "ui/battle/map/map_overlay_manager.h"
#include "ui/battle/map/new_minimap.h"
#include "ui/battle/map/political_map.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontInfo>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

namespace {
constexpr HexCell kOurs{8, 8};
constexpr HexCell kNextToThem{9, 8};
constexpr HexCell kTheirs{10, 8};
constexpr HexCell kInTheFog{19, 10};
constexpr double kCalmSeconds = 3;
// From a cloud's middle, as far as it is drawn.
constexpr float kCloudReach = 30;

class BoardOnScreen : public WindowTest {
protected:
    static Unit& Raise(int p_side, HexCell p_cell)
    {
        Player& owner = *GameData::GetInstance().listOfPlayers[p_side];
        const auto unit = std::make_shared<Unit>();
        unit->Name = "Infantry";
        unit->Country = owner.Country;
        StaticClass::GenerateNewUnit(*unit, StaticClass::GetAllUnits());
        unit->IsReserve = false;
        unit->ID = 100 * p_cell.x + p_cell.y;
        return Place(unit, owner, p_cell.x, p_cell.y);
    }

    static void MakeSkirmish()
    {
        Random::FixAllSources(7);
        MakeLargeGame(20, 0);
        CurrentMap().ID = "skirmish";
        Raise(0, kOurs);
        Raise(1, kTheirs);
        Raise(1, kInTheFog);
    }

    void Open()
    {
        Enter(SceneNames::kGame);
        Window().ShowQml(QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + "/../fixtures/BareBoard.qml"));
        FastForward(kCalmSeconds);
        MapGO::instance->StartScenario();
        FastForward(kCalmSeconds);
    }

    void OpenSkirmish()
    {
        MakeSkirmish();
        Open();
    }

    static CameraGO& Camera() { return *CameraGO::instance; }
    static TileGO& Hex(HexCell p_cell) { return *MapGO::FindHex(p_cell.x, p_cell.y); }
    static QPoint PixelOf(HexCell p_cell)
    {
        const Vec2 pixel = Camera().cam.ToPixel(HexCentre(p_cell));
        return {qRound(pixel.x), qRound(pixel.y)};
    }

    // In the window's own pixels, however dense the screen's are.
    QImage Grab()
    {
        for (int frame = 0; frame < 4; ++frame)
            Settle();
        const QImage picture = Window().grabWindow();
        return picture.devicePixelRatio() == 1 ? picture : picture.scaled(Window().size());
    }

    // Selects our unit, walks it up to the enemy and attacks.
    void Fight(const std::function<void(QPoint)>& p_point)
    {
        const QPoint beside = PixelOf(kNextToThem) + QPoint(12, 12);
        const int unmarked = qGray(Grab().pixel(beside));
        p_point(PixelOf(kOurs));
        ASSERT_EQ(MapGO::selectedUnitGO.Get(), Hex(kOurs).groundUnitGO.Get());
        EXPECT_GT(qGray(Grab().pixel(beside)), unmarked + 10) << "The reachable area is not shown";

        p_point(PixelOf(kNextToThem));
        FastForward(kCalmSeconds);
        ASSERT_TRUE(Hex(kNextToThem).groundUnitGO);
        Screenshot("board-target");
        const Unit& enemy = *Hex(kTheirs).tile->GroundUnit;
        p_point(PixelOf(kTheirs));
        EXPECT_LT(enemy.CurrHP, enemy.MaxHP);
        FastForward(0.3);
        Screenshot("board-attack");
        FastForward(kCalmSeconds);
    }
};
} // namespace

TEST_F(BoardOnScreen, TheMouseFightsTheSameBattleAsOrdersWithoutAWindow)
{
    OpenSkirmish();
    Fight([this](QPoint p_point) { Click(p_point); });
    const QByteArray seen = HashGameState();

    QObject::disconnect(&SceneEvents::Get(), &SceneEvents::Loaded, &Window(), nullptr);
    MakeSkirmish();
    StartHeadlessBattle();
    Scheduler::RunFor(kCalmSeconds);
    UnitGO& ours = *Hex(kOurs).groundUnitGO;
    ours.SelectUnit(true);
    ours.MoveUnitToTile(Hex(kNextToThem));
    Scheduler::RunFor(kCalmSeconds);
    ours.targetedUnitGO = Hex(kTheirs).groundUnitGO;
    ours.AttackUnit(Hex(kTheirs), true, true, false);
    Scheduler::RunFor(kCalmSeconds);
    EXPECT_EQ(HashGameState(), seen);
}

// The ground, names and counters are kept between frames: every change shows, and what is shown is what a board
// drawn afresh shows.
TEST_F(BoardOnScreen, WhatIsKeptBetweenFramesFollowsTheGame)
{
    OpenSkirmish();
    const auto afresh = [this] {
        for (TileGO& hex : MapGO::instance->hexes)
            emit BoardEvents::Get().HexChanged(hex);
        emit BoardEvents::Get().UnitLayerChanged();
        return Grab();
    };
    // Zoomed out, the counters that can still act blink.
    const float size = Camera().Size();
    Camera().SetPosition(HexCentre(kOurs));
    Camera().SetSize(CameraGO::maxZoom);
    const QImage far = Grab();
    FastForward(0.4);
    EXPECT_FALSE(Grab() == far) << "No blink";
    Camera().SetSize(size);

    Fight([this](QPoint p_point) { Click(p_point); });
    MapGO::UnselectUnit();
    const QImage fought = Grab();
    EXPECT_TRUE(afresh() == fought) << "After a walk and a fight";

    UnitGO& ours = *Hex(kNextToThem).groundUnitGO;
    ours.unit->CurrHP /= 2;
    ours.UpdateAllUnitsInfo();
    const QImage weaker = Grab();
    EXPECT_FALSE(weaker == fought) << "The counter's strength";
    Hex(kOurs).tile->CityName = "Nowhere";
    Hex(kOurs).SetCityName();
    const QImage named = Grab();
    EXPECT_FALSE(named == weaker) << "The town's name";
    Camera().SetPosition(HexCentre(kInTheFog));
    Grab();
    Camera().SetPosition(HexCentre(kOurs));
    EXPECT_TRUE(Grab() == named) << "Away and back";
    EXPECT_TRUE(afresh() == named);
}

// In a realtime room, only the member whose unit it is sees its targets marked.
TEST_F(BoardOnScreen, TargetsAreMarkedForTheMemberAtTheControlsOnly)
{
    MakeSkirmish();
    Raise(0, kNextToThem);
    Open();
    Camera().SetPosition(HexCentre(kNextToThem));
    UnitGO& near = *Hex(kNextToThem).groundUnitGO;
    near.SelectUnit(false);
    const QImage marked = Grab();
    MapGO::ClearTargetedUnits();
    const QImage unmarked = Grab();
    ASSERT_FALSE(unmarked == marked);

    const RecordingRoom room;
    TurnState::currPlayer->Nickname = "elsewhere";
    near.ShowPotentialTargets();
    EXPECT_FALSE(MapGO::listOfTargetedUnit.empty());
    EXPECT_TRUE(Grab() == unmarked);
}

TEST_F(BoardOnScreen, FingersFightPanAndPinch)
{
    OpenSkirmish();
    Fight([this](QPoint p_point) { Tap(p_point); });

    const Lens before = Camera().cam;
    Swipe({700, 300}, {500, 400});
    EXPECT_GT(Camera().Position().x, before.position.x + 5);
    EXPECT_GT(Camera().Position().y, before.position.y + 2);
    Pinch({640, 400}, 100, 300);
    EXPECT_NEAR(Camera().Size(), before.size - 10, 0.5);

    Tap("minimap");
    FastForward(1);
    EXPECT_LT(Distance(Camera().Position(), NewMinimap::instance->minimapCamera.position), 2);

    // A phone keeps most of the board in sight, and its minimap still answers a finger.
    Resize(kPhone);
    const QQuickItem& minimap = *Find("minimap");
    EXPECT_LE(minimap.width() * minimap.height(), kPhone.width() * kPhone.height() / 20.0);
    EXPECT_GE(std::min(minimap.width(), minimap.height()), 44);
    Camera().SetPosition(HexCentre(kInTheFog));
    Tap("minimap");
    FastForward(1);
    EXPECT_LT(Distance(Camera().Position(), NewMinimap::instance->minimapCamera.position), 2);
}

TEST_F(BoardOnScreen, TheMouseDragsAndZoomsButNotThroughAPanel)
{
    OpenSkirmish();
    PlayerSettings::GetInstance().MoveCameraWithLeftClick = true;
    const Vec2 grabbed = Camera().cam.ToWorld({700, 300});
    Drag({700, 300}, {500, 400});
    EXPECT_LT(Distance(Camera().cam.ToWorld({500, 400}), grabbed), 0.01);

    const Lens before = Camera().cam;
    Drag(CentreOf("eraser"), {600, 400});
    Wheel(CentreOf("minimap"), 2);
    EXPECT_TRUE(Camera().cam == before);
    Wheel({640, 400}, 2);
    FastForward(1);
    EXPECT_LT(Camera().Size(), before.size - 1);
}

TEST_F(BoardOnScreen, AStillBoardIsNotRedrawnAndTheFogGivesNothingAway)
{
    OpenSkirmish();
    ASSERT_TRUE(Hex(kInTheFog).isInFogOfWar);
    Camera().SetPosition(HexCentre(kInTheFog));
    const QImage withEnemy = Grab();

    Wait(100);
    const QSignalSpy frames(&Window(), &QQuickWindow::frameSwapped);
    for (int frame = 0; frame < 10; ++frame) {
        Scheduler::Tick(Scheduler::kFrameSeconds);
        QThread::msleep(6);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(frames.size(), 0);

    MapGO::RemoveFromBoard(*Hex(kInTheFog).groundUnitGO, 1);
    emit BoardEvents::Get().EffectPlays(BoardEffect::Explosion, Hex(kInTheFog));
    emit BoardEvents::Get().TextFloats(FloatingText::Damage, Hex(kInTheFog), "-10");
    EXPECT_TRUE(Grab() == withEnemy);
    FastForward(kCalmSeconds);
    EXPECT_TRUE(Grab() == withEnemy);
}

// The blink alone is drawn at a slower pace, and whatever starts to move meanwhile has every frame.
TEST_F(BoardOnScreen, ABlinkingBoardIsDrawnSeldomAndAGlideInFull)
{
    OpenSkirmish();
    Camera().SetPosition(HexCentre(kOurs));
    Camera().SetSize(CameraGO::maxZoom);
    Wait(100);
    const auto framesIn = [this](int p_ticks) {
        const QSignalSpy frames(&Window(), &QQuickWindow::frameSwapped);
        for (int tick = 0; tick < p_ticks; ++tick) {
            Scheduler::Tick(Scheduler::kFrameSeconds);
            QThread::msleep(6);
            QCoreApplication::processEvents();
        }
        return int(frames.size());
    };
    const int blinking = framesIn(60);
    EXPECT_GE(blinking, 10);
    EXPECT_LE(blinking, 20);

    constexpr int kGlideFrames = 20;
    emit BoardEvents::Get().CounterGlides(*Hex(kOurs).groundUnitGO, Hex(kNextToThem), Hex(kOurs),
                                          float(kGlideFrames * Scheduler::kFrameSeconds));
    EXPECT_GE(framesIn(kGlideFrames), kGlideFrames - 2);
}

// At rest the board is drawn again only when it looks otherwise: at each step of the blink, and for the clouds alone
// once the fastest of them in view has drifted by a pixel.
TEST_F(BoardOnScreen, ABoardAtRestIsDrawnOnlyWhenTheBlinkStepsOrACloudHasMovedAPixel)
{
#ifdef __SANITIZE_ADDRESS__
    constexpr int kTickMilliseconds = 40;
#else
    constexpr int kTickMilliseconds = 6;
#endif
    MakeSkirmish();
    PlayerSettings& settings = PlayerSettings::GetInstance();
    settings.ShowClouds = false;
    Open();
    Camera().SetPosition(HexCentre(kOurs));
    Camera().SetSize(CameraGO::maxZoom);
    Wait(100);
    const auto recordFor = [this](double p_seconds, const std::function<void()>& p_record) {
        const QMetaObject::Connection recording = QObject::connect(&Window(), &QQuickWindow::frameSwapped, p_record);
        for (int tick = 0; tick < int(p_seconds / Scheduler::kFrameSeconds); ++tick) {
            Scheduler::Tick(Scheduler::kFrameSeconds);
            // Time for the frame a tick asks for to be on screen before the next, which the sanitizers slow down.
            QThread::msleep(kTickMilliseconds);
            QCoreApplication::processEvents();
        }
        QObject::disconnect(recording);
    };
    // The frames that the camera's moves and the last draw asked for are on screen before the count begins, however
    // slow the machine: nothing moves while the game's clock stands.
    const auto settle = [this] {
        int swapped = 1;
        const QMetaObject::Connection counting =
            QObject::connect(&Window(), &QQuickWindow::frameSwapped, [&swapped] { ++swapped; });
        for (int round = 0; round < 20 && swapped > 0; ++round) {
            swapped = 0;
            QTest::qWait(300);
        }
        QObject::disconnect(counting);
    };
    settle();

    std::vector<float> blinks;
    recordFor(1.3, [&] { blinks.push_back(Camera().BlinkAlpha()); });
    // On a loaded machine the frame the first tick asks for may come before the fade's first step is taken, and show
    // the board as it stood: from then on, once out and in, in steps of a ninth.
    while (blinks.size() > 1 && blinks[1] == blinks[0])
        blinks.erase(blinks.begin());
    EXPECT_GE(blinks.size(), 16u);
    EXPECT_LE(blinks.size(), 19u);
    for (size_t frame = 1; frame < blinks.size(); ++frame) {
        EXPECT_NE(blinks[frame], blinks[frame - 1]) << "frame " << frame;
        EXPECT_NEAR(std::abs(blinks[frame] - blinks[frame - 1]), 1.0f / 9, 1e-4f) << "frame " << frame;
    }

    settings.BlinkInactiveUnits = false;
    settings.ShowClouds = true;
    FastForward(0.1);
    Wait(100);
    settle();
    ASSERT_FALSE(Camera().IsBlinking());
    ASSERT_GT(CloudManager::Opacity(Camera().Size()), 0);
    std::vector<std::vector<Cloud>> skies;
    recordFor(2, [&] { skies.push_back(CloudManager::instance->Clouds()); });
    ASSERT_GE(skies.size(), 2u);
    const float pixelsPerUnit = Camera().cam.PixelsPerUnit();
    const auto isSame = [](const Cloud& p_one, const Cloud& p_other) {
        return p_one.speed == p_other.speed && p_one.position.y == p_other.position.y;
    };
    for (size_t frame = 1; frame < skies.size(); ++frame) {
        float farthest = 0;
        for (const Cloud& cloud : skies[frame])
            for (const Cloud& before : skies[frame - 1])
                if (isSame(before, cloud) && Camera().cam.Shows(cloud.position, kCloudReach))
                    farthest = std::max(farthest, (cloud.position.x - before.position.x) * pixelsPerUnit);
        // The frame due for the fastest cloud also shows it gone over the map's edge, while the others have drifted
        // less.
        const bool isOneGone = std::ranges::any_of(skies[frame - 1], [&](const Cloud& p_before) {
            return Camera().cam.Shows(p_before.position, kCloudReach) &&
                   std::ranges::none_of(skies[frame], [&](const Cloud& p_cloud) { return isSame(p_before, p_cloud); });
        });
        if (!isOneGone) {
            EXPECT_GE(farthest, 0.98f) << "frame " << frame;
        }
        EXPECT_LE(farthest, 2) << "frame " << frame;
    }
}

// At rest the board is kept as it stands on the screen, and only the blink and the clouds are drawn again over it,
// until anything under them changes. The board alone may be drawn with several samples a pixel.
TEST_F(BoardOnScreen, TheBlinkOverAKeptBoardLooksAsTheBoardDrawnAfresh)
{
    OpenSkirmish();
    Camera().SetPosition(HexCentre(kOurs));
    Camera().SetSize(CameraGO::maxZoom);
    Grab();
    // Neither the blink nor the clouds move between these, which are not frames of the game.
    const auto kept = [this] {
        Window().grabWindow();
        return Window().grabWindow();
    };
    const auto afresh = [this] {
        emit BoardEvents::Get().UnitLayerChanged();
        return Window().grabWindow();
    };
    QImage before;
    float alphaBefore = -1;
    for (const double seconds : {0.25, 0.4, 0.3}) {
        // The fade goes out and in, so two moments may show one step of it: on a loaded machine the frames that
        // carry the time forward need not fall where they fall on a quiet one.
        FastForward(seconds);
        while (Camera().BlinkAlpha() == alphaBefore)
            FastForward(Scheduler::kFrameSeconds);
        alphaBefore = Camera().BlinkAlpha();
        const QImage shown = kept();
        EXPECT_TRUE(shown == afresh()) << "after " << seconds << " s";
        EXPECT_FALSE(shown == before) << "No blink";
        before = shown;
        CanvasNode::samples = 4;
        const QImage smoother = kept();
        EXPECT_TRUE(smoother == afresh()) << "after " << seconds << " s, with samples";
        EXPECT_FALSE(smoother == shown) << "The same with samples";
        CanvasNode::samples = 0;
    }

    // What changes under the blink shows at once, though it takes no new picture: the political map's tint.
    PoliticalMap::instance->TogglePoliticalMap();
    Grab();
    const QImage tinted = kept();
    PoliticalMap::instance->SetOpacity(0.2f);
    const QImage fainter = kept();
    EXPECT_FALSE(fainter == tinted) << "The fainter tint does not show";
    EXPECT_TRUE(fainter == afresh()) << "with a fainter tint";
}

// The player's screenshot is taken at twice the window's size, and shows the board as the window does, only finer.
TEST_F(BoardOnScreen, TheScreenshotShowsTheBoardAsTheWindowDoes)
{
    OpenSkirmish();
    Camera().SetPosition(HexCentre(kOurs));
    const QImage shown = Grab();
    QDir folder(Files::DataPath("Screenshots"));
    folder.removeRecursively();
    Press(Qt::Key_F12);
    QStringList taken;
    for (int wait = 0; wait < 100 && taken.isEmpty(); ++wait) {
        Wait(50);
        taken = folder.entryList({"*.png"}, QDir::Files);
    }
    ASSERT_EQ(taken.size(), 1);
    const QImage shot(folder.filePath(taken.first()));
    ASSERT_EQ(shot.size(), shown.size() * 2);

    // Finer lines and the blink's step differ here and there; a board out of place or scale differs nearly all over.
    const QImage smaller = shot.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .convertToFormat(QImage::Format_RGB32);
    const QImage window = shown.convertToFormat(QImage::Format_RGB32);
    int unlike = 0;
    for (int y = 0; y < window.height(); ++y)
        for (int x = 0; x < window.width(); ++x) {
            const QRgb a = window.pixel(x, y);
            const QRgb b = smaller.pixel(x, y);
            const int apart =
                std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            unlike += apart > 40;
        }
    EXPECT_LT(unlike, window.width() * window.height() / 50);
}

// Another member's move glides from where the unit stood, and the board asks by itself for the frame that shows the
// unit standing where it ended, though nothing else moves then.
TEST_F(BoardOnScreen, AMirroredMoveIsDrawnWhereItEndsOnceItsGlideIsOver)
{
    constexpr HexCell kFarSide{6, 8};
    OpenSkirmish();
    PlayerSettings::GetInstance().FollowAIMoves = PlayerSettings::GetInstance().IsQuickMovement = false;
    Camera().SetPosition(HexCentre(kFarSide));
    Grab();
    Wait(100);
    std::vector<double> frames;
    float glide = 0;
    const QObject listener;
    QObject::connect(&Window(), &QQuickWindow::frameSwapped, &listener, [&] { frames.push_back(Scheduler::Time()); });
    QObject::connect(&BoardEvents::Get(), &BoardEvents::CounterGlides, &listener,
                     [&](UnitGO&, const TileGO&, const TileGO&, float p_seconds) { glide = p_seconds; });
    const Unit& theirs = *Hex(kTheirs).tile->GroundUnit;
    const double start = Scheduler::Time();
    RPC_MoveUnit(int16_t(kTheirs.x), int16_t(kTheirs.y), theirs.ID, theirs.OwnerName, int16_t(kFarSide.x),
                 int16_t(kFarSide.y));
    for (int tick = 0; tick < 120; ++tick) {
        Scheduler::Tick(Scheduler::kFrameSeconds);
        QThread::msleep(2);
        QCoreApplication::processEvents();
    }
    ASSERT_GT(glide, 0);
    ASSERT_FALSE(frames.empty());
    EXPECT_GE(frames.back(), start + glide + Scheduler::kFrameSeconds * 0.99)
        << "the last frame drawn was the glide's own";
    ASSERT_TRUE(Hex(kFarSide).groundUnitGO);
}

TEST_F(BoardOnScreen, ThePenDrawsInTheChosenColourAndTheEraserRubsOut)
{
    OpenSkirmish();
    Click("pen");
    Click("pen.colour.5");
    Click("pen.thicker");
    Drag({400, 500}, {700, 500});
    Swipe({400, 600}, {700, 620});
    EXPECT_EQ(TurnState::currPlayer->LineDatas.size(), 2u);
    EXPECT_EQ(Grab().pixelColor(550, 500), QColor(DrawingManager::instance->Palette()[5]));
    PoliticalMap::instance->TogglePoliticalMap();
    InspectAtEverySize("board-tools");

    Tap("eraser");
    Swipe({560, 450}, {565, 545});
    EXPECT_EQ(TurnState::currPlayer->LineDatas.size(), 1u);
    EXPECT_NE(Grab().pixelColor(550, 500), QColor(DrawingManager::instance->Palette()[5]));
}

TEST_F(BoardOnScreen, APictureIsLaidOverTheMapAndSurvivesANewSurface)
{
    OpenSkirmish();
    // The game makes the mods' folder at its start, and the picker opens there.
    Files::MakeFolder(Files::DataPath(ModFolders::kRoot));
    const QString path = Files::DataPath(ModFolders::kRoot + QStringLiteral("/sketch.png"));
    QImage sketch(1200, 1200, QImage::Format_RGB32);
    sketch.fill(Qt::magenta);
    ASSERT_TRUE(sketch.save(path));

    // The mouse opens the picker, and a finger chooses in it.
    Click("importOverlay");
    EXPECT_TRUE(MapOverlayManager::instance->isPicking());
    ASSERT_TRUE(QTest::qWaitFor([this] { return IsVisible("fileDialogDelegate0"); }));
    EXPECT_TRUE(VisibleTexts().contains("Load"));
    EXPECT_TRUE(VisibleTexts().contains("sketch.png"));
    // Qt draws the picker itself, in the application's font, which is the game's too.
    const std::function<void(const QQuickItem&)> expectOurFace = [&](const QQuickItem& p_item) {
        const QString text = p_item.property("text").toString();
        if (p_item.inherits("QQuickText") && !text.isEmpty()) {
            const QString family = QFontInfo(p_item.property("font").value<QFont>()).family();
            EXPECT_TRUE(family.startsWith("Roboto")) << qPrintable(text) << " is in " << qPrintable(family);
        }
        for (const QQuickItem* child : p_item.childItems())
            if (child->isVisible())
                expectOurFace(*child);
    };
    expectOurFace(*Window().contentItem());
    Tap("fileDialogDelegate0");
    InspectAtEverySize("board-file-picker");
    Tap(CentreOfText("Select"));
    EXPECT_FALSE(MapOverlayManager::instance->isPicking());
    EXPECT_EQ(CurrentMap().OverlayPath, path);
    // The picture is read and laid on in the frames after the choice, which a loaded machine can take a while to draw.
    QImage before;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        before = Grab();
        return before.pixelColor(PixelOf({7, 10})) == QColor(Qt::magenta);
    }));

    Window().destroy();
    Window().show();
    QImage after;
    // Whether or not it comes, the cells are compared one by one below.
    (void)QTest::qWaitFor([&] {
        after = Grab();
        return after.pixel(PixelOf({7, 10})) == before.pixel(PixelOf({7, 10}));
    });
    for (const HexCell cell : {HexCell{7, 10}, HexCell{15, 10}, kOurs})
        EXPECT_EQ(after.pixel(PixelOf(cell)), before.pixel(PixelOf(cell)));

    // A picture that turns out unreadable when it is drawn leaves the one before it.
    const QString spoilt = Files::DataPath(ModFolders::kRoot + QStringLiteral("/spoilt.png"));
    sketch.fill(Qt::green);
    ASSERT_TRUE(sketch.save(spoilt));
    MapOverlayManager::instance->Success(QUrl::fromLocalFile(spoilt));
    QFile file(spoilt);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("no longer a picture");
    file.close();
    Wait(200);
    EXPECT_EQ(Grab().pixelColor(PixelOf({7, 10})), QColor(Qt::magenta));
}

TEST_F(BoardOnScreen, ARealMapHasNoSeamsAtAnyZoom)
{
    StaticClass::InstallBaseContent();
    QDirIterator files(BuiltIn::Path("scenarios"), {"*Poland*.sav"}, QDir::Files, QDirIterator::Subdirectories);
    ASSERT_TRUE(files.hasNext());
    GameData::GetInstance().Load(files.next());
    for (const std::shared_ptr<Player>& side : GameData::GetInstance().listOfPlayers)
        side->IsComputer = !side->IsPlayingFirst;
    Open();
    const auto& army = TurnState::currPlayer->ListOfUnits;
    UnitGO& counter = *(*std::ranges::find_if(army, &Unit::IsTank))->unitGO;
    Camera().SetPosition(counter.tileGO->position);
    PlayerSettings::GetInstance().ShowUnitMovePath = true;
    counter.SelectUnit(false);
    Settle();
    const Tile& goal = *counter.listOfpotentialTiles.back()->tile;
    Hover(PixelOf({goal.PosX, goal.PosY}));
    EXPECT_FALSE(MapGO::unitMovePath.empty());
    counter.unit->Waypoints.push_back({goal.PosX + 2, goal.PosY + 3});
    BoardMarkers::ShowWaypoints({counter.unit.get()});
    BoardMarkers::ToggleBuildingIcons();
    emit BoardEvents::Get().EffectPlays(BoardEffect::Explosion, *counter.listOfpotentialTiles.front());
    Grab();
    Screenshot("board-orders");
    BoardMarkers::ToggleBuildingIcons();
    InspectAtEverySize("board");

    for (const float size : {11.0f, 47.0f, CameraGO::maxZoom}) {
        CounterStyle::isNATO = size < 50;
        TurnState::isRaining = size == 47;
        emit BoardEvents::Get().UnitLayerChanged();
        if (size == CameraGO::maxZoom)
            PoliticalMap::instance->TogglePoliticalMap();
        Camera().SetSize(size);
        const QImage screen = Grab();
        Screenshot("board-zoom" + QString::number(size));
        int holes = 0;
        for (int y = 300; y < 500; ++y)
            for (int x = 540; x < 740; ++x)
                holes += screen.pixel(x, y) == qRgb(0, 0, 0);
        EXPECT_EQ(holes, 0) << "at size " << size;
    }
}

TEST_F(BoardOnScreen, WinterSmokeSupplyAndSpotsShowWhereTheRulesLeaveThem)
{
    constexpr HexCell kTown{5, 5};
    MakeSkirmish();
    Map& map = CurrentMap();
    map.AllowSnowInWinter = true;
    map.Date = {1941, 1, 10};
    map.turnCount = 2;
    std::ranges::fill(map.WeatherChanceTable, uint8_t(100));
    map.TileAt(kTown.x, kTown.y).NumberOfTurnsAtLowProd = 2;
    Open();
    ASSERT_TRUE(TurnState::isRaining && map.IsWinter);
    EXPECT_EQ(Hex(kOurs).tile->Season, Seasons::kWinter);

    const float startingSize = Camera().Size();
    UnitGO& ours = *Hex(kOurs).groundUnitGO;
    ours.SelectUnit(false);
    ours.CalculateSupplyRoute(true);
    EXPECT_GE(MapGO::shownSupplyLine.size(), 2u);
    MapGO::radarMarkers.insert(&Hex(kInTheFog));
    MapGO::sonarMarkers.insert(&Hex({18, 6}));
    Camera().SetPosition(Lerp(HexCentre(kTown), HexCentre(kInTheFog), 0.5f));
    emit BoardEvents::Get().EffectPlays(BoardEffect::Surrender, Hex(kTheirs));
    FastForward(0.4);
    InspectAtEverySize("board-winter");
    Camera().SetPosition(MapGO::shownSupplyLine[MapGO::shownSupplyLine.size() / 2]->position);
    Settle();
    Screenshot("board-supply");
    Camera().SetPosition(HexCentre(kTown));
    Camera().SetSize(8);
    Settle();
    Screenshot("board-smoke");

    // The thaw goes hex by hex, each fading from its snow.
    map.Date = {1941, 4, 1};
    Camera().SetSize(startingSize);
    Turns::instance->ManageWeather();
    FastForward(1);
    Screenshot("board-thaw");
    FastForward(600 * Scheduler::kFrameSeconds);
    EXPECT_EQ(Hex(kOurs).tile->Season, Seasons::kSummer);

    // At once, the snow comes without a fade.
    PlayerSettings& settings = PlayerSettings::GetInstance();
    settings.InstantSeasonChange = true;
    settings.ShowClouds = false;
    std::ranges::fill(map.WeatherChanceTable, uint8_t(0));
    map.Date = {1941, 12, 1};
    Turns::instance->ManageWeather();
    const QImage snowed = Grab();
    EXPECT_EQ(Hex(kOurs).tile->Season, Seasons::kWinter);
    FastForward(1);
    EXPECT_TRUE(Grab() == snowed);
}

TEST_F(BoardOnScreen, TheReachableAreaThawsWithTheHexesUnderIt)
{
    MakeSkirmish();
    Map& map = CurrentMap();
    map.AllowSnowInWinter = true;
    map.Date = {1941, 1, 10};
    Open();
    UnitGO& ours = *Hex(kOurs).groundUnitGO;
    ours.SelectUnit(false);
    const QPoint inTheArea = PixelOf(kNextToThem) + QPoint(12, 12);
    const QRgb snowy = Grab().pixel(inTheArea);

    map.Date = {1941, 4, 1};
    Turns::instance->ManageWeather();
    FastForward(600 * Scheduler::kFrameSeconds);
    ASSERT_EQ(Hex(kNextToThem).tile->Season, Seasons::kSummer);
    ASSERT_EQ(MapGO::selectedUnitGO.Get(), &ours);
    const QRgb thawed = Grab().pixel(inTheArea);
    Screenshot("board-reach-thawed");
    MapGO::instance->UnselectUnit();
    ours.SelectUnit(false);
    EXPECT_NE(thawed, snowy);
    EXPECT_EQ(Grab().pixel(inTheArea), thawed) << "The area keeps the colour of the snow";
}

TEST_F(BoardOnScreen, TheSelectedUnitHasAGreyRingOrAGreenOneForContrast)
{
    OpenSkirmish();
    UnitGO& ours = *Hex(kOurs).groundUnitGO;
    for (const QSize size : {kPhone, kDesktop}) {
        Resize(size);
        Camera().SetPosition(HexCentre(kOurs));
        for (const bool hasMoreContrast : {false, true}) {
            PlayerSettings::GetInstance().MoreContrastSelectedUnit = hasMoreContrast;
            ours.SelectUnit(false);
            const QImage screen = Grab();
            Screenshot(hasMoreContrast ? "board-selection-contrast" : "board-selection");
            // Half way along its lower left side, clear of the counter.
            const Vec2 onRing = HexCentre(kOurs) + Vec2{-0.75f * 2.85f, -0.433f * 2.85f};
            const Vec2 pixel = Camera().cam.ToPixel(onRing);
            const QColor colour = screen.pixelColor(qRound(pixel.x), qRound(pixel.y));
            SCOPED_TRACE(testing::Message()
                         << size.width() << " " << hasMoreContrast << " " << colour.name().toStdString());
            if (hasMoreContrast)
                EXPECT_GT(colour.green(), colour.red() + 60);
            else
                EXPECT_LT(std::abs(colour.red() - colour.blue()) + std::abs(colour.green() - colour.blue()), 20);
            MapGO::instance->UnselectUnit();
        }
    }
}

TEST_F(BoardOnScreen, AFightSeenFromOneSideIsAnnouncedOverTheFog)
{
    OpenSkirmish();
    const HexCell besideInTheFog{kInTheFog.x, kInTheFog.y + 1};
    ASSERT_TRUE(Hex(kInTheFog).isInFogOfWar && Hex(besideInTheFog).isInFogOfWar);
    Camera().SetPosition(HexCentre(kInTheFog));
    const QImage fogged = Grab();
    emit BoardEvents::Get().TextFloats(FloatingText::Announcement, Hex(kInTheFog), "Retreat!", &Hex(besideInTheFog));
    EXPECT_TRUE(Grab() == fogged) << "Seen from nowhere";

    ASSERT_FALSE(Hex(kOurs).isInFogOfWar);
    for (const QSize size : {kPhone, kDesktop}) {
        Resize(size);
        Camera().SetPosition(HexCentre(kInTheFog));
        const QImage before = Grab();
        emit BoardEvents::Get().TextFloats(FloatingText::Announcement, Hex(kInTheFog), "Retreat!", &Hex(kOurs));
        FastForward(0.6);
        EXPECT_FALSE(Grab() == before);
        Screenshot("board-floating-text");
        FastForward(kCalmSeconds);
    }
}

TEST_F(BoardOnScreen, BordersFollowTheTerritory)
{
    OpenSkirmish();
    PlayerSettings::GetInstance().ShowBorders = true;
    const Map& map = CurrentMap();
    const auto border = std::ranges::find_if(
        map.TilesTable, [&map](const std::shared_ptr<Tile>& p_tile) { return FindBorder(map, *p_tile).has_value(); });
    ASSERT_NE(border, map.TilesTable.end());
    Tile& inside = **border;
    Camera().SetPosition(inside.tileGO->position);
    const QImage drawn = Grab();

    std::vector<std::pair<Tile*, Player*>> owners;
    for (Tile* neighbour : inside.neighbours)
        owners.emplace_back(neighbour, std::exchange(neighbour->terrainOwner, inside.terrainOwner));
    emit BoardEvents::Get().TerritoryChanged();
    EXPECT_FALSE(Grab() == drawn) << "The border stays after the territory changed";

    // As when they are captured, one by one.
    for (const auto& [neighbour, owner] : owners) {
        neighbour->terrainOwner = owner;
        emit BoardEvents::Get().HexChanged(*neighbour->tileGO);
    }
    EXPECT_TRUE(Grab() == drawn) << "Captured hexes do not bring back their borders";
}
