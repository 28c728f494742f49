/*
 * Tests what the editor does with units: filling victory points with garrisons, editing a unit's
 * fields, removing units, and buying and placing them through the store and reserve panels.
 * PlacedUnits empties the shared list of official kinds, lets a test add just the kinds it needs,
 * and restores the list afterwards. The store test uses the plain fixture and adjusts the kinds
 * already in that list. There a unit passes from the basket to the side's reserve and from there
 * to the board, and the order of calls matters, since the panels refuse to open until a side is
 * selected.
 */
#include "content/official_content.h"
#include "editor/editor_fixture.h"
#include "editor/garrison_units.h"
#include "engine/random.h"
#include "localisation/localization_manager.h"
#include "model/map.h"
#include "model/tile.h"
#include "model/unit.h"
#include "model/unit_kinds.h"
#include "ui/battle/reserve/reserve_panel.h"
#include "ui/battle/store/store.h"

namespace {

class PlacedUnits : public EditorFixture {
protected:
    PlacedUnits()
    {
        // Garrison kinds may be drawn at random among those that fit, so the seed keeps a run
        // repeatable.
        Random::Seed(7);
        Side(0).Country = "France";
        Side(1).Country = "Germany";
        CurrentMap().Date = *DateTime::FromDate(1940, 5, 1);
        // The list belongs to a shared instance, not to the test. Clearing it here is possible
        // because _content, a member with its own initialiser, has been filled before this body
        // runs.
        OfficialUnits::GetInstance().ListOfficialUnits.clear();
    }
    // Without this, tests run later in the same process would find only the kinds made here.
    ~PlacedUnits() override { OfficialUnits::GetInstance().ListOfficialUnits = _content; }

    const UnitList _content = OfficialUnits::GetInstance().ListOfficialUnits;

    // Adds a kind in service from 1939 to 1945 to the official list. The list holds pointers, so
    // the returned reference stays good as the list grows, and a change made through it is a
    // change to the listed kind.
    static Unit& OfficialKind(const QString& p_name, QLatin1StringView p_filter, QLatin1StringView p_type)
    {
        auto kind = Kind(p_name, 10);
        kind->FilterType = p_filter;
        kind->Type = p_type;
        kind->MaxMP = 3;
        kind->ProductionYear = 1939;
        kind->EndUseYear = 1945;
        OfficialUnits::GetInstance().ListOfficialUnits.push_back(kind);
        return *kind;
    }

    // Turns a tile into a victory point of the given side. The owner is stored by name, so the
    // player's name must be set before the call.
    static Tile& VP(int p_x, int p_y, const Player& p_owner, QLatin1StringView p_type = TileType::kCity)
    {
        Tile& tile = CurrentMap().TileAt(p_x, p_y);
        tile.IsVictoryPoint = true;
        tile.OwnerName = p_owner.Name;
        tile.Type = p_type;
        return tile;
    }
};

TEST_F(PlacedUnits, GarrisonsFillTheOwnedVictoryPointsWithKindsInService)
{
    OfficialKind("Light infantry 39", UnitFilter::kInfantry, UnitType::kInfantry);
    OfficialKind("Garrison", UnitFilter::kInfantry, UnitType::kInfantry);
    OfficialKind("Flak", UnitFilter::kAA, UnitType::kAA);
    // Has the anti-air filter but a tank's type, so it must not be picked for the airport; a
    // choice by filter alone could take it.
    OfficialKind("Flak tank", UnitFilter::kAA, UnitType::kTank);
    // Its year is after the map's date of May 1940, which keeps it out of the draw.
    OfficialKind("Light infantry 44", UnitFilter::kInfantry, UnitType::kInfantry).ProductionYear = 1944;
    Unit& monthless = OfficialKind("Heavy infantry", UnitFilter::kInfantry, UnitType::kInfantry);
    monthless.ProductionYear = 1940;
    // Month 0 of 1940 comes before May when compared as a number, so this kind is in service and
    // may garrison the city.
    monthless.ProductionMonth = 0;

    Tile& city = VP(1, 1, Side(0));
    Tile& airport = VP(2, 2, Side(0), TileType::kAirport);
    Tile& sea = VP(3, 3, Side(0), TileType::kSea);
    Tile& reinforcement = VP(4, 4, Side(0));
    reinforcement.IsReinforcementTile = true;
    Tile& taken = VP(5, 5, Side(0));
    Unit& there = Place(Kind("Tank", 10), Side(0), 5, 5);
    Tile& german = VP(6, 6, Side(1));
    // With false, the kind named "Garrison" is left out, although it is infantry and in service
    // like the others.
    Editor().SpawnUnitsOnMap(false);

    ASSERT_TRUE(city.GroundUnit);
    EXPECT_TRUE(city.GroundUnit->Name == "Light infantry 39" || city.GroundUnit->Name == "Heavy infantry")
        << qPrintable(city.GroundUnit->Name);
    ASSERT_TRUE(airport.GroundUnit);
    EXPECT_EQ(airport.GroundUnit->Name, "Flak");
    EXPECT_FALSE(sea.GroundUnit);
    EXPECT_FALSE(reinforcement.GroundUnit);
    EXPECT_EQ(taken.GroundUnit.get(), &there);
    EXPECT_FALSE(german.GroundUnit) << "Germany has no kinds";
    EXPECT_EQ(monthless.ProductionMonth, 0) << "the content is not written";

    const Unit& garrison = *city.GroundUnit;
    EXPECT_EQ(garrison.OwnerName, "Player1");
    EXPECT_EQ(garrison.Country, "France");
    EXPECT_EQ(garrison.OwnerPlayer, &Side(0));
    EXPECT_EQ(garrison.Morale, 75);
    EXPECT_TRUE(garrison.IsDefensive);
    EXPECT_FALSE(garrison.IsReserve);
    EXPECT_NE(garrison.ID, 0);
    EXPECT_NE(garrison.ID, airport.GroundUnit->ID);
    EXPECT_EQ(garrison.CurrHP, 10);
    // The tank placed by hand, the city's infantry and the airport's flak.
    EXPECT_EQ(Side(0).ListOfUnits.size(), 3u);

    Editor().SpawnUnitsOnMap(false);
    EXPECT_EQ(Side(0).ListOfUnits.size(), 3u) << "every VP is held already";

    // The earlier points are held by now, so a fresh one is needed to see what the flag changes:
    // with true the "Garrison" kind is used.
    Tile& later = VP(7, 7, Side(0));
    Editor().SpawnUnitsOnMap(true);
    ASSERT_TRUE(later.GroundUnit);
    EXPECT_EQ(later.GroundUnit->Name, "Garrison");
}

// A production date that the calendar lacks is still compared, as numbers, and never mended in the content.
TEST_F(PlacedUnits, AKindIsInServiceFromItsYearAndMonthAsNumbers)
{
    struct Case {
        int16_t year;
        uint8_t month;
        bool isInService;
    };
    // Against May 1940 the year decides first and the month only within the same year. So 1939
    // with month 200 is in service, 1940 with month 200 is not, and 1940 with month 0 is, as 0 is
    // below 5.
    constexpr Case kCases[] = {{1940, 5, true},   {1940, 6, false}, {1940, 0, true}, {1940, 200, false},
                               {1939, 200, true}, {0, 0, true},     {1941, 1, false}};
    const DateTime date = *DateTime::FromDate(1940, 5, 1);
    for (const auto& [year, month, isInService] : kCases) {
        Unit& kind = OfficialKind("Light infantry", UnitFilter::kInfantry, UnitType::kInfantry);
        kind.ProductionYear = year;
        kind.ProductionMonth = month;
        // The month is a byte, which a stream would print as a character without the cast.
        EXPECT_EQ(GarrisonUnits::IsInService(kind, date), isInService) << year << "/" << int(month);
        EXPECT_EQ(kind.ProductionMonth, month);
    }
}

TEST_F(PlacedUnits, TheUnitFieldsKeepToTheirLimits)
{
    MapEditorGO& editor = Editor();
    Unit& unit = Place(Kind("Infantry", 10), Side(0), 2, 2);
    unit.BaseMaxHP = 10;
    unit.Lvl = 2;
    unit.XP = 20;
    // The editor's field handlers below take no unit; they work on this shared selection, so it
    // must be set before they are called.
    MapEditorGO::selectedUnitForRename = unit.shared_from_this();

    struct Level {
        const char* text;
        uint8_t level;
        int16_t xp;
    };
    // The rows build on each other: "abc" changes nothing and so keeps the 4 and 75 of the row
    // before. "9" is capped at level 5, while "300", too big for a byte, ends at level 1, as do an
    // empty field and a negative number. Each level brings its own starting XP.
    constexpr Level kLevels[] = {{"4", 4, 75},  {"abc", 4, 75}, {"9", 5, 120}, {"0", 1, 0},
                                 {"300", 1, 0}, {"3", 3, 40},   {"", 1, 0},    {"-1", 1, 0}};
    for (const auto& [text, level, xp] : kLevels) {
        editor.ChangeUnitLevel(text);
        EXPECT_EQ(unit.Lvl, level) << text;
        EXPECT_EQ(unit.XP, xp) << text;
        // The unit's base is 10 and each level above the first adds another 10, so level 4 gives
        // 40.
        EXPECT_EQ(unit.MaxHP, 10 + 10 * (level - 1)) << text;
    }

    struct Capped {
        const char* text;
        std::optional<uint8_t> health;
        std::optional<uint8_t> entrenchment;
    };
    // Health on start is 1 to 100: 0 would play as full health. A number out of that range is refused aloud.
    const struct {
        const char* text;
        std::optional<uint8_t> health;
        std::optional<uint8_t> entrenchment;
        bool isRefused;
    } kCapped[] = {{"50", 50, 10, false},         {"150", 50, 10, true}, {"abc", 50, 10, false}, {"256", 50, 10, true},
                   {"", 50, std::nullopt, false}, {"7", 7, 7, false},    {"-3", 7, 7, true},     {"0", 7, 0, true},
                   {"100", 100, 10, false},       {"1", 1, 1, false}};
    // The same text goes to both handlers, with different limits. "150" is refused as health,
    // which stays at 50, but is capped at 10 as entrenchment; "0" is refused as health yet valid
    // as entrenchment. An empty field clears the entrenchment and leaves health as it was. As in
    // the level table, rows carry over.
    for (const auto& [text, health, entrenchment, isRefused] : kCapped) {
        const int toasts = CountToasts();
        editor.ChangeHPmodifierOnScenarioStart(text);
        editor.ChangeEntrenchmentLevelOnScenarioStart(text);
        EXPECT_EQ(unit.HPmodifierOnScenarioStart, health) << text;
        EXPECT_EQ(unit.EntrenchmentLevelOnStart, entrenchment) << text;
        // The count spans both calls, so a refused number gives one toast from health and none
        // from entrenchment; text that is no number gives none at all.
        EXPECT_EQ(CountToasts(), toasts + (isRefused ? 1 : 0)) << text;
    }
    EXPECT_EQ(LastToast(), "Health on start is a whole number from 1 to 100.");

    editor.RenameSelectedUnit("1st Paris");
    EXPECT_EQ(unit.ForcedCustomName, "1st Paris");
    // Typing the kind's own name drops the custom name instead of storing a copy of it.
    editor.RenameSelectedUnit("Infantry");
    EXPECT_TRUE(unit.ForcedCustomName.isNull());

    // The tile panel shows a modifier that the game would not apply as full health, and keeps it so.
    const std::pair<std::optional<uint8_t>, std::optional<uint8_t>> kShown[] = {
        {0, 100}, {250, 100}, {101, 100}, {40, 40}, {100, 100}, {std::nullopt, std::nullopt}};
    for (const auto& [stored, shown] : kShown) {
        unit.HPmodifierOnScenarioStart = stored;
        // Opening the panel is enough to write the mended value back to the unit: a stored 0 or
        // 250 becomes 100, while an unset modifier stays unset.
        editor.OpenTilePanel(CurrentMap().TileAt(2, 2), 0, 0);
        EXPECT_EQ(unit.HPmodifierOnScenarioStart, shown);
        EXPECT_EQ(editor.unitHealth(), shown ? QString::number(*shown) : QString());
    }
}

TEST_F(PlacedUnits, RemovingAllUnitsGivesBackPurchasesAndDropsTheirGoals)
{
    MapEditorGO& editor = Editor();
    Map& map = CurrentMap();
    Player& side = Side(0);
    VP(1, 1, side);
    Unit& onVP = Place(Kind("Elite", 10), side, 1, 1);
    onVP.MaxPurchaseTime = 2;
    Unit& plane = Place(Kind("Fighter", 10), side, 1, 1);
    plane.Type = UnitType::kPlane;
    // Both units were placed on the same tile, so the two slots are set by hand to leave one in
    // the air and the other on the ground.
    map.TileAt(1, 1).AirUnit = plane.shared_from_this();
    map.TileAt(1, 1).GroundUnit = onVP.shared_from_this();
    Unit& elsewhere = Place(Kind("Elite", 10), side, 4, 4);
    elsewhere.MaxPurchaseTime = 2;
    elsewhere.IsKillGoal = true;
    map.listOfUnitsThatNeedToBeKilled.insert(elsewhere.shared_from_this(), false);
    auto reserve = Kind("Elite", 10);
    reserve->MaxPurchaseTime = 2;
    reserve->IsReserve = true;
    reserve->OwnerName = side.Name;
    side.ListOfUnits.push_back(reserve);
    // Fewer purchases than the three Elites that exist, so that giving all of them back would pass
    // below zero.
    side.PurchasedUnits["Elite"] = 2;

    // With true only units on victory points go. The Elite and the plane at (1, 1) leave, one
    // purchase is given back, and the Elite at (4, 4) and the one in reserve remain.
    editor.RemoveAllUnits(true);
    EXPECT_FALSE(map.TileAt(1, 1).GroundUnit);
    EXPECT_FALSE(map.TileAt(1, 1).AirUnit);
    EXPECT_EQ(side.ListOfUnits.size(), 2u);
    EXPECT_EQ(side.PurchasedUnits.ValueOr("Elite"), 1);

    // With false the rest goes too, including the reserve unit that stands on no tile. Two Elites
    // are returned against a count of 1, which stops at 0.
    editor.RemoveAllUnits(false);
    EXPECT_FALSE(map.TileAt(4, 4).GroundUnit);
    EXPECT_TRUE(side.ListOfUnits.empty());
    EXPECT_EQ(side.PurchasedUnits.ValueOr("Elite"), 0) << "never below none";
    EXPECT_TRUE(map.listOfUnitsThatNeedToBeKilled.empty()) << "a goal that no longer exists cannot be won";
}

using StoreInTheEditor = EditorFixture;

TEST_F(StoreInTheEditor, TheStoreSellsToTheSelectedSideForNothingAndItsReserveIsPlacedOnTheBoard)
{
    MapEditorGO& editor = Editor();
    StoreGO& store = *StoreGO::instance;
    ReservePanelGO& reserve = *ReservePanelGO::instance;
    // No side is selected yet, so both menus must stay shut and say why.
    editor.ManageStoreMenu();
    editor.ManageReserveMenu();
    EXPECT_FALSE(store.IsShown());
    EXPECT_FALSE(reserve.IsShown());
    EXPECT_EQ(LastToast(), "You need to select a player first");

    // The content's kinds are sold as foot soldiers of their country.
    for (const auto& kind : OfficialUnits::GetInstance().ListOfficialUnits) {
        kind->FilterType = UnitFilter::kInfantry;
        kind->Type = UnitType::kInfantry;
        kind->MaxMP = 3;
        kind->ProductionYear = 1939;
        kind->EndUseYear = 1945;
    }
    Side(0).Country = "France";
    // With no money at all, the purchase can go through only if the editor charges nothing.
    Side(0).MoneyAmount = 0;
    CurrentMap().Date = *DateTime::FromDate(1940, 5, 1);
    editor.SelectPlayer(0);
    // Picks a terrain from the palette, so there is something for the store to let go of when it
    // opens.
    editor.SelectTile(0);
    ASSERT_FALSE(editor.chosenTile().isEmpty());
    editor.ManageStoreMenu();
    ASSERT_TRUE(store.IsShown());
    EXPECT_TRUE(editor.chosenTile().isEmpty()) << "the palette lets go, or the next click would paint";
    editor.ManageMapSettingsMenu();
    EXPECT_FALSE(editor.isSettingsShown) << "the side cannot change while its store is open";
    ASSERT_GT(store.catalogue.Count(), 0);
    store.AddToBasket(0);
    store.DuplicateBasketUnit(0);
    store.Buy();
    EXPECT_FALSE(store.IsShown());
    EXPECT_EQ(Side(0).MoneyAmount, 0);
    ASSERT_TRUE(reserve.IsShown()) << "what was bought waits to be placed";
    ASSERT_EQ(reserve.units.Count(), 2);
    // The units are looked up now and held, because the panel's list shrinks once the first is
    // placed.
    const std::shared_ptr<Unit> first = Side(0).FindUnit(reserve.units[0].id);
    const std::shared_ptr<Unit> second = Side(0).FindUnit(reserve.units[1].id);
    ASSERT_TRUE(first && second);

    // Takes the unit in hand; the tap that follows sets it down. The board must then hold the very
    // object that was bought, no longer marked as reserve.
    reserve.GetUnit(first->ID);
    editor.TapAt(3, 3);
    const Tile& tile = CurrentMap().TileAt(3, 3);
    EXPECT_EQ(tile.GroundUnit, first);
    EXPECT_FALSE(first->IsReserve);
    EXPECT_TRUE(first->unitGO);
    EXPECT_EQ(first->OwnerName, Side(0).Name);
    // The panel is checked only after a moment of scheduler time, which gives it the chance to
    // drop the placed unit from its list.
    Scheduler::RunFor(0.1);
    EXPECT_EQ(reserve.units.Count(), 1);

    // The tile is taken by the first unit, so this one must be turned away with a message and stay
    // in reserve.
    reserve.GetUnit(second->ID);
    editor.TapAt(3, 3);
    EXPECT_EQ(LastToast(), LocalizationManager::Translate("error-invalid spawn tile busy"));
    EXPECT_TRUE(second->IsReserve);
    EXPECT_EQ(tile.GroundUnit, first);

    // The events' own choice of a unit is not bought.
    std::shared_ptr<Unit> picked;
    // In this mode adding to the basket is already the choice: the callback receives the unit and
    // the store closes without Buy(). The side still has the two units bought before.
    store.OpenPanelInEventMode([&](std::shared_ptr<Unit> p_unit) { picked = std::move(p_unit); });
    store.AddToBasket(0);
    EXPECT_TRUE(picked);
    EXPECT_FALSE(store.IsShown());
    EXPECT_EQ(Side(0).ListOfUnits.size(), 2u);

    editor.ManageStoreMenu();
    editor.SelectPlayer(1);
    EXPECT_FALSE(store.IsShown()) << "another side's store";
    EXPECT_FALSE(reserve.IsShown());
}

} // namespace
