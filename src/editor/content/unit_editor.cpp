/*
 * Lists, filters and selects units, watches the selected one for edits and records changes of base
 * units in the mod being edited. A search fills _listed and the rows shown from it, and a chosen
 * row leads to SelectUnit, which takes a snapshot. OnFrame and each committed edit compare the
 * unit with that snapshot, and a base unit that differs from its pristine record is put among the
 * mod's changes. Pristine records are found by the country and name a unit was loaded with, so
 * RememberLoadedKind must run before a rename. Edits stay in memory until a save or a reset writes
 * them.
 */
#include "editor/content/unit_editor.h"

#include "content/databases.h"
#include "content/mod.h"
#include "content/mod_loader.h"
#include "content/official_content.h"
#include "editor/content/content_editing.h"
#include "engine/built_in.h"
#include "engine/files.h"
#include "engine/input.h"
#include "localisation/localization_manager.h"
#include "model/desktop.h"
#include "model/display_texts.h"
#include "model/media_lookup.h"
#include "model/menu_state.h"
#include "model/unit.h"
#include "ui/confirmation.h"

#include <QFileInfo>

namespace {

// The key of a built-in sound's name in the language tables, followed by the name of its file.
constexpr QLatin1StringView kSoundKeyPrefix{"sound-"};

using namespace ContentEditing;

// Country and name together identify a unit here; the ID plays no part.
bool IsSameKind(const Unit& p_left, const Unit& p_right)
{
    return p_left.Country == p_right.Country && p_left.Name == p_right.Name;
}

// Keeps the order of the keys, so a choice's index in the shown texts is also its index in the
// list of keys.
QStringList Translated(const std::vector<QString>& p_keys)
{
    QStringList texts;
    for (const QString& key : p_keys)
        texts.append(LocalizationManager::Translate(key));
    return texts;
}

// Entry 0 stands for no sound, then come the mod sounds, then the built-in ones. With two mod
// sounds and three built-in ones, the mod's are at 1 and 2 and the built-in ones at 3 to 5.
QStringList SoundNames(const ModdedMedia& p_modded, const QStringList& p_builtIn)
{
    QStringList names{LocalizationManager::Translate("txt-none")};
    for (const ModdedFile& file : p_modded)
        names.append(file.name);
    names.append(p_builtIn);
    return names;
}

// The game's own sounds in the player's language; a mod's by the name that its maker gave the file.
QStringList ShownSoundNames(const QStringList& p_sounds, const QStringList& p_builtIn)
{
    QStringList names;
    for (const QString& sound : p_sounds) {
        // A built-in "engine.wav" is looked up as "sound-engine.wav". Without a translation the
        // file name itself is shown, so the result keeps one entry per sound and its indexes match
        // those of p_sounds.
        const QString text =
            p_builtIn.contains(sound) ? LocalizationManager::Translate(QString(kSoundKeyPrefix) + sound) : QString();
        names.append(text.isEmpty() || text == kNoTranslation ? sound : text);
    }
    return names;
}

QStringList ClipNames(const QString& p_folder)
{
    QStringList names;
    for (const QString& path : BuiltIn::ListSounds(p_folder))
        names.append(QFileInfo(path).fileName());
    return names;
}

bool SaveModUnits()
{
    return Attempt(StaticClass::SaveUnitsAllMods);
}

} // namespace

void UnitEditor::OnCreate()
{
    instance = this;
    _listOfAllMovementSounds = ClipNames("Sounds/Moving");
    _listOfAllAttackSounds = ClipNames("Sounds/Attacking");
}

void UnitEditor::OnShow()
{
    SetupUIOnEnable();
    canResetAll = std::ranges::any_of(MenuState::activeMods,
                                      [](const auto& p_mod) { return !p_mod->modifiedBaseUnits->Units.empty(); });
}

void UnitEditor::OnHide()
{
    // Comes first so that a field still being typed in counts as an edit before the flag is read
    // below.
    CommitEdit();
    // Closing writes nothing by itself, but does not let the edits go unsaid.
    if (std::exchange(_hasUnsavedEdits, false) && !IsRemoving())
        StaticClass::ShowConfirmationWindow(LocalizationManager::Translate("confirm-save unit changes"), [] {
            // The base result is stored first so that a failure there does not keep the mods from
            // being saved; the toast needs both to succeed.
            const bool isBaseSaved = Attempt(OfficialUnits::Save);
            if (SaveModUnits() && isBaseSaved)
                Toast("info-units saved");
        });
    Deselect();
    _researchUnitInput.clear();
    search = QString();
    units.Clear();
    _listed.clear();
    _hasRows = false;
}

// Also run after a reset, not just on showing. The pristine list has to be loaded before
// RefreshUnitList, whose filter for modded units reads it.
void UnitEditor::SetupUIOnEnable()
{
    Deselect();
    _researchUnitInput.clear();
    // The cached names are translated texts, so they are dropped here to be looked up again in the
    // current language.
    _countryNames.clear();
    ShowModChoices();
    ShowModFolder();
    movementSounds = SoundNames(MenuState::moddedMovementSounds, _listOfAllMovementSounds);
    attackSounds = SoundNames(MenuState::moddedAttackSounds, _listOfAllAttackSounds);
    movementSoundNames = ShownSoundNames(movementSounds, _listOfAllMovementSounds);
    attackSoundNames = ShownSoundNames(attackSounds, _listOfAllAttackSounds);
    StaticClass::GenerateListOfCountries();
    QStringList countries;
    for (const QString& entry : MenuState::listOfAllCountries)
        countries.append(StaticClass::GetLocalizedCountry(entry));
    countryNames = countries;
    typeNames = Translated(MenuState::listOfAllUnitsTypes);
    filterTypeNames = Translated(MenuState::listOfAllUnitsFilterTypes);
    QStringList rotations;
    // Relies on the enum's values being contiguous from NOT_SETUP to NONE; a gap would shift the
    // choices against the values.
    for (int value = int(AllowedRotations::NOT_SETUP); value <= int(AllowedRotations::NONE); ++value)
        rotations.append(
            LocalizationManager::Translate(Unit::GetAuthorizedRotationLocalizationKey(AllowedRotations(value))));
    rotationNames = rotations;
    LoadPristine(false);
    // The country list can be shorter than at the last showing: with 10 countries, a filter at 12
    // becomes 9. An empty list gives -1, which filters nothing.
    filterCountry = std::min<int>(filterCountry, int(countries.size()) - 1);
    RefreshUnitList(false);
}

// The list is read again only when its file changed: nothing changes the records that it holds, which are never
// those of the base list.
void UnitEditor::LoadPristine(bool p_always)
{
    const QFileInfo file(Files::DataPath(OfficialUnitsORIGINAL::kFileName));
    const auto stamp = std::pair(file.lastModified(), file.size());
    if (!p_always && stamp == _pristineStamp && !_officialUnitsList.empty())
        return;
    // If loading fails, the earlier list and stamp both stay, so a changed file is tried again at
    // the next showing.
    if (Attempt(OfficialUnitsORIGINAL::Load)) {
        _officialUnitsList = OfficialUnitsORIGINAL::GetInstance().units;
        _pristineStamp = stamp;
    }
}

// Keeps the units that pass all the filters that are set, in name order, and counts their distinct
// names rather than the units: "Scout" in three countries gives three rows but counts once.
UnitList UnitEditor::GetFilteredUnits(int& o_uniqueUnitsAmount) const
{
    UnitList all = StaticClass::GetAllUnits();
    SortByName(all, _nameOrder);
    // A blank input becomes a null string, which means no search. Other input is not trimmed, so
    // "Pz " matches only names containing "pz " with the space.
    const QString searched = _researchUnitInput.trimmed().isEmpty() ? QString() : _researchUnitInput.toLower();
    // Index 0 means all, and an index out of range is treated the same way, so a stale choice
    // cannot read past the list.
    const QString* type = filterType > 0 && filterType < std::ssize(MenuState::listOfAllUnitsFilterTypes)
                              ? &MenuState::listOfAllUnitsFilterTypes[filterType]
                              : nullptr;
    const QString* country = filterCountry > 0 && filterCountry < std::ssize(MenuState::listOfAllCountries)
                                 ? &MenuState::listOfAllCountries[filterCountry]
                                 : nullptr;
    UnitList kept;
    OrderedSet<QString> names;
    for (const auto& unit : all) {
        if ((commandersOnly && !unit->IsCommander) ||
            (!searched.isNull() && !unit->GetNameToLower().contains(searched)) || (type && unit->FilterType != *type) ||
            (country && unit->Country != *country) || (moddedOnly && IsBaseGameUnit(*unit)))
            continue;
        names.insert(unit->Name);
        kept.push_back(unit);
    }
    o_uniqueUnitsAmount = int(names.size());
    return kept;
}

// Tests whether the unit's kind is in the pristine list, not whether the record is in the base
// list. A mod's own unit with the country and name of a pristine one therefore counts as base.
bool UnitEditor::IsBaseGameUnit(const Unit& p_unit) const
{
    return FindPristine(p_unit) != nullptr;
}

// A remembered kind wins over the current fields: a unit loaded as "Scout" and renamed "Scout 2"
// still finds the pristine "Scout". The pointer belongs to _officialUnitsList, so it must not be
// kept across LoadPristine.
const Unit* UnitEditor::FindPristine(const Unit& p_unit) const
{
    const auto loaded = std::ranges::find_if(
        _loadedKinds, [&](const LoadedKind& p_kind) { return p_kind.unit.lock().get() == &p_unit; });
    const QString& country = loaded == _loadedKinds.end() ? p_unit.Country : loaded->country;
    const QString& name = loaded == _loadedKinds.end() ? p_unit.Name : loaded->name;
    const auto found = std::ranges::find_if(_officialUnitsList, [&](const auto& p_pristine) {
        return p_pristine->Country == country && p_pristine->Name == name;
    });
    return found == _officialUnitsList.end() ? nullptr : found->get();
}

// Taken when a base unit is first selected, before anything can rename it.
void UnitEditor::RememberLoadedKind(const std::shared_ptr<Unit>& p_unit)
{
    // The entries hold weak pointers, so those of units that no longer exist are cleared out here.
    std::erase_if(_loadedKinds, [](const LoadedKind& p_kind) { return p_kind.unit.expired(); });
    if (!p_unit ||
        std::ranges::any_of(_loadedKinds, [&](const LoadedKind& p_kind) { return p_kind.unit.lock() == p_unit; }))
        return;
    const UnitList& base = OfficialUnits::GetInstance().ListOfficialUnits;
    if (std::ranges::find(base, p_unit) == base.end())
        return;
    // No entry exists for this unit yet, so the lookup goes by its current country and name. A hit
    // means it still bears its pristine ones.
    if (FindPristine(*p_unit)) {
        _loadedKinds.push_back({p_unit, p_unit->Country, p_unit->Name});
        return;
    }
    // Renamed by a mod: the last change of its name and country is the one that the load applied.
    for (const auto& mod : std::views::reverse(MenuState::activeMods)) {
        const UnitList& changes = mod->modifiedBaseUnits->Units;
        const auto change = std::ranges::find_if(std::views::reverse(changes),
                                                 [&](const auto& p_change) { return IsSameKind(*p_change, *p_unit); });
        if (change != std::views::reverse(changes).end()) {
            const auto [country, name] = mod->modifiedBaseUnits->BaseKindOf(*change);
            _loadedKinds.push_back({p_unit, country, name});
            // The entry is added before this test because FindPristine reads it. If the recorded
            // kind has no pristine record either, it is taken back.
            if (!FindPristine(*p_unit))
                _loadedKinds.pop_back();
            return;
        }
    }
}

// Rebuilds the list from the filters. Callers that change a filter pass _hasRows, so a list that
// no search has filled yet stays empty.
void UnitEditor::RefreshUnitList(bool p_generateSlots)
{
    int unique = 0;
    UnitList kept = GetFilteredUnits(unique);
    _hasRows = p_generateSlots;
    // Until a search fills it the list is empty, and so is the count of what it shows.
    if (!p_generateSlots) {
        kept.clear();
        unique = 0;
    }
    countText = LocalizationManager::Translate("txt-units shown") + QString::number(unique);
    std::vector<EntryRow> rows;
    rows.reserve(kept.size());
    for (const auto& unit : kept)
        rows.push_back({unit->Name, CountryName(unit->Country)});
    // Moved only after the rows are built from it. Row n of the shown list must stay the unit at
    // _listed[n], which SelectUnitRow relies on.
    _listed = std::move(kept);
    units = std::move(rows);
    // The selection is found again by pointer, so it keeps its highlight when the order changes,
    // and gets -1 when the filters hide it.
    const auto found = std::ranges::find(_listed, _selectedUnit);
    selectedRow = found == _listed.end() ? -1 : int(found - _listed.begin());
}

// Translates each country once and fills the cache even though the method is const. The reference
// points into the hash, where a later insertion may move it, so it is to be used at once.
const QString& UnitEditor::CountryName(const QString& p_country) const
{
    auto found = _countryNames.find(p_country);
    if (found == _countryNames.end())
        found = _countryNames.insert(p_country, StaticClass::GetLocalizedCountry(p_country));
    return *found;
}

void UnitEditor::ResearchUnit()
{
    PlayClick();
    // The filters work with this copy, so changing one repeats the last search instead of using
    // text still being typed.
    _researchUnitInput = search;
    RefreshUnitList(true);
}

void UnitEditor::SetCommandersOnly()
{
    PlayClick();
    commandersOnly = !commandersOnly;
    RefreshUnitList(_hasRows);
}

void UnitEditor::SetModdedOnly()
{
    PlayClick();
    moddedOnly = !moddedOnly;
    RefreshUnitList(_hasRows);
}

void UnitEditor::SetFilterCountry(int p_choice)
{
    filterCountry = p_choice;
    RefreshUnitList(_hasRows);
}

void UnitEditor::SetFilterType(int p_choice)
{
    filterType = p_choice;
    RefreshUnitList(_hasRows);
}

// Gives QML a file URL, or an empty string when no mod is being edited. It also runs whenever
// another mod is chosen.
void UnitEditor::ShowModFolder()
{
    const std::shared_ptr<Mod> mod = EditedMod();
    const QString folder =
        mod ? mod->installLocation + u'/' + ModFolders::kGraphics + u'/' + ModFolders::kUnits : QString();
    pictureFolder = folder.isEmpty() ? QString() : QUrl::fromLocalFile(folder).toString();
}

void UnitEditor::SelectUnitRow(int p_row)
{
    // A pending edit belongs to the unit selected so far, so it is committed before the selection
    // moves.
    CommitEdit();
    if (p_row >= 0 && p_row < std::ssize(_listed))
        SelectUnit(_listed[p_row], p_row);
}

// The kind is remembered before the form can rename the unit. A unit selected without a row gets
// -1.
void UnitEditor::SelectUnit(const std::shared_ptr<Unit>& p_unit, int p_row)
{
    RememberLoadedKind(p_unit);
    _selectedUnit = p_unit;
    selectedRow = p_row;
    // What is typed before the next frame is a change too.
    _prevSelectedUnitCheckSum = p_unit ? Snapshot(p_unit.get()) : QByteArray();
    _checkSumUnit = p_unit.get();
    ShowUnitStats();
}

// Commits nothing and keeps the copied unit; callers with a pending edit call CommitEdit first.
void UnitEditor::Deselect()
{
    _selectedUnit = nullptr;
    selectedRow = -1;
    hasSelection = false;
    picture = background = QString();
}

void UnitEditor::ClearSelection()
{
    CommitEdit();
    Deselect();
    _copiedUnit = nullptr;
    movementSound = attackSound = 0;
}

void UnitEditor::OnFrame()
{
    if (Input::WasPressed(KeyCode::Mouse1))
        ClearSelection();
    // Set after the click is handled, so a selection cleared in this frame is already shown as
    // gone.
    hasSelection = _selectedUnit != nullptr;
    canPaste = _selectedUnit && _copiedUnit;
    if (selectedRow() >= 0 && std::ranges::find(_listed, _selectedUnit) == _listed.end())
        selectedRow = -1;
    CheckSelectedUnitChanges();
    // The check for a selection must come first, since the comparison dereferences the unit.
    canReset = _selectedUnit && !IsCurrentUnitIdenticalToOfficialUnit();
}

// Only a base kind is a change for the mod: a new unit or a unit of a mod's own is stored with its mod, and
// recording it here would overwrite the base kind of its name at the next load.
void UnitEditor::CheckSelectedUnitChanges()
{
    const std::shared_ptr<Mod> mod = EditedMod();
    // Without a mod to record in, the snapshot is dropped. The first pass after a mod is chosen
    // then just takes a new one and reports no change.
    if (!_selectedUnit || !mod) {
        _prevSelectedUnitCheckSum.clear();
        _checkSumUnit = nullptr;
        return;
    }
    const QByteArray now = Snapshot(_selectedUnit.get());
    // The snapshot counts only if it was taken of this very unit; otherwise moving from one unit
    // to another would look like an edit.
    const bool isChange = !_prevSelectedUnitCheckSum.isEmpty() && _checkSumUnit == _selectedUnit.get() &&
                          now != _prevSelectedUnitCheckSum;
    _hasUnsavedEdits = _hasUnsavedEdits || isChange;
    const UnitList& base = OfficialUnits::GetInstance().ListOfficialUnits;
    if (isChange && std::ranges::find(base, _selectedUnit) != base.end()) {
        if (const Unit* pristine = FindPristine(*_selectedUnit)) {
            UnitList& changes = mod->modifiedBaseUnits->Units;
            const auto kind = std::pair(pristine->Country, pristine->Name);
            // Removes any earlier entry for this unit or its kind, so the mod holds at most one
            // change for each base kind edited here.
            std::erase_if(changes, [&](const auto& p_change) {
                return p_change == _selectedUnit || mod->modifiedBaseUnits->BaseKindOf(p_change) == kind;
            });
            // Raising MaxHP from 10 to 12 adds an entry; setting it back to 10 leaves the old one
            // erased and adds none. The kind stored with it is the pristine one, so a rename stays
            // tied to the unit it started from.
            if (Snapshot(pristine) != now) {
                changes.push_back(_selectedUnit);
                mod->modifiedBaseUnits->SetBaseKind(_selectedUnit, kind.first, kind.second);
            }
        }
    }
    _prevSelectedUnitCheckSum = now;
    _checkSumUnit = _selectedUnit.get();
}

// Needs a selected unit. One without a pristine record is never identical, so callers that must
// tell the two cases apart use FindPristine.
bool UnitEditor::IsCurrentUnitIdenticalToOfficialUnit() const
{
    const Unit* pristine = FindPristine(*_selectedUnit);
    return pristine && Snapshot(pristine) == Snapshot(_selectedUnit.get());
}

void UnitEditor::ResetUnitStats()
{
    PlayClick();
    CommitEdit();
    if (!_selectedUnit)
        return;
    LoadPristine(true);
    const Unit* pristine = FindPristine(*_selectedUnit);
    if (!pristine)
        return;
    // Held here because SetupUIOnEnable clears the selection, and the same unit is selected again
    // at the end.
    const std::shared_ptr<Unit> reset = _selectedUnit;
    // Overwrites the record in place, so every list that holds this pointer shows the pristine
    // values. It also brings back the country and name, which the comparison below depends on.
    DeepCopy(*reset, *pristine);
    // Whichever mod is chosen, or none: a change left in another mod would bring the unit back at the next start.
    for (const auto& mod : MenuState::activeMods)
        std::erase_if(mod->modifiedBaseUnits->Units, [&](const auto& p_change) {
            return mod->modifiedBaseUnits->BaseKindOf(p_change) == std::pair(reset->Country, reset->Name);
        });
    // Each file that cannot be written is told, and keeps none of the others from being written.
    Attempt(OfficialUnits::Save);
    SaveModUnits();
    _hasUnsavedEdits = false;
    SetupUIOnEnable();
    SelectUnit(reset);
}

void UnitEditor::ResetAllUnitsStats()
{
    PlayClick();
    CommitEdit();
    StaticClass::ShowConfirmationWindow(LocalizationManager::Translate("info-confirmation reset units changes"),
                                        [this] { ConfirmResetAllUnitsStats(); });
}

// The base units go back to their pristine values too, with the mods' remaining changes: those of no one.
void UnitEditor::ConfirmResetAllUnitsStats()
{
    for (const auto& mod : MenuState::activeMods) {
        // A fresh object drops the recorded base kinds together with the changes; the file
        // location is carried over for the save.
        auto empty = std::make_shared<ModifiedBaseUnits>();
        empty->fileLocation = mod->modifiedBaseUnits->fileLocation;
        mod->modifiedBaseUnits = std::move(empty);
    }
    SaveModUnits();
    _hasUnsavedEdits = false;
    const std::shared_ptr<Unit> remembered = _selectedUnit;
    const bool wasBase = remembered && std::ranges::find(OfficialUnits::GetInstance().ListOfficialUnits, remembered) !=
                                           OfficialUnits::GetInstance().ListOfficialUnits.end();
    // The kind is copied out before the update and the new setup, because the unit is looked up by
    // it afterwards. The pristine names are preferred, since the reset undoes a rename.
    const Unit* pristine = remembered ? FindPristine(*remembered) : nullptr;
    const Unit* kept = pristine ? pristine : remembered.get();
    const auto kind = kept ? std::pair(kept->Country, kept->Name) : std::pair<QString, QString>();
    Attempt(StaticClass::UpdateUnitsStatsFromModsChanges);
    SetupUIOnEnable();
    if (!remembered)
        return;
    std::shared_ptr<Unit> again = remembered;
    // A base unit is searched for again in the updated list, and nothing is selected if its kind
    // is gone. A unit from elsewhere is selected again as the same object.
    if (wasBase) {
        const UnitList& base = OfficialUnits::GetInstance().ListOfficialUnits;
        const auto found = std::ranges::find_if(
            base, [&](const auto& p_unit) { return std::pair(p_unit->Country, p_unit->Name) == kind; });
        again = found == base.end() ? nullptr : *found;
    }
    if (again)
        SelectUnit(again);
}

void UnitEditor::SaveAll()
{
    CommitEdit();
    _hasUnsavedEdits = false;
    // Both saves are attempted whatever the first returns, and success is announced only when
    // neither failed.
    const bool isBaseSaved = Attempt(OfficialUnits::Save);
    if (SaveModUnits() && isBaseSaved)
        Toast("info-units saved");
}
