/*
 * Turns the command line into one of two runs: a game inside this process, or a room whose members
 * are processes of their own. Results go to standard output as one JSON object a line, while
 * violations and errors go to standard error. Run parses the options and chooses; it and its
 * helpers throw Error on bad input, which main prints before it returns a failing exit code.
 */
#include "autoplay/autoplay.h"
#include "autoplay/room_play.h"
#include "editor/generator/map_generator.h"
#include "engine/error.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonDocument>

#include <array>
#include <iostream>

namespace {

// Also the message of the Error for arguments that do not fit. The options --member, --name and
// --dumps are absent because RoomPlay::Run passes them to the processes it starts.
constexpr const char* kUsage =
    "Usage: salient-autoplay (FILE.sav | --generate WxH --players N [--season NAME] [--islands]) --seed S --rounds R\n"
    "                        [--rules NAME=VALUE,...] [--save OUT.sav]\n"
    "       salient-autoplay FILE.sav --seed S --rounds R --room HOST:PORT --members N\n"
    "                        [--cut-member K] [--drop-member K] [--host-leaves ROUND] [--stall-seconds S]\n"
    "                        [--skew-member K] [--stall-member K]\n"
    "  With --drop-member, member K's connection drops in its first turn and never comes back: once the room gives\n"
    "  its seat up, the host plays its side.\n"
    "  In a room, a run stops as stalled when no member has told a turn for S real seconds (180 by default).\n"
    "  --skew-member and --stall-member check the checker. With the first, member K adds one to a side's money\n"
    "  after its first turn, before it tells its digest, and takes it back after: the run must end in a\n"
    "  disagreement that names the field. With the second, member K stops playing as the first turn of the last\n"
    "  round ends, before it tells it: the run must end in a stall that names that turn and member K.";

// An option that was not given has an empty value, which is no number either, so required options
// such as --seed and --rounds need no check of their own.
int ToNumber(const QString& p_text)
{
    bool isNumber = false;
    const int number = p_text.toInt(&isNumber);
    if (!isNumber)
        throw Error(kUsage);
    return number;
}

GeneratorSettings SettingsFor(const QCommandLineParser& p_line)
{
    GeneratorSettings settings;
    const QString size = p_line.value("generate");
    // "80x60" gives 80 and 60. "80" leaves the height empty and "80x60x2" leaves "60x2" for it,
    // and ToNumber refuses both.
    settings.sizeX = ToNumber(size.section(u'x', 0, 0));
    settings.sizeY = ToNumber(size.section(u'x', 1));
    if (p_line.isSet("season")) {
        settings.season = p_line.value("season");
        if (!std::ranges::count(std::array{Seasons::kSummer, Seasons::kWinter, Seasons::kDesert}, settings.season))
            throw Error("The season is Summer, Winter or Desert.");
    }
    settings.islandsOnly = p_line.isSet("islands");
    return settings;
}

// "fogOfWarON=1,difficultyValue=3"
void SetRules(Autoplay& o_game, const QString& p_rules)
{
    // Skipping empty parts lets a missing --rules change nothing and allows a trailing comma.
    // Rules apply from left to right, so the last of two values for one name holds.
    for (const QString& rule : p_rules.split(u',', Qt::SkipEmptyParts)) {
        if (rule.count(u'=') != 1)
            throw Error(kUsage);
        o_game.SetRule(rule.section(u'=', 0, 0).toStdString(), ToNumber(rule.section(u'=', 1)));
    }
}

void Print(const QJsonObject& p_line)
{
    // The compact form has no line breaks, so a line is a whole object, and std::endl flushes it,
    // so that a reader on a pipe gets each round as it ends.
    std::cout << QJsonDocument(p_line).toJson(QJsonDocument::Compact).constData() << std::endl;
}

// N processes, one a member of a room on a real server; this one starts them and compares what they tell.
int PlayInRoom(const QCommandLineParser& p_line, int p_rounds)
{
    // Must come before the file is taken below: with --generate the list of positional arguments
    // is empty.
    if (p_line.isSet("generate"))
        throw Error(kUsage);
    // For the member options -1 means nobody, because 0 is the host's number. For the host's
    // leaving, 0 means that it stays.
    RoomPlay room{.file = p_line.positionalArguments().front(),
                  .seed = ToNumber(p_line.value("seed")),
                  .rounds = p_rounds,
                  .server = p_line.value("room"),
                  .members = ToNumber(p_line.value("members")),
                  .cutMember = p_line.isSet("cut-member") ? ToNumber(p_line.value("cut-member")) : -1,
                  .dropMember = p_line.isSet("drop-member") ? ToNumber(p_line.value("drop-member")) : -1,
                  .hostLeavesInRound = p_line.isSet("host-leaves") ? ToNumber(p_line.value("host-leaves")) : 0,
                  .skewMember = p_line.isSet("skew-member") ? ToNumber(p_line.value("skew-member")) : -1,
                  .stallMember = p_line.isSet("stall-member") ? ToNumber(p_line.value("stall-member")) : -1};
    if (p_line.isSet("stall-seconds"))
        room.stallSeconds = ToNumber(p_line.value("stall-seconds"));
    if (room.members < 2 || room.members > 20)
        throw Error("A room holds 2 to 20 members.");
    // The host cannot be the one to drop for good, since it has to play the lost side. With 3
    // members, --drop-member takes 1 or 2, while --skew-member and --stall-member also take 0.
    if (room.skewMember >= room.members || room.dropMember == 0 || room.dropMember >= room.members ||
        room.stallMember >= room.members || room.stallSeconds <= 0)
        throw Error(kUsage);
    // The processes that Run starts come through here again with --member set and play one seat;
    // without it, this process is the one that starts them.
    if (p_line.isSet("member"))
        return room.PlayMember(ToNumber(p_line.value("member")), p_line.value("name"), p_line.value("dumps"));
    return room.Run();
}

int Run(const QStringList& p_arguments)
{
    QCommandLineParser line;
    for (const char* option :
         {"generate", "players", "season", "seed", "rounds", "rules", "save", "room", "members", "member", "name",
          "dumps", "cut-member", "drop-member", "host-leaves", "skew-member", "stall-member", "stall-seconds"})
        line.addOption(QCommandLineOption(option, {}, "value"));
    line.addOption(QCommandLineOption("islands"));
    // A generated game takes no file and any other run exactly one, so the later calls of front()
    // have an element to return.
    if (!line.parse(p_arguments) || line.positionalArguments().size() != (line.isSet("generate") ? 0 : 1))
        throw Error(kUsage);
    const int rounds = ToNumber(line.value("rounds"));
    // Decided before an Autoplay is built here, because PlayMember builds its own over the same
    // global state.
    if (line.isSet("room"))
        return PlayInRoom(line, rounds);

    Autoplay game(ToNumber(line.value("seed")));
    if (line.isSet("generate"))
        game.Generate(SettingsFor(line), ToNumber(line.value("players")));
    else
        game.Load(line.positionalArguments().front());
    SetRules(game, line.value("rules"));

    Print(game.Start().ToJson());
    const GameReport report = game.Play(rounds, [](const RoundReport& p_round) { Print(p_round.ToJson()); });
    Print(report.ToJson());
    for (const QString& violation : report.violations)
        std::cerr << qPrintable(violation) << '\n';
    // The game is saved even after violations, so the state that broke can be opened. It must
    // happen while the Autoplay lives, as its destructor clears the game.
    if (line.isSet("save"))
        game.Save(line.value("save"));
    return report.violations.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv)
{
    // Must exist before QCoreApplication::arguments() is called, and must outlive the run, which
    // may process events and start processes.
    const QCoreApplication application(argc, argv);
    try {
        return Run(QCoreApplication::arguments());
    } catch (const Error& error) {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
