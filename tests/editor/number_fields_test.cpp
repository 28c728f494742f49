/*
 * Types texts into the map editor's number fields one after another and compares what the model
 * holds after each. A table row joins a call that hands the text to the editor, a call that reads
 * the value back, and the texts in order; one loop runs the rows. The fixture first places and
 * selects a unit and opens the panels, and the rows then work on that same unit, tile, side and
 * map, so a row starts from what earlier ones left. Resizes are only calculated here, and a new
 * map's side lengths are only parsed.
 */
#include "editor/editor_fixture.h"
#include "editor/map_resize.h"
#include "model/map.h"
#include "model/tile.h"
#include "model/unit.h"

#include <functional>
#include <limits>

namespace {

// What a field holds after a text is typed into it; each text follows the one before.
struct Typed {
    const char* text;
    int64_t holds;
};

// Reading widens the value to 64 bits, so fields of different sizes can share one table and a
// wrapped number would show as a difference.
struct NumberField {
    const char* name;
    std::function<void(MapEditorGO&, const QString&)> type;
    std::function<int64_t()> read;
    std::vector<Typed> typed;
};

// An unsigned byte or an accepted count is never below zero, so -1 can stand for an empty
// optional.
constexpr int64_t kNone = -1;
constexpr int64_t kMost32 = std::numeric_limits<int32_t>::max();
constexpr int64_t kLeast32 = std::numeric_limits<int32_t>::min();

int64_t ValueOf(std::optional<uint8_t> p_value)
{
    return p_value ? int64_t(*p_value) : kNone;
}

class NumberFields : public EditorFixture {
protected:
    NumberFields()
    {
        unit = &Place(Kind("Infantry", 10), Side(0), 2, 2);
        unit->BaseMaxHP = 10;
        // The level, health and entrenchment setters are given only a text, so the unit they
        // change has to be chosen beforehand.
        MapEditorGO::selectedUnitForRename = unit->shared_from_this();
        Editor().OpenTilePanel(CurrentMap().TileAt(2, 2), 0, 0);
        Editor().ManageMapSettingsMenu();
        Editor().ManageWeatherPanel();
    }

    Unit* unit = nullptr;
};

// Every number the editor takes is refused as text and kept within its own limits; a byte past its cap is held at
// the cap, a number past its type is refused.
TEST_F(NumberFields, EveryNumberFieldRefusesTextAndKeepsToItsLimits)
{
    enum { YEAR = 0, DAYS_PER_TURN = 3 };
    enum { FORECAST = 0, ACCURACY = 1, LOSS = 2, FIRST_MONTH = 3 };
    Player& side = Side(0);
    Map& map = CurrentMap();
    Tile& tile = map.TileAt(2, 2);
    const auto weather = [](int p_row) {
        return [p_row](MapEditorGO& o_editor, const QString& p_text) { o_editor.SetWeatherNumber(p_row, p_text); };
    };
    const auto date = [](int p_row) {
        return [p_row](MapEditorGO& o_editor, const QString& p_text) { o_editor.SetDateNumber(p_row, p_text); };
    };
    std::optional<int> accepted;
    // Side and direction are captured by value because they are gone once this outer lambda
    // returns; the rest is captured by reference and lives as long as the test body.
    const auto resize = [&](MapSide p_side, bool p_adds) {
        return [&, p_side, p_adds](MapEditorGO&, const QString& p_text) {
            const std::optional<int> count = ParseResizeCount(p_text);
            // Overwritten on a refusal too, so an earlier count cannot pass for the result of a
            // later text: "8" reads as none although "7" was accepted just before.
            accepted = count ? AcceptedResizeCount(CurrentMap(), p_side, p_adds, *count) : std::nullopt;
        };
    };

    // The order of texts within a row matters, since a refusal shows only as the previous value
    // staying. For the level, "6" is held at 5 and "0" raised to 1, while "256" does not fit a
    // byte and leaves the 4 typed before it. In the month's row a 0 comes before "101" and "256",
    // so the 100 can only come from the cap. On a map 10 wide, 32757 added columns reach 32767,
    // and one more is refused.
    const NumberField kFields[] = {
        {"unit level",
         &MapEditorGO::ChangeUnitLevel,
         [&] { return unit->Lvl; },
         {{"3", 3}, {"abc", 3}, {"6", 5}, {"0", 1}, {"4", 4}, {"256", 4}, {"-1", 4}, {"", 1}}},
        {"experience of the level",
         &MapEditorGO::ChangeUnitLevel,
         [&] { return unit->XP; },
         {{"1", 0}, {"2", 15}, {"3", 40}, {"4", 75}, {"5", 120}, {"9", 120}}},
        {"health at the start",
         &MapEditorGO::ChangeHPmodifierOnScenarioStart,
         [&] { return ValueOf(unit->HPmodifierOnScenarioStart); },
         {{"100", 100}, {"101", 100}, {"0", 100}, {"1", 1}, {"abc", 1}, {"-1", 1}, {"256", 1}, {"", 1}}},
        {"entrenchment at the start",
         &MapEditorGO::ChangeEntrenchmentLevelOnScenarioStart,
         [&] { return ValueOf(unit->EntrenchmentLevelOnStart); },
         {{"10", 10}, {"11", 10}, {"0", 0}, {"x", 0}, {"256", 0}, {"", kNone}}},
        {"money",
         [](MapEditorGO& o_editor, const QString& p_text) { o_editor.SetMoneyAmount(0, p_text); },
         [&] { return side.MoneyAmount; },
         {{"2147483647", kMost32},
          {"2147483648", kMost32},
          {"-2147483648", kLeast32},
          {"-2147483649", kLeast32},
          {"1e3", kLeast32},
          {"abc", kLeast32},
          {"", 0}}},
        {"income",
         [](MapEditorGO& o_editor, const QString& p_text) { o_editor.ChangePlayerFixedIncome(0, p_text); },
         [&] { return side.FixedIncome; },
         {{"2147483647", kMost32}, {"2147483648", kMost32}, {"-2147483649", kMost32}, {"abc", kMost32}, {" ", 0}}},
        {"HQ points",
         [](MapEditorGO& o_editor, const QString& p_text) { o_editor.ChangePlayerHQpoints(0, p_text); },
         [&] { return side.HighCommandPoints; },
         {{"32767", 32767}, {"32768", 32767}, {"-32768", -32768}, {"-32769", -32768}, {"abc", -32768}}},
        {"tile income",
         &MapEditorGO::SetEditorIncomeOverwrite,
         [&] { return tile.EditorOverwrite_income; },
         {{"32767", 32767}, {"32768", 32767}, {"-32768", -32768}, {"abc", -32768}}},
        {"tile manpower",
         &MapEditorGO::SetEditorManpowerOverwrite,
         [&] { return tile.EditorOverwrite_manpower; },
         {{"40000", 40000}, {"2147483648", 40000}, {"abc", 40000}}},
        // The weather's fields are set back to their cap on text, and to their fallback when emptied.
        {"bad weather in a month",
         weather(FIRST_MONTH),
         [&] { return map.WeatherChanceTable[0]; },
         {{"100", 100}, {"0", 0}, {"101", 100}, {"0", 0}, {"256", 100}, {"", 0}, {"abc", 100}}},
        {"forecast rounds",
         weather(FORECAST),
         [&] { return map.MaxTurnsPrediction; },
         {{"30", 30}, {"0", 0}, {"31", 30}, {"", 1}}},
        {"forecast accuracy",
         weather(ACCURACY),
         [&] { return map.BaseWeatherPredictionAccuracy; },
         {{"100", 100}, {"101", 100}, {"", 0}}},
        {"accuracy lost a day",
         weather(LOSS),
         [&] { return map.DailyWeatherPredictionAccuracyLoss; },
         {{"200", 200}, {"201", 200}, {"", 0}, {"255", 200}}},
        {"year",
         date(YEAR),
         [&] { return map.Date.Year(); },
         {{"1", 1}, {"9999", 9999}, {"10000", 9999}, {"0", 9999}, {"-1", 9999}, {"abc", 9999}, {"1940", 1940}}},
        {"days a round",
         date(DAYS_PER_TURN),
         [&] { return map.NumberOfDaysThatGoesByPerTurn; },
         {{"7", 7}, {"0", 0}, {"-3", 0}, {"5", 5}, {"abc", 5}, {"", 0}}},
        {"columns added",
         resize(MapSide::Right, true),
         [&] { return accepted.value_or(kNone); },
         {{"32757", 32757}, {"32758", kNone}, {"0", kNone}, {"-2", kNone}, {"abc", kNone}, {"1", 1}}},
        {"rows removed",
         resize(MapSide::Up, false),
         [&] { return accepted.value_or(kNone); },
         {{"7", 7}, {"8", kNone}}},
    };
    MapEditorGO& editor = Editor();
    for (const NumberField& field : kFields) {
        for (const auto& [text, holds] : field.typed) {
            // std::function passes the editor as the object when a row names a member function, so
            // those rows and the lambdas are called alike.
            field.type(editor, text);
            EXPECT_EQ(field.read(), holds) << field.name << " after \"" << text << '"';
        }
    }
    EXPECT_EQ(map.SizeX, 10) << "nothing was resized";
}

TEST_F(NumberFields, ANewMapsSidesAreRefusedOutsideFiveToFiveHundred)
{
    // Nothing is brought into range here: 4 and 501 give an empty optional instead of 5 and 500.
    // Digits alone are not enough either, as "05" is refused for its leading zero.
    const std::pair<const char*, std::optional<int>> kSides[] = {
        {"5", 5}, {"500", 500}, {"4", {}}, {"501", {}}, {"05", {}}, {"", {}}, {"abc", {}}, {"-5", {}}, {"1e2", {}}};
    for (const auto& [text, side] : kSides)
        EXPECT_EQ(MapEditorMenu::ParseSide(text), side) << text;
}

} // namespace
