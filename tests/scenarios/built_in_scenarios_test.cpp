/*
 * Loads each scenario that ships with the game and checks that its sides, tiles, units, events,
 * objectives, campaign links and preview fit together. Load reads one file into the shared
 * GameData, and the Expect methods then read that state through game and CurrentMap(), so they
 * need a Load first and speak only of the scenario loaded last. The free functions supply the file
 * list, terrain tests, a flood fill and a small reader of JPEG comments. A second test pins sizes
 * and town ownership on the Europe 1939 map.
 */
#include "content/databases.h"
#include "content/official_content.h"
#include "content/unit_instancing.h"
#include "engine/built_in.h"
#include "engine/containers.h"
#include "menus/scenario_files.h"
#include "model/event.h"
#include "model/game_data.h"
#include "model/hex_grid.h"
#include "model/map.h"
#include "model/player.h"
#include "model/terrain_setup.h"
#include "model/tile_kinds.h"
#include "model/unit.h"
#include "support/model_test.h"

#include <QDirIterator>
#include <QRegularExpression>

namespace {

// Paths are relative to the scenarios folder, such as "Standalone Scenarios/Europe 1939.sav",
// which is the form that Load and ExpectCampaignLinks take. They are sorted because a directory
// iterator promises no order.
QStringList BuiltInScenarios()
{
    const QDir root(BuiltIn::Path("scenarios"));
    QStringList files;
    for (QDirIterator file(root.path(), {"*.sav"}, QDir::Files, QDirIterator::Subdirectories); file.hasNext();)
        files << root.relativeFilePath(file.next());
    files.sort();
    return files;
}

// Names what shuts tanks out, so a tile type that is not listed here counts as open.
bool IsOpenToTanks(const Tile& p_tile)
{
    using enum TileTypes;
    return p_tile.enumType != SEA && p_tile.enumType != RIVER && p_tile.enumType != MARSH &&
           p_tile.enumType != MOUNTAIN;
}

// Breadth-first search over the neighbour lists. The start tile is part of the result without
// being tested by p_isOpen. The queue is walked by index because push_back may move its storage
// and would invalidate iterators.
template <class IsOpen> QSet<const Tile*> Reach(const Tile& p_start, IsOpen p_isOpen)
{
    std::vector<const Tile*> queue{&p_start};
    QSet<const Tile*> reached{&p_start};
    for (size_t next = 0; next < queue.size(); ++next)
        for (const Tile* neighbour : queue[next]->neighbours)
            if (p_isOpen(*neighbour) && !reached.contains(neighbour)) {
                // Marked when queued, not when visited, so a tile enters the queue once and the
                // search ends although neighbours point back at each other.
                reached << neighbour;
                queue.push_back(neighbour);
            }
    return reached;
}

// A unit may take the field in the month that its kind comes into service.
int MonthsOf(int p_year, int p_month)
{
    // Puts dates on one scale of months, so that they compare across years: December 1939 gives
    // 23280 and January 1940 gives 23281.
    return p_year * 12 + p_month;
}

// Wider than IsOpenToTanks: rivers, marshes and mountains count too. ExpectReachableGoals relies
// on that difference.
bool IsLand(const Tile& p_tile)
{
    return p_tile.enumType != TileTypes::SEA;
}

bool IsOnTheCoast(const Tile& p_tile)
{
    return std::ranges::any_of(p_tile.neighbours,
                               [](const Tile* p_neighbour) { return p_neighbour->enumType == TileTypes::SEA; });
}

// The "key: text" comments of a JPEG file, which come before its picture data.
QHash<QString, QString> CommentsOf(const QString& p_path)
{
    // Each segment before the picture data opens with a marker byte and a type byte. From the
    // start of scan on, the bytes are compressed data and can no longer be walked this way.
    constexpr uchar kMarker = 0xff, kComment = 0xfe, kStartOfScan = 0xda;
    QFile file(p_path);
    // Without comments, the lookups in ExpectOwnPreview yield empty strings.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // Plain char may be signed, and 0xff would then read as -1 and never equal kMarker.
    const auto at = [&](qsizetype p_index) { return static_cast<uchar>(bytes[p_index]); };
    QHash<QString, QString> comments;
    // Starts behind the two-byte start-of-image marker and needs four bytes for each step: marker,
    // type and length.
    for (qsizetype next = 2; next + 4 <= bytes.size() && at(next) == kMarker && at(next + 1) != kStartOfScan;) {
        // The length is big-endian and counts its own two bytes but not the marker. Bytes 0x00
        // 0x12 give 18: 16 bytes of text from next + 4, and the next segment 20 bytes on.
        const int length = at(next + 2) << 8 | at(next + 3);
        if (at(next + 1) == kComment) {
            const QString text = QString::fromUtf8(bytes.mid(next + 4, length - 2));
            // Splits at the first ": " only, so "Scenario: Europe: 1 September 1939" gives the key
            // "Scenario" and the value "Europe: 1 September 1939".
            comments.insert(text.section(": ", 0, 0), text.section(": ", 1));
        }
        next += 2 + length;
    }
    return comments;
}

class ScenarioTest : public ModelTest {
protected:
    // The neighbour lists come last, after the scenario's tiles are in place; Reach and
    // IsOnTheCoast depend on them.
    void Load(const QString& p_file)
    {
        StaticClass::InstallBaseContent();
        game.Load(BuiltIn::Path("scenarios/" + p_file));
        StaticClass::UpdateTilesData(true);
        StaticClass::GetAllTilesNeighbours();
    }

    // std::invoke accepts lambdas as well as member pointers: &Tile::IsVictoryPoint picks by flag,
    // &Tile::GroundUnit picks the tiles where that pointer is set. The map keeps ownership of the
    // tiles returned.
    template <class Test> static std::vector<const Tile*> TilesWhere(Test p_test)
    {
        std::vector<const Tile*> tiles;
        for (const auto& tile : CurrentMap().TilesTable)
            if (std::invoke(p_test, *tile))
                tiles.push_back(tile.get());
        return tiles;
    }

    void ExpectSoundSides() const
    {
        EXPECT_GE(game.listOfPlayers.size(), 2u);
        EXPECT_EQ(std::ranges::count(game.listOfPlayers, true, &Player::IsPlayingFirst), 1);
        // Counts the sides whose IsComputer is false, so there must be exactly one human player.
        EXPECT_EQ(std::ranges::count(game.listOfPlayers, false, &Player::IsComputer), 1);
        const std::vector<const Tile*> towns = TilesWhere(&Tile::IsVictoryPoint);
        for (const auto& side : game.listOfPlayers) {
            SCOPED_TRACE(qPrintable(side->Name));
            // This also catches duplicate names: whichever of two namesakes the lookup returns,
            // the check fails for the other.
            EXPECT_EQ(game.FindPlayerByName(side->Name), side.get());
            // Factions decide who is at war with whom.
            EXPECT_TRUE(side->PlayersAtWar.IsNull() && side->AlliedPlayers.IsNull());
            EXPECT_TRUE(BuiltIn::HasPicture("Flags/" + side->Country));
            EXPECT_THAT(side->Faction.toStdString(), testing::AnyOf("Axis", "Allies", "Communists", "Neutral"));
            EXPECT_NE(std::ranges::count(towns, side->Name, &Tile::OwnerName), 0);
        }
        // The owner must be one of the sides, while the flag belongs to the original country,
        // which may be a different one.
        for (const Tile* town : towns)
            EXPECT_TRUE(game.FindPlayerByName(town->OwnerName) && town->Capturable &&
                        BuiltIn::HasPicture("Flags/" + town->OriginalCountryOwner))
                << qPrintable(town->CityName);
    }

    static void ExpectKnownTiles()
    {
        QSet<QString> kinds;
        // The season is part of the key, so a tile whose name exists only in another season is
        // unknown.
        for (const auto& kind : StaticClass::GetAllTiles())
            kinds << kind->Name + kind->Season;
        EXPECT_THAT(TilesWhere([&](const Tile& p_tile) { return !kinds.contains(p_tile.Name + p_tile.Season); }),
                    testing::IsEmpty());
        // The rules find bridges by their type.
        EXPECT_THAT(TilesWhere([](const Tile& p_tile) { return p_tile.Bridge != (p_tile.Type == TileType::kBridge); }),
                    testing::IsEmpty());
    }

    void ExpectSoundUnits(const UnitKindIndex& p_kinds) const
    {
        const DateTime date = CurrentMap().Date;
        // One set for ground and air units of all sides, so an ID may occur only once on the whole
        // map.
        QSet<int> ids;
        for (const auto& tile : CurrentMap().TilesTable)
            for (const Unit* unit : {tile->GroundUnit.get(), tile->AirUnit.get()}) {
                if (!unit)
                    continue;
                SCOPED_TRACE(qPrintable(unit->OwnerName + ": " + unit->Name));
                EXPECT_FALSE(ids.contains(unit->ID));
                ids << unit->ID;
                const Player* owner = game.FindPlayerByName(unit->OwnerName);
                // The side's list must hold the very object that stands on the tile, not an equal
                // copy. The assertion leaves the method on failure, because owner is dereferenced
                // below.
                ASSERT_TRUE(owner && owner->FindUnit(unit->ID).get() == unit &&
                            p_kinds.Find(unit->Name, unit->Country));
                // The month itself is allowed: in September 1939 a kind of 1939-9 passes and one
                // of 1939-10 fails.
                EXPECT_LE(MonthsOf(unit->ProductionYear, unit->ProductionMonth), MonthsOf(date.Year(), date.Month()))
                    << "in service from " << unit->ProductionYear << '-' << int(unit->ProductionMonth);
                // Core units belong only to the human side of a campaign battle.
                EXPECT_TRUE(!unit->IsCoreUnit || (CurrentMap().IsCampaign && !owner->IsComputer));
                EXPECT_EQ(unit->IsPlane(), unit == tile->AirUnit.get());
                // Boats must be at sea; every other unit in the ground slot, whatever its kind,
                // needs terrain open to tanks.
                EXPECT_TRUE(unit->IsPlane() ||
                            (unit->IsBoat() ? tile->enumType == TileTypes::SEA : IsOpenToTanks(*tile)));
            }
    }

    // The day on which an event on a date or a turn comes at the earliest; one on losing towns may come from the start.
    static DateTime EarliestDayOf(const Event& p_event)
    {
        const Map& map = CurrentMap();
        if (p_event.CheckType == CheckTypes::DATE)
            return p_event.CheckDate;
        // Turn 1 falls on the start date, hence the minus one: with 7 days per turn, turn 5 comes
        // 28 days later.
        if (p_event.CheckType == CheckTypes::TURN_COUNT)
            return map.Date.AddDays(int64_t(p_event.CheckTurnCount - 1) * map.NumberOfDaysThatGoesByPerTurn);
        // The start date is the strictest bound for the service check in ExpectReadyEvents.
        return map.Date;
    }

    static void ExpectReadyEvents(const UnitKindIndex& p_kinds)
    {
        for (const auto& event : CurrentMap().Events) {
            SCOPED_TRACE(qPrintable(event->Name));
            EXPECT_TRUE(event->IsEventReady(true));
            const DateTime day = EarliestDayOf(*event);
            for (const Coordinates at : event->VPsToBeLost) {
                const Tile* town = CurrentMap().FindTile(at.posX, at.posY);
                EXPECT_TRUE(town && town->IsVictoryPoint && town->OriginalCountryOwner == event->Group);
            }
            for (const auto& action : event->EventActions) {
                const Unit* kind = p_kinds.Find(action->UnitName, action->UnitCountry);
                // An action may name no unit at all, but a name that is given must be a known
                // kind.
                EXPECT_TRUE(action->UnitName.isEmpty() || kind);
                if (kind) {
                    // Measured against the day of the event, not the start of the battle, so a
                    // later event may bring a kind that is not yet in service on the first day.
                    EXPECT_LE(MonthsOf(kind->ProductionYear, kind->ProductionMonth), MonthsOf(day.Year(), day.Month()))
                        << qPrintable(kind->Name) << " in service from " << kind->ProductionYear << '-'
                        << int(kind->ProductionMonth);
                }
                if (action->Type != ActionTypes::SPAWN_UNIT || !kind)
                    continue;
                // A landing comes ashore on ground that its kind can hold, where no unit stands from the first day.
                const Tile* shore = CurrentMap().FindTile(action->PosX, action->PosY);
                ASSERT_TRUE(shore);
                // Planes need only a free air slot, whatever the terrain below. Occupancy is
                // judged by the units placed at load time.
                EXPECT_TRUE(kind->IsPlane() ? !shore->AirUnit
                                            : !shore->GroundUnit && (kind->IsBoat() ? shore->enumType == TileTypes::SEA
                                                                                    : IsOpenToTanks(*shore)))
                    << qPrintable(kind->Name) << " at " << action->PosX << '/' << action->PosY;
            }
        }
    }

    void ExpectReachableGoals() const
    {
        const Map& map = CurrentMap();
        const std::vector<const Tile*> objectives = TilesWhere(&Tile::PrimaryObjective);
        QSet<QString> holders;
        for (const Tile* objective : objectives)
            holders << game.FindPlayerByName(objective->OwnerName)->Faction;
        // Two factions imply at least two objectives, so objectives.front() below exists.
        ASSERT_GE(holders.size(), 2) << "the game would be over at once";

        // A turn limit and a list of towns to hold come together or not at all.
        EXPECT_EQ(map.NumberOfTurnsToWin == 0, map.listOfVPThatNeedsToBeHeld.empty());
        for (const auto& [town, faction] : map.listOfVPThatNeedsToBeHeld)
            EXPECT_THAT(objectives, testing::Contains(town.get()));

        // These maps skip the reachability check below; "Europe: 1 September 1939", for example,
        // returns here.
        if (map.ScenarioName.contains(QRegularExpression("Europe|Pacific")))
            return;
        // Tanks reach every objective on the same land; one on another island must at least be open to a landing.
        const QSet<const Tile*> byTank = Reach(*objectives.front(), IsOpenToTanks);
        const QSet<const Tile*> byLand = Reach(*objectives.front(), IsLand);
        // An objective joined to the first by land but only across a river, marsh or mountain
        // fails. One with no land link passes if it has a sea tile next to it.
        for (const Tile* objective : objectives)
            EXPECT_TRUE(byLand.contains(objective) ? byTank.contains(objective) : IsOnTheCoast(*objective))
                << qPrintable(objective->CityName) << " is cut off";
    }

    void ExpectCampaignLinks(const QString& p_file) const
    {
        const Map& map = CurrentMap();
        ASSERT_EQ(map.IsCampaign, p_file.startsWith("Campaigns/"));
        if (!map.IsCampaign)
            return;
        // The second part of the path, right below "Campaigns", names the country.
        EXPECT_EQ(map.OriginalCampaignCountry, p_file.section(u'/', 1, 1));
        EXPECT_FALSE(game.FindPlayerByCountry(map.OriginalCampaignCountry)->IsComputer);
        const QStringList campaign = BuiltInScenarios().filter("Campaigns/" + map.OriginalCampaignCountry);
        // Links are bare names without folder or extension. The leading slash and ".sav" make the
        // whole file name match, so "Moscow" does not find "Battle of Moscow.sav".
        for (const QString& next : {map.NextMap, map.NextMap2, map.NextMapDefeat, map.NextMap2Defeat})
            EXPECT_TRUE(next.isEmpty() || campaign.filter(u'/' + next + ".sav").size() == 1) << qPrintable(next);
    }

    // The preview must be drawn from this very battle: its title, and the counters on its board.
    static void ExpectOwnPreview()
    {
        const QString picture = PreviewOf(CurrentMap());
        ASSERT_FALSE(picture.isEmpty());
        OrderedMap<QString, int> byOwner;
        // Planes are left out: only ground units count towards the preview's counters.
        for (const Tile* tile : TilesWhere(&Tile::GroundUnit))
            ++byOwner[tile->GroundUnit->OwnerName];
        QStringList counters;
        // Builds text such as "A 12, B 30". It is compared as one string, so the order of the
        // owners matters as well as the numbers.
        for (const auto& [owner, count] : byOwner)
            counters << owner + u' ' + QString::number(count);
        const QHash<QString, QString> comments = CommentsOf(BuiltIn::FindPicture(picture));
        EXPECT_EQ(comments.value("Scenario"), CurrentMap().ScenarioName);
        EXPECT_EQ(comments.value("Counters"), counters.join(", "));
    }

    GameData& game = GameData::GetInstance();
};

TEST_F(ScenarioTest, EveryBuiltInScenarioIsSound)
{
    // Without this, an empty folder would let the loop below pass with nothing checked.
    ASSERT_FALSE(BuiltInScenarios().isEmpty());
    for (const QString& file : BuiltInScenarios()) {
        SCOPED_TRACE(qPrintable(file));
        Load(file);
        // Built anew after each Load, since Load installs the base content again. An assertion
        // that fails inside a helper leaves only that helper, so the remaining checks and files
        // still run.
        const UnitKindIndex kinds(StaticClass::GetAllUnits());
        ExpectSoundSides();
        ExpectKnownTiles();
        ExpectSoundUnits(kinds);
        ExpectReadyEvents(kinds);
        ExpectReachableGoals();
        ExpectCampaignLinks(file);
        ExpectOwnPreview();
    }
}

TEST_F(ScenarioTest, EuropeFitsTheHistoricalScripts)
{
    Load("Standalone Scenarios/Europe 1939.sav");
    EXPECT_EQ(CurrentMap().ScenarioName, "Europe: 1 September 1939");
    EXPECT_GE(game.listOfPlayers.size(), 24u);
    EXPECT_GE(TilesWhere(&Tile::GroundUnit).size() + TilesWhere(&Tile::AirUnit).size(), 800u);

    // Map coordinates with the country that must be their original owner, whoever holds them at
    // the start.
    const std::tuple<int, int, const char*> kFixedTowns[] = {
        {32, 37, "France"},   {35, 39, "France"},      {41, 42, "France"},
        {43, 43, "France"},   {93, 94, "France"},      {182, 132, "Poland"},
        {177, 111, "Poland"}, {150, 89, "Yugoslavia"}, {158, 83, "Yugoslavia"},
    };
    for (const auto& [x, y, country] : kFixedTowns)
        EXPECT_EQ(At(x, y).OriginalCountryOwner, country) << x << ", " << y;
}

} // namespace
