/*
 * Lists the custom countries of all active mods and adds, removes and saves them.
 * RefreshCountryList flattens the mods' name lists into rows, with _entries holding the mod and
 * index behind each row, so both must be rebuilt together after a change. Selecting a row copies
 * its name and remembers its origin, which lets RemoveCountry tell whether the name was retyped
 * since. Additions go to the mod that EditedMod answers, removals to the mod that holds the entry.
 */
#include "editor/content/country_editor.h"

#include "content/databases.h"
#include "content/mod.h"
#include "editor/content/content_editing.h"
#include "engine/input.h"
#include "localisation/localization_manager.h"
#include "model/desktop.h"
#include "model/display_texts.h"
#include "model/menu_state.h"

namespace {

using namespace ContentEditing;

// The mod's own list by reference: what callers add or erase changes the mod at once.
std::vector<QString>& NamesOf(Mod& p_mod)
{
    return p_mod.customCountries->ListOfCustomCountries;
}

} // namespace

void CountryEditor::OnShow()
{
    ShowModChoices();
    RefreshCountryList();
}

// The choice of mod is shared with the other editors, so closing this panel leaves them without
// one too.
void CountryEditor::OnHide()
{
    MenuState::selecteMod = nullptr;
    SaveAll();
}

void CountryEditor::OnFrame()
{
    if (Input::IsHeld(KeyCode::Mouse1))
        Deselect();
    // Worked out again each frame, because SetCountryName changes _selectedCountry without
    // touching this property.
    hasSelection = !_selectedCountry.isNull();
}

void CountryEditor::SaveAll()
{
    if (Attempt(StaticClass::SaveCountriesAllMods))
        Toast("info-countries saved");
}

void CountryEditor::RefreshCountryList()
{
    _entries.clear();
    std::vector<EntryRow> rows;
    for (const auto& mod : MenuState::activeMods) {
        for (int index = 0; index < std::ssize(NamesOf(*mod)); ++index) {
            // Pushed in step with the row below, so that row n of the list is always _entries[n].
            _entries.emplace_back(mod, index);
            rows.push_back({NamesOf(*mod)[index], mod->name});
        }
    }
    countries = std::move(rows);
    selectedRow = -1;
}

void CountryEditor::SelectCountry(int p_row)
{
    if (p_row < 0 || p_row >= std::ssize(_entries))
        return;
    const auto& [mod, index] = _entries[p_row];
    _selectedCountry = NamesOf(*mod)[index];
    _selectedMod = mod;
    _selectedIndex = index;
    countryName = _selectedCountry;
    selectedRow = p_row;
    hasSelection = true;
}

void CountryEditor::Deselect()
{
    _selectedCountry = QString();
    _selectedMod.reset();
    _selectedIndex = -1;
    selectedRow = -1;
    hasSelection = false;
}

// Typing is no command: it makes no click.
void CountryEditor::SetCountryName(const QString& p_name)
{
    _selectedCountry = p_name;
    countryName = p_name;
}

void CountryEditor::CreateNewCountry()
{
    PlayClick();
    countryName = LocalizationManager::Translate("text-country default name");
    isCreating = true;
}

// A custom country becomes a folder of every new mod, so its name must be able to be one.
void CountryEditor::AddCountryToList()
{
    PlayClick();
    const QString name = countryName;
    const std::shared_ptr<Mod> mod = EditedMod();
    // The name must be new among all active mods, not just the edited one. The comparison is
    // exact, so a difference in case makes another name.
    const bool isTaken = std::ranges::any_of(MenuState::activeMods, [&](const auto& p_mod) {
        return std::ranges::find(NamesOf(*p_mod), name) != NamesOf(*p_mod).end();
    });
    // The first test that fails decides the message: a blank name with no mod chosen reports only
    // the blank name.
    const char* refusal = name.trimmed().isEmpty()  ? "error-empty country name"
                          : !IsSafeFolderName(name) ? "error-country name"
                          : !mod                    ? "error-no mod selected"
                          : isTaken                 ? "error-country already exist"
                                                    : nullptr;
    if (refusal) {
        Toast(refusal);
        return;
    }
    NamesOf(*mod).push_back(name);
    std::vector<QString>& all = MenuState::listOfAllCountries;
    const QCollator collator = NameCollator();
    // The first entry keeps its place whatever its name; the search starts behind it, or at the
    // end of an empty list. With "Brazil" and "France" after the first entry, "Chile" goes in
    // before "France". Entries are compared by their localized names, the new one by the name as
    // typed.
    const auto place = std::find_if(all.begin() + (all.empty() ? 0 : 1), all.end(), [&](const QString& p_entry) {
        return collator.compare(StaticClass::GetLocalizedCountry(p_entry), name) > 0;
    });
    all.insert(place, name);
    RefreshCountryList();
    Deselect();
    StaticClass::HideToolTip();
    isCreating = false;
}

// The entry that was chosen in the list, as long as its name was not changed; otherwise the first of that name.
void CountryEditor::RemoveCountry()
{
    PlayClick();
    if (_selectedCountry.isNull())
        return;
    const std::shared_ptr<Mod> chosen = _selectedMod.lock();
    // The index is tested before use, as the mod's list may have become shorter since the
    // selection was made.
    if (chosen && _selectedIndex < std::ssize(NamesOf(*chosen)) &&
        NamesOf(*chosen)[_selectedIndex] == _selectedCountry) {
        NamesOf(*chosen).erase(NamesOf(*chosen).begin() + _selectedIndex);
    } else {
        const auto owner = std::ranges::find_if(MenuState::activeMods, [&](const auto& p_mod) {
            return std::ranges::find(NamesOf(*p_mod), _selectedCountry) != NamesOf(*p_mod).end();
        });
        // A retyped name that no active mod has removes nothing and leaves the selection as it
        // was.
        if (owner == MenuState::activeMods.end())
            return;
        NamesOf(**owner).erase(std::ranges::find(NamesOf(**owner), _selectedCountry));
    }
    Deselect();
    // The entries behind the erased one have moved down by one place, so the stored indices must
    // be built again before another row is chosen.
    RefreshCountryList();
}
