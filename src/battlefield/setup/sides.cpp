/*
 * Readies the sides of a game in place, in GameData's list, and settles the current and the human
 * player in TurnState. Relations are derived where there are none, veterans are handed over, and
 * research and units are set up one side at a time. LoadPrevCampaignPlayers has to come before
 * InitializePlayers, because the units it hands over still point to their former owner until they
 * are linked anew. ChooseCurrentAndHumanPlayer needs at least one side in the list, since it falls
 * back on the first.
 */
#include "battlefield/setup/sides.h"

#include "battlefield/map_go.h"
#include "content/unit_instancing.h"
#include "engine/numerics.h"
#include "localisation/localization_manager.h"
#include "model/game_data.h"
#include "model/helpers.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"

namespace {

constexpr int16_t kCampaignComputerHQPoints = 100;

const std::vector<std::shared_ptr<Player>>& Sides()
{
    return GameData::GetInstance().listOfPlayers;
}

void Toast(const QString& p_key)
{
    emit ModelEvents::Get().ToastRequested(LocalizationManager::Translate(p_key));
}

// Fills in p_side's half of the relation only, so the caller has to ask for both directions. A
// side is its own ally. The neutral country is at war with sides that have a faction, and they
// with it. Sides of one faction are allied, of two at war. An unaligned side of another country
// stays out of the others' sets, unless that other is itself.
void DeriveRelation(Player& p_side, const Player& p_other)
{
    const bool isAligned = p_side.Faction != Factions::kNeutral;
    const bool isOtherAligned = p_other.Faction != Factions::kNeutral;

    if (p_other.Name == p_side.Name) {
        p_side.AlliedPlayers.insert(p_other.Name);
    } else if (p_side.Country == Countries::kNeutral) {
        if (isOtherAligned)
            p_side.PlayersAtWar.insert(p_other.Name);
    } else if (p_other.Country == Countries::kNeutral) {
        if (isAligned)
            p_side.PlayersAtWar.insert(p_other.Name);
    } else if (isAligned && isOtherAligned) {
        (p_side.Faction == p_other.Faction ? p_side.AlliedPlayers : p_side.PlayersAtWar).insert(p_other.Name);
    }
}

void CarryOver(const Player& p_from, Player& o_to)
{
    // Core units are added to those the scenario provides, while the career values below replace
    // what the side had.
    std::ranges::copy_if(p_from.ListOfUnits, std::back_inserter(o_to.ListOfUnits), &Unit::IsCoreUnit);
    o_to.Rank = p_from.Rank;
    o_to.XP = p_from.XP;
    o_to.HighCommandPoints = p_from.HighCommandPoints;
    o_to.ListActivePolicies = p_from.ListActivePolicies;
}

void InitializeResearch(Player& p_side, const UnitList& p_catalogue)
{
    // The host's running game has had its research set up, also for the sides that came during play.
    if (MenuState::isHostsRunningGame)
        return;
    if (p_side.CurrentUnitsResearch.IsNull()) {
        p_side.CurrentUnitsResearch.Create();
        p_side.SetDefaultResearchPointsAmount(p_catalogue);
    }
    // Reaches a side whose research record exists but which has nothing researched yet; campaigns
    // and games without the tech tree are left as they are.
    if (p_side.ListOfUnitsResearched.empty() && PlayerSettings::GetInstance().TechTree && !CurrentMap().IsCampaign)
        p_side.SetDefaultResearchPointsAmount(p_catalogue);
}

// Names are kept in the game, which every member of a room must hold alike: there the names that came with the game
// stand, and those of units numbered anew are made alike, whatever each member's own choice. The names that a member
// gives later reach the others with the units.
void NameUnit(Unit& p_unit, bool p_isNumberedAnew)
{
    if (!StaticClass::IsRealtimeMultiplayer())
        p_unit.SetUnitCustomName();
    else if (p_isNumberedAnew)
        p_unit.SetUnitCustomName(Unit::Naming());
}

void InitializeUnits(Player& p_side, const UnitKindIndex& p_kinds)
{
    if (!MenuState::isLoadedGame)
        p_side.UnitCategoriesQuantity.SetNull();
    // Noted before the next call can touch the record. A new game numbers its units afresh, a
    // loaded one only if it came without quantities.
    const bool needsNumbers = p_side.UnitCategoriesQuantity.IsNull();
    p_side.CheckForMissingUnitsCategories();

    for (const auto& unit : p_side.ListOfUnits) {
        unit->OwnerPlayer = &p_side;
        unit->OwnerName = p_side.Name;
        if (!MenuState::isHostsRunningGame)
            unit->SetCommissionDate();
        unit->CalculateAndSetManpowerCost();
        if (unit->IsReserve && !MenuState::isHostsRunningGame) {
            StaticClass::UpdateUnitStatsOnTurnOne(*unit, p_kinds);
            unit->SetDefaultAuthorizedRotation();
        }
        if (needsNumbers)
            p_side.AssignUnitCategoryID(*unit);
        NameUnit(*unit, needsNumbers);
    }
}

void MakeCurrent(Player& p_side)
{
    p_side.IsPlaying = true;
    TurnState::currPlayer = &p_side;
}

void RecoverCurrentPlayer()
{
    Toast("error-curr player is null");
    const QString& lastToPlay = CurrentMap().BackUpPlayerPlaying;
    if (lastToPlay.isEmpty()) {
        Toast("error-could not load player backup");
        for (const auto& side : Sides()) {
            if (side->IsPlayingFirst)
                MakeCurrent(*side);
        }
        return;
    }

    Toast("info-loading player backup");
    // The backup names the side that played last, so the turn goes to the next, round the end of
    // the list: with three sides, index 2 gives (2 + 1) % 3 = 0. An unknown name gives index 3,
    // fails the test below and leaves the current player as it was.
    const size_t index = std::ranges::find(Sides(), lastToPlay, &Player::Name) - Sides().begin();
    if (index < Sides().size())
        MakeCurrent(*Sides()[(index + 1) % Sides().size()]);
    Toast(TurnState::currPlayer ? "info-loaded player backup" : "error-could not load player backup");
}

Player* LastHumanOfCurrentFaction(bool p_mustBePlaying)
{
    for (const auto& side : Sides() | std::views::reverse) {
        if (!side->IsComputer && side->Faction == TurnState::currPlayer->Faction &&
            (side->IsPlaying || !p_mustBePlaying))
            return side.get();
    }
    return nullptr;
}

void ResumeSides()
{
    if (const auto playing = std::ranges::find_if(Sides(), &Player::IsPlaying); playing != Sides().end())
        TurnState::currPlayer = playing->get();
    else
        RecoverCurrentPlayer();
    // The recovery can come up empty. The searches below read the faction of the current side, so
    // one must be set here.
    if (!TurnState::currPlayer)
        MakeCurrent(*Sides().front());

    // Prefers a human whose turn is on; failing that, the faction's last human in the list. A null
    // result is left for the caller to settle.
    TurnState::humanPlayer = LastHumanOfCurrentFaction(true);
    if (!TurnState::humanPlayer)
        TurnState::humanPlayer = LastHumanOfCurrentFaction(false);
}

void StartSides()
{
    const bool grantsHQPoints = CurrentMap().IsCampaign && PlayerSettings::GetInstance().Policies;
    for (const auto& side : Sides()) {
        if (grantsHQPoints && side->IsComputer && side->HighCommandPoints == 0)
            side->HighCommandPoints = kCampaignComputerHQPoints;
        if (side->IsPlayingFirst) {
            MakeCurrent(*side);
            if (!side->IsComputer)
                TurnState::humanPlayer = side.get();
        }
        // Applied when a new game starts: 500 with a modifier of half kFullIncome becomes 250.
        // Floats keep the division from losing its fraction early.
        side->MoneyAmount = Truncate(float(side->MoneyAmount) * float(side->IncomeModifier) / Player::kFullIncome);
        for (const auto& unit : side->ListOfUnits)
            unit->ActionPoints = Unit::kActionPointsPerTurn;
    }
    // Rounds are counted by the side that opens them, so there has to be one.
    if (!TurnState::currPlayer) {
        Sides().front()->IsPlayingFirst = true;
        MakeCurrent(*Sides().front());
    }
}

} // namespace

void SetupDiplomacyOnMapStarts()
{
    for (const auto& side : Sides()) {
        if (!side->PlayersAtWar.IsNull())
            continue;
        side->PlayersAtWar.Create();
        // With allies on record but no wars, the side keeps its allies and gets an empty set of
        // wars; nothing is derived.
        if (!side->AlliedPlayers.IsNull())
            continue;
        side->AlliedPlayers.Create();
        for (const auto& other : Sides())
            DeriveRelation(*side, *other);
    }
}

void LoadPrevCampaignPlayers()
{
    // Taken out of the menu state even if the next line returns, so these veterans cannot turn up
    // in some later scenario.
    const auto veterans = std::exchange(MenuState::listOfPlayersToBeSavedBetweenCampaign, {});
    if (CurrentMap().turnCount != 1)
        return;
    for (const auto& side : Sides()) {
        for (const auto& veteran : veterans) {
            if (!side->IsComputer && veteran->Country == side->Country)
                CarryOver(*veteran, *side);
        }
    }
}

void InitializePlayers(const UnitList& p_catalogue, const UnitKindIndex& p_kinds)
{
    for (const auto& side : Sides()) {
        InitializeResearch(*side, p_catalogue);
        side->SetupIdeology();
        InitializeUnits(*side, p_kinds);
    }
}

void ChooseCurrentAndHumanPlayer()
{
    if (MenuState::isLoadedGame)
        ResumeSides();
    else
        StartSides();

    if (!TurnState::humanPlayer) {
        // Takes the first human in the list. If there is none, the board counts as computer only
        // and the human player stays null.
        const auto human = std::ranges::find(Sides(), false, &Player::IsComputer);
        MapGO::IsAIOnly = human == Sides().end();
        TurnState::humanPlayer = MapGO::IsAIOnly ? nullptr : human->get();
    }
    // In a room each member watches through its own side, whatever was found above, so this must
    // come before the player is noted below.
    if (StaticClass::IsRealtimeMultiplayer())
        TurnState::humanPlayer = GameData::GetInstance().FindLocalPlayer();
    MapGO::onSaveLoadedHumanPlayer = TurnState::humanPlayer;

    // The computer's turn begins with the start button.
    if (TurnState::currPlayer->IsComputer)
        TurnState::currPlayer->IsPlaying = false;
}
