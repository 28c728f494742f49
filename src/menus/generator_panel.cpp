/*
 * Collects the settings of a random scenario and turns them into a running game. Most handlers
 * change _settings and then rebuild the rows that the panel shows, so the rows are copies and
 * _settings holds the truth. The number fields and the season work the other way round: they stay
 * in the panel's properties until StartGeneratingTheMap copies them into _settings, generates and
 * saves the map, and starts the battle.
 */
#include "menus/generator_panel.h"

#include "engine/error.h"
#include "engine/random.h"
#include "localisation/localization_manager.h"
#include "menus/main_menu.h"
#include "model/display_texts.h"
#include "model/media_lookup.h"

namespace {

// Ties a field of the settings to its texts through a pointer to member, so that one loop can show
// or change all fields of a type.
template <typename T> struct Option {
    T GeneratorSettings::*value;
    const char* labelKey;
    // For a number, what is said when its field holds none; for a slider or a switch, what it changes.
    const char* explanationKey;
};

using S = GeneratorSettings;

// The row number that the panel sends back is an index into this table, as it is for the two
// tables below, so rows must be built in table order.
constexpr Option<int> kNumbers[] = {
    {&S::sizeX, "txt-width", "error-wrong map size"},
    {&S::sizeY, "txt-height", "error-wrong map size"},
    {&S::daysPerTurn, "txt-days per turn", "error-wrong days per turn"},
    {&S::year, "txt-year", "error-wrong date"},
    {&S::month, "txt-month", "error-wrong date"},
    {&S::day, "txt-day", "error-wrong date"},
};

constexpr Option<float> kAmounts[] = {
    {&S::water, "sldr-water amount", "tooltip-terrain amount"},
    {&S::cities, "sldr-cities", "tooltip-cities amount"},
    {&S::thickForest, "sldr-thick forest", "tooltip-terrain amount"},
    {&S::thinForest, "sldr-thin forest", "tooltip-terrain amount"},
    {&S::hills, "sldr-hills", "tooltip-terrain amount"},
    {&S::mountains, "sldr-mountains", "tooltip-terrain amount"},
    {&S::bocage, "sldr-bocage", "tooltip-terrain amount"},
    {&S::marsh, "sldr-marsh", "tooltip-terrain amount"},
    {&S::dunes, "sldr-dunes", "tooltip-terrain amount"},
    {&S::desertRocks, "sldr-desert rocks", "tooltip-terrain amount"},
};

constexpr Option<bool> kSwitches[] = {
    {&S::islandsOnly, "tggl-islands map", "tooltip-islands map"},
    {&S::waterPropagation, "tggl-water propagation", "tooltip-larger seas"},
    {&S::airfields, "tggl-generate airfields", "tooltip-generate airfields"},
    {&S::factories, "tggl-generate factories", "tooltip-generate factories"},
    {&S::spawnUnits, "tggl-spawn units", "tooltip-place starting units"},
    {&S::roads, "tggl-generate roads", "tooltip-generate roads"},
    {&S::everySideAlone, "tggl-ffa", "tooltip-ffa"},
};

// Both the end of the slider's range and the limit in ChangeAmount, so the two agree.
constexpr float kHighestAmount = 50;

// A human against the computer, so that the panel can be started as it opens.
std::vector<GeneratedSide> FirstSides()
{
    // The names made by MakeGeneratedSides are kept; the other fields are replaced.
    std::vector<GeneratedSide> sides = MakeGeneratedSides(2);
    sides[0] = {sides[0].name, Countries::kNaziGermany, Factions::kAxis, false, true};
    sides[1] = {sides[1].name, Countries::kSovietUnion, Factions::kCommunists, true, false};
    return sides;
}

QStringList Describe(const std::vector<QString>& p_names, QString (*p_describe)(const QString&))
{
    QStringList texts;
    for (const QString& name : p_names)
        texts.append(p_describe(name));
    return texts;
}

// An unknown name gives 0, so the panel then shows the first entry of the list.
int PlaceIn(const std::vector<QString>& p_names, const QString& p_name)
{
    const auto found = std::ranges::find(p_names, p_name);
    return found == p_names.end() ? 0 : int(found - p_names.begin());
}

bool IsPlaceIn(const std::vector<QString>& p_names, int p_place)
{
    return p_place >= 0 && p_place < std::ssize(p_names);
}

} // namespace

void MapGeneratorGO::OnCreate()
{
    instance = this;
    _settings.sides = FirstSides();
    std::vector<NumberRow> rows;
    // The fields start from the defaults in GeneratorSettings and are kept as text from then on.
    for (const auto& number : kNumbers)
        rows.push_back({number.labelKey, QString::number(_settings.*number.value)});
    numbers = std::move(rows);
}

void MapGeneratorGO::OnShow()
{
    countryNames = Describe(MainMenu::listOfAllCountries, StaticClass::GetLocalizedCountry);
    countryFlags = Describe(MainMenu::listOfAllCountries, StaticClass::GetFlagSprite);
    factionNames = Describe(MainMenu::listOfAllFactions, StaticClass::GetLocalizedFaction);
    seasonNames = Describe(MainMenu::listOfAllSeasons, StaticClass::GetLocalizedCountry);
    season = 0;
    Random::SeedFromClock();
    // Sides store names, not places. The country list is sorted anew when the language changes, so
    // the places are worked out again at each showing.
    RefreshPlayersSlotUI();
    RefreshOptions();
}

void MapGeneratorGO::ManagePanel()
{
    PlayClick();
    SetShown(!IsShown());
}

void MapGeneratorGO::ChangeAmountOfPlayers(const QString& p_text)
{
    bool isNumber = false;
    const int count = p_text.toInt(&isNumber);
    // Leaving the field as it was must not cost the choices made so far.
    if (!isNumber || count == std::ssize(_settings.sides))
        return;
    // A new count replaces all sides, and with them the countries and factions chosen so far.
    _settings.sides = MakeGeneratedSides(count);
    RefreshPlayersSlotUI();
}

void MapGeneratorGO::SelectCountryForPlayer(int p_side, int p_country)
{
    // The rows in sides mirror _settings.sides, so a row that exists is also a valid index there.
    // The rows are rebuilt even when the pick is refused.
    if (sides.Has(p_side) && IsPlaceIn(MainMenu::listOfAllCountries, p_country))
        _settings.sides[p_side].country = MainMenu::listOfAllCountries[p_country];
    RefreshPlayersSlotUI();
}

void MapGeneratorGO::SelectFactionForPlayer(int p_side, int p_faction)
{
    if (sides.Has(p_side) && IsPlaceIn(MainMenu::listOfAllFactions, p_faction))
        _settings.sides[p_side].faction = MainMenu::listOfAllFactions[p_faction];
    RefreshPlayersSlotUI();
}

void MapGeneratorGO::SetPlaysFirstForPlayer(int p_side)
{
    PlayClick();
    // Clears the flag on the other sides: choosing side 1 of three gives false, true, false.
    for (int i = 0; i < std::ssize(_settings.sides); ++i)
        _settings.sides[i].playsFirst = i == p_side;
    RefreshPlayersSlotUI();
}

void MapGeneratorGO::SetIsAIForPlayer(int p_side)
{
    PlayClick();
    if (sides.Has(p_side))
        _settings.sides[p_side].isComputer ^= true;
    RefreshPlayersSlotUI();
}

void MapGeneratorGO::SetRandomCountryForAll()
{
    DrawCountries(_settings.sides);
    RefreshPlayersSlotUI();
}

void MapGeneratorGO::SetAIForAll()
{
    // Flips each side on its own, so a human and a computer swap roles instead of both becoming
    // computers.
    for (GeneratedSide& side : _settings.sides)
        side.isComputer ^= true;
    RefreshPlayersSlotUI();
}

void MapGeneratorGO::ChangeNumber(int p_row, const QString& p_text)
{
    // The text is kept as typed, even if it is no number; ReadNumbers judges it at the start.
    if (numbers.Has(p_row))
        numbers.Set(p_row, {kNumbers[p_row].labelKey, p_text});
}

void MapGeneratorGO::SelectSeason(int p_season)
{
    if (IsPlaceIn(MainMenu::listOfAllSeasons, p_season))
        season = p_season;
}

void MapGeneratorGO::ChangeAmount(int p_row, float p_percent)
{
    // A value of 70 is stored as 50, and a negative one as 0.
    if (sliders.Has(p_row))
        _settings.*kAmounts[p_row].value = std::clamp(p_percent, 0.0f, kHighestAmount);
    RefreshOptions();
}

void MapGeneratorGO::Flip(int p_row)
{
    if (toggles.Has(p_row))
        _settings.*kSwitches[p_row].value ^= true;
    RefreshOptions();
}

void MapGeneratorGO::ToggleLayout(TerritoryLayout p_layout)
{
    // Choosing the active layout again returns to Random, while choosing the other one switches
    // straight to it.
    _settings.layout = _settings.layout == p_layout ? TerritoryLayout::Random : p_layout;
    RefreshOptions();
}

void MapGeneratorGO::StartGeneratingTheMap()
{
    PlayClick();
    // An error in any step skips the rest, so a bad number or a failed generation does not reach
    // StartBattle. The numbers and the season must be in _settings before GenerateGame reads them.
    Attempt([this] {
        ReadNumbers();
        _settings.season = MainMenu::listOfAllSeasons[season];
        GenerateGame(_settings);
        SaveGeneratedMap();
        MainMenu::isLoadedGame = false;
        MainMenu::instance->StartBattle();
    });
}

void MapGeneratorGO::ReadNumbers()
{
    for (int row = 0; numbers.Has(row); ++row) {
        bool isNumber = false;
        // A text that fails leaves 0 in its setting, and the rows before it are already stored.
        // That does no lasting harm, since the next start reads all rows again from their texts.
        _settings.*kNumbers[row].value = numbers[row].text.toInt(&isNumber);
        if (!isNumber)
            throw Error(LocalizationManager::Translate(kNumbers[row].explanationKey));
    }
}

void MapGeneratorGO::RefreshPlayersSlotUI()
{
    std::vector<GeneratedSideRow> rows;
    rows.reserve(_settings.sides.size());
    for (const GeneratedSide& side : _settings.sides) {
        rows.push_back({side.name, PlaceIn(MainMenu::listOfAllCountries, side.country),
                        PlaceIn(MainMenu::listOfAllFactions, side.faction), side.isComputer, side.playsFirst});
    }
    sides = std::move(rows);
}

void MapGeneratorGO::RefreshOptions()
{
    std::vector<SliderRow> amounts;
    for (const auto& amount : kAmounts) {
        // An amount of 12.5 is shown as "12.5%", while the slider gets the bare number.
        const float percent = _settings.*amount.value;
        amounts.push_back(
            {amount.labelKey, amount.explanationKey, QString::number(percent) + '%', percent, 0, kHighestAmount, 1});
    }
    sliders = std::move(amounts);

    std::vector<ToggleRow> switches;
    for (const auto& option : kSwitches)
        switches.push_back({option.labelKey, option.explanationKey, _settings.*option.value});
    toggles = std::move(switches);

    // With the Random layout both flags are false, so neither button is lit.
    isVerticalLayout = _settings.layout == TerritoryLayout::Vertical;
    isHorizontalLayout = _settings.layout == TerritoryLayout::Horizontal;
}
