/*
 * Declares a panel that keeps one selected tile and exposes its fields to QML as properties and
 * row models, with invokable methods taking the input back. SetSearch just stores the typed text,
 * kept apart from the _researchInput member. A committed edit goes through OnEditCommitted to
 * CheckSelectedTileChanges. The selected and copied tiles are shared pointers, so they outlive
 * their removal from a list.
 */
#pragma once

#include "content/record_lists.h"
#include "editor/content/content_editor_panel.h"
#include "editor/content/form_rows.h"
#include "menus/settings_menu.h"

// The tile database, one season at a time: changes of base tiles kept in a mod, and tiles of a mod's own.
class TileEditor : public ContentEditorPanel {
    Q_OBJECT
    QML_PANEL
    PANEL_ROWS(EntryRow, tiles)
    PANEL_PROPERTY(QString, totalText)
    PANEL_PROPERTY(QString, search)
    PANEL_PROPERTY(int, seasonFilter)
    PANEL_PROPERTY(QStringList, seasonNames)
    PANEL_PROPERTY(QStringList, typeNames)
    PANEL_PROPERTY(QStringList, categoryNames)
    // The same, as the player's language names them.
    PANEL_PROPERTY(QStringList, typeTexts)
    PANEL_PROPERTY(QStringList, categoryTexts)
    PANEL_PROPERTY(bool, canPaste)
    PANEL_PROPERTY(QString, name)
    PANEL_PROPERTY(int, type)
    PANEL_PROPERTY(int, category)
    PANEL_PROPERTY(int, season)
    PANEL_PROPERTY(QString, picture)
    PANEL_ROWS(FieldRow, numbers)
    PANEL_ROWS(ToggleRow, flags)
    PANEL_PROPERTY(int, formVersion)

public:
    static inline Handle<TileEditor> instance;

    void OnCreate() override { instance = this; }
    void OnShow() override;
    void OnHide() override;
    void OnFrame() override;

    Q_INVOKABLE void SetSearch(const QString& p_text) { search = p_text; }
    Q_INVOKABLE void ResearchUnit();
    Q_INVOKABLE void SetSeasonFilter(int p_choice);
    Q_INVOKABLE void SelectTileRow(int p_row);
    Q_INVOKABLE void SaveAll();
    Q_INVOKABLE void SetTileName(const QString& p_name);
    Q_INVOKABLE void SetNumber(int p_row, const QString& p_text);
    Q_INVOKABLE void SetTileSeason(int p_choice);
    Q_INVOKABLE void SetTileType(int p_choice);
    Q_INVOKABLE void SetMapEditorCategory(int p_choice);
    Q_INVOKABLE void SetFlag(int p_row);
    Q_INVOKABLE void CreateNewTile();
    Q_INVOKABLE void AddTile();
    Q_INVOKABLE void AddOfficialTile();
    Q_INVOKABLE void RemoveTile();
    Q_INVOKABLE void CopyTile();
    Q_INVOKABLE void PastTile();

    // Returns the panel's own list by reference, so a caller that needs it unchanged across later
    // calls takes a copy.
    const TileList& Listed() const { return _listed; }
    const std::shared_ptr<Tile>& Selected() const { return _selectedTile; }
    void SelectTile(const std::shared_ptr<Tile>& p_tile);

private:
    void RefreshTotalTiles();
    void RefreshTilesList();
    void ShowTileStats();
    void CheckSelectedTileChanges();
    // Adds no step of its own: a committed edit passes through the same check that other callers
    // use, so the rules for recording a change stay in one place.
    void OnEditCommitted() override { CheckSelectedTileChanges(); }
    void Deselect();
    bool IsBaseTile(const Tile& p_tile) const;
    // Whether another base tile has this name in this season.
    bool IsBaseKeyTaken(const QString& p_name, const QString& p_season, const Tile* p_except) const;

    std::shared_ptr<Tile> _selectedTile;
    std::shared_ptr<Tile> _copiedTile;
    TileList _listed;
    QByteArray _prevSelectedUnitCheckSum;
    // Does not own the tile or keep it alive, so it is fit for comparing addresses but not for
    // reading the tile through it.
    const Tile* _checkSumTile = nullptr;
    QString _researchInput;
};
