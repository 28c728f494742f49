/*
 * Checks how the editor adds, removes and orders a scenario's sides, sets their country, faction,
 * ideology and numbers, and sums up their income. Edits go in by slot index, and the result is
 * read from the player in the model, from the editor's slot that shows it, or from both. Sides are
 * tied to tiles, units, goals and events partly by pointer and partly by name, so a removal has to
 * deal with both kinds of link. The fixture opens the settings menu before the tests use the
 * slots.
 */
#include "editor/editor_fixture.h"
#include "model/countries.h"
#include "model/event.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/tile.h"
#include "model/turn_state.h"
#include "model/unit.h"

namespace {

class ScenarioPlayers : public EditorFixture {
protected:
    ScenarioPlayers() { Editor().ManageMapSettingsMenu(); }

    // A country that is not in the list gives the list's size, one past the last index, so a
    // caller has to compare before using it.
    static int IndexOfCountry(const QString& p_country)
    {
        const auto& countries = MenuState::listOfAllCountries;
        return int(std::ranges::find(countries, p_country) - countries.begin());
    }
};

TEST_F(ScenarioPlayers, NewSidesAreNumberedAfterTheLargestNumberThatANameHolds)
{
    MapEditorGO& editor = Editor();
    ASSERT_EQ(editor.playerSlots.Count(), 2);
    // The next number comes from the names and not from the count: with Player1 and Player7 the
    // third side becomes Player8.
    Side(1).Name = "Player7";
    editor.AddNewPlayer();
    EXPECT_EQ(Names(), QStringList({"Player1", "Player7", "Player8"}));

    // Names without a number, or with one beyond a whole number, are left out of the count.
    Side(0).Name = "General";
    // General has no number and this one does not fit, which leaves Player8 as the largest and
    // gives Player9.
    Side(1).Name = "Player99999999999";
    editor.AddNewPlayer();
    EXPECT_EQ(Names().last(), "Player9");

    // Index 3 is the Player9 just added. With it gone the largest number is 8 again, so the same
    // name is given out once more.
    editor.RemovePlayer(3);
    editor.AddNewPlayer();
    EXPECT_EQ(Names().last(), "Player9");
    EXPECT_EQ(editor.playerSlots.Count(), 4);
    EXPECT_EQ(editor.playerSlots[3].name, "Player9");
    EXPECT_EQ(editor.playerSlots[3].order, "3");
}

TEST_F(ScenarioPlayers, TogglesOrderAndNumberFieldsKeepToTheirRules)
{
    MapEditorGO& editor = Editor();
    editor.AddNewPlayer();
    // Playing first moves from side to side, and choosing the same side again leaves it set,
    // whereas the computer setting flips with each call.
    editor.SetPlaysFirst(0);
    editor.SetPlaysFirst(1);
    editor.SetPlaysFirst(1);
    EXPECT_FALSE(Side(0).IsPlayingFirst);
    EXPECT_TRUE(Side(1).IsPlayingFirst);
    EXPECT_TRUE(editor.playerSlots[1].isPlayingFirst);
    editor.SetPlayerAsComputer(2);
    EXPECT_TRUE(Side(2).IsComputer);
    EXPECT_TRUE(editor.playerSlots[2].isComputer);
    editor.SetPlayerAsComputer(2);
    EXPECT_FALSE(Side(2).IsComputer);

    // With three sides the places are 0 to 2. A place outside them or a text leaves the order
    // alone, and the slot's own text returns to 2.
    editor.ReOrderPlayers(2, "5");
    editor.ReOrderPlayers(2, "-1");
    editor.ReOrderPlayers(2, "x");
    EXPECT_EQ(Names(), QStringList({"Player1", "Player2", "Player3"}));
    EXPECT_EQ(editor.playerSlots[2].order, "2");
    editor.ReOrderPlayers(2, "0");
    EXPECT_EQ(Names(), QStringList({"Player3", "Player1", "Player2"}));
    EXPECT_EQ(editor.playerSlots[0].name, "Player3");

    struct Case {
        const char* text;
        int32_t money;
        int32_t income;
        int16_t hq;
    };
    // The lines build on each other, as a refused text leaves the value from the line before. A
    // lone space is refused for the money but sets income and HQ points to 0, and 32768 fits the
    // two 32-bit fields while the 16-bit one stays at -40.
    constexpr Case kCases[] = {
        {"120", 120, 120, 120},
        {"abc", 120, 120, 120},
        {" ", 120, 0, 0},
        {"", 0, 0, 0},
        {"-40", -40, -40, -40},
        {"32768", 32768, 32768, -40},
        {"2147483647", 2147483647, 2147483647, -40},
        {"2147483648", 2147483647, 2147483647, -40},
        {"-2147483649", 2147483647, 2147483647, -40},
    };
    Player& side = Side(0);
    for (const auto& [text, money, income, hq] : kCases) {
        editor.SetMoneyAmount(0, text);
        editor.ChangePlayerFixedIncome(0, text);
        editor.ChangePlayerHQpoints(0, text);
        EXPECT_EQ(side.MoneyAmount, money) << text;
        EXPECT_EQ(side.FixedIncome, income) << text;
        EXPECT_EQ(side.HighCommandPoints, hq) << text;
    }
}

TEST_F(ScenarioPlayers, ASideCanBeAFactionOfItsOwnCountry)
{
    MapEditorGO& editor = Editor();
    const int france = IndexOfCountry("France");
    ASSERT_LT(france, int(MenuState::listOfAllCountries.size()));
    editor.SetCountryForPlayer(0, france);
    EXPECT_EQ(Side(0).Country, "France");
    const int factions = int(MenuState::listOfAllFactions.size());
    EXPECT_EQ(editor.playerSlots[0].factionNames.size(), factions + 1);
    EXPECT_EQ(editor.playerSlots[1].factionNames.size(), factions);
    EXPECT_EQ(editor.playerSlots[0].country, france);

    // The side's own country is offered after the shared factions, so its index equals their
    // count.
    editor.SetFactionForPlayer(0, factions);
    EXPECT_EQ(Side(0).Faction, "France");
    EXPECT_EQ(editor.playerSlots[0].faction, factions);
    editor.SetFactionForPlayer(1, factions);
    EXPECT_EQ(Side(1).Faction, Factions::kNeutral) << "a side without a country has no faction of its own";
    editor.SetFactionForPlayer(0, 2);
    EXPECT_EQ(Side(0).Faction, MenuState::listOfAllFactions[2]);

    editor.SetIdeologyForPlayer(0, 3);
    EXPECT_EQ(Side(0).Ideology, MenuState::listOfAllIdeologies[3]);
    editor.SetIdeologyForPlayer(0, 99);
    EXPECT_EQ(Side(0).Ideology, MenuState::listOfAllIdeologies[3]);
    // The refreshed slot has to show index 3 again, although the player stores the ideology's name
    // and not its index.
    editor.RefreshListOfPlayerSlots();
    EXPECT_EQ(editor.playerSlots[0].ideology, 3);
}

TEST_F(ScenarioPlayers, ARemovedSideLeavesNothingThatNamesOrPointsAtIt)
{
    MapEditorGO& editor = Editor();
    const int toasts = CountToasts();
    editor.RemovePlayer(0);
    EXPECT_EQ(Players().size(), 2u);
    ASSERT_EQ(CountToasts(), toasts + 1);
    EXPECT_EQ(LastToast(), "A scenario cannot have less than two players.");

    editor.AddNewPlayer();
    Map& map = CurrentMap();
    Player& gone = Side(2);
    Player& kept = Side(0);
    // Sets the owner's name as well as the pointer, because the removal clears the pointer and
    // leaves the name.
    const auto owned = [&](int p_x, Player& o_owner) -> Tile& {
        Tile& tile = map.TileAt(p_x, 3);
        tile.IsVictoryPoint = true;
        tile.OwnerName = o_owner.Name;
        tile.ownerPlayer = &o_owner;
        return tile;
    };
    Tile& lost = owned(2, gone);
    owned(7, kept);
    map.listOfVPThatNeedsToBeHeld.insert(map.TilesTable(2, 3), Factions::kAxis);
    map.listOfVPThatNeedsToBeHeld.insert(map.TilesTable(7, 3), Factions::kAllies);
    // Territory spreads from the two towns, and (0, 0) falls to the one at x 2 rather than the one
    // at x 7. Without this land the sweep over the tiles at the end would prove nothing.
    editor.GenerateBorders();
    ASSERT_EQ(map.TileAt(0, 0).terrainOwner, &gone);

    Unit& goal = Place(Kind("Infantry", 10), gone, 3, 3);
    goal.IsKillGoal = true;
    Unit& ours = Place(Kind("Infantry", 10), kept, 6, 3);
    ours.IsKillGoal = true;
    for (Unit* unit : {&goal, &ours})
        map.listOfUnitsThatNeedToBeKilled.insert(unit->shared_from_this(), false);

    auto event = std::make_shared<Event>();
    event->VPsToBeLost = std::vector<Coordinates>{Coordinates(2, 3), Coordinates(7, 3)};
    auto action = std::make_shared<EventAction>();
    action->TargetPlayerName1 = gone.Name;
    action->TargetPlayerName2 = kept.Name;
    event->EventActions.push_back(action);
    map.Events.push_back(event);

    editor.SelectPlayer(2);
    EXPECT_EQ(TurnState::currPlayer, &gone);
    EXPECT_TRUE(editor.playerSlots[2].isSelected);
    // From here on `gone` serves only as an address to compare with, and `goal` is not touched,
    // since the objects behind them may no longer exist.
    editor.RemovePlayer(2);

    EXPECT_EQ(Names(), QStringList({"Player1", "Player2"}));
    EXPECT_EQ(TurnState::currPlayer, nullptr);
    EXPECT_FALSE(lost.IsVictoryPoint);
    EXPECT_EQ(lost.OwnerName, "Player3") << "the name stays until another side's territory reaches it";
    EXPECT_EQ(lost.ownerPlayer, nullptr);
    EXPECT_FALSE(map.TileAt(3, 3).GroundUnit);
    ASSERT_EQ(map.listOfVPThatNeedsToBeHeld.size(), 1u);
    EXPECT_EQ(map.listOfVPThatNeedsToBeHeld.begin()->first.get(), &map.TileAt(7, 3));
    EXPECT_EQ(static_cast<const std::vector<Coordinates>&>(event->VPsToBeLost),
              std::vector<Coordinates>{Coordinates(7, 3)})
        << "its city can no longer be lost";
    ASSERT_EQ(map.listOfUnitsThatNeedToBeKilled.size(), 1u);
    EXPECT_EQ(map.listOfUnitsThatNeedToBeKilled.begin()->first.get(), &ours);
    EXPECT_TRUE(action->TargetPlayerName1.isNull());
    EXPECT_EQ(action->TargetPlayerName2, "Player1");
    for (int x = 0; x < map.SizeX; ++x) {
        for (int y = 0; y < map.SizeY; ++y)
            EXPECT_NE(map.TileAt(x, y).terrainOwner, &gone) << x << "," << y;
    }
}

TEST_F(ScenarioPlayers, TheSummaryCountsOnlyAnotherCountrysCitiesAsOccupied)
{
    MapEditorGO& editor = Editor();
    editor.SetCountryForPlayer(0, IndexOfCountry("France"));
    Player& side = Side(0);
    side.FixedIncome = 10;
    Map& map = CurrentMap();
    const auto city = [&](int p_x, const QString& p_founder, int16_t p_override) {
        Tile& tile = map.TileAt(p_x, 2);
        tile.IsVictoryPoint = true;
        tile.OwnerName = side.Name;
        tile.OriginalCountryOwner = p_founder;
        tile.EditorOverwrite_income = p_override;
        return &tile;
    };
    city(1, "", 5);
    city(3, "France", 4);
    Tile* occupied = city(5, "Germany", 9);
    editor.ShowPlayerInfos(0);
    // The founderless town and the French one bring their full overrides, 5 and 4, on top of the
    // fixed 10. The German one counts with its occupied production instead of the 9 set for it.
    const int base = 10 + 5 + 4 + occupied->OccupiedMoneyProductionPerTurn;
    const QString text = LastToast();
    EXPECT_TRUE(text.startsWith("FRANCE\n" + QString(28, u'-') + " \nIncome summary: \nBase: +" +
                                QString::number(base) + "\nUnits upkeep: 0\nFinal income: +" + QString::number(base)))
        << text.toStdString();
    EXPECT_TRUE(text.contains("\nManpower: ")) << text.toStdString();
}

} // namespace

namespace {

// The removed side's name stays on its land, so a new side of the same name would take that land over.
TEST_F(ScenarioPlayers, ARemovedSidesLandPassesToNoSideAddedLater)
{
    MapEditorGO& editor = Editor();
    editor.AddNewPlayer();
    editor.SelectPlayer(2);
    Tile& town = CurrentMap().TileAt(4, 4);
    editor.OpenTilePanel(town, 0, 0);
    // The town goes to the selected side, so the selection and the open tile panel have to come
    // first.
    editor.SetOwner("Set Normal VP");
    ASSERT_EQ(town.OwnerName, "Player3");
    // Only Player1 and Player2 remain after this, yet the next side is Player4: the number 3 still
    // stands on the town and counts as used.
    editor.RemovePlayer(2);
    editor.AddNewPlayer();
    EXPECT_EQ(Names(), QStringList({"Player1", "Player2", "Player4"}));
    EXPECT_EQ(GameData::GetInstance().FindPlayerByName(town.OwnerName), nullptr);
}

} // namespace
