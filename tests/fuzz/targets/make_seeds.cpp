// Writes the fuzzers' first inputs from real play into FOLDER/game_files, FOLDER/mod_files, FOLDER/messages and
// FOLDER/server_requests.
//   salient-fuzz-seeds FOLDER
#include "content/mod.h"
#include "engine/files.h"
#include "fuzz/doors.h"
#include "model/event.h"
#include "model/game_data.h"
#include "model/hero.h"
#include "model/line_data.h"
#include "model/map.h"
#include "model/notification.h"
#include "model/player.h"
#include "model/rpc_names.h"
#include "model/stream/object_stream.h"
#include "model/tile.h"
#include "model/unit.h"
#include "online/turn_exchange.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {

using StaticClass::ObjectToByteArray;

// The folder that every Put writes below. WriteMessagesAndGame is called back by Doors::RecordTurn
// with the messages alone, so the folder reaches it through this variable, which main must set
// before the first Put.
QString output;

// p_door is one of the folder names in doors.h, which the replay test reads its inputs by. Names
// must differ within a door, since they are the only thing that tells two inputs apart.
void Put(const char* p_door, const QString& p_name, const QByteArray& p_bytes)
{
    const QString folder = output + '/' + p_door;
    Files::MakeFolder(folder);
    Files::Write(folder + '/' + p_name, p_bytes);
}

// Builds a message in the form that Doors::ReceiveMessage takes. Each argument is wrapped under
// its own C++ type, which is why the callers write int16_t(2) or QString("War") and not a bare
// number or literal.
template <class... Arguments> QByteArray Message(QLatin1StringView p_name, const Arguments&... p_arguments)
{
    // The arguments are packed as one block and unpacked again, so the seed holds their plain
    // bytes after the line feed. A fuzzer that changes a byte there changes an argument, where a
    // change in the packed form would mostly spoil the packing.
    return QByteArray(p_name.data(), p_name.size()) + '\n' +
           StaticClass::Decompress(StaticClass::ConvertArgumentsToByteArray({ObjectRef(p_arguments)...}));
}

// Sets only the fields that tell one kind of unit from another here; everything else keeps the
// defaults of Unit.
std::shared_ptr<Unit> Kind(const QString& p_name, int p_maxHP)
{
    auto kind = std::make_shared<Unit>();
    kind->Name = p_name;
    kind->Country = "France";
    kind->MaxHP = p_maxHP;
    return kind;
}

// Writes one small file for each of the six kinds of mod content, so that the fuzzers start from a
// well-formed example of each. The door tries a file as all six kinds, so the file names only help
// a reader.
void WriteModFiles()
{
    CustomUnits units;
    units.ListOfCustomUnits = {Kind("Char B1", 120)};
    Put(Doors::kModFiles, "custom_units", ObjectToByteArray(units));
    CustomTiles tiles;
    tiles.ListOfCustomTiles = {std::make_shared<Tile>()};
    tiles.ListOfCustomTiles[0]->Name = "Steppe";
    tiles.ListOfCustomTiles[0]->Season = "Summer";
    tiles.ListOfCustomTiles[0]->MPCost = 2;
    Put(Doors::kModFiles, "custom_tiles", ObjectToByteArray(tiles));
    CustomCountries countries;
    countries.ListOfCustomCountries = {"Ruritania"};
    Put(Doors::kModFiles, "custom_countries", ObjectToByteArray(countries));
    // This type has two members that differ only in their first letter: the list Units and the
    // keyed units. Both get an entry, so that the seed holds the list as well as the key and value
    // form.
    ModifiedBaseUnits modified;
    modified.Units = {Kind("Tank", 110)};
    modified.units.insert("Gun", Kind("Gun", 60));
    Put(Doors::kModFiles, "modified_base_units", ObjectToByteArray(modified));
    ModifiedBaseTiles hills;
    const auto hill = std::make_shared<Tile>();
    hill->Name = "Hill";
    hill->Season = "Winter";
    hill->MPCost = 4;
    // The key is the tile's name followed by its season: "Hill" and "Winter" give "HillWinter".
    hills.tiles.insert("HillWinter", hill);
    Put(Doors::kModFiles, "modified_base_tiles", ObjectToByteArray(hills));
    ModdedHeroes heroes;
    // Hero is filled by position, so these values must follow the order in which its fields are
    // declared.
    heroes.heroes = {std::make_shared<Hero>(Hero{"Jean", "France", "Ground", 1939, 1945, 2, 1, 0, 1, 1})};
    Put(Doors::kModFiles, "modded_heroes", ObjectToByteArray(heroes));
}

// A played turn, and one message of each kind that the turn did not send.
void WriteMessagesAndGame(const std::vector<QByteArray>& p_sent)
{
    // The number goes up before it is used and is padded to two digits, so the first message
    // becomes turn_01 and sorting by name keeps the order of sending up to turn_99.
    int number = 0;
    for (const QByteArray& message : p_sent)
        Put(Doors::kMessages, QString("turn_%1").arg(++number, 2, 10, QChar('0')), message);

    // This is the game that the host has just played on. RecordTurn calls this function while it
    // is still open, and the references taken below are good only for that long.
    const GameData& game = GameData::GetInstance();
    Put(Doors::kGameFiles, "played_turn.sav", ObjectToByteArray(game));

    // Players and units are taken by position, so the recorded turn, fight included, must leave
    // both sides at least one unit.
    const Player& germany = *game.listOfPlayers.at(0);
    const Player& poland = *game.listOfPlayers.at(1);
    const Unit& tank = *germany.ListOfUnits.at(0);
    const Unit& foe = *poland.ListOfUnits.at(0);
    const auto line = std::make_shared<LineData>();
    line->AddPoint({1, 1});
    line->AddPoint({3, 2});
    const auto event = std::make_shared<Event>(7);
    // Copied into a std::vector, the container that the lists of lines and events below are sent
    // in. Only the pointers are copied; the notifications stay shared with the map.
    const std::vector<std::shared_ptr<Notification>> notifications(game.map->Notifications.begin(),
                                                                   game.map->Notifications.end());
    // The arguments of each message stand in the order and with the widths in which they are sent.
    // In sync_map the game is packed into a byte array of its own first: Message unpacks only the
    // outer arguments, so the inner bytes stay as ConvertObjectToByteArray made them.
    const std::vector<std::pair<const char*, QByteArray>> messages = {
        {"sync_unit", Message(Rpc::kSyncUnit, tank, true)},
        {"attack_unit", Message(Rpc::kAttackUnit, tank, foe)},
        {"add_unit", Message(Rpc::kAddUnit, tank)},
        {"remove_unit", Message(Rpc::kRemoveUnit, tank, germany.Name)},
        {"swap_units", Message(Rpc::kSwapUnits, tank.ID, germany.Name, int16_t(2), int16_t(3), foe.ID, poland.Name,
                               int16_t(2), int16_t(4))},
        {"kill_unit", Message(Rpc::kKillUnit, foe.ID, poland.Name, true, false)},
        {"redeploy_unit", Message(Rpc::kRedeployUnit, tank.ID, germany.Name)},
        {"spawn_unit", Message(Rpc::kSpawnUnit, int16_t(0), int16_t(0), tank)},
        {"embark", Message(Rpc::kEmbarkDisembark, tank.ID, germany.Name, QString(EmbarkKind::kShip))},
        {"show_damage", Message(Rpc::kShowDamage, int16_t(2), int16_t(4), QString("-20"))},
        {"level_up", Message(Rpc::kDisplayLevelUp, int16_t(2), int16_t(3), uint8_t(2))},
        {"play_sound", Message(Rpc::kPlaySound, int16_t(2), int16_t(3), QString("Tank"), QString("Attack"))},
        {"progress", Message(Rpc::kUpdateAIProgressBar, 0.5f)},
        {"relationship", Message(Rpc::kShowRelationshipWindow, germany.Name, poland.Name, QString("War"))},
        {"sync_tile", Message(Rpc::kSyncTile, game.map->TileAt(4, 4), int16_t(4), int16_t(4))},
        {"capture_vp", Message(Rpc::kCaptureVP, int16_t(4), int16_t(4), tank)},
        {"sync_player", Message(Rpc::kSyncPlayer, germany)},
        {"country_change", Message(Rpc::kCountryChange, poland.Name, QString("Italy"))},
        {"line_datas", Message(Rpc::kSyncLineDatas, germany.Name, std::vector{line})},
        {"add_player", Message(Rpc::kAddPlayer, poland, int32_t(1))},
        {"remove_player", Message(Rpc::kRemovePlayer, poland.Name)},
        {"notifications", Message(Rpc::kSyncNotifications, notifications)},
        {"events", Message(Rpc::kSyncEvents, std::vector{event})},
        {"sync_map", Message(Rpc::kSyncMap, StaticClass::ConvertObjectToByteArray(game), false)},
    };
    // These names carry no number, so they cannot clash with the turn_01 and following files in
    // the same folder.
    for (const auto& [name, message] : messages)
        Put(Doors::kMessages, name, message);
}

} // namespace

// A request of each kind, in the order of a game's life, on the games that the server's door holds.
void WriteServerRequests()
{
    // In this content type a body is a row of name=value pairs joined by "&", with "+" for a blank
    // and "%40" for "@": mapSize=60+x+40 is read as "60 x 40".
    const QByteArray form = "application/x-www-form-urlencoded";
    // The door's players sign up with their names for passwords.
    const auto password = [](const char* p_name) { return TurnExchange::Sha256(p_name).toLatin1(); };
    // Held as byte arrays because the bodies below join them to literals with "+", which two plain
    // C strings do not allow.
    const QByteArray turnOfBob = Doors::kGameOnBobsTurn;
    const QByteArray open = Doors::kAlicesOpenGame;
    // An empty caller stands for a request without a signed-in player. The upload declares the
    // boundary "b" in its type, so its body opens with "--b", has an empty line between the part's
    // header and the game's bytes, and closes with "--b--". The file in it is named after the
    // game's id.
    const struct {
        const char* name;
        const char* caller;
        QByteArray type;
        QByteArray body;
    } requests[] = {
        {"register", "", form, "username=dave&password=" + password("dave") + "&email=dave%40example.org&platform=PC"},
        {"login", "", form, "username=alice&password=" + password("alice") + "&platform=Android"},
        {"search", "alice", form, "username=alice"},
        {"search_users", "carol", form, {}},
        {"host", "carol", form, "username=carol&mapSize=60+x+40&mapName=Europe+1939&mapYear=1939&nation=Poland"},
        {"join", "carol", form, "mapID=" + open + "&username=carol&nation=nation+test"},
        {"startturn", "bob", form, "mapID=" + turnOfBob + "&username=bob"},
        {"upload", "bob", "multipart/form-data; boundary=b",
         "--b\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + turnOfBob + ".sav\"\r\n\r\n" +
             Doors::ServerGame(Doors::kGameOnBobsTurn) + "\r\n--b--\r\n"},
        {"endturn", "bob", form, "username=bob&mapID=" + turnOfBob + "&totalTurns=3"},
        {"endgame", "alice", form, "username=AI&mapID=" + turnOfBob + "&totalTurns=3"},
        {"delete_match", "alice", form, "mapID=" + open + "&username=alice"},
        {"password_request", "", form, "username=alice&email=alice%40example.org"},
        {"password_reset", "", form, "username=alice&password=" + password("alice") + "&pin=123456"},
        {"delete", "carol", form, "username=carol&password=" + password("carol") + "&platform=Android"},
    };
    // The name serves twice: the first request is stored as 01_register and asks for the path
    // /register. The body comes last because it alone may hold line feeds, as that of the upload
    // does.
    int number = 0;
    for (const auto& request : requests)
        Put(Doors::kServerRequests, QString("%1_%2").arg(++number, 2, 10, QChar('0')).arg(request.name),
            '/' + QByteArray(request.name) + '\n' + request.caller + '\n' + request.type + '\n' + request.body);
}

// Returns 2 without writing anything unless exactly one argument is given.
int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "salient-fuzz-seeds FOLDER\n");
        return 2;
    }
    // Made absolute at once, so that a relative FOLDER means the one below the directory the
    // program was started in.
    output = QDir(argv[1]).absolutePath();
    WriteModFiles();
    Doors::RecordTurn(WriteMessagesAndGame);
    WriteServerRequests();
    return 0;
}
