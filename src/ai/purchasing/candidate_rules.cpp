/*
 * Draws up the list of units the current side might buy this turn. ListCandidates clears the last
 * list and works out the income, then passes each catalogue entry through CandidateRules::Admit.
 * Those admitted raise the flags of what is on offer, get their final price and are sorted with
 * the dearest first. The entries belong to the catalogue, so prices and dates written here remain
 * in it. The AI's counts of units have to be up to date before the pass begins.
 */
#include "ai/ai.h"
#include "battlefield/map_go.h"
#include "model/game_data.h"
#include "model/helpers.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/shares.h"
#include "model/turn_state.h"

using namespace Countries;

namespace {

constexpr QLatin1StringView kArsenals[] = {kNaziGermany, kJapan, kItaly, kSovietUnion, kUSA, kGreatBritain, kFrance};
constexpr int kYearFranceImports = 1941;

constexpr QLatin1StringView kSnowmobile{"NKL-26"};
constexpr QLatin1StringView kLateATInfantry{"AT infantry 43"};

constexpr float kHomelandHeld = 0.6f;
constexpr int kUnitsForFirstCommander = 30;
constexpr int kUnitsPerCommander = 35;
constexpr int kUnitsToCommand = 5;
constexpr int kUnitsPerInstallation = 25;
constexpr int kUnitsPerArmouredTrain = 50;
constexpr int kTurnsOfUpkeepCovered = 5;

constexpr int kFirstYearOfAging = 1939;
constexpr float kDaysPerYear = 365;
constexpr float kFocusDiscount = 0.25f;
constexpr float kSkirtsSurcharge = 0.05f;

// In years.
float AgeLimit(const Unit& p_kind, int p_productionYear)
{
    if (p_kind.IsFilterInfantry())
        return 50;
    if (p_productionYear >= 1944)
        return 2;
    if (p_kind.IsRecon)
        return 3;
    if (p_kind.IsFilterTank() || p_kind.IsFilterAntitank() || p_kind.IsFilterFighter() ||
        (p_kind.IsFilterAA() && p_kind.IsTank()) || p_kind.IsSubmarine)
        return p_productionYear <= 1940 ? 2.5f : 3;
    return p_kind.IsFilterBomber() || p_kind.IsFilterCAS() ? 3 : 2;
}

void PriceForSide(Unit& o_kind, const Player& p_side)
{
    // The price is worked out anew each time, so that discounts already taken from a catalogue
    // entry are not taken twice.
    o_kind.CalculateAndSetUnitPrice();
    o_kind.CalculateAndSetManpowerCost();

    const PolicySet policies = p_side.GetActivePolicies();
    int32_t& cost = o_kind.Cost;
    if (o_kind.Country != p_side.Country && !policies.Has(Policies::ImportFocus)) {
        AddSaturating(cost, TruncatedShareOf(cost, Player::UNIT_LEND_LEASE_COST_MODIFIER));
        cost = StaticClass::RoundUp(cost);
    }
    const std::pair<Policies::Type, bool> focuses[] = {
        {Policies::Infantry_focus, o_kind.IsFilterInfantry()},
        {Policies::Armoured_focus, o_kind.IsTank()},
        {Policies::Air_focus, o_kind.IsPlane()},
        {Policies::Guns_focus, o_kind.IsArtillery() || o_kind.IsAA()},
        {Policies::Naval_focus, o_kind.IsBoat()},
    };
    for (const auto& [focus, applies] : focuses) {
        // Discounts compound, each taken from what the last one left. A tank that also counts as
        // AA, with both focuses in force, goes from 160 to 120 and then to 90.
        if (applies && policies.Has(focus))
            cost -= TruncatedShareOf(cost, kFocusDiscount);
    }
    if (o_kind.IsTank() && policies.Has(Policies::Armoured_skirts))
        AddSaturating(cost, TruncatedShareOf(cost, kSkirtsSurcharge));
}

} // namespace

// Which entries of the catalogue the side would consider this turn.
class AI::CandidateRules {
public:
    explicit CandidateRules(const AI& p_ai) : _ai(p_ai)
    {
        // France buys abroad from 1941 on; the other arsenals never do, so their list of suppliers
        // stays empty.
        const bool isSelfReliant =
            _us.Country == kFrance ? _ai._currYear < kYearFranceImports : Contains(kArsenals, _us.Country);
        if (isSelfReliant)
            return;
        for (const auto& side : GameData::GetInstance().listOfPlayers) {
            if (side->isAlliedWithCurrentPlayer && Contains(kArsenals, side->Country) &&
                (!_ai._isHistoricalFocusON || side->Ideology == _us.Ideology))
                _suppliers.push_back(side->Country);
        }
    }

    // Leaves the entry's prices, and a production date that was missing, written into it.
    bool Admit(Unit& o_kind) const
    {
        // The two tests that write to the entry stand last, so one turned down sooner keeps the
        // price and date it had.
        return IsSoldToUs(o_kind) && !IsUseless(o_kind) && !IsUnwantedInfantry(o_kind) && !LacksFacilities(o_kind) &&
               !IsUnwantedCommander(o_kind) && !IsUnwantedStructure(o_kind) && !HasEnoughOf(o_kind) &&
               IsAffordable(o_kind) && IsCurrent(o_kind);
    }

private:
    bool IsSoldToUs(const Unit& p_kind) const
    {
        return p_kind.Country == _us.Country || (Contains(_suppliers, p_kind.Country) && !p_kind.IsCommander &&
                                                 !p_kind.IsFilterBuilding() && !p_kind.IsFilterInfantry());
    }

    bool IsUseless(const Unit& p_kind) const
    {
        // Parity is enough: ten enemy fighters against ten allied ones will do, given at least one
        // of our own.
        const bool ownsTheSky =
            _ai._numberOfOurFighters > 0 && _ai._numberOfEnemyFighters <= _ai._numberOfAlliedFighters;
        const bool hasSnow = CurrentMap().IsWinter && CurrentMap().AllowSnowInWinter;
        return p_kind.IsMine || p_kind.IsSupplyShip || p_kind.IsPartisans || p_kind.TileBuilding || p_kind.IsConvoy ||
               (p_kind.IsPrototype && (_ai._isHistoricalFocusON || _rules.PrototypesDisabled)) ||
               (p_kind.IsMissile && _ai._numberOfOurLaunchSites == 0) || (p_kind.IsCavalry && _ai._currYear > 1940) ||
               (p_kind.BuiltByEngineers && !_ai._ownsEngineers) ||
               (p_kind.IsParatrooper && (!ownsTheSky || (_ai._isHistoricalFocusON && _ai._currYear <= 1939))) ||
               (p_kind.CanBeRefueledOnCarrier && _ai._numberOfOurCarriers == 0 &&
                (p_kind.Country == kNaziGermany || p_kind.Country == kFrance)) ||
               (p_kind.IsMineFlail && !p_kind.IsFilterInfantry()) || (p_kind.Name == kSnowmobile && !hasSnow);
    }

    bool IsUnwantedInfantry(const Unit& p_kind) const
    {
        if (!p_kind.IsFilterInfantry())
            return false;
        // Levies are taken only once the share of core territory is down to 0.6 or less, and
        // conscripts not at all from 1943.
        const bool isLevy = p_kind.NameHasAny(NameWord::Conscript, NameWord::Militia, NameWord::Volkssturm);
        if (p_kind.NameHas(NameWord::Garrison) || (isLevy && _ai._coreTerritoryPercent > kHomelandHeld) ||
            (p_kind.NameHas(NameWord::Conscript) && _ai._currYear > 1942) ||
            (p_kind.NameHas(NameWord::Marines) && _ai._seaTilesPercentage < 10))
            return true;

        const int tanks = _ai._numberOfEnemyTanks;
        // With ten enemy tanks, 20 antitank units or ten AT infantry are enough; with no enemy
        // tanks, none are wanted. NoteOnOffer raises _hasATinfantry43 during this same pass, so
        // the 43 model shuts out the older ones that follow it in the catalogue.
        return p_kind.NameHas(ExactWord::AT_infantry) &&
               (_ai._numberOfOurAntitanks >= 2 * tanks || _ai._numberOfOurATinfantry >= tanks ||
                (_ai._hasATinfantry43 && !p_kind.NameHas(ExactWord::Model43)));
    }

    bool LacksFacilities(const Unit& p_kind) const
    {
        const bool isHeavy = p_kind.Armour > 20 || (p_kind.IsFilterAntitank() && p_kind.HardDamage > 60) ||
                             (p_kind.IsFilterArtillery() && p_kind.SoftDamage > 15);
        return (p_kind.IsPlane() && !_ai._hasAirport) ||
               ((p_kind.IsFilterBoat() || p_kind.CoastalBattery) && !_ai._hasHarbour) ||
               (isHeavy && !_ai._hasHeavyProductionMeans);
    }

    bool IsUnwantedCommander(const Unit& p_kind) const
    {
        if (!p_kind.IsCommander)
            return false;
        const int commanders = _ai._numberOfOurCommanders;
        // HasOnePer is false with no commander, hence the separate test for the first at 30 units.
        // The second comes within reach at 34, as 34 / 1 + 1 is no longer below 35.
        if (_ai._boughtCommanderThisTurn || _ai._isCampaign || p_kind.CommanderTargets.isEmpty() ||
            (p_kind.IsBoat() && _ai._numberOfOurShips < kUnitsToCommand) ||
            (commanders == 0 && _armySize < kUnitsForFirstCommander) || HasOnePer(kUnitsPerCommander, commanders))
            return true;

        const std::pair<QLatin1StringView, int> arms[] = {
            {UnitFilter::kTank, _ai._numberOfOurTanks},         {UnitFilter::kFighter, _ai._numberOfOurFighters},
            {UnitFilter::kBoat, _ai._numberOfOurShips},         {UnitFilter::kArtillery, _ai._numberOfOurArtillery},
            {UnitFilter::kAntitank, _ai._numberOfOurAntitanks}, {UnitFilter::kAA, _ai._numberOfOurAA},
            {UnitFilter::kCAS, _ai._numberOfOurBombers},        {UnitFilter::kBomber, _ai._numberOfOurBombers},
        };
        return std::ranges::any_of(arms, [&](const auto& p_arm) {
            return p_arm.second < kUnitsToCommand && p_kind.CommanderTargets.contains(p_arm.first);
        });
    }

    bool IsUnwantedStructure(const Unit& p_kind) const
    {
        if (p_kind.MaxMP != 0)
            return false;
        return (p_kind.IsArmourObstacle && (_ai._areWeWinning || _ai._numberOfEnemyTanks == 0)) ||
               (p_kind.NameHas(NameWord::Bunker) && _ai._areWeWinning) ||
               (p_kind.IsPontoonBridge && _ai._numberOfRivers == 0) ||
               (p_kind.IsRADAR && HasOnePer(kUnitsPerInstallation, _ai._numberOfOurRadars)) ||
               (p_kind.IsLaunchSite && HasOnePer(kUnitsPerInstallation, _ai._numberOfOurLaunchSites));
    }

    bool HasEnoughOf(const Unit& p_kind) const
    {
        const int trains = _ai._numberOfOurArmouredTrains;
        const bool hasTrains =
            trains == 0 ? _armySize < kUnitsPerArmouredTrain : HasOnePer(kUnitsPerArmouredTrain, trains);
        // Until our destroyers match the enemy's submarines in number, no other warship is bought.
        const bool needsEscortsFirst = _ai._numberOfOurDestroyers < _ai._numberOfEnemySubmarines;
        return (p_kind.MaxPurchaseTime >= 1 && _us.HasReachedMaxPurchaseLimit(p_kind)) ||
               (p_kind.IsArmouredTrain && hasTrains) ||
               (p_kind.IsFilterBoat() && !p_kind.IsDestroyer && needsEscortsFirst);
    }

    // True while the army is too small for another. With 25 units to each and two owned, an army
    // of 47 gives 47 / 2 + 1 = 24 and one more is refused; 48 gives 25 and it is allowed. The test
    // of p_owned also prevents a division by zero.
    bool HasOnePer(int p_units, int p_owned) const { return p_owned >= 1 && _armySize / p_owned + 1 < p_units; }

    bool IsAffordable(Unit& o_kind) const
    {
        o_kind.CalculateAndSetUnitPrice();
        const int funds = o_kind.IsCommander && _rules.Policies ? _us.HighCommandPoints : _us.MoneyAmount;
        // The funds must exceed the cost; equality is not enough. This is the price before
        // PriceForSide applies the side's surcharges and discounts.
        if (funds <= o_kind.Cost)
            return false;
        // An upkeep of 30 calls for an income of at least 150. ListCandidates works out turnIncome
        // before the pass, and the 64-bit factor keeps the product from overflowing.
        if (_ai._upkeepSettingON && _us.turnIncome < int64_t{kTurnsOfUpkeepCovered} * o_kind.GetUpkeepCost(false))
            return false;
        if (!_ai._manpowerSettingON)
            return true;
        o_kind.CalculateAndSetManpowerCost();
        return _ai._currentAvailableManpower >= o_kind.manpowerCost;
    }

    bool IsCurrent(Unit& o_kind) const
    {
        if (o_kind.ProductionMonth == 0)
            o_kind.ProductionMonth = 1;
        if (o_kind.ProductionYear == 0)
            o_kind.ProductionYear = Narrow<int16_t>(_ai._currYear);
        // Gaps are filled first, since the parts must make a valid date; one that still fails
        // counts as 1 January of the current year.
        const DateTime introduced = DateTime::FromDate(o_kind.ProductionYear, o_kind.ProductionMonth, 1)
                                        .value_or(DateTime(_ai._currYear, 1, 1));

        // With the tech tree on and outside a campaign, research alone decides, so a kind may be
        // had ahead of its date.
        const bool isKnown = _rules.TechTree && !_ai._isCampaign ? Contains(_us.ListOfUnitsResearched, o_kind.Name)
                                                                 : introduced <= _ai._currDate;
        return isKnown && _ai._currYear <= o_kind.EndUseYear && !IsOutdated(o_kind, introduced);
    }

    bool IsOutdated(const Unit& p_kind, DateTime p_introduced) const
    {
        if (_ai._currYear < 1935 || _ai._currYear > 1946 || _ai._isMinorPlaying || p_kind.MaxMP == 0 ||
            p_kind.IsCommander || p_kind.IsFilterBoat())
            return false;
        // Years before 1939 count as 1939 with the month kept. A tank of January 1936 thus gets
        // 2.5 years from January 1939 and drops out about July 1941. In 1937 the age comes out
        // negative, so nothing is outdated.
        const DateTime since(std::max(p_introduced.Year(), kFirstYearOfAging), p_introduced.Month(), 1);
        return float(Truncate(_ai._currDate.DaysSince(since))) / kDaysPerYear > AgeLimit(p_kind, since.Year());
    }

    const AI& _ai;
    // Bound when the rules are built, so an instance serves only the side whose turn it is then;
    // _armySize is likewise a snapshot.
    const Player& _us = *TurnState::currPlayer;
    const PlayerSettings& _rules = PlayerSettings::GetInstance();
    const int _armySize = int(_us.ListOfUnits.size());
    std::vector<QString> _suppliers;
};

void AI::ListCandidates()
{
    // The cast picks out the KindsOnOffer part, so the flags are reset while the rest of the AI,
    // with the counts that the rules read, is left alone.
    static_cast<KindsOnOffer&>(*this) = {};
    _unitsToChooseFromStore.clear();
    TurnState::currPlayer->CalculateTurnIncome();

    const CandidateRules rules(*this);
    for (const auto& kind : MapGO::instance->listOfAllUnits) {
        if (!rules.Admit(*kind))
            continue;
        NoteOnOffer(*kind);
        PriceForSide(*kind, *TurnState::currPlayer);
        _unitsToChooseFromStore.push_back(kind);
    }
    // Sorting has to follow the pricing, since it goes by the final cost; kinds of equal cost keep
    // the catalogue's order.
    std::ranges::stable_sort(_unitsToChooseFromStore, std::greater(), &Unit::Cost);
}

void AI::NoteOnOffer(const Unit& p_kind)
{
    // One kind can raise several flags, and a flag once raised stays up for the rest of the pass.
    _hasSupplyDepots |= p_kind.IsSupplyDepot;
    _hasEngineers |= p_kind.IsEngineers;
    _hasBarrageBalloons |= p_kind.MaxMP == 0 && p_kind.GetNameToLower().contains(u"alloon");
    _hasInfantry |= p_kind.IsInfantry();
    _hasATinfantry43 |= p_kind.Name == kLateATInfantry;
    _hasTanks |= p_kind.IsFilterTank();
    _hasArtillery |= p_kind.IsFilterArtillery();
    _hasAT |= p_kind.IsFilterAntitank();
    _hasAA |= p_kind.IsFilterAA();
    _hasShips |= p_kind.IsFilterBoat();
    _hasFighters |= p_kind.IsFilterFighter();
    _hasCAS |= p_kind.IsFilterCAS();
    _hasStrategicBombers |= p_kind.IsFilterBomber();
}
