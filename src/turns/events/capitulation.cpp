/*
 * Carries out the capitulation of a side. Capitulate settles who lost and to whom, then either
 * lets the loser join the victor's faction or makes it surrender its land, money and units. The
 * outcome depends on the pair of sides in the run's context, which stays there for the actions
 * that follow. A capitulation may have no victor, and the helpers that need one are reached only
 * when it is there.
 */
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "localisation/localization_manager.h"
#include "model/display_texts.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"
#include "turns/events/actions.h"

namespace {

constexpr int16_t kPartisansLostAtCapitulation = 25;
// Vichy's lands from this row northwards are in Europe.
constexpr int kFirstEuropeanRow = 70;

bool Fell(const EventData& p_sides, QLatin1StringView p_country, QLatin1StringView p_toFaction)
{
    // Without a victor this is false, whatever the country. The loser is not tested and must be
    // set.
    return p_sides.playerCapturing && p_sides.playerLosing->Country == p_country &&
           p_sides.playerCapturing->Faction == p_toFaction;
}

bool FellAsInHistory(const EventData& p_sides, QLatin1StringView p_country, QLatin1StringView p_toFaction)
{
    return PlayerSettings::GetInstance().ISHistoricalFocus && Fell(p_sides, p_country, p_toFaction);
}

void Disband(Player& p_side)
{
    for (const auto& unit : p_side.ListOfUnits) {
        // The others are told before the local list is emptied, since the messages are built from
        // it. Units off the board have no counter to despawn, but are still removed from the side.
        if (unit->IsOnBoard())
            TurnState::Execute_RPC(Rpc::kDespawnUnit, Rpc::kOthers, unit->ID, p_side.Name);
        TurnState::Execute_RPC(Rpc::kRemoveUnit, Rpc::kOthers, *unit, p_side.Name);
    }
    p_side.DestroyAndResetAllUnits();
}

// The loser's own land goes to the victor; what he had conquered goes home, unless that is the victor's enemy.
Player& ChooseHeir(const Tile& p_tile, const EventData& p_sides)
{
    const GameData& game = GameData::GetInstance();
    Player& victor = *p_sides.playerCapturing;
    Player* firstOwner = game.FindPlayerByCountry(p_tile.OriginalCountryOwner);
    if (!firstOwner || (p_tile.ownerPlayer && p_tile.ownerPlayer->Country == p_tile.OriginalCountryOwner))
        return victor;
    // This concerns only hexes that Vichy had taken from a country still in the game, as its own
    // land has gone to the victor above. Row 70 goes to Germany if it plays, row 69 to the victor.
    if (Fell(p_sides, Countries::kVichyFrance, Factions::kAllies)) {
        Player* germany = game.FindPlayerByCountry(Countries::kNaziGermany);
        return germany && p_tile.PosY >= kFirstEuropeanRow ? *germany : victor;
    }
    return firstOwner->IsAtWarWith(victor) ? victor : *firstOwner;
}

void ShareOutLand(const Player& p_side, const EventData& p_sides)
{
    for (const auto& tile : CurrentMap().TilesTable) {
        if (!tile->IsVictoryPoint || tile->OwnerName != p_side.Name)
            continue;
        // With no victor the hexes keep their owner, and only the capture count and the flag are
        // refreshed. Pointer and name change together because other code compares either one.
        if (p_sides.playerCapturing) {
            tile->ownerPlayer = &ChooseHeir(*tile, p_sides);
            tile->OwnerName = tile->ownerPlayer->Name;
        }
        tile->NumberOfTurnsSinceVPGotCaptured = 0;
        tile->tileGO->SetVPFlag();
        SyncTile(*tile);
    }
}

void Surrender(const Player& p_side, const EventData& p_sides)
{
    Player& loser = *p_sides.playerLosing;
    // The land is shared out first, so that heirs are chosen by the wars as they stood at the
    // fall, before the faction change or the scripts can alter them.
    ShareOutLand(p_side, p_sides);
    if (FellAsInHistory(p_sides, Countries::kVichyFrance, Factions::kAllies))
        loser.ChangeFaction(Factions::kNeutral, true, true);
    else if (p_sides.playerCapturing)
        RunHistoricalScripts(*p_sides.playerCapturing, loser);
    loser.MoneyAmount = 0;
    Disband(loser);
}

void ChangeSides(const EventData& p_sides, bool p_keepsArmy)
{
    Player& loser = *p_sides.playerLosing;
    loser.MoneyAmount = 0;
    if (!p_keepsArmy)
        Disband(loser);
    loser.ChangeFaction(p_sides.playerCapturing->Faction, true, true);
}

} // namespace

ActionResult Capitulate(EventRun& p_run, Player& p_side)
{
    // What an earlier capitulation of this run has left behind names no victor, and the wrong loser.
    if (!p_run.context || !p_run.context->playerCapturing)
        p_run.context = EventData{nullptr, &p_side};
    // A copy, so the steps below work on one fixed pair of sides.
    const EventData sides = *p_run.context;
    if (!sides.playerLosing)
        return ActionResult::Failed;

    Player& loser = *sides.playerLosing;
    loser.NumberOfPartisansLost = kPartisansLostAtCapitulation;
    emit BoardEvents::Get().RelationshipChanged(loser.Country, "",
                                                StaticClass::GetLocalizedCountry(loser.Country) + ' ' +
                                                    LocalizationManager::Translate("relationship-capitulated"));
    // Only after the message above, which needs the old country's name.
    if (!sides.playerCapturing)
        loser.Country = Countries::kNeutral;
    loser.Sync();

    // Italy changes sides without its army, Romania with it. Both need the historical focus and
    // the right victor; any other fall is a surrender.
    if (FellAsInHistory(sides, Countries::kItaly, Factions::kAllies))
        ChangeSides(sides, false);
    else if (FellAsInHistory(sides, Countries::kRomania, Factions::kCommunists))
        ChangeSides(sides, true);
    else
        Surrender(p_side, sides);

    RefreshMapAfterEvent();
    // Sent again, because money, units and faction may have changed since the first time.
    loser.Sync();
    return ActionResult::Done;
}
