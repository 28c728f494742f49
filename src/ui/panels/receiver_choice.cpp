/*
 * Offers the possible receivers and hands the chosen one to the callback given to Ask. Closing
 * discards the callback, and a change of current player closes the pop-up.
 */
#include "ui/panels/receiver_choice.h"

#include "battlefield/board_events.h"
#include "model/game_data.h"
#include "model/player.h"
#include "model/turn_state.h"
#include "ui/panels/panel_kit.h"

void ReceiverChoice::OnCreate()
{
    instance = this;
    connect(&BoardEvents::Get(), &BoardEvents::CurrentPlayerChanged, this, &ReceiverChoice::Close);
}

void ReceiverChoice::Ask(std::function<void(Player&)> p_give)
{
    std::vector<ReceiverRow> rows;
    for (const auto& side : GameData::GetInstance().listOfPlayers)
        if (side.get() != TurnState::currPlayer && !side->isAtWarWithCurrentPlayer)
            rows.push_back({side->Name, CountryOf(*side), StaticClass::GetFlagSprite(side->Country)});
    receivers = std::move(rows);
    SetShown(receivers.Count() > 0);
    // Stored after SetShown, because hiding clears the callback.
    _give = std::move(p_give);
}

void ReceiverChoice::Choose(int p_row)
{
    Player* receiver = receivers.Has(p_row) ? GameData::GetInstance().FindPlayerByName(receivers[p_row].name) : nullptr;
    // Taken out before Close, whose OnHide would clear it.
    const auto give = std::move(_give);
    Close();
    PlayClick();
    if (receiver && give && MayGiveOrders())
        give(*receiver);
}
