#include "autoplay/room_play.h"

#include "autoplay/autoplay.h"
#include "autoplay/room_tally.h"
#include "battlefield/board_events.h"
#include "battlefield/game_checks.h"
#include "battlefield/map_go.h"
#include "engine/error.h"
#include "engine/files.h"
#include "engine/random.h"
#include "engine/scenes.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/stream/field_access.h"
#include "model/stream/object_stream.h"
#include "model/turn_state.h"
#include "online/host_panel.h"
#include "online/lobby.h"
#include "online/multiplayer_menu.h"
#include "online/realtime.h"
#include "online/room_connection.h"
#include "online/room_panel.h"
#include "online/room_words.h"
#include "ui/scenes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <iostream>
#include <memory>

namespace {

constexpr char kPassword[] = "self-play";
constexpr double kSetUpSeconds = 0.5;
// Real seconds: the room, the hand-over and a whole game must fit in these.
constexpr double kLongestWait = 120;
constexpr double kLongestGame = 3 * 3600;
// Turns that a member sees in step with the room between two cuts of its connection, and the virtual seconds into
// the next turn at which the cut comes.
constexpr int kShortestCalm = 1;
constexpr int kLongestCalm = 4;
constexpr int kLatestCutSeconds = 20;
// Virtual seconds into its first turn at which a member that is made to drop for good goes.
constexpr double kDropSeconds = 1;

void Print(const QJsonObject& p_line)
{
    std::cout << QJsonDocument(p_line).toJson(QJsonDocument::Compact).constData() << std::endl;
}

// Runs the network and the game until the condition holds; false when the real seconds are over.
bool Until(const std::function<bool()>& p_condition, double p_seconds = kLongestWait)
{
    QElapsedTimer timer;
    timer.start();
    while (!p_condition()) {
        if (timer.elapsed() > qint64(p_seconds * 1000))
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        Scheduler::RunFor(Scheduler::kFrameSeconds);
    }
    return true;
}

void Require(bool p_holds, const QString& p_what)
{
    if (!p_holds)
        throw Error("Self-play in a room: " + p_what);
}

int CountPurchases()
{
    int purchases = 0;
    for (const auto& side : GameData::GetInstance().listOfPlayers)
        for (const auto& [kind, count] : side->PurchasedUnits)
            purchases += count;
    return purchases;
}

// A turn as every member names it: the round and the side.
QString TurnKey()
{
    const auto& sides = GameData::GetInstance().listOfPlayers;
    const auto side = std::ranges::find(sides, TurnState::currPlayer, &std::shared_ptr<Player>::get);
    return QString("r%1s%2").arg(CurrentMap().turnCount).arg(side - sides.begin());
}

void EnterRoom(int p_member, const QString& p_hostName, const QString& p_file)
{
    MultiplayerMenu& menu = *MultiplayerMenu::instance;
    if (p_member == 0) {
        const QString copy = Files::DataPath(kMapsFolder) + "/Self-play.sav";
        Files::MakeFolder(Files::DataPath(kMapsFolder));
        QFile::remove(copy);
        Require(QFile::copy(p_file, copy), "the game file cannot be copied: " + p_file);
        menu.SetFilter("host");
        HostPanel& host = *HostPanel::instance;
        for (int row = 0; row < host.files.Count(); ++row)
            if (host.files[row].path.endsWith("/Self-play.sav"))
                host.MapChoice(row);
        Require(host.isMapLoaded(), "the game does not load");
        LobbyPanel::instance->CreateRoom();
    } else {
        menu.SetFilter(RoomWords::kRealtimeTab);
        const auto row = [&] {
            LobbyPanel& lobby = *LobbyPanel::instance;
            for (int index = 0; index < lobby.rooms.Count(); ++index)
                if (lobby.rooms[index].host == p_hostName)
                    return index;
            return -1;
        };
        Require(Until([&] { return row() >= 0; }), "the host's room is not in the lobby");
        LobbyPanel::instance->JoinRoom(row());
    }
    Require(Until([] { return RoomPanel::instance->isInRoom(); }), "the room was not entered");
}

// Every member takes the side of its number and is ready; the host marks who plays first and starts.
void SetUpAndStart(int p_member, int p_members)
{
    RoomPanel& room = *RoomPanel::instance;
    Require(room.countries().size() > p_members, "the game has fewer sides than the room has members");
    room.SetPlayerCountry(p_member + 1);
    room.SetPlayerIsReady(true);
    if (p_member != 0)
        return;
    const auto isSet = [&] {
        int set = 0;
        for (int row = 0; row < room.members.Count(); ++row)
            set += !room.members[row].isPlaceholder && room.members[row].isReady && room.members[row].country > 0;
        return set == p_members;
    };
    Require(Until(isSet), "the members did not all choose a side");
    const auto& sides = GameData::GetInstance().listOfPlayers;
    const auto first = std::ranges::find(sides, true, &Player::IsPlayingFirst);
    int firstRow = 0;
    for (int row = 0; row < room.members.Count(); ++row)
        if (first != sides.end() && room.members[row].country == first - sides.begin() + 1)
            firstRow = row;
    room.SetPlayerPlayingFirst(firstRow, true);
    Require(Until([&] { return room.canStart(); }), "the start rule does not hold");
    room.StartGame_Button();
}

} // namespace

int RoomPlay::PlayMember(int p_member, const QString& p_name, const QString& p_dumps) const
{
    Autoplay sandbox(seed);
    PlayerSettings& settings = PlayerSettings::GetInstance();
    settings.TurnServer = server;
    PlayerSettings::Save();
    RegisterScenes();
    Scenes::Load(SceneNames::kMainMenu);
    Scheduler::Step();
    MultiplayerMenu::instance->SignUp(p_name, kPassword, p_name + "@example.org", true);
    Require(Until([] { return Realtime::Connection().IsConnected(); }), "no connection to the rooms of " + server);

    RoomConnection& connection = Realtime::Connection();
    const QObject listener;
    const bool leaves = p_member == 0 && hostLeavesInRound > 0;
    // With a member whose connection is cut, the host goes the moment that member is back on its seat, before it has
    // handed its game over, so that the member must get it from the new host. Connected before the battle opens, this
    // is heard before the battle's own hand-over.
    const bool leavesOnReturn = leaves && cutMember > 0;
    bool hasLeft = false;
    QObject::connect(&connection, &Room::MemberEntered, &listener, [&] {
        if (leavesOnReturn && !hasLeft && MapGO::instance && !MapGO::isOver &&
            CurrentMap().turnCount >= hostLeavesInRound) {
            connection.LeaveRoom(false);
            hasLeft = true;
        }
    });

    const QString hostName = p_name.section(u'-', 0, -2) + "-0";
    EnterRoom(p_member, hostName, file);
    SetUpAndStart(p_member, members);
    Require(Until([] { return Scenes::ActiveName() == SceneNames::kGame && MapGO::instance; }),
            "the battle did not open");

    AIState::standsInForHumans = true;
    int drops = 0;
    int attacks = 0;
    SeededRandom calm(int(seed) * 31 + p_member);
    int turnsToCut = calm.Range(kShortestCalm, kLongestCalm + 1);
    double cutAt = 0;
    bool hasSkewed = false;
    bool hasStalled = false;
    const int stallRound = CurrentMap().turnCount + rounds - 1;
    QObject::connect(&BoardEvents::Get(), &BoardEvents::UnitFought, &listener, [&] { ++attacks; });
    // A few seconds into its own first turn, once it has begun to play it.
    double dropAt = -1;
    bool hasDropped = false;
    QObject::connect(&BoardEvents::Get(), &BoardEvents::CurrentPlayerChanged, &listener, [&] {
        if (p_member == dropMember && dropAt < 0 && TurnState::currPlayer &&
            TurnState::currPlayer->Nickname == PlayerSettings::GetInstance().Username)
            dropAt = Scheduler::UnscaledTime() + kDropSeconds;
    });
    QObject::connect(&BoardEvents::Get(), &BoardEvents::TurnEnding, &listener, [&] {
        // From a cut until the host's game has replaced this member's, what it holds is not the room's.
        if (TurnState::isAwaitingHostsGame || !Room::IsInRoom())
            return;
        const QString key = TurnKey();
        if (p_member == stallMember && CurrentMap().turnCount >= stallRound) {
            hasStalled = true;
            return;
        }
        if (turnsToCut > 0 && --turnsToCut == 0)
            cutAt = Scheduler::UnscaledTime() + calm.Range(0, kLatestCutSeconds);
        // Only this turn's digest and dump differ, and the game plays on as the room's.
        Player& side = *TurnState::currPlayer;
        const int skew = p_member == skewMember && !std::exchange(hasSkewed, true) ? 1 : 0;
        side.MoneyAmount += skew;
        if (!p_dumps.isEmpty()) {
            // As the digest sees it, without the time played.
            const float timePlayed = std::exchange(CurrentMap().timePlayed, 0.0f);
            WriteObjectFile(QString("%1/m%2-%3.sav").arg(p_dumps).arg(p_member).arg(key), GameData::GetInstance());
            CurrentMap().timePlayed = timePlayed;
        }
        Print({{"member", p_member},
               {"turn", key},
               {"round", CurrentMap().turnCount},
               {"hash", QString(HashGameState())}});
        side.MoneyAmount -= skew;
    });

    const int purchasesBefore = CountPurchases();
    const int lastRound = CurrentMap().turnCount + rounds - 1;
    const MapGO* battle = nullptr;
    double startAt = 0;
    // A member that could not take the host's game over goes back to the menu, which no run asks for: it fails.
    const auto isBackInMenu = [] { return Scenes::ActiveName() == SceneNames::kMainMenu; };
    const auto isDone = [&] {
        if (hasDropped)
            return true;
        // A member cut as its last turn ended may have sent that end into the lost connection: it keeps its seat and
        // comes back for the host's game, on which it ends that turn again, before it is done.
        if (TurnState::isAwaitingHostsGame && !isBackInMenu())
            return false;
        const bool isOver = MapGO::instance && MapGO::isOver;
        hasLeft = hasLeft || isBackInMenu() ||
                  (leaves && !leavesOnReturn && !isOver && CurrentMap().turnCount >= hostLeavesInRound);
        // Back in the menu, there is no map to ask.
        return hasLeft || isOver || CurrentMap().turnCount > lastRound;
    };
    const auto step = [&] {
        // Connected, and the game stands still until the run ends this process.
        while (hasStalled)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // A new battle after a cut is the host's game, handed over afresh.
        if (MapGO::instance != battle) {
            battle = MapGO::instance;
            startAt = Scheduler::UnscaledTime() + kSetUpSeconds;
        }
        if (battle && Scheduler::UnscaledTime() >= startAt && !battle->HasStarted())
            MapGO::instance->StartScenario();
        if (dropAt >= 0 && !hasLeft && Scheduler::UnscaledTime() >= dropAt) {
            // Gone as a lost network goes: the server keeps the seat, and nothing here tries again.
            connection.Cut();
            connection.Disconnect();
            hasLeft = hasDropped = true;
            ++drops;
        }
        if (p_member == cutMember && turnsToCut == 0 && Scheduler::UnscaledTime() >= cutAt && Room::IsInRoom() &&
            !TurnState::isAwaitingHostsGame) {
            connection.Cut();
            ++drops;
            turnsToCut = calm.Range(kShortestCalm, kLongestCalm + 1);
        }
        return isDone();
    };
    Require(Until(step, kLongestGame), "the game did not end in time");
    if (!hasLeft) {
        // The others may still need this member's last turn; the game itself stands still.
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // For good, so that a member who is behind, and waits for no seat, plays on alone.
    connection.LeaveRoom(false);
    connection.Disconnect();
    Print({{"member", p_member},
           {"done", true},
           {"left", hasLeft},
           {"menu", isBackInMenu()},
           {"drops", drops},
           {"attacks", attacks},
           {"purchases", CountPurchases() - purchasesBefore}});
    return EXIT_SUCCESS;
}

int RoomPlay::Run() const
{
    struct Member {
        std::unique_ptr<QProcess> process;
        QByteArray pending;
        QJsonObject last;
    };
    const QString base = QString("selfplay%1").arg(QCoreApplication::applicationPid());
    QTemporaryDir dumps;
    dumps.setAutoRemove(!qEnvironmentVariableIsSet("SALIENT_KEEP_DUMPS"));
    std::vector<Member> processes(static_cast<size_t>(members));
    RoomTally tally(members);
    QElapsedTimer silence;
    silence.start();
    const auto printRounds = [&](bool p_isEnd) {
        for (const QJsonObject& round : tally.TakeRounds(p_isEnd))
            Print(round);
    };
    const auto hear = [&](int p_member, const QJsonObject& p_line) {
        silence.start();
        if (p_line.value("done").toBool()) {
            processes[size_t(p_member)].last = p_line;
            tally.SetDone(p_member);
        } else {
            tally.HearTurn(p_member, p_line);
        }
        printRounds(false);
    };
    for (int k = 0; k < members; ++k) {
        Member& member = processes[size_t(k)];
        member.process = std::make_unique<QProcess>();
        member.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(member.process.get(), &QProcess::readyReadStandardOutput, [&, k] {
            Member& reader = processes[size_t(k)];
            reader.pending += reader.process->readAllStandardOutput();
            for (qsizetype end; (end = reader.pending.indexOf('\n')) >= 0; reader.pending.remove(0, end + 1)) {
                const QJsonDocument line = QJsonDocument::fromJson(reader.pending.left(end));
                if (line.isObject())
                    hear(k, line.object());
            }
        });
        QObject::connect(member.process.get(), &QProcess::finished, [&, k] {
            tally.SetDone(k);
            printRounds(false);
        });
        QStringList arguments{QFileInfo(file).absoluteFilePath(),
                              "--seed",
                              QString::number(seed),
                              "--rounds",
                              QString::number(rounds),
                              "--room",
                              server,
                              "--members",
                              QString::number(members),
                              "--member",
                              QString::number(k),
                              "--name",
                              QString("%1-%2").arg(base).arg(k),
                              "--dumps",
                              dumps.path()};
        if (cutMember >= 0)
            arguments << "--cut-member" << QString::number(cutMember);
        if (dropMember >= 0)
            arguments << "--drop-member" << QString::number(dropMember);
        if (hostLeavesInRound > 0)
            arguments << "--host-leaves" << QString::number(hostLeavesInRound);
        if (skewMember >= 0)
            arguments << "--skew-member" << QString::number(skewMember);
        if (stallMember >= 0)
            arguments << "--stall-member" << QString::number(stallMember);
        member.process->start(QCoreApplication::applicationFilePath(), arguments);
        // The host's room must be there before the others look for it.
        if (k == 0)
            Until([] { return false; }, 1);
    }
    const auto isOver = [](const Member& p_member) { return p_member.process->state() == QProcess::NotRunning; };
    // One that fails leaves the others waiting for it.
    const auto areAllDone = [&] {
        return std::ranges::all_of(processes, isOver) || std::ranges::any_of(processes, [&](const Member& p_member) {
                   return isOver(p_member) && p_member.process->exitCode() != 0;
               });
    };
    const auto hasStalled = [&] { return silence.elapsed() > qint64(stallSeconds * 1000); };
    Until([&] { return areAllDone() || hasStalled(); }, kLongestGame + kLongestWait);
    // Where the room stood, before the members that stood with it are ended.
    const QJsonObject stall = hasStalled() ? tally.Stall() : QJsonObject();
    for (Member& member : processes) {
        member.process->disconnect();
        if (member.process->state() != QProcess::NotRunning) {
            member.process->kill();
            member.process->waitForFinished();
        }
    }

    QString firstDifference;
    for (const RoomTally::Turn& turn : tally.Turns()) {
        if (!turn.IsDisagreed())
            continue;
        const auto& [one, oneHash] = *turn.hashes.begin();
        const auto other =
            std::ranges::find_if(turn.hashes, [&](const auto& p_entry) { return p_entry.second != oneHash; });
        QString difference;
        try {
            const auto read = [&](int p_member) {
                return ReadObjectFile(QString("%1/m%2-%3.sav").arg(dumps.path()).arg(p_member).arg(turn.key))
                    .Root<GameData>();
            };
            const QString field = FirstDifference(*read(one), *read(other->first));
            difference = QString("%1: members %2 and %3 differ at %4")
                             .arg(turn.key)
                             .arg(one)
                             .arg(other->first)
                             .arg(field.isEmpty() ? QString("a field the digest sees") : field);
        } catch (const Error& p_error) {
            difference = turn.key + ": " + p_error.Message();
        }
        std::cerr << qPrintable(difference) << '\n';
        if (firstDifference.isEmpty())
            firstDifference = difference;
        if (!qEnvironmentVariableIsSet("SALIENT_ALL_DIFFERENCES"))
            break;
    }
    printRounds(true);

    int drops = 0, finished = 0, attacks = 0, purchases = 0;
    for (const Member& member : processes) {
        drops += member.last.value("drops").toInt();
        finished += member.last.value("done").toBool() && !member.last.value("menu").toBool() &&
                    member.process->exitCode() == 0;
        attacks = std::max(attacks, member.last.value("attacks").toInt());
        purchases = std::max(purchases, member.last.value("purchases").toInt());
    }
    const int disagreements = tally.CountDisagreements();
    QJsonObject totals{{"members", members},
                       {"rounds", tally.CountRounds()},
                       {"turns", int(tally.Turns().size())},
                       {"disagreements", disagreements},
                       {"drops", drops},
                       {"finished", finished},
                       {"attacks", attacks},
                       {"purchases", purchases}};
    if (!firstDifference.isEmpty())
        totals["first_difference"] = firstDifference;
    if (!stall.isEmpty())
        totals["stalled"] = stall;
    Print(totals);
    return disagreements == 0 && stall.isEmpty() && finished == members && !tally.Turns().empty() ? EXIT_SUCCESS
                                                                                                  : EXIT_FAILURE;
}
