/*
 * Buys one unit for the player whose turn it is. A recruit is made from the chosen kind, fitted
 * with options that raise its cost, and then measured against the purse. Nothing is charged before
 * that last check, so a recruit that fails it is simply dropped. Once it passes, the unit is
 * filled up, paid for and added to the player, and the running totals of the AI are brought up to
 * date for the next purchase.
 */
#include "ai/ai.h"
#include "ai/purchasing/chance.h"
#include "ai/purchasing/recruit.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/notification.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/shares.h"
#include "model/turn_state.h"
#include "model/unit.h"

using namespace Countries;

namespace {

constexpr int kWinterPrice = 50;
constexpr int kCheapestToWinterise = 151;
constexpr int kMountainPrice = 50;
constexpr int kHighlandsSurcharge = 25;
constexpr int kHorsesPrice = 50;
constexpr int kMotorsPrice = 100;
constexpr int kHalfTracksPrice = 200;
constexpr int kABombPrice = 5000;
constexpr int kBombsPrice = 60;
constexpr int kPlaneLoadPrice = 50;
constexpr int kPoliticalPrice = 200;
constexpr float kCamouflageSurcharge = 0.05f;
constexpr float kTrainingSurcharge = 0.1f;
constexpr float kConstructionSurcharge = 0.05f;

constexpr float kMostUpkeepForTransport = 0.5f;
constexpr int kHexesForDropTanks = 3000;
constexpr uint8_t kRecruitMorale = 65;

const DateTime kAtomicAge(1945, 8, 1);
// Of antitank infantry, militia, conscripts and Volkssturm.
constexpr QStringView kUnpoliticalWords[] = {u"AT", u"ilitia", u"cript", u"olk"};

// Asked both before the purchase and at payment, so that the two agree on the currency.
bool IsPaidInHQPoints(const Unit& p_unit)
{
    return p_unit.IsCommander && PlayerSettings::GetInstance().Policies;
}

void PaySupplier(const Unit& p_unit, const Player& p_buyer)
{
    Player* supplier = GameData::GetInstance().FindPlayerByCountry(p_unit.Country);
    if (!supplier)
        return;
    Notification::Post(NotificationTypes::UNIT_PURCHASE, supplier->Name, 0, 0, p_unit.Name, true)->SenderName =
        p_buyer.Name;
    supplier->AddMoney(TruncatedShareOf(p_unit.Cost, Player::UNIT_LEND_LEASE_COST_MODIFIER), true);
}

// Must follow the outfitting, which changes the maxima copied here: a motorized unit starts with 5
// moves. Paratroopers get their air movement before CurrMP is taken from it.
void Muster(Unit& o_unit)
{
    o_unit.GenerateNewID();
    o_unit.CurrAutonomy = o_unit.MaxAutonomy;
    o_unit.CurrHP = o_unit.MaxHP;
    o_unit.IsWinterSpecialized |= o_unit.IsCommander && !o_unit.IsBoat();
    if (o_unit.IsParatrooper) {
        o_unit.Type = UnitType::kPlane;
        o_unit.IsDropable = true;
        o_unit.MaxMP = kByAir.movement;
    }
    o_unit.CurrMP = o_unit.MaxMP;
    o_unit.Morale = kRecruitMorale;
}

} // namespace

// Gives a recruit its options, by chance and by circumstance, and adds their prices to its cost.
class AI::Outfitter {
public:
    Outfitter(const AI& p_ai, Unit& p_unit) : _ai(p_ai), _unit(p_unit) {}

    // False for a gun for which nothing to tow it was found.
    bool Outfit()
    {
        if (_unit.IsFilterBuilding()) {
            SurchargeFor(Policies::Construction_engineering, kConstructionSurcharge);
            return true;
        }
        if (_unit.MaxMP > 0 && !_unit.IsCommander) {
            OfferWinterEquipment();
            OfferMountainTraining();
            if (!OfferMobility())
                return false;
            OfferPlaneLoads();
        }
        OfferPoliticalStatus();
        // The surcharges come after the options and so apply to their prices too. With both
        // policies a unit at 200 with winter equipment at 50 goes from 250 to 262, and training
        // then adds 26 for 288.
        SurchargeFor(Policies::Camouflage, kCamouflageSurcharge);
        if (SurchargeFor(Policies::Army_training, kTrainingSurcharge)) {
            // Feeds experience one point at a time until the unit leaves level 1.
            while (_unit.Lvl == 1)
                _unit.AddXP(1, false, false);
        }
        return true;
    }

private:
    // What is left after the cost so far, and negative once that exceeds the purse. Each option
    // fitted lowers it for the next.
    int64_t Spare() const { return int64_t{_us.MoneyAmount} - _unit.Cost; }

    // Does not look at the purse; that is left to the callers and to the last check in Purchase.
    void Fit(bool Unit::*p_option, int p_price)
    {
        _unit.*p_option = true;
        AddSaturating(_unit.Cost, p_price);
    }

    bool SurchargeFor(Policies::Type p_policy, float p_share)
    {
        const bool isActive = _us.HasActivePolicy(p_policy);
        if (isActive)
            AddSaturating(_unit.Cost, TruncatedShareOf(_unit.Cost, p_share));
        return isActive;
    }

    void OfferWinterEquipment()
    {
        const int month = _ai._currDate.Month();
        const bool expectsSnow =
            !CurrentMap().DisableWeather && CurrentMap().AllowSnowInWinter && (month >= 11 || month <= 3);
        if (!expectsSnow || _unit.IsPlane() || _unit.IsBoat())
            return;
        // These two countries get winter equipment free and without a roll.
        if (_us.Country == kSovietUnion || _us.Country == kFinland)
            Fit(&Unit::IsWinterSpecialized, 0);
        else if (_unit.Cost >= kCheapestToWinterise && Spare() >= kWinterPrice && OneIn(6))
            Fit(&Unit::IsWinterSpecialized, kWinterPrice);
    }

    void OfferMountainTraining()
    {
        const float highland = _ai._hillAndMountainsPercentage;
        if (highland < 1.5f || !_unit.IsFilterInfantry() || _unit.IsMine || _unit.IsSupplyDepot || _unit.IsCavalry ||
            Spare() < kMountainPrice)
            return;
        // With highland at 35 percent the odds are one in 3, at 12 percent one in 4.
        const int odds = highland >= 50 ? 1 : highland >= 30 ? 3 : highland >= 10 ? 4 : highland >= 5 ? 5 : 6;
        const bool areExperts = _us.HasActivePolicy(Policies::Highlands_experts);
        if (OneIn(odds))
            Fit(&Unit::IsMountaineer, kMountainPrice + (areExperts ? kHighlandsSurcharge : 0));
    }

    // False makes Purchase answer Retry. Only guns with a MaxMP of 1 can cause it, as infantry
    // left without transport is still bought.
    bool OfferMobility()
    {
        if (_unit.Armour != 0)
            return true;
        if (_unit.IsInfantry())
            OfferInfantryTransport();
        else if (_unit.MaxMP == 1 && (_unit.IsArtillery() || _unit.IsAA()))
            return OfferGunTractor();
        return true;
    }

    void OfferInfantryTransport()
    {
        if ((_ai._upkeepSettingON && _ai.GetUpkeepToBaseIncomeRatio() > kMostUpkeepForTransport) ||
            _unit.NameHasAny(NameWord::Militia, NameWord::Conscript, NameWord::Volkssturm))
            return;
        const int level = _ai._difficultyLevel;
        int odds = level == Difficulty::kHardcore ? 4
                   : level == Difficulty::kHard   ? 5
                   : level == Difficulty::kNormal ? 7
                                                  : 8;
        // On normal difficulty in 1944 a winning side has odds of one in 7 - 1 = 6, a losing one
        // of one in 8. The lowest result is 4 - 2 = 2, so the odds stay above zero.
        odds -= _year >= 1945 ? 2 : _year == 1944 ? 1 : 0;
        odds += _ai._areWeWinning ? 0 : 2;

        // Motors get a roll of their own only if the first roll fails or the purse is too small
        // for half-tracks.
        if (Spare() >= kHalfTracksPrice && OneIn(odds))
            TryHalfTracks();
        else if (Spare() >= kMotorsPrice && OneIn(odds))
            TryMotors();
    }

    bool OfferGunTractor()
    {
        if (_year <= 1913)
            return TryHorses();
        const bool prefersMotors = Spare() >= kMotorsPrice && !OneIn(Spare() >= kHalfTracksPrice ? 4 : 3);
        // Guns that are not light go to TryHorses, which refuses them from 1930 on, so from then
        // they find no tow.
        return prefersMotors && IsLightGun() ? TryMotors() : TryHorses();
    }

    bool IsLightGun() const { return _unit.HardDamage <= 70 && _unit.SoftDamage <= 20; }

    bool TryHorses() { return (_year < 1930 || IsLightGun()) && TryTransport(&Unit::IsHorsed, kHorsesPrice, 4, 80); }

    bool TryMotors() { return _year >= 1920 && TryTransport(&Unit::IsMotorized, kMotorsPrice, 5, 50); }

    void TryHalfTracks()
    {
        const int firstYear = _us.Country == kNaziGermany ? 1939 : 1941;
        // The armour is added only once the transport has been fitted and its price charged.
        if (!_ai._isMinorPlaying && _year >= firstYear && TryTransport(&Unit::IsMechanized, kHalfTracksPrice, 6, 30))
            _unit.Armour += 5;
    }

    bool TryTransport(bool Unit::*p_option, int p_price, uint8_t p_movement, int16_t p_fuel)
    {
        if (_unit.IsCavalry || Spare() < p_price)
            return false;
        Fit(p_option, p_price);
        _unit.MaxMP = p_movement;
        _unit.MaxAutonomy = p_fuel;
        return true;
    }

    // A load is chosen even if the purse falls short by its price, and the purchase then comes to nothing.
    void OfferPlaneLoads()
    {
        if (!_unit.IsPlane() || Spare() < -kPlaneLoadPrice)
            return;
        const int level = _ai._difficultyLevel;
        const int odds = level == Difficulty::kHardcore ? 2 : level == Difficulty::kHard ? 3 : 4;
        // Fighters carry bombs or rockets only while allied fighters outnumber those of the enemy.
        const bool mayStrike = !_unit.IsFilterFighter() || _ai._numberOfAlliedFighters > _ai._numberOfEnemyFighters;

        // This price is not checked against the purse first, but it lowers Spare for the loads
        // below.
        if (_unit.CanCarryABomb && _ai._currDate > kAtomicAge)
            Fit(&Unit::HasABomb, kABombPrice);
        if (_unit.CanCarryBombs && mayStrike && Spare() >= -kBombsPrice && OneIn(odds)) {
            HangLoad(&Unit::HasBombs, kBombsPrice, -15);
            _unit.HardDamage += 10;
            _unit.SoftDamage += 10;
        }
        if (_unit.CanCarryTorpedo && _ai._numberOfEnemyShips >= 3 && Spare() >= -kPlaneLoadPrice)
            HangLoad(&Unit::HasTorpedo, kPlaneLoadPrice, -30);
        if (_unit.CanCarryDropTank && Spare() >= -kPlaneLoadPrice && _ai._totalMapSize >= kHexesForDropTanks &&
            OneIn(6))
            HangLoad(&Unit::HasDropTank, kPlaneLoadPrice, +30);
        if (_unit.CanCarryRockets && mayStrike && Spare() >= -kPlaneLoadPrice && OneIn(odds)) {
            Fit(&Unit::HasRockets, kPlaneLoadPrice);
            _unit.HardDamage += 10;
            _unit.SoftDamage += 5;
            _unit.AirDamage += 5;
        }
    }

    void HangLoad(bool Unit::*p_load, int p_price, int16_t p_fuelChange)
    {
        Fit(p_load, p_price);
        _unit.MaxAutonomy = static_cast<int16_t>(_unit.MaxAutonomy + p_fuelChange);
        // The comparison yields 1 or 0, so each load hung, a drop tank included, costs one move
        // without taking MaxMP below 0.
        _unit.MaxMP -= _unit.MaxMP > 0;
    }

    void OfferPoliticalStatus()
    {
        if (_year < 1935 || _year > 1945 || Spare() < -kPoliticalPrice || !OneIn(40))
            return;
        // TryTransport changes MaxMP but not BaseMaxMP, so a gun does not qualify through its
        // horses. The words are fragments because the search minds capitals: "ilitia" fits both
        // "Militia" and "militia".
        const bool isSuitable =
            _unit.BaseMaxMP >= 2 && !_unit.IsPlane() && !_unit.IsBoat() && !_unit.IsCommander &&
            std::ranges::none_of(kUnpoliticalWords, [this](QStringView p_word) { return _unit.Name.contains(p_word); });
        if (isSuitable && (_us.Country == kNaziGermany || _us.Country == kSovietUnion))
            Fit(&Unit::IsPoliticalUnit, kPoliticalPrice);
    }

    const AI& _ai;
    Unit& _unit;
    const Player& _us = *TurnState::currPlayer;
    const int _year = _ai._currYear;
};

AI::PurchaseResult AI::Purchase(const Unit& p_kind)
{
    Player& us = *TurnState::currPlayer;
    // A unit with one move may need a tow, so it must leave enough for horses, the cheapest kind.
    if ((p_kind.MaxMP == 1 && int64_t{us.MoneyAmount} - p_kind.Cost < kHorsesPrice) ||
        (p_kind.MaxPurchaseTime >= 1 && us.HasReachedMaxPurchaseLimit(p_kind)))
        return PurchaseResult::Retry;

    const std::shared_ptr<Unit> unit = MakeRecruit(p_kind, us);
    if (!Outfitter(*this, *unit).Outfit())
        return PurchaseResult::Retry;
    // With 300 in hand, a unit at 290 that gains 14 for camouflage comes to 304 and is not bought.
    // The answer is still Settled, not Retry.
    if (us.MoneyAmount >= unit->Cost && (!IsPaidInHQPoints(*unit) || us.HighCommandPoints >= unit->Cost))
        CommitPurchase(unit);
    return PurchaseResult::Settled;
}

void AI::CommitPurchase(const std::shared_ptr<Unit>& p_unit)
{
    Player& us = *TurnState::currPlayer;
    Unit& unit = *p_unit;
    // Comes first because later steps work on the finished unit.
    Muster(unit);
    if (_productionTakesTimeON)
        unit.SetTurnToProduce();

    us.RemoveManpower(unit.manpowerCost, false);
    ++us.PurchasedUnits[unit.Name];
    if (IsPaidInHQPoints(unit))
        us.RemoveHQpoints(unit.Cost, true);
    else
        us.RemoveMoney(unit.Cost, true);
    if (unit.Country != _currPlayerCountry)
        PaySupplier(unit, us);

    _boughtCommanderThisTurn |= unit.IsCommander;
    _boughtArmouredTrainThisTurn |= unit.IsArmouredTrain;
    _boughtSupplyDepotThisTurn |= unit.IsSupplyDepot;
    // Buying engineers clears the need; nothing here raises it again.
    _engineersNeeded &= !unit.IsEngineers;
    AddSaturating(_currentUpkeepCost, unit.GetUpkeepCost(false));
    AddSaturating(_currentAvailableManpower, -int64_t{unit.manpowerCost});
    us.AddUnit(p_unit, true);
    // The recount follows AddUnit so that the new unit is already in the player's list.
    CountOurUnits();
}
