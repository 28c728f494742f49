#include "fuzz/doors.h"

#include "battlefield/combat_fixture.h"
#include "content/mod.h"
#include "content/mod_loader.h"
#include "content/official_content.h"
#include "engine/error.h"
#include "engine/files.h"
#include "engine/scenes.h"
#include "model/menu_state.h"
#include "model/model_events.h"
#include "model/stream/object_stream.h"
#include "model/tile.h"
#include "support/recording_room.h"

namespace {

// Longer than a board's set-up, a fight with its answering fire, or a walk across a small map.
constexpr double kCalmSeconds = 4;

// A gtest fixture used outside a test: it gives the same clean start, and none of its checks.
template <class Fixture> class Door : public Fixture {
public:
    Door()
    {
        Scheduler::SetFailureHandler(
            [this](const char* p_message) { faults << QString("Unhandled failure: %1").arg(p_message); });
        Scenes::Register(0, SceneNames::kMainMenu, [] {});
    }

    void TestBody() override {}

    // Lets what the input set going run its course. Values out of the usual range, which a file or a peer may give
    // and the rules guard against where they use them, are no fault here, and nor is a message that is one step of
    // several (a unit that leaves the board is first marked as in reserve): only a failure counts, as a crash does.
    QStringList Conclude()
    {
        Scheduler::RunFor(kCalmSeconds);
        return faults;
    }

    QStringList faults;
};

class GameFileDoor : public Door<BattleTest> {
public:
    QStringList Open(const QByteArray& p_stream)
    {
        const QString path = Files::DataPath("opened.sav");
        Files::MakeFolder(Files::DataFolder());
        Files::Write(path, p_stream);
        std::shared_ptr<GameData> game;
        try {
            game = GameData::Read(path);
        } catch (const Error&) {
            return {};
        }
        GameData::GetInstance().Install(*game);
        MenuState::selectedMap = path;
        MenuState::isLoadedGame = true;
        OpenBattle();
        if (!MapGO::instance)
            return faults.isEmpty() ? QStringList{"A game that was let in has no board"} : faults;
        MapGO::instance->StartScenario();
        return Conclude();
    }
};

class ModFileDoor : public Door<ModelTest> {
public:
    template <class T> static void Put(const QString& p_modFolder, const QByteArray& p_stream)
    {
        Files::WriteIfChanged(T::StandardPath(p_modFolder), p_stream);
    }

    QStringList Load(const QByteArray& p_stream)
    {
        ModelTest::WritePristineContent();

        const QString mod = Files::DataPath(QString(ModFolders::kRoot) + "/Opened");
        Put<CustomUnits>(mod, p_stream);
        Put<CustomTiles>(mod, p_stream);
        Put<CustomCountries>(mod, p_stream);
        Put<ModifiedBaseUnits>(mod, p_stream);
        Put<ModifiedBaseTiles>(mod, p_stream);
        Put<ModdedHeroes>(mod, p_stream);

        bool isLoaded = false;
        QObject listener;
        QObject::connect(&ModelEvents::Get(), &ModelEvents::ModsLoaded, &listener, [&] { isLoaded = true; });
        PlayerSettings::GetInstance().ListOfMods = std::vector<QString>{"Opened"};
        StaticClass::LoadAllMods();
        if (!Scheduler::RunUntil([&] { return isLoaded; }, 60))
            faults << "The mod never finishes loading";
        return faults;
    }
};

// The host, who also plays Germany, which is on turn; this member plays Poland.
const RoomMember kHost{1, "host", "Nazi Germany", true};
const RoomMember kPole{2, "piotr", "Poland"};

class MessageDoor : public Door<CombatTest> {
public:
    // As the host itself, this member plays Germany instead.
    explicit MessageDoor(bool p_isHost = false)
    {
        room.isHost = p_isHost;
        room.members = {kHost, kPole};
        germany->Nickname = kHost.nickname;
        poland->Nickname = kPole.nickname;
        rules.Username = p_isHost ? kHost.nickname : kPole.nickname;
        tank = &AddTank(*germany, 2, 2);
        AddUnit(*germany, 3, 3);
        AddPlane(*germany, 5, 5, UnitFilter::kFighter);
        infantry = &AddUnit(*poland, 2, 4);
        AddTank(*poland, 6, 6);
        GiveVP(*poland, 4, 4);
        GameData::GetInstance().GenerateGameSettings(true);
        StartBattle();
        room.sent.clear();
    }

    QStringList Receive(const QByteArray& p_message)
    {
        const qsizetype end = p_message.indexOf('\n');
        const QString name = QString::fromUtf8(p_message.left(end));
        const QByteArray arguments = end < 0 ? QByteArray() : p_message.mid(end + 1);
        emit room.MessageReceived(name, StaticClass::Compress(arguments), kHost);
        return Conclude();
    }

    std::vector<QByteArray> PlayTurn()
    {
        Click(2, 2);
        Click(2, 3);
        Fight(*tank, *infantry);
        Click(3, 3);
        Click(4, 3);
        EndTurn();
        std::vector<QByteArray> messages;
        for (const RecordingRoom::Message& message : room.sent)
            messages.push_back(message.name.toUtf8() + '\n' + StaticClass::Decompress(message.payload));
        return messages;
    }

    RecordingRoom room;
    Unit* tank = nullptr;
    Unit* infantry = nullptr;
};

} // namespace

QStringList Doors::OpenGameFile(const QByteArray& p_stream)
{
    return GameFileDoor().Open(p_stream);
}

QStringList Doors::LoadModFile(const QByteArray& p_stream)
{
    return ModFileDoor().Load(p_stream);
}

QStringList Doors::ReceiveMessage(const QByteArray& p_message)
{
    return MessageDoor().Receive(p_message);
}

void Doors::RecordTurn(const std::function<void(const std::vector<QByteArray>&)>& p_whileOpen)
{
    MessageDoor door(true);
    p_whileOpen(door.PlayTurn());
}
