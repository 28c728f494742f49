/*
 * Decides whether the scenario is won or lost and records the result once. Each MapGO check judges
 * one condition and answers NOT_SETUP when the map does not use it, so that JudgeScenario can tell
 * an absent condition from an open one. JudgeScenario ranks the conditions, and
 * CheckIfEndOfScenario acts on its answer. The checks read hex owners, kill flags and running
 * totals as they stand, so these must be up to date before the call.
 */
#include "battlefield/map_go.h"
#include "model/game_data.h"
#include "model/helpers.h"
#include "model/map.h"
#include "model/player.h"
#include "model/turn_state.h"

using enum GameStates;

namespace {

GameStates VictoryIf(bool p_hasWon)
{
    return p_hasWon ? VICTORY : DEFEAT;
}

bool IsSetUp(GameStates p_state)
{
    return p_state != NOT_SETUP;
}

bool IsDecided(GameStates p_state)
{
    return p_state == VICTORY || p_state == DEFEAT;
}

// False for every faction when there is no human player, so callers treat that case separately
// where it matters.
bool IsHumanFaction(const QString& p_faction)
{
    return TurnState::humanPlayer && TurnState::humanPlayer->Faction == p_faction;
}

const QString& CurrentFaction()
{
    return TurnState::currPlayer->Faction;
}

// Of the first one that has an owner; empty when none has.
QString FactionOfFirstVP(bool p_mustBeMajor)
{
    for (const TileGO* hex : MapGO::listOfAllVps) {
        if (hex->tile->ownerPlayer && (hex->tile->PrimaryObjective || !p_mustBeMajor))
            return hex->tile->ownerPlayer->Faction;
    }
    return {};
}

QString FactionOf(Unit& p_target)
{
    // Looks the owner up by name when the pointer is not set and keeps it for later calls. An
    // owner who cannot be found gives an empty faction.
    if (!p_target.OwnerPlayer)
        p_target.OwnerPlayer = GameData::GetInstance().FindPlayerByName(p_target.OwnerName);
    return p_target.OwnerPlayer ? p_target.OwnerPlayer->Faction : QString();
}

QString FactionOfFirstTarget()
{
    // The list must not be empty; callers come here after finding targets set up.
    return FactionOf(*CurrentMap().listOfUnitsThatNeedToBeKilled.begin()->first);
}

// Outside realtime games the human player's faction decides; in them, alliance with the local
// player does.
bool IsOnLocalSide(const Player& p_side)
{
    if (!StaticClass::IsRealtimeMultiplayer())
        return IsHumanFaction(p_side.Faction);
    const Player* local = GameData::GetInstance().FindLocalPlayer();
    return local && local->IsAlliedWith(p_side);
}

// A race to a total of damage or of bombed hexes, for one faction or for both.
GameStates CheckQuota(float Player::*p_total, int p_goal, const QString& p_faction)
{
    if (p_goal == 0)
        return NOT_SETUP;
    const bool isForBoth = p_faction == kBothFactions;
    const bool isTimeUp = MapGO::HasReachedTurnLimit() == TURN_LIMIT_REACHED;

    // The first side in the list that meets one of the returning cases settles the race.
    for (const auto& side : GameData::GetInstance().listOfPlayers) {
        const bool isInRace = isForBoth || side->Faction == p_faction;
        if ((*side).*p_total >= float(p_goal)) {
            if (isInRace)
                return VictoryIf(MapGO::IsAIOnly || IsOnLocalSide(*TurnState::currPlayer));
        } else if (isTimeUp && isInRace) {
            // With a goal of 500 and one faction racing, a side of it that stands at 480 when time
            // runs out has failed: defeat for a player on its side, victory for one against it.
            // When both race, running out of time is a defeat.
            return VictoryIf(!isForBoth && !MapGO::IsAIOnly && !IsOnLocalSide(*side));
        } else if (isTimeUp) {
            return VictoryIf(MapGO::IsAIOnly || IsOnLocalSide(*side));
        }
    }
    return ONGOING;
}

// With targets to destroy, taking the map counts only for the side that guards them.
GameStates JudgeTargetsAndConquest(GameStates p_targets, GameStates p_allMajorVPs, GameStates p_allVPs)
{
    if (IsDecided(p_targets))
        return p_targets;
    // Major points take precedence over the full set, and the faction looked up must be that of
    // the same set.
    const bool byMajorVPs = IsDecided(p_allMajorVPs);
    if (FactionOfFirstVP(byMajorVPs) != FactionOfFirstTarget())
        return ONGOING;
    return byMajorVPs ? p_allMajorVPs : p_allVPs;
}

// Before the limit, losing the targets beats their guards. After it, targets still standing mean
// that the guards have won. With Axis guards, an Allied human and a limit of 10, killing them all
// on turn 8 is a victory, and one left alive on turn 11 is a defeat.
GameStates JudgeTargetsAgainstTheClock(GameStates p_targets, bool p_isTimeUp)
{
    const QString guards = FactionOfFirstTarget();
    if (!p_isTimeUp)
        return IsDecided(p_targets) ? VictoryIf(TurnState::humanPlayer && !IsHumanFaction(guards)) : ONGOING;
    if (IsDecided(p_targets))
        return p_targets;
    return VictoryIf(TurnState::humanPlayer ? IsHumanFaction(guards) : CurrentFaction() != guards);
}

GameStates JudgeScenario()
{
    const GameStates allVPs = MapGO::CheckEndOfScenarioHoldingAllVPs();
    const GameStates allMajorVPs = MapGO::CheckEndOfScenarioHoldingAllMajorVPs();
    const GameStates heldVPs = MapGO::CheckEndOfScenarioHoldingVPs();
    const GameStates targets = MapGO::CheckEndOfScenarioTargetsUnits();
    const GameStates conquest = IsDecided(allMajorVPs) ? allMajorVPs : allVPs;
    const bool hasVPs = IsSetUp(allVPs) || IsSetUp(allMajorVPs);

    const GameStates turnLimit = MapGO::HasReachedTurnLimit();
    if (!IsSetUp(turnLimit)) {
        // Hexes to hold are judged when time runs out, so without a turn limit they leave the
        // scenario open. Their own check cannot be used here: with a limit of 0 it would take time
        // to be up from turn 1.
        if (!hasVPs || IsSetUp(heldVPs))
            return ONGOING;
        return IsSetUp(targets) ? JudgeTargetsAndConquest(targets, allMajorVPs, allVPs) : conquest;
    }

    // A quota that is set up has the last word even while it is ongoing, and damage is asked
    // before bombed hexes. Targets and conquest are then not considered.
    for (const GameStates quota : {MapGO::HasReachedMaxDamageToDeal(), MapGO::HasReachedMaxTilesToBomb()}) {
        if (IsSetUp(quota))
            return quota;
    }
    const bool isTimeUp = turnLimit == TURN_LIMIT_REACHED;
    if (IsSetUp(targets))
        return IsSetUp(heldVPs) ? ONGOING : JudgeTargetsAgainstTheClock(targets, isTimeUp);
    // Until time is up, a scenario with hexes to hold can still end by conquest.
    return IsSetUp(heldVPs) && isTimeUp ? heldVPs : conquest;
}

} // namespace

GameStates MapGO::CheckEndOfScenarioHoldingAllVPs()
{
    if (listOfAllVps.empty())
        return NOT_SETUP;
    const QString faction = FactionOfFirstVP(false);
    // Hexes without an owner do not stand in the way of a full conquest. Neutral holders win
    // nothing.
    const bool isContested = std::ranges::any_of(listOfAllVps, [&](const TileGO* p_hex) {
        return p_hex->tile->ownerPlayer && p_hex->tile->ownerPlayer->Faction != faction;
    });
    if (isContested || faction.isEmpty() || faction == Factions::kNeutral)
        return ONGOING;
    return VictoryIf(IsHumanFaction(faction));
}

GameStates MapGO::CheckEndOfScenarioHoldingAllMajorVPs()
{
    if (numberOfMajorVP == 0)
        return NOT_SETUP;
    if (numberOfCapturedMajorVPByFaction != numberOfMajorVP || CurrentFaction() == Factions::kNeutral)
        return ONGOING;
    return VictoryIf(IsHumanFaction(CurrentFaction()) || IsAIOnly);
}

GameStates MapGO::HasReachedTurnLimit()
{
    const Map& map = CurrentMap();
    if (map.NumberOfTurnsToWin == 0)
        return NOT_SETUP;
    // The last turn is played out: with a limit of 10, turn 10 is still ongoing and turn 11 is
    // over it.
    return map.turnCount > map.NumberOfTurnsToWin ? TURN_LIMIT_REACHED : ONGOING;
}

GameStates MapGO::CheckEndOfScenarioHoldingVPs()
{
    const Map& map = CurrentMap();
    if (map.listOfVPThatNeedsToBeHeld.empty())
        return NOT_SETUP;
    if (map.turnCount <= map.NumberOfTurnsToWin)
        return ONGOING;

    const QString* defenders = nullptr;
    for (const auto& [tile, faction] : map.listOfVPThatNeedsToBeHeld) {
        if (!tile->ownerPlayer)
            continue;
        const QString& holders = tile->ownerPlayer->Faction;
        // One hex in the wrong hands is enough, and whoever holds it is the winner. Ownerless
        // hexes are passed over.
        if (holders != faction)
            return VictoryIf(TurnState::humanPlayer ? IsHumanFaction(holders) : CurrentFaction() == holders);
        if (!defenders)
            defenders = &faction;
    }
    // Each owned hex is in the right hands. If none had an owner, the faction named in the first
    // entry counts as the defender.
    return VictoryIf(IsHumanFaction(defenders ? *defenders : map.listOfVPThatNeedsToBeHeld.begin()->second));
}

GameStates MapGO::CheckEndOfScenarioTargetsUnits()
{
    const auto& targets = CurrentMap().listOfUnitsThatNeedToBeKilled;
    if (targets.empty())
        return NOT_SETUP;

    // The two camps are those on either side of the last change of faction in the list.
    QString earlier = FactionOfFirstTarget();
    QString later = earlier;
    // For targets of A, A and B, earlier ends as A and later as B. If all belong to one faction,
    // the two stay equal.
    for (const auto& [target, isKilled] : targets) {
        if (QString faction = FactionOf(*target); faction != later)
            earlier = std::exchange(later, faction);
    }

    bool earlierSurvives = false;
    bool otherSurvives = false;
    for (const auto& [target, isKilled] : targets)
        (FactionOf(*target) == earlier ? earlierSurvives : otherSurvives) |= !isKilled;
    // Goes on while both camps have a target left, or while a single camp has one. Otherwise the
    // camp without survivors has lost: if A's targets live and B's are gone, later, which is B, is
    // the loser. If none survive at all, the earlier camp loses.
    if (earlierSurvives && (otherSurvives || earlier == later))
        return ONGOING;
    return VictoryIf(!IsHumanFaction(earlierSurvives ? later : earlier));
}

GameStates MapGO::HasReachedMaxDamageToDeal()
{
    return CheckQuota(&Player::TotalDamageDealt, CurrentMap().NumberOfDamageToWin, CurrentMap().DamageToWinFaction);
}

GameStates MapGO::HasReachedMaxTilesToBomb()
{
    const Map& map = CurrentMap();
    return CheckQuota(&Player::TotalTilesBombed, map.NumberOfTilesToBombToWin, map.TilesToBombFaction);
}

EndGameResults MapGO::ConvertGameStateInGameResult(GameStates p_gameState)
{
    // Indexed by the state's value, so the names must keep the order of GameStates, with the
    // undecided states first. An undecided state is reported and then turned into a defeat.
    constexpr const char* kUndecidedNames[] = {"NOT_SETUP", "ONGOING", "TURN_LIMIT_REACHED"};
    if (!IsDecided(p_gameState))
        qWarning("Cannot convert game state in game result: %s", kUndecidedNames[int(p_gameState)]);
    return p_gameState == VICTORY ? EndGameResults::VICTORY : EndGameResults::DEFEAT;
}

void MapGO::CheckIfEndOfScenario()
{
    // The first verdict stands: once isOver is set, later captures cannot replace it.
    if (isOver || GameData::GetInstance().gameFinishedButContinue)
        return;
    if (const GameStates outcome = JudgeScenario(); IsDecided(outcome)) {
        InterfaceState::matchResult = ConvertGameStateInGameResult(outcome);
        isOver = true;
        Scheduler::RequestFrame();
    }
}
