/*
 * Prices the deals of diplomacy and carries them out. The panel asks for a price first, compares
 * it with the player's funds and gets a confirmation; the deeds here do not check again whether a
 * deal is allowed or affordable, so a new caller must do that itself. Most deeds move money
 * through Pay and then change factions, wars, truces or alliances on the players, in an order that
 * matters because FactionAlliesOf reads the state left by the step before. War and peace end with
 * Proclaim, which tells the other devices.
 */
#include "ui/panels/diplomacy_terms.h"

#include "battlefield/map_go.h"
#include "battlefield/unit_sounds.h"
#include "engine/numerics.h"
#include "engine/random.h"
#include "localisation/locale.h"
#include "localisation/localization_manager.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/notification.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"
#include "ui/panels/panel_kit.h"

#include <QLocale>

namespace {

using namespace Factions;

constexpr float kGoodDiplomatsPeaceShare = 0.7f;
constexpr float kGoodDiplomatsDiscount = 0.3f;
constexpr int kAlliancePriceInIncomes = 3;
constexpr int kNeutralReluctance = 5;
constexpr int kHostileReluctance = 10;
constexpr int kFactionChangeInIncomes = 5;

// Adds up only the tiles in listOfAllVps, and a negative yield counts as nothing: tiles of 30, -10
// and 20 make 50.
int ProductionOf(const Player& p_side)
{
    int production = 0;
    for (const TileGO* hex : MapGO::listOfAllVps)
        if (hex->tile->OwnerName == p_side.Name)
            production += std::max<int>(hex->tile->MoneyProductionPerTurn, 0);
    return production;
}

// With p_side itself.
std::vector<std::shared_ptr<Player>> FactionAlliesOf(const Player& p_side)
{
    // A copy of the list, so the erase leaves the game's own list whole and callers may change
    // relations while they walk the result.
    std::vector<std::shared_ptr<Player>> allies = GameData::GetInstance().listOfPlayers;
    std::erase_if(allies, [&](const auto& p_other) {
        return p_other->Faction != p_side.Faction || !p_other->IsAlliedWith(p_side);
    });
    return allies;
}

// An attacker from one of the two big blocs drives the victim into the other. Otherwise the
// victim's ideology decides, a neutral one counting as democratic, and an ideology not listed here
// draws one of the two blocs at random.
QLatin1StringView RefugeFrom(const Player& p_attacker, const Player& p_victim)
{
    if (p_attacker.Faction == kAxis || p_attacker.Faction == kAllies)
        return p_attacker.Faction == kAxis ? kAllies : kAxis;
    if (p_victim.Ideology == Ideologies::kFascism || p_victim.Ideology == Ideologies::kNationalSocialism)
        return kAxis;
    if (p_victim.Ideology == Ideologies::kDemocracy || p_victim.Ideology == Ideologies::kNeutral)
        return kAllies;
    if (p_victim.Ideology == Ideologies::kCommunism)
        return kCommunists;
    return Random::Range(0, 2) == 0 ? kAxis : kAllies;
}

// Nobody fights a war as a neutral, or in the faction of the one who attacks him.
void RealignVictim(const Player& p_attacker, Player& o_victim)
{
    const bool isStandingFaction = Contains(std::array{kAxis, kAllies, kCommunists}, p_attacker.Faction);
    if (o_victim.Faction == kNeutral) {
        // A neutral victim that shares the attacker's ideology would fit badly in the opposing
        // bloc, so it founds a faction under its own country's name. A neutral ideology does not
        // count as shared.
        if (isStandingFaction && o_victim.Ideology == p_attacker.Ideology && o_victim.Ideology != Ideologies::kNeutral)
            o_victim.ChangeFaction(o_victim.Country, true, true);
        else
            o_victim.ChangeFaction(RefugeFrom(p_attacker, o_victim), false, false);
    } else if (o_victim.Faction == p_attacker.Faction && isStandingFaction) {
        const QString refuge = p_attacker.Faction == kAllies ? kAxis : kAllies;
        // The refuge is no use if one of its members is already at war with the victim. The victim
        // then stands apart, in a faction named after its old one with " betrayal" added.
        const bool isUnwelcome = std::ranges::any_of(GameData::GetInstance().listOfPlayers, [&](const auto& p_other) {
            return p_other->Faction == refuge && p_other->IsAtWarWith(o_victim);
        });
        o_victim.ChangeFaction(isUnwelcome ? o_victim.Faction + " betrayal" : refuge, true, false);
    }
}

// Takes the sum without checking that the payer has it; the panel compares funds and price
// beforehand.
void Pay(Player& o_payer, Player& o_payee, int p_amount, bool p_sendRPC)
{
    o_payer.RemoveMoney(p_amount, p_sendRPC);
    o_payee.AddMoney(p_amount, p_sendRPC);
}

void NotifyOfMoney(NotificationTypes p_type, const Player& p_payer, const Player& p_payee, int p_amount)
{
    const auto notification = Notification::Post(p_type, p_payee.Name, 0, 0, "", true);
    notification->Amount = float(p_amount);
    notification->SenderName = p_payer.Name;
}

void Proclaim(const Player& p_side, const Player& p_other, const QString& p_textKey, const QString& p_sound)
{
    // The messages below go to the other devices only, so the sound is also played here directly.
    PlayUISound(p_sound);
    TurnState::Execute_RPC(Rpc::kShowRelationshipWindow, Rpc::kOthers, p_side.Country, p_other.Country,
                           Text(p_textKey));
    TurnState::Execute_RPC(Rpc::kPlaySound, Rpc::kOthers, int16_t(0), int16_t(0), p_sound, QString(SoundKind::kUI));
    p_other.Sync();
    p_side.Sync();
}

} // namespace

// Weighs the whole map's production, with the enemy's tiles counting double. Own tiles worth 15
// and enemy tiles worth 20 give 15 + 40 = 55; with Good_diplomats that is 38.5 before Truncate.
int PriceOfPeace(const Player& p_side, const Player& p_enemy)
{
    int weight = 0;
    for (const auto& tile : CurrentMap().TilesTable)
        if (const Player* owner = tile->ownerPlayer; owner && tile->MoneyProductionPerTurn > 0)
            weight += tile->MoneyProductionPerTurn *
                      ((owner->Country == p_side.Country) + 2 * (owner->Country == p_enemy.Country));
    return Truncate(float(weight) * (p_side.HasActivePolicy(Policies::Good_diplomats) ? kGoodDiplomatsPeaceShare : 1));
}

// Two sides that are both running at a loss do not make the war free money.
int PriceOfBreakingTruce(const Player& p_side, const Player& p_other)
{
    // Incomes of 120 and -50 make a price of 70, while -80 and 50 make 0 and not -30.
    return std::max(0, p_side.turnIncome + p_other.turnIncome);
}

bool IsVanquished(const Player& p_side)
{
    // Money in hand and tiles without a yield do not count: a side may still hold ground and be
    // vanquished.
    return ProductionOf(p_side) == 0;
}

int PriceOfAlliance(const Player& p_side, const Player& p_invited)
{
    // Productions of 50 and 30 give 3 * 80 = 240. Under historical focus a natural ally costs 120,
    // a side of neutral ideology 1200 and any other 2400. Good_diplomats then takes off 30
    // percent, which turns 240 into 168.
    int price = kAlliancePriceInIncomes * (ProductionOf(p_side) + ProductionOf(p_invited));
    if (PlayerSettings::GetInstance().ISHistoricalFocus) {
        if (p_side.IsNaturalAllyOf(p_invited))
            price /= 2;
        else
            price *= p_invited.Ideology == Ideologies::kNeutral ? kNeutralReluctance : kHostileReluctance;
    }
    return p_side.HasActivePolicy(Policies::Good_diplomats) ? price - Truncate(float(price) * kGoodDiplomatsDiscount)
                                                            : price;
}

int PriceOfChangingFaction(const Player& p_side)
{
    // Leaving a faction costs five base incomes and one more for each war: a base income of 100
    // and two wars make 700. Neutrals join for nothing.
    return p_side.Faction == kNeutral ? 0
                                      : p_side.baseIncome * (int(p_side.PlayersAtWar.size()) + kFactionChangeInIncomes);
}

namespace {

// Letter case goes by the process's own culture, one character at a time: a capital sigma alone is always "σ", never
// the final "ς", and under a Turkish culture a capital "I" becomes the dotless "ı".
QString CaseEach(const QString& p_text, bool p_upper)
{
    const QLocale culture;
    QString cased;
    for (const char32_t character : p_text.toUcs4()) {
        const QString one = QString::fromUcs4(&character, 1);
        cased += p_upper ? culture.toUpper(one) : culture.toLower(one);
    }
    return cased;
}

} // namespace

// Turns typed text into a faction's key if it matches part of a standing faction's translated
// name, ignoring case; otherwise it becomes a new name, "my LEAGUE" giving "My league". Every name
// contains an empty text, so the caller must refuse that first, as CreateFaction does.
QString ResolveFactionName(const QString& p_typed)
{
    // The first letter is a whole character, though it lies beyond the basic plane as an emoji does.
    const qsizetype first = p_typed.size() > 1 && p_typed[0].isHighSurrogate() && p_typed[1].isLowSurrogate() ? 2 : 1;
    const QString target = CaseEach(p_typed.left(first), true) + CaseEach(p_typed.mid(first), false);
    const QString sought = CaseEach(target, false);
    // Only the first 100 entries of the locale are searched, so the four faction keys must stay
    // among them to be found. The first match wins.
    if (LocalizationManager::activeLocale)
        for (const auto& [key, text] : LocalizationManager::activeLocale->keyValuePairs | std::views::take(100))
            if (Contains(std::array{kAxis, kAllies, kCommunists, kNeutral}, key) &&
                CaseEach(text, false).contains(sought))
                return key;
    return target;
}

void DeclareWar(Player& p_side, Player& p_target)
{
    // Comes before RealignVictim, which chooses the victim's side by the attacker's faction and
    // must see the new one.
    if (p_side.Faction == kNeutral)
        p_side.ChangeFaction(p_side.Country, false, false);
    if (p_target.Country != Countries::kNeutral)
        RealignVictim(p_side, p_target);
    if (p_side.HasTruceWith(p_target))
        Pay(p_side, p_target, PriceOfBreakingTruce(p_side, p_target), false);

    p_side.AddWarWith(p_target, true, true);
    for (const auto& ally : FactionAlliesOf(p_side))
        if (ally.get() != &p_target)
            ally->AddWarWith(p_target, false, true);
    Proclaim(p_side, p_target, "relationship-war declaration", "Declare war");
}

void MakePeace(Player& p_side, Player& p_enemy, int p_price)
{
    Pay(p_side, p_enemy, p_price, true);
    p_side.RemoveWarWith(p_enemy, true);
    p_side.AddTruceWith(p_enemy, true);
    Proclaim(p_side, p_enemy, "relationship-made peace", "Sign peace");
}

void BringIntoFaction(Player& p_side, Player& p_invited, int p_price)
{
    Pay(p_side, p_invited, p_price, true);
    // Comes before the loop, so FactionAlliesOf may already list the newcomer, who is skipped. The
    // list counts p_side too, so the inviter is allied along with the rest.
    p_invited.ChangeFaction(p_side.Faction, true, true);
    for (const auto& ally : FactionAlliesOf(p_side))
        if (ally.get() != &p_invited)
            ally->AddAllianceWith(p_invited, true);
}

void ExpelAlly(Player& p_side, Player& p_ally)
{
    // Walks a copy of the names, so the removals cannot disturb the loop. The ally loses its ties
    // to the player's other allies first, and to the player last.
    for (const OrderedSet<QString> names = p_side.AlliedPlayers; const QString& name : names)
        if (Player* other = GameData::GetInstance().FindPlayerByName(name); other && other != &p_ally)
            p_ally.RemoveAllianceWith(*other, true);
    p_ally.RemoveAllianceWith(p_side, true);
}

void TransferMoney(Player& p_side, Player& p_receiver, int p_amount)
{
    NotifyOfMoney(NotificationTypes::MONEY_TRANSFER, p_side, p_receiver, p_amount);
    Pay(p_side, p_receiver, p_amount, true);
}

void JoinFaction(Player& p_side, const QString& p_faction, int p_price)
{
    p_side.RemoveMoney(p_price, false);
    for (const QString& name : p_side.PlayersAtWar) {
        Player* enemy = GameData::GetInstance().FindPlayerByName(name);
        // The price is shared equally among the enemies in whole numbers: 700 among three gives
        // each 233, and the odd 1 goes to nobody. A neutral pays 0, so nobody is paid or notified.
        if (const int share = p_price / int(p_side.PlayersAtWar.size()); enemy && share != 0) {
            enemy->AddMoney(share, true);
            NotifyOfMoney(NotificationTypes::MONEY_TRANSFER_NEUTRALITY, p_side, *enemy, share);
        }
    }
    // Kept until after the loop, so that the payments follow the wars as they stood before the
    // change.
    p_side.ChangeFaction(p_faction, true, true);
}

void SwapHumanAndComputer(Player& p_side)
{
    GameData& game = GameData::GetInstance();
    p_side.LocalPassword.clear();
    p_side.IsComputer = !p_side.IsComputer;
    game.violatedIronmanRule = true;
    game.ironManMode = false;

    // A side given to the computer can no longer be the human at this device, so the loop below
    // looks for another.
    if (TurnState::humanPlayer == &p_side && p_side.IsComputer)
        TurnState::humanPlayer = nullptr;
    bool isAtOrAfterTurn = false;
    for (const auto& side : game.listOfPlayers) {
        isAtOrAfterTurn |= side->IsPlaying;
        // Sides before the one now playing are taken only while no human is set; from that side
        // on, each human replaces the choice. With A human, B a computer now playing and C human,
        // an unset choice goes to A and then C; were C a computer, it would stay A.
        if (!side->IsComputer && (isAtOrAfterTurn || !TurnState::humanPlayer))
            TurnState::humanPlayer = side.get();
    }
    // ManageDiplomacyPanel reads this, which lets the panel open, and a side be taken back, when
    // no human is left.
    MapGO::IsAIOnly = std::ranges::all_of(game.listOfPlayers, &Player::IsComputer);
}
