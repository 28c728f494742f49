/*
 * Checks the built-in tiles against what the rest of the game expects of them: seasons, names,
 * pictures and ruins. The fixture reads the pristine tile file afresh for each test and joins name
 * and season into keys such as "HillWinter" for quick lookup. The tests at the end need no
 * database: they check how road, rail and river pieces are found by their name or by the sides
 * they join.
 */
#include "content/official_content.h"
#include "engine/built_in.h"
#include "model/media_lookup.h"
#include "model/menu_state.h"
#include "model/stream/object_stream.h"
#include "model/tile.h"
#include "model/tile_pieces.h"
#include "support/model_test.h"

#include <QSet>

using namespace TilePieces;

namespace {

class TileDatabase : public ModelTest {
protected:
    TileDatabase()
    {
        // The main menu answers every missing picture with a stand-in.
        MenuState::isMainMenu = false;
        // The tiles are read by the member initialiser before this body runs, so the keys can be
        // built from them here.
        for (const auto& kind : kinds)
            keys << kind->Name + kind->Season;
    }

    const TileList kinds =
        ReadObjectFile(BuiltIn::Path(QString("%1/%2").arg(kBuiltInContentFolder, OfficialTilesORIGINAL::kFileName)))
            .Root<OfficialTiles>()
            ->ListOfOfficialTiles;
    QSet<QString> keys;
};

TEST_F(TileDatabase, HoldsEachTileOnceAndInBothChangingSeasons)
{
    // A tile listed twice gives the same key twice, and the set would then be smaller than the
    // list.
    EXPECT_EQ(keys.size(), std::ssize(kinds));
    for (const auto& kind : kinds) {
        // Desert tiles stand alone; a tile of any other season must exist for both summer and
        // winter.
        if (kind->Season == Seasons::kDesert)
            continue;
        EXPECT_TRUE(keys.contains(kind->Name + Seasons::kSummer) && keys.contains(kind->Name + Seasons::kWinter))
            << qPrintable(kind->Name);
    }
}

TEST_F(TileDatabase, HoldsWhatTheMapGeneratorPlaces)
{
    QStringList everywhere{"Plain",   "Sea",  "Lake", "ThinForest", "Hill",    "Mountain",
                           "Village", "Town", "City", "Airport",    "Factory", "Road"};
    for (const auto& [stem, count] :
         {std::pair{"Road", 23}, {"Railroad", 9}, {"River", 9}, {"Harbour", 6}, {"SmallHarbour", 6}, {"Coast", 63}})
        for (int number = 1; number <= count; ++number)
            everywhere << stem + QString::number(number);
    // The numbers of the coast run to 63 with a gap at 31.
    everywhere.removeOne("Coast31");

    QStringList wanted{"ThickForestSummer", "BocageSummer", "HillForestSummer",
                       "MarshSummer",       "DunesDesert",  "Desert rocksDesert"};
    // Winter is not asked for here, because the test above already demands it wherever there is a
    // summer tile.
    for (const QString& name : everywhere)
        wanted << name + Seasons::kSummer << name + Seasons::kDesert;
    for (const QString& key : wanted)
        EXPECT_TRUE(keys.contains(key)) << qPrintable(key);
}

TEST_F(TileDatabase, EveryTileHasItsPicturesAndOnlyTargetsHaveARuin)
{
    for (const auto& kind : kinds) {
        SCOPED_TRACE(qPrintable(kind->Season + u' ' + kind->Name));
        const bool isTarget =
            kind->Bridge || kind->FilterType == TileFilter::kVP || kind->FilterType == TileFilter::kHarbour;
        // Winter tiles are tried both thawed and frozen; for other seasons both values are false.
        for (const bool frozen : {false, kind->Season == Seasons::kWinter}) {
            kind->isFrozen = frozen;
            for (const int variant : {1, 2, 3})
                EXPECT_FALSE(StaticClass::GetTileSprite(*kind, variant).isEmpty());
        }
        EXPECT_EQ(BuiltIn::HasPicture(kind->Season + u'/' + kind->Name + TileNames::kDestroyedSuffix), isTarget);
        // Being a victory point must not make a tile destroyable if it has no picture of its ruin.
        kind->IsVictoryPoint = true;
        EXPECT_EQ(kind->IsDestroyable(), isTarget);
    }
    EXPECT_TRUE(BuiltIn::HasPicture("Tile no graphics"));
}

TEST(TilePiecesLookup, NamesAndJoinsLeadToEachOther)
{
    // Comparing addresses also shows that no two pieces share a name, or the same joins within a
    // family.
    for (const Piece& piece : All()) {
        EXPECT_EQ(Named(piece.name), &piece) << piece.name;
        EXPECT_EQ(Joining(piece.family, piece.joins), &piece) << piece.name;
    }
}

TEST(TilePiecesLookup, PicksThePieceForAnInlandHex)
{
    const std::pair<Joins, std::string> cases[] = {
        {{.road = S | NW}, "Road10"},
        {{.road = NW | SW | SE}, "Road23"},
        {{.road = N | NE}, "Road N-NE"},
        {{.rail = N | SE}, "Railroad6"},
        {{.river = N | SW}, "River6"},
        {{.road = NW | SE, .river = N | S}, "Bridge SE-NW over N-S"},
        {{.rail = N | S, .river = NW | NE}, "Rail bridge N-S over NE-NW"},
        // No bridge carries a fork: the river is kept and the road loses a branch.
        {{.road = N | S | SE, .river = NW | NE}, "Bridge N-SE over NE-NW"},
    };
    // In the forked case N lies alone between the river's arms NW and NE and has to stay, so of S
    // and SE one is dropped, here S.
    for (const auto& [joins, name] : cases)
        EXPECT_EQ(Nearest(InlandFamily(joins), joins).name, name);
    // The exact lookup returns null where Nearest would settle for another piece. With the river
    // running N to S, NE and SE are both east of it.
    EXPECT_EQ(Joining(Family::RoadBridge, {.road = NE | SE, .river = N | S}), nullptr) << "both ends on one bank";
}

} // namespace
