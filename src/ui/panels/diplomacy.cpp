/*
 * Shows the current player's relations with every side and turns the buttons into deals. A button
 * names a side, TargetOf checks afresh that the deal is on offer, and a deal with a price is put
 * to the player through Ask. Only a Yes runs the deed, which lives with the prices in the
 * diplomacy terms; AfterRelationsChanged then brings sight, income and rows up to date. The deeds
 * read the current player through Us() when they run, not when the question is asked, so a
 * question must not outlive the turn in which it was put.
 */
#include "ui/panels/diplomacy.h"

#include "battlefield/board_events.h"
#include "model/display_texts.h"
#include "model/game_data.h"
#include "model/helpers.h"
#include "model/map.h"
#include "model/notification.h"
#include "model/player.h"
#include "model/turn_state.h"
#include "ui/panels/diplomacy_terms.h"
#include "ui/panels/panel_kit.h"
#include "ui/panels/territory.h"

namespace {

Player& Us()
{
    return *TurnState::currPlayer;
}

QString PriceQuestion(int p_price)
{
    return Text("info-future cost") + QString::number(p_price) + Text("info-diplomacy confirmation");
}

// Works out a row from the game as it stands. The same flags draw the buttons and, through
// TargetOf, decide whether a press is honoured, so a rule changed here changes both.
DiplomacySlot SlotOf(const Player& p_side)
{
    const Map& map = CurrentMap();
    const bool isSelf = &p_side == &Us();
    const bool isEnemy = Us().IsAtWarWith(p_side);
    // The three flags exclude each other: war outranks an alliance, and the player's own side is
    // never its own ally.
    const bool isAlly = !isSelf && !isEnemy && Us().IsAlliedWith(p_side);
    return {.name = p_side.Name,
            .country = CountryOf(p_side),
            .flag = StaticClass::GetFlagSprite(p_side.Country),
            .ideology = StaticClass::GetLocalizedIdeology(p_side.Ideology),
            .faction = StaticClass::GetLocalizedFaction(p_side.Faction),
            .isSelf = isSelf,
            .isEnemy = isEnemy,
            .isAlly = isAlly,
            .isComputer = p_side.IsComputer,
            .canChangeRelations = !isSelf && !map.IsCampaign,
            .canInvite = !isSelf && !isEnemy && !isAlly && !map.IsCampaign && p_side.Country != Countries::kNeutral,
            .canSwap =
                !map.IsOnlineGame && !StaticClass::IsRealtimeMultiplayer() && !GameData::GetInstance().offlinePBEM};
}

// Unlike InviteComputer, this asks no price and changes no relations; it only files a notification
// for the other player. The same sender and receiver may have one such invitation on file at a
// time.
void InviteHuman(const Player& p_invited)
{
    const bool isWaiting = std::ranges::any_of(CurrentMap().Notifications, [&](const auto& p_filed) {
        return p_filed->Type == NotificationTypes::ALLIANCE_INVITATION && p_filed->SenderName == Us().Name &&
               p_filed->OwnerName == p_invited.Name;
    });
    if (isWaiting)
        return Toast("info-alliance proposition already sent");
    Notification::Post(NotificationTypes::ALLIANCE_INVITATION, p_invited.Name, 0, 0, "", true)->SenderName = Us().Name;
    Toast("info-faction invitation sent");
}

} // namespace

void DiplomacyGO::OnCreate()
{
    instance = this;
    UIManager::Register(BattlePanel::Diplomacy, this);
    connect(&BoardEvents::Get(), &BoardEvents::CurrentPlayerChanged, this, [this] {
        // The open question's deed would take Us() to be the new player, who would then pay for
        // and carry out the last player's deal.
        WithdrawQuestion();
        RefreshDiplomacy();
    });
}

void DiplomacyGO::OnShow()
{
    canChangeFaction = !CurrentMap().IsCampaign;
    RefreshDiplomacy();
    UIManager::HandleMenuStacking(BattlePanel::Diplomacy);
}

void DiplomacyGO::OnHide()
{
    isFactionPanelShown = false;
    WithdrawQuestion();
}

void DiplomacyGO::ClosePanel()
{
    PlayClick();
    SetShown(false);
}

void DiplomacyGO::TransferVP_Button()
{
    ClosePanel();
    TilesManagerGO::instance->EnableTilesManagerPanel();
}

void DiplomacyGO::RefreshDiplomacy()
{
    // A hidden panel is not kept up to date; OnShow refreshes it when it comes back.
    if (!IsShown())
        return;
    std::vector<DiplomacySlot> rows;
    for (const auto& side : GameData::GetInstance().listOfPlayers)
        rows.push_back(SlotOf(*side));
    sides = std::move(rows);
    money = Us().MoneyAmount;
    emit amountsCleared();
}

void DiplomacyGO::AfterRelationsChanged()
{
    RefreshSightAfterRelations();
    RefreshManpowerAndIncome();
    RefreshDiplomacy();
}

// Builds the slot anew instead of relying on the row that was pressed, since relations may have
// changed since it was drawn. The offer is either a flag of DiplomacySlot, passed as a pointer to
// the member, or a predicate such as the one in SendMoney. An unknown name gives null before
// SlotOf would need the side.
Player* DiplomacyGO::TargetOf(const QString& p_name, const std::function<bool(const DiplomacySlot&)>& p_isOffered) const
{
    PlayClick();
    Player* side = GameData::GetInstance().FindPlayerByName(p_name);
    return IsShown() && MayGiveOrders() && side && p_isOffered(SlotOf(*side)) ? side : nullptr;
}

void DiplomacyGO::Ask(const QString& p_question, std::function<void()> p_deed)
{
    _confirmationWindow = StaticClass::ShowConfirmationWindow(p_question, [this, deed = std::move(p_deed)] {
        deed();
        // Runs also when the deed returns early with a toast. An Error skips it, and is caught by
        // the Attempt in Confirmation::Yes.
        AfterRelationsChanged();
    });
}

void DiplomacyGO::WithdrawQuestion()
{
    // The handle names this panel's own window, not the active one, so a question that something
    // else has asked since stays open.
    if (_confirmationWindow)
        StaticClass::CloseConfirmationWindow(_confirmationWindow);
}

void DiplomacyGO::ManageRelations(const QString& p_name)
{
    if (Player* other = TargetOf(p_name, &DiplomacySlot::canChangeRelations))
        Us().IsAtWarWith(*other) ? OfferPeace(*other) : ThreatenWar(*other);
}

void DiplomacyGO::OfferPeace(Player& p_enemy)
{
    const int price = PriceOfPeace(Us(), p_enemy);
    if (Us().MoneyAmount < price)
        return Toast("info-make peace cost", QString::number(price));
    // The price is captured, so the player pays the sum that the question named. The shared
    // pointer keeps the other side alive until the answer.
    Ask(PriceQuestion(price), [enemy = p_enemy.shared_from_this(), price] { MakePeace(Us(), *enemy, price); });
}

void DiplomacyGO::ThreatenWar(Player& p_target)
{
    QString question = Text("info-confirmation war") + CountryOf(p_target) + " ?";
    // Only a truce puts a price on war. Without one the plain question stands and funds are not
    // looked at.
    if (Us().HasTruceWith(p_target)) {
        const int price = PriceOfBreakingTruce(Us(), p_target);
        if (Us().MoneyAmount < price)
            return Toast("info-going to war not enough funds 1",
                         QString::number(price) + u'.' + Text("info-going to war not enough funds 2"));
        question = Text("info-you have a truce") + CountryOf(p_target) + u'.' + Text("info-going to war cost") +
                   QString::number(price) + Text("txt-funds") + u'.' + Text("info-are you sure war");
    }
    // No price is passed on: DeclareWar finds the truce and its price for itself when the answer
    // comes.
    Ask(question, [target = p_target.shared_from_this()] { DeclareWar(Us(), *target); });
}

void DiplomacyGO::InviteToAlliance(const QString& p_name)
{
    Player* invited = TargetOf(p_name, &DiplomacySlot::canInvite);
    if (!invited)
        return;
    if (Us().Faction == Factions::kNeutral)
        Toast("error-invite to alliance while neutral");
    else if (invited->IsComputer)
        InviteComputer(*invited);
    else
        InviteHuman(*invited);
}

void DiplomacyGO::InviteComputer(Player& p_invited)
{
    // Checked before the price, so a side without production is refused however rich the player
    // is.
    if (IsVanquished(p_invited))
        return Toast("error-invite alliance vanquished");
    const int price = PriceOfAlliance(Us(), p_invited);
    if (Us().MoneyAmount < price)
        return Toast("error-not enough funds invite", QString::number(price));
    Ask(Text("info-confirmation invite cost") + QString::number(price),
        [invited = p_invited.shared_from_this(), price] { BringIntoFaction(Us(), *invited, price); });
}

void DiplomacyGO::KickFromFaction(const QString& p_name)
{
    if (Player* ally = TargetOf(p_name, &DiplomacySlot::isAlly)) {
        ExpelAlly(Us(), *ally);
        AfterRelationsChanged();
    }
}

void DiplomacyGO::SendMoney(const QString& p_name, const QString& p_amount)
{
    // Any side but one's own may receive money, enemies included.
    Player* receiver = TargetOf(p_name, std::not_fn(&DiplomacySlot::isSelf));
    // toInt gives 0 for text that is not a whole number or does not fit an int, so the check below
    // drops both along with 0 and negative amounts.
    const int amount = p_amount.toInt();
    if (!receiver || amount < 1)
        return;
    if (amount > Us().MoneyAmount)
        Toast("error-diplomacy not enough funds");
    else
        TransferMoney(Us(), *receiver, amount);
    // Also reached when funds are short, so a sum that was too large is cleared from the field.
    RefreshDiplomacy();
}

void DiplomacyGO::SwapPlayerConfiguration(const QString& p_name)
{
    // A player who has just handed their own side to the computer must be able to take it back.
    PlayClick();
    // TargetOf would not do here, because it also demands MayGiveOrders.
    if (Player* side = GameData::GetInstance().FindPlayerByName(p_name); IsShown() && side && SlotOf(*side).canSwap)
        SwapHumanAndComputer(*side);
    RefreshDiplomacy();
}

void DiplomacyGO::ManageCreateFactionPanel()
{
    PlayClick();
    isFactionPanelShown = canChangeFaction && !isFactionPanelShown;
}

void DiplomacyGO::CreateFaction(const QString& p_typed)
{
    PlayClick();
    if (!IsShown() || !canChangeFaction || !MayGiveOrders())
        return;
    if (p_typed.trimmed().isEmpty() || p_typed == Us().Faction)
        return Toast("error-empty faction");
    const QString faction = ResolveFactionName(p_typed);
    // A side in a faction can only go back to neutral, and must do so before it joins or founds
    // another. The typed name is resolved first, so that the translated word for neutral is
    // recognised as well.
    if (Us().Faction.compare(Factions::kNeutral, Qt::CaseInsensitive) != 0 && faction != Factions::kNeutral)
        return Toast("error-need to be neutral");

    const int price = PriceOfChangingFaction(Us());
    Ask(PriceQuestion(price), [=, this] {
        // Funds are compared only after the Yes, so the question appears even to a player who
        // cannot pay.
        if (Us().MoneyAmount < price)
            return Toast("info-going to war not enough funds 2");
        JoinFaction(Us(), faction, price);
        isFactionPanelShown = false;
    });
}

QVariantList DiplomacyGO::RelationsOf(const QString& p_name) const
{
    const GameData& game = GameData::GetInstance();
    const Player* side = game.FindPlayerByName(p_name);
    if (!side)
        return {};

    // Builds one titled group. Names that match no side, and the side itself, are left out, so a
    // group may have a title and no entries.
    const auto section = [&](const char* p_titleKey, const auto& p_names, const auto& p_suffixOf) {
        QVariantList entries;
        for (const QString& name : p_names)
            if (const Player* other = game.FindPlayerByName(name); other && other != side)
                entries << QVariantMap{{"flag", StaticClass::GetFlagSprite(other->Country)},
                                       {"text", CountryOf(*other) + p_suffixOf(name)}};
        return QVariantMap{{"titleKey", p_titleKey}, {"entries", entries}};
    };
    const auto nothing = [](const QString&) { return QString(); };
    const auto turnsLeft = [&](const QString& p_other) {
        // With 3 turns left this adds " : 3 " and the translated word for turns after the country.
        return QString(" : %1 %2").arg(side->Truces.ValueOr(p_other)).arg(Text("txt-turns"));
    };
    return {section("txt-wars", side->PlayersAtWar, nothing), section("txt-alliances", side->AlliedPlayers, nothing),
            section("txt-truces", side->Truces | std::views::keys, turnsLeft)};
}
