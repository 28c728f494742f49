/*
 * Narrows a campaign down from country to front to year and starts the scenario they lead to. The
 * selection handlers go through Choose, which drops the later choices and rebuilds the lists from
 * the paths in MenuState::listOfAllCampaigns. A year completes the choice: its scenario is looked
 * up in a fixed table, matched to a path and loaded, and canStart is set. StartNewCampaign works
 * on the game that this step left in GameData.
 */
#include "menus/campaign_choice.h"

#include "localisation/localization_manager.h"
#include "menus/iron_man.h"
#include "menus/main_menu.h"
#include "menus/scenario_files.h"
#include "model/display_texts.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/media_lookup.h"

namespace {

constexpr QLatin1StringView kOverviewPicture{"CampaignMaps/Europe"};
constexpr int kYears = kLastCampaignYear - kFirstCampaignYear + 1;

// The first scenario of each campaign: by front, then year, then country.
// clang-format off
constexpr const char* kFirstScenarios[kCampaignFronts.size()][kYears][kCampaignCountries.size()] = {
    {
        {"Campaign of Poland", "Battle of Khalkhin Gol", "", "", ""},
        {"", "", "", "", ""},
        {"Operation Barbarossa north", "", "", "", "Philippines campaign"},
        {"Stalingrad42", "", "", "", "Battle of the Coral Sea"},
        {"Kursk43", "", "", "Operation Husky", "New Georgia campaign"},
        {"Operation Bagration", "", "Imphal44", "Operation Overlord", "Battle of Saipan"},
        {"Operation Spring Awakening", "", "", "Battle of Berlin", "Battle of Iwo Jima"},
    },
    {
        {"", "Campaign of Poland", "", "", "Battle of Khalkhin Gol"},
        {"Campaign of the low countries", "", "Operation Weserubung", "", ""},
        {"Operation Sonnenblume", "Moscow41", "Operation Crusader", "Defense of the Philippines", ""},
        {"Durvain's offensive", "Stalingrad42", "El Alamein 2", "Battle of the Coral Sea", ""},
        {"Defense of Sicily", "Kursk43", "Operation Husky", "New Georgia campaign", ""},
        {"Operation Overlord", "Operation Bagration", "Operation Overlord", "Battle of Saipan", "Imphal44"},
        {"Defense of Berlin", "Vistula-Oder Offensive", "Battle of Berlin", "Battle of Iwo Jima", ""},
    },
};
// clang-format on

size_t IndexIn(const auto& p_names, const QString& p_name)
{
    // A name that is not in the list gives the list's size, which callers must rule out before
    // using it as an index.
    return std::find(p_names.begin(), p_names.end(), p_name) - p_names.begin();
}

// Null if that campaign has no first scenario, or its file is missing.
QString FindFirstScenario(const CampaignPlace& p_choice)
{
    // The positions in these lists are the table's indices, so reordering kCampaignFronts or
    // kCampaignCountries means reordering kFirstScenarios too.
    const size_t front = IndexIn(kCampaignFronts, p_choice.front);
    const size_t country = IndexIn(kCampaignCountries, p_choice.country);
    // Text that is no number reads as 0 and lands below the first year, so the range check turns
    // it away.
    const int year = p_choice.year.toInt() - kFirstCampaignYear;
    if (front == kCampaignFronts.size() || country == kCampaignCountries.size() || year < 0 || year >= kYears)
        return {};

    // The name alone does not settle the file: Operation Overlord stands twice in one row, for two
    // countries, so the file's own country must match as well. The last matching path wins.
    QString found;
    for (const QString& path : MenuState::listOfAllCampaigns)
        if (GameNameOf(path) == kFirstScenarios[front][year][country] &&
            CampaignPlace::Of(path).country == p_choice.country)
            found = path;
    return found;
}

// An empty front or year stands for any.
bool HasScenarios(const CampaignPlace& p_choice)
{
    // OnShow asks with the country alone; Choose adds the front, and then the year, to narrow the
    // same question.
    return std::ranges::any_of(MenuState::listOfAllCampaigns, [&](const QString& p_path) {
        const CampaignPlace place = CampaignPlace::Of(p_path);
        return place.country == p_choice.country && (p_choice.front.isEmpty() || place.front == p_choice.front) &&
               (p_choice.year.isEmpty() || place.year == p_choice.year);
    });
}

} // namespace

void CampaignGO::Open()
{
    PlayClick();
    SetShown(true);
}

void CampaignGO::OnShow()
{
    std::vector<CampaignOption> options;
    options.reserve(std::size(kCampaignCountries));
    for (const QString country : kCampaignCountries)
        options.push_back({country, StaticClass::GetLocalizedCountry(country), StaticClass::GetFlagSprite(country),
                           HasScenarios({country})});
    countries = std::move(options);
    Choose(selectedCountry, {}, {});
}

void CampaignGO::Choose(const QString& p_country, const QString& p_front, const QString& p_year)
{
    selectedCountry = p_country;
    selectedFront = p_front;
    selectedDate = p_year;
    // Until a year's scenario has loaded there is nothing to start, so the shared map choice goes
    // back together with what the panel shows of it.
    MenuState::selectedMap.clear();
    canStart = false;
    scenarioName = QString();
    preview = kOverviewPicture;

    std::vector<CampaignOption> frontOptions;
    for (const QString front : kCampaignFronts)
        if (HasScenarios({p_country, front}))
            frontOptions.push_back(
                {front, LocalizationManager::Translate("txt-" + front.toLower() + " front"), {}, true});
    fronts = std::move(frontOptions);

    std::vector<CampaignOption> yearOptions;
    // An empty front fails the loop's condition at once, which leaves the year list empty until a
    // front is chosen.
    for (int number = kFirstCampaignYear; number <= kLastCampaignYear && !p_front.isEmpty(); ++number)
        if (const QString year = QString::number(number); HasScenarios({p_country, p_front, year}))
            yearOptions.push_back({year, year, {}, true});
    years = std::move(yearOptions);
}

void CampaignGO::SelectCountry_Toggle(const QString& p_country)
{
    PlayClick();
    Choose(p_country, {}, {});
}

void CampaignGO::SelectFront_Toggle(const QString& p_front)
{
    PlayClick();
    Choose(selectedCountry, p_front, {});
}

void CampaignGO::SelectDate_Toggle(const QString& p_year)
{
    PlayClick();
    // Choose comes first because it wipes selectedMap and canStart; a load that fails then leaves
    // the panel unable to start.
    Choose(selectedCountry, selectedFront, p_year);
    const QString path = FindFirstScenario({selectedCountry, selectedFront, selectedDate});
    if (!LoadScenario(path))
        return;

    MenuState::selectedMap = path;
    canStart = true;
    scenarioName = StaticClass::GetLocalizedScenario(path);
    briefing = CurrentMap().ScenarioDescription;
    if (const QString picture = PreviewOf(CurrentMap()); !picture.isEmpty())
        preview = picture;
    // The check reads the map in GameData, so it must follow the load; StartNewCampaign takes its
    // result from isIronMan.
    IronmanTooltip::instance->RefreshValidations();
}

void CampaignGO::StartNewCampaign()
{
    PlayClick();
    if (!canStart)
        return;
    // canStart stands for a loaded map, which is written to here without a null test.
    GameData& game = GameData::GetInstance();
    game.ironManMode = IronmanTooltip::instance->isIronMan;
    game.map->OriginalCampaignCountry = selectedCountry;
    RaiseComputerIncomeToDifficulty(game);
    MainMenu::instance->StartBattle();
}
