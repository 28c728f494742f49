/*
 * Edits tiles through a filtered list and a form for the one selected tile. The setters write
 * straight into the shared Tile record, and once per frame a snapshot comparison notices a changed
 * base tile and enters it in the edited mod. A new tile belongs to no list until AddTile gives it
 * to a mod or AddOfficialTile to the base tiles. The records in _listed and the rows in tiles run
 * in parallel, so a row number from QML serves for both. Actions that switch, add, copy or remove
 * a tile call CommitEdit before they use the selection, and files are written by SaveAll and
 * OnHide.
 */
#include "editor/content/tile_editor.h"

#include "content/databases.h"
#include "content/mod.h"
#include "content/official_content.h"
#include "editor/content/content_editing.h"
#include "engine/input.h"
#include "localisation/localization_manager.h"
#include "model/desktop.h"
#include "model/display_texts.h"
#include "model/media_lookup.h"
#include "model/menu_state.h"
#include "model/terrain_setup.h"
#include "model/tile.h"

namespace {

using namespace ContentEditing;

const std::vector<QString>& SeasonList()
{
    return MenuState::listOfAllSeasons;
}

// ShowTileStats makes one form row for each entry, in this order, and SetNumber uses the row
// number as an index here, so the two cannot drift apart. The variant lets one table cover members
// of different widths; a member of another integer type needs its own alternative.
const struct {
    const char* labelKey;
    std::variant<int16_t Tile::*, uint8_t Tile::*, int32_t Tile::*> value;
} kNumbers[] = {
    {"txt-tile turn money", &Tile::MoneyProductionPerTurn},
    {"txt-tile turn money occupied", &Tile::OccupiedMoneyProductionPerTurn},
    {"txt-tile capture reward", &Tile::MoneyReward},
    {"txt-tile damage modifier", &Tile::DamageModificator},
    {"txt-tile mp cost", &Tile::MPCost},
    {"txt-tile manpower", &Tile::Manpower},
    {"txt-tile occupied manpower", &Tile::OccupiedManpower},
};

// The row number of a toggle is an index into this table too, as SetFlag uses it.
const struct {
    const char* labelKey;
    const char* tooltipKey;
    bool Tile::*value;
} kFlags[] = {
    {"txt-tile is bridge", "tooltip-tile is bridge", &Tile::Bridge},
    {"txt-tile is railroad", "tooltip-tile is railroad", &Tile::Railroad},
    {"txt-tile can be captured", "tooltip-tile can be captured", &Tile::Capturable},
    {"txt-tile is reinforcement", "tooltip-tile is reinforcement", &Tile::IsReinforcementTile},
};

// The key under which a changed base tile is entered in the mod. The season is part of it because
// tiles of different seasons may share a name.
QString KeyOf(const Tile& p_tile)
{
    return p_tile.Name + p_tile.Season;
}

// The texts that the tiles of the database have, once each, sorted.
QStringList DistinctTexts(QString Tile::*p_member)
{
    QStringList texts;
    for (const auto& tile : StaticClass::GetAllTiles())
        if (!(tile.get()->*p_member).isEmpty() && !texts.contains(tile.get()->*p_member))
            texts.append(tile.get()->*p_member);
    const QCollator collator = NameCollator();
    std::ranges::stable_sort(
        texts, [&](const QString& p_left, const QString& p_right) { return collator.compare(p_left, p_right) < 0; });
    return texts;
}

// A tile keeps its name, type and category as the database names them; the player reads them in the chosen language
// where the tables have them.
QString InPlayersLanguage(const QString& p_name)
{
    const QString text = LocalizationManager::Translate(p_name);
    // A name without a translation is shown as the database has it.
    return text == kNoTranslation ? p_name : text;
}

QStringList InPlayersLanguage(const QStringList& p_names)
{
    QStringList texts;
    for (const QString& name : p_names)
        texts.append(InPlayersLanguage(name));
    return texts;
}

// lastIndexOf gives -1 for a value that is not among the options, and max turns that into 0. The
// form then shows the first option, while the tile keeps its own value.
int LastIndexOr0(const QStringList& p_options, const QString& p_value)
{
    return std::max(int(p_options.lastIndexOf(p_value)), 0);
}

} // namespace

void TileEditor::OnShow()
{
    ShowModChoices();
    QStringList seasons;
    for (const QString& entry : SeasonList())
        seasons.append(LocalizationManager::Translate(entry));
    seasonNames = seasons;
    // The names stay as the database has them, because the setters store them in tiles; the texts
    // are their translations in the same order, so one index fits both. ShowTileStats comes last
    // because it looks up the tile's type and category in these lists.
    typeNames = DistinctTexts(&Tile::Type);
    categoryNames = DistinctTexts(&Tile::FilterType);
    typeTexts = InPlayersLanguage(typeNames());
    categoryTexts = InPlayersLanguage(categoryNames());
    RefreshTotalTiles();
    RefreshTilesList();
    ShowTileStats();
}

// Whatever happens to one mod, the others and the base tiles are written.
void TileEditor::OnHide()
{
    CommitEdit();
    MenuState::selecteMod = nullptr;
    // The result is kept instead of being joined directly with &&, which would skip the mods after
    // a failed save of the base tiles. The toast appears only if both succeed.
    const bool isBaseSaved = Attempt(OfficialTiles::Save);
    if (Attempt(StaticClass::SaveTilesAllMods) && isBaseSaved)
        Toast("info-tiles saved");
}

// Writes the tiles of the mods only; the base tiles are written in OnHide.
void TileEditor::SaveAll()
{
    CommitEdit();
    if (Attempt(StaticClass::SaveTilesAllMods))
        Toast("info-tiles saved");
}

void TileEditor::RefreshTotalTiles()
{
    totalText = LocalizationManager::Translate("txt-total tiles") + QString::number(StaticClass::GetAllTiles().size());
}

void TileEditor::RefreshTilesList()
{
    TileList all = StaticClass::GetAllTiles();
    SortByName(all);
    const QString season =
        seasonFilter >= 0 && seasonFilter < std::ssize(SeasonList()) ? SeasonList()[seasonFilter] : "";
    const QString searched = _researchInput.toLower();
    TileList kept;
    std::vector<EntryRow> rows;
    for (const auto& tile : all) {
        const QString shown = StaticClass::GetLocalizedTileName(tile->Name);
        // The search ignores case and accepts a match in either the stored name or the localized
        // one, so a tile can be found by both. It narrows the chosen season and does not reach
        // into others.
        const bool isFound = tile->Name.toLower().contains(searched) || shown.toLower().contains(searched);
        if (tile->Season != season || (!searched.isEmpty() && !isFound))
            continue;
        kept.push_back(tile);
        rows.push_back({tile->Name, InPlayersLanguage(tile->Type), shown});
    }
    // Both lists are replaced together, since a row number has to mean the same tile in each.
    _listed = std::move(kept);
    tiles = std::move(rows);
    // The selection is found by pointer, not by name. A tile that the filter hides gets row -1 but
    // stays selected and editable.
    const auto found = std::ranges::find(_listed, _selectedTile);
    selectedRow = found == _listed.end() ? -1 : int(found - _listed.begin());
}

void TileEditor::ResearchUnit()
{
    PlayClick();
    // The filter works on this copy, so refreshes made for other reasons do not pick up a search
    // text that has not been submitted.
    _researchInput = search;
    RefreshTilesList();
}

void TileEditor::SetSeasonFilter(int p_choice)
{
    PlayClick();
    seasonFilter = p_choice;
    RefreshTilesList();
}

void TileEditor::SelectTileRow(int p_row)
{
    CommitEdit();
    if (p_row >= 0 && p_row < std::ssize(_listed)) {
        SelectTile(_listed[p_row]);
        // Set after SelectTile, which resets the row to -1 because it also takes tiles that are
        // not in the list, such as a new one.
        selectedRow = p_row;
    }
}

void TileEditor::SelectTile(const std::shared_ptr<Tile>& p_tile)
{
    _selectedTile = p_tile;
    selectedRow = -1;
    // What is typed before the next frame is a change too.
    _prevSelectedUnitCheckSum = p_tile ? Snapshot(p_tile.get()) : QByteArray();
    _checkSumTile = p_tile.get();
    ShowTileStats();
}

// The snapshot is left alone here; CheckSelectedTileChanges drops it when it next finds no
// selection.
void TileEditor::Deselect()
{
    _selectedTile = nullptr;
    selectedRow = -1;
    hasSelection = false;
    picture = QString();
}

// The defence bonus is shown with its sign, as it is stored.
void TileEditor::ShowTileStats()
{
    if (!_selectedTile)
        return;
    const Tile& tile = *_selectedTile;
    hasSelection = true;
    name = tile.Name;
    std::vector<FieldRow> fields;
    // visit picks the member's real type. A uint8_t is promoted to int by QString::number, so it
    // appears as a number and not as a character.
    for (const auto& number : kNumbers)
        fields.push_back(
            {number.labelKey, std::visit([&](auto p_value) { return QString::number(tile.*p_value); }, number.value)});
    numbers = std::move(fields);
    type = LastIndexOr0(typeNames, tile.Type);
    category = LastIndexOr0(categoryNames, tile.FilterType);
    const auto found = std::ranges::find(SeasonList(), tile.Season);
    season = found == SeasonList().end() ? 0 : int(found - SeasonList().begin());
    std::vector<ToggleRow> toggles;
    for (const auto& flag : kFlags)
        toggles.push_back({flag.labelKey, flag.tooltipKey, tile.*flag.value});
    flags = std::move(toggles);
    picture = StaticClass::GetTileSprite(tile, 1);
    formVersion = formVersion + 1;
}

void TileEditor::OnFrame()
{
    // Deselecting comes first, so that hasSelection, canPaste and the change check all see the
    // same selection in this frame.
    if (Input::IsHeld(KeyCode::Mouse1))
        Deselect();
    hasSelection = _selectedTile != nullptr;
    canPaste = _selectedTile && _copiedTile;
    CheckSelectedTileChanges();
}

// Compares addresses, not names or IsOfficial, so a copy with the same values does not count as a
// base tile.
bool TileEditor::IsBaseTile(const Tile& p_tile) const
{
    const TileList& base = OfficialTiles::GetInstance().ListOfOfficialTiles;
    return std::ranges::any_of(base, [&](const auto& p_base) { return p_base.get() == &p_tile; });
}

// p_except keeps a tile from clashing with itself while it is being edited. AddOfficialTile passes
// nullptr, so a tile that is already in the base list is refused instead of being added twice.
bool TileEditor::IsBaseKeyTaken(const QString& p_name, const QString& p_season, const Tile* p_except) const
{
    return std::ranges::any_of(OfficialTiles::GetInstance().ListOfOfficialTiles, [&](const auto& p_base) {
        return p_base.get() != p_except && p_base->Name == p_name && p_base->Season == p_season;
    });
}

// Only the base tiles are changes for a mod: a new tile that took a base tile's values would replace it otherwise.
void TileEditor::CheckSelectedTileChanges()
{
    const std::shared_ptr<Mod> mod = EditedMod();
    if (!_selectedTile || !mod) {
        if (!_selectedTile)
            picture = QString();
        // Without a tile or a mod the baseline is dropped. Changes made while no mod is chosen are
        // thus not credited to one chosen later: the first check with a mod only takes a new
        // snapshot.
        _prevSelectedUnitCheckSum.clear();
        _checkSumTile = nullptr;
        return;
    }
    const QByteArray now = Snapshot(_selectedTile.get());
    // A difference counts only against an earlier snapshot of the same tile; otherwise moving from
    // one tile to another would look like an edit. The mod receives the shared record itself, so
    // further edits reach it too.
    if (!_prevSelectedUnitCheckSum.isEmpty() && _checkSumTile == _selectedTile.get() &&
        now != _prevSelectedUnitCheckSum && IsBaseTile(*_selectedTile))
        mod->modifiedBaseTiles->tiles[KeyOf(*_selectedTile)] = _selectedTile;
    _prevSelectedUnitCheckSum = now;
    _checkSumTile = _selectedTile.get();
}

void TileEditor::SetTileName(const QString& p_name)
{
    PlayClick();
    if (!_selectedTile)
        return;
    // Name and season together identify a base tile, so no other base tile may have the same pair.
    // The check comes before the write, and a refusal leaves the tile as it was.
    if (IsBaseTile(*_selectedTile) && IsBaseKeyTaken(p_name, _selectedTile->Season, _selectedTile.get())) {
        Toast("error-tile already exist");
        // The name property has not changed, so the raised version is what tells the form of the
        // refusal.
        formVersion = formVersion + 1;
        return;
    }
    _selectedTile->Name = p_name;
    name = p_name;
    // The row is replaced in place, without sorting or filtering again, so it keeps its position
    // during the edit. A tile with row -1 has no row to update.
    if (tiles.Has(selectedRow))
        tiles.Set(selectedRow, {p_name, tiles[selectedRow].detail, StaticClass::GetLocalizedTileName(p_name)});
}

void TileEditor::SetNumber(int p_row, const QString& p_text)
{
    PlayClick();
    if (!_selectedTile || p_row < 0 || p_row >= std::ssize(kNumbers))
        return;
    // The member's own type decides how the text is parsed. With 5 stored, blank text stores 0,
    // while text that ParseInteger rejects leaves the 5.
    std::visit(
        [&](auto p_value) {
            using Value = std::remove_reference_t<decltype(_selectedTile.get()->*p_value)>;
            if (p_text.trimmed().isEmpty())
                _selectedTile.get()->*p_value = 0;
            else if (const auto value = ParseInteger<Value>(p_text))
                _selectedTile.get()->*p_value = *value;
            // The row takes the stored value, so that the field never shows an older one once it is done with.
            const QString stored = QString::number(_selectedTile.get()->*p_value);
            if (numbers.Has(p_row) && numbers[p_row].text != stored)
                numbers.Set(p_row, {kNumbers[p_row].labelKey, stored});
        },
        kNumbers[p_row].value);
}

void TileEditor::SetTileSeason(int p_choice)
{
    PlayClick();
    if (!_selectedTile || p_choice < 0 || p_choice >= std::ssize(SeasonList()))
        return;
    if (IsBaseTile(*_selectedTile) &&
        IsBaseKeyTaken(_selectedTile->Name, SeasonList()[p_choice], _selectedTile.get())) {
        Toast("error-tile already exist");
        return;
    }
    _selectedTile->Season = SeasonList()[p_choice];
    season = p_choice;
    // The sprite is looked up from the tile's present values, so the picture is fetched again
    // after the change.
    picture = StaticClass::GetTileSprite(*_selectedTile, 1);
}

void TileEditor::SetTileType(int p_choice)
{
    PlayClick();
    if (!_selectedTile || p_choice < 0 || p_choice >= typeNames().size())
        return;
    // The choice indexes the database names and not the translated texts, so the stored type does
    // not depend on the player's language.
    _selectedTile->Type = typeNames()[p_choice];
    type = p_choice;
    picture = StaticClass::GetTileSprite(*_selectedTile, 1);
}

void TileEditor::SetMapEditorCategory(int p_choice)
{
    PlayClick();
    if (!_selectedTile || p_choice < 0 || p_choice >= categoryNames().size())
        return;
    _selectedTile->FilterType = categoryNames()[p_choice];
    category = p_choice;
}

void TileEditor::SetFlag(int p_row)
{
    PlayClick();
    if (!_selectedTile || !flags.Has(p_row))
        return;
    // flags is filled from kFlags, one row for each entry, so a row that Has accepts is also a
    // valid index into the table.
    bool& value = (*_selectedTile).*kFlags[p_row].value;
    value = !value;
    flags.Set(p_row, {kFlags[p_row].labelKey, kFlags[p_row].tooltipKey, value});
}

void TileEditor::CreateNewTile()
{
    PlayClick();
    CommitEdit();
    // Only the selection owns the new tile at first: selecting another one or deselecting discards
    // it unless it was added before.
    auto tile = std::make_shared<Tile>();
    tile->Season = SeasonList().front();
    SelectTile(tile);
    // Cleared after SelectTile, which fills the picture through ShowTileStats.
    picture = QString();
}

void TileEditor::AddTile()
{
    PlayClick();
    CommitEdit();
    if (!_selectedTile)
        return;
    const std::shared_ptr<Mod> mod = EditedMod();
    const Tile& tile = *_selectedTile;
    // All active mods are compared, not just the edited one, so two of them cannot be given the
    // same name and season here.
    const bool isTaken = std::ranges::any_of(MenuState::activeMods, [&](const auto& p_mod) {
        return std::ranges::any_of(p_mod->customTiles->ListOfCustomTiles, [&](const auto& p_other) {
            return p_other->Name == tile.Name && p_other->Season == tile.Season;
        });
    });
    // The first condition that holds gives the one message shown. isNull asks whether a type and a
    // category were ever set. Past this point mod is known to be there.
    const char* refusal = tile.Type.isNull() || tile.FilterType.isNull() ? "error-tile setup"
                          : !mod                                         ? "error-no mod selected"
                          : isTaken                                      ? "error-tile already exist"
                                                                         : nullptr;
    if (refusal) {
        Toast(refusal);
        return;
    }
    _selectedTile->IsOfficial = false;
    mod->customTiles->ListOfCustomTiles.push_back(_selectedTile);
    Deselect();
    RefreshTilesList();
    RefreshTotalTiles();
}

void TileEditor::AddOfficialTile()
{
    CommitEdit();
    if (!_selectedTile)
        return;
    if (IsBaseKeyTaken(_selectedTile->Name, _selectedTile->Season, nullptr)) {
        Toast("error-tile already exist");
        return;
    }
    _selectedTile->IsOfficial = true;
    OfficialTiles::GetInstance().ListOfOfficialTiles.push_back(_selectedTile);
    Deselect();
    RefreshTilesList();
    RefreshTotalTiles();
}

// The selected record from its own list, and no namesake.
void TileEditor::RemoveTile()
{
    PlayClick();
    CommitEdit();
    if (!_selectedTile)
        return;
    picture = QString();
    // The tile may be in the base list or in a mod's, so all are tried; a list without it stays
    // unchanged. _selectedTile keeps the record alive until Deselect.
    std::erase(OfficialTiles::GetInstance().ListOfOfficialTiles, _selectedTile);
    for (const auto& mod : MenuState::activeMods)
        std::erase(mod->customTiles->ListOfCustomTiles, _selectedTile);
    Deselect();
    RefreshTilesList();
    RefreshTotalTiles();
    StaticClass::HideToolTip();
}

void TileEditor::CopyTile()
{
    PlayClick();
    CommitEdit();
    if (!_selectedTile)
        return;
    // A separate record, so later edits of the source tile do not alter what will be pasted.
    _copiedTile = std::make_shared<Tile>();
    CopyFields(*_copiedTile, *_selectedTile);
    _copiedTile->IsOfficial = false;
}

void TileEditor::PastTile()
{
    PlayClick();
    CommitEdit();
    if (!_selectedTile || !_copiedTile)
        return;
    // Pasting brings the name and season along, so a base tile needs the same clash check as in a
    // rename, before any field is copied.
    if (IsBaseTile(*_selectedTile) && IsBaseKeyTaken(_copiedTile->Name, _copiedTile->Season, _selectedTile.get())) {
        Toast("error-tile already exist");
        return;
    }
    _copiedTile->IsOfficial = false;
    // The values go into the existing record instead of replacing the pointer, so the lists that
    // hold the tile keep it. For a base tile, the next change check then sees the paste as an
    // edit.
    CopyFields(*_selectedTile, *_copiedTile);
    ShowTileStats();
}
