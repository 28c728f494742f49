/*
 * Gathers the IDs of the units in every player's ListOfUnits once, then hands out random non-zero
 * IDs, recording each so that no two draws agree.
 */
#include "editor/unit_ids.h"

#include "engine/random.h"
#include "model/game_data.h"
#include "model/player.h"
#include "model/unit.h"

namespace {

constexpr int kLargestID = 999'999'999;

} // namespace

TakenIDs::TakenIDs()
{
    for (const auto& side : GameData::GetInstance().listOfPlayers) {
        for (const auto& unit : side->ListOfUnits)
            _ids.insert(unit->ID);
    }
}

int TakenIDs::Draw()
{
    int id = 0;
    do
        id = Random::Range(-kLargestID, kLargestID);
    while (id == 0 || _ids.contains(id));
    _ids.insert(id);
    return id;
}
