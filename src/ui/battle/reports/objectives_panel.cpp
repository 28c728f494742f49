/*
 * Turns the map's victory conditions into the text of the objectives panel and the markers on the
 * board, both from the point of view of the viewing player. DescribeObjectives joins pieces built
 * by the smaller functions, and a condition that is not set up gives an empty string and so drops
 * out. FindObjectives picks the hexes separately, from the board's victory points. Both run only
 * in Open, so an open panel does not follow the battle.
 */
#include "ui/battle/reports/objectives_panel.h"

#include "battlefield/map_go.h"
#include "battlefield/scenery/board_markers.h"
#include "localisation/localization_manager.h"
#include "model/display_texts.h"
#include "model/event.h"
#include "model/game_data.h"
#include "model/helpers.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"
#include "ui/battle/ui_manager.h"

namespace {
// Enough for any total that a float counts exactly.
constexpr int kQuotaDigits = 7;

// A total that one faction, or both, must reach.
struct Quota {
    // Pointers to members let one DescribeQuota serve both quotas: the goal and the faction are
    // read from the map, the running total from a player.
    int32_t Map::*goal;
    QString Map::*faction;
    float Player::*total;
    const char* attackKey;
    const char* defendKey;
    const char* limitSign;
};

constexpr Quota kQuotas[] = {
    {&Map::NumberOfDamageToWin, &Map::DamageToWinFaction, &Player::TotalDamageDealt, "txt-deal damage",
     "txt-recieve little damage", "<"},
    {&Map::NumberOfTilesToBombToWin, &Map::TilesToBombFaction, &Player::TotalTilesBombed, "txt-bomb tiles",
     "txt-protect tiles", ""},
};

QString Line(const QString& p_key)
{
    return '\n' + LocalizationManager::Translate(p_key);
}

QString Section(const QString& p_key)
{
    return '\n' + Line(p_key);
}

QString TileLine(const Tile& p_tile, const QString& p_kind)
{
    const QString& name = p_tile.CityName.isEmpty() ? p_kind : p_tile.CityName;
    return "\n- " + name + QString("  (%1, %2)").arg(p_tile.PosX).arg(p_tile.PosY);
}

// Reads the first entry only and takes its faction for the holding side, so the list must not be
// empty. The callers test for that or are already iterating over it.
bool IsHoldingSide(const Player& p_viewer)
{
    return CurrentMap().listOfVPThatNeedsToBeHeld.begin()->second == p_viewer.Faction;
}

// The holding side sees every listed tile; another side sees only those whose entry names a
// faction other than its own.
bool IsToHoldOrTake(const Tile& p_tile, const Player& p_viewer)
{
    return std::ranges::any_of(CurrentMap().listOfVPThatNeedsToBeHeld, [&](const auto& p_entry) {
        const auto& [tile, faction] = p_entry;
        return tile->PosX == p_tile.PosX && tile->PosY == p_tile.PosY &&
               (IsHoldingSide(p_viewer) || faction != p_viewer.Faction);
    });
}

std::vector<BoardMarkers::Objective> FindObjectives(const Player& p_viewer)
{
    // Secondary objectives are left unmarked on a map that has tiles to hold.
    const bool hasTilesToHold = !CurrentMap().listOfVPThatNeedsToBeHeld.empty();
    std::vector<BoardMarkers::Objective> objectives;
    for (TileGO* hex : MapGO::listOfAllVps) {
        const Tile& tile = *hex->tile;
        // A tile without an owner is not foreign, so it is marked only if it is on the list to
        // hold.
        const bool isForeign = tile.ownerPlayer && tile.ownerPlayer->Faction != p_viewer.Faction;
        if (IsToHoldOrTake(tile, p_viewer) || (isForeign && tile.PrimaryObjective))
            objectives.push_back({hex, true});
        else if (isForeign && tile.SecondaryObjective && !hasTilesToHold)
            objectives.push_back({hex, false});
    }
    return objectives;
}

QString DescribeTurnLimit()
{
    if (MapGO::HasReachedTurnLimit() == GameStates::NOT_SETUP)
        return {};
    // A limit of 20 is announced as turn 21. The sum is made in 64 bits, so adding one to the
    // largest 32-bit limit does not overflow.
    return LocalizationManager::Translate("txt-do either before turn") +
           QString::number(qint64{CurrentMap().NumberOfTurnsToWin} + 1) + '\n';
}

const Player* FindCountedPlayer()
{
    if (StaticClass::IsRealtimeMultiplayer())
        return GameData::GetInstance().FindLocalPlayer();
    return MapGO::IsAIOnly ? TurnState::currPlayer : TurnState::humanPlayer;
}

QString DescribeQuota(const Quota& p_quota, const Player& p_viewer)
{
    const Map& map = CurrentMap();
    if (map.*p_quota.goal == 0)
        return {};
    const QString goal = QString::number(map.*p_quota.goal);
    // A side the quota is not meant for reads it as a bound on its opponents: a damage goal of 500
    // ends in "(<500)", a tile goal of 500 in "(500)".
    if (const QString& faction = map.*p_quota.faction; faction != p_viewer.Faction && faction != kBothFactions)
        return Line(p_quota.defendKey) + " (" + p_quota.limitSign + goal + ')';
    // The total shown is this player's, which need not be the viewer's; without such a player the
    // line is left out.
    const Player* counted = FindCountedPlayer();
    if (!counted)
        return {};
    return Line(p_quota.attackKey) + StaticClass::GetNumberText(counted->*p_quota.total, 'g', kQuotaDigits) + " / " +
           goal;
}

QString DescribeTilesToHold(const Player& p_viewer)
{
    const auto& tiles = CurrentMap().listOfVPThatNeedsToBeHeld;
    if (tiles.empty())
        return {};
    QString text = Line(IsHoldingSide(p_viewer) ? "txt-defend tiles" : "txt-capture tiles");
    for (const auto& [tile, faction] : tiles)
        text += TileLine(*tile, tile->Type);
    return text;
}

QString DescribeConquest()
{
    if (MapGO::numberOfMajorVP > 0)
        return Section("txt-capture all major vps");
    return MapGO::listOfAllVps.empty() ? QString() : Section("txt-capture all vps");
}

QString DescribeTargets(const Player& p_viewer)
{
    if (MapGO::CheckEndOfScenarioTargetsUnits() == GameStates::NOT_SETUP)
        return {};
    QString ours;
    QString theirs;
    OrderedSet<QString> factions;
    for (const auto& [target, isDestroyed] : CurrentMap().listOfUnitsThatNeedToBeKilled) {
        const QString faction = target->OwnerPlayer ? target->OwnerPlayer->Faction : QString();
        // Destroyed targets still count here, so losing a side's last one removes its name but not
        // the section.
        factions.insert(faction);
        if (!isDestroyed)
            (faction == p_viewer.Faction ? ours : theirs) += "\n- " + target->Name;
    }
    const QString protect = Section("txt-protect units") + ours;
    const QString destroy = Section("txt-destroy units") + theirs;
    if (factions.size() > 1)
        return protect + destroy;
    return factions.contains(p_viewer.Faction) ? protect : destroy;
}

// The event must concern the viewer's country, fit the historical focus setting and hold a
// capitulation aimed at the viewer by name; if one of these fails, there is no warning.
bool ThreatensCapitulation(const Event& p_event, const Player& p_viewer)
{
    if (p_event.Group != p_viewer.Country && p_event.MasterPlayer != p_viewer.Country)
        return false;
    if (p_event.HistoricalFocusOnly && !PlayerSettings::GetInstance().ISHistoricalFocus)
        return false;
    return std::ranges::any_of(p_event.EventActions, [&](const auto& p_action) {
        return p_action->Type == ActionTypes::CAPITULATION && p_action->TargetPlayerName1 == p_viewer.Name;
    });
}

QString WarnOfLosing(const QString& p_key, const std::vector<Coordinates>& p_places)
{
    QString text = Section(p_key);
    for (const Coordinates& place : p_places) {
        // Places that are not on the map are passed over.
        if (const Tile* tile = CurrentMap().FindTile(place.posX, place.posY))
            text += TileLine(*tile, LocalizationManager::Translate(tile->Type));
    }
    return text;
}

QString WarnOfCapitulation(const Event& p_event)
{
    switch (p_event.CheckType) {
    case CheckTypes::VPS_LOSSES: return WarnOfLosing("txt-capitulation warning all", p_event.VPsToBeLost);
    // A single tile is passed as a list of one, so the wording for "all" fits it.
    case CheckTypes::VP_LOSS:
        return WarnOfLosing("txt-capitulation warning all",
                            {Coordinates(p_event.CheckTileCoordinateX, p_event.CheckTileCoordinateY)});
    case CheckTypes::VPS_LOSSES_ONE_OF: return WarnOfLosing("txt-capitulation warning any", p_event.VPsToBeLost);
    default: return {};
    }
}

QString DescribeObjectives(const Player& p_viewer)
{
    QString text = DescribeTurnLimit();
    for (const Quota& quota : kQuotas)
        text += DescribeQuota(quota, p_viewer);
    text += DescribeTilesToHold(p_viewer);
    // The separator goes only between two parts that have text: with nothing before them, conquest
    // and targets are parted by one "or", and either of them alone has none.
    for (const QString& alternative : {DescribeConquest(), DescribeTargets(p_viewer)}) {
        if (!text.isEmpty() && !alternative.isEmpty())
            text += Section("txt-or");
        text += alternative;
    }
    for (const auto& event : CurrentMap().Events) {
        if (ThreatensCapitulation(*event, p_viewer))
            text += WarnOfCapitulation(*event);
    }
    // The pieces start with line breaks, which would otherwise leave a gap at the top.
    return text.trimmed();
}
} // namespace

void ObjectivesPanel::OnCreate()
{
    // Closing goes through Close rather than plain hiding, since the hexes would otherwise stay
    // marked on the board.
    UIManager::Register(
        BattlePanel::Objectives, this, [this] { Close(); }, [this] { ManageObjectivesPanel(); });
}

void ObjectivesPanel::ManageObjectivesPanel()
{
    PlayClick();
    if (IsShown())
        Close();
    else
        Open();
}

void ObjectivesPanel::Open()
{
    const Player& viewer = *MapGO::Viewer();
    scenarioName = StaticClass::GetLocalizedScenarioName(GameData::GetInstance());
    description = DescribeObjectives(viewer);
    BoardMarkers::ShowObjectives(FindObjectives(viewer));
    SetShown(true);
}

void ObjectivesPanel::Close()
{
    BoardMarkers::ShowObjectives({});
    SetShown(false);
}
