/*
 * Drives the map editor's tile panel with named commands and checks what they do to the tile, the
 * map's lists and the toasts. A test opens the panel on a tile and then sends SetOwner the name of
 * a button, and the outcome depends on the side last chosen with SelectPlayer and on what the tile
 * already holds. That selection lasts from press to press, so the order of the steps within a test
 * matters. Tiles, sides and units are the live objects of the fixture's current map, so a
 * reference taken early shows the effect of later commands.
 */
#include "editor/editor_fixture.h"
#include "localisation/localization_manager.h"
#include "model/countries.h"
#include "model/display_texts.h"
#include "model/event.h"
#include "model/map.h"
#include "model/player_settings.h"
#include "model/tile.h"
#include "model/turn_state.h"
#include "model/unit.h"

namespace {

class TilePanel : public EditorFixture {
protected:
    static Tile& Open(int p_x, int p_y)
    {
        Tile& tile = CurrentMap().TileAt(p_x, p_y);
        Editor().OpenTilePanel(tile, 100, 100);
        return tile;
    }
    // Opens the panel anew for each command, because a command can close it, even one that changes
    // nothing on the tile.
    static void Press(int p_x, int p_y, const char* p_button)
    {
        Open(p_x, p_y);
        Editor().SetOwner(p_button);
    }
};

TEST_F(TilePanel, VictoryPointButtonsGiveTakeAndReclassForTheSelectedSide)
{
    MapEditorGO& editor = Editor();
    Tile& tile = CurrentMap().TileAt(4, 4);
    Press(4, 4, "Set Major VP");
    EXPECT_FALSE(tile.IsVictoryPoint) << "no side is selected";
    EXPECT_FALSE(editor.isTilePanelShown);

    editor.SelectPlayer(0);
    Press(4, 4, "Set Major VP");
    EXPECT_TRUE(tile.IsVictoryPoint);
    EXPECT_TRUE(tile.PrimaryObjective);
    EXPECT_EQ(tile.OwnerName, "Player1");
    EXPECT_EQ(tile.ownerPlayer, &Side(0));
    // Tile (0, 0) is never pressed, so its owner shows that giving the VP at (4, 4) also reassigns
    // terrain elsewhere on the map.
    EXPECT_EQ(CurrentMap().TileAt(0, 0).terrainOwner, &Side(0)) << "the territory follows";

    editor.SelectPlayer(1);
    // The same command has three outcomes. On another side's VP it changes the owner, on the
    // side's own VP of another class it changes the class, and on its own VP of the same class it
    // takes the VP away, as the second "Set Secondary VP" below does.
    Press(4, 4, "Set Major VP");
    EXPECT_TRUE(tile.IsVictoryPoint) << "another side's VP changes hands";
    EXPECT_EQ(tile.OwnerName, "Player2");
    Press(4, 4, "Set Secondary VP");
    EXPECT_TRUE(tile.IsVictoryPoint);
    EXPECT_TRUE(tile.SecondaryObjective);
    EXPECT_FALSE(tile.PrimaryObjective);

    // Once it is no VP, it is neither to be lost nor to be held.
    auto event = std::make_shared<Event>();
    // (4, 4) is listed twice, around another tile, so removal has to drop every match and not just
    // the first: three entries become one, and (1, 1) is left.
    for (const auto& [x, y] : {std::pair(4, 4), std::pair(1, 1), std::pair(4, 4)})
        event->VPsToBeLost.push_back(Coordinates(x, y));
    CurrentMap().Events.push_back(event);
    Press(4, 4, "VP to be held");
    ASSERT_EQ(CurrentMap().listOfVPThatNeedsToBeHeld.size(), 1u);
    EXPECT_EQ(event->VPsToBeLost.size(), 3u);
    Press(4, 4, "Set Secondary VP");
    EXPECT_FALSE(tile.IsVictoryPoint);
    EXPECT_TRUE(tile.OwnerName.isNull());
    EXPECT_EQ(tile.ownerPlayer, nullptr);
    EXPECT_TRUE(tile.SecondaryObjective) << "the class stays";
    ASSERT_EQ(event->VPsToBeLost.size(), 1u);
    EXPECT_EQ(event->VPsToBeLost[0].posX, 1);
    EXPECT_TRUE(CurrentMap().listOfVPThatNeedsToBeHeld.empty());
}

// The panel says what the tile is and whom a victory point set on it would go to, before any press.
TEST_F(TilePanel, ThePanelTellsTheClassTheOwnerAndWhomAVictoryPointGoesTo)
{
    MapEditorGO& editor = Editor();
    const auto text = [](const char* p_key) { return LocalizationManager::Translate(p_key); };
    Open(4, 4);
    EXPECT_EQ(editor.tileVPClass(), text("txt-tile no vp"));
    EXPECT_TRUE(editor.tileVPOwner().isEmpty());
    EXPECT_EQ(editor.tileVPNextOwner(), text("txt-tile vp no player"));

    // With a country set, the side is shown as "Player1 (country)"; the second side is expected
    // further down by its bare name.
    Side(0).Country = "France";
    editor.SelectPlayer(0);
    Open(4, 4);
    const QString france = "Player1 (" + StaticClass::GetLocalizedCountry("France") + ")";
    EXPECT_EQ(editor.tileVPNextOwner(), text("txt-tile vp goes to") + france);
    // Neighbouring entries differ in class, so each press after the first reclasses the side's own
    // VP. Repeating a button here would take the VP away and leave no owner to show.
    const std::pair<const char*, const char*> classes[] = {{"Set Major VP", "txt-tile major vp"},
                                                           {"Set Secondary VP", "txt-tile secondary vp"},
                                                           {"Set Normal VP", "txt-tile normal vp"}};
    for (const auto& [button, key] : classes) {
        Press(4, 4, button);
        Open(4, 4);
        EXPECT_EQ(editor.tileVPClass(), text(key)) << button;
        EXPECT_EQ(editor.tileVPOwner(), text("txt-tile vp owner") + france) << button;
    }

    // Another side selected: the VP is still the first one's, and the next press would hand it over.
    editor.SelectPlayer(1);
    Open(4, 4);
    EXPECT_EQ(editor.tileVPOwner(), text("txt-tile vp owner") + france);
    EXPECT_EQ(editor.tileVPNextOwner(), text("txt-tile vp goes to") + "Player2");
}

TEST_F(TilePanel, ResetClearsOwnerUnitsAndOverridesButKeepsTheClass)
{
    MapEditorGO& editor = Editor();
    editor.SelectPlayer(0);
    Tile& tile = Open(2, 2);
    editor.SetOwner("Set Major VP");
    // The setters below name no tile and work on the one whose panel is open, so it is opened
    // again after the command.
    Open(2, 2);
    editor.SetOriginalOwnerVP("Germany");
    // 40000 is more than a signed 16-bit number holds (32767), so the income stays at 0 and is not
    // wrapped to a negative one. Text that is no number is refused as well and leaves the 12,
    // while manpower has the wider range and takes 40000.
    editor.SetEditorIncomeOverwrite("40000");
    EXPECT_EQ(tile.EditorOverwrite_income, 0) << "beyond 16 bits";
    editor.SetEditorIncomeOverwrite("12");
    editor.SetEditorIncomeOverwrite("x");
    editor.SetEditorManpowerOverwrite("40000");
    EXPECT_EQ(tile.OriginalCountryOwner, "Germany");
    EXPECT_EQ(tile.EditorOverwrite_income, 12);
    EXPECT_EQ(tile.EditorOverwrite_manpower, 40000);
    tile.CityName = "Lille";
    Place(Kind("Infantry", 10), Side(0), 2, 2);
    // Sent without another Open, as the panel is still open from the setters above. The unit has
    // to leave both the tile and its side's list.
    editor.SetOwner("Reset");
    EXPECT_FALSE(tile.IsVictoryPoint);
    EXPECT_TRUE(tile.PrimaryObjective);
    EXPECT_TRUE(tile.CityName.isNull());
    EXPECT_TRUE(tile.OwnerName.isNull());
    EXPECT_TRUE(tile.OriginalCountryOwner.isNull());
    EXPECT_EQ(tile.EditorOverwrite_income, 0);
    EXPECT_EQ(tile.EditorOverwrite_manpower, 0);
    EXPECT_FALSE(tile.GroundUnit);
    EXPECT_TRUE(Side(0).ListOfUnits.empty());

    Open(3, 3);
    editor.SetOriginalOwnerVP("Germany");
    EXPECT_TRUE(CurrentMap().TileAt(3, 3).OriginalCountryOwner.isEmpty()) << "only a VP has an original owner";
}

TEST_F(TilePanel, LevelButtonsMoveExactlyOneLevelFromWhereverTheExperienceLies)
{
    struct Case {
        const char* button;
        uint8_t level;
        int16_t xp;
        uint8_t newLevel;
        int16_t newXP;
    };
    // A rise lands on the new level's threshold (15 for level 2, 120 for level 5), and a fall
    // lands one point below the threshold of the level that is left (39, 74, 119). The old
    // experience may lie far off its level: level 4 with 0 points falls to level 3 with 74. At
    // level 1 a fall, and at level 5 a rise, leaves both numbers alone.
    constexpr Case kCases[] = {
        {"Add level", 1, 0, 2, 15},    {"Add level", 4, 0, 5, 120},      {"Add level", 4, 80, 5, 120},
        {"Add level", 5, 130, 5, 130}, {"Remove level", 3, 52, 2, 39},   {"Remove level", 4, 0, 3, 74},
        {"Remove level", 1, 5, 1, 5},  {"Remove level", 5, 500, 4, 119},
    };
    for (const auto& [button, level, xp, newLevel, newXP] : kCases) {
        Unit& unit = Place(Kind("Infantry", 10), Side(0), 5, 5);
        unit.Lvl = level;
        unit.XP = xp;
        // Each level above the first adds 10 to the base, so level 5 has 10 + 10 * 4 = 50.
        // Starting from 3 hit points shows that a change of level also heals the unit fully.
        unit.BaseMaxHP = 10;
        unit.CurrHP = 3;
        Press(5, 5, button);
        EXPECT_EQ(unit.Lvl, newLevel) << button << " " << int(level) << " " << xp;
        EXPECT_EQ(unit.XP, newXP) << button << " " << int(level) << " " << xp;
        if (newLevel != level) {
            EXPECT_EQ(unit.MaxHP, 10 + 10 * (newLevel - 1));
            EXPECT_EQ(unit.CurrHP, unit.MaxHP);
        }
        // Clears the tile for the next case; the reference to the unit is not used after this.
        Press(5, 5, "Remove units");
    }

    // Both units of a tile, the plane first.
    Unit& plane = Place(Kind("Fighter", 10), Side(0), 6, 6);
    plane.Type = UnitType::kPlane;
    // Place has put the fighter in the ground slot. The swap moves it to the air slot and frees
    // the ground slot for the infantry.
    std::swap(CurrentMap().TileAt(6, 6).GroundUnit, CurrentMap().TileAt(6, 6).AirUnit);
    plane.Lvl = 2;
    plane.XP = 15;
    Place(Kind("Infantry", 10), Side(0), 6, 6).Lvl = 4;
    const int toasts = CountToasts();
    // One press raises both units, the plane from 2 to 3 and the infantry from 4 to 5, with a
    // toast for each. The infantry's is the latest, which puts the plane's at row 1.
    Press(6, 6, "Add level");
    ASSERT_EQ(CountToasts(), toasts + 2);
    EXPECT_EQ(Toasts::instance->rows[1].text, "Unit's level: 3");
    EXPECT_EQ(LastToast(), "Unit's level: 5");

    Press(6, 6, "No ammo");
    EXPECT_TRUE(plane.NoAmmoTurn1);
    EXPECT_EQ(LastToast(), "No supplies when scenario starts: True");
    Press(6, 6, "No ammo");
    EXPECT_EQ(LastToast(), "No supplies when scenario starts: False");
    Press(6, 6, "Set kill goal");
    EXPECT_TRUE(plane.IsKillGoal);
    EXPECT_EQ(CurrentMap().listOfUnitsThatNeedToBeKilled.size(), 2u);
}

// A rise is earned as play earns it, a point at a time with a computer's bonus, so it may pass the threshold.
TEST_F(TilePanel, TheAddLevelButtonGainsExperienceWithTheComputersBonus)
{
    PlayerSettings::GetInstance().DifficultyLevel = Difficulty::kHardcore;
    Side(0).IsComputer = true;
    Unit& unit = Place(Kind("Infantry", 10), Side(0), 5, 5);
    unit.Lvl = 2;
    unit.XP = 15;
    // Level 3 begins at 40 points. Eight gains of three lead from 15 to 39, one short, so a ninth
    // is needed and ends at 42.
    Press(5, 5, "Add level");
    EXPECT_EQ(unit.Lvl, 3);
    EXPECT_EQ(unit.XP, 42) << "nine gains of three points from 15";
}

} // namespace
