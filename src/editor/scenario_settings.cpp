/*
 * Fills the settings, weather, text and campaign link panels from the map and writes what the user
 * enters back to it. The Show methods build lists of rows, and the Set methods receive a row index
 * and look up the matching field in a table of member pointers, so the rows and the tables must
 * stay in the same order. A setter usually keeps the typed text in its row first, then parses it,
 * and then stores, corrects or refuses the value; a field can therefore show text that the map did
 * not accept. Changes go to the live map, and nothing here writes a file.
 */
#include "battlefield/battle_state.h"
#include "editor/map_editor.h"
#include "engine/files.h"
#include "localisation/localization_manager.h"
#include "model/countries.h"
#include "model/display_texts.h"
#include "model/game_data.h"
#include "model/hex_grid.h"
#include "model/map.h"
#include "model/player.h"
#include "ui/battle/reserve/reserve_panel.h"
#include "ui/battle/store/store.h"

namespace {

constexpr int kLastMonth = 12;
constexpr int kLastDay = 31;
constexpr int kLastYear = 9999;
constexpr int kByteCeiling = 255;
constexpr QLatin1StringView kIntroduction{"introduction"};
constexpr QLatin1StringView kVictory{"victory"};
constexpr QLatin1StringView kDefeat{"defeat"};
// The sides that the damage and bombing conditions can name, in the order of their lists.
constexpr QLatin1StringView kTeams[] = {QLatin1StringView("Both"), Factions::kAxis, Factions::kAllies};

// The values are row indices into dateNumbers, so they must follow the order in which ShowSettings
// builds that list.
enum DateRow { YEAR, MONTH, DAY, DAYS_PER_TURN };

using MapNumber = int32_t Map::*;
// The order is shared with the victoryNumbers rows in ShowSettings and the labels in
// UnmeetableGoalText; a new goal needs an entry in all three, at the same place.
constexpr MapNumber kVictoryNumbers[] = {&Map::NumberOfTurnsToWin, &Map::NumberOfDamageToWin,
                                         &Map::NumberOfTilesToBombToWin};
// Same order as the campaignNumbers rows in ShowSettings.
constexpr MapNumber kCampaignNumbers[] = {&Map::XPPerScenario, &Map::XPperSecondaryVP, &Map::BaseCoreUnitValue,
                                          &Map::NumberOfNewCoreUnitPerRank};

// Ties a toggle's texts to its flag on the map. ShowSettings and FlipSetting both go through this
// one table, so a toggle is added or moved here alone.
struct Switch {
    const char* labelKey;
    const char* tooltipKey;
    bool Map::*flag;
};

constexpr Switch kSwitches[] = {
    {"tggl-snow in winter", "tooltip-snow in winter", &Map::AllowSnowInWinter},
    {"tggl-weather disabled", "tooltip-weather disabled", &Map::DisableWeather},
    {"tggl-circular map", "tooltip-circular map", &Map::CircularMap},
    {"tggl-is official scenario", "tooltip-is official scenario", &Map::IsOfficial},
    {"tggl-is campaign scenario", "tooltip-is campaign scenario", &Map::IsCampaign},
    {"tggl-force disable research", "tooltip-disable research", &Map::DisableResearch},
    {"tggl-force disable manpower", "tooltip-disable manpower", &Map::DisableManpower},
    {"tggl-force disable upkeep", "tooltip-disable upkeep", &Map::DisableUpkeep},
    {"tggl-force disable purchases", "tooltip-force disable purchases", &Map::DisablePurchases},
};

// A forecast value: its field is corrected to the fallback when emptied, and to the cap when it holds no byte.
struct ForecastValue {
    const char* labelKey;
    uint8_t Map::*value;
    // Limits the stored value, and must itself fit in a byte because SetWeatherNumber parses it
    // back as one.
    int cap;
    const char* fallback;
};

constexpr int kMonthCap = 100;
constexpr ForecastValue kForecast[] = {
    {"txt-max weather prediction turns", &Map::MaxTurnsPrediction, 30, "1"},
    {"txt-weather prediction base accuracy value", &Map::BaseWeatherPredictionAccuracy, 100, "0"},
    {"txt-forecast accuracy loss", &Map::DailyWeatherPredictionAccuracyLoss, 200, "0"},
};

// Rows 0 and 1 are the links after a victory, 2 and 3 those after a defeat; another row gives
// null. The pointer leads into the map itself, so writing through it changes the scenario, and it
// must not outlive that map.
QString* LinkOf(Map& o_map, int p_row)
{
    std::array links{&o_map.NextMap, &o_map.NextMap2, &o_map.NextMapDefeat, &o_map.NextMap2Defeat};
    return p_row >= 0 && p_row < int(links.size()) ? links[size_t(p_row)] : nullptr;
}

std::optional<int> ParseWhole(const QString& p_text)
{
    // toInt gives 0 for text that is no number, so the flag is what tells a typed 0 from a
    // failure. Empty text, "1.5" and numbers too large for an int all give none.
    bool isNumber = false;
    const int value = p_text.toInt(&isNumber);
    return isNumber ? std::optional(value) : std::nullopt;
}

// Accepts 0 to 255: "256" and "-1" give none, so the later cast to uint8_t cannot wrap.
std::optional<int> ParseByte(const QString& p_text)
{
    const std::optional<int> value = ParseWhole(p_text);
    return value && *value >= 0 && *value <= kByteCeiling ? value : std::nullopt;
}

// A field shows what was typed into it until a rule corrects it.
void Keep(Rows<SettingRow>& o_rows, int p_row, const QString& p_text)
{
    // The row is copied and set back whole, so its label and tooltip stay as they are.
    SettingRow row = o_rows[p_row];
    row.text = p_text;
    o_rows.Set(p_row, std::move(row));
}

} // namespace

// Closing is handled before any test, so an open menu can be shut whatever else is on screen. It
// takes the weather and link panels with it.
void MapEditorGO::ManageMapSettingsMenu()
{
    PlayClick();
    selectedTileName = QString();
    EditorState::selectedTile.reset();
    if (isSettingsShown) {
        isSettingsShown = isWeatherShown = isLinksShown = false;
        InterfaceState::isUIOpen = false;
        return;
    }
    // The store and the reserve belong to the side chosen here, so they keep the settings shut while they are open.
    const bool isBuying = (StoreGO::instance && StoreGO::instance->IsShown()) ||
                          (ReservePanelGO::instance && ReservePanelGO::instance->IsShown());
    if (!hasBoard || isTextsShown || isMessageShown || isBuying)
        return;
    // The rows are refilled at each opening, so text that the map refused last time is gone.
    ShowSettings();
    RefreshListOfPlayerSlots();
    isSettingsShown = true;
    InterfaceState::isUIOpen = true;
}

// Rebuilds the rows from the map and thereby drops any typed text that was not accepted. The
// weather rows and links have their own methods and are left alone.
void MapEditorGO::ShowSettings()
{
    const Map& map = CurrentMap();
    dateNumbers = std::vector<SettingRow>{
        {"txt-year", "", QString::number(map.Date.Year())},
        {"txt-month", "", QString::number(map.Date.Month())},
        {"txt-day", "", QString::number(map.Date.Day())},
        {"txt-days per turn", "tooltip-days per turn", QString::number(map.NumberOfDaysThatGoesByPerTurn)}};
    victoryNumbers = std::vector<SettingRow>{
        {"txt-turn limit", "tooltip-turn limit option", QString::number(map.NumberOfTurnsToWin)},
        {"txt-damage to deal", "tooltip-damage to deal option", QString::number(map.NumberOfDamageToWin)},
        {"txt-tiles to bomb", "tooltip-tiles to bomb option", QString::number(map.NumberOfTilesToBombToWin)}};
    campaignNumbers = std::vector<SettingRow>{
        {"txt-end scenario xp reward", "", QString::number(map.XPPerScenario)},
        {"txt-secondary vps xp reward", "", QString::number(map.XPperSecondaryVP)},
        {"txt-base core units number", "tooltip-base core units value", QString::number(map.BaseCoreUnitValue)},
        {"txt-new rank core units bonus", "tooltip-new rank core unit bonus",
         QString::number(map.NumberOfNewCoreUnitPerRank)}};
    std::vector<ToggleRow> toggles;
    for (const auto& [label, tooltip, flag] : kSwitches)
        toggles.push_back({.labelKey = label, .tooltipKey = tooltip, .isOn = map.*flag});
    settingToggles = std::move(toggles);
    isCampaign = map.IsCampaign;
    QStringList teams;
    for (const QLatin1StringView team : kTeams)
        teams << LocalizationManager::Translate(team);
    teamNames = teams;
    // A team name that is not in kTeams leaves the list on the entry it shows now, instead of
    // giving an index past its end.
    const auto indexOf = [this](const QString& p_team, int p_shown) {
        const auto found = std::ranges::find(kTeams, p_team);
        return found == std::end(kTeams) ? p_shown : int(found - std::begin(kTeams));
    };
    damageTeam = indexOf(map.DamageToWinFaction, damageTeam);
    bombingTeam = indexOf(map.TilesToBombFaction, bombingTeam);
}

void MapEditorGO::SetDateNumber(int p_row, const QString& p_text)
{
    if (!dateNumbers.Has(p_row) || !hasBoard)
        return;
    // Kept before the setter runs, because the setter may replace the text with a corrected one;
    // the other way round the correction would be lost.
    Keep(dateNumbers, p_row, p_text);
    switch (DateRow(p_row)) {
    case YEAR: return SetMapYear(p_text);
    case MONTH: return SetMonthForMap(p_text);
    case DAY: return SetDayForMap(p_text);
    case DAYS_PER_TURN: return SetNumberOfDaysThatGoByPerTurn(p_text);
    }
}

// A day that the calendar lacks, such as 31 April, is refused: the date stays, and the field keeps what was typed.
void MapEditorGO::SetDate(int p_year, int p_month, int p_day)
{
    // The accepted years are 1 to 9999. SetMapYear lets a 0 through, and it ends here without a
    // change.
    if (p_year < 1 || p_year > kLastYear)
        return;
    if (const auto date = DateTime::FromDate(p_year, p_month, p_day))
        CurrentMap().Date = *date;
}

void MapEditorGO::SetMapYear(const QString& p_text)
{
    PlayClick();
    const std::optional<int> year = ParseWhole(p_text);
    const DateTime& date = CurrentMap().Date;
    if (year && *year >= 0)
        SetDate(*year, date.Month(), date.Day());
}

// Clamps to 1 to 12 and corrects the field when that changed the number: "13" becomes "12", while
// "07" stays as typed because its value is already in range.
void MapEditorGO::SetMonthForMap(const QString& p_text)
{
    PlayClick();
    const std::optional<int> typed = ParseWhole(p_text);
    if (!typed)
        return;
    const int month = std::clamp(*typed, 1, kLastMonth);
    if (month != *typed)
        Keep(dateNumbers, MONTH, QString::number(month));
    // The other two parts come from the map, not from the fields. On 31 March a typed 4 is
    // refused, as April has no day 31; a typed 30 then gives 30 March, and the 4 must be entered
    // again to reach 30 April.
    const DateTime& date = CurrentMap().Date;
    SetDate(date.Year(), month, date.Day());
}

void MapEditorGO::SetDayForMap(const QString& p_text)
{
    PlayClick();
    const std::optional<int> typed = ParseWhole(p_text);
    if (!typed)
        return;
    // 31 is the limit whatever the month, so "45" shows as "31", and SetDate then decides whether
    // the current month has that day.
    const int day = std::clamp(*typed, 1, kLastDay);
    if (day != *typed)
        Keep(dateNumbers, DAY, QString::number(day));
    const DateTime& date = CurrentMap().Date;
    SetDate(date.Year(), date.Month(), day);
}

void MapEditorGO::SetNumberOfDaysThatGoByPerTurn(const QString& p_text)
{
    PlayClick();
    // An emptied field counts as 0 and stays empty on screen. A negative number is stored as 0 as
    // well, but there the field is corrected to "0".
    const std::optional<int> days = p_text.isEmpty() ? std::optional(0) : ParseWhole(p_text);
    if (!days)
        return;
    if (*days < 0)
        Keep(dateNumbers, DAYS_PER_TURN, "0");
    CurrentMap().NumberOfDaysThatGoesByPerTurn = std::max(*days, 0);
}

// Blank text stores 0, and text that is no number stays in the field without touching the map.
void MapEditorGO::SetVictoryNumber(int p_row, const QString& p_text)
{
    if (!hasBoard || p_row < 0 || p_row >= int(std::size(kVictoryNumbers)))
        return;
    PlayClick();
    Keep(victoryNumbers, p_row, p_text);
    const auto value = p_text.trimmed().isEmpty() ? std::optional(0) : ParseWhole(p_text);
    if (!value)
        return;
    // Below 0 the scenario would be over before its first round.
    if (*value < 0) {
        // The field goes back to the map's own number: "-3" typed over 20 shows 20 again, with the
        // message saying why.
        Keep(victoryNumbers, p_row, QString::number(CurrentMap().*kVictoryNumbers[p_row]));
        ShowMessage(UnmeetableGoalText(p_row), true);
        return;
    }
    CurrentMap().*kVictoryNumbers[p_row] = *value;
}

// p_row must be a valid goal row; it is not checked here. Callers pass a row they have tested or
// one from FirstUnmeetableGoal, after ruling out -1.
QString MapEditorGO::UnmeetableGoalText(int p_row)
{
    constexpr const char* kLabels[] = {"txt-turn limit", "txt-damage to deal", "txt-tiles to bomb"};
    // Catches a goal added to one list but not the other. It cannot see a different order.
    static_assert(std::size(kLabels) == std::size(kVictoryNumbers));
    return LocalizationManager::Translate(kLabels[p_row]) + LocalizationManager::Translate("error-goal below zero");
}

// SetVictoryNumber guards what is typed; this catches a negative number that came with the
// scenario, before a save or playtest. It gives the lowest such row, or -1 when all goals are 0 or
// more.
int MapEditorGO::FirstUnmeetableGoal()
{
    const Map& map = CurrentMap();
    for (int row = 0; row < int(std::size(kVictoryNumbers)); ++row) {
        if (map.*kVictoryNumbers[row] < 0)
            return row;
    }
    return -1;
}

void MapEditorGO::SetCampaignNumber(int p_row, const QString& p_text)
{
    if (!hasBoard || p_row < 0 || p_row >= int(std::size(kCampaignNumbers)))
        return;
    PlayClick();
    Keep(campaignNumbers, p_row, p_text);
    // Unlike the victory numbers, negative values are stored, and an emptied field leaves the
    // map's number as it was.
    if (const auto value = ParseWhole(p_text))
        CurrentMap().*kCampaignNumbers[p_row] = *value;
}

void MapEditorGO::FlipSetting(int p_row)
{
    // The toggles are filled from kSwitches by ShowSettings, so a row they have is also a valid
    // index into that table; before the first fill each row is refused.
    if (!hasBoard || !settingToggles.Has(p_row))
        return;
    PlayClick();
    bool& flag = CurrentMap().*kSwitches[p_row].flag;
    flag = !flag;
    // The tiles at the east and west edges become neighbours, or cease to be, for territory and roads at once.
    if (kSwitches[p_row].flag == &Map::CircularMap) {
        StaticClass::GetAllTilesNeighbours();
        GenerateBorders();
    }
    // Brings the toggles and isCampaign in line with the map. It refills the number fields too, so
    // refused text in them gives way to the map's values.
    ShowSettings();
}

void MapEditorGO::SetFactionDamageToWin(int p_team)
{
    if (!hasBoard || p_team < 0 || p_team >= int(std::size(kTeams)))
        return;
    PlayClick();
    // The map stores the untranslated name from kTeams; the translated one is for display in
    // teamNames. ShowSettings finds the index again by this stored name, whatever the language.
    CurrentMap().DamageToWinFaction = kTeams[p_team];
    damageTeam = p_team;
}

void MapEditorGO::SetFactionTilesToBombToWin(int p_team)
{
    if (!hasBoard || p_team < 0 || p_team >= int(std::size(kTeams)))
        return;
    PlayClick();
    CurrentMap().TilesToBombFaction = kTeams[p_team];
    bombingTeam = p_team;
}

void MapEditorGO::ManageWeatherPanel()
{
    PlayClick();
    if (!hasBoard)
        return;
    isWeatherShown = !isWeatherShown;
    if (isWeatherShown)
        ShowWeather();
}

// The forecast values come first and the months after them; SetWeatherNumber relies on this to
// tell which a row is. Month index 0 gets the label "txt-month 1".
void MapEditorGO::ShowWeather()
{
    const Map& map = CurrentMap();
    std::vector<SettingRow> rows;
    for (const auto& forecast : kForecast)
        rows.push_back({forecast.labelKey, "", QString::number(map.*forecast.value)});
    for (size_t month = 0; month < map.WeatherChanceTable.size(); ++month)
        rows.push_back({QString("txt-month %1").arg(month + 1), "", QString::number(map.WeatherChanceTable[month])});
    weatherNumbers = std::move(rows);
}

void MapEditorGO::SetWeatherNumber(int p_row, const QString& p_text)
{
    Map& map = CurrentMap();
    const int forecasts = int(std::size(kForecast));
    if (!hasBoard || !weatherNumbers.Has(p_row) || p_row >= forecasts + int(map.WeatherChanceTable.size()))
        return;
    PlayClick();
    // With three forecast rows, row 3 is the first month, index 0, and row 4 the second, index 1.
    const bool isMonth = p_row >= forecasts;
    const int cap = isMonth ? kMonthCap : kForecast[p_row].cap;
    QString text = p_text;
    // From here on the text parses as a byte, because each fallback and cap is one; the unchecked
    // dereference below depends on that.
    if (!ParseByte(text))
        text = text.isEmpty() ? QString(isMonth ? "0" : kForecast[p_row].fallback) : QString::number(cap);
    Keep(weatherNumbers, p_row, text);
    // The cap applies to the stored value even where the field keeps its text. With a cap of 30,
    // "50" is a byte, so the field shows 50 and the map gets 30; "300" is none, so both become 30.
    const auto value = uint8_t(std::min(*ParseByte(text), cap));
    if (isMonth)
        map.WeatherChanceTable[size_t(p_row - forecasts)] = value;
    else
        map.*kForecast[p_row].value = value;
}

void MapEditorGO::ManageScenarioDescription(const QString& p_kind)
{
    PlayClick();
    if (!hasBoard)
        return;
    // Worked out before textKind changes, as it compares the kind on show with the one asked for.
    // Another kind switches the open panel over, the same kind closes it, and a closed panel
    // opens.
    const bool staysOpen = isTextsShown && p_kind != textKind();
    isTextsShown = staysOpen || !isTextsShown;
    selectedTileName = QString();
    EditorState::selectedTile.reset();
    textKind = p_kind;
    // Entry 0 stands for the scenario itself, so the player at index i in the game's list is entry
    // i + 1 here.
    QStringList owners{StaticClass::GetLocalizedCountry("None")};
    for (const auto& player : GameData::GetInstance().listOfPlayers)
        owners << StaticClass::GetLocalizedCountry(player->Country);
    textOwners = owners;
    textOwner = 0;
    RefreshScenarioTextValues();
}

// The refresh replaces the text on show, so edits for the previous owner are lost unless
// SetScenarioNameAndDescription has stored them.
void MapEditorGO::ChooseTextOwner(int p_owner)
{
    if (p_owner < 0 || p_owner >= textOwners().size())
        return;
    textOwner = p_owner;
    RefreshScenarioTextValues();
}

void MapEditorGO::RefreshScenarioTextValues()
{
    const Map& map = CurrentMap();
    const auto& players = GameData::GetInstance().listOfPlayers;
    // Owner 2 is players[1], and owner 0 gives null, which selects the map's own texts. The upper
    // test holds off an index beyond the current player list.
    const Player* owner =
        textOwner > 0 && textOwner <= int(players.size()) ? players[size_t(textOwner - 1)].get() : nullptr;
    // The scenario name belongs to the introduction and is the map's, even when a player's own
    // description is on show. A kind other than the three leaves both texts unchanged.
    if (textKind() == kIntroduction) {
        scenarioNameText = map.ScenarioName;
        scenarioText = owner ? owner->ScenarioDescription : map.ScenarioDescription;
    } else if (textKind() == kVictory || textKind() == kDefeat) {
        scenarioNameText = QString();
        const bool isVictory = textKind() == kVictory;
        scenarioText = owner ? (isVictory ? owner->ScenarioVictoryText : owner->ScenarioDefeatText)
                             : (isVictory ? map.ScenarioVictoryText : map.ScenarioDefeatText);
    }
}

// Stores the text with the chosen owner, or with the map for entry 0. The name is taken for the
// introduction alone; for victory and defeat p_name is ignored and the refresh empties it.
void MapEditorGO::SetScenarioNameAndDescription(const QString& p_name, const QString& p_text)
{
    PlayClick();
    if (!hasBoard)
        return;
    Map& map = CurrentMap();
    const auto& players = GameData::GetInstance().listOfPlayers;
    Player* owner = textOwner > 0 && textOwner <= int(players.size()) ? players[size_t(textOwner - 1)].get() : nullptr;
    if (textKind() == kIntroduction) {
        map.ScenarioName = p_name;
        (owner ? owner->ScenarioDescription : map.ScenarioDescription) = p_text;
    } else if (textKind() == kVictory) {
        (owner ? owner->ScenarioVictoryText : map.ScenarioVictoryText) = p_text;
    } else if (textKind() == kDefeat) {
        (owner ? owner->ScenarioDefeatText : map.ScenarioDefeatText) = p_text;
    }
    RefreshScenarioTextValues();
}

// Holds the text being edited without touching the map; SetScenarioNameAndDescription is what
// stores it.
void MapEditorGO::EditTexts(const QString& p_name, const QString& p_text)
{
    scenarioNameText = p_name;
    scenarioText = p_text;
}

void MapEditorGO::CloseScenarioDescriptionMenu()
{
    PlayClick();
    isTextsShown = false;
}

void MapEditorGO::ManageCampaignWindows()
{
    PlayClick();
    if (!hasBoard)
        return;
    selectedTileName = QString();
    EditorState::selectedTile.reset();
    isLinksShown = !isLinksShown;
    if (isLinksShown)
        ShowLinks();
}

void MapEditorGO::ShowLinks()
{
    Map& map = CurrentMap();
    // Same order as LinkOf, whose rows 0 to 3 exist for any map, so the dereferences need no test.
    // The labels repeat, and the second text tells victory from defeat.
    links = std::vector<SettingRow>{{"inpt-enter next scenario 1", "txt-in case victory", *LinkOf(map, 0)},
                                    {"inpt-enter next scenario 2", "txt-in case victory", *LinkOf(map, 1)},
                                    {"inpt-enter next scenario 1", "txt-in case defeat", *LinkOf(map, 2)},
                                    {"inpt-enter next scenario 2", "txt-in case defeat", *LinkOf(map, 3)}};
}

void MapEditorGO::SetNextMap(int p_row, const QString& p_text)
{
    // LinkOf is called once a board is known to exist, and a null link covers both a missing board
    // and a row out of range.
    QString* link = hasBoard ? LinkOf(CurrentMap(), p_row) : nullptr;
    if (!link || !links.Has(p_row))
        return;
    PlayClick();
    // The loader forgets a link that could name a path, so it is refused here, where the author sees why.
    if (!p_text.isEmpty() && !Files::IsPlainName(p_text)) {
        // The field returns to the link the map still holds. Empty text does not come here: it is
        // accepted and clears the link.
        Keep(links, p_row, *link);
        ShowMessage(LocalizationManager::Translate("error-campaign link"), true);
        return;
    }
    Keep(links, p_row, p_text);
    *link = p_text;
}
