/*
 * Adds and removes sides in the list that holds the order of turns, and keeps the marks for whose
 * turn it is and who opens a round on a side that is still listed.
 */
#include "turns/messages/turn_order.h"

#include "model/game_data.h"
#include "model/player.h"

void InsertSide(std::shared_ptr<Player> p_side, int p_place)
{
    auto& sides = GameData::GetInstance().listOfPlayers;
    p_side->PlayersAtWar.Create();
    p_side->AlliedPlayers.Create();
    sides.insert(sides.begin() + std::clamp(p_place, 0, static_cast<int>(sides.size())), std::move(p_side));
}

void RemoveSide(Player& p_side)
{
    // Units and hexes go on pointing at it.
    static std::vector<std::shared_ptr<Player>> removed;

    auto& sides = GameData::GetInstance().listOfPlayers;
    const size_t place = std::ranges::find(sides, &p_side, &std::shared_ptr<Player>::get) - sides.begin();
    if (place == sides.size() || sides.size() == 1)
        return;
    // The turn goes back to the side before, wrapping round: with three sides, removing place 0
    // gives (0 + 2) % 3 = 2.
    sides[(place + sides.size() - 1) % sides.size()]->IsPlaying |= std::exchange(p_side.IsPlaying, false);
    sides[(place + 1) % sides.size()]->IsPlayingFirst |= std::exchange(p_side.IsPlayingFirst, false);
    removed.push_back(sides[place]);
    sides.erase(sides.begin() + place);
}
