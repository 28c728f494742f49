/*
 * Moves a hex to another side by transfer, annexation or purchase. Each of the three public
 * methods first settles what depends on the old state, such as prices, notices and loss events,
 * and then calls HandOver, which overwrites the owner, sends the tile to the other members and
 * refreshes what follows from ownership. The earlier steps cannot be moved behind HandOver,
 * because the old owner's name and pointer are gone by then.
 */
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "model/event.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/notification.h"
#include "model/player.h"
#include "model/turn_state.h"

namespace {

// True when the event has no other hex left to wait for.
bool StopWatching(Event& p_event, const Tile& p_tile)
{
    const Coordinates place(p_tile.PosX, p_tile.PosY);
    // The editor leaves the last hex that was typed in the single coordinate of a list event, where it means nothing.
    if (p_event.CheckType == CheckTypes::VP_LOSS &&
        place == Coordinates(p_event.CheckTileCoordinateX, p_event.CheckTileCoordinateY))
        return true;

    const auto listed = std::ranges::find(p_event.VPsToBeLost, place);
    // A list event on 3:4 and 5:6 gives false when 3:4 goes, as 5:6 is left, and true when 5:6
    // goes as well. A hex that is not listed leaves the event untouched.
    if (listed == p_event.VPsToBeLost.end())
        return false;
    p_event.VPsToBeLost.Create();
    p_event.VPsToBeLost.erase(listed);
    return p_event.VPsToBeLost.empty();
}

// A hex that a side gives up by agreement can no longer make it capitulate. The others hear of the events that
// stop watching it, as only this member hands it over.
void CheckForCapitulationEvents(const Tile& p_tile)
{
    constexpr CheckTypes kLossChecks[] = {CheckTypes::VP_LOSS, CheckTypes::VPS_LOSSES, CheckTypes::VPS_LOSSES_ONE_OF};
    const Coordinates place(p_tile.PosX, p_tile.PosY);
    bool isChanged = false;
    for (const auto& event : CurrentMap().Events) {
        if (!Contains(kLossChecks, event->CheckType))
            continue;
        // Asked before StopWatching, which erases the hex from the list. Asked afterwards, a
        // shortened list would go unnoticed and the others would not receive it.
        isChanged = isChanged || Contains(event->VPsToBeLost, place);
        if (!StopWatching(*event, p_tile) || event->EventActions.empty())
            continue;
        const size_t actions = event->EventActions.size();
        event->EventActions.Create();
        // Only the capitulation of the side that gives up the hex is dropped; the event's other
        // actions stay. OwnerName must still be the old owner's here, so this has to run before
        // HandOver.
        std::erase_if(event->EventActions, [&](const auto& p_action) {
            return p_action->Type == ActionTypes::CAPITULATION && p_action->TargetPlayerName1 == p_tile.OwnerName;
        });
        isChanged = isChanged || event->EventActions.size() != actions;
    }
    if (isChanged)
        TurnState::Execute_RPC(Rpc::kSyncEvents, Rpc::kOthers, CurrentMap().Events);
}

void Notify(NotificationTypes p_type, const QString& p_receiverName, const Player& p_sender, const TileGO& p_hex)
{
    const QString place = QStringLiteral("%1:%2").arg(p_hex.tile->PosX).arg(p_hex.tile->PosY);
    Notification::Post(p_type, p_receiverName, p_hex.position.x, p_hex.position.y, place, true)->SenderName =
        p_sender.Name;
}

void OnTileOwnershipChanged(const Tile& p_tile)
{
    // The braces copy both pointers, so a unit stays alive and the loop stays valid even if
    // redeploying empties its slot. Units of the new owner stay where they are.
    for (const std::shared_ptr<Unit>& unit : {p_tile.AirUnit, p_tile.GroundUnit}) {
        if (unit && unit->OwnerPlayer != p_tile.ownerPlayer)
            unit->RedeployUnit(false, true);
    }
    TurnState::Execute_RPC(Rpc::kSyncTile, Rpc::kOthers, p_tile, p_tile.PosX, p_tile.PosY, ActionTypes::ADD_VP);
    emit BoardEvents::Get().ReserveChanged();

    // Owner and units are settled by now, so the fog, the borders and the check for the end of the
    // scenario work from the new state.
    MapGO::ClearDetections();
    MapGO::RefreshFogOfWar();
    MapGO::DrawBordersOnMap();
    MapGO::CheckIfEndOfScenario();
    emit BoardEvents::Get().VictoryPointsChanged();
}

void HandOver(TileGO& p_hex, Player& p_newOwner)
{
    Tile& tile = *p_hex.tile;
    // Pointer and name must change together: FindBrokenInvariants reports a victory point whose
    // ownerPlayer has a name other than OwnerName.
    tile.ownerPlayer = tile.terrainOwner = &p_newOwner;
    tile.OwnerName = p_newOwner.Name;
    p_hex.SetVPFlag();
    TurnState::Execute_RPC(Rpc::kSyncTile, Rpc::kOthers, tile, tile.PosX, tile.PosY);
    emit BoardEvents::Get().HexTransferred(p_hex);
    OnTileOwnershipChanged(tile);
}

} // namespace

void TileTransferState::TransferTile(TileGO& p_hex, Player& p_receiver)
{
    CheckForCapitulationEvents(*p_hex.tile);
    // Reset before HandOver, so that the tile it sends out carries the new count.
    // OriginalCountryOwner stays as it was, unlike in the other two ways.
    p_hex.tile->NumberOfTurnsSinceVPGotCaptured = 0;
    Notify(NotificationTypes::VP_RECEIVED, p_receiver.Name, *TurnState::currPlayer, p_hex);
    HandOver(p_hex, p_receiver);
}

void TileTransferState::AnnexTile(TileGO& p_hex, Player& p_player)
{
    Tile& tile = *p_hex.tile;
    p_player.RemoveMoney(tile.GetAnnexTileCost(p_player), true);
    // Looked up before OriginalCountryOwner is overwritten below, or the search would be for the
    // annexing country. When no player is found, the notice goes out with an empty receiver name.
    const Player* homeland = GameData::GetInstance().FindPlayerByCountry(tile.OriginalCountryOwner);
    Notify(NotificationTypes::VP_ANNEXED, homeland ? homeland->Name : QString(""), p_player, p_hex);
    tile.OriginalCountryOwner = p_player.Country;
    HandOver(p_hex, p_player);
}

void TileTransferState::RequestTile(TileGO& p_hex)
{
    Tile& tile = *p_hex.tile;
    Player& buyer = *TurnState::currPlayer;
    // Taken while the tile still names the seller. The tile must have an owner, as the pointer is
    // followed without a test.
    Player& seller = *tile.ownerPlayer;
    // Worked out once and used for both sides: a price of 50 asked of the buyer is 50 credited to
    // the seller.
    const int price = tile.GetRequestOwnershipCost(buyer);
    buyer.RemoveMoney(price, true);
    seller.AddMoney(price, true);

    CheckForCapitulationEvents(tile);
    tile.OriginalCountryOwner = buyer.Country;
    tile.NumberOfTurnsSinceVPGotCaptured = 0;
    Notify(NotificationTypes::VP_OWNERSHIP_LOSS, seller.Name, buyer, p_hex);
    HandOver(p_hex, buyer);
}
