/*
 * Declares the map generator's panel and the rows it shows. QML passes row numbers and list places
 * to the invokable methods, which check them and update the settings; the refresh methods then
 * publish new rows. Rows are replaced as a whole, not edited from QML.
 */
#pragma once

#include "editor/generator/map_generator.h"
#include "menus/settings_menu.h"

// One line of the player list, rebuilt from a GeneratedSide by RefreshPlayersSlotUI.
struct GeneratedSideRow {
    Q_GADGET
    ROW_FIELD(QString, name)
    // Places in the panel's lists of countries and factions.
    ROW_FIELD(int, country)
    ROW_FIELD(int, faction)
    ROW_FIELD(bool, isComputer)
    ROW_FIELD(bool, playsFirst)

    bool operator==(const GeneratedSideRow&) const = default;
};

// The text is the player's raw input and may be no number until ReadNumbers has accepted it.
struct NumberRow {
    Q_GADGET
    ROW_FIELD(QString, labelKey)
    ROW_FIELD(QString, text)

    bool operator==(const NumberRow&) const = default;
};

// Sets up a random scenario, makes it and starts it.
class MapGeneratorGO : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_ROWS(GeneratedSideRow, sides)
    PANEL_PROPERTY(QStringList, countryNames)
    PANEL_PROPERTY(QStringList, countryFlags)
    PANEL_PROPERTY(QStringList, factionNames)
    PANEL_ROWS(NumberRow, numbers)
    PANEL_PROPERTY(QStringList, seasonNames)
    PANEL_PROPERTY(int, season)
    PANEL_ROWS(SliderRow, sliders)
    PANEL_ROWS(ToggleRow, toggles)
    PANEL_PROPERTY(bool, isVerticalLayout)
    PANEL_PROPERTY(bool, isHorizontalLayout)

public:
    // Set in OnCreate, so it must not be used before the panel has been created.
    static inline Handle<MapGeneratorGO> instance;

    void OnCreate() override;
    void OnShow() override;

    Q_INVOKABLE void ManagePanel();

    Q_INVOKABLE void ChangeAmountOfPlayers(const QString& p_text);
    Q_INVOKABLE void SelectCountryForPlayer(int p_side, int p_country);
    Q_INVOKABLE void SelectFactionForPlayer(int p_side, int p_faction);
    Q_INVOKABLE void SetPlaysFirstForPlayer(int p_side);
    Q_INVOKABLE void SetIsAIForPlayer(int p_side);
    Q_INVOKABLE void SetRandomCountryForAll();
    Q_INVOKABLE void SetAIForAll();

    // Unlike ChangeAmount, leaves _settings untouched.
    Q_INVOKABLE void ChangeNumber(int p_row, const QString& p_text);
    Q_INVOKABLE void SelectSeason(int p_season);
    Q_INVOKABLE void ChangeAmount(int p_row, float p_percent);
    Q_INVOKABLE void Flip(int p_row);
    Q_INVOKABLE void SetVerticalLayout() { ToggleLayout(TerritoryLayout::Vertical); }
    Q_INVOKABLE void SetHorizontalLayout() { ToggleLayout(TerritoryLayout::Horizontal); }

    Q_INVOKABLE void StartGeneratingTheMap();

private:
    // Shared by the two layout buttons; a second press on the same one undoes the choice.
    void ToggleLayout(TerritoryLayout p_layout);
    void ReadNumbers();
    void RefreshPlayersSlotUI();
    void RefreshOptions();

    // Outlives the hiding of the panel, so the sides, amounts and switches are still there when it
    // opens again.
    GeneratorSettings _settings;
};
