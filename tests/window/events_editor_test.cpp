#include "editor/events/event_panel.h"
#include "editor/map_editor.h"
#include "engine/scenes.h"
#include "model/countries.h"
#include "model/event.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/unit.h"
#include "support/window/window_test.h"
#include "ui/battle/store/store.h"

namespace {

// An author with a new map of two sides open in the editor.
class EventsEditorOnScreen : public WindowTest {
protected:
    EventsEditorOnScreen()
    {
        Resize(kTablet);
        Enter(SceneNames::kMainMenu);
        FastForward(1);
        PlayerSettings::GetInstance().MoveCameraWithMouseOnEdge = false;
        OpenNewMapInEditor("Landing", 40, 30);
        EXPECT_TRUE(FastForwardUntil([] { return Scenes::ActiveName() == SceneNames::kMapEditor; }, 10));
        FastForward(1);
        const auto& sides = GameData::GetInstance().listOfPlayers;
        sides[0]->Country = Countries::kFrance;
        sides[0]->Faction = Factions::kAllies;
        sides[1]->Country = Countries::kNaziGermany;
        sides[1]->Faction = Factions::kAxis;
    }

    void EnterText(const QString& p_field, const QString& p_text)
    {
        Type(p_field, p_text);
        Press(Qt::Key_Return);
    }

    void Choose(const QString& p_dropdown, int p_option)
    {
        Click(p_dropdown);
        Click(p_dropdown + '.' + QString::number(p_option));
    }
};

TEST_F(EventsEditorOnScreen, AnEventIsMadeWithItsTriggerAndAnActionWhoseUnitIsPickedInTheStore)
{
    Click("editor.events");
    ASSERT_TRUE(IsVisible("events"));
    InspectAtEverySize("events-editor-empty");
    Click("events.add");
    const int id = CurrentMap().EventIDs;
    Click("events.row." + QString::number(id));
    ASSERT_TRUE(IsVisible("events.details"));
    Event& event = *EventPanelGO::instance->SelectedEvent();
    ASSERT_EQ(event.ID, id);

    EnterText("events.name", "Landing");
    EXPECT_EQ(event.Name, "Landing");
    Choose("events.trigger", int(CheckTypes::TURN_COUNT));
    EXPECT_EQ(event.CheckType, CheckTypes::TURN_COUNT);
    EnterText("events.chance", "150");
    EXPECT_EQ(event.Chance, 100);
    EXPECT_EQ(TextOf("events.chance"), "100");
    Choose("events.trigger", int(CheckTypes::DATE));
    EnterText("events.day", "31");
    EnterText("events.month", "4");
    EnterText("events.year", "1941");
    EXPECT_EQ(event.CheckDate, DateTime(1941, 4, 1));
    EXPECT_EQ(TextOf("events.day"), "1");
    Choose("events.trigger", int(CheckTypes::TURN_COUNT));
    EnterText("events.turn", "3");
    EXPECT_EQ(event.CheckTurnCount, 3);
    Click("events.aiOnly");
    Click("events.humansOnly");
    EXPECT_TRUE(event.HumansOnly && !event.AIonly);

    Click("events.addAction");
    Choose("events.action.kind.0", int(ActionTypes::SPAWN_UNIT));
    Choose("events.action.target1.0", 2);
    EnterText("events.action.x.0", "99");
    EXPECT_EQ(TextOf("events.action.x.0"), "39");
    EnterText("events.action.y.0", "12");
    EnterText("events.action.level.0", "3");
    const EventAction& action = *event.EventActions[0];
    EXPECT_EQ(std::tuple(action.PosX, action.PosY, action.UnitLevel), std::tuple(39, 12, uint8_t(3)));
    Click("events.action.pickUnit.0");
    ASSERT_TRUE(IsVisible("store"));
    const StoreGO& store = *StoreGO::instance;
    ASSERT_GT(store.catalogue.Count(), 0);
    const QString kind = store.catalogue[0].name;
    Click("store.add." + kind);
    EXPECT_FALSE(IsVisible("store"));
    ASSERT_TRUE(action.Unit);
    EXPECT_EQ(action.Unit->Name, kind);
    EXPECT_EQ(TextOf("events.action.pickUnit.0"), kind);
    EXPECT_TRUE(event.IsEventReady(true));
    InspectAtEverySize("events-editor");

    Click("events.action.clone.0");
    Choose("events.action.kind.1", int(ActionTypes::SET_TILE));
    InspectAtEverySize("events-editor-tile");
    for (const QSize size : {kPhone, kTablet}) {
        Resize(size);
        Reach("events.action.tile.1");
        Screenshot("events-editor-actions");
        ExpectFinishedScreen();
    }
    Click("events.action.delete.1");
    EXPECT_EQ(event.EventActions.size(), 1u);

    Click("events.close");
    EXPECT_FALSE(IsVisible("events"));
    Click("editor.save");
    EXPECT_FALSE(MapEditorGO::instance->isMessageError) << qPrintable(MapEditorGO::instance->message());
}

} // namespace
