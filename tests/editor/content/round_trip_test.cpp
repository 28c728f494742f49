/*
 * Builds a unit, a tile, a country and a hero through the four editors, restarts the game and
 * checks that the loader gives the same content back. One mod, "Desert Rats", collects everything,
 * and one base unit and one base tile are changed besides. Copies of the new unit and tile are
 * taken before the restart and compared with the freshly loaded records. The country has to exist
 * before the hero, which refers to it by its place in the list.
 */
#include "content/official_content.h"
#include "editor/content/content_fixture.h"
#include "editor/content/country_editor.h"
#include "editor/content/heroes_editor.h"
#include "editor/content/tile_editor.h"
#include "editor/content/unit_editor.h"
#include "menus/main_menu.h"
#include "model/hero.h"
#include "model/stream/field_access.h"
#include "model/tile.h"
#include "model/unit.h"

#include <gmock/gmock.h>

using testing::Contains;

namespace {

constexpr int kSoftAttackRow = 8;
constexpr int kHPRow = 15;
constexpr int kMovementCostRow = 4;

// Returns the first record with that name, or null when there is none. Record stands only in the
// return type, so the compiler cannot deduce it and callers spell out both template arguments.
template <class List, class Record> std::shared_ptr<Record> Named(const List& p_list, const QString& p_name)
{
    for (const auto& record : p_list)
        if (record->Name == p_name)
            return record;
    return nullptr;
}

// A name that is not listed gives the size of the list, one past the last valid index, so the
// country must have been added first.
int CountryIndex(const QString& p_name)
{
    return int(std::ranges::find(MenuState::listOfAllCountries, p_name) - MenuState::listOfAllCountries.begin());
}

class RoundTrip : public ContentEditorTest {
protected:
    // The country is part of the lookup because a model name can occur under several countries.
    static std::shared_ptr<Unit> BaseUnit(const QString& p_name)
    {
        for (const auto& unit : OfficialUnits::GetInstance().ListOfficialUnits)
            if (unit->Name == p_name && unit->Country == "France")
                return unit;
        return nullptr;
    }

    static std::shared_ptr<Tile> BaseTile(const QString& p_name)
    {
        for (const auto& tile : OfficialTiles::GetInstance().ListOfOfficialTiles)
            if (tile->Name == p_name && tile->Season == "Summer")
                return tile;
        return nullptr;
    }
};

TEST_F(RoundTrip, WhatTheEditorsMakeIsWhatTheLoaderReadsAfterARestart)
{
    LoadMods({"Desert Rats"});

    UnitEditor& units = *UnitEditor::instance;
    units.SetShown(true);
    units.SelectModToEdit(1);
    units.SelectUnit(BaseUnit("Somua S35"));
    units.CopyUnit();
    units.CreateNewUnit();
    units.PasteUnit();
    units.SetUnitName("Somua Desert");
    units.SetNumber(kHPRow, "140");
    units.SetFlag(0);
    units.SetFlag(28);
    units.SetCommanderTarget(0);
    units.AddUnit();
    const std::shared_ptr<Unit> made =
        Named<UnitList, Unit>(Loaded("Desert Rats")->customUnits->ListOfCustomUnits, "Somua Desert");
    ASSERT_NE(made, nullptr);
    // A copy by value, so that the comparison after the restart does not depend on the record the
    // editor and the mod hold.
    const auto madeUnit = std::make_shared<Unit>(*made);
    units.SelectUnit(BaseUnit("Char B1 bis"));
    Frame();
    units.SetNumber(kSoftAttackRow, "44");
    Frame();
    units.SaveAll();

    TileEditor& tiles = *TileEditor::instance;
    tiles.SetShown(true);
    tiles.SelectModToEdit(1);
    tiles.CreateNewTile();
    tiles.SetTileName("Oasis");
    tiles.SetTileType(0);
    tiles.SetMapEditorCategory(0);
    tiles.SetNumber(kMovementCostRow, "2");
    tiles.AddTile();
    tiles.SelectTile(BaseTile("Hill"));
    Frame();
    tiles.SetNumber(kMovementCostRow, "9");
    Frame();
    const auto madeTile =
        std::make_shared<Tile>(*Named<TileList, Tile>(Loaded("Desert Rats")->customTiles->ListOfCustomTiles, "Oasis"));

    CountryEditor& countries = *CountryEditor::instance;
    countries.SetShown(true);
    countries.SelectModToEdit(1);
    countries.CreateNewCountry();
    countries.SetCountryName("Free Desert");
    countries.AddCountryToList();

    HeroesEditor& heroes = *HeroesEditor::instance;
    heroes.SetShown(true);
    heroes.SelectModToEdit(1);
    heroes.CreateHero();
    heroes.SetHeroName("Koenig");
    // Works only because AddCountryToList ran above: the index is looked up in the list that now
    // holds "Free Desert".
    heroes.SetHeroCountry(CountryIndex("Free Desert"));
    heroes.SetHeroType(2);
    heroes.SetHeroStartYear("1940");
    heroes.SetHeroStopYear("1943");
    heroes.AddNewHero();
    // Only the units had an explicit SaveAll, so the panels are closed before the restart.
    MainMenu::instance->CloseAllPanel();

    Restart();
    const std::shared_ptr<Mod> mod = Loaded("Desert Rats");
    ASSERT_NE(mod, nullptr);
    const auto loadedUnit = Named<UnitList, Unit>(mod->customUnits->ListOfCustomUnits, "Somua Desert");
    ASSERT_NE(loadedUnit, nullptr);
    // Compares the record as a whole with the copy. The checks below pin single values as well,
    // since two records that were wrong in the same way would still match.
    EXPECT_EQ(FirstDifference(*loadedUnit, *madeUnit), "");
    EXPECT_EQ(loadedUnit->MaxHP, 140);
    EXPECT_TRUE(loadedUnit->CanCarryDropTank && loadedUnit->IsCommander);
    EXPECT_EQ(loadedUnit->CommanderTargets, "FilterInfantry");
    // Read from the base list, not from the mod's custom units: a changed base unit has to be
    // applied to the base when the mod loads.
    EXPECT_EQ(BaseUnit("Char B1 bis")->SoftDamage, 44);

    const auto loadedTile = Named<TileList, Tile>(mod->customTiles->ListOfCustomTiles, "Oasis");
    ASSERT_NE(loadedTile, nullptr);
    EXPECT_EQ(FirstDifference(*loadedTile, *madeTile), "");
    EXPECT_EQ(BaseTile("Hill")->MPCost, 9);

    EXPECT_THAT(MenuState::listOfAllCountries, Contains("Free Desert"));
    ASSERT_EQ(mod->moddedHeroes->heroes.size(), 1u);
    const Hero& hero = *mod->moddedHeroes->heroes[0];
    EXPECT_EQ(hero.Name, "Koenig");
    EXPECT_EQ(hero.Country, "Free Desert");
    EXPECT_EQ(hero.Type, "Ground");
    EXPECT_EQ(hero.YearStartAvailability, 1940);
    EXPECT_EQ(hero.YearStopAvailability, 1943);
}

} // namespace
