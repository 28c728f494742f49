/*
 * Creates, adds, removes, copies and pastes units and gives them pictures, all acting on the
 * panel's selected unit. A new unit belongs to no list until AddUnit puts it in the edited mod or
 * AddOfficialUnit in the base list. The commands that change a list set _hasUnsavedEdits and
 * rebuild the rows but write no unit file, whereas a picture is copied into the mod's folder at
 * once.
 */
#include "content/databases.h"
#include "content/mod.h"
#include "content/mod_loader.h"
#include "content/mod_media.h"
#include "content/official_content.h"
#include "editor/content/content_editing.h"
#include "editor/content/unit_editor.h"
#include "engine/error.h"
#include "engine/files.h"
#include "engine/random.h"
#include "model/desktop.h"
#include "model/menu_state.h"
#include "model/unit.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

using namespace ContentEditing;

constexpr int kLowestID = -999'999'999;
constexpr int kEndOfIDs = 999'999'999;

int DrawID()
{
    return Random::Range(kLowestID, kEndOfIDs);
}

// The comparison is exact, so names that differ only in case count as different units.
bool HasKind(const UnitList& p_units, const Unit& p_unit)
{
    return std::ranges::any_of(p_units, [&](const auto& p_other) {
        return p_other->Country == p_unit.Country && p_other->Name == p_unit.Name;
    });
}

// The current values start out full, so an added unit does not keep those it had before its maxima
// were edited.
void Refill(Unit& o_unit)
{
    o_unit.CurrHP = o_unit.MaxHP;
    o_unit.CurrAmmo = o_unit.MaxAmmo;
    o_unit.CurrAutonomy = o_unit.MaxAutonomy;
    o_unit.CurrMP = o_unit.MaxMP;
}

} // namespace

// The new unit is held by the selection alone, so selecting another before adding it discards it.
void UnitEditor::CreateNewUnit()
{
    PlayClick();
    CommitEdit();
    auto unit = std::make_shared<Unit>();
    unit->ID = DrawID();
    Deselect();
    SelectUnit(unit);
}

// Needs a selected unit, which callers test first. The caller picks the list in which the kind
// must be free: all units for a mod, the base list for a base unit.
bool UnitEditor::IsValidForAdding(const UnitList& p_database)
{
    const Unit& unit = *_selectedUnit;
    // The first failing test decides the one toast: a unit lacking both filter type and country
    // reports the filter type.
    const char* refusal = unit.FilterType.isNull()           ? "error-unit filtertype"
                          : unit.Type.isNull()               ? "error-unit type"
                          : unit.Country.trimmed().isEmpty() ? "error-unit country"
                          : HasKind(p_database, unit)        ? "error-unit already exist"
                                                             : nullptr;
    if (refusal)
        Toast(refusal);
    return !refusal;
}

void UnitEditor::AddUnit()
{
    PlayClick();
    CommitEdit();
    const std::shared_ptr<Mod> mod = EditedMod();
    if (!mod) {
        Toast("error-no mod selected");
        return;
    }
    if (!_selectedUnit || !IsValidForAdding(StaticClass::GetAllUnits()))
        return;
    Refill(*_selectedUnit);
    mod->customUnits->ListOfCustomUnits.push_back(_selectedUnit);
    _hasUnsavedEdits = true;
    Deselect();
    // Passing true fills the list even if no search has been made yet.
    RefreshUnitList(true);
    StaticClass::HideToolTip();
}

void UnitEditor::AddOfficialUnit()
{
    CommitEdit();
    UnitList& base = OfficialUnits::GetInstance().ListOfficialUnits;
    if (!_selectedUnit || !IsValidForAdding(base))
        return;
    Refill(*_selectedUnit);
    base.push_back(_selectedUnit);
    _hasUnsavedEdits = true;
    Deselect();
    RefreshUnitList(true);
}

// A mod records its changes of base units by country and name, so two base units never share both: the change of
// one would land on the other at the next load. Refused with a toast, the form showing the unit's own values again.
bool UnitEditor::IsBaseKindTaken(const QString& p_country, const QString& p_name)
{
    const UnitList& base = OfficialUnits::GetInstance().ListOfficialUnits;
    // Units outside the base list are not recorded by kind, so they may take any country and name.
    if (std::ranges::find(base, _selectedUnit) == base.end())
        return false;
    const bool isTaken = std::ranges::any_of(base, [&](const auto& p_other) {
        return p_other != _selectedUnit && p_other->Country == p_country && p_other->Name == p_name;
    });
    if (isTaken) {
        Toast("error-unit already exist");
        ShowUnitStats();
    }
    return isTaken;
}

// The very record that is selected, wherever it is: namesakes elsewhere stay.
void UnitEditor::RemoveUnit()
{
    PlayClick();
    CommitEdit();
    StaticClass::HideToolTip();
    if (!_selectedUnit)
        return;
    bool isRemoved = std::erase(OfficialUnits::GetInstance().ListOfficialUnits, _selectedUnit) > 0;
    // The erase stands to the left of the "or" so that it runs for every mod, even after the unit
    // has been found.
    for (const auto& mod : MenuState::activeMods)
        isRemoved = std::erase(mod->customUnits->ListOfCustomUnits, _selectedUnit) > 0 || isRemoved;
    // A unit that was never added is in no list: it stays selected and just its pictures are
    // cleared.
    if (!isRemoved) {
        picture = background = QString();
        return;
    }
    _hasUnsavedEdits = true;
    Deselect();
    RefreshUnitList(true);
}

void UnitEditor::CopyUnit()
{
    PlayClick();
    CommitEdit();
    if (!_selectedUnit)
        return;
    // A separate record, so later edits of the selected unit do not reach the copy.
    _copiedUnit = std::make_shared<Unit>();
    DeepCopy(*_copiedUnit, *_selectedUnit);
}

void UnitEditor::PasteUnit()
{
    PlayClick();
    CommitEdit();
    // The kind test comes last because it may show a toast and needs both units. Pasting one base
    // unit onto another is refused while the copied one still bears its country and name.
    if (!_selectedUnit || !_copiedUnit || IsBaseKindTaken(_copiedUnit->Country, _copiedUnit->Name))
        return;
    DeepCopy(*_selectedUnit, *_copiedUnit);
    // Drawn after the copy, which would otherwise leave the unit with the copied record's ID.
    _selectedUnit->ID = DrawID();
    ShowUnitStats();
}

// The loader finds a unit's picture in the folder of its country, named after it.
void UnitEditor::SetUnitPicture(const QUrl& p_file)
{
    PlayClick();
    const std::shared_ptr<Mod> mod = EditedMod();
    if (!mod) {
        Toast("error-no mod selected");
        return;
    }
    if (!_selectedUnit)
        return;
    const QString source = p_file.isLocalFile() ? p_file.toLocalFile() : p_file.toString();
    if (!QFileInfo(source).isFile() || !MediaDecoder::Current().CanDecodePicture(source)) {
        Toast("info-unreadable picture");
        return;
    }
    const Unit& unit = *_selectedUnit;
    // Both become parts of the target path, so they must be usable as names there.
    if (!IsSafeFolderName(unit.Country) || !IsSafeFolderName(unit.Name)) {
        Toast("error-unit picture name");
        return;
    }
    Attempt([&] {
        const QString folder = Files::Child(
            Files::Child(Files::Child(mod->installLocation, ModFolders::kGraphics), ModFolders::kUnits), unit.Country);
        // For "Scout" of "France", a chosen "photo.PNG" becomes "France/Scout.png" in the mod's
        // unit graphics folder.
        const QString target = Files::Child(folder, unit.Name + '.' + QFileInfo(source).suffix().toLower());
        // The chosen file may already be the target, and is then not copied onto itself. A target
        // that does not exist yet has an empty canonical path, which differs from the source's.
        if (QFileInfo(source).canonicalFilePath() != QFileInfo(target).canonicalFilePath()) {
            Files::MakeFolder(folder);
            Files::Write(target, Files::Read(source));
        }
        // Registered under "France Scout" even when no copying was needed, and before ShowPicture
        // refreshes the form.
        MenuState::moddedUnitsGraphics.Add(unit.Country + u' ' + unit.Name, target);
    });
    ShowPicture();
}
