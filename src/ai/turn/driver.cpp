#include "ai/ai.h"
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "engine/curve.h"
#include "engine/random.h"
#include "localisation/localization_manager.h"
#include "model/display_texts.h"
#include "model/game_data.h"
#include "model/helpers.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/room.h"
#include "turns/turns.h"

namespace {

// From the hexes of the map to the purchases a turn on the easiest level.
const Curve kPurchaseCurve{{0, 3}, {1000, 4}, {2500, 6}, {10000, 10}, {60000, 16}};

constexpr const char* kScenariosWithLandingControl[] = {
    "Europe", "Winter War", "Continuation War", "Eastern Front", "Berlin", "Poland", "world", "World", "WORLD"};

bool HasLandingControl(const QString& p_scenario)
{
    return std::ranges::any_of(kScenariosWithLandingControl,
                               [&](const char* p_word) { return p_scenario.contains(QLatin1StringView(p_word)); });
}

} // namespace

void AI::OnCreate()
{
    instance = this;
    isPlaying = false;

    const BoardEvents* board = &BoardEvents::Get();
    connect(board, &BoardEvents::AIProgressReceived, this, &AI::SetProgress);
    connect(board, &BoardEvents::AITurnEndReceived, this, [this] { ShowPanel(false); });
    // A turn starts in a frame, and the window may be asleep.
    connect(board, &BoardEvents::CurrentPlayerChanged, this, &Scheduler::RequestFrame);
    connect(board, &BoardEvents::ScenarioStarted, this, &Scheduler::RequestFrame);
}

void AI::OnBegin()
{
    AIWaitInstructions.clear();

    const PlayerSettings& settings = PlayerSettings::GetInstance();
    _isRealTimeMultiplayer = StaticClass::IsRealtimeMultiplayer();
    _upkeepSettingON = settings.Upkeep;
    _manpowerSettingON = settings.Manpower;
    _productionTakesTimeON = settings.ProductionTakesTime;
    _isHistoricalFocusON = settings.ISHistoricalFocus;
    _fastAI = settings.FastAI;
    _fastAI_AlliesOnly = settings.FastAllies;
    _difficultyLevel = settings.DifficultyLevel;

    const Map& map = CurrentMap();
    _mapSizeX = map.SizeX;
    _mapSizeY = map.SizeY;
    _totalMapSize = _mapSizeX * _mapSizeY;
    _isCampaign = map.IsCampaign;
    _isEuropeScenario = map.ScenarioName.contains(u"europe", Qt::CaseInsensitive);
    _isWorldScenario = map.ScenarioName.contains(u"world", Qt::CaseInsensitive);
    _isPacificScenario = map.ScenarioName.contains(u"pacific", Qt::CaseInsensitive);
    _isOfficialMapWithLandingControl = _isHistoricalFocusON && HasLandingControl(map.ScenarioName);
    _maxUnitPurchaseAmount = Truncate(kPurchaseCurve.Evaluate(float(_totalMapSize)) * float(_difficultyLevel));
}

void AI::OnRemove()
{
    instance = nullptr;
    _isTakingTurn = false;
    startTurn = isPlaying = needToRefreshEnemyVPs = supplyDepotNeeded = false;
    AIWaitInstructions.clear();
}

bool AI::StandsInForCurrentHuman()
{
    const Player& side = *Turns::currPlayer;
    if (side.IsComputer || !MapGO::instance || !MapGO::instance->HasStarted() || !Room::IsInRoom())
        return false;
    // The local member's own turns are its player's, but in self-play.
    if (Turns::IsLocalMembersTurn())
        return standsInForHumans;
    return Turns::IsHostsToPlayForAMember();
}

void AI::OnLateFrame()
{
    if (MapGO::isOver || !Turns::currPlayer)
        return;
    const bool isStandIn = !Turns::currPlayer->IsComputer;
    const std::pair<int, const Player*> turn{CurrentMap().turnCount, Turns::currPlayer};
    // A human side's turn is taken up once, and only while nobody else may play it.
    const bool mayStart = !isStandIn || (StandsInForCurrentHuman() && !isPlaying && turn != _standInTurn);
    if (isStandIn && mayStart)
        startTurn = true;
    // A host cut off plays on alone; made the host again, it is asked to take up the turn that it is still playing.
    if (startTurn && _isTakingTurn)
        startTurn = false;
    if (mayStart && startTurn && Scheduler::FrameCount() != _frameOfHandOver) {
        // Taken only once it begins: a turn handed on in this frame, as from a side stood in for, waits for the next.
        if (isStandIn)
            _standInTurn = turn;
        StartTurn();
    }
    // Also while it plays a human side: a turn that waits for the camera would wait for ever.
    ServeSpeedKey();
    FollowUnitWithCamera();
}

void AI::StartTurn()
{
    startTurn = false;
    isPlaying = true;
    _orderAtStart = Turns::currPlayer->ListOfUnits;
    Random::SeedFromClock();
    LoadContext();

    _panel.label = StaticClass::GetLocalizedCountry(_currPlayerCountry).remove(u'.') +
                   LocalizationManager::Translate("txt-AI playing");
    ShowPanel(true);
    emit AIEvents::Get().SidePanelsHidden();
    RefreshCameraFollowAuthorization();

    // The other members of a room only watch.
    if (_isRealTimeMultiplayer && !StaticClass::IsMasterClient() && Turns::currPlayer->IsComputer)
        return;
    SetProgress(0);
    _isTakingTurn = true;
    CR_TakeTurn();
    if (_isRealTimeMultiplayer && !_barMirror.IsRunning())
        _barMirror = CR_SyncAIPlayingBar();
}

void AI::LoadContext()
{
    supplyDepotNeeded = _engineersNeeded = needToRefreshEnemyVPs = false;

    const Player& side = *Turns::currPlayer;
    _currPlayerCountry = side.Country;
    _currentTurnCount = CurrentMap().turnCount;
    _currDate = CurrentMap().Date;
    _currYear = _currDate.Year();
    _isAllyPlaying = side.isAlliedWithHumanPlayer;
    _isMinorPlaying = Countries::IsMinor(side.Country);
    _isNavalPower = Countries::IsNavalPower(side.Country);
    _isNavalMinorPlaying = Countries::IsNavalMinor(side.Country);
    _canPerformLandings = MayLand();
    _hasCarefulPlanning = side.HasActivePolicy(Policies::Careful_planning);
}

// Whatever fails on the way, the turn is handed on: a stuck computer would end the game.
Routine AI::CR_TakeTurn()
{
    using Step = void (AI::*)();
    static constexpr Step kOpening[] = {
        &AI::TransferVPs,          &AI::CountOurUnits, &AI::CountEnemyUnits, &AI::CalculateIncomeForAllPlayers,
        &AI::GetListOfEnemyVPs,    &AI::DeployUnits,   &AI::CheckWinningWar, &AI::GoToWar,
        &AI::UpgradeDowngradeUnits};
    static constexpr Step kClosing[] = {&AI::SpendMoney, &AI::PickPolicies, &AI::ResearchTechnologies};

    co_await CR_RunSteps(kOpening);
    co_await CR_PlayAllUnits();
    co_await CR_RunSteps(kClosing);

    MapGO::selectedUnitGO = nullptr;
    SetProgress(1);
    co_await CR_HoldWhilePaused();
    _awaiting = Awaiting::Frame;
    do
        co_await NextFrame{};
    while (ActionUnderWay::Any());
    _awaiting = Awaiting::Nothing;
    HandTurnOn();
}

Routine AI::CR_RunSteps(std::span<void (AI::*const)()> p_steps)
{
    for (const auto step : p_steps) {
        if (Scheduler::IsFrameOverdue()) {
            _awaiting = Awaiting::Frame;
            co_await NextFrame{};
            _awaiting = Awaiting::Nothing;
        }
        Scheduler::RunGuarded([&] { (this->*step)(); });
    }
}

// The others in a room have the side's units in the order it began the turn with, and new ones after them in the
// order they came: so has the side again, however the turn has played them.
void AI::RestoreOrderOfUnits()
{
    Units& units = Turns::currPlayer->ListOfUnits;
    const auto isIn = [](const Units& p_list, const std::shared_ptr<Unit>& p_unit) {
        return std::ranges::find(p_list, p_unit) != p_list.end();
    };
    Units ordered;
    for (const auto& unit : _orderAtStart)
        if (isIn(units, unit))
            ordered.push_back(unit);
    for (const auto& unit : units)
        if (!isIn(_orderAtStart, unit))
            ordered.push_back(unit);
    units = std::move(ordered);
    _orderAtStart.clear();
}

void AI::SpendMoney()
{
    if (Turns::currPlayer->MoneyAmount <= 0)
        return;
    BuyReinforcements();
    TryToInviteANeutralToJoinFaction();
    SendMoneyToAllies();
}

void AI::HandTurnOn()
{
    isPlaying = _isTakingTurn = false;
    if (Turns::playerNeedsToRedeployItsUnitsNow == Turns::currPlayer)
        Turns::playerNeedsToRedeployItsUnitsNow = nullptr;
    if (_isRealTimeMultiplayer)
        RestoreOrderOfUnits();
    Turns::instance->NextTurn(true);
    _frameOfHandOver = Scheduler::FrameCount();
    Scheduler::RequestFrame();

    const Player& next = *Turns::currPlayer;
    if (!next.IsComputer) {
        ShowPanel(false);
        InterfaceState::isUIOpen = false;
    }
    if (_isRealTimeMultiplayer && next.Nickname != PlayerSettings::GetInstance().Username)
        emit AIEvents::Get().SidePanelsHidden();
    else
        emit AIEvents::Get().SidePanelsShown(!_isRealTimeMultiplayer);
}
