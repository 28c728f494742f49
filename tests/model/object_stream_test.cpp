/*
 * Checks the object stream's reader and writer, and the DEFLATE functions used beside them, on
 * three kinds of input: a game file from another writer, objects sent through both directions, and
 * streams put together by hand. RawStream builds the last kind record by record, so that a test
 * controls each id, count and reference. ObjectGraph parses the bytes first, and Root, RootValue
 * or Argument then turns the result into typed objects, so an error can come from either step.
 */
#include "engine/error.h"
#include "engine/files.h"
#include "model/game_data.h"
#include "model/line_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/stream/field_access.h"
#include "model/stream/object_stream.h"
#include "model/stream/wire_format.h"
#include "model/tile.h"
#include "model/unit.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

#include <set>

using namespace StaticClass;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

/// A stream put together by hand, whose root is object 1.
class RawStream {
public:
    RawStream() { Put(WireRecord::Header, 1, -1, 1, 0); }

    // Values go out in argument order as their bytes in memory, so the C++ type of an argument
    // sets its width in the stream: passing a wider integer would shift all that follows.
    template <class... T> RawStream& Put(T... p_values)
    {
        (Append(p_values), ...);
        return *this;
    }

    /// Its members are declared as objects, so each value brings its own record.
    RawStream& Instance(int p_id, const char* p_class, std::initializer_list<const char*> p_members)
    {
        Put(WireRecord::Class, p_id, p_class, int(p_members.size()));
        for (const char* member : p_members)
            Put(member);
        // The type bytes come after the whole list of names, one for each member. The cast picks
        // the overload of append that repeats a character.
        _bytes.append(qsizetype(p_members.size()), char(WireType::Object));
        return Put(2);
    }

    RawStream& Int(int p_value) { return Put(WireRecord::BoxedPrimitive, Primitive::Int32, p_value); }
    QByteArray End() { return Put(WireRecord::End)._bytes; }

private:
    template <class T> void Append(T p_value)
    {
        _bytes.append(reinterpret_cast<const char*>(&p_value), sizeof p_value);
    }
    // Being no template, this overload wins for a const char*, where the one above would store the
    // bytes of the pointer. The length goes into a single byte, which is enough only for texts
    // shorter than 128 bytes.
    void Append(const char* p_text) { _bytes.append(char(qstrlen(p_text))).append(p_text); }

    QByteArray _bytes;
};

QByteArray ForeignGame()
{
    return Files::Read(FixturePath("foreign_game.sav"));
}

// The parsed graph is a temporary that is gone when this returns, so the record has to stay valid
// without it.
template <class T> std::shared_ptr<T> RoundTrip(const T& p_record)
{
    return ConvertByteArrayToObject(ConvertObjectToByteArray(p_record)).template Root<T>();
}

// Runs both on the game as first read and on the same game after a round trip, so it checks what a
// writer could lose: shared objects, null against empty, and keys that are pointers. A failing
// ASSERT leaves only this function, not the calling test.
void ExpectBorderClash(const GameData& p_game)
{
    const Map& map = *p_game.map;
    EXPECT_EQ(map.ScenarioName, "Border Clash");
    EXPECT_EQ(map.Date, DateTime(1939, 9, 1));
    EXPECT_EQ(map.WeatherChanceTable.at(9), 50);
    ASSERT_EQ(std::pair(map.TilesTable.SizeX(), map.TilesTable.SizeY()), std::pair(6, 4));
    EXPECT_EQ(map.TileAt(4, 2).CityName, "Łódź");
    EXPECT_EQ(map.TileAt(4, 2).DamageModificator, -20);

    const Player& germany = *p_game.listOfPlayers.at(0);
    ASSERT_EQ(germany.ListOfUnits.size(), 4u);
    // Compares pointers: the unit in the side's list must be the very object that stands on the
    // tile.
    EXPECT_EQ(germany.ListOfUnits[0], map.TileAt(1, 1).GroundUnit);
    EXPECT_EQ(germany.ListOfUnits[1], map.TileAt(1, 1).AirUnit);
    EXPECT_EQ(map.listOfVPThatNeedsToBeHeld.ValueOr(map.TilesTable(4, 2)), "Axis");
    EXPECT_TRUE(map.listOfUnitsThatNeedToBeKilled.contains(p_game.listOfPlayers.at(1)->ListOfUnits.at(1)));
    EXPECT_THAT(germany.UnitCategoriesQuantity.ValueOr(UnitCategories::INFANTRY), testing::ElementsAre(1, 2));
    EXPECT_TRUE(germany.PlayersAtWar.IsNull());

    const Unit& infantry = *germany.ListOfUnits[0];
    // A null text and an empty one must stay apart, just as the null PlayersAtWar above differs
    // from the Waypoints list, which exists.
    EXPECT_TRUE(infantry.CustomName.isNull());
    EXPECT_TRUE(infantry.ForcedCustomName.isEmpty() && !infantry.ForcedCustomName.isNull());
    EXPECT_FALSE(infantry.Waypoints.IsNull());
    EXPECT_FALSE(infantry.HPmodifierOnScenarioStart);

    const Unit& tank = *germany.ListOfUnits[2];
    EXPECT_EQ(tank.Hero->Name, "Hans Weber");
    EXPECT_EQ(tank.HPmodifierOnScenarioStart, 75);
    EXPECT_EQ(tank.FacingRotation, FacingRotations::EAST);
}

// Tells whether a record type can contain itself, directly or through others. A type without a
// record is followed through its key and element, and a null type ends the branch. p_above is
// passed by value, so each branch knows only the records on its own way down, and two members of
// one type side by side do not count as a loop.
bool LeadsBackTo(const StreamType* p_type, std::set<const RecordType*> p_above)
{
    if (!p_type)
        return false;
    if (!p_type->record)
        return LeadsBackTo(p_type->key, p_above) || LeadsBackTo(p_type->element, p_above);
    // The insertion fails when the record is already above, which is the loop being looked for. It
    // also ends the recursion, since no way down can repeat a record.
    return !p_above.insert(&p_type->record()).second ||
           std::ranges::any_of(p_type->record().members,
                               [&](auto& p_member) { return LeadsBackTo(p_member.type, p_above); });
}

} // namespace

TEST(ObjectStream, ReadsAnotherWritersGameAndWritesItBack)
{
    const auto game = ObjectGraph(ForeignGame()).Root<GameData>();
    ExpectBorderClash(*game);

    const auto again = RoundTrip(*game);
    ExpectBorderClash(*again);
    EXPECT_EQ(FirstDifference(*game, *again), "");
    again->map->TileAt(1, 1).AirUnit->CurrHP -= 1;
    // Shows that the comparison does notice a change. The path gives the tile's flat index, x *
    // SizeY + y, which for (1, 1) on the 6 by 4 map is 1 * 4 + 1 = 5.
    EXPECT_EQ(FirstDifference(*game, *again), "map.TilesTable[5].AirUnit.CurrHP");
}

TEST(ObjectStream, KeepsNestedArraysLongTextsAndSettings)
{
    Player player;
    // This letter takes two bytes in UTF-8, so the text is 40,000 bytes long and its length needs
    // more than one byte.
    player.Name = QString(20'000, u'ж');
    // Makes the list exist while still empty, which has to come back as something other than null.
    player.PlayersAtWar.Create();
    player.ListOfUnits = {std::make_shared<Unit>(), nullptr};
    player.ListOfUnits[0]->Waypoints.push_back({3, -4});
    player.LineDatas = {std::make_shared<LineData>()};
    player.LineDatas[0]->Color = {1, 2, 255};
    player.LineDatas[0]->Points = {Grid<float>(1, 2, 0.5f), Grid<float>(1, 2, -7.f)};
    EXPECT_EQ(FirstDifference(player, *RoundTrip(player)), "");

    PlayerSettings settings;
    *FindField<KeyCode>(settings, FieldsOfType<KeyCode, PlayerSettings>().at(0)) = KeyCode::Space;
    EXPECT_EQ(FirstDifference(settings, *RoundTrip(settings)), "");
}

// Thousands of records share each text that they read, and the text counts its holders exactly: once the stream and
// all records but one are gone, the last holds it alone.
TEST(ObjectStream, ManyRecordsShareTheirTextsAndCountThem)
{
    GameData game;
    game.map = std::make_shared<Map>(60, 50);
    for (auto& tile : game.map->TilesTable) {
        tile = std::make_shared<Tile>();
        // Each tile gets texts of its own before writing, so any sharing found afterwards is the
        // reader's work.
        tile->OwnerName = QString("Fra") + "nce";
        tile->Name = QString(tile->OwnerName.size(), u'n');
    }
    std::shared_ptr<GameData> read = ObjectGraph(ObjectToByteArray(game)).Root<GameData>();
    std::shared_ptr<Tile> last = read->map->TilesTable(59, 49);
    // Equal constData pointers mean one common buffer and not merely equal text; the two tiles are
    // at opposite corners of a map of 3,000.
    EXPECT_EQ(read->map->TilesTable(0, 0)->OwnerName.constData(), last->OwnerName.constData());
    EXPECT_EQ(last->OwnerName, "France");
    EXPECT_EQ(last->Name, "nnnnnn");
    read.reset();
    EXPECT_TRUE(last->OwnerName.isDetached());
    EXPECT_TRUE(last->Name.isDetached());
}

TEST(ObjectStream, WritesTheStandardNames)
{
    const QByteArray bytes = ObjectToByteArray(ObjectGraph(ForeignGame()).Root<GameData>());
    // 0x0D is 13, the length of listOfPlayers, so this entry also pins the length byte and shows
    // that the name is written bare, unlike SizeX.
    for (const char* name : {"<SizeX>k__BackingField", "\x0DlistOfPlayers", "Tile[,]",
                             "System.Collections.Generic.List`1[[Player, Salient]]",
                             "System.Collections.Generic.HashSet`1[[System.Int16, mscorlib]]",
                             "System.Collections.Generic.KeyValuePair`2[[Tile, Salient],[System.String, mscorlib]][]"})
        EXPECT_TRUE(bytes.contains(name)) << name;
}

TEST(ObjectStream, MatchesMembersByNameAndClearsTheMissing)
{
    RawStream stream;
    // Player has no member for "Retired", so its value is skipped. For the other name only the
    // part between the angle brackets counts.
    stream.Instance(1, "Player", {"Retired", "<MoneyAmount>other_suffix"}).Put(WireRecord::String, 2, "x").Int(70);
    const auto player = ObjectGraph(stream.End()).Root<Player>();
    EXPECT_EQ(player->MoneyAmount, 70);
    EXPECT_NE(Player().IncomeModifier, 0);
    // A member that the stream lacks becomes zero and does not keep the default that the
    // constructor gave it.
    EXPECT_EQ(player->IncomeModifier, 0);
}

TEST(ObjectStream, ArgumentsKeepTheirExactTypesAndIdentity)
{
    Tile tile;
    tile.GroundUnit = std::make_shared<Unit>();
    tile.GroundUnit->ID = 9;
    // One unit in two places must come back as one object, not as two equal ones.
    const std::vector twice{tile.GroundUnit, tile.GroundUnit};
    const ObjectGraph message = ConvertByteArrayToObject(
        ConvertArgumentsToByteArray({&tile, int16_t(-3), QString("Ship"), twice, QByteArray("a\0b", 3),
                                     AsleepStates::SLEEP, std::shared_ptr<Unit>()}));

    EXPECT_EQ(message.ArgumentCount(), 7);
    EXPECT_EQ(message.Argument<std::shared_ptr<Tile>>(0)->GroundUnit->ID, 9);
    EXPECT_EQ(message.Argument<int16_t>(1), -3);
    EXPECT_EQ(message.Argument<QString>(2), "Ship");
    const auto units = message.Argument<std::vector<std::shared_ptr<Unit>>>(3);
    EXPECT_EQ(units.at(0), units.at(1));
    EXPECT_EQ(message.Argument<QByteArray>(4), QByteArray("a\0b", 3));
    EXPECT_EQ(message.Argument<AsleepStates>(5), AsleepStates::SLEEP);

    // Nothing is converted on request: an int16_t is not widened, one enum does not pass for
    // another, a null object is refused, and index 7 is past the last of the seven arguments.
    EXPECT_THROW(message.Argument<std::shared_ptr<Unit>>(0), Error);
    EXPECT_THROW(message.Argument<int32_t>(1), Error);
    EXPECT_THROW(message.Argument<FacingRotations>(5), Error);
    EXPECT_THROW(message.Argument<std::shared_ptr<Unit>>(6), Error);
    EXPECT_THROW(message.Argument<QString>(7), Error);
}

TEST(ObjectStream, RefusesHostileStreams)
{
    using enum WireRecord;
    // Builds 9,999 arrays, each the only element of the one before, which would exhaust the stack
    // of a reader that recursed without a limit.
    RawStream nested;
    for (int id = 1; id < 10'000; ++id)
        nested.Put(ObjectArray, id, 1);
    const auto playerWith = [](const char* p_member) { return RawStream().Instance(1, "Player", {p_member}); };
    const char* list = "System.Collections.Generic.List`1[[Unit]]";
    // Far beyond the number of objects in the stream, to try the lookup where ids are sparse; kFar
    // + 1 still fits an int.
    constexpr int kFar = 2'000'000'000;

    // Each stream is paired with a part of its expected message, so being refused for some other
    // reason still fails. Several streams lie about size: the list claims a _size of 1 over an
    // array of none, the rectangular array asks for 100,000 * 100,000 = 10,000,000,000 values,
    // more than 32 bits can count, and the Int64 array announces 3,200,000 bytes that never come.
    const std::pair<QByteArray, const char*> cases[] = {
        {"Just some text, long enough for a header", "format"},
        {RawStream().Instance(1, "System.Diagnostics.Process", {}).End(), "unknown class"},
        {RawStream().Instance(1, "Hero", {}).End(), "wrong kind"},
        {playerWith("Name").Int(1).End(), "\"Name\" holds the wrong kind"},
        {playerWith("MoneyAmount").Put(Null).End(), "wrong kind"},
        {playerWith("Name").Put(Reference, 5).End(), "does not hold"},
        {playerWith("Name").Put(String, 1, "x").End(), "same number"},
        {playerWith("Name").Put(Reference, 5, String, 5, "x", String, 5, "y").End(), "same number"},
        {playerWith("Name").Put(Reference, -5, String, -5, "x", String, -5, "y").End(), "same number"},
        {playerWith("Name").Put(Reference, kFar, String, kFar, "x", String, kFar, "y").End(), "same number"},
        {playerWith("Name").Put(Reference, -5, String, 5, "x").End(), "does not hold"},
        {playerWith("Name").Put(Reference, kFar + 1, String, kFar, "x").End(), "does not hold"},
        {playerWith("ListOfUnits").Instance(2, list, {"_items", "_size"}).Put(ObjectArray, 3, 0).Int(1).End(),
         "longer than"},
        {RawStream().Put(ClassWithId, 1, 8).End(), "no class"},
        {RawStream().Put(ObjectArray, 1, 50'000'000, NullRun, 50'000'000).End(), "out of range"},
        {RawStream().Put(ObjectArray, 1, 2, NullRun, 3).End(), "out of range"},
        {RawStream().Put(Array, 1, WireArray::Rectangular, 2, 100'000, 100'000, WireType::Object).End(), "more values"},
        {RawStream().Put(PrimitiveArray, 1, 400'000, Primitive::Int64).End(), "ends too early"},
        {nested.End(), "too deeply"},
    };
    for (const auto& entry : cases)
        EXPECT_THAT([&] { ObjectGraph(entry.first).Root<Player>(); }, ThrowsMessage<Error>(HasSubstr(entry.second)));
}

// Objects are numbered one after the other, counting up or, for those written in place, down; but any number will do.
TEST(ObjectStream, FindsObjectsByAnyNumber)
{
    for (const int id : {3, -3, 2'000'000'000, -2'000'000'000}) {
        RawStream stream;
        // The reference comes before the string it names, so it can be resolved only after more of
        // the stream has been read.
        stream.Instance(1, "Player", {"Name"}).Put(WireRecord::Reference, id, WireRecord::String, id, "far");
        EXPECT_EQ(ObjectGraph(stream.End()).Root<Player>()->Name, "far") << id;
    }
}

TEST(ObjectStream, OneArrayNamedManyTimesCannotExhaustMemory)
{
    constexpr int kCount = 20'000;
    RawStream stream;
    stream.Put(WireRecord::ObjectArray, 1, kCount);
    for (int i = 0; i < kCount; ++i)
        stream.Put(WireRecord::Reference, 2);
    stream.Put(WireRecord::StringArray, 2, 400'000, WireRecord::NullRun, 400'000);
    // Parsing succeeds, because the inner array is stored once. Only the conversion to nested
    // arrays would multiply it, to 20,000 * 400,000 = 8,000,000,000 values, so that is where the
    // limit has to act.
    const ObjectGraph graph(stream.End());
    EXPECT_THAT([&] { graph.RootValue<Array<Array<QString>>>(); }, ThrowsMessage<Error>(HasSubstr("more values")));
}

TEST(ObjectStream, DamageAnywhereEndsInAnErrorOrAGame)
{
    const QByteArray whole = ForeignGame();
    // As 89 leaves 1 when divided by 8, successive steps flip bit 0, then 1, then 2 and so on, and
    // each bit position gets its turn.
    for (qsizetype at = 0; at < whole.size(); at += 89) {
        EXPECT_THROW(ObjectGraph(whole.first(at)), Error);
        QByteArray damaged = whole;
        damaged[at] = char(damaged[at] ^ (1 << at % 8));
        // A flipped bit may change no more than a stored value, so a successful read is fine too.
        // An exception of another type is not caught here and fails the test.
        try {
            EXPECT_NE(ObjectGraph(damaged).Root<GameData>(), nullptr);
        } catch (const Error& error) {
            EXPECT_TRUE(error.Message().startsWith("The data is damaged"));
        }
    }
}

// Freeing and comparing recurse, so a record that could hold its own kind would let a file overflow the stack.
TEST(ObjectStream, NoStoredRecordCanFormAChain)
{
    EXPECT_FALSE(LeadsBackTo(&kStreamType<GameData>, {}));
}

TEST(Deflate, IsRawAndBounded)
{
    const QByteArray game = ForeignGame();
    const QByteArray packed = Compress(game);
    EXPECT_EQ(Decompress(packed), game);
    // These bytes do not come from Compress, so the pair cannot pass merely by agreeing with each
    // other.
    EXPECT_EQ(Decompress(QByteArray::fromHex("010200fdff6869")), "hi");
    EXPECT_THROW(Decompress(packed.chopped(9)), Error);
    EXPECT_THROW(Decompress({}), Error);

    // Qt frames its DEFLATE data with a length, a zlib header and a checksum.
    const QByteArray bomb = qCompress(QByteArray(kMaxStreamSize + 1, 0), 1).sliced(6);
    // The six bytes cut off are four of length and two of zlib header. The unpacked data is one
    // byte over kMaxStreamSize, so the limit has to be exact.
    EXPECT_THAT([&] { Decompress(bomb); }, ThrowsMessage<Error>(HasSubstr("too large")));
}
