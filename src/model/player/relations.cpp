/*
 * Keeps the wars, alliances and truces between sides and sends changed sides to the other members
 * of a room. A relation is stored by name in both sides, and the Add and Remove methods write both
 * ends together. Adding a war, an alliance or a truce also ends relations that conflict with it;
 * those inner calls pass false for p_sendRPC, so that the sides are sent once, after the last
 * change. ChangeFaction builds on these methods: it ends the old alliances, then either makes
 * peace or takes over the relations of the new faction.
 */
#include "model/event.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/shares.h"
#include "model/turn_state.h"

namespace {

constexpr int kTruceDays = 182;
constexpr int kTruceRoundsWithoutCalendar = 30;

void SyncBoth(const Player& p_first, const Player& p_second, bool p_sendRPC)
{
    if (!p_sendRPC)
        return;
    p_first.Sync();
    p_second.Sync();
}

// An event may change the list of events, the relations and even the sides, hence the copies.
void TriggerEvents(CheckTypes p_kind, QString p_firstName, QString p_secondName)
{
    const auto events = CurrentMap().Events;
    for (const auto& event : events) {
        if (event->CheckType == p_kind && event->Player1Check == p_firstName && event->Player2Check == p_secondName)
            emit ModelEvents::Get().EventTriggered(event);
    }
}

// Emptied again, the set must not pass for one that the board has yet to derive from the factions.
void AddRelation(Nullable<OrderedSet<QString>>& o_names, const Player& p_other)
{
    o_names.Create();
    o_names.insert(p_other.Name);
}

void Mobilize(Player& p_side)
{
    // Grants what is missing up to the ceiling: with a ceiling of 500 and 120 fielded the side
    // gets 380, and with 700 fielded it gets 0. Raising a negative ceiling to 0 also keeps the
    // bounds of the clamp in order, which std::clamp requires. The subtraction is done in 64 bits
    // so that it cannot overflow.
    const int ceiling = std::max(0, p_side.CalculateMaxManpower());
    p_side.AddManpower(std::clamp(Saturate(int64_t{ceiling} - p_side.GetFieldedManpower()), 0, ceiling), true, false);
}

// False when the side was at war with that enemy already.
bool EnterWar(Player& p_side, const Player& p_enemy)
{
    if (p_side.IsAtWarWith(p_enemy))
        return false;
    // Asked before the enemy is added, because the answer has to be about the wars the side
    // already has. Only the first war mobilizes it.
    const bool isFirstWar = p_side.IsAtPeace();
    AddRelation(p_side.PlayersAtWar, p_enemy);
    if (isFirstWar)
        Mobilize(p_side);
    return true;
}

void EnterTruce(Player& p_side, const Player& p_other)
{
    const int days = CurrentMap().NumberOfDaysThatGoesByPerTurn;
    // Turns days into rounds by whole division: at 7 days per turn a truce gets 182 / 7 = 26. A
    // map with 0 days per turn takes the fixed 30, which also keeps zero out of the division.
    p_side.Truces.insert(p_other.Name, days >= 1 ? kTruceDays / days : kTruceRoundsWithoutCalendar);
}

// Walks a copy of the names and skips those of sides that are gone.
template <class Action> void ForEachSideNamed(OrderedSet<QString> p_names, Action p_action)
{
    for (const QString& name : p_names) {
        if (Player* side = GameData::GetInstance().FindPlayerByName(name))
            p_action(*side);
    }
}

void TakeSidesWith(Player& p_side, Player& p_ally, bool p_getNewAllianceWars)
{
    // An ally that is at war with the joining side itself makes peace with it. The ally's other
    // enemies are taken over only on request, and as indirect wars, so they trigger no declaration
    // events.
    ForEachSideNamed(p_ally.PlayersAtWar, [&](Player& p_enemy) {
        if (p_enemy.Name == p_side.Name)
            p_ally.RemoveWarWith(p_side, true);
        else if (p_getNewAllianceWars)
            p_side.AddWarWith(p_enemy, false, true);
    });
}

void JoinFaction(Player& p_side, QString p_faction, bool p_getNewAllianceWars)
{
    // This empties only the joining side's own sets. The loop below then clears the other end
    // wherever a side still lists this one as an enemy, and it does so before any new alliance is
    // made.
    p_side.PlayersAtWar = p_side.AlliedPlayers = OrderedSet<QString>();

    const auto sides = GameData::GetInstance().listOfPlayers;
    for (const auto& other : sides) {
        if (other->IsAtWarWith(p_side))
            other->RemoveWarWith(p_side, true);
    }
    for (const auto& other : sides) {
        if (other->Name == p_side.Name)
            continue;
        if (other->Faction == p_faction)
            p_side.AddAllianceWith(*other, true);
        if (p_side.IsAlliedWith(*other))
            TakeSidesWith(p_side, *other, p_getNewAllianceWars);
    }
}

bool IsFascist(const Player& p_side)
{
    return p_side.Ideology == Ideologies::kFascism || p_side.Ideology == Ideologies::kNationalSocialism;
}

} // namespace

void Player::Sync() const
{
    TurnState::Execute_RPC(Rpc::kSyncPlayer, Rpc::kOthers, *this);
}

bool Player::IsAtWarWith(const Player& p_other) const
{
    return p_other.Name != Name && PlayersAtWar.contains(p_other.Name);
}

// Sides are compared by name, so a copy counts as the same side. A side is its own ally, has a
// truce with itself and is never at war with itself, which spares callers that loop over all sides
// a special case.
bool Player::IsAlliedWith(const Player& p_other) const
{
    return p_other.Name == Name || AlliedPlayers.contains(p_other.Name);
}

bool Player::HasTruceWith(const Player& p_other) const
{
    return p_other.Name == Name || Truces.contains(p_other.Name);
}

bool Player::IsNaturalAllyOf(const Player& p_other) const
{
    // The two fascist ideologies are different strings, so equality alone would not match them.
    return Ideology == p_other.Ideology || (IsFascist(*this) && IsFascist(p_other));
}

// The three flags are a snapshot of the relation with one side. The methods below do not set them,
// so they have to be cached again after a relation changes.
void Player::CacheAllianceAndWarForGivenPlayer(const Player& p_other)
{
    isAtWarWithGivenPlayer = IsAtWarWith(p_other);
    isAlliedWithGivenPlayer = IsAlliedWith(p_other);
    noRelationWithGivenPlayer = !isAtWarWithGivenPlayer && !isAlliedWithGivenPlayer;
}

void Player::AddWarWith(Player& p_other, bool p_actualDirectWarDeclaration, bool p_sendRPC)
{
    if (&p_other == this)
        return;
    if (Country == Countries::kSovietUnion && p_other.Country == Countries::kNaziGermany)
        TurnState::playerNeedsToRedeployItsUnitsNow = this;

    // An event may take either side out of the game.
    const auto keptAlive = std::pair(weak_from_this().lock(), p_other.weak_from_this().lock());
    // Both ends are entered before any event is triggered, so event handlers find the war on both
    // sides. A side that already listed the other is not mobilized again.
    const bool weChanged = EnterWar(*this, p_other);
    const bool theyChanged = EnterWar(p_other, *this);
    if (p_actualDirectWarDeclaration)
        TriggerEvents(CheckTypes::WAR_DECLARATION, Name, p_other.Name);
    RemoveAllianceWith(p_other, false);
    RemoveTruceWith(p_other, false);

    if (p_sendRPC && weChanged)
        Sync();
    if (p_sendRPC && theyChanged)
        p_other.Sync();
}

void Player::RemoveWarWith(Player& p_other, bool p_sendRPC)
{
    PlayersAtWar.erase(p_other.Name);
    p_other.PlayersAtWar.erase(Name);
    SyncBoth(*this, p_other, p_sendRPC);
}

void Player::AddAllianceWith(Player& p_other, bool p_sendRPC)
{
    const auto keptAlive = std::pair(weak_from_this().lock(), p_other.weak_from_this().lock());
    AddRelation(AlliedPlayers, p_other);
    AddRelation(p_other.AlliedPlayers, *this);
    // The war ends before the event goes out, so handlers do not meet two allies that are still at
    // war.
    if (IsAtWarWith(p_other))
        RemoveWarWith(p_other, false);
    TriggerEvents(CheckTypes::ALLIANCE_MADE, Name, p_other.Name);
    SyncBoth(*this, p_other, p_sendRPC);
}

void Player::RemoveAllianceWith(Player& p_other, bool p_sendRPC)
{
    AlliedPlayers.erase(p_other.Name);
    p_other.AlliedPlayers.erase(Name);
    SyncBoth(*this, p_other, p_sendRPC);
}

void Player::AddTruceWith(Player& p_other, bool p_sendRPC)
{
    EnterTruce(*this, p_other);
    EnterTruce(p_other, *this);
    if (IsAtWarWith(p_other))
        RemoveWarWith(p_other, false);
    SyncBoth(*this, p_other, p_sendRPC);
}

void Player::RemoveTruceWith(Player& p_other, bool p_sendRPC)
{
    Truces.erase(p_other.Name);
    p_other.Truces.erase(Name);
    SyncBoth(*this, p_other, p_sendRPC);
}

void Player::ChangeFaction(const QString& p_newFactionName, bool p_getNewAllianceWars, bool p_sendRPC)
{
    // Holds the side until the end of the method, as events triggered on the way may drop it. For
    // a side that no shared_ptr owns, lock() gives null, where shared_from_this would throw.
    const auto keptAlive = weak_from_this().lock();
    Faction = p_newFactionName;
    // Old alliances have to go before JoinFaction, which fills the same set with the new ones.
    ForEachSideNamed(AlliedPlayers, [this](Player& p_ally) { RemoveAllianceWith(p_ally, true); });
    if (Faction == Factions::kNeutral)
        ForEachSideNamed(PlayersAtWar, [this](Player& p_enemy) { RemoveWarWith(p_enemy, true); });
    else
        JoinFaction(*this, Faction, p_getNewAllianceWars);

    if (p_sendRPC)
        Sync();
    // The manpower ceiling depends on being at war.
    if (this == TurnState::currPlayer)
        emit ModelEvents::Get().ManpowerChanged();
}

void Player::SetupIdeology()
{
    // An ideology that is already set stays; only an empty one is derived from the country.
    if (Ideology.isEmpty())
        Ideology = Countries::IdeologyOf(Country);
}
