/*
 * Plays the opening two turns of many battles through the window and checks that both sides act.
 * For each parameter the fixture starts the battle and waits for the human side; then the test
 * attacks, moves, buys, deploys and ends the turn. Each of the four actions tries once a turn and
 * reports success by a change in the game's state, not by the click having landed. A listener on
 * the board's fight signal feeds the counters that Attack and the final checks read. Reports that
 * pop up are closed between steps, so that they do not cover the next control.
 */
#include "battlefield/board_events.h"
#include "battlefield/camera/camera_go.h"
#include "battlefield/map_go.h"
#include "battlefield/tile_go.h"
#include "battlefield/unit_go.h"
#include "engine/scenes.h"
#include "model/board_queries.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/tile.h"
#include "model/turn_state.h"
#include "model/unit.h"
#include "support/window/window_test.h"

namespace {

// A battle as the player finds it in the menu: a campaign's first battle, or a standalone one played by its first side.
struct Battle {
    // Starts a standalone battle by name. For a campaign it merely labels the screenshots and
    // failure messages.
    const char* title;
    // Null marks a standalone battle. When it is set, front and year must be set too, since the
    // three together pick the campaign.
    const char* country = nullptr;
    const char* front = nullptr;
    const char* year = nullptr;
};

// The first turns of a battle, played through the window: the player attacks, moves, buys and deploys, and ends the
// turn, and the computer answers.
class FirstTurns : public WindowTest, public testing::WithParamInterface<Battle> {
protected:
    static constexpr int kTurns = 2;
    // Enough of an army to find one unit that can strike and one that can move.
    static constexpr int kUnitsTried = 60;

    // Both camera settings are turned off so that the view stays where Pick puts it. Campaign
    // battles run at phone size and standalone ones at tablet size, which covers both layouts
    // without doubling the runs.
    FirstTurns()
    {
        PlayerSettings& settings = PlayerSettings::GetInstance();
        settings.MoveCameraWithMouseOnEdge = settings.FollowAIMoves = false;
        Resize(GetParam().country ? kPhone : kTablet);
        Enter(SceneNames::kMainMenu);
        FastForward(1);
    }

    // Kept out of the constructor because it uses ASSERT, which needs a function returning void.
    void Open(const Battle& p_battle)
    {
        ASSERT_TRUE(p_battle.country ? StartCampaign(p_battle.country, p_battle.front, p_battle.year)
                                     : StartStandaloneBattle(p_battle.title));
        FastForward(2);
        ASSERT_TRUE(TurnState::humanPlayer);
        // Remembered for the whole test: whose turn it is changes, but this side is the one being
        // played.
        human = TurnState::humanPlayer;
        Click("start.button");
        // Another side may play before the human, so the wait asks for the human's turn and for
        // the computer's banner to be gone.
        ASSERT_TRUE(FastForwardUntil([&] { return TurnState::currPlayer == human && !IsVisible("computerTurn"); }));
        FastForward(2);
        CloseReports();
    }

    // Closing one report can bring up another, so the names are scanned again until a full pass
    // finds none open. A question met on the way is answered with yes.
    void CloseReports()
    {
        for (bool isAnyOpen = true; isAnyOpen;) {
            isAnyOpen = false;
            for (const char* report : {"event.ok", "summary.close", "confirmation.yes"})
                if (IsVisible(report)) {
                    Click(report);
                    isAnyOpen = true;
                }
        }
    }

    // The view is brought over the hex, and the hex clicked.
    void Pick(const TileGO& p_hex)
    {
        // The camera has to be placed and settled before the hex is turned into a pixel; a pixel
        // worked out earlier would belong to the old view.
        CameraGO::instance->SetPosition(p_hex.position);
        Settle();
        const Vec2 pixel = CameraGO::instance->cam.ToPixel(p_hex.position);
        Click(QPoint(int(pixel.x), int(pixel.y)));
        // Gives whatever the click set off time to play out before the caller reads the result.
        FastForward(3);
    }

    // Leaves out units in reserve, the dead, buildings and planes. The tile test matters to HexOf,
    // which dereferences the tile unchecked. The pointers are borrowed from the player's list,
    // which keeps the units.
    std::vector<Unit*> OwnTroopsOnTheMap() const
    {
        std::vector<Unit*> troops;
        for (const auto& unit : human->ListOfUnits)
            if (unit->IsOnBoard() && !unit->IsDead && !unit->IsFilterBuilding() && !unit->IsPlane() &&
                BoardQueries::TileOf(*unit))
                troops.push_back(unit.get());
        // The size is compared first because resize also grows a vector: with 12 troops,
        // resize(60) would append 48 null pointers.
        if (troops.size() > size_t(kUnitsTried))
            troops.resize(kUnitsTried);
        return troops;
    }

    TileGO& HexOf(const Unit& p_unit) const
    {
        const Tile& tile = *BoardQueries::TileOf(p_unit);
        return *MapGO::FindHex(tile.PosX, tile.PosY);
    }

    // The first of the player's troops that has an enemy in reach strikes it.
    bool Attack()
    {
        for (Unit* unit : OwnTroopsOnTheMap()) {
            if (unit->HasAttacked)
                continue;
            Pick(HexOf(*unit));
            // The click may have selected nothing, or something else on that hex, and the target
            // list would then not be this unit's.
            if (MapGO::selectedUnitGO && MapGO::selectedUnitGO->unit.get() == unit &&
                !MapGO::listOfTargetedUnit.empty()) {
                // The test's listener raises this counter, so the strike counts only if a fight
                // was really reported.
                const int before = fights;
                Pick(*MapGO::listOfTargetedUnit.front());
                CloseReports();
                if (IsVisible("confirmation.no"))
                    Click("confirmation.no");
                return fights > before;
            }
            // Clears the selection, so that the next unit's click is not taken as an order to this
            // one.
            MapGO::UnselectUnit();
        }
        return false;
    }

    // The first of the player's troops that may still move goes as far as it can.
    bool Move()
    {
        for (Unit* unit : OwnTroopsOnTheMap()) {
            if (unit->HasMoved)
                continue;
            Pick(HexOf(*unit));
            if (!MapGO::selectedUnitGO || MapGO::selectedUnitGO->unit.get() != unit ||
                MapGO::selectedUnitGO->listOfpotentialTiles.empty()) {
                MapGO::UnselectUnit();
                continue;
            }
            // Noted before the click, because HexOf gives the new hex once the unit has marched.
            const TileGO* from = &HexOf(*unit);
            const auto& reach = MapGO::selectedUnitGO->listOfpotentialTiles;
            // Picks the hex farthest from the start, the first one found if several are equally
            // far. The list was checked for being empty above, so there is an element to
            // dereference.
            TileGO* to = *std::ranges::max_element(
                reach, {}, [&](const TileGO* p_hex) { return Distance(p_hex->position, from->position); });
            Pick(*to);
            CloseReports();
            return BoardQueries::TileOf(*unit) != from->tile;
        }
        return false;
    }

    // Walks the window's items depth first and returns the name of the first visible, enabled add
    // button. Hidden branches are skipped whole. An empty name means that nothing can be bought.
    QString FirstOffer()
    {
        QString name;
        // A std::function, because the lambda has to call itself by name.
        const std::function<void(QQuickItem*)> look = [&](QQuickItem* p_item) {
            if (!name.isEmpty() || !p_item->isVisible())
                return;
            if (p_item->objectName().startsWith("store.add.") && p_item->isEnabled())
                name = p_item->objectName();
            for (QQuickItem* child : p_item->childItems())
                look(child);
        };
        look(Window().contentItem());
        return name;
    }

    // A unit bought in the store. Most take a turn or more to arrive.
    bool Buy()
    {
        Click("hud.store");
        const QString offer = FirstOffer();
        if (offer.isEmpty())
            return false;
        // The purchase is judged by money spent, since the unit itself may not arrive this turn.
        const int money = human->MoneyAmount;
        Click(offer);
        Click("store.buy");
        CloseReports();
        return human->MoneyAmount < money;
    }

    // The first unit of the reserve that is ready, set down where the player may deploy.
    bool Deploy()
    {
        // Without production time any living reserve unit is ready. With it, a unit with
        // TurnToProduce at 2 has to wait and one at 0 may go.
        const bool takesTime = PlayerSettings::GetInstance().ProductionTakesTime;
        const auto isReady = [&](const auto& p_unit) {
            return p_unit->IsReserve && !p_unit->IsDead && (!takesTime || p_unit->TurnToProduce == 0);
        };
        if (std::ranges::none_of(human->ListOfUnits, isReady))
            return false;
        // The panel may be open already, so its button is pressed only when the first row is not
        // in view.
        if (!IsVisible("reserve.unit.0"))
            Click("hud.reserve");
        const auto onTheMap = [&] { return std::ranges::count_if(human->ListOfUnits, &Unit::IsOnBoard); };
        const auto before = onTheMap();
        Click("reserve.unit.0");
        // Beside the own towns every hex may be taken, as on a beachhead.
        if (MapGO::listOfSpawnableTiles.empty()) {
            // Tells the final check that a lack of deployments is excused. It also guards the
            // dereference of begin() below.
            hasRoomToDeploy = false;
            return false;
        }
        Pick(**MapGO::listOfSpawnableTiles.begin());
        CloseReports();
        // More units on the board than before the click proves the landing.
        return onTheMap() > before;
    }

    // The turn is over once the count has risen, the human is to move again and the banner is
    // gone. The count alone could rise while another side is still playing.
    void EndTurn()
    {
        const int turn = CurrentMap().turnCount;
        Click("hud.endTurn");
        CloseReports();
        ASSERT_TRUE(FastForwardUntil([&] {
            return CurrentMap().turnCount > turn && TurnState::currPlayer == human && !IsVisible("computerTurn");
        }));
        FastForward(2);
        CloseReports();
    }

    static int DistanceCoveredByTheComputer()
    {
        int distance = 0;
        for (const auto& side : GameData::GetInstance().listOfPlayers)
            if (side->IsComputer)
                for (const auto& unit : side->ListOfUnits)
                    distance += unit->TotalDistance;
        return distance;
    }

    Player* human = nullptr;
    // Turns false once a ready unit finds no hex to land on, and stays so for the rest of the
    // test.
    bool hasRoomToDeploy = true;
    int fights = 0;
    int computersFights = 0;
};

} // namespace

TEST_P(FirstTurns, ArePlayedByThePlayerAndAnswered)
{
    const Battle battle = GetParam();
    // The context of the connection: when it is destroyed at the end of the test, the connection
    // goes with it, so the lambda is never called with dead captures.
    QObject listener;
    // Connected before Open, so a computer that plays first is counted too. A fight goes to the
    // side whose turn it is, and to the player if there is no current side.
    QObject::connect(&BoardEvents::Get(), &BoardEvents::UnitFought, &listener,
                     [&] { TurnState::currPlayer&& TurnState::currPlayer->IsComputer ? ++computersFights : ++fights; });
    Open(battle);
    // Measured after opening, so distance covered before the player's first turn does not count.
    const int computersDistance = DistanceCoveredByTheComputer();
    const QString name = QString("first-turns-%1").arg(battle.title).replace(' ', '-');
    int attacks = 0;
    int moves = 0;
    int purchases = 0;
    int deployments = 0;
    // Each call adds 0 or 1. Buying precedes deploying, so a unit that is ready at once can land
    // in the same turn.
    for (int turn = 1; turn <= kTurns; ++turn) {
        attacks += Attack();
        moves += Move();
        purchases += Buy();
        deployments += Deploy();
        Screenshot(QString("%1-turn-%2").arg(name).arg(turn));
        EndTurn();
    }
    for (const QSize size : {kPhone, kTablet}) {
        Resize(size);
        Screenshot(name);
    }
    EXPECT_GT(moves, 0) << battle.title;
    EXPECT_GT(purchases, 0) << battle.title;
    EXPECT_TRUE(deployments > 0 || !hasRoomToDeploy) << battle.title;
    EXPECT_TRUE(computersFights > 0 || DistanceCoveredByTheComputer() > computersDistance)
        << battle.title << ": the computer does nothing";
    // Recorded but not asserted: in some battles no enemy need be within reach in the first turns.
    RecordProperty("attacks", attacks);
}

INSTANTIATE_TEST_SUITE_P(EveryCountrysFirstCampaignBattle, FirstTurns,
                         testing::Values(Battle{"Campaign of the low countries", "Nazi Germany", "Western", "1940"},
                                         Battle{"Campaign of Poland", "Nazi Germany", "Eastern", "1939"},
                                         Battle{"Red Army in Poland", "Soviet Union", "Western", "1939"},
                                         Battle{"Khalkhin Gol", "Soviet Union", "Eastern", "1939"},
                                         Battle{"Weserubung", "Great Britain", "Western", "1940"},
                                         Battle{"Imphal", "Great Britain", "Eastern", "1944"},
                                         Battle{"Philippines", "USA", "Western", "1941"},
                                         Battle{"Husky", "USA", "Eastern", "1943"},
                                         Battle{"Khalkhin Gol for Japan", "Japan", "Western", "1939"},
                                         Battle{"Philippines for Japan", "Japan", "Eastern", "1941"}),
                         [](const testing::TestParamInfo<Battle>& p_info) {
                             // Test names may hold no spaces and must differ within the suite:
                             // "Nazi Germany" and "Western" give NaziGermanyWestern.
                             std::string name = std::string(p_info.param.country) + p_info.param.front;
                             std::erase(name, ' ');
                             return name;
                         });

INSTANTIATE_TEST_SUITE_P(SeveralStandaloneBattles, FirstTurns,
                         testing::Values(Battle{"Battle of France 1940"}, Battle{"Winter War 1939"},
                                         Battle{"Stalingrad 1942"}, Battle{"North Africa 1942"},
                                         Battle{"Operation Overlord 1944"}, Battle{"Pacific 1942"},
                                         Battle{"Pacific 1944"}, Battle{"Berlin 1945"}, Battle{"Battle of Bulge"},
                                         Battle{"Crimea 1941"}, Battle{"Continuation War 1941"}, Battle{"Greece 1941"},
                                         Battle{"End of the War 1944"}, Battle{"Continuation War 1944"},
                                         Battle{"Crimea 1944"}, Battle{"Eastern front 1943"}),
                         [](const testing::TestParamInfo<Battle>& p_info) {
                             // The name comes from the title here, as country is null and a
                             // std::string must not be built from null. "Winter War 1939" becomes
                             // WinterWar1939.
                             std::string name = p_info.param.title;
                             std::erase(name, ' ');
                             return name;
                         });
