/*
 * Lets the player gather tiles by clicking the map, then annex, request or give them away from the
 * panel's rows. Clicks arrive as board events and change pickedHexes, after which ReorganizeSlots
 * rebuilds _listed and hexes together, so that both use the same index. A button sends back its
 * row number, which HexAt turns into a tile again. Annex and Request go on to a price question,
 * Transfer to the choice of a receiver.
 */
#include "ui/panels/territory.h"

#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "model/player.h"
#include "model/turn_state.h"
#include "ui/confirmation.h"
#include "ui/panels/panel_kit.h"
#include "ui/panels/receiver_choice.h"

namespace {

constexpr float kGlideSeconds = 0.3f;

bool IsOurs(const Tile& p_tile)
{
    return p_tile.ownerPlayer == TurnState::currPlayer;
}

bool IsHomeland(const Tile& p_tile)
{
    return p_tile.OriginalCountryOwner == TurnState::currPlayer->Country;
}

// The tile must have an owner, whose flag is read here. An own tile outside the homeland offers
// transfer and annexation, one inside it transfer alone, and a tile of another player only the
// request.
TileTransferSlot SlotOf(const Tile& p_tile)
{
    const QString kind = p_tile.GetLocalizedDisplayName();
    return {.text = p_tile.CityName.isEmpty() ? kind : p_tile.CityName + " - (" + kind + ")",
            .flag = StaticClass::GetFlagSprite(p_tile.ownerPlayer->Country),
            .canTransfer = IsOurs(p_tile),
            .canAnnex = IsOurs(p_tile) && !IsHomeland(p_tile),
            .canRequest = !IsOurs(p_tile)};
}

} // namespace

void TilesManagerGO::OnCreate()
{
    instance = this;
    UIManager::Register(BattlePanel::TileTransfer, this);
    const BoardEvents* board = &BoardEvents::Get();
    connect(board, &BoardEvents::HexChosenForTransfer, this, &TilesManagerGO::ClickedOnTile);
    connect(board, &BoardEvents::HexTransferred, this, &TilesManagerGO::Unpick);
    // The buttons were worked out for the player whose turn it was, so a change of player closes
    // the panel, and OnHide drops the picks.
    connect(board, &BoardEvents::CurrentPlayerChanged, this, &TilesManagerGO::DisableTilesManagerPanel);
}

void TilesManagerGO::EnableTilesManagerPanel()
{
    if (MayGiveOrders())
        SetShown(true);
}

void TilesManagerGO::OnShow()
{
    isOpen = true;
    MapGO::UnselectUnit();
    MapGO::ShowHideAllUnits(false);
    UIManager::HandleMenuStacking(BattlePanel::TileTransfer);
}

void TilesManagerGO::OnHide()
{
    isOpen = false;
    if (ReceiverChoice::instance)
        ReceiverChoice::instance->Close();
    // Not through the player's own switch, which is dead once the computer has the turn.
    MapGO::areUnitsShown = true;
    emit BoardEvents::Get().UnitLayerChanged();
    // The rows are rebuilt after the picks are cleared, which empties the list and also announces
    // the overlay change.
    pickedHexes.clear();
    ReorganizeSlots();
}

void TilesManagerGO::ClickedOnTile(TileGO& p_hex)
{
    const Player* owner = p_hex.tile->ownerPlayer;
    // This comes before the other checks, so a picked tile can still be dropped after its owner
    // has changed or become an enemy.
    if (Contains(pickedHexes, &p_hex))
        return Unpick(p_hex);
    if (!owner || !IsShown())
        return;
    if (TurnState::currPlayer->IsAtWarWith(*owner))
        return Toast("error-request enemy tile");
    // Own tiles have no branch of their own, so a player must count as allied with himself for
    // them to be picked.
    if (!TurnState::currPlayer->IsAlliedWith(*owner))
        return Toast("error-request neutral tile");
    pickedHexes.push_back(&p_hex);
    ReorganizeSlots();
}

void TilesManagerGO::Unpick(TileGO& p_hex)
{
    // HexTransferred may name a tile that was not picked; then nothing is erased and the rows stay
    // as they are.
    if (std::erase(pickedHexes, &p_hex))
        ReorganizeSlots();
}

void TilesManagerGO::ReorganizeSlots()
{
    _listed = pickedHexes;
    // SlotOf reads the owner, so a tile that has lost its owner gets no row, though it stays in
    // pickedHexes.
    std::erase_if(_listed, [](const TileGO* p_hex) { return !p_hex->tile->ownerPlayer; });
    // False sorts before true: homeland tiles come first, and within both groups our own precede
    // the others. Ties keep the order of picking.
    StableSortBy(_listed, [](TileGO* p_hex) { return std::pair(!IsHomeland(*p_hex->tile), !IsOurs(*p_hex->tile)); });

    std::vector<TileTransferSlot> rows;
    OrderedSet<QString> placed;
    for (const TileGO* hex : _listed) {
        TileTransferSlot& row = rows.emplace_back(SlotOf(*hex->tile));
        // A heading goes to the first row that offers its button. With two own homeland tiles and
        // then an own foreign one, the first row gets the transfers heading, the second none and
        // the third the annexations heading.
        for (const auto& [applies, heading] : {std::pair(row.canTransfer, "txt-tiles transfers"),
                                               {row.canAnnex, "txt-tiles annexations"},
                                               {row.canRequest, "txt-tiles requests"}})
            if (applies && placed.insert(heading))
                row.headings << heading;
    }
    hexes = std::move(rows);
    emit BoardEvents::Get().OverlayChanged(BoardOverlay::Waypoints);
}

TileGO* TilesManagerGO::HexAt(int p_row, bool TileTransferSlot::*p_button) const
{
    PlayClick();
    // Has must be tested first, since the row operator checks no range. It covers _listed too,
    // which has one entry for each row.
    return hexes.Has(p_row) && MayGiveOrders() && (!p_button || hexes[p_row].*p_button) ? _listed[p_row] : nullptr;
}

void TilesManagerGO::Focus(int p_row)
{
    if (const TileGO* hex = HexAt(p_row))
        emit BoardEvents::Get().CameraGlideRequested(hex->position, kGlideSeconds);
}

void TilesManagerGO::Delete(int p_row)
{
    if (TileGO* hex = HexAt(p_row))
        Unpick(*hex);
}

void TilesManagerGO::AskToPay(TileGO& p_hex, int p_price, const QString& p_questionKey, std::function<void()> p_deed)
{
    if (TurnState::currPlayer->MoneyAmount < p_price)
        return Toast("error-request not enough funds", QString::number(p_price));
    StaticClass::ShowConfirmationWindow(Text(p_questionKey) + QString::number(p_price),
                                        [hex = &p_hex, deed = std::move(p_deed)] {
                                            // The answer may come after the tile was unpicked or
                                            // the panel closed, and then nothing is bought. The
                                            // lambda captures no this, which works because
                                            // pickedHexes is static.
                                            if (Contains(pickedHexes, hex))
                                                deed();
                                        });
}

void TilesManagerGO::Annex(int p_row)
{
    if (TileGO* hex = HexAt(p_row, &TileTransferSlot::canAnnex))
        AskToPay(*hex, hex->tile->GetAnnexTileCost(*TurnState::currPlayer), "info-annex tile cost",
                 [hex] { AnnexTile(*hex, *TurnState::currPlayer); });
}

void TilesManagerGO::Request(int p_row)
{
    TileGO* hex = HexAt(p_row, &TileTransferSlot::canRequest);
    if (!hex)
        return;
    // The row offers the request for an ally's tile whoever plays that ally, so a human owner is
    // turned down only here, before a price is worked out.
    if (!hex->tile->ownerPlayer->IsComputer)
        return Toast("error-request tile ownership");
    AskToPay(*hex, hex->tile->GetRequestOwnershipCost(*TurnState::currPlayer), "info-request tile cost",
             [hex] { RequestTile(*hex); });
}

void TilesManagerGO::Transfer(int p_row)
{
    if (TileGO* hex = HexAt(p_row, &TileTransferSlot::canTransfer))
        ReceiverChoice::instance->Ask([hex](Player& p_receiver) { TransferTile(*hex, p_receiver); });
}
