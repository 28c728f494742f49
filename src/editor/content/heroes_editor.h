/*
 * Declares the panel behind the hero list and the form for one hero. QML reads its state from the
 * panel properties and calls the invokable methods, while C++ code reaches the panel through the
 * static handle that OnCreate fills. Other code can read the listed and selected heroes and can
 * select one itself.
 */
#pragma once

#include "content/record_lists.h"
#include "editor/content/content_editor_panel.h"
#include "editor/content/form_rows.h"

// The heroes that the active mods bring, filtered by country, kind and name.
class HeroesEditor : public ContentEditorPanel {
    Q_OBJECT
    QML_PANEL
    PANEL_ROWS(EntryRow, heroes)
    PANEL_PROPERTY(QString, search)
    PANEL_PROPERTY(int, kindFilter)
    PANEL_PROPERTY(int, countryFilter)
    PANEL_PROPERTY(QStringList, countryNames)
    PANEL_PROPERTY(QStringList, kindFilterNames)
    PANEL_PROPERTY(QStringList, kindNames)
    PANEL_PROPERTY(QString, name)
    PANEL_PROPERTY(QString, startYear)
    PANEL_PROPERTY(QString, stopYear)
    PANEL_PROPERTY(int, kind)
    PANEL_PROPERTY(int, country)
    PANEL_PROPERTY(QString, picture)
    PANEL_PROPERTY(int, formVersion)

public:
    // Set in OnCreate, so it refers to no panel before that. It is one handle for the class: a
    // second panel, once created, would take it over.
    static inline Handle<HeroesEditor> instance;

    void OnCreate() override { instance = this; }
    void OnShow() override;
    void OnHide() override;
    void OnFrame() override;

    Q_INVOKABLE void SetSearch(const QString& p_text);
    Q_INVOKABLE void SetKindFilter(int p_choice);
    Q_INVOKABLE void SetCountryFilter(int p_choice);
    Q_INVOKABLE void SelectHeroRow(int p_row);
    Q_INVOKABLE void SetHeroName(const QString& p_name);
    Q_INVOKABLE void SetHeroCountry(int p_choice);
    Q_INVOKABLE void SetHeroType(int p_choice);
    Q_INVOKABLE void SetHeroStartYear(const QString& p_text);
    Q_INVOKABLE void SetHeroStopYear(const QString& p_text);
    Q_INVOKABLE void CreateHero();
    Q_INVOKABLE void AddNewHero();
    Q_INVOKABLE void RemoveHero();
    Q_INVOKABLE void SaveAll();

    // Both accessors return references to the panel's own members, so a caller that needs the
    // present value after a later change must copy it.
    const HeroList& Listed() const { return _listed; }
    const std::shared_ptr<Hero>& Selected() const { return _selectedHero; }
    void SelectHero(const std::shared_ptr<Hero>& p_hero);

private:
    void RefreshHeroesList();
    void ShowHeroStats();
    void Deselect();
    bool AreConditionsOKtoAddNewHero();

    // Shared ownership keeps the selected hero alive even if the lists that held it drop it.
    std::shared_ptr<Hero> _selectedHero;
    HeroList _listed;
};
