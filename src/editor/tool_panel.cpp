/*
 * Runs the editor's tool panel: brush size, painting mode, season, tile filter and the palette of
 * tiles to paint with. The handlers change the editor's own state (season, filter,
 * selectedTileName, paintMode, brushSize) and then have it copied out: Populate rebuilds the
 * palette rows from the tile database, and ShowTools refreshes the values and the filter list that
 * the panel displays. A change of season, filter or chosen tile needs both calls, a change of
 * brush or mode just ShowTools. The painting mode also shades the board's tiles through
 * MarkForPaintMode.
 */
#include "editor/map_editor.h"

#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "battlefield/tile_go.h"
#include "content/databases.h"
#include "engine/input.h"
#include "localisation/localization_manager.h"
#include "model/display_texts.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/media_lookup.h"
#include "model/tile.h"
#include "model/tile_pieces.h"

#include <QCollator>

namespace {

// Holds as long as UNIT_REMOVAL is the last mode; SetPaintMode checks its argument against this
// count.
constexpr int kPaintModeCount = int(PaintMode::UNIT_REMOVAL) + 1;
constexpr QLatin1StringView kFilterAll{"FilterAll"};
constexpr QLatin1StringView kSeasonOrder[] = {Seasons::kSummer, Seasons::kWinter, Seasons::kDesert};

// The filters in the order in which the tile database first uses them.
std::vector<QString> FiltersOfTheDatabase()
{
    std::vector<QString> filters;
    for (const auto& tile : StaticClass::GetAllTiles()) {
        if (tile->FilterType != kFilterAll && !Contains(filters, tile->FilterType))
            filters.push_back(tile->FilterType);
    }
    return filters;
}

// A kind that this season lacks, such as the desert's roads in summer, shows a tile of its own season.
QString PictureOfFilter(const QString& p_filter, const QString& p_season)
{
    // The first picture found in another season, returned only when no tile of p_season has one.
    QString elsewhere;
    for (const auto& tile : StaticClass::GetAllTiles()) {
        // Once a fallback is held, tiles of other seasons are skipped, so that only a match in
        // p_season can still end the search.
        if (tile->FilterType != p_filter || (tile->Season != p_season && !elsewhere.isEmpty()))
            continue;
        QString picture = StaticClass::GetTileSprite(*tile, 1);
        if (picture.isEmpty())
            continue;
        if (tile->Season == p_season)
            return picture;
        elsewhere = std::move(picture);
    }
    return elsewhere;
}

} // namespace

void MapEditorGO::Populate()
{
    std::vector<std::shared_ptr<Tile>> tiles;
    for (const auto& tile : StaticClass::GetAllTiles()) {
        // Tiles of the kind FilterAll show under every filter, but still only in their own season.
        if (tile->Season == season && (tile->FilterType == filter || tile->FilterType == kFilterAll))
            tiles.push_back(tile);
    }
    QCollator collator;
    collator.setNumericMode(false);
    // Sorts by the database name, not by the title shown; stable, so that tiles whose names
    // compare equal keep the database's order.
    std::ranges::stable_sort(
        tiles, [&](const auto& p_a, const auto& p_b) { return collator.compare(p_a->Name, p_b->Name) < 0; });
    // A tile is named by its own name in the player's language, so that tiles which the battle names alike, as a
    // plain and the dunes, are told apart; a tile of a mod whose name has no text goes by the battle's name.
    const auto titleOf = [](const Tile& p_tile) {
        const bool isNamed = LocalizationManager::Translate(p_tile.Name) != kNoTranslation ||
                             TilePieces::Named(p_tile.Name.toStdString());
        return isNamed ? StaticClass::GetLocalizedTileName(p_tile.Name) : p_tile.GetLocalizedDisplayName();
    };
    std::vector<PaletteRow> rows;
    for (const auto& tile : tiles)
        rows.push_back({.name = tile->Name,
                        .title = titleOf(*tile),
                        .picture = StaticClass::GetTileSprite(*tile, 1),
                        .isChosen = tile->Name == selectedTileName});
    palette = std::move(rows);
}

void MapEditorGO::ShowTools()
{
    brush = brushSize;
    mode = int(paintMode);
    seasonName = season;
    filterName = filter;
    chosenTile = selectedTileName;
    std::vector<PaletteRow> rows;
    QStringList titles, pictures;
    for (const QString& kind : FiltersOfTheDatabase()) {
        rows.push_back({.name = kind,
                        .title = LocalizationManager::Translate(kind),
                        .picture = PictureOfFilter(kind, season),
                        .isChosen = kind == filter});
        titles << rows.back().title;
        pictures << rows.back().picture;
        if (kind == filter)
            filterIndex = int(rows.size()) - 1;
    }
    filters = std::move(rows);
    filterTitles = titles;
    filterPictures = pictures;
}

void MapEditorGO::SetFilter(const QString& p_filter)
{
    PlayClick();
    // The chosen tile belonged to the old filter's palette, so both its name and
    // EditorState::selectedTile are let go before the palette is rebuilt.
    selectedTileName = QString();
    EditorState::selectedTile.reset();
    filter = p_filter;
    previousTile = nullptr;
    // A desert filter brings its season along, since Populate lists only tiles of the current
    // season.
    if (p_filter.contains(Seasons::kDesert))
        season = Seasons::kDesert;
    Populate();
    ShowTools();
}

void MapEditorGO::ChangeTileSeason()
{
    PlayClick();
    const auto current = std::ranges::find(kSeasonOrder, season);
    const bool isKnown = current != std::end(kSeasonOrder);
    // Summer leads to winter, winter to desert, and desert, or a season outside the list, back to
    // summer.
    season = isKnown && current + 1 != std::end(kSeasonOrder) ? QString(*(current + 1)) : QString(Seasons::kSummer);
    Populate();
    ShowTools();
}

void MapEditorGO::SelectTile(int p_row)
{
    if (!palette.Has(p_row))
        return;
    PlayClick();
    // Copied, because Populate replaces the rows that the name comes from.
    const QString name = palette[p_row].name;
    for (const auto& tile : StaticClass::GetAllTiles()) {
        if (tile->Name != name || tile->Season != season)
            continue;
        // A fresh Tile is filled field by field, so the database's entry is not shared with the
        // brush; a field not listed here keeps the default of a new Tile.
        auto chosen = std::make_shared<Tile>();
        chosen->Name = tile->Name;
        chosen->Type = tile->Type;
        chosen->FilterType = tile->FilterType;
        chosen->Season = tile->Season;
        chosen->MPCost = tile->MPCost;
        chosen->DamageModificator = tile->DamageModificator;
        chosen->MoneyProductionPerTurn = tile->MoneyProductionPerTurn;
        chosen->Manpower = tile->Manpower;
        chosen->OccupiedManpower = tile->OccupiedManpower;
        chosen->MoneyReward = tile->MoneyReward;
        chosen->IsReinforcementTile = tile->IsReinforcementTile;
        chosen->Railroad = tile->Railroad;
        chosen->Bridge = tile->Bridge;
        chosen->IsOfficial = tile->IsOfficial;
        EditorState::selectedTile = std::move(chosen);
        break;
    }
    selectedTileName = name;
    previousTile = nullptr;
    previousTileRoad = QString();
    Populate();
    ShowTools();
}

void MapEditorGO::ChangeBrushSize_Slider(int p_size)
{
    brushSize = std::clamp(p_size, 1, int(kLargestBrush));
    ShowTools();
}

void MapEditorGO::ChangeBrushSize()
{
    ChangeBrushSize_Slider(brushSize + (Input::WheelDelta() > 0 ? 1 : -1));
}

// The tile panel belongs to the interface, and goes with it.
void MapEditorGO::ManageUI()
{
    isInterfaceShown = !isInterfaceShown;
    isTilePanelShown = false;
}

void MapEditorGO::ShowHideAllUnitsOnTheMap()
{
    MapGO::areUnitsShown = !MapGO::areUnitsShown;
    emit BoardEvents::Get().UnitLayerChanged();
}

void MapEditorGO::ChangePaintingMode()
{
    PlayClick();
    if (paintMode == PaintMode::UNIT_REMOVAL)
        return;
    // The remainder leaves UNIT_REMOVAL out of the cycle: from the mode just before it, the step
    // leads back to 0. SetPaintMode can still set it.
    SetPaintMode((int(paintMode) + 1) % int(PaintMode::UNIT_REMOVAL));
}

void MapEditorGO::SetPaintMode(int p_mode)
{
    if (p_mode < 0 || p_mode >= kPaintModeCount)
        return;
    paintMode = PaintMode(p_mode);
    ShowTools();
    // Every tile is marked again, also for modes that shade nothing, since that is what lifts the
    // shade of the mode before.
    if (hasBoard)
        for (const auto& tile : CurrentMap().TilesTable)
            MarkForPaintMode(*tile);
}

// The freeze and season brushes show what they have marked by leaving the rest of the board in shade.
void MapEditorGO::MarkForPaintMode(Tile& o_tile)
{
    const bool isShaded = (paintMode == PaintMode::CAN_FREEZE && !o_tile.CanFreezeInWinter) ||
                          (paintMode == PaintMode::CAN_SEASON_CHANGE && !o_tile.SeasonNeverChanges);
    TileGO* hex = o_tile.tileGO;
    // std::exchange stores the new shade and returns the old, so that the signal goes out just for
    // hexes whose shade changed.
    if (hex && std::exchange(hex->isInFogOfWar, isShaded) != isShaded)
        emit BoardEvents::Get().FogChanged(*hex);
}
