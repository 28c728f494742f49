/*
 * Keeps the top bar in step with the game. ListenToBattle ties the signals of the model and the
 * board to small refresh methods, each of which recomputes its own properties from the current
 * state, so they can run in whatever order the signals come. RefreshTopBar runs the whole set when
 * the current player changes. Money and manpower pass through MaySeeFigures first, which decides
 * whether the viewer gets the number or the secret mark.
 */
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "model/display_texts.h"
#include "model/game_data.h"
#include "model/helpers.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "turns/round_weather.h"
#include "turns/turns.h"
#include "ui/battle/ui_manager.h"
#include "ui/battle/weather_sprite.h"
#include "ui/confirmation.h"

namespace {
constexpr QLatin1StringView kSecretFigure{"???"};

// In a realtime game the local player is looked up by user name and must be allied with the player
// whose turn it is; a name that is not found sees nothing. Otherwise the human player's faction
// decides.
bool MaySeeFigures(const Player& p_current)
{
    if (StaticClass::IsRealtimeMultiplayer()) {
        const Player* local = GameData::GetInstance().FindPlayerByNickname(PlayerSettings::GetInstance().Username);
        return local && local->isAlliedWithCurrentPlayer;
    }
    // With no human side to hide anything from, the figures are open.
    if (MapGO::IsAIOnly || !TurnState::humanPlayer)
        return true;
    // Sharing the neutral faction is no alliance: a neutral computer's figures stay hidden even
    // from a neutral human.
    const bool isNeutralComputer = p_current.IsComputer && p_current.Faction == Factions::kNeutral;
    return p_current.Faction == TurnState::humanPlayer->Faction && !isNeutralComputer;
}
} // namespace

void UIManager::ListenToBattle()
{
    const ModelEvents* model = &ModelEvents::Get();
    connect(model, &ModelEvents::MoneyChanged, this, &UIManager::RefreshMoneyAmountUI);
    connect(model, &ModelEvents::ManpowerChanged, this, &UIManager::RefreshManpower);
    connect(model, &ModelEvents::UnitRedeployed, this, &UIManager::RefreshCoreUnits);
    // A redeployed unit changes both the core count and the reserve, so this signal has two
    // listeners.
    connect(model, &ModelEvents::UnitRedeployed, this, &UIManager::RefreshReserveBadges);
    connect(model, &ModelEvents::HeroReceived, this, [](Unit& p_unit) { ReceivedNewHero(p_unit.unitGO); });

    const BoardEvents* board = &BoardEvents::Get();
    connect(board, &BoardEvents::CurrentPlayerChanged, this, &UIManager::RefreshTopBar);
    connect(board, &BoardEvents::IncomeChanged, this, &UIManager::RefreshIncome);
    connect(board, &BoardEvents::VictoryPointsChanged, this, &UIManager::UpdateVPtext);
    connect(board, &BoardEvents::CoreUnitsChanged, this, &UIManager::RefreshCoreUnits);
    connect(board, &BoardEvents::ReserveChanged, this, &UIManager::RefreshReserveBadges);
    connect(board, &BoardEvents::TurnAndDateChanged, this, &UIManager::RefreshTurnAndDate);
    connect(board, &BoardEvents::WeatherChanged, this, &UIManager::RefreshWeather);
    connect(board, &BoardEvents::ConfirmationRequested, this,
            [](const QString& p_text, const std::function<void()>& p_onYes) {
                StaticClass::ShowConfirmationWindow(p_text, p_onYes);
            });
    connect(board, &BoardEvents::ResearchChanged, this, &UIManager::RefreshTechTreeNotification);
    connect(board, &BoardEvents::TurnEnding, this, &UIManager::CloseForEndOfTurn);
    // Once waypoints are shown by other means, ShowAllWaypoints must be free to run again.
    connect(board, &BoardEvents::WaypointsShown, this, [this] { _isShowingAllWaypoints = false; });
}

void UIManager::RefreshTopBar()
{
    RefreshCurrentPlayerFlag();
    RefreshMoneyAmountUI();
    RefreshIncome();
    RefreshManpower();
    UpdateVPtext();
    RefreshCoreUnits();
    RefreshTurnAndDate();
    RefreshWeather();
    RefreshTechTreeNotification();
    RefreshReserveBadges();
}

void UIManager::RefreshCurrentPlayerFlag()
{
    // With no current player the old flag and name stay as they are.
    if (const Player* player = TurnState::currPlayer) {
        flag = StaticClass::GetFlagSprite(player->Country);
        country = StaticClass::GetLocalizedCountry(player->Country);
    }
}

void UIManager::RefreshMoneyAmountUI()
{
    const Player* player = TurnState::currPlayer;
    if (!player)
        return;
    const bool maySee = MaySeeFigures(*player);
    money = maySee ? QString::number(player->MoneyAmount) : kSecretFigure;
    // The core count is hidden only in a realtime game, and only along with the money.
    isCoreCountShown = maySee || !StaticClass::IsRealtimeMultiplayer();
}

void UIManager::RefreshIncome()
{
    if (const Player* player = TurnState::currPlayer) {
        // The plus in the format always writes the sign: 25 becomes (+25) and -7 becomes (-7).
        income = QString::asprintf("(%+d)", player->turnIncome);
        isIncomeNegative = player->turnIncome < 0;
    }
}

void UIManager::RefreshManpower()
{
    Player* player = TurnState::currPlayer;
    // The text is left untouched in the editor and when the manpower rule is off.
    if (!player || MenuState::isEditor || !PlayerSettings::GetInstance().Manpower)
        return;
    manpower = MaySeeFigures(*player) ? StaticClass::GetManpowerForUI(player->GetAvailableManpower()) : kSecretFigure;
}

void UIManager::UpdateVPtext()
{
    victoryPoints = QString("%1 / %2").arg(MapGO::numberOfCapturedMajorVPByFaction).arg(MapGO::numberOfMajorVP);
}

void UIManager::RefreshCoreUnits()
{
    // Core units are counted for the human player, not for the one whose turn it is, so the figure
    // does not jump to the computer's units during its turn.
    const Player* human = TurnState::humanPlayer;
    if (human && CurrentMap().IsCampaign && !MenuState::isEditor)
        coreUnits = QString("%1/%2").arg(human->CountCurrCoreUnits()).arg(StaticClass::GetMaxCoreUnitsNumber(*human));
}

void UIManager::RefreshTurnAndDate()
{
    turnNumber = Turns::instance->turnNumber;
    date = Turns::instance->Date_Text;
}

void UIManager::RefreshWeather()
{
    weather = GetWeatherSprite(GetRoundWeather());
}

void UIManager::RefreshTechTreeNotification()
{
    const Player* player = TurnState::currPlayer;
    // The player is read only after IsLocalHumanTurn has passed, so keep that test ahead of the
    // two that follow.
    hasResearchBadge = PlayerSettings::GetInstance().TechTree && IsLocalHumanTurn() &&
                       player->NumberOfAvailableResearchPoints >= 1 && !player->HasResearchedAllUnits();
}

// Outside the local player's turn both counts stay at zero, which clears the badges and gives away
// nothing of another side's reserve.
void UIManager::RefreshReserveBadges()
{
    int ready = 0;
    int inProduction = 0;
    if (IsLocalHumanTurn()) {
        const bool takesTime = PlayerSettings::GetInstance().ProductionTakesTime;
        for (const auto& unit : TurnState::currPlayer->ListOfUnits) {
            // When production takes no time, a reserve unit counts as ready whatever its
            // TurnToProduce says.
            if (unit->IsReserve)
                ++(takesTime && unit->TurnToProduce > 0 ? inProduction : ready);
        }
    }
    readyReserve = ready > 0 ? QString::number(ready) : QString();
    // Ready units take precedence. With two ready and three in production the text is 2 and the
    // production badge is off; with none ready and three in production the text is empty and the
    // badge is on.
    hasProductionBadge = ready == 0 && inProduction > 0;
}
