/*
 * Chooses a class of unit by rolling a number and looking it up in the table for the current era.
 * A band of the table states a wish, which helpers then test against the counts and abilities held
 * by the AI, falling back mostly to infantry or guns. The draw changes none of those figures, so
 * they have to be up to date before it starts.
 */
#include "ai/ai.h"
#include "ai/purchasing/chance.h"
#include "model/unit_kinds.h"

using namespace UnitFilter;

namespace {

using Kind = QLatin1StringView;

constexpr int kFirstModernYear = 1900;
constexpr int kLastWorldWarYear = 1950;
// Of planes to surface units.
constexpr float kAirShareOfMinor = 0.1f;
constexpr float kAirShare = 0.2f;

} // namespace

// The class of unit to buy next: a percentage draw by era, bent towards what the side lacks.
class AI::KindDraw {
public:
    explicit KindDraw(const AI& p_ai) : _ai(p_ai) {}

    Kind Draw() const
    {
        const int roll = Random::Range(0, 100);
        if (_ai._currYear < kFirstModernYear)
            return InAgeOfMuskets(roll);
        return _ai._currYear <= kLastWorldWarYear ? InWorldWars(roll) : InColdWar(roll);
    }

private:
    // The limits are cumulative and must be tested in rising order: a roll of 23 is past 20 and
    // within 25, so it means fighters.
    Kind InWorldWars(int p_roll) const
    {
        if (p_roll <= 5)
            return AirDefence();
        if (p_roll <= 10)
            return TankDefence();
        if (p_roll <= 20)
            return FireSupport();
        if (p_roll <= 25)
            return WorldWarFighters();
        if (p_roll <= 30)
            return Bombers(kCAS, &KindDraw::MostlyInfantry);
        if (p_roll <= 35)
            return Bombers(kBomber, &KindDraw::MostlyInfantry);
        if (p_roll <= 40)
            return Structures();
        if (p_roll <= 50)
            return WantsTanks() ? Tanks() : MostlyInfantry();
        // A naval power gives rolls 51 to 70 to the navy, other sides 51 to 55. What is left goes
        // to infantry.
        return p_roll <= (_ai._isNavalPower ? 70 : 55) ? Navy() : kInfantry;
    }

    Kind InColdWar(int p_roll) const
    {
        if (p_roll <= 35)
            return kInfantry;
        if (p_roll <= 50)
            return WantsTanks() ? Tanks() : InfantryOrGuns();
        if (p_roll <= (_ai._isNavalPower ? 60 : 55))
            return Navy();
        if (p_roll <= 65)
            return FireSupport();
        if (p_roll <= 70)
            return AirDefence();
        if (p_roll <= 75)
            return TankDefence();
        if (p_roll <= 80)
            return Bombers(kCAS, &KindDraw::InfantryOrGuns);
        if (p_roll <= 85)
            return Bombers(kBomber, &KindDraw::InfantryOrGuns);
        if (p_roll <= 90)
            return ColdWarFighters();
        // Above 95 the kind is empty, so a draw can end without naming a class.
        return p_roll <= 95 ? Structures() : Kind();
    }

    Kind InAgeOfMuskets(int p_roll) const
    {
        // Stricter than WantsArtillery, which asks for four infantry per gun: here a side with 2
        // guns needs at least 11 infantry.
        const bool wantsGuns = _ai._hasArtillery && HasInfantryFor(_ai._numberOfOurArtillery, 5);
        const Kind horseOrFoot = _ai._hasTanks && HasInfantryFor(_ai._numberOfOurTanks, 4) ? kTank : kInfantry;
        if (p_roll <= 60)
            return kInfantry;
        if (p_roll <= 75)
            return horseOrFoot;
        if (p_roll <= 85)
            return WantsShips() ? kBoat : wantsGuns ? kArtillery : horseOrFoot;
        if (p_roll <= 90)
            return Structures();
        return wantsGuns ? kArtillery : kInfantry;
    }

    Kind AirDefence() const { return WantsAA() ? kAA : ShouldWeBuy(kFighter) ? kFighter : kInfantry; }
    Kind TankDefence() const { return WantsAntitanks() ? kAntitank : WantsTanks() ? kTank : kInfantry; }
    Kind GunsIfWanted() const { return WantsArtillery() ? kArtillery : kInfantry; }
    Kind FlakIfWanted() const { return WantsAA() ? kAA : kInfantry; }
    Kind Structures() const { return _ai._ownsEngineers ? kBuilding : kInfantry; }
    Kind Tanks() const { return Splurges(15) ? kTank : kInfantry; }
    Kind InfantryOrGuns() const { return OneIn(2) ? kInfantry : kArtillery; }
    Kind MostlyInfantry() const { return WantsArtillery() && OneIn(3) ? kArtillery : kInfantry; }

    // Returns nothing when no kind is wanted, because FireSupport and Navy each have their own
    // fallback.
    std::optional<Kind> WantedFirepower() const
    {
        if (WantsArtillery())
            return kArtillery;
        if (ShouldWeBuy(kCAS))
            return kCAS;
        return ShouldWeBuy(kBomber) ? std::optional(kBomber) : std::nullopt;
    }

    Kind FireSupport() const
    {
        if (const auto firepower = WantedFirepower())
            return *firepower;
        return OneIn(2) ? kInfantry : kTank;
    }

    Kind Navy() const
    {
        // A minor power that wants ships but misses its one chance in three turns to guns or
        // infantry, not to planes.
        if (WantsShips())
            return Splurges(3) ? kBoat : GunsIfWanted();
        return WantedFirepower().value_or(WantsTanks() ? kTank : kInfantry);
    }

    Kind WorldWarFighters() const
    {
        if (!ShouldWeBuy(kFighter))
            return kInfantry;
        if (!_ai._areWeWinning && _friendlyFighters < 1)
            return Splurges(5) ? kFighter : FlakIfWanted();
        // Outnumbered by more than four to one, with 2 fighters against 9 for instance, even a
        // major power buys a fighter one time in three.
        if (!_ai._areWeWinning && _enemyFighters > 4 * _friendlyFighters)
            return OneIn(3) ? kFighter : FlakIfWanted();
        return Splurges(5) ? kFighter : kInfantry;
    }

    Kind ColdWarFighters() const
    {
        if (!ShouldWeBuy(kFighter))
            return kInfantry;
        // With no friendly fighters at all this rule is skipped, so a first fighter can still be
        // bought.
        if (!_ai._areWeWinning && _friendlyFighters >= 1 && _enemyFighters > 2 * _friendlyFighters)
            return FlakIfWanted();
        return Splurges(4) ? kFighter : kInfantry;
    }

    Kind Bombers(Kind p_kind, Kind (KindDraw::*p_otherwise)() const) const
    {
        // Without at least one more fighter than the enemy, a side that is not winning puts
        // antiaircraft units before bombers.
        if (WantsAA() && !_ai._areWeWinning && _friendlyFighters <= _enemyFighters)
            return kAA;
        const bool hasAirSuperiority = _ai._areWeWinning || (_enemyFighters >= 1 && _friendlyFighters > _enemyFighters);
        if (ShouldWeBuy(p_kind) && hasAirSuperiority)
            return Splurges(4) ? p_kind : GunsIfWanted();
        return (this->*p_otherwise)();
    }

    // A major power always buys the dear thing, a minor one time in so many.
    bool Splurges(int p_oneIn) const { return !_ai._isMinorPlaying || OneIn(p_oneIn); }

    // The comparison is strict: 3 guns at 4 infantry each need 13, and a first gun needs at least
    // 1.
    bool HasInfantryFor(int p_owned, int p_infantryEach) const
    {
        return _ai._numberOfOurInfantry > p_infantryEach * p_owned;
    }
    bool WantsAA() const { return _ai._hasAA && _ai._numberOfEnemyPlanes > 0; }
    bool WantsArtillery() const { return _ai._hasArtillery && HasInfantryFor(_ai._numberOfOurArtillery, 4); }

    bool WantsAntitanks() const
    {
        return _ai._hasAT && _ai._numberOfOurAntitanks < _ai._numberOfEnemyTanks && _ai._numberOfOurInfantry > 0;
    }

    bool WantsTanks() const
    {
        return _ai._hasTanks && HasInfantryFor(_ai._numberOfOurTanks, 4) &&
               (_ai._numberOfEnemyAT < _ai._numberOfOurTanks || _ai._numberOfEnemyAT == 0);
    }

    bool WantsShips() const
    {
        // Against 3 enemy ships a naval power stops wanting more at 15 of its own, other sides at
        // 6. With no enemy ships there is no such cap.
        const int superiority = _ai._isNavalPower ? 5 : 2;
        return _ai._hasHarbour && _ai._hasShips && _friendlyFighters >= _ai._numberOfEnemyTorpedoBombers &&
               (_ai._numberOfEnemyShips == 0 || _ai._numberOfOurShips < superiority * _ai._numberOfEnemyShips);
    }

    bool ShouldWeBuy(Kind p_planes) const
    {
        if (!_ai._hasAirport)
            return false;
        const int fighters = _ai._numberOfOurFighters;
        // A ratio that is not a number, as 0 divided by 0 gives, compares false and so leaves no
        // room. The bomber test below makes an exception for it, or such a side would count as
        // full.
        const bool hasRoom = _ai._ourPlanesToGroundUnitsRatio < (_ai._isMinorPlaying ? kAirShareOfMinor : kAirShare);
        if (p_planes == kFighter) {
            const bool isContested = _enemyFighters >= 1 && _friendlyFighters <= 2 * _enemyFighters;
            return _ai._hasFighters && (fighters == 0 || isContested || hasRoom);
        }

        const int bombers = _ai._numberOfOurBombers;
        const bool isOnOffer = p_planes == kCAS ? _ai._hasCAS : _ai._hasStrategicBombers;
        // Bombers need at least one own fighter, no fewer than the enemy has, and may not
        // outnumber them while more fighters are on offer.
        const bool isEscorted =
            fighters >= 1 && fighters >= _enemyFighters && !(_ai._hasFighters && bombers > fighters);
        const bool isFull = !hasRoom && !std::isnan(_ai._ourPlanesToGroundUnitsRatio);
        if (!isOnOffer || !isEscorted || isFull)
            return false;
        // Guns and ships count only if the side can buy them. With 3 guns and 2 ships, bombers are
        // wanted up to 5; with neither, up to the number of fighters.
        const int guns =
            (_ai._hasArtillery ? _ai._numberOfOurArtillery : 0) + (_ai._hasShips ? _ai._numberOfOurShips : 0);
        return bombers < (guns != 0 ? guns : fighters) ||
               (p_planes == kBomber && _ai._hasBarrageBalloons && _ai._numberOfEnemyPlanes > _ai._numberOfOurPlanes);
    }

    const AI& _ai;
    // Both initialisers read _ai, so it must stay declared above them.
    const int _friendlyFighters = _ai._numberOfAlliedFighters;
    const int _enemyFighters = _ai._numberOfEnemyFighters;
};

QLatin1StringView AI::DrawKind() const
{
    // A new KindDraw for each call takes the current fighter counts.
    return KindDraw(*this).Draw();
}
