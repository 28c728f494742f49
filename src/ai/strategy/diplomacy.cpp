/*
 * Settles territory, war, alliances and money between the side whose turn it is and the others.
 * The AI methods take the current player from TurnState and reach the other sides through GameData
 * or a tile's owner, while the helpers above them decide who receives a point, which faction a
 * neutral enters and what an invitation costs. War and invitation both request a sound, change the
 * relations, send an Announcement and end with ConcludeDiplomacy using that same sound.
 */
#include "ai/ai.h"
#include "ai/strategy/announcements.h"
#include "battlefield/map_go.h"
#include "localisation/localization_manager.h"
#include "model/game_data.h"
#include "model/model_events.h"
#include "model/notification.h"
#include "model/player.h"
#include "model/shares.h"
#include "model/turn_state.h"

using namespace Countries;

namespace {

constexpr QLatin1StringView kGermanPartners[] = {kSlovakia, kHungary, kItaly, kRomania, kCroatia, kBulgaria};
constexpr QLatin1StringView kGermanClaims[] = {kSovietUnion, kPoland,       kBelgium,    kNetherlands, kLuxembourg,
                                               kNorway,      kDenmark,      kFrance,     kEstonia,     kLatvia,
                                               kLithuania,   kGreatBritain, kYugoslavia, kGreece};
constexpr QLatin1StringView kItalianClaims[] = {kFrance, kGreatBritain, kYugoslavia, kGreece};
constexpr QLatin1StringView kBlocs[] = {Factions::kAxis, Factions::kAllies, Factions::kCommunists};

constexpr int kPriceOfIndifference = 15;
constexpr int kPriceOfHostility = 30;
constexpr float kGoodDiplomatsDiscount = 0.3f;

constexpr int kFirstTurnOfAid = 2;
constexpr float kNeedyShareOfIncome = 0.5f;
constexpr int kSmallestAid = 10;

// The exceptions come first because their countries stand in the German list too. Italy keeps a
// Greek point but hands over a Polish one, and Croatia keeps only what was Yugoslav.
bool GoesToGermany(const QString& p_holder, const QString& p_home)
{
    if ((p_holder == kCroatia && p_home == kYugoslavia) || (p_holder == kItaly && Contains(kItalianClaims, p_home)))
        return false;
    return Contains(kGermanClaims, p_home);
}

// The faction in which a neutral seeks shelter; its own name if it stands alone.
QString SideTakenBy(const Player& p_neutral, const Player& p_attacker)
{
    const QString& ideology = p_neutral.Ideology;
    const QString& faction = p_attacker.Faction;
    // A neutral that shares the attacker's ideology joins none of the blocs. Returning the
    // country's name makes it a faction of its own.
    if (ideology == p_attacker.Ideology && ideology != Ideologies::kNeutral && Contains(kBlocs, faction))
        return p_neutral.Country;
    // Tested before the Axis rule, since a communist country attacked by the Axis would otherwise
    // land among the Allies.
    if (faction != Factions::kCommunists && ideology == Ideologies::kCommunism)
        return Factions::kCommunists;
    if (faction == Factions::kAxis)
        return Factions::kAllies;
    // The Axis attackers are dealt with by now. A neutral ideology attacked by the Allies
    // therefore ends up in the Axis, while against a communist attacker only the two far-right
    // ideologies do.
    if (faction == Factions::kAllies || ideology == Ideologies::kFascism || ideology == Ideologies::kNationalSocialism)
        return Factions::kAxis;
    if (ideology == Ideologies::kDemocracy)
        return Factions::kAllies;
    if (ideology == Ideologies::kCommunism)
        return Factions::kCommunists;
    // Reached, for example, by a country of neutral ideology that the Communists attack.
    return p_neutral.Country;
}

int64_t ProductionOf(const Player& p_side)
{
    // Summed in 64 bits, so that many rich points cannot overflow before the price is brought back
    // to an int.
    int64_t production = 0;
    for (const TileGO* hex : MapGO::listOfAllVps) {
        const Tile& point = *hex->tile;
        if (point.IsVictoryPoint && point.MoneyProductionPerTurn > 0 && point.OwnerName == p_side.Name)
            production += point.MoneyProductionPerTurn;
    }
    return production;
}

// The price grows with the production of both sides together. With 200 and 100 a natural ally
// costs 3 * 300 / 5 = 180, a country of neutral ideology 15 * 300 = 4500 and any other 9000. Good
// diplomats then take 30 percent off.
int PriceOfInviting(const Player& p_neutral, const Player& p_us)
{
    const int64_t production = ProductionOf(p_us) + ProductionOf(p_neutral);
    const int factor = p_neutral.Ideology == Ideologies::kNeutral ? kPriceOfIndifference : kPriceOfHostility;
    const int price = Saturate(p_us.IsNaturalAllyOf(p_neutral) ? 3 * production / 5 : factor * production);
    return p_us.HasActivePolicy(Policies::Good_diplomats) ? price - TruncatedShareOf(price, kGoodDiplomatsDiscount)
                                                          : price;
}

} // namespace

void AI::TransferVPs()
{
    if (!_isHistoricalFocusON || !Contains(kGermanPartners, _currPlayerCountry))
        return;
    Player* germany = GameData::GetInstance().FindPlayerByCountry(kNaziGermany);
    if (!germany || !germany->isAlliedWithCurrentPlayer)
        return;
    // Walks a copy of the list, so that a transfer which alters listOfAllVps cannot invalidate the
    // loop.
    for (TileGO* hex : std::vector(MapGO::listOfAllVps)) {
        const Tile& point = *hex->tile;
        if (point.ownerPlayer == TurnState::currPlayer && GoesToGermany(_currPlayerCountry, point.OriginalCountryOwner))
            TileTransferState::TransferTile(*hex, *germany);
    }
}

void AI::DeclareWarOnCountry(TileGO& p_tileGO)
{
    // A tile without an owning player falls back on the owner of the terrain. A unit must be
    // selected before the call, because the next line dereferences it untested.
    Player* target = p_tileGO.tile->ownerPlayer ? p_tileGO.tile->ownerPlayer : p_tileGO.tile->terrainOwner;
    const Unit& unit = *MapGO::selectedUnitGO->unit;
    if (!target || target->isAtWarWithCurrentPlayer || unit.IsFilterBoat() || unit.IsFilterBuilding() ||
        target->isAlliedWithCurrentPlayer || !ShouldWeAttackPlayer(target->Country))
        return;

    Player& us = *TurnState::currPlayer;
    const Announcement declaration(us, *target, LocalizationManager::Translate("relationship-war declaration"));
    emit ModelEvents::Get().UISoundRequested(DiplomaticSound::kWar);
    declaration.Show();
    // The neutral picks its side before the war is added, so it enters the war under a bloc or
    // under its own name.
    if (target->Faction == Factions::kNeutral)
        target->ChangeFaction(SideTakenBy(*target, us), true, true);
    us.AddWarWith(*target, true, true);
    declaration.Send();
    ConcludeDiplomacy(DiplomaticSound::kWar);
}

void AI::TryToInviteANeutralToJoinFaction()
{
    Player& us = *TurnState::currPlayer;
    if (_isHistoricalFocusON || _isCampaign || us.Faction == Factions::kNeutral)
        return;

    const auto& sides = GameData::GetInstance().listOfPlayers;
    // Takes the first neutral we can pay for, not the cheapest, so the order of listOfPlayers
    // decides.
    const auto found = std::ranges::find_if(sides, [&](const auto& p_side) {
        return p_side->IsComputer && p_side->noRelationWithCurrentPlayer && p_side->Faction == Factions::kNeutral &&
               us.MoneyAmount >= PriceOfInviting(*p_side, us);
    });
    if (found == sides.end())
        return;

    Player& guest = **found;
    // The same price the search tested, as nothing has changed since; our money therefore covers
    // it.
    const int price = PriceOfInviting(guest, us);
    emit ModelEvents::Get().UISoundRequested(DiplomaticSound::kPeace);
    us.RemoveMoney(price, true);
    guest.AddMoney(price, true);
    guest.ChangeFaction(us.Faction, true, true);

    const Announcement alliance(guest, us, LocalizationManager::Translate("relationship-new alliance"));
    alliance.Show();
    alliance.Send();
    ConcludeDiplomacy(DiplomaticSound::kPeace);
}

void AI::SendMoneyToAllies()
{
    Player& us = *TurnState::currPlayer;
    if (_isMinorPlaying || _currentTurnCount < kFirstTurnOfAid || us.AlliedPlayers.empty())
        return;
    // Must run first: every baseIncome read below comes from here.
    CalculateIncomeForAllPlayers();
    // Only money beyond one turn's income may be given away.
    const int spare = Saturate(int64_t{us.MoneyAmount} - us.baseIncome);
    if (spare < 1)
        return;

    std::vector<std::shared_ptr<Player>> needy;
    std::ranges::copy_if(GameData::GetInstance().listOfPlayers, std::back_inserter(needy), [](const auto& p_side) {
        return p_side->isAlliedWithCurrentPlayer &&
               float(p_side->baseIncome) * kNeedyShareOfIncome > float(p_side->MoneyAmount);
    });
    // With an income of 300 and 700 in hand, 400 is spare and three needy allies get 100 each. The
    // shares together never exceed what is spare.
    const int share = needy.empty() ? 0 : std::min(us.baseIncome, spare) / int(needy.size());
    // Also ends the turn's aid when nobody is in need, as the share is then 0.
    if (share < kSmallestAid)
        return;

    for (const auto& ally : needy) {
        // An ally never gets more than its own income, so one earning 80 takes 80 of a share of
        // 100.
        const int amount = std::min(ally->baseIncome, share);
        const auto notice = Notification::Post(NotificationTypes::MONEY_TRANSFER, ally->Name, 0, 0, "", true);
        notice->Amount = float(amount);
        notice->SenderName = us.Name;
        ally->AddMoney(amount, true);
        us.RemoveMoney(amount, true);
    }
}
