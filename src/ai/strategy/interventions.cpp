/*
 * Makes the current side react, under historical focus, when others hold points that were once a
 * country's own. GoToWar lists the invaded countries and puts an Intervention to each, stopping at
 * the first that acts. A neutral side is moved by the pledge tables, whereas Germany and Great
 * Britain have one special case each. What happens often depends on whether a human player holds
 * one of the victim's original points.
 */
#include "ai/ai.h"
#include "ai/strategy/announcements.h"
#include "battlefield/map_go.h"
#include "localisation/localization_manager.h"
#include "model/display_texts.h"
#include "model/game_data.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/turn_state.h"

using namespace Countries;

namespace {

using CountryList = std::vector<QLatin1StringView>;

// Any guarantor answers for any victim of the same row. A country may stand in both lists, as
// France does, and then reacts to the loss of its own points too.
struct Pledge {
    CountryList guarantors;
    CountryList victims;
};

const Pledge kPacificPledges[] = {
    {{kUSA}, {kPhilippines}},
    {{kGreatBritain, kBritishRaj}, {kGreatBritain, kBritishRaj}},
    {{kNetherlands, kFrance}, {kGreatBritain, kNetherlands, kFrance}},
    {{kNewZealand, kAustralia}, {kGreatBritain, kUSA, kNewZealand, kAustralia}},
};
const Pledge kPledgesAgainstAnyone[] = {{{kFrance, kGreatBritain}, {kGreece, kFrance}}};
// These count only if FindHumanOccupier has found somebody.
const Pledge kPledgesAgainstHumans[] = {
    {{kFrance, kGreatBritain}, {kNetherlands, kBelgium, kLuxembourg, kNorway}},
    {{kBelgium}, {kNetherlands}},
};
const Pledge kSovietClaims[] = {{{kSovietUnion}, {kEstonia, kLatvia}}};

// In the order in which the victory points first name them.
std::vector<Player*> InvadedCountries(const Player& p_us)
{
    OrderedMap<Player*, bool> isIntact;
    for (const TileGO* hex : MapGO::listOfAllVps) {
        const Tile& point = *hex->tile;
        Player* owner = point.ownerPlayer;
        if (!point.Capturable || !owner || owner->Country.isEmpty())
            continue;
        // Relies on insert leaving an existing entry alone: a country already marked as invaded
        // must not become intact again because it owns a later point.
        isIntact.insert(owner, true);
        // Points that we hold ourselves do not make their home country invaded in our eyes.
        if (point.OriginalCountryOwner == owner->Country || owner->Country == p_us.Country)
            continue;
        if (Player* home = GameData::GetInstance().FindPlayerByCountry(point.OriginalCountryOwner))
            isIntact[home] = false;
    }

    std::vector<Player*> invaded;
    for (const auto& [side, intact] : isIntact) {
        // A country at peace is left out even if others hold its points.
        if (!intact && !side->IsAtPeace())
            invaded.push_back(side);
    }
    return invaded;
}

Player* FindHumanOccupier(const Player& p_victim, const Player& p_us)
{
    for (const TileGO* hex : MapGO::listOfAllVps) {
        const Tile& point = *hex->tile;
        // Our own conquests are passed over, so we never count as the occupier.
        if (point.OriginalCountryOwner != p_victim.Country || point.OwnerName == p_us.Name)
            continue;
        Player* owner = GameData::GetInstance().FindPlayerByName(point.OwnerName);
        if (owner && !owner->IsComputer)
            return owner;
    }
    return nullptr;
}

// What one invaded country moves us to do. Each step answers whether it acted.
class Intervention {
public:
    Intervention(Player& p_us, Player& p_victim) : _us(p_us), _victim(p_victim) {}

    bool Consider(bool p_isPacific)
    {
        // A neutral side is judged by the pledges alone; the two special cases below are for sides
        // that already belong to a faction.
        if (_us.Faction == Factions::kNeutral)
            return LeaveNeutrality(p_isPacific);
        if (_us.Country == kNaziGermany && _victim.Country == kSweden)
            return ShieldSweden();
        if (_us.Country == kGreatBritain && _victim.Country == kNorway)
            return AidNorway();
        return false;
    }

private:
    bool LeaveNeutrality(bool p_isPacific)
    {
        const bool joinsInPacific = p_isPacific && IsBoundBy(kPacificPledges);
        if (joinsInPacific)
            JoinAllies();

        if (IsBoundBy(kPledgesAgainstAnyone) || (_occupier && IsBoundBy(kPledgesAgainstHumans))) {
            JoinAllies();
            return true;
        }
        if (_occupier && IsBoundBy(kSovietClaims)) {
            const Announcement claim = Claim();
            claim.Show();
            _us.ChangeFaction(Factions::kCommunists, true, false);
            claim.Send();
            return true;
        }
        return joinsInPacific;
    }

    bool ShieldSweden()
    {
        // Sweden must have no relation with us yet, so an ally or an enemy of ours is left as it
        // is.
        if (!_occupier || !_victim.noRelationWithCurrentPlayer)
            return false;
        const Announcement claim = Claim();
        claim.Show();
        _us.AddWarWith(*_occupier, true, true);
        _us.AddAllianceWith(_victim, true);
        claim.Send();
        return true;
    }

    bool AidNorway()
    {
        if (!_occupier || _victim.isAtWarWithCurrentPlayer)
            return false;
        // Noted before the war is added, because the announcement and the answer below still need
        // to know whether this call declared it.
        const bool declaresWar = !_occupier->isAtWarWithCurrentPlayer;
        if (declaresWar)
            _us.AddWarWith(*_occupier, true, true);
        const bool allies = !_victim.isAlliedWithCurrentPlayer;
        if (allies)
            _us.AddAllianceWith(_victim, true);
        if (declaresWar || allies)
            AnnounceSupport();
        // False when war and alliance both existed already, which lets GoToWar move on to the next
        // victim without repeating the announcement.
        return declaresWar || allies;
    }

    bool IsBoundBy(std::span<const Pledge> p_pledges) const
    {
        // One row must name both countries. The USA is bound to the Philippines, but not to Great
        // Britain, which it shares no row with as guarantor.
        return std::ranges::any_of(p_pledges, [this](const Pledge& p_pledge) {
            return Contains(p_pledge.guarantors, _us.Country) && Contains(p_pledge.victims, _victim.Country);
        });
    }

    void JoinAllies()
    {
        AnnounceSupport();
        _us.ChangeFaction(Factions::kAllies, true, false);
    }

    void AnnounceSupport() const
    {
        const Announcement support(_us, _victim,
                                   LocalizationManager::Translate("relationship-support 1") +
                                       StaticClass::GetLocalizedCountry(_victim.Country) +
                                       LocalizationManager::Translate("relationship-support 2"));
        support.Show();
        support.Send();
    }

    Announcement Claim() const
    {
        return {_us, _victim, LocalizationManager::Translate("relationship-claim tolerance")};
    }

    Player& _us;
    Player& _victim;
    // Initialised from the two references above, so it must stay declared after them.
    Player* const _occupier = FindHumanOccupier(_victim, _us);
};

} // namespace

void AI::GoToWar()
{
    // A side that holds no victory points of its own starts nothing.
    if (!_isHistoricalFocusON || MapGO::listOfCurrentPlayerVPs.empty())
        return;
    Player& us = *TurnState::currPlayer;
    for (Player* victim : InvadedCountries(us)) {
        if (!Intervention(us, *victim).Consider(_isPacificScenario))
            continue;
        // Set only after an intervention, when the set of enemies may have changed.
        needToRefreshEnemyVPs = true;
        emit ModelEvents::Get().UISoundRequested(DiplomaticSound::kWar);
        us.Sync();
        victim->Sync();
        ConcludeDiplomacy(DiplomaticSound::kWar);
        // One intervention a call. The remaining victims are looked at afresh next time, with the
        // new relations in force.
        return;
    }
}
