/*
 * Adds and removes a side's drawn lines and, on request, sends the others the whole list, not just
 * the change.
 */
#include "model/line_data.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/turn_state.h"

#include <algorithm>

void Player::AddLineData(std::shared_ptr<LineData> p_line, bool p_sendRPC)
{
    LineDatas.push_back(std::move(p_line));
    if (p_sendRPC)
        TurnState::Execute_RPC(Rpc::kSyncLineDatas, Rpc::kOthers, Name, LineDatas);
}

void Player::RemoveLineData(std::shared_ptr<LineData> p_line, bool p_sendRPC)
{
    if (const auto found = std::ranges::find(LineDatas, p_line); found != LineDatas.end())
        LineDatas.erase(found);
    // Announced even if the line was not in the list. Our p_line keeps the record alive meanwhile.
    emit ModelEvents::Get().LineErased(*p_line);
    if (p_sendRPC)
        TurnState::Execute_RPC(Rpc::kSyncLineDatas, Rpc::kOthers, Name, LineDatas);
}
