#include "battlefield/map_go.h"
#include "engine/scenes.h"
#include "model/game_data.h"
#include "model/notification.h"
#include "model/player.h"
#include "model/turn_state.h"
#include "support/large_game.h"
#include "support/window/window_test.h"
#include "ui/panels/order_of_battle.h"

namespace {
constexpr int kSides = 40;
constexpr int kNotices = 200;
// From the edge of a list to the middle of its scroll bar, and from its top into the grip.
constexpr int kGrip = 4;

// 40 countries, a thousand units a side and two hundred notifications, on a phone.
class LongLists : public WindowTest {
protected:
    LongLists()
    {
        MakeLargeGame(60, 2000);
        AddBystanders(kSides);
        for (int notice = 0; notice < kNotices; ++notice)
            Notification::Post(NotificationTypes::UNIT_LOW_HEALTH, GameData::GetInstance().listOfPlayers[0]->Name, 0, 0,
                               "Rifles " + QString::number(notice), false);
        Resize(kPhone);
        Enter(SceneNames::kGame);
        FastForward(3);
        MapGO::instance->StartScenario();
        FastForward(3);
    }

    // Swipes up the list under p_start until p_name is in sight.
    void SwipeTo(const QString& p_start, const QString& p_name)
    {
        const QPoint top = CentreOf(p_start);
        for (int stroke = 0; stroke < 100 && !IsVisible(p_name); ++stroke)
            Swipe(top + QPoint(0, 100), top);
        ASSERT_TRUE(IsVisible(p_name)) << qPrintable(p_name);
    }

    // Drags the scroll bar of the list that holds p_row from its top to its bottom.
    void DragScrollBarDown(const QString& p_row)
    {
        QQuickItem* list = &Reach(p_row);
        while (list && !list->inherits("QQuickListView"))
            list = list->parentItem();
        ASSERT_TRUE(list);
        const QRectF area = list->mapRectToScene(list->boundingRect());
        const int x = int(area.right()) - kGrip;
        // Let go over the map, which must pick none of the counters under it.
        Drag(QPoint(x, int(area.top()) + kGrip), QPoint(x, int(area.bottom()) + 50));
    }

    void OpenStaffPanel(const QString& p_button)
    {
        if (!IsVisible(p_button))
            Tap("hud.staff");
        Tap(p_button);
    }
};

TEST_F(LongLists, AreSwipedToTheirEnds)
{
    OpenStaffPanel("hud.orderOfBattle");
    const auto& rows = OrderOfBattleGO::instance->units;
    ASSERT_GT(rows.Count(), 900);
    const QString first = "oob.unit." + QString::number(rows[0].id);
    const QString last = "oob.unit." + QString::number(rows[rows.Count() - 1].id);
    DragScrollBarDown(first);
    ASSERT_TRUE(IsVisible(last));
    Tap(last);
    EXPECT_EQ(MapGO::selectedUnitGO ? MapGO::selectedUnitGO->unit->ID : -1, rows[rows.Count() - 1].id);
    Screenshot("long-oob");
    Tap("oob.close");

    OpenStaffPanel("hud.diplomacy");
    const auto& sides = GameData::GetInstance().listOfPlayers;
    ASSERT_EQ(int(sides.size()), kSides);
    SwipeTo("diplomacy." + sides[1]->Name + ".send", "diplomacy." + sides.back()->Name + ".send");
    InspectAtEverySize("long-diplomacy");
    Resize(kPhone);
    Tap("diplomacy.close");

    SwipeTo("notification.0", "notification." + QString::number(kNotices - 1));
    Screenshot("long-notifications");
}
} // namespace
