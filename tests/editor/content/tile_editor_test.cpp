/*
 * Drives the tile editor as its panel would and checks both the records it changes and the
 * messages it shows. The tests select or create a tile, call setters, and let a frame pass where
 * the mod is expected to notice a change of a base tile. Base tiles come from the shared official
 * list, while a mod keeps its own tiles and its changes of base tiles in two separate lists. Name
 * and season together identify a base tile, which is why lookups and refusals turn on both.
 */
#include "content/official_content.h"
#include "editor/content/content_fixture.h"
#include "editor/content/tile_editor.h"
#include "localisation/localization_manager.h"
#include "model/tile.h"

namespace {

// Positions in the editor's list of number fields, as SetNumber takes them. The table of cases
// further down ties 3 to DamageModificator, 4 to MPCost and 5 to Manpower, so a reordered list
// needs new values here.
constexpr int kDefenceRow = 3;
constexpr int kMovementCostRow = 4;
constexpr int kManpowerRow = 5;
constexpr int kWinter = 1;

class TileEditing : public ContentEditorTest {
protected:
    TileEditing() { Editor().SetShown(true); }

    static TileEditor& Editor() { return *TileEditor::instance; }

    static std::shared_ptr<Tile> Base(const QString& p_name, const QString& p_season = "Summer")
    {
        for (const auto& tile : OfficialTiles::GetInstance().ListOfOfficialTiles)
            if (tile->Name == p_name && tile->Season == p_season)
                return tile;
        return nullptr;
    }

    // The panel is already open when a test loads its mods, so its choices can lack them; hiding
    // and showing it brings them in. The mod must be loaded, or indexOf yields -1.
    static void Edit(const QString& p_mod)
    {
        if (!Editor().modChoices().contains(p_mod)) {
            Editor().SetShown(false);
            Editor().SetShown(true);
        }
        Editor().SelectModToEdit(int(Editor().modChoices().indexOf(p_mod)));
    }

    // A tile of a mod's own: new, of the first type and category.
    static void AddNew(const QString& p_name)
    {
        Editor().CreateNewTile();
        Editor().SetTileName(p_name);
        Editor().SetTileType(0);
        Editor().SetMapEditorCategory(0);
        Editor().AddTile();
    }
};

TEST_F(TileEditing, TheListShowsOneSeasonSortedAndSearched)
{
    Editor().SetSeasonFilter(kWinter);
    // Upper-case text that has to be found inside "ThinForest": the search ignores case and need
    // not match from the start of the name.
    Editor().SetSearch("FOR");
    Editor().ResearchUnit();
    QStringList names;
    for (const auto& tile : Editor().Listed()) {
        EXPECT_EQ(tile->Season, "Winter");
        names.append(tile->Name);
    }
    // Presence is checked as well as order, because indexOf gives -1 for a missing HillForest and
    // the comparison below would then hold by accident.
    EXPECT_TRUE(names.contains("ThinForest") && names.contains("HillForest"));
    EXPECT_LT(names.indexOf("HillForest"), names.indexOf("ThinForest"));
}

TEST_F(TileEditing, AChangedBaseTileIsKeptInTheModAndSavedWhenThePanelCloses)
{
    LoadMods({"A"});
    Edit("A");
    // Walking from one tile to another with frames in between must record nothing; only the edit
    // of MPCost further down may.
    Editor().SelectTile(Base("Plain"));
    Frame();
    Editor().SelectTile(Base("Hill"));
    Frame();
    EXPECT_TRUE(Loaded("A")->modifiedBaseTiles->tiles.empty());
    Editor().SelectTile(Base("Plain"));
    Frame();
    Editor().SetNumber(kMovementCostRow, "7");
    Frame();
    // The key is the name followed by the season, here "Plain" + "Summer".
    ASSERT_NE(Loaded("A")->modifiedBaseTiles->tiles.Find("PlainSummer"), nullptr);

    // Hiding the panel does two things: it saves the tiles and lets go of the mod being edited.
    Editor().SetShown(false);
    EXPECT_EQ(LastToast(), LocalizationManager::Translate("info-tiles saved"));
    EXPECT_EQ(MenuState::selecteMod, nullptr);
    LoadMods({"A"});
    EXPECT_EQ(Base("Plain")->MPCost, 7);
}

TEST_F(TileEditing, ABaseTileKeyStaysUnique)
{
    const std::shared_ptr<Tile> plain = Base("Plain");
    Editor().SelectTile(plain);
    // Summer already has a "Hill", so the rename is refused and the record keeps its old name.
    Editor().SetTileName("Hill");
    EXPECT_EQ(LastToast(), LocalizationManager::Translate("error-tile already exist"));
    EXPECT_EQ(plain->Name, "Plain");
    const std::shared_ptr<Tile> winterPlain = Base("Plain", "Winter");
    Editor().SelectTile(winterPlain);
    Editor().SetTileSeason(0);
    EXPECT_EQ(winterPlain->Season, "Winter");

    // Pasting the winter Plain over Hill would give two base tiles one key, so Hill stays as it
    // is. A new tile does take the values, but not the official mark, and cannot join the base
    // list until it is renamed.
    Editor().CopyTile();
    Editor().SelectTile(Base("Hill"));
    Editor().PastTile();
    EXPECT_EQ(Base("Hill")->Name, "Hill");
    Editor().CreateNewTile();
    Editor().PastTile();
    EXPECT_FALSE(Editor().Selected()->IsOfficial);
    const size_t before = OfficialTiles::GetInstance().ListOfOfficialTiles.size();
    Editor().AddOfficialTile();
    EXPECT_EQ(OfficialTiles::GetInstance().ListOfOfficialTiles.size(), before);
    Editor().SetTileName("Oasis");
    Editor().AddOfficialTile();
    EXPECT_EQ(OfficialTiles::GetInstance().ListOfOfficialTiles.size(), before + 1);
}

TEST_F(TileEditing, NumbersKeepTheirSignAndTheirValueForTextThatDoesNotFit)
{
    Editor().CreateNewTile();
    Tile& tile = *Editor().Selected();
    // The rows run in order on one tile and build on each other: "12x" expects 5000 because the
    // row before stored it. Blank text is not refused but stores 0.
    const struct {
        int row;
        const char* text;
        std::function<int()> value;
        int expected;
    } cases[] = {
        {kDefenceRow, "-10", [&] { return tile.DamageModificator; }, -10},
        {kMovementCostRow, "256", [&] { return tile.MPCost; }, 0},
        {kMovementCostRow, "+4", [&] { return tile.MPCost; }, 4},
        {kManpowerRow, "5000", [&] { return tile.Manpower; }, 5000},
        {kManpowerRow, "12x", [&] { return tile.Manpower; }, 5000},
        {kManpowerRow, "  ", [&] { return tile.Manpower; }, 0},
    };
    for (const auto& [row, text, value, expected] : cases) {
        Editor().SetNumber(row, text);
        EXPECT_EQ(value(), expected) << text;
        // The field, once done with, shows what is stored.
        EXPECT_EQ(Editor().numbers[row].text, QString::number(expected)) << text;
    }
    // Selecting the tile again fills the fields from the record, and the minus sign has to survive
    // that too.
    Editor().SelectTile(Editor().Selected());
    EXPECT_EQ(Editor().numbers[kDefenceRow].text, "-10");
}

TEST_F(TileEditing, AddingAndRemovingTouchOnlyTheRecordsMeant)
{
    LoadMods({"A", "B"});
    // With neither a setup nor a mod, the setup is what gets reported; the missing mod shows only
    // once the tile is complete.
    Editor().CreateNewTile();
    Editor().AddTile();
    EXPECT_EQ(LastToast(), LocalizationManager::Translate("error-tile setup"));
    AddNew("Oasis");
    EXPECT_EQ(LastToast(), LocalizationManager::Translate("error-no mod selected"));

    Edit("A");
    // A mod may have its own "Plain" although the base has one. "Oasis" in B is refused, however,
    // because A already holds it: the check spans the loaded mods.
    AddNew("Plain");
    AddNew("Oasis");
    Edit("B");
    AddNew("Oasis");
    EXPECT_EQ(LastToast(), LocalizationManager::Translate("error-tile already exist"));
    EXPECT_EQ(Loaded("A")->customTiles->ListOfCustomTiles.size(), 2u);
    // A tile that is already a mod's own is not added a second time.
    Editor().SelectTile(Loaded("A")->customTiles->ListOfCustomTiles[1]);
    Editor().AddTile();
    EXPECT_EQ(LastToast(), LocalizationManager::Translate("error-tile already exist"));
    EXPECT_EQ(Loaded("A")->customTiles->ListOfCustomTiles.size(), 2u);
    EXPECT_TRUE(Loaded("B")->customTiles->ListOfCustomTiles.empty());

    // Namesakes in two mods: the selected one goes, from its own list only.
    auto twin = std::make_shared<Tile>(*Loaded("A")->customTiles->ListOfCustomTiles[1]);
    // Put into the list directly, since AddTile would refuse the duplicate. Removal therefore has
    // to go by the record itself and not by its name.
    Loaded("B")->customTiles->ListOfCustomTiles.push_back(twin);
    Editor().SelectTile(twin);
    Editor().RemoveTile();
    EXPECT_EQ(Loaded("A")->customTiles->ListOfCustomTiles.size(), 2u);
    EXPECT_TRUE(Loaded("B")->customTiles->ListOfCustomTiles.empty());
}

} // namespace
