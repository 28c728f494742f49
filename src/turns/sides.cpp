/*
 * Looks after the list of sides, whose order is the order of turns: it counts down truces and
 * adds, inserts and removes sides. The marks for the side on turn and for the round's opener sit
 * on the sides themselves, so a removal has to pass them on.
 */
#include "battlefield/map_go.h"
#include "engine/numerics.h"
#include "engine/random.h"
#include "model/game_data.h"
#include "model/player.h"
#include "turns/turn_steps.h"
#include "turns/turns.h"

void ProcessTruces()
{
    const GameData& game = GameData::GetInstance();
    for (const auto& side : game.listOfPlayers) {
        // Loops over a copy, since the body writes to the side's own truces and may end one.
        const auto truces = side->Truces;
        for (const auto& [name, rounds] : truces) {
            // A truce with 1 round left drops to 0 and ends here.
            const int32_t roundsLeft = side->Truces[name] = Narrow<int32_t>(int64_t{rounds} - 1);
            if (Player* other = game.FindPlayerByName(name); other && roundsLeft < 1)
                side->RemoveTruceWith(*other, false);
        }
    }
}

Player& Turns::AddPlayer(const QString& p_country, const QString& p_faction, bool p_isComputer, int p_index)
{
    const auto side =
        std::make_shared<Player>(p_country + " (New) " + QString::number(Random::Range(INT32_MIN, INT32_MAX)));
    side->Country = p_country;
    side->IsComputer = p_isComputer;
    side->CheckForMissingUnitsCategories();
    side->SetDefaultResearchPointsAmount(MapGO::instance->listOfAllUnits);
    side->ChangeFaction(p_faction, false, true);
    side->SetupIdeology();
    InsertPlayer(side, p_index);
    return *side;
}

void Turns::InsertPlayer(std::shared_ptr<Player> p_player, int p_index)
{
    auto& sides = GameData::GetInstance().listOfPlayers;
    p_player->AlliedPlayers.Create();
    p_player->PlayersAtWar.Create();
    sides.insert(sides.begin() + Clamp(p_index, 0, static_cast<int>(sides.size())), std::move(p_player));
}

bool Turns::RemovePlayer(const QString& p_name)
{
    auto& sides = GameData::GetInstance().listOfPlayers;
    const auto found = std::ranges::find(sides, p_name, &Player::Name);
    if (found == sides.end() || sides.size() == 1)
        return false;

    // Shares ownership before the erase, so the reference stays valid afterwards.
    const Player& removed = *_removedSides.emplace_back(*found);
    const auto next = sides.erase(found);
    // The side after the removed one inherits, or the first when the last was removed. The marks
    // are merged with |=, so the heir keeps those it had.
    Player& heir = next != sides.end() ? **next : *sides.front();
    heir.IsPlaying |= removed.IsPlaying;
    heir.IsPlayingFirst |= removed.IsPlayingFirst;
    return true;
}
