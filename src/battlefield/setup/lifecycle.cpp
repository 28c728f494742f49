/*
 * Takes a board from creation to removal. OnCreate wipes static state that outlives a board, then
 * builds either the editor's board or a battle. OnBegin, which relies on the current side being
 * chosen by then, fills in manpower and queues the slower jobs. StartScenario lets play begin,
 * once per board. OnRemove cuts the links from the tiles to the board and the sides, and wipes the
 * static state again.
 */
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "content/databases.h"
#include "engine/error.h"
#include "engine/files.h"
#include "localisation/localization_manager.h"
#include "model/game_data.h"
#include "model/helpers.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/shares.h"
#include "model/terrain_setup.h"
#include "turns/turns.h"

#include <QFileInfo>

namespace {

constexpr float kAreasDelay = 0.1f;
constexpr float kHarboursDelay = 0.2f;
constexpr float kFacingDelay = 0.3f;
constexpr float kPoliticalMapDelay = 0.4f;

// Pairs a flag of the map with the rule it turns off, through pointers to members, so a new switch
// is one more row in the table below.
struct ScenarioSwitch {
    bool Map::*disables;
    bool PlayerSettings::*rule;
    const char* message;
};

constexpr ScenarioSwitch kScenarioSwitches[] = {
    {&Map::DisableManpower, &PlayerSettings::Manpower, "info-scenario disable manpower"},
    {&Map::DisableResearch, &PlayerSettings::TechTree, "info-scenario disable research"},
    {&Map::DisableUpkeep, &PlayerSettings::Upkeep, "info-scenario disable upkeep"},
};

void ForgetBoard()
{
    for (auto* list : {&MapGO::listOfAllVps, &MapGO::listOfCurrentPlayerVPs, &MapGO::listOfAllBridgesOnTheMap,
                       &MapGO::listOfTargetedUnit, &MapGO::listOfPotentialTilesAboveTheMap, &MapGO::radiusTiles,
                       &MapGO::unitMovePath, &MapGO::shownSupplyLine})
        list->clear();
    for (auto* set : {&MapGO::listOfSpawnableTiles, &MapGO::radarDetections, &MapGO::sonarDetections,
                      &MapGO::radarMarkers, &MapGO::sonarMarkers})
        set->clear();
    MapGO::listOfAllGeneralsOnTheMap.clear();
    MapGO::selectedUnitGO = nullptr;
    MapGO::onSaveLoadedHumanPlayer = nullptr;
    MapGO::numberOfMajorVP = MapGO::numberOfCapturedMajorVPByFaction = 0;
    MapGO::isOver = MapGO::IsAIOnly = MapGO::isOverlayForDeployment = false;
    MapGO::areUnitsShown = true;

    DeploymentState::selectedUnit.reset();
    DeploymentState::countdownsData.clear();
    TileTransferState::isOpen = false;
    TileTransferState::pickedHexes.clear();
    InterfaceState::showAirUnit = InterfaceState::isUIOpen = false;
    AIState::startTurn = false;
    AIState::AIWaitInstructions.clear();
}

void EnterBattleMode()
{
    MenuState::isEditor = MenuState::isMainMenu = false;
    // ForgetBoard sets this to false, so it has to run first; StartScenario later settles the
    // value anew.
    InterfaceState::isUIOpen = true;
    InterfaceState::isNATO = PlayerSettings::GetInstance().UseNATObyDefault;
    Scheduler::SetTimeScale(1);
    MapGO::timeElapsedSinceGameStarted.Restart();
    Turns::currPlayer = Turns::humanPlayer = nullptr;
}

void ApplyScenarioSwitches()
{
    for (const auto& [disables, rule, message] : kScenarioSwitches) {
        // The exchange runs only when the map has the flag, and yields the old value: a rule that
        // was on goes off with a toast, one already off stays off in silence.
        if (CurrentMap().*disables && std::exchange(PlayerSettings::GetInstance().*rule, false))
            emit ModelEvents::Get().ToastRequested(LocalizationManager::Translate(message));
    }
}

UnitList MakeCatalogue()
{
    UnitList kinds = StaticClass::GetAllUnits();
    for (const auto& kind : kinds) {
        if (kind->ProductionMonth == 0)
            kind->ProductionMonth = 1;
        // Only countries with a side in this game are priced anew, and this comes before the sort
        // by cost.
        if (GameData::GetInstance().FindPlayerByCountry(kind->Country))
            kind->CalculateAndSetUnitPrice();
    }
    StableSortBy(kinds, &Unit::Cost);
    return kinds;
}

void BackUpCampaign()
{
    const QString& title = CurrentMap().ScenarioName;
    // A scenario without a title is saved under its map's file name less the last suffix, so
    // coast.v2.map gives coast.v2.
    const QString name = title.isEmpty() ? QFileInfo(MenuState::selectedMap).completeBaseName() : title;
    try {
        GameData::GetInstance().SaveToSavesFolder(Files::ToPlainName(name));
    } catch (const Error& error) {
        emit ModelEvents::Get().ToastRequested(error.what());
    }
}

void InitializeManpower()
{
    // The flag lives on the map, so a second call for the same map leaves manpower already spent
    // as it is.
    if (std::exchange(CurrentMap().InitializedManpower, true))
        return;
    for (const auto& side : GameData::GetInstance().listOfPlayers) {
        const int64_t ceiling = side->CalculateMaxManpower();
        // Units may exceed the ceiling: with 500 allowed and 620 fielded the difference of -120
        // becomes 0, while 180 fielded leaves 320.
        side->SetAvailableManpower(std::max(0, Saturate(ceiling - side->GetFieldedManpower())));
    }
}

} // namespace

void MapGO::OnCreate()
{
    instance = this;
    _map = GameData::GetInstance().map;
    _sides = GameData::GetInstance().listOfPlayers;
    ForgetBoard();
    if (MenuState::isEditor)
        return BuildEditorBoard();
    EnterBattleMode();
    ListenToModel();

    ApplyScenarioSwitches();
    listOfAllUnits = MakeCatalogue();
    StaticClass::UpdateTilesData(true);
    GenerateMap();
    Turns::instance->ManageWeather();
    emit BoardEvents::Get().VictoryPointsChanged();

    // The exchange takes back the request, so one request gives one backup, tried once the map is
    // generated.
    if (std::exchange(INeedToMakeABackupOfTheCampaign, false))
        BackUpCampaign();
}

void MapGO::OnBegin()
{
    if (MenuState::isEditor)
        return;
    // The set-up holds a computer side back; the turn can only pass on from a side that is playing.
    Turns::currPlayer->IsPlaying |= Turns::currPlayer->IsComputer;
    Policies::InitializePolicies();
    InitializeManpower();
    emit ModelEvents::Get().ManpowerChanged();
    emit ModelEvents::Get().MoneyChanged();
    RefreshIncomePerTurnUI();
    if (MenuState::isLoadedGame && GameData::GetInstance().endOfTurnPanelOpen)
        Turns::instance->ShowHumanEndTurnPanel();

    Invoke(kAreasDelay, StaticClass::AssignGeographicalAreas);
    Invoke(kHarboursDelay, [this] { SetupValidHarboursForAI(); });
    // isNewGame is read now rather than when the job runs. A loaded game keeps the facings it has.
    Invoke(kFacingDelay, [this, isNewGame = !MenuState::isLoadedGame] {
        if (isNewGame)
            MakeUnitsFaceRightDirection();
        _isSetUp = true;
        emit BoardEvents::Get().BoardSetUp();
    });
    Invoke(kPoliticalMapDelay, [] { emit BoardEvents::Get().PoliticalMapDue(); });
}

void MapGO::StartScenario()
{
    if (std::exchange(_hasStarted, true))
        return;
    emit ModelEvents::Get().UISoundRequested("Click");
    // OnBegin may have opened the end-of-turn panel of a loaded game; then the interface still
    // counts as open.
    InterfaceState::isUIOpen = Turns::instance->endTurn_Panel.isShown;
    emit BoardEvents::Get().ScenarioStarted();

    // In a realtime room the master client alone sets the computer going, so the members do not
    // each start its turn.
    if (Turns::currPlayer->IsComputer && (!StaticClass::IsRealtimeMultiplayer() || StaticClass::IsMasterClient())) {
        AIState::startTurn = true;
        Turns::instance->ScenarioStartAnimateHourglass();
        Scheduler::RequestFrame();
    }
}

void MapGO::OnRemove()
{
    // Tiles can outlive the board, so pointers to its hexes and to the sides must not stay behind
    // in them.
    for (TileGO& hex : hexes) {
        if (!hex.tile)
            continue;
        hex.tile->tileGO = nullptr;
        hex.tile->ownerPlayer = hex.tile->terrainOwner = nullptr;
    }
    ForgetBoard();
    instance = nullptr;
}

void MapGO::OnAppQuit()
{
    PlayerSettings::Save();
}
