/*
 * Shows the heroes of the mods in a filtered, sorted list and edits the selected one through a
 * form. The setters write straight into the selected Hero, which the list shares by pointer, so an
 * edit takes effect before anything is saved. RefreshHeroesList rebuilds _listed and the visible
 * rows together and finds the selected row again by pointer. A hero from CreateHero belongs to no
 * mod until AddNewHero has checked it and put it into the edited mod. Hiding the panel saves and
 * lets the list go.
 */
#include "editor/content/heroes_editor.h"

#include "content/databases.h"
#include "content/mod.h"
#include "editor/content/content_editing.h"
#include "engine/input.h"
#include "localisation/localization_manager.h"
#include "model/desktop.h"
#include "model/display_texts.h"
#include "model/helpers.h"
#include "model/hero.h"
#include "model/media_lookup.h"
#include "model/menu_state.h"

namespace {

using namespace ContentEditing;

// The order matters: the form's kind choices are positions in this list, and those of the filter
// are the same positions plus one.
const QStringList kKinds{HeroType::kAir, HeroType::kNaval, HeroType::kGround};

const std::vector<QString>& Countries()
{
    return MenuState::listOfAllCountries;
}

// Null for an index out of range, which RefreshHeroesList takes as no country filter.
QString CountryAt(int p_index)
{
    return p_index >= 0 && p_index < std::ssize(Countries()) ? Countries()[p_index] : QString();
}

} // namespace

void HeroesEditor::OnShow()
{
    Deselect();
    search = QString();
    ShowModChoices();
    // Must come before Countries() is read below, since the names shown and the clamped filter are
    // taken from that list.
    StaticClass::GenerateListOfCountries();
    QStringList countries;
    for (const QString& entry : Countries())
        countries.append(StaticClass::GetLocalizedCountry(entry));
    countryNames = countries;
    // The list may have become shorter since the last showing: with 40 countries a filter of 45
    // becomes 39. An empty list gives -1, which filters nothing.
    countryFilter = std::min<int>(countryFilter, int(countries.size()) - 1);
    QStringList kinds;
    for (const QString& entry : kKinds)
        kinds.append(LocalizationManager::Translate("txt-hero kind " + entry.toLower()));
    kindNames = kinds;
    kindFilterNames = QStringList{LocalizationManager::Translate("txt-none")} + kinds;
    RefreshHeroesList();
}

void HeroesEditor::OnHide()
{
    // Also drops a hero that was created but never added, as no mod holds it.
    Deselect();
    search = QString();
    SaveAll();
    heroes.Clear();
    _listed.clear();
}

void HeroesEditor::OnFrame()
{
    if (Input::IsHeld(KeyCode::Mouse1))
        Deselect();
    hasSelection = _selectedHero != nullptr;
}

void HeroesEditor::SaveAll()
{
    if (Attempt(StaticClass::SaveHeroesAllMods))
        Toast("info-heroes saved");
}

void HeroesEditor::SetSearch(const QString& p_text)
{
    search = p_text;
    RefreshHeroesList();
}

void HeroesEditor::SetKindFilter(int p_choice)
{
    PlayClick();
    kindFilter = p_choice;
    RefreshHeroesList();
}

void HeroesEditor::SetCountryFilter(int p_choice)
{
    PlayClick();
    countryFilter = p_choice;
    RefreshHeroesList();
}

void HeroesEditor::RefreshHeroesList()
{
    HeroList all = StaticClass::GetAllHeroes();
    SortByName(all);
    // A null string marks a filter that is off. A blank search counts as off, but spaces around
    // other text are kept and must match.
    const QString searched = search().trimmed().isEmpty() ? QString() : search().toLower();
    // Choice 0 filters nothing, so the first entry of the country list stands for all countries
    // here.
    const QString country = countryFilter > 0 ? CountryAt(countryFilter) : QString();
    const QString kind = kindFilter > 0 && kindFilter <= kKinds.size() ? kKinds[kindFilter - 1] : QString();
    HeroList kept;
    std::vector<EntryRow> rows;
    for (const auto& hero : all) {
        if ((!searched.isNull() && !hero->Name.toLower().contains(searched)) ||
            (!country.isNull() && hero->Country != country) || (!kind.isNull() && hero->Type != kind))
            continue;
        kept.push_back(hero);
        rows.push_back({hero->Name, StaticClass::GetLocalizedCountry(hero->Country)});
    }
    // Both lists were filled in the same pass, so a row number from the view can index _listed
    // directly in SelectHeroRow.
    _listed = std::move(kept);
    heroes = std::move(rows);
    // A selected hero that the filters hide stays selected and in the form; only its row becomes
    // -1.
    const auto found = std::ranges::find(_listed, _selectedHero);
    selectedRow = found == _listed.end() ? -1 : int(found - _listed.begin());
}

void HeroesEditor::SelectHeroRow(int p_row)
{
    if (p_row >= 0 && p_row < std::ssize(_listed)) {
        SelectHero(_listed[p_row]);
        selectedRow = p_row;
    }
}

void HeroesEditor::SelectHero(const std::shared_ptr<Hero>& p_hero)
{
    _selectedHero = p_hero;
    // The hero may stand in no row, as a new one does; SelectHeroRow sets the row after this call.
    selectedRow = -1;
    ShowHeroStats();
}

void HeroesEditor::Deselect()
{
    _selectedHero = nullptr;
    selectedRow = -1;
    hasSelection = false;
    picture = QString();
}

// The form only shows the hero: a kind that no option names stays the hero's.
void HeroesEditor::ShowHeroStats()
{
    if (!_selectedHero)
        return;
    const Hero& hero = *_selectedHero;
    hasSelection = true;
    name = hero.Name;
    startYear = QString::number(hero.YearStartAvailability);
    stopYear = QString::number(hero.YearStopAvailability);
    country = StaticClass::GetIndexByLocalizedName(hero.Country, Countries());
    // indexOf gives -1 for a kind that is not in the list, and the form then shows the first
    // option.
    kind = std::max(int(kKinds.indexOf(hero.Type)), 0);
    picture = StaticClass::GetModdedHeroSprite(hero);
    // Changes at every fill, even when the next hero has the same values in all the fields.
    formVersion = formVersion + 1;
}

void HeroesEditor::SetHeroName(const QString& p_name)
{
    PlayClick();
    if (!_selectedHero)
        return;
    _selectedHero->Name = p_name;
    name = p_name;
    // The new name can move the hero in the sorted list or take it out of the search, so the rows
    // and the selected row are worked out again.
    RefreshHeroesList();
}

void HeroesEditor::SetHeroCountry(int p_choice)
{
    PlayClick();
    if (!_selectedHero || p_choice < 0 || p_choice >= std::ssize(Countries()))
        return;
    _selectedHero->Country = Countries()[p_choice];
    country = p_choice;
    // Looked up again because the sprite is asked for with the whole hero, whose country has just
    // changed.
    picture = StaticClass::GetModdedHeroSprite(*_selectedHero);
    RefreshHeroesList();
}

void HeroesEditor::SetHeroType(int p_choice)
{
    PlayClick();
    if (!_selectedHero || p_choice < 0 || p_choice >= kKinds.size())
        return;
    _selectedHero->Type = kKinds[p_choice];
    kind = p_choice;
}

// An empty year leaves the year as it was.
void HeroesEditor::SetHeroStartYear(const QString& p_text)
{
    PlayClick();
    if (!_selectedHero)
        return;
    if (const auto year = ParseInteger<int16_t>(p_text))
        _selectedHero->YearStartAvailability = *year;
    // Shows the stored year again, whatever was typed: "40000" does not fit int16_t and gives way
    // to the old year, while " +1940 " is accepted and shown as 1940.
    startYear = QString::number(_selectedHero->YearStartAvailability);
}

void HeroesEditor::SetHeroStopYear(const QString& p_text)
{
    PlayClick();
    if (!_selectedHero)
        return;
    if (const auto year = ParseInteger<int16_t>(p_text))
        _selectedHero->YearStopAvailability = *year;
    stopYear = QString::number(_selectedHero->YearStopAvailability);
}

void HeroesEditor::CreateHero()
{
    PlayClick();
    // The record is held only by the selection for now, and the setters fill it in like any other
    // hero.
    SelectHero(std::make_shared<Hero>());
    picture = QString();
}

// Needs a selected hero, as it is dereferenced without a test; AddNewHero checks that first. A
// refusal is shown as a toast.
bool HeroesEditor::AreConditionsOKtoAddNewHero()
{
    const std::shared_ptr<Mod> mod = EditedMod();
    const Hero& hero = *_selectedHero;
    // Both years must be above zero and the stop year strictly later: 1939 to 1940 passes, 1939 to
    // 1939 does not.
    const bool isIncomplete = hero.Type.trimmed().isEmpty() || hero.Country.trimmed().isEmpty() ||
                              hero.YearStartAvailability <= 0 || hero.YearStopAvailability <= 0 ||
                              hero.YearStopAvailability <= hero.YearStartAvailability;
    // Only the edited mod is searched, so another mod may have a hero of the same name. Testing
    // mod first keeps a null one from being read.
    const bool isTaken = mod && std::ranges::any_of(mod->moddedHeroes->heroes,
                                                    [&](const auto& p_other) { return p_other->Name == hero.Name; });
    const char* refusal = !mod           ? "error-no mod selected"
                          : isIncomplete ? "error-hero issue"
                          : isTaken      ? "error-hero already exist"
                                         : nullptr;
    if (refusal)
        Toast(refusal);
    return !refusal;
}

void HeroesEditor::AddNewHero()
{
    PlayClick();
    if (!_selectedHero || !AreConditionsOKtoAddNewHero())
        return;
    // The record itself goes into the mod, not a copy.
    EditedMod()->moddedHeroes->heroes.push_back(_selectedHero);
    Deselect();
    RefreshHeroesList();
    StaticClass::HideToolTip();
}

// The selected record from its own mod, and no namesake.
void HeroesEditor::RemoveHero()
{
    PlayClick();
    picture = QString();
    StaticClass::HideToolTip();
    if (!_selectedHero)
        return;
    bool isRemoved = false;
    // Compares pointers, and visits every active mod because one record can stand in more than one
    // list. The erase comes before the `||`: the other way round, the first success would skip the
    // mods that follow.
    for (const auto& mod : MenuState::activeMods)
        isRemoved = std::erase(mod->moddedHeroes->heroes, _selectedHero) > 0 || isRemoved;
    // A new hero that was never added is in no mod, so it stays selected with its fields as they
    // are.
    if (!isRemoved)
        return;
    Deselect();
    RefreshHeroesList();
}
