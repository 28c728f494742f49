/*
 * Drives the event panel of the map editor through the commands behind its buttons and fields, and
 * checks both what the panel shows and what the events store. The first tests work on a single
 * event: its place in the list, its trigger, its hexes, its sides and its actions. The last two
 * build whole scenarios, save them, start them from the editor and play them with clicks and ended
 * turns until the events have fired. All of them go through global singletons, so the steps of a
 * test depend on those before: an event must be selected before it is edited, and the panel shown
 * again after the sides change.
 */
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "battlefield/pointer/board_pointer.h"
#include "editor/editor_fixture.h"
#include "editor/events/event_panel.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/scenes.h"
#include "localisation/locale.h"
#include "localisation/localization_manager.h"
#include "menus/scenario_files.h"
#include "model/countries.h"
#include "model/display_texts.h"
#include "model/event.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/stream/field_access.h"
#include "model/tile.h"
#include "model/turn_state.h"
#include "model/unit.h"
#include "turns/turns.h"
#include "ui/battle/reserve/reserve_panel.h"
#include "ui/battle/store/store.h"
#include "ui/confirmation.h"

#include <QFileInfo>
#include <QSet>

namespace {

using enum ActionTypes;

// The panel open on two sides, France as side 0 and Germany as side 1. The countries are set
// before it opens, because its names of sides and groups come from them; a test that changes the
// sides later calls OnShow again.
class EventsEditor : public EditorFixture {
protected:
    EventsEditor()
    {
        Side(0).Country = "France";
        Side(0).Faction = Factions::kAllies;
        Side(1).Country = Countries::kNaziGermany;
        Side(1).Faction = Factions::kAxis;
        // This command toggles: the first call opens the panel, a second one closes it.
        Editor().ManageEventsPanel_Button();
    }

    static EventPanelGO& Panel() { return *EventPanelGO::instance; }
    // Dereferences the selection, so an event must be selected; AddEvent_Button alone does not
    // select one.
    static Event& Selected() { return *Panel().SelectedEvent(); }
    // Rows count from 0, and the row is not checked, so the action has to exist.
    static EventAction& ActionOf(int p_row) { return *Selected().EventActions[size_t(p_row)]; }

    // A new event, selected.
    static Event& AddSelected()
    {
        // The button leaves nothing selected and the list is sorted, so the new event's row is
        // unknown. The map's EventIDs is equal to the ID given last, which finds it.
        Panel().AddEvent_Button();
        // The newest, wherever the list has put it.
        Panel().SelectEvent(CurrentMap().EventIDs);
        return Selected();
    }

    // The whole list as plain strings with headings marked by "# ", so that one comparison checks
    // headings, grouping and order together.
    static QStringList Titles()
    {
        QStringList titles;
        for (const EventListSlot& row : Panel().eventRows)
            titles << (row.isHeading ? "# " : "") + row.title;
        return titles;
    }

    static const std::vector<Coordinates>& Places(const Event& p_event) { return p_event.VPsToBeLost; }
    static QString Text(const char* p_key) { return LocalizationManager::Translate(p_key); }
    static QString Country(const QString& p_country) { return StaticClass::GetLocalizedCountry(p_country); }
};

// Follows events from unfinished to complete, then through copying, renaming, grouping and
// deletion, and compares the list after the steps that move a row.
TEST_F(EventsEditor, ANewEventWaitsForItsSetUpAndTheListIsSavedInTheOrderItShows)
{
    EventPanelGO& panel = Panel();
    ASSERT_TRUE(panel.IsShown());
    panel.AddEvent_Button();
    EXPECT_FALSE(panel.hasSelection);
    // An event without a trigger stands under the heading for events to be set up, and an action
    // is not needed to put it there.
    EXPECT_EQ(Titles(), QStringList({"# " + Text("txt-events need set up"), Text("txt-new event")}));
    ASSERT_EQ(panel.eventRows.Count(), 2);
    EXPECT_TRUE(panel.eventRows[1].needsSetUp);
    const Event& fresh = *CurrentMap().Events.front();
    EXPECT_EQ(fresh.Group, kNoEventGroup);
    EXPECT_EQ(fresh.Chance, 100);
    EXPECT_EQ(fresh.MaxExecutions, 1);
    EXPECT_EQ(fresh.CheckDate, DateTime(1939, 9, 1));

    // A trigger that is complete moves the event under its group, but a missing action part keeps the mark.
    Event& landing = AddSelected();
    panel.SetEventName("Landing");
    panel.SetEventCheckType(int(CheckTypes::TURN_COUNT));
    panel.AddAction_Button();
    EXPECT_EQ(Titles(),
              QStringList({"# " + Text("txt-events need set up"), "New event", "# " + Text("None"), "Landing"}));
    // Row 3 is Landing, as the two headings take rows 0 and 2.
    EXPECT_TRUE(panel.eventRows[3].needsSetUp) << "its action has no kind";
    panel.SetActionType(0, int(SHOW_MESSAGE));
    EXPECT_FALSE(panel.eventRows[3].needsSetUp);
    EXPECT_TRUE(panel.eventRows[3].isSelected);

    // Groups come before the events of none, and names order each group.
    panel.CloneEvent();
    // The addresses are compared. The map holds pointers to its events, so sorting the list does
    // not move the events and the reference stays good.
    EXPECT_EQ(&Selected(), &landing) << "the copy is not selected";
    panel.SelectEvent(CurrentMap().EventIDs);
    EXPECT_EQ(Selected().Name, "Landing");
    EXPECT_NE(Selected().ID, landing.ID);
    panel.SetEventName("Armistice");
    // The first two rows, the set-up heading and "New event", are cut off because they stay the
    // same from here on.
    EXPECT_EQ(Titles().mid(2), QStringList({"# " + Text("None"), "Armistice", "Landing"}));
    panel.SelectEvent(landing.ID);
    // The group is chosen by its row: 0 is none, 1 France, 2 Germany. What is stored is the
    // country, not the row.
    panel.SetEventGroup(2);
    EXPECT_EQ(landing.Group, Countries::kNaziGermany);
    EXPECT_EQ(Titles().mid(2),
              QStringList({"# " + Country(Countries::kNaziGermany), "Landing", "# " + Text("None"), "Armistice"}));
    // The map's own list has to follow the rows too, without the headings, as this is the order
    // that goes into the file.
    QStringList stored;
    for (const auto& event : CurrentMap().Events)
        stored << event->Name;
    EXPECT_EQ(stored, QStringList({"New event", "Landing", "Armistice"}));

    // Deleting the event that is shown closes its details, and so does closing the panel.
    panel.DeleteEvent();
    EXPECT_FALSE(panel.hasSelection);
    EXPECT_EQ(CurrentMap().Events.size(), 2u);
    // With Landing gone, the last event is Armistice. It is selected so that closing the panel has
    // a selection to drop.
    panel.SelectEvent(CurrentMap().Events.back()->ID);
    Editor().ManageEventsPanel_Button();
    EXPECT_FALSE(panel.IsShown());
    EXPECT_FALSE(panel.hasSelection);
}

// After each entry the panel must show the number that the event holds, whether the typed one was
// taken, cut to a limit or refused.
TEST_F(EventsEditor, TriggerFieldsStoreWhatTheyShowWithinTheirLimits)
{
    EventPanelGO& panel = Panel();
    Event& event = AddSelected();
    // One entry: the setter, the typed text, the number expected in the event and the text that
    // shows it. Pointers to members let one loop serve fields of different names.
    struct Case {
        void (EventPanelGO::*set)(const QString&);
        const char* typed;
        int32_t stored;
        Observed<QString> EventPanelGO::*shown;
    };
    // The rows run in order on one event, so a refused entry shows what the row before left: 40000
    // is refused and keeps the 12. Other entries are cut to the nearest limit, a chance of 150 to
    // 100 and one of -5 to 0, no executions to 1, and text that is no number gives 0 for the
    // chance and the unit.
    const Case kCases[] = {
        {&EventPanelGO::SetEventChance, "150", 100, &EventPanelGO::chanceText},
        {&EventPanelGO::SetEventChance, "-5", 0, &EventPanelGO::chanceText},
        {&EventPanelGO::SetEventChance, "abc", 0, &EventPanelGO::chanceText},
        {&EventPanelGO::SetEventMaxExecutions, "3", 3, &EventPanelGO::executionsText},
        {&EventPanelGO::SetEventMaxExecutions, "0", 1, &EventPanelGO::executionsText},
        {&EventPanelGO::SetEventCheckTurn, "12", 12, &EventPanelGO::turnText},
        {&EventPanelGO::SetEventCheckTurn, "40000", 12, &EventPanelGO::turnText},
        {&EventPanelGO::SetEventCheckTurn, "-3", 0, &EventPanelGO::turnText},
        {&EventPanelGO::SetEventNotBeforeTurn, "-1", 0, &EventPanelGO::notBeforeTurnText},
        {&EventPanelGO::SetEventNotBeforeTurn, "7", 7, &EventPanelGO::notBeforeTurnText},
        {&EventPanelGO::SetEventCheckUnitID, "7705", 7705, &EventPanelGO::unitIdText},
        {&EventPanelGO::SetEventCheckUnitID, "x", 0, &EventPanelGO::unitIdText},
    };
    // Finds the stored field by comparing the setter. The unit's ID is what remains at the end, so
    // a further setter in the table needs a branch of its own here.
    const auto valueOf = [&](const Case& p_case) -> int32_t {
        if (p_case.set == &EventPanelGO::SetEventChance)
            return event.Chance;
        if (p_case.set == &EventPanelGO::SetEventMaxExecutions)
            return event.MaxExecutions;
        if (p_case.set == &EventPanelGO::SetEventCheckTurn)
            return event.CheckTurnCount;
        if (p_case.set == &EventPanelGO::SetEventNotBeforeTurn)
            return event.DontCheckBeforeTurnCount;
        return event.CheckUnitID;
    };
    for (const Case& entry : kCases) {
        (panel.*entry.set)(entry.typed);
        EXPECT_EQ(valueOf(entry), entry.stored) << entry.typed;
        // Compared with the stored number and not with the typed text, so a cut or refused entry
        // must also be written back into its field.
        EXPECT_EQ((panel.*entry.shown)(), QString::number(entry.stored)) << entry.typed;
    }
    panel.SetEventCheckType(int(CheckTypes::TURN_COUNT));
    // The table left 7 in this field, so the 0 shows that choosing the kind has reset it.
    EXPECT_EQ(event.DontCheckBeforeTurnCount, 0) << "a turn or a date of its own needs no other";
    EXPECT_EQ(panel.triggerFields(), QStringList({"turn"}));

    // Reads the event anew at each call, so it follows the changes made below.
    const auto date = [&] {
        return std::tuple(event.CheckDate.Year(), event.CheckDate.Month(), event.CheckDate.Day());
    };
    // The event starts at 1 September 1939. Day 30 fits September, but month 2 would make 30
    // February, so the month just typed falls back to 1 and the day stays.
    panel.SetEventCheckType(int(CheckTypes::DATE));
    panel.SetEventCheckDay("30");
    panel.SetEventCheckMonth("2");
    EXPECT_EQ(date(), std::tuple(1939, 1, 30)) << "there is no 30 February";
    EXPECT_EQ(panel.monthText(), "1");
    panel.SetEventCheckMonth("4");
    // April has 30 days, so here the day gives way and becomes 1. It is the part typed last that
    // changes, not the others.
    panel.SetEventCheckDay("31");
    EXPECT_EQ(date(), std::tuple(1939, 4, 1));
    // The order matters: 29 February is a date only once the year is 1944, so the year goes first
    // and the day last.
    panel.SetEventCheckYear("1944");
    panel.SetEventCheckMonth("2");
    panel.SetEventCheckDay("29");
    EXPECT_EQ(date(), std::tuple(1944, 2, 29));
    // The year gives way differently from day and month: an empty one leaves 1944 stored and puts
    // it back into the field.
    panel.SetEventCheckYear("");
    EXPECT_EQ(date(), std::tuple(1944, 2, 29)) << "29 February 1939 does not exist either";
    EXPECT_EQ(panel.yearText(), "1944");
    panel.SetEventCheckDay("31");
    EXPECT_EQ(date(), std::tuple(1944, 2, 1));
    EXPECT_EQ(panel.dayText(), "1");

    // The date before which the event is not checked is kept by the same rule, though no kind shows it.
    panel.SetEventCheckType(int(CheckTypes::UNIT_DESTROYED));
    EXPECT_EQ(panel.notBeforeYearText(), "1900") << "as the turn and the date triggers left it";
    // Starting from 1 January 1900: 1941 is taken, 13 is no month and gives 1, and 31 fits
    // January, which leaves 31 January 1941.
    panel.SetEventNotBeforeDateYear("1941");
    panel.SetEventNotBeforeDateMonth("13");
    panel.SetEventNotBeforeDateDay("31");
    EXPECT_EQ(event.DontCheckBeforeDate, DateTime(1941, 1, 31));
    EXPECT_EQ(panel.notBeforeMonthText(), "1");
    EXPECT_EQ(date(), std::tuple(1944, 2, 1)) << "the trigger's own date stays";
    EXPECT_FALSE(panel.triggerFields().contains("notBeforeDate"));
    // Going back to a date trigger resets the other date to 1 January 1900, and the text of its
    // year follows.
    panel.SetEventCheckType(int(CheckTypes::DATE));
    EXPECT_EQ(event.DontCheckBeforeDate, DateTime(1900, 1, 1));
    EXPECT_EQ(panel.notBeforeYearText(), "1900");
}

// Single-hex triggers write the event's own coordinates, while list triggers collect hexes in
// VPsToBeLost; the same two fields serve both.
TEST_F(EventsEditor, HexesAreCheckedAgainstTheMapAndAListKeepsNoSingleHex)
{
    EventPanelGO& panel = Panel();
    Event& event = AddSelected();
    panel.SetEventCheckType(int(CheckTypes::VP_LOSS));
    const int toasts = CountToasts();
    // On a map of 10 by 8 the columns run from 0 to 9 and the rows from 0 to 7, so 4 is taken and
    // 12 is cut to 7 with a toast.
    panel.SetEventCheckPosXSpawnUnitVPLoss("4");
    panel.SetEventCheckPosYSpawnUnitVPLoss("12");
    EXPECT_EQ(CountToasts(), toasts + 1);
    EXPECT_EQ(LastToast(), Text("error-tile does not exist"));
    EXPECT_EQ(panel.posYText(), "7");
    EXPECT_EQ(std::pair(event.CheckTileCoordinateX, event.CheckTileCoordinateY), (std::pair<int16_t, int16_t>(4, 7)));
    // A number too large for the field is refused as a whole; it is not cut to column 9.
    panel.SetEventCheckPosXSpawnUnitVPLoss("99999");
    EXPECT_EQ(event.CheckTileCoordinateX, 4) << "beyond 16 bits";

    // A list trigger empties the two fields, and what is typed into them now waits there until
    // AddEventVPLosses takes it.
    panel.SetEventCheckType(int(CheckTypes::VPS_LOSSES_ONE_OF));
    // An empty list still offers one row, a text saying that nothing has been added.
    EXPECT_EQ(panel.vpNames(), QStringList({Text("drpdwn-no vps added")}));
    EXPECT_EQ(panel.posXText(), "");
    panel.SetEventCheckPosXSpawnUnitVPLoss("2");
    panel.SetEventCheckPosYSpawnUnitVPLoss("3");
    EXPECT_EQ(std::pair(event.CheckTileCoordinateX, event.CheckTileCoordinateY), (std::pair<int16_t, int16_t>(4, 7)))
        << "the hex typed for a list is not the event's own";
    panel.AddEventVPLosses();
    // The label of a hex ends with the name of its city, if it has one, so this one is given a
    // name before it is added.
    CurrentMap().TileAt(5, 1).CityName = "Sedan";
    panel.SetEventCheckPosXSpawnUnitVPLoss("5");
    panel.SetEventCheckPosYSpawnUnitVPLoss("1");
    panel.AddEventVPLosses();
    ASSERT_EQ(Places(event), (std::vector<Coordinates>{{2, 3}, {5, 1}}));
    EXPECT_EQ(panel.vpNames()[1], "5 : 1, Sedan");
    // The hex just added becomes the chosen row, counted from 0.
    EXPECT_EQ(panel.vpChoice(), 1);
    // The fields still hold 5 and 1, so adding again offers the same hex, which the list refuses
    // with a toast.
    panel.AddEventVPLosses();
    EXPECT_EQ(LastToast(), Text("error-tile already added"));
    EXPECT_EQ(event.VPsToBeLost.size(), 2u);

    // The check runs again when the hex is added.
    panel.posXText = QString("10");
    // Writing the text directly goes round the setter that would have cut it, so adding has to
    // check for itself: column 10 is past the last, the field gets 9, and nothing is added on this
    // press.
    panel.AddEventVPLosses();
    EXPECT_EQ(LastToast(), Text("error-tile does not exist"));
    EXPECT_EQ(panel.posXText(), "9");
    EXPECT_EQ(event.VPsToBeLost.size(), 2u);

    // Row 0 is 2 : 3, so removing the chosen row leaves 5 : 1.
    panel.ChooseVPToBeLost(0);
    panel.RemoveEventVPLosses();
    EXPECT_EQ(Places(event), (std::vector<Coordinates>{{5, 1}}));
    // A hex that a resize took off the map is still listed, without a name.
    event.VPsToBeLost.push_back({40, 2});
    // The hex was put into the event without the panel, so the event is selected again to build
    // the labels anew.
    panel.SelectEvent(event.ID);
    EXPECT_EQ(panel.vpNames()[1], "40 : 2");
}

// With two French sides a country no longer tells which side is meant, so the event stores the
// side's name. Row 0 of the choices is no player; row 3 is Side(2), named Player3.
TEST_F(EventsEditor, SidesAreChosenAsSidesWhenTwoShareACountry)
{
    EventPanelGO& panel = Panel();
    Editor().AddNewPlayer();
    Side(2).Country = "France";
    // The panel was shown while there were two sides; showing it again brings in the third.
    Panel().OnShow();
    Event& event = AddSelected();
    panel.SetEventCheckType(int(CheckTypes::WAR_DECLARATION));
    // The side's name is added just to the labels that share a country, so Germany stands without
    // one.
    EXPECT_EQ(panel.playerNames(), QStringList({Text("txt-no player selected"), Country("France") + " (Player1)",
                                                Country(Countries::kNaziGermany), Country("France") + " (Player3)"}));
    // Groups go by country, so the two French sides make one group.
    EXPECT_EQ(panel.groupNames().size(), 3) << "None, France and Germany";
    panel.SetEventPlayer1ActionCheck(3);
    panel.SetEventPlayer2ActionCheck(2);
    EXPECT_EQ(event.Player1Check, "Player3");
    EXPECT_EQ(event.Player2Check, "Player2");
    panel.SetEventPlayer1ActionCheck(0);
    EXPECT_EQ(event.Player1Check, "Player3") << "no player keeps the one chosen";
    // The row is worked out again from the stored name. It must come back as 3 and not as 1, the
    // other French side.
    panel.SelectEvent(event.ID);
    EXPECT_EQ(panel.player1(), 3);

    panel.AddAction_Button();
    panel.SetActionType(0, int(MAKE_PEACE));
    panel.SetPlayerTarget1(0, 3);
    panel.SetPlayerTarget2(0, 1);
    EXPECT_EQ(ActionOf(0).TargetPlayerName1, "Player3");
    EXPECT_EQ(ActionOf(0).TargetPlayerName2, "Player1");
    EXPECT_EQ(panel.actions[0].target1, 3);
    EXPECT_EQ(panel.actions[0].target2, 1);
    // There is no row 9, and the target chosen before is kept.
    panel.SetPlayerTarget2(0, 9);
    EXPECT_EQ(ActionOf(0).TargetPlayerName2, "Player1");
    // A target can be taken back, unlike the trigger's player above: row 0 clears the name.
    panel.SetPlayerTarget2(0, 0);
    EXPECT_TRUE(ActionOf(0).TargetPlayerName2.isEmpty());

    // The filters of who the event is for exclude each other only as they are turned on.
    panel.SetAIOnlyEvent();
    // With the filter for the AI already on, turning on the one for humans switches it off.
    // Turning that off again leaves both off and does not bring the first one back.
    panel.SetHumanOnlyEvent();
    EXPECT_TRUE(event.HumansOnly);
    EXPECT_FALSE(event.AIonly);
    EXPECT_FALSE(panel.isAIOnly);
    panel.SetHumanOnlyEvent();
    EXPECT_FALSE(event.HumansOnly || event.AIonly);
}

// The tile kinds are offered as the battle names them, in the player's language, and the kinds that share a name are
// told apart by their own, in that language too.
TEST_F(EventsEditor, TheTileKindsAreOfferedInThePlayersLanguage)
{
    // Without the Polish file there are no names to compare, so the test is skipped and does not
    // fail.
    if (!QFileInfo::exists(Locale_Base::FilePath(GameLanguages::PL)))
        GTEST_SKIP();
    LocalizationManager::activeLocale = Locale_Base::Build(GameLanguages::PL);
    EventPanelGO& panel = Panel();
    AddSelected();
    panel.AddAction_Button();
    panel.SetActionType(0, int(SET_TILE));
    const QStringList labels = panel.actions[0].tileNames;
    const QString road = LocalizationManager::Translate("Road");
    // A new tile action starts with the tile stored as Airport; this is its Polish name.
    EXPECT_EQ(labels[panel.actions[0].tile], QString::fromUtf8("Lotnisko"));
    // The set drops duplicates, so equal sizes mean that no two labels are the same.
    EXPECT_EQ(QSet(labels.begin(), labels.end()).size(), labels.size()) << qPrintable(labels.join(", "));
    EXPECT_TRUE(labels.contains(road)) << "the plain road keeps its name alone";
    // All labels are searched as one text, so an English name left inside a longer label is found
    // as well.
    EXPECT_FALSE(labels.join(' ').contains("Road")) << qPrintable(labels.join(", "));
    // indexOf gives -1 for a missing label, so it is checked before it is used as a row.
    const qsizetype shaped = labels.indexOf(road + " 4");
    ASSERT_GE(shaped, 0) << qPrintable(labels.join(", "));
    panel.SetEventTile(0, int(shaped));
    LocalizationManager::activeLocale.reset();
    // The label chosen was Polish, but the action keeps the tile's own name, which does not change
    // with the language.
    EXPECT_EQ(ActionOf(0).TileName, "Road4");
}

// Takes one action through many kinds. Each kind has its own set of fields, and they share storage
// in the action, so values can carry over from one kind to the next.
TEST_F(EventsEditor, EachActionKindShowsItsFieldsAndTheyStoreWhatTheyShow)
{
    EventPanelGO& panel = Panel();
    AddSelected();
    // The group is set before the action is added, because a new action takes its first target
    // from the group: Germany is Player2.
    panel.SetEventGroup(2);
    panel.AddAction_Button();
    EventAction& action = ActionOf(0);
    EXPECT_EQ(action.TargetPlayerName1, "Player2") << "the group's side";
    EXPECT_EQ(action.UnitLevel, 1);
    EXPECT_EQ(panel.actionTypeNames().size(), 24);

    panel.SetActionType(0, int(SET_TILE));
    // The action keeps the tile's own name, Airport, while the list shows it as Airfield.
    EXPECT_EQ(std::pair(action.TileName, action.TileSeason), (std::pair<QString, QString>("Airport", "Summer")));
    EXPECT_EQ(panel.actions[0].fields, QStringList({"season", "tile", "x", "y"}));
    EXPECT_EQ(panel.actions[0].tileNames[panel.actions[0].tile], "Airfield");
    // The setter takes a row of the season list, so the position of winter is looked up there.
    const auto winter = std::ranges::find(MenuState::listOfAllSeasons, Seasons::kWinter);
    panel.SetEventSeason(0, int(winter - MenuState::listOfAllSeasons.begin()));
    EXPECT_EQ(action.TileSeason, "Winter");
    EXPECT_EQ(action.TileName, "Airport");
    EXPECT_EQ(panel.actions[0].tileNames[panel.actions[0].tile], "Airfield") << "the tile shown is the one kept";
    panel.SetActionType(0, int(ADD_MONEY));
    // Both names are null again and not just empty, which isEmpty would not tell apart.
    EXPECT_TRUE(action.TileName.isNull() && action.TileSeason.isNull());

    struct Case {
        ActionTypes kind;
        void (EventPanelGO::*set)(int, const QString&);
        const char* typed;
        int64_t stored;
        QString EventActionSlot::*shown;
    };
    // Finds the stored value by setter. Y is read for DESTROY_TILE alone, so a row that sets Y
    // under another kind would need this condition widened.
    const auto valueOf = [&](ActionTypes p_kind, void (EventPanelGO::*p_set)(int, const QString&)) -> int64_t {
        if (p_set == &EventPanelGO::SetMoneyAmount)
            return action.MoneyAmount;
        if (p_set == &EventPanelGO::SetHQpointsAmount)
            return action.HQPointsAmount;
        if (p_set == &EventPanelGO::SetUnitLevel)
            return action.UnitLevel;
        if (p_set == &EventPanelGO::SetPlayerIndex)
            return action.PlayerIndex;
        return p_kind == DESTROY_TILE && p_set == &EventPanelGO::SetEventPosYSpawnUnit ? action.PosY : action.PosX;
    };
    // The rows run in order on one action, so 123456 is refused and -9999 stays, even into the
    // percent kind, which refuses 1000 and takes 150. A level of 0 becomes 1 and 9 becomes 5,
    // while "x" keeps the 5. Row 8 is cut to 7, the last of the map. With two sides, a player
    // index of 200 becomes 2, while 300 gives 0.
    const Case kCases[] = {
        {ADD_MONEY, &EventPanelGO::SetMoneyAmount, "-9999", -9999, &EventActionSlot::amount},
        {ADD_MONEY, &EventPanelGO::SetMoneyAmount, "123456", -9999, &EventActionSlot::amount},
        {SET_FIXED_INCOME_PERCENT, &EventPanelGO::SetMoneyAmount, "1000", -9999, &EventActionSlot::amount},
        {SET_FIXED_INCOME_PERCENT, &EventPanelGO::SetMoneyAmount, "150", 150, &EventActionSlot::amount},
        {ADD_HQ_POINTS, &EventPanelGO::SetHQpointsAmount, "-40", -40, &EventActionSlot::hqPoints},
        {ADD_HQ_POINTS, &EventPanelGO::SetHQpointsAmount, "40000", -40, &EventActionSlot::hqPoints},
        {SPAWN_UNIT, &EventPanelGO::SetUnitLevel, "0", 1, &EventActionSlot::level},
        {SPAWN_UNIT, &EventPanelGO::SetUnitLevel, "9", 5, &EventActionSlot::level},
        {SPAWN_UNIT, &EventPanelGO::SetUnitLevel, "x", 5, &EventActionSlot::level},
        {SPAWN_UNIT, &EventPanelGO::SetEventPosXSpawnUnit, "-2", 0, &EventActionSlot::posX},
        {SPAWN_UNIT, &EventPanelGO::SetEventPosXSpawnUnit, "6", 6, &EventActionSlot::posX},
        {DESTROY_TILE, &EventPanelGO::SetEventPosYSpawnUnit, "8", 7, &EventActionSlot::posY},
        {ADD_PLAYER, &EventPanelGO::SetPlayerIndex, "200", 2, &EventActionSlot::playerIndex},
        {ADD_PLAYER, &EventPanelGO::SetPlayerIndex, "300", 0, &EventActionSlot::playerIndex},
    };
    for (const Case& entry : kCases) {
        // The rows of the list have the numbers of the kinds, so a kind below 24 is chosen there.
        // One beyond the list cannot be, and is written into the action directly.
        if (int(entry.kind) < 24)
            panel.SetActionType(0, int(entry.kind));
        else
            action.Type = entry.kind;
        (panel.*entry.set)(0, entry.typed);
        EXPECT_EQ(valueOf(entry.kind, entry.set), entry.stored) << entry.typed;
        EXPECT_EQ(panel.actions[0].*entry.shown, QString::number(entry.stored)) << entry.typed;
    }
    // The toast is still that of a hex outside the map, as the player index rows put no other on
    // top.
    EXPECT_EQ(LastToast(), Text("error-tile does not exist"));

    // What each kind shows; a removed victory point needs its side, so the side is shown.
    const std::pair<ActionTypes, QStringList> kShown[] = {
        {REMOVE_VP, {"target1", "x", "y"}},
        {DESTROY_TILE, {"x", "y"}},
        {SET_TILE_NAME, {"city", "x", "y"}},
        {MAKE_ALLIANCE, {"target1", "target2"}},
        {CHANGE_VP_OWNERSHIP, {"target1", "x", "y", "originalOwner"}},
    };
    for (const auto& [kind, fields] : kShown) {
        // The fields are compared in order too, not just as a set.
        panel.SetActionType(0, int(kind));
        EXPECT_EQ(panel.actions[0].fields, fields) << int(kind);
    }
    EXPECT_EQ(panel.actions[0].amountLength, 5);
    action.Type = ADD_PLAYER;
    // The kind was changed without the panel, so the rows have to be built again before they are
    // read.
    panel.RefreshActions();
    EXPECT_EQ(panel.actions[0].kind, 0) << "not offered, but shown with its own fields";
    EXPECT_EQ(panel.actions[0].fields, QStringList({"countries", "playerIndex", "faction", "ideology"}));

    // A unit chosen by name, and a copy of the action.
    panel.SetActionType(0, int(ADD_UNIT_RESERVE));
    const int germany = int(std::ranges::find(MenuState::listOfAllCountries, Countries::kNaziGermany) -
                            MenuState::listOfAllCountries.begin());
    // The choices have a row in front of the first country, so the position in the country list is
    // moved by one.
    panel.SetEventUnitCountry(0, germany + 1);
    // The first name is read below, so an empty list has to stop the test here.
    ASSERT_GT(panel.actions[0].unitNames.size(), 0);
    panel.SetEventUnit(0, 0);
    EXPECT_EQ(action.UnitCountry, Countries::kNaziGermany);
    EXPECT_EQ(action.UnitName, panel.actions[0].unitNames[0]);
    EXPECT_TRUE(action.IsActionSetup());
    panel.CloneAction_Button(0);
    ASSERT_EQ(panel.actions.Count(), 2);
    EXPECT_EQ(ActionOf(1).UnitName, action.UnitName);
    panel.DeleteAction_Button(0);
    // The original has been deleted and its reference is no longer to be used, so the list is
    // asked: the copy remains.
    EXPECT_EQ(Selected().EventActions.size(), 1u);
}

// The store opens here for picking and not for buying: the side that the action names becomes the
// current player, and the unit chosen goes into the action.
TEST_F(EventsEditor, AUnitIsPickedInTheStoreAsTheSideThatIsToHaveIt)
{
    EventPanelGO& panel = Panel();
    StoreGO& store = *StoreGO::instance;
    AddSelected();
    panel.AddAction_Button();
    panel.SetActionType(0, int(SPAWN_UNIT));
    // The event has no group and the action no target yet, so the store stays closed.
    panel.SetUnit(0);
    EXPECT_FALSE(store.IsShown()) << "nobody to pick for";

    CurrentMap().Date = *DateTime::FromDate(1940, 5, 1);
    panel.SetPlayerTarget1(0, 2);
    panel.SetUnit(0);
    ASSERT_TRUE(store.IsShown());
    // Row 2 of the targets is the second side, as row 0 is no player.
    EXPECT_EQ(TurnState::currPlayer, &Side(1));
    ASSERT_GT(store.catalogue.Count(), 0);
    // One choice ends the pick and closes the store, with no call of Buy as in an ordinary
    // purchase.
    store.AddToBasket(0);
    EXPECT_FALSE(store.IsShown());
    const EventAction& action = ActionOf(0);
    ASSERT_TRUE(action.Unit);
    EXPECT_EQ(panel.actions[0].unitName, action.Unit->Name);
    EXPECT_FALSE(panel.actions[0].unitPicture.isEmpty());
    EXPECT_GE(action.UnitLevel, 1);
    EXPECT_TRUE(action.IsActionSetup());
    EXPECT_TRUE(Side(1).ListOfUnits.empty()) << "the pick is not bought";

    panel.CloneAction_Button(0);
    ASSERT_TRUE(ActionOf(1).Unit);
    // The copy has a unit of its own with its own ID. Sharing one would leave two actions holding
    // the same object.
    EXPECT_NE(ActionOf(1).Unit, action.Unit);
    EXPECT_NE(ActionOf(1).Unit->ID, action.Unit->ID);
}

// A scenario of three sides, with one event for each kind of trigger and among them an action of each kind that the
// list offers, made through the editor's and the panel's commands, saved, read back, and played until each has fired.
class EventsInPlay : public EventsEditor {
protected:
    EventsInPlay()
    {
        // Turns off weather, partisans, the random part of damage and autosaves, so that these do
        // not change how the played rounds go.
        rules.IsWeather = rules.Partisans = false;
        rules.RandomDamageModifier = 0;
        rules.AutosavesAmount = 0;
    }

    // Paints one hex as a full stroke. The palette is searched by name, so the tile has to be
    // among those that the filter leaves.
    static void Paint(const QString& p_tile, int p_x, int p_y)
    {
        MapEditorGO& editor = Editor();
        editor.SetFilter("FilterVP");
        for (int row = 0; row < editor.palette.Count(); ++row) {
            if (editor.palette[row].name == p_tile)
                editor.SelectTile(row);
        }
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(editor.chosenTile(), p_tile);
        editor.PaintAt(p_x, p_y, true);
        editor.EndStroke();
        // Row -1 selects no tile, so that later taps on the map do not go on painting.
        editor.SelectTile(-1);
        editor.CloseErrorPanel();
    }

    // The side is selected before the tile panel sets the owner, because the owner becomes the
    // selected side. Own land also records the side's country as the original owner.
    static void GiveTown(int p_side, int p_x, int p_y, bool p_isOwnLand = false)
    {
        Paint("Town", p_x, p_y);
        MapEditorGO& editor = Editor();
        editor.SelectPlayer(p_side);
        editor.OpenTilePanel(CurrentMap().TileAt(p_x, p_y), 0, 0);
        editor.SetOwner("Set Normal VP");
        if (p_isOwnLand)
            editor.SetOriginalOwnerVP(Side(p_side).Country);
        editor.CloseTilePanel();
        ASSERT_EQ(CurrentMap().TileAt(p_x, p_y).OwnerName, Side(p_side).Name);
    }

    // The first unit that the store offers the side, placed from its reserve.
    static Unit& Buy(int p_side, int p_x, int p_y)
    {
        MapEditorGO& editor = Editor();
        StoreGO& store = *StoreGO::instance;
        editor.SelectPlayer(p_side);
        editor.ManageStoreMenu();
        // An EXPECT, because ASSERT returns without a value and so cannot be used in a function
        // that returns a reference.
        EXPECT_GT(store.catalogue.Count(), 0) << qPrintable(Side(p_side).Country);
        store.AddToBasket(0);
        store.Buy();
        // A purchase is added at the end of the side's units, so the last one is the one just
        // bought.
        const std::shared_ptr<Unit> unit = Side(p_side).ListOfUnits.back();
        // Takes the unit up from the reserve; the tap that follows puts it on the hex.
        ReservePanelGO::instance->GetUnit(unit->ID);
        editor.TapAt(p_x, p_y);
        EXPECT_EQ(CurrentMap().TileAt(p_x, p_y).GroundUnit, unit);
        // The menu command is needed only if the reserve is still open after the unit has been
        // placed.
        if (ReservePanelGO::instance->IsShown())
            editor.ManageReserveMenu();
        return *unit;
    }

    // The action's row, added to the selected event with its kind chosen.
    static int Add(ActionTypes p_kind, int p_target1 = 0, int p_target2 = 0)
    {
        // Works on the selected event and returns the row for the setters that follow. The kind is
        // chosen before the targets, and a target of 0 is left as the new action has it.
        EventPanelGO& panel = Panel();
        panel.AddAction_Button();
        const int row = panel.actions.Count() - 1;
        panel.SetActionType(row, int(p_kind));
        if (p_target1 != 0)
            panel.SetPlayerTarget1(row, p_target1);
        if (p_target2 != 0)
            panel.SetPlayerTarget2(row, p_target2);
        return row;
    }

    // The action needs its target first, because the store does not open without a side to pick
    // for.
    static void PickUnit(int p_row)
    {
        Panel().SetUnit(p_row);
        ASSERT_TRUE(StoreGO::instance->IsShown());
        ASSERT_GT(StoreGO::instance->catalogue.Count(), 0);
        StoreGO::instance->AddToBasket(0);
        ASSERT_TRUE(ActionOf(p_row).Unit);
    }

    static void Hex(int p_row, int p_x, int p_y)
    {
        Panel().SetEventPosXSpawnUnit(p_row, QString::number(p_x));
        Panel().SetEventPosYSpawnUnit(p_row, QString::number(p_y));
    }

    // The event stays selected, so the calls that follow, such as Add and Hex, belong to it until
    // the next AddEvent.
    static Event& AddEvent(const QString& p_name, CheckTypes p_kind, bool p_isForcedOnHumans)
    {
        Event& event = AddSelected();
        Panel().SetEventName(p_name);
        Panel().SetEventCheckType(int(p_kind));
        if (p_isForcedOnHumans)
            Panel().SetForceHumanApplyEvent();
        return event;
    }

    static void Hover(int p_x, int p_y)
    {
        // The pointer is told which hex it is over, whatever the mouse position. The numbers are
        // captured by value because the function is kept after this call returns; one frame then
        // lets the pointer use it.
        BoardPointer::instance->findHex = [=](Vec2) { return MapGO::FindHex(p_x, p_y); };
        Scheduler::Tick(Scheduler::kFrameSeconds);
    }

    static void Settle() { Scheduler::RunFor(2); }

    static void Click(int p_x, int p_y)
    {
        Hover(p_x, p_y);
        // Press and release go into separate frames, so that each is seen as a change of the
        // button.
        for (const bool isDown : {true, false}) {
            Input::FeedKey(KeyCode::Mouse0, isDown);
            Scheduler::Tick(Scheduler::kFrameSeconds);
        }
        Settle();
    }

    // Ends the turn of one side, so a round of three sides takes three calls. The confirmation and
    // the closing panel are answered only if they appear.
    static void EndTurn()
    {
        Turns::instance->NextTurnConfirmation();
        if (Confirmation::instance && Confirmation::instance->IsShown())
            Confirmation::instance->Yes();
        Settle();
        if (Turns::instance->endTurn_Panel.isShown)
            Turns::instance->CloseEndTurnPanel();
        Settle();
    }

    // Declared last, yet ready for the constructor's body, since members are initialised before it
    // runs.
    PlayerSettings& rules = PlayerSettings::GetInstance();
};

// The board is laid out so that two French moves and an attack set off whatever the calendar and
// the round do not. Each event may fire once, and the results are read from the map and the sides
// at the end.
TEST_F(EventsInPlay, EveryTriggerAndEveryOfferedActionIsSavedAsMadeAndFiresInPlay)
{
    MapEditorGO& editor = Editor();
    EventPanelGO& panel = Panel();
    editor.AddNewPlayer();
    Side(2).Country = Countries::kItaly;
    Side(2).Faction = Factions::kNeutral;
    editor.SetPlaysFirst(0);
    // Rows of the panel's side lists, which start at 1 because row 0 is no player. GiveTown and
    // Buy count sides from 0 instead.
    enum { FRANCE = 1, GERMANY, ITALY };

    GiveTown(0, 1, 1);
    // These two towns are the ones that France takes; its units at 4:3 and 4:5 are placed next to
    // them.
    GiveTown(1, 5, 3, true);
    GiveTown(1, 5, 5, true);
    GiveTown(1, 8, 4);
    GiveTown(1, 8, 1);
    GiveTown(1, 8, 6);
    GiveTown(2, 0, 7);
    Buy(0, 4, 3);
    Buy(0, 4, 5);
    // This unit stands beside the German one at 6:4 and makes the attack later.
    Buy(0, 5, 4);
    Unit& target = Buy(1, 6, 4);
    // The tap selects the German unit, on which the next command then works.
    editor.TapAt(6, 4);
    editor.ChangeHPmodifierOnScenarioStart("1");
    panel.OnShow();

    // At the second round: money, HQ points, a message and a war, which sets off the next two.
    AddEvent("Second round", CheckTypes::TURN_COUNT, true);
    panel.SetEventCheckTurn("2");
    panel.SetMoneyAmount(Add(ADD_MONEY, FRANCE), "500");
    panel.SetHQpointsAmount(Add(ADD_HQ_POINTS, FRANCE), "7");
    panel.SetTextMessage(Add(SHOW_MESSAGE, FRANCE), "The second round has begun");
    Add(DECLARE_WAR, FRANCE, ITALY);
    Add(RESET_INCOME, ITALY);

    // Waits for the war that the event above declares. Its own alliance of Germany and Italy then
    // meets the trigger of the event below.
    AddEvent("Italy attacked", CheckTypes::WAR_DECLARATION, true);
    panel.SetEventPlayer1ActionCheck(FRANCE);
    panel.SetEventPlayer2ActionCheck(ITALY);
    Add(MAKE_ALLIANCE, GERMANY, ITALY);
    panel.SetTargetFaction(Add(FACTION_CHANGE, ITALY), "Pact of Steel");

    AddEvent("Pact", CheckTypes::ALLIANCE_MADE, true);
    panel.SetEventPlayer1ActionCheck(GERMANY);
    panel.SetEventPlayer2ActionCheck(ITALY);
    PickUnit(Add(ADD_UNIT_RESERVE, ITALY));
    panel.SetTargetCountry(Add(COUNTRY_CHANGE, ITALY), Countries::kHungary);

    // No date is typed: the event keeps the one it was made with, which is checked below to be the
    // map's own.
    const Event& calendar = AddEvent("Autumn", CheckTypes::DATE, true);
    // The order counts: the income is set to 50, and 50 percent of that leaves the 25 expected at
    // the end. The other way round it would end at 50.
    panel.SetMoneyAmount(Add(SET_FIXED_INCOME, GERMANY), "50");
    panel.SetMoneyAmount(Add(SET_FIXED_INCOME_PERCENT, GERMANY), "50");
    panel.SetMoneyAmount(Add(SET_FIXED_INCOME_FROM_BASE_INCOME_PERCENT, ITALY), "10");
    panel.SetMoneyAmount(Add(ADD_FIXED_INCOME, FRANCE), "-5");
    Hex(Add(SET_TILE), 0, 0);
    // The row is kept because two setters need it. The hex is named and then destroyed, and the
    // name has to outlast that.
    const int naming = Add(SET_TILE_NAME);
    Hex(naming, 2, 2);
    panel.SetCityName(naming, "Verdun");
    Hex(Add(DESTROY_TILE), 2, 2);
    panel.SetTargetFaction(Add(MAKE_PEACE_FACTION, FRANCE), "Pact of Steel");

    AddEvent("Bridgehead", CheckTypes::VP_LOSS, false);
    panel.SetEventCheckPosXSpawnUnitVPLoss("5");
    panel.SetEventCheckPosYSpawnUnitVPLoss("3");
    // Kept in the file, but events do not go by it.
    panel.SetEventNotBeforeDateYear("1990");
    const int landing = Add(SPAWN_UNIT, GERMANY);
    // Germany was given as the target when the action was added, so the store can open for it.
    PickUnit(landing);
    Hex(landing, 7, 1);
    panel.SetUnitLevel(landing, "3");
    Hex(Add(CHANGE_VP_OWNERSHIP, FRANCE), 8, 1);

    // One hex is enough for this kind, so the loss of 5:3 sets off both this event and the one
    // above.
    AddEvent("Breach", CheckTypes::VPS_LOSSES_ONE_OF, false);
    panel.SetEventCheckPosXSpawnUnitVPLoss("5");
    panel.SetEventCheckPosYSpawnUnitVPLoss("3");
    panel.AddEventVPLosses();
    Hex(Add(ADD_VP, GERMANY), 7, 7);
    Hex(Add(REMOVE_VP, GERMANY), 8, 6);

    // Needs both towns lost, so it waits for the second French move, still in the first round.
    AddEvent("Line broken", CheckTypes::VPS_LOSSES, true);
    for (const int y : {3, 5}) {
        panel.SetEventCheckPosXSpawnUnitVPLoss("5");
        panel.SetEventCheckPosYSpawnUnitVPLoss(QString::number(y));
        panel.AddEventVPLosses();
    }
    Add(MAKE_PEACE, FRANCE, ITALY);
    panel.SetTextMessage(Add(SHOW_MESSAGE), "The line is broken");

    // The author reads the unit's ID off the tile panel.
    editor.OpenTilePanel(CurrentMap().TileAt(6, 4), 0, 0);
    // The ID is copied while the tile panel is open, before closing it can change the text.
    const QString targetId = editor.unitId();
    editor.CloseTilePanel();
    ASSERT_EQ(targetId, QString::number(target.ID));
    AddEvent("Rearguard lost", CheckTypes::UNIT_DESTROYED, true);
    panel.SetEventCheckUnitID(targetId);
    Add(CAPITULATION, ITALY);

    std::vector<ActionTypes> kinds;
    for (const auto& event : CurrentMap().Events) {
        for (const auto& action : event->EventActions)
            kinds.push_back(action->Type);
    }
    // Row 0 is no kind and is left out. A kind added to the list later fails here until one of the
    // events above uses it.
    for (int kind = 1; kind < int(panel.actionTypeNames().size()); ++kind)
        EXPECT_TRUE(Contains(kinds, ActionTypes(kind)))
            << EventAction::TranslateEventAction(ActionTypes(kind)).toStdString();
    EXPECT_TRUE(std::ranges::none_of(panel.eventRows, &EventListSlot::needsSetUp));
    EXPECT_EQ(calendar.CheckDate, CurrentMap().Date);

    // Saved and read back as made.
    editor.CheckMapReadyToPlay();
    EXPECT_FALSE(editor.isMessageError) << qPrintable(editor.message());
    editor.SaveTheMap();
    ASSERT_FALSE(editor.isMessageError) << qPrintable(editor.message());
    // Read into an object of its own, so the events in the editor remain to be compared with it.
    const std::shared_ptr<GameData> stored = GameData::Read(MenuState::selectedMap);
    const auto& made = CurrentMap().Events;
    ASSERT_EQ(stored->map->Events.size(), made.size());
    // Compared position by position, so the order of the events must survive the file as well.
    for (size_t i = 0; i < made.size(); ++i) {
        const Event& read = *stored->map->Events[i];
        const Event& written = *made[i];
        EXPECT_EQ(FirstDifference(read, written), "") << qPrintable(written.Name);
    }

    // Played through the board: two towns taken, a round ended, a unit destroyed.
    editor.PlaytestMap();
    ASSERT_TRUE(Scheduler::RunUntil([] { return Scenes::ActiveName() == SceneNames::kGame && MapGO::instance; }, 5));
    Settle();
    MapGO::instance->StartScenario();
    Settle();
    // Holds the events by shared pointers of its own, so they can be looked at in the end whatever
    // play does to the map's list.
    const std::vector<std::shared_ptr<Event>> events(CurrentMap().Events.begin(), CurrentMap().Events.end());
    QStringList messages;
    // The connection ends with this object. It is declared after the messages and so destroyed
    // before them, which keeps the captured reference good.
    QObject listener;
    QObject::connect(&BoardEvents::Get(), &BoardEvents::EventMessageShown, &listener,
                     [&](const QString& p_text) { messages << p_text; });
    const GameData& game = GameData::GetInstance();
    Player& france = *game.FindPlayerByName("Player1");
    Player& germany = *game.FindPlayerByName("Player2");
    Player& italy = *game.FindPlayerByName("Player3");

    ASSERT_EQ(Turns::currPlayer, &france);
    // The first click selects the unit at 4:3, the second sends it into the town at 5:3; the next
    // pair does the same one row group further, at 5:5.
    Click(4, 3);
    Click(5, 3);
    Click(4, 5);
    Click(5, 5);
    EXPECT_EQ(CurrentMap().TileAt(5, 5).OwnerName, france.Name);
    // Three sides, so three ended turns bring France back in the second round, when the event for
    // that round is due.
    for (int turn = 0; turn < 3; ++turn)
        EndTurn();
    ASSERT_EQ(CurrentMap().turnCount, 2);
    ASSERT_EQ(Turns::currPlayer, &france);
    // Allows up to three attacks, one in each French turn, and stops as soon as the unit is gone.
    for (int attack = 0; attack < 3 && germany.FindUnit(target.ID); ++attack) {
        Click(5, 4);
        Click(6, 4);
        // Leaves before the turns are ended, so no round is played after the unit has fallen.
        if (!germany.FindUnit(target.ID))
            break;
        for (int turn = 0; turn < 3; ++turn)
            EndTurn();
    }
    EXPECT_FALSE(germany.FindUnit(target.ID));
    // One more ended turn lets the loss of the unit be noticed before the events are examined.
    EndTurn();

    for (const auto& event : events) {
        // Each event was made with one execution, so 0 left means that it has fired.
        EXPECT_EQ(event->ExecutionsLeft, 0) << qPrintable(event->Name);
        for (const auto& action : event->EventActions)
            EXPECT_TRUE(action->Processed)
                << qPrintable(event->Name + ": " + EventAction::TranslateEventAction(action->Type));
    }
    // The order follows from play: both towns fall in the first round, before the second begins.
    EXPECT_EQ(messages, QStringList({"The line is broken", "The second round has begun"}));
    const Map& map = CurrentMap();
    EXPECT_EQ(map.TileAt(0, 0).Name, "Airport");
    EXPECT_EQ(map.TileAt(2, 2).CityName, "Verdun");
    EXPECT_EQ(map.TileAt(8, 1).OwnerName, france.Name);
    EXPECT_TRUE(map.TileAt(7, 7).IsVictoryPoint);
    EXPECT_FALSE(map.TileAt(8, 6).IsVictoryPoint);
    ASSERT_TRUE(map.TileAt(7, 1).GroundUnit);
    EXPECT_EQ(map.TileAt(7, 1).GroundUnit->OwnerName, germany.Name);
    EXPECT_EQ(map.TileAt(7, 1).GroundUnit->Lvl, 3);
    EXPECT_EQ(germany.FixedIncome, 25);
    // At least this much, because other income may come on top of the 500 from the event.
    EXPECT_GE(france.MoneyAmount, 500);
    EXPECT_GE(france.HighCommandPoints, 7);
    EXPECT_EQ(italy.Faction, "Pact of Steel");
    // The alliance had made it Hungary before, so Neutral shows that the capitulation came later.
    // The faction given earlier is not touched by it.
    EXPECT_EQ(italy.Country, Countries::kNeutral) << "it capitulated, to nobody";
}

// The Polish scenario of 1939, as far as its sides, its capital, its call-up of reserves and a unit to destroy go.
TEST_F(EventsInPlay, ABuiltInScenariosFeaturesAreRebuiltByTheEditorsCommands)
{
    const auto original = GameData::Read(Files::DataPath(kStandaloneFolder) + "/Poland 1939.sav");
    // Takes the first event with a turn trigger as the model; it belongs to the scenario read
    // above, which stays alive for the whole test.
    const auto callUp = std::ranges::find(original->map->Events, CheckTypes::TURN_COUNT, &Event::CheckType);
    ASSERT_NE(callUp, original->map->Events.end());
    const Event& model = **callUp;
    ASSERT_EQ(original->map->listOfVPThatNeedsToBeHeld.size(), 1u);
    const auto& [capital, holder] = *original->map->listOfVPThatNeedsToBeHeld.begin();

    MapEditorGO& editor = Editor();
    EventPanelGO& panel = Panel();
    // Gives the position in the list that the setters expect; a country that is not found gives
    // the length of the list.
    const auto countryIndex = [](const QString& p_country) {
        return int(std::ranges::find(MenuState::listOfAllCountries, p_country) - MenuState::listOfAllCountries.begin());
    };
    const auto factionIndex = [](const QString& p_faction) {
        return int(std::ranges::find(MenuState::listOfAllFactions, p_faction) - MenuState::listOfAllFactions.begin());
    };
    for (const int side : {0, 1}) {
        // The new map has two sides, modelled on the first and the third of the scenario.
        const Player& modelSide = *original->listOfPlayers[side == 0 ? 0 : 2];
        editor.SetCountryForPlayer(side, countryIndex(modelSide.Country));
        editor.SetFactionForPlayer(side, factionIndex(modelSide.Faction));
        // The command switches between computer and human, so it is given only where the two
        // differ.
        if (modelSide.IsComputer != Side(side).IsComputer)
            editor.SetPlayerAsComputer(side);
    }
    ASSERT_EQ(Side(1).Country, Countries::kPoland);
    editor.SetPlaysFirst(0);
    GiveTown(0, 1, 4);
    Paint("City", 7, 4);
    editor.SelectPlayer(1);
    editor.OpenTilePanel(CurrentMap().TileAt(7, 4), 0, 0);
    // Two separate commands on the same hex: one makes it a major victory point, the next a point
    // to be held.
    editor.SetOwner("Set Major VP");
    editor.SetOwner("VP to be held");
    editor.CloseTilePanel();
    Buy(0, 3, 4);
    Buy(1, 6, 4);
    editor.OpenTilePanel(CurrentMap().TileAt(6, 4), 0, 0);
    editor.SetOwner("Set kill goal");
    editor.CloseTilePanel();

    panel.OnShow();
    AddSelected();
    panel.SetEventName(model.Name);
    // The list holds translated names, so the model's group is translated before it is looked up.
    panel.SetEventGroup(int(std::ranges::find(panel.groupNames(), Country(model.Group)) - panel.groupNames().begin()));
    panel.SetEventCheckType(int(model.CheckType));
    panel.SetEventCheckTurn(QString::number(model.CheckTurnCount));
    for (const auto& action : model.EventActions) {
        panel.AddAction_Button();
        const int row = panel.actions.Count() - 1;
        panel.SetActionType(row, int(action->Type));
        // The country goes first, because the unit names searched on the next line are those
        // offered after it is chosen.
        panel.SetEventUnitCountry(row, countryIndex(action->UnitCountry) + 1);
        panel.SetEventUnit(row, int(panel.actions[row].unitNames.indexOf(action->UnitName)));
    }

    const Event& made = Selected();
    EXPECT_EQ(
        std::tuple(made.Name, made.Group, made.CheckType, made.CheckTurnCount, made.Chance, made.MaxExecutions),
        std::tuple(model.Name, model.Group, model.CheckType, model.CheckTurnCount, model.Chance, model.MaxExecutions));
    ASSERT_EQ(made.EventActions.size(), model.EventActions.size());
    for (size_t i = 0; i < made.EventActions.size(); ++i) {
        const EventAction& ours = *made.EventActions[i];
        const EventAction& theirs = *model.EventActions[i];
        // The target is compared with this map's side and not with the model's name for it, as
        // Poland is the third side there and the second here.
        EXPECT_EQ(std::tuple(ours.Type, ours.UnitName, ours.UnitCountry, ours.UnitLevel, ours.TargetPlayerName1),
                  std::tuple(theirs.Type, theirs.UnitName, theirs.UnitCountry, theirs.UnitLevel, Side(1).Name));
    }
    const Map& map = CurrentMap();
    ASSERT_EQ(map.listOfVPThatNeedsToBeHeld.size(), 1u);
    EXPECT_EQ(map.listOfVPThatNeedsToBeHeld.begin()->second, holder);
    EXPECT_EQ(map.TileAt(7, 4).PrimaryObjective, capital->PrimaryObjective);
    EXPECT_EQ(map.listOfUnitsThatNeedToBeKilled.size(), 1u);

    editor.CheckMapReadyToPlay();
    EXPECT_FALSE(editor.isMessageError) << qPrintable(editor.message());
    editor.SaveTheMap();
    ASSERT_FALSE(editor.isMessageError) << qPrintable(editor.message());
    editor.PlaytestMap();
    ASSERT_TRUE(Scheduler::RunUntil([] { return Scenes::ActiveName() == SceneNames::kGame && MapGO::instance; }, 5));
    Settle();
    MapGO::instance->StartScenario();
    Settle();
    // Both goals have to come through saving and loading into play.
    EXPECT_EQ(CurrentMap().listOfVPThatNeedsToBeHeld.size(), 1u);
    EXPECT_EQ(CurrentMap().listOfUnitsThatNeedToBeKilled.size(), 1u);

    // The call-up comes with the round that it names.
    const Player& poland = *GameData::GetInstance().FindPlayerByName("Player2");
    const auto reserves = [&] { return std::ranges::count(poland.ListOfUnits, true, &Unit::IsReserve); };
    const int16_t round = model.CheckTurnCount;
    // Stops at the round of the call-up, or earlier if the battle ends.
    while (CurrentMap().turnCount < round && !MapGO::isOver) {
        const auto before = reserves();
        EndTurn();
        // The other side may be played by the computer, so this waits, up to 120, until a human is
        // to move.
        ASSERT_TRUE(Scheduler::RunUntil([] { return Turns::currPlayer && !Turns::currPlayer->IsComputer; }, 120));
        if (CurrentMap().turnCount < round) {
            // Before that round the reserve may shrink as units are placed, but it must not grow.
            EXPECT_LE(reserves(), before) << CurrentMap().turnCount;
        }
    }
    // The loop also ends when the battle is over, so the round is checked before the units are
    // counted.
    ASSERT_EQ(CurrentMap().turnCount, round);
    QStringList called;
    for (const auto& unit : poland.ListOfUnits) {
        if (unit->IsReserve)
            called << unit->Name;
    }
    EXPECT_EQ(called, QStringList({"Infantry", "Infantry", "Anti-tank gun"}));
}

} // namespace
