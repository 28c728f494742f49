/*
 * Decides which catalogue entry the computer buys for a given filter type. PickByOdds keeps the
 * entries that pass IsConsidered, then goes over them in list order, pass after pass, until one
 * wins its draw. Odds is a ladder on which the first matching rule decides, so moving a rule
 * changes which units it reaches. The unit counts it reads have to be taken before the purchases
 * begin.
 */
#include "ai/ai.h"
#include "ai/purchasing/chance.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"
#include "model/unit.h"

using namespace Countries;

namespace {

// Odds are "one time in so many", apart from these two, which take no draw.
constexpr int kNever = 0;
constexpr int kAlways = -1;

// Ends the search when no draw succeeds. A lone candidate at one in 500 has roughly a 10 per cent
// chance over all 50 passes.
constexpr int kMostPasses = 50;
constexpr int kShipsPerCarrier = 4;

constexpr QLatin1StringView kExiles[] = {kPoland, kFrance, kNorway, kBelgium, kLuxembourg};
constexpr QLatin1StringView kConscript{"Conscript"};
constexpr QLatin1StringView kRangers{"Rangers"};

// By difficulty, from easy to hardcore. Historical focus doubles them.
constexpr int kParatrooperOdds[] = {10, 8, 6, 5};

const DateTime kAlliedAirborneDebut(1943, 6, 1);
const DateTime kNormandy(1944, 6, 1);

} // namespace

// How likely a candidate is to be taken when its turn comes.
class AI::PurchaseOdds {
public:
    PurchaseOdds(const AI& p_ai, const Unit& p_kind) : _ai(p_ai), _kind(p_kind) {}

    bool IsConsidered() const
    {
        return TurnState::currPlayer->MoneyAmount >= _kind.Cost &&
               !(_kind.IsCommander && _ai._boughtCommanderThisTurn) &&
               !(_kind.IsArmouredTrain && _ai._boughtArmouredTrainThisTurn) &&
               (!_kind.IsSupplyDepot || (supplyDepotNeeded && !_ai._boughtSupplyDepotThisTurn));
    }

    bool Wins() const
    {
        const int odds = Odds();
        if (odds == kNever || (odds != kAlways && !OneIn(odds)))
            return false;
        // The first carrier is free of this limit, further ones need enough other ships. The
        // division drops its remainder: with one carrier, 9 ships give 9 / 2 = 4 and refuse, 10
        // give 5 and allow.
        const int carriers = _ai._numberOfOurCarriers;
        return !(_kind.IsCarrier && carriers >= 1 && _ai._numberOfOurShips / (carriers + 1) <= kShipsPerCarrier);
    }

private:
    int Odds() const
    {
        // An override of 1 or more goes before every rule below, even those that answer kNever.
        // The carrier limit in Wins still applies to it.
        if (_kind.AIPurchaseChanceOverride >= 1)
            return _kind.AIPurchaseChanceOverride;
        if (_kind.IsCommander)
            return 500;
        if (_kind.IsArmouredTrain)
            return 100;
        if (_kind.Country != _ai._currPlayerCountry)
            return ImportOdds();
        if (_kind.IsPrototype)
            return 20;
        if (_kind.IsFilterBoat())
            return ShipOdds();
        if (_kind.IsFilterArtillery() && _kind.MaxMP == 0)
            return kNever;
        // Immobile artillery has left by now, but immobile antitank and AA units get here and
        // share the short odds of those with one movement point.
        if (_kind.IsFilterArtillery() || _kind.IsFilterAntitank() || _kind.IsFilterAA())
            return _kind.MaxMP >= 2 ? 50 : 2;
        return SpecialistOdds();
    }

    int ImportOdds() const
    {
        if (_kind.IsFilterBoat())
            return _kind.IsCarrier || _kind.NameHas(ExactWord::attle) ? kNever : 30;
        if (_ai._currYear < 1941)
            return 15;
        return Contains(kExiles, _ai._currPlayerCountry) ? 3 : 10;
    }

    int ShipOdds() const
    {
        // Until our destroyers exceed twice the sighted submarines, only destroyers and Aux ships
        // can win: against 3 submarines that takes 7 destroyers. With none of either, 0 <= 0
        // holds, so the first destroyer still goes before the rest.
        if (_ai._numberOfOurDestroyers <= 2 * _ai._numberOfEnemySubmarines)
            return _kind.NameHas(NameWord::Aux) ? 10 : _kind.IsDestroyer ? kAlways : kNever;
        // Takes a draw of its own on each call, so such a ship is passed over in about half of the
        // passes: one in 10 further down becomes about one in 20.
        if (_ai._isHistoricalFocusON && _ai._currPlayerCountry == kNaziGermany && !_kind.IsSubmarine && OneIn(2))
            return kNever;
        if (_kind.IsConvoy)
            return 50;
        if (_kind.IsCarrier)
            return 10;
        if (_kind.NameHas(NameWord::Aux))
            return 30;
        if (_kind.NameHas(NameWord::Nought) || _kind.GetNameToLower().contains(u"attle"))
            return 10;
        if (_kind.NameHas(NameWord::Heavy))
            return 8;
        if (_kind.NameHas(NameWord::Light))
            return 5;
        return _kind.NameHas(NameWord::Coastal) ? 150 : UsualOdds();
    }

    int SpecialistOdds() const
    {
        const bool isImmobile = _kind.MaxMP == 0;
        if (_kind.CoastalBattery || _kind.NameHas(NameWord::Bunker))
            return 20;
        if (isImmobile && (_kind.IsPontoonBridge || _kind.IsLaunchSite))
            return kAlways;
        if (isImmobile && _kind.IsArmourObstacle)
            return 30;
        if (_kind.IsParatrooper)
            return ParatrooperOdds();
        if (_ai._hasBarrageBalloons && isImmobile && _kind.Name.contains(u"allon"))
            return _ai._numberOfEnemyHeavyBombers == 0 ? kNever : kAlways;
        if (_kind.IsEngineers)
            return _ai.HasRoomForEngineers() ? 5 : kNever;
        if (_kind.IsPlane() && _kind.IsRecon)
            return _ai._numberOfEnemyPlanes >= _ai._numberOfOurPlanes ? kNever : 50;
        return _kind.IsPlane() ? UsualOdds() : TroopOdds();
    }

    int TroopOdds() const
    {
        if (_kind.Name == kConscript && _ai._difficultyLevel >= Difficulty::kNormal)
            return 20;
        if (_kind.IsCavalry)
            return _ai._currYear >= 1940 ? 50 : _ai._currYear == 1939 ? 25 : 15;
        if (_kind.NameHas(NameWord::Nkvd))
            return 16;
        if (_kind.Name == kRangers || _kind.NameHas(NameWord::Commando))
            return 15;
        if (_kind.NameHas(NameWord::Marines))
            return IsGrandScenario() && _ai._currPlayerCountry == kGreatBritain && _ai._currDate < kNormandy ? kNever
                                                                                                             : 15;
        if (_kind.HasFlamethrower)
            return 15;
        if (!_kind.NameHas(ExactWord::AT_infantry))
            return UsualOdds();

        // With no enemy tank in sight this is 0, which any count reaches, so the answer is kNever.
        // With 3 in sight, 6 antitank units or 6 AT infantry are enough.
        const int enough = 2 * _ai._numberOfEnemyTanks;
        const bool isSuperseded = _ai._hasATinfantry43 && !_kind.NameHas(ExactWord::Model43);
        return _ai._numberOfOurAntitanks >= enough || _ai._numberOfOurATinfantry >= enough || isSuperseded ? kNever : 5;
    }

    int ParatrooperOdds() const
    {
        const QString& country = _ai._currPlayerCountry;
        const bool isTooEarly = country == kNaziGermany   ? _ai._currYear <= 1939
                                : country == kSovietUnion ? _ai._currYear <= 1940
                                                          : _ai._currDate < kAlliedAirborneDebut;
        if (IsGrandScenario() && isTooEarly)
            return kNever;
        // Keeps the table index in bounds; a level outside the range gets the usual odds. Doubling
        // makes a purchase rarer: on easy, one in 10 becomes one in 20.
        const int level = _ai._difficultyLevel;
        if (level < Difficulty::kEasy || level > Difficulty::kHardcore)
            return UsualOdds();
        return kParatrooperOdds[level - Difficulty::kEasy] * (_ai._isHistoricalFocusON ? 2 : 1);
    }

    // The dearest come first, so shorter odds buy better units.
    int UsualOdds() const
    {
        if (_kind.MaxMP == 0)
            return kNever;
        switch (_ai._difficultyLevel) {
        case Difficulty::kHardcore: return 2;
        case Difficulty::kHard: return 3;
        case Difficulty::kEasy: return 5;
        default: return 4;
        }
    }

    bool IsGrandScenario() const { return _ai._isEuropeScenario || _ai._isWorldScenario; }

    const AI& _ai;
    const Unit& _kind;
};

// Null when the filter is empty, when nothing is considered or when no draw succeeds. Earlier
// entries have the edge: of two at one in 4, the first wins a given pass with 1/4, the second with
// 3/4 * 1/4 = 3/16. The caller gets a plain pointer to an entry of _unitsToChooseFromStore and
// does not own it.
const Unit* AI::PickByOdds(QLatin1StringView p_filterName) const
{
    std::vector<const Unit*> considered;
    for (const auto& kind : _unitsToChooseFromStore) {
        if (!p_filterName.isEmpty() && kind->FilterType == p_filterName && PurchaseOdds(*this, *kind).IsConsidered())
            considered.push_back(kind.get());
    }
    for (int pass = 0; pass < kMostPasses; ++pass) {
        for (const Unit* kind : considered) {
            if (PurchaseOdds(*this, *kind).Wins())
                return kind;
        }
    }
    return nullptr;
}
