#include "battlefield/board_scene.h"
#include "content/official_content.h"
#include "engine/built_in.h"
#include "engine/scenes.h"
#include "model/notification.h"
#include "model/unit.h"
#include "support/battle_test.h"
#include "support/mirror_check.h"
#include "ui/battle/reserve/reserve_panel.h"
#include "ui/battle/store/purchase_options.h"
#include "ui/battle/store/store.h"
#include "ui/battle/ui_manager.h"
#include "ui/confirmation.h"
#include "ui/panels/diplomacy.h"
#include "ui/panels/notification_texts.h"
#include "ui/panels/notifications.h"
#include "ui/panels/order_of_battle.h"
#include "ui/panels/policies_panel.h"
#include "ui/panels/receiver_choice.h"
#include "ui/panels/research.h"
#include "ui/panels/territory.h"
#include "ui/scenes.h"

namespace {
// Germany, with Italy for an ally, against Poland; Hungary stands aside.
class StaffPanels : public BattleTest {
protected:
    StaffPanels()
    {
        StaticClass::InstallBaseContent();
        italy = &AddSide(Countries::kItaly, Factions::kAxis);
        hungary = &AddSide(Countries::kHungary, Factions::kNeutral);
        DrawMap({"C.......C", ".........", ".........", ".........", "C.......C"}).Date = DateTime(1941, 6, 1);
        GiveVP(*germany, 0, 4);
        GiveVP(*poland, 8, 4);
        GiveVP(*italy, 0, 0);
        GiveVP(*hungary, 8, 0);
        AddUnit(*poland, 8, 4);
        germany->MoneyAmount = 5000;
        rules.Manpower = rules.Upkeep = rules.TechTree = rules.ProductionTakesTime = false;
    }

    void BuildScene() override
    {
        CreateSharedObjects();
        CreateBoardScene(CreateBattlePanels);
    }

    static void Agree() { Confirmation::instance->Yes(); }

    Player* italy;
    Player* hungary;
};

TEST_F(StaffPanels, APurchaseIsPaidForAndDeployedFromTheReserve)
{
    StartBattle();
    StoreGO& store = *StoreGO::instance;
    UIManager::instance->OpenStorePanel();
    const int price = store.catalogue[0].price;
    const int funds = germany->MoneyAmount;
    store.AddToBasket(0);
    store.DuplicateBasketUnit(0);

    germany->MoneyAmount = 2 * price - 1;
    store.Buy();
    EXPECT_TRUE(germany->ListOfUnits.empty());

    germany->MoneyAmount = funds;
    store.Buy();
    ASSERT_EQ(germany->ListOfUnits.size(), 2u);
    EXPECT_EQ(germany->MoneyAmount, funds - 2 * price);

    ReservePanelGO& reserve = *ReservePanelGO::instance;
    ASSERT_TRUE(reserve.IsShown());
    reserve.GetUnit(reserve.units[0].id);
    Settle();
    Click(0, 4);
    EXPECT_TRUE(At(0, 4).GroundUnit);
    ExpectSoundGame();
}

TEST_F(StaffPanels, AUnitBeingRefittedCannotDeployIntoItsOldZone)
{
    StartBattle();
    StoreGO& store = *StoreGO::instance;
    UIManager::instance->OpenStorePanel();
    store.AddToBasket(0);
    store.Buy();
    ReservePanelGO& reserve = *ReservePanelGO::instance;
    const int id = reserve.units[0].id;
    reserve.GetUnit(id);

    reserve.UpgradeUnit(id);
    store.SelectUnit(store.catalogue.Count() - 1);
    const QString refit = store.catalogue[store.selectedRow].name;
    store.Buy();
    ASSERT_EQ(germany->ListOfUnits[0]->Name, refit);
    Settle();
    Click(0, 4);
    EXPECT_FALSE(At(0, 4).GroundUnit);
}

TEST_F(StaffPanels, OnlyGermanAndSovietPoliticalUnitsWearABadge)
{
    const struct {
        QLatin1StringView country;
        bool isCensored;
        QStringList badges;
    } cases[] = {
        {Countries::kNaziGermany, false, {"Store/Options/SS selected"}},
        {Countries::kNaziGermany, true, {"Store/Options/Censored SS selected"}},
        {Countries::kSovietUnion, false, {"Store/Options/Guards selected"}},
        {Countries::kItaly, false, {}},
    };
    for (const auto& [country, isCensored, badges] : cases) {
        rules.CensoredGermany = isCensored;
        Unit unit;
        unit.Country = country;
        unit.IsPoliticalUnit = true;
        EXPECT_EQ(FittedOptionPictures(unit), badges) << qPrintable(country);
    }
}

// The two panels date the earliest era differently, and a year between two eras keeps what was shown.
TEST_F(StaffPanels, CategoryPicturesFollowTheEraOfTheMapsYear)
{
    const struct {
        int year;
        const char* store;
        const char* research;
    } cases[] = {
        {1950, "WWII/Generic", "WWII/Generic"},
        {1941, "WWII/Nazi Germany", "WWII/Nazi Germany"},
        {1950, "WWII/Nazi Germany", "WWII/Nazi Germany"},
        {1920, "WWI", "WWI"},
        {1900, "WWI", "WWI"},
        {1960, "Modern", "Modern"},
        {1600, "Early", "Modern"},
        {2100, "Early", "Modern"},
        {1880, "Early", "Early"},
        {1749, "Early", "Early"},
    };
    rules.TechTree = true;
    StartBattle();
    StoreGO& store = *StoreGO::instance;
    TechTreeGO& tree = *TechTreeGO::instance;
    const auto folder = [](const QStringList& p_pictures) { return p_pictures.value(0).section(u'/', 2, -2); };
    for (const auto& c : cases) {
        CurrentMap().Date = DateTime(c.year, 6, 1);
        UIManager::instance->OpenStorePanel();
        EXPECT_EQ(folder(store.filterPictures), c.store) << c.year;
        store.CloseStorePanel();
        tree.ManageTechTreePanel();
        ASSERT_TRUE(tree.IsShown());
        EXPECT_EQ(folder(tree.filterPictures), c.research) << c.year;
        tree.ManageTechTreePanel();
    }
    for (const QString& picture : store.filterPictures())
        EXPECT_TRUE(BuiltIn::HasPicture(picture)) << qPrintable(picture);
}

TEST_F(StaffPanels, AFreePolicyRefundsNothing)
{
    rules.Policies = true;
    germany->Country = Countries::kFinland;
    StartBattle();
    germany->AddPolicy(Policies::GetPolicy(Policies::Strategic_Flexibility), false);
    germany->HighCommandPoints = 0;

    PoliciesGO::instance->ManagePoliciesPanel();
    for (const bool isHeld : {true, false}) {
        PoliciesGO::instance->ClickOnPolicy(int(Policies::Winter_soldiers));
        Agree();
        EXPECT_EQ(germany->HasActivePolicy(Policies::Winter_soldiers), isHeld);
        EXPECT_EQ(germany->HighCommandPoints, 0);
    }
}

TEST_F(StaffPanels, ResearchTakesAPointAndCancellingGivesItBack)
{
    rules.TechTree = true;
    StartBattle();
    germany->NumberOfAvailableResearchPoints = 1;
    TechTreeGO& tree = *TechTreeGO::instance;
    tree.ManageTechTreePanel();
    tree.SelectFilter(1);

    QStringList open;
    for (int year = 0; tree.years.Has(year); ++year)
        for (const QVariant& kind : tree.years[year].kinds)
            if (!kind.value<ResearchSlot>().isResearched)
                open << kind.value<ResearchSlot>().name;
    ASSERT_GT(open.size(), 2);

    tree.SelectResearch(open.last());
    EXPECT_TRUE(germany->CurrentUnitsResearch.empty()) << "The older kinds come first";
    tree.SelectResearch(open.first());
    EXPECT_EQ(germany->NumberOfAvailableResearchPoints, 0);
    tree.SelectResearch(open.first());
    EXPECT_EQ(germany->NumberOfAvailableResearchPoints, 1);
    EXPECT_TRUE(germany->CurrentUnitsResearch.empty());
}

TEST_F(StaffPanels, OnlyMoneyThatIsThereCanBeSent)
{
    StartBattle();
    UIManager::instance->ManageDiplomacyPanel();
    const int ours = germany->MoneyAmount;
    const int theirs = italy->MoneyAmount;
    for (const char* amount : {"-5", "0", "much", "999999", "99999999999"})
        DiplomacyGO::instance->SendMoney(italy->Name, amount);
    EXPECT_EQ(germany->MoneyAmount, ours);

    DiplomacyGO::instance->SendMoney(italy->Name, "300");
    EXPECT_EQ(germany->MoneyAmount, ours - 300);
    EXPECT_EQ(italy->MoneyAmount, theirs + 300);
}

TEST_F(StaffPanels, WarsAndAlliancesChangeOnlyWhileThePanelAsks)
{
    StartBattle();
    DiplomacyGO& diplomacy = *DiplomacyGO::instance;
    diplomacy.SetShown(true);
    ASSERT_FALSE(germany->IsAtWarWith(*hungary));
    diplomacy.ManageRelations(hungary->Name);
    diplomacy.ClosePanel();
    Agree();
    EXPECT_FALSE(germany->IsAtWarWith(*hungary));

    diplomacy.SetShown(true);
    diplomacy.ManageRelations(hungary->Name);
    Agree();
    EXPECT_TRUE(germany->IsAtWarWith(*hungary));
    EXPECT_TRUE(hungary->IsAtWarWith(*germany));

    diplomacy.KickFromFaction(italy->Name);
    EXPECT_FALSE(diplomacy.sides[2].isAlly);
}

TEST_F(StaffPanels, AnInvitationWaitsForItsReaderWhoMayAcceptIt)
{
    StartBattle();
    DiplomacyGO::instance->SetShown(true);
    DiplomacyGO::instance->InviteToAlliance(hungary->Name);
    DiplomacyGO::instance->ClosePanel();
    NotificationManager& news = *NotificationManager::instance;
    EXPECT_FALSE(news.buttons.Has(0));

    for (int turn = 0; turn < 3; ++turn)
        EndTurn();
    ASSERT_EQ(Turns::currPlayer, hungary);
    ASSERT_TRUE(news.buttons.Has(0));
    news.Follow(0);
    Agree();
    EXPECT_EQ(hungary->Faction, Factions::kAxis);
}

TEST_F(StaffPanels, AMalformedNoticeIsShownAsItCameAndLeadsNowhere)
{
    using enum NotificationTypes;
    StartBattle();
    const auto describe = [this](NotificationTypes p_type, const QString& p_description) {
        Notification notice;
        notice.Type = p_type;
        notice.Description = p_description;
        notice.SenderName = germany->Name;
        return DescribeNotification(notice);
    };
    EXPECT_TRUE(describe(VP_RECEIVED, "8:4").endsWith(At(8, 4).GetLocalizedDisplayName()));
    const std::pair<NotificationTypes, QString> malformed[] = {
        {VP_RECEIVED, "8:x"},       {VP_RECEIVED, "9:4"}, {VP_RECEIVED, "-1:0"},         {VP_RECEIVED, "8"},
        {VP_LOST, "4:99999999999"}, {VP_LOST, ""},        {UNIT_UNDER_ATTACK, "Rifles"},
    };
    for (const auto& [type, description] : malformed)
        EXPECT_EQ(describe(type, description), type == VP_RECEIVED ? "ERROR: VP RECEIVED." : description);

    int highlights = 0;
    On(&BoardEvents::HexHighlighted, [&] { ++highlights; });
    for (const auto& [x, y] : {std::pair(1e30f, 1e30f), {-5000.f, 3.f}, {3.f, -5000.f}})
        Notification::Post(UNIT_LOW_HEALTH, poland->Name, x, y, "Rifles", false);
    EndTurn();
    NotificationManager& news = *NotificationManager::instance;
    ASSERT_EQ(news.buttons.Count(), 3);
    for (int row = 0; row < 3; ++row)
        news.Follow(row);
    EXPECT_EQ(highlights, 0);
}

TEST_F(StaffPanels, AGuestKeepsInStepWithTheStaffsOrders)
{
    rules.Policies = true;
    AddUnit(*germany, 1, 3);
    MirrorCheck mirror;
    StartBattle();
    germany->HighCommandPoints = 100;
    mirror.StartRecording();

    DiplomacyGO::instance->SetShown(true);
    DiplomacyGO::instance->SendMoney(italy->Name, "100");
    PoliciesGO& policies = *PoliciesGO::instance;
    policies.ManagePoliciesPanel();
    policies.ClickOnPolicy(policies.policies[1].type);
    Agree();
    EXPECT_TRUE(policies.policies[1].isActive);
    policies.ClosePoliciesPanel();

    OrderOfBattleGO::instance->TransferUnit(germany->ListOfUnits[0]->shared_from_this(), *italy);
    EXPECT_TRUE(germany->ListOfUnits.empty());
    EXPECT_EQ(At(1, 3).GroundUnit->OwnerPlayer, italy);

    UIManager::instance->OpenStorePanel();
    StoreGO::instance->AddToBasket(0);
    StoreGO::instance->Buy();
    mirror.ExpectGuestToKeepInStep([this] { StartBattle(); });
}

TEST_F(StaffPanels, AGuestKeepsInStepWithWarPeaceResearchHexesAndTheArmy)
{
    rules.TechTree = true;
    italy->IsComputer = hungary->IsComputer = true;
    At(0, 0).MoneyProductionPerTurn = At(8, 0).MoneyProductionPerTurn = 10;
    GiveVP(*germany, 4, 4).OriginalCountryOwner = Countries::kPoland;
    const int disbanded = AddUnit(*germany, 1, 3).ID;
    const int redeployed = AddUnit(*germany, 2, 2).ID;
    const int resupplied = AddUnit(*germany, 3, 3).ID;
    MirrorCheck mirror;
    StartBattle();
    germany->NumberOfAvailableResearchPoints = 1;
    mirror.StartRecording();

    TechTreeGO& tree = *TechTreeGO::instance;
    tree.ManageTechTreePanel();
    tree.SelectFilter(1);
    QString oldest;
    for (int year = 0; oldest.isEmpty() && tree.years.Has(year); ++year)
        for (const QVariant& kind : tree.years[year].kinds)
            if (oldest.isEmpty() && !kind.value<ResearchSlot>().isResearched)
                oldest = kind.value<ResearchSlot>().name;
    tree.SelectResearch(oldest);
    EXPECT_EQ(germany->NumberOfAvailableResearchPoints, 0);
    tree.ManageTechTreePanel();

    DiplomacyGO& diplomacy = *DiplomacyGO::instance;
    diplomacy.SetShown(true);
    for (const bool isWar : {true, false}) {
        diplomacy.ManageRelations(hungary->Name);
        Agree();
        EXPECT_EQ(germany->IsAtWarWith(*hungary), isWar);
    }
    diplomacy.InviteToAlliance(hungary->Name);
    Agree();
    EXPECT_TRUE(germany->IsAlliedWith(*hungary));
    diplomacy.KickFromFaction(hungary->Name);
    EXPECT_FALSE(germany->IsAlliedWith(*hungary));
    diplomacy.ClosePanel();

    TilesManagerGO& territory = *TilesManagerGO::instance;
    territory.EnableTilesManagerPanel();
    territory.ClickedOnTile(Hex(0, 4));
    territory.Transfer(0);
    const auto& receivers = ReceiverChoice::instance->receivers;
    ReceiverChoice::instance->Choose(
        int(std::ranges::find(receivers, italy->Name, &ReceiverRow::name) - receivers.begin()));
    EXPECT_EQ(At(0, 4).OwnerName, italy->Name);
    territory.ClickedOnTile(Hex(4, 4));
    territory.Annex(0);
    Agree();
    EXPECT_EQ(At(4, 4).OriginalCountryOwner, germany->Country);
    territory.ClickedOnTile(Hex(0, 0));
    territory.Request(0);
    Agree();
    EXPECT_EQ(At(0, 0).OwnerName, germany->Name);
    territory.DisableTilesManagerPanel();

    OrderOfBattleGO& army = *OrderOfBattleGO::instance;
    army.ManageOOB();
    army.ManageAutoSuppliesForAll_Toggle();
    army.ManageAutoSupplies(resupplied);
    army.Disband(disbanded);
    army.Redeploy(redeployed);
    Agree();
    EXPECT_FALSE(At(1, 3).GroundUnit);
    EXPECT_TRUE(germany->FindUnit(redeployed)->IsReserve);
    army.CloseOOB();

    diplomacy.SetShown(true);
    diplomacy.ManageCreateFactionPanel();
    diplomacy.CreateFaction("neutral");
    Agree();
    EXPECT_EQ(germany->Faction, Factions::kNeutral);

    EndTurn();
    mirror.ExpectGuestToKeepInStep([this] { StartBattle(); });
}
} // namespace
