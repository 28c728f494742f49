/*
 * Plays a game with the computer on all sides and measures it round by round. The constructor
 * clears the process-wide state and installs fresh content; then a game is loaded or generated,
 * rules may be changed, and Play opens the scene and runs the scheduler until the round number
 * moves on. The game lives in globals such as GameData, TurnState and MapGO, so only one Autoplay
 * may exist at a time. Scheduler failures, failed checks and stuck turns gather in one list, and
 * play ends once it holds anything.
 */
#include "autoplay/autoplay.h"

#include "ai/ai.h"
#include "battlefield/board_events.h"
#include "battlefield/board_scene.h"
#include "battlefield/game_checks.h"
#include "battlefield/map_go.h"
#include "content/official_content.h"
#include "editor/generator/map_generator.h"
#include "engine/error.h"
#include "engine/scenes.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/stream/field_access.h"
#include "model/turn_state.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>

#include <map>

#include <sys/resource.h>

namespace {

constexpr int kGameSceneIndex = 1;
// The board finds its land masses and harbours a moment after it is built.
constexpr double kSetUpSeconds = 0.5;
// The limit for one hand-over between sides, not for a whole round, and on the scheduler's clock
// rather than the real one.
constexpr double kLongestTurnSeconds = 3600;

const auto& Sides()
{
    return GameData::GetInstance().listOfPlayers;
}

// std::invoke takes a member pointer such as &Player::TotalUnitsDestroyed as well as a free
// function such as CountUnits.
int SumOverSides(auto p_count)
{
    int sum = 0;
    for (const auto& side : Sides())
        sum += int(std::invoke(p_count, *side));
    return sum;
}

int CountUnits(const Player& p_side)
{
    return int(std::ranges::count(p_side.ListOfUnits, false, &Unit::IsDead));
}

int CountPurchases(const Player& p_side)
{
    int purchases = 0;
    for (const auto& [kind, count] : p_side.PurchasedUnits)
        purchases += count;
    return purchases;
}

// The sides keep running totals: subtracting them before play and adding them after leaves what was played.
void AddTotals(GameReport& o_report, int p_sign)
{
    // If the sides of a loaded game already have 12 kills, the report starts at -12; with 15 at
    // the end it comes to 3.
    o_report.kills += p_sign * SumOverSides(&Player::TotalUnitsDestroyed);
    o_report.captures += p_sign * SumOverSides(&Player::NumberOfVPEverConquered);
    o_report.purchases += p_sign * SumOverSides(CountPurchases);
}

std::vector<SideReport> ReportSides()
{
    std::vector<SideReport> reports;
    for (const auto& side : Sides())
        reports.push_back({.name = side->Name, .victoryPoints = 0, .units = CountUnits(*side)});
    // A tile counts for the side whose name equals its OwnerName, so a victory point that no side
    // owns counts for none.
    for (const auto& tile : CurrentMap().TilesTable)
        for (SideReport& report : reports)
            report.victoryPoints += tile->IsVictoryPoint && tile->OwnerName == report.name;
    return reports;
}

double PeakMebibytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kibibytes, so this yields mebibytes. It is the peak of the whole
    // process and never falls, not even between games.
    return double(usage.ru_maxrss) / 1024;
}

double Rounded(double p_value)
{
    return std::round(p_value * 1000) / 1000;
}

// Not rules but marks of how the settings were captured.
bool IsCaptureMark(std::string_view p_name)
{
    return p_name == "isBackup" || p_name == "saveLocked";
}

// Looks the name up as a switch first and as a number second. False means that neither exists or
// that the name is a capture mark, and then nothing was written.
bool SetRuleIn(GameSettings& o_rules, std::string_view p_name, int p_value)
{
    if (IsCaptureMark(p_name))
        return false;
    if (bool* isOn = FindField<bool>(o_rules, p_name)) {
        *isOn = p_value != 0;
        return true;
    }
    if (int32_t* value = FindField<int32_t>(o_rules, p_name)) {
        *value = p_value;
        return true;
    }
    return false;
}

void ForgetGame()
{
    Scheduler::Reset();
    TurnState::ResetTurnState();
    MenuState::ResetMenuState();
    GameData::GetInstance() = {};
    PlayerSettings::GetInstance() = {};
    Policies::policies.clear();
    StaticClass::ResetContent();
}

} // namespace

QJsonObject RoundReport::ToJson() const
{
    QJsonArray sideLines;
    for (const SideReport& side : sides)
        sideLines.append(QJsonObject{
            {"name", side.name}, {"vps", side.victoryPoints}, {"units", side.units}, {"attacks", side.attacks}});
    return {{"round", round}, {"units", units}, {"ms", Rounded(ms)}, {"hash", QString(hash)}, {"sides", sideLines}};
}

QJsonObject GameReport::ToJson() const
{
    return {{"rounds", rounds},
            {"over", isOver},
            {"ms_per_unit_turn", Rounded(msPerUnitTurn)},
            {"peak_mib", Rounded(PeakMebibytes())},
            {"hash", QString(hash)},
            {"attacks", attacks},
            {"kills", kills},
            {"captures", captures},
            {"purchases", purchases},
            {"violations", violations.size()},
            {"scenario", scenario},
            {"towns", towns}};
}

// The sandbox is the first member, so it stands before this body touches any settings and goes
// only after the destructor's body has run. The defaults must follow ForgetGame, which blanks
// PlayerSettings.
Autoplay::Autoplay(int64_t p_seed) : _sandbox(p_seed)
{
    ForgetGame();
    PlayerSettings::ResetValuesToDefault();
    PlayerSettings& settings = PlayerSettings::GetInstance();
    settings.Language = GameLanguages::EN;
    settings.FastAI = settings.IsQuickMovement = true;
    settings.IsAISlowMode = false;
    settings.AutosavesAmount = 0;

    // Afresh for every game, because purchasing writes into the catalogue.
    StaticClass::InstallBaseContent();
    Scheduler::SetFailureHandler([this](const char* p_message) { _violations << p_message; });
}

Autoplay::~Autoplay()
{
    ForgetGame();
    // The handler holds this object's pointer, so it must go before _violations does. It goes
    // after ForgetGame, so that failures during the clearing still have a list to land in.
    Scheduler::SetFailureHandler({});
}

void Autoplay::Load(const QString& p_path)
{
    GameData::GetInstance().Load(p_path);
    MenuState::selectedMap = p_path;
    MenuState::isLoadedGame = CurrentMap().timePlayed > 0;
}

void Autoplay::Generate(GeneratorSettings p_settings, int p_sides)
{
    p_settings.sides = MakeGeneratedSides(p_sides);
    // The comparison is signed, so a negative number of sides is refused here as well.
    if (std::ssize(p_settings.sides) != p_sides)
        throw Error(QString("A game cannot be generated for %1 sides.").arg(p_sides));
    DrawCountries(p_settings.sides);
    p_settings.sides.front().playsFirst = true;
    p_settings.everySideAlone = true;
    GenerateGame(p_settings);
}

void Autoplay::SetRule(std::string_view p_name, int p_value)
{
    GameSettings rules;
    PlayerSettings::CaptureGameSettings(rules);
    if (!SetRuleIn(rules, p_name, p_value))
        throw Error(
            QString("There is no rule called %1.").arg(QString::fromUtf8(p_name.data(), qsizetype(p_name.size()))));
    PlayerSettings::ApplyGameSettings(rules);
    GameSettings& locked = GameData::GetInstance().gameSettings;
    // A game that locks its rules carries its own copy, which needs the same change. The lock is
    // read from the current game, so call this after Load or Generate. The name was already found
    // above, so the result needs no check.
    if (locked.saveLocked)
        SetRuleIn(locked, p_name, p_value);
}

GameReport Autoplay::Play(int p_rounds, const std::function<void(const RoundReport&)>& p_onRound)
{
    OpenBattle();
    GameReport report;
    // The connection ends with this object when Play returns, so the lambda cannot be called after
    // the locals it refers to are gone.
    const QObject listener;
    std::map<QString, int> attacksBySide;
    QObject::connect(&BoardEvents::Get(), &BoardEvents::UnitFought, &listener, [&] {
        ++report.attacks;
        if (TurnState::currPlayer)
            ++attacksBySide[TurnState::currPlayer->Name];
    });
    // Taken once the battle is open, so that whatever the set-up adds to the totals is not counted
    // as played.
    AddTotals(report, -1);

    double ms = 0;
    int64_t unitTurns = 0;
    // A failure noted during the set-up keeps the loop from starting, and the report then shows 0
    // rounds.
    while (report.rounds < p_rounds && !MapGO::isOver && _violations.empty()) {
        RoundReport round{.round = ++report.rounds, .units = SumOverSides(CountUnits)};
        attacksBySide.clear();
        QElapsedTimer timer;
        timer.start();
        PlayRound();
        // Read before the checks, the hash and the callback, so that their cost stays out of the
        // measured time.
        round.ms = double(timer.nsecsElapsed()) / 1e6;
        ms += round.ms;
        unitTurns += round.units;

        _violations << FindBrokenInvariants();
        if (const QString difference = FindSaveDifference(); !difference.isEmpty())
            _violations << difference;
        if (p_onRound) {
            round.hash = HashGameState();
            round.sides = ReportSides();
            for (SideReport& side : round.sides)
                side.attacks = attacksBySide[side.name];
            p_onRound(round);
        }
    }

    AddTotals(report, +1);
    report.isOver = MapGO::isOver;
    // Two rounds that begin with 20 and 30 units and take 100 and 150 ms give 250 / 50 = 5 ms. The
    // lower bound of 1 avoids a division by zero when no round was played or no unit was left.
    report.msPerUnitTurn = ms / double(std::max<int64_t>(unitTurns, 1));
    report.hash = HashGameState();
    report.violations = _violations;
    report.scenario = CurrentMap().ScenarioName;
    // Victory points without a city name or without a known owner are left out. If two share a
    // name, the later tile replaces the earlier.
    for (const auto& tile : CurrentMap().TilesTable)
        if (const Player* owner =
                tile->IsVictoryPoint ? GameData::GetInstance().FindPlayerByName(tile->OwnerName) : nullptr;
            owner && !tile->CityName.isEmpty())
            report.towns.insert(tile->CityName, owner->Faction);
    return report;
}

RoundReport Autoplay::Start() const
{
    return {.round = 0, .units = SumOverSides(CountUnits), .ms = 0, .hash = {}, .sides = ReportSides()};
}

void Autoplay::OpenBattle()
{
    for (const auto& side : Sides())
        side->IsComputer = true;
    Scenes::Register(kGameSceneIndex, SceneNames::kGame, [] {
        CreateBoardScene();
        Scenes::Create<AI>();
    });
    Scenes::Load(SceneNames::kGame);
    Scheduler::RunFor(kSetUpSeconds);
    // Without an AI no side would ever move. The failures gathered while the scene was built go
    // into the message, because no report will be returned to carry them.
    if (!AI::instance)
        throw Error("The battle could not be set up: " + _violations.join("; "));
    MapGO::instance->StartScenario();
}

void Autoplay::PlayRound()
{
    for (const int round = CurrentMap().turnCount; CurrentMap().turnCount == round && !MapGO::isOver;) {
        const Player* side = TurnState::currPlayer;
        // A changed side is not enough: the AI must also have stopped. The round number is tested
        // too, because currPlayer would come back the same if one side followed itself.
        const auto hasHandedOn = [&] {
            return !AI::isPlaying &&
                   (TurnState::currPlayer != side || CurrentMap().turnCount != round || MapGO::isOver);
        };
        if (!Scheduler::RunUntil(hasHandedOn, kLongestTurnSeconds)) {
            _violations << "The turn of " + side->Name + " is stuck";
            return;
        }
    }
}

void Autoplay::Save(const QString& p_path) const
{
    // Without time played the file would open as a new scenario.
    CurrentMap().timePlayed += float(MapGO::timeElapsedSinceGameStarted.ElapsedMilliseconds());
    // For "out/b.c.sav" the game is named "b.c", as only the last suffix is cut off.
    GameData::GetInstance().Save(QFileInfo(p_path).completeBaseName(), QFileInfo(p_path).absoluteFilePath());
}
