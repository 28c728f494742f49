#pragma once

#include "editor/content/content_editor_panel.h"
#include "editor/content/form_rows.h"

class Mod;

// The countries that the active mods add to the built-in ones.
class CountryEditor : public ContentEditorPanel {
    Q_OBJECT
    QML_PANEL
    PANEL_ROWS(EntryRow, countries)
    PANEL_PROPERTY(QString, countryName)
    PANEL_PROPERTY(bool, isCreating)

public:
    static inline Handle<CountryEditor> instance;

    void OnCreate() override { instance = this; }
    void OnShow() override;
    void OnHide() override;
    void OnFrame() override;

    Q_INVOKABLE void SelectCountry(int p_row);
    Q_INVOKABLE void SetCountryName(const QString& p_name);
    Q_INVOKABLE void CreateNewCountry();
    Q_INVOKABLE void AddCountryToList();
    Q_INVOKABLE void RemoveCountry();
    Q_INVOKABLE void SaveAll();

private:
    void RefreshCountryList();
    void Deselect();

    QString _selectedCountry;
    // The entry that the selection came from, as its mod and its place there.
    std::weak_ptr<Mod> _selectedMod;
    int _selectedIndex = -1;
    std::vector<std::pair<std::shared_ptr<Mod>, int>> _entries;
};
