/*
 * Works out which hexes at and around victory points can take one given unit, and adds them to
 * MapGO::listOfSpawnableTiles. OfferVictoryPoints builds a survey of the unit, picks the holders
 * that count as ours from a kept list of held points, and has the survey visit their points. A
 * visit drops the point, records a countdown for it, or branches by kind of unit: boat, plane,
 * armoured train or land unit. The list of points is shared between calls and rebuilt when the
 * board or the land revision changes, while the facts about the unit are worked out anew for each
 * survey.
 */
#include "battlefield/deployment/heavy_equipment.h"
#include "battlefield/deployment/zone_hexes.h"
#include "battlefield/deployment/zone_sources.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player_settings.h"

namespace {

constexpr QChar kNoDeploymentMark = u'*';
constexpr QLatin1StringView kCityWord{"city"};
constexpr QLatin1StringView kTownWord{"town"};

constexpr QLatin1StringView kOverseasPowers[] = {Countries::kUSA, Countries::kGreatBritain, Countries::kCanada,
                                                 Countries::kJapan};
constexpr QLatin1StringView kMilitiaNames[] = {QLatin1StringView("Militia"), QLatin1StringView("Conscript"),
                                               QLatin1StringView("Volkssturm")};

// The rows of a map of Europe from here northwards are not invaded from the sea before the spring of 1944.
constexpr int kFirstNorthernRow = 68;
const DateTime kInvasionSeason(1944, 5, 1);

bool IsMilitia(const Unit& p_unit)
{
    return Contains(kMilitiaNames, p_unit.Name) || p_unit.NameHas(ExactWord::Garrison);
}

bool IsCalled(const Tile& p_tile, QLatin1StringView p_word)
{
    return p_tile.Name.contains(p_word, Qt::CaseInsensitive);
}

// What a point's name tells, read once. The name changes with the terrain, and otherwise only as the point falls
// into ruin and is rebuilt, which tells none of this.
struct PointName {
    // City, town and village are matched in any mix of capitals, while the small harbour mark has
    // to match exactly. The flags do not exclude one another, so the order in which CanRaiseUnit
    // asks for them matters.
    explicit PointName(const Tile& p_point)
        : isCity(IsCalled(p_point, kCityWord)), isTown(IsCalled(p_point, kTownWord)),
          isVillage(IsCalled(p_point, TileNames::kVillage)),
          isSmallHarbour(p_point.Name.contains(TileNames::kSmallHarbour)),
          turnsHeldBeforeWork(p_point.GetMinimumOccupancyForWork())
    {}

    bool isCity;
    bool isTown;
    bool isVillage;
    bool isSmallHarbour;
    uint8_t turnsHeldBeforeWork;
};

bool IsLargeHarbour(const Tile& p_tile, const PointName& p_name)
{
    // Large and small harbours share one tile type, so the name alone tells them apart.
    return p_tile.enumType == TileTypes::HARBOUR && !p_name.isSmallHarbour;
}

bool LaunchesSmallCraft(const Tile& p_tile, const PointName& p_name)
{
    return p_tile.IsReinforcementTile || p_tile.enumType == TileTypes::HARBOUR ||
           p_tile.enumType == TileTypes::FACTORY || p_name.isCity || p_name.isTown;
}

bool RaisesLandUnits(const Tile& p_tile)
{
    // The built-up range also takes in airports, which leaves cities, harbours and factories here.
    return IsBuiltUp(p_tile) && p_tile.enumType != TileTypes::AIRPORT;
}

template <class Test> void OfferGroundAround(const Tile& p_point, Test p_isSuitable)
{
    // The test need not ask whether a neighbour is occupied, because OfferGround passes over a hex
    // whose ground slot is taken.
    for (const Tile* next : p_point.neighbours) {
        if (p_isSuitable(*next))
            OfferGround(*next);
    }
}

// What each victory point offers one unit. All that depends on the unit alone is worked out once.
class PointSurvey {
public:
    PointSurvey(const Unit& p_unit, const Player& p_side) : _unit(p_unit), _side(p_side) {}

    bool IsOurs(const Player& p_holder) const
    {
        // With the pact, the points of every ally serve as well. That relation is read from the
        // holder's cached flag, which must have been set for the deploying side beforehand.
        return _hasPact ? p_holder.isAlliedWithGivenPlayer : p_holder.Country == _side.Country;
    }

    // For a held point that takes deployments and whose holder is ours.
    void Visit(TileGO& p_hex, const PointName& p_name) const
    {
        const Tile& point = *p_hex.tile;
        if (IsBarredByHistory(point))
            return;

        // The two waits run side by side, so the longer one counts. A point that needs 3 turns,
        // was captured 1 turn ago and has 1 turn of low production left gives max(2, 1) = 2. After
        // 5 turns and with no low production it gives max(-2, 0) = 0, and the point is open.
        const int settling = p_name.turnsHeldBeforeWork - point.NumberOfTurnsSinceVPGotCaptured;
        if (const int turns = std::max<int>(settling, point.NumberOfTurnsAtLowProd); turns > 0 && IsBuiltUp(point))
            DeploymentState::countdownsData.insert(&p_hex, turns);
        else if (_unit.IsBoat())
            OfferWaters(point, p_name);
        else if (_unit.IsPlane())
            OfferAirspace(point);
        else if (_unit.IsArmouredTrain)
            OfferRails(point);
        else
            OfferLand(point, p_name);
    }

private:
    bool IsBarredByHistory(const Tile& p_point) const
    {
        // These limits bind only the computer, only at sea points and only with historical focus;
        // every other case leaves here.
        if (p_point.enumType != TileTypes::SEA || !_side.IsComputer || !PlayerSettings::GetInstance().ISHistoricalFocus)
            return false;
        if (p_point.IsReinforcementTile && !Contains(kOverseasPowers, _side.Country) && !_unit.IsFilterBoat())
            return true;
        // Ground units and paratroopers count as invaders; boats and other planes do not.
        const bool isInvader = !_unit.IsBoat() && (!_unit.IsPlane() || _unit.IsParatrooper);
        // With the European focus on, an invader at row 70 is barred on 30 April 1944 and admitted
        // on 1 May, as the date test is a strict less-than. Row 67 is never barred by this test.
        return isInvader && p_point.PosY >= kFirstNorthernRow && CurrentMap().Date < kInvasionSeason &&
               AIState::IsEuropeWithHistoricalFocus();
    }

    void OfferWaters(const Tile& p_point, const PointName& p_name) const
    {
        const bool isCoastal = p_point.enumType == TileTypes::SEA || p_point.enumType == TileTypes::HARBOUR;
        // A river city is neither sea nor harbour, so the harbour flag for the computer does not
        // shut it out.
        if (_side.IsComputer && isCoastal && !p_point.isValidHarbourForAI)
            return;
        // A patrol boat can start from a town on a river and is then offered river hexes as well
        // as sea. Another boat gets nothing at that town unless it is a reinforcement point.
        const bool takesRivers = _unit.IsPatrolBoat && LaunchesSmallCraft(p_point, p_name);
        if (!takesRivers && !p_point.IsReinforcementTile && !IsLargeHarbour(p_point, p_name))
            return;
        OfferGroundAround(p_point, [&](const Tile& p_next) {
            return !p_next.isFrozen &&
                   (p_next.enumType == TileTypes::SEA || (takesRivers && p_next.enumType == TileTypes::RIVER));
        });
    }

    void OfferAirspace(const Tile& p_point) const
    {
        // Balloons are exempt and may go up from any point that is visited.
        if (!p_point.IsReinforcementTile && p_point.enumType != TileTypes::AIRPORT &&
            !_unit.NameHas(ExactWord::balloon))
            return;
        // The neighbours have to pass the land test, and a hex without a land owner passes as
        // free. The point's own hex is offered below without that test.
        for (const Tile* next : p_point.neighbours) {
            if (IsFriendlyOrFreeLand(*next))
                OfferAir(*next);
        }
        OfferAir(p_point);
    }

    static void OfferRails(const Tile& p_point)
    {
        // Only neighbours with a railway are offered, not the point's own hex.
        if (RaisesLandUnits(p_point))
            OfferGroundAround(p_point, [](const Tile& p_next) { return p_next.Railroad; });
    }

    void OfferLand(const Tile& p_point, const PointName& p_name) const
    {
        // This comes before the siege test and does not return, so a human side's marines can
        // still put to sea from a besieged harbour, and may be offered land as well.
        if (!_side.IsComputer && _unit.NameHas(NameWord::Marines) && LaunchesSmallCraft(p_point, p_name))
            OfferGroundAround(p_point, [](const Tile& p_next) { return p_next.enumType == TileTypes::SEA; });

        if (!CanRaiseUnit(p_point, p_name) || DeploymentState::IsTileBesieged(p_point))
            return;
        if (_unit.CoastalBattery) {
            OfferBatterySites(p_point);
            return;
        }
        // Beside a reinforcement point a unit may arrive by ship.
        OfferGroundAround(p_point, [&](const Tile& p_next) {
            return IsAccessible(p_next) && IsFirm(p_next) && !p_next.IsBridgeDestroyed &&
                   (p_point.IsReinforcementTile || p_next.enumType != TileTypes::SEA);
        });
        // The point itself skips the terrain tests that its neighbours have to pass.
        OfferGround(p_point);
    }

    bool CanRaiseUnit(const Tile& p_point, const PointName& p_name) const
    {
        if (!p_point.IsReinforcementTile && !RaisesLandUnits(p_point))
            return false;
        if (_unit.CoastalBattery && p_point.enumType != TileTypes::HARBOUR)
            return false;
        // A core unit on the first turn of a campaign skips the limits by name and size below, but
        // not the two on the kind of point above.
        if (_opensCampaign)
            return true;

        if (p_point.enumType == TileTypes::FACTORY && _unit.IsFilterInfantry())
            return false;
        // Asked before the village test, so a town or large harbour takes any unit that is not
        // heavy, militia or not.
        if (p_name.isTown || IsLargeHarbour(p_point, p_name))
            return !_isHeavy;
        // What remains takes heavy units too, except villages and small harbours, which take
        // militia alone.
        return _isMilitia || !(p_name.isVillage || p_name.isSmallHarbour);
    }

    void OfferBatterySites(const Tile& p_point) const
    {
        // One enemy on an accessible neighbour closes the whole point to batteries, not just the
        // hex beside that enemy. Enemies on neutral land do not count.
        const bool isThreatened = std::ranges::any_of(p_point.neighbours, [this](const Tile* p_next) {
            return IsAccessible(*p_next) && (IsEnemyUnit(p_next->AirUnit) || IsEnemyUnit(p_next->GroundUnit));
        });
        if (isThreatened)
            return;
        OfferGroundAround(p_point,
                          [](const Tile& p_next) { return IsFirm(p_next) && p_next.enumType != TileTypes::SEA; });
        OfferGround(p_point);
    }

    bool IsAccessible(const Tile& p_tile) const
    {
        return !IsNeutralLand(p_tile) && (p_tile.enumType != TileTypes::MARSH || _isOnFoot);
    }

    static bool IsFirm(const Tile& p_tile)
    {
        return p_tile.enumType != TileTypes::RIVER && p_tile.enumType != TileTypes::MOUNTAIN;
    }

    // The two references stay first, because members are initialised in order of declaration and
    // the constants below read them. The survey must not outlive the unit or the side.
    const Unit& _unit;
    const Player& _side;
    const bool _hasPact = _side.HasActivePolicy(Policies::Mutual_Support_Pact);
    // A battery may be raised only at a harbour, and large harbours refuse heavy units. Without
    // this exception a battery that counts as heavy would be refused there.
    const bool _isHeavy = IsHeavyEquipment(_unit) && !_unit.CoastalBattery;
    const bool _isMilitia = IsMilitia(_unit);
    const bool _isOnFoot = _unit.IsFilterInfantry() && !_unit.HasMotorTransport() && !_unit.IsHorsed;
    const bool _opensCampaign = _unit.IsCoreUnit && CurrentMap().IsCampaign && CurrentMap().turnCount == 1;
};

// The victory points that have a holder and take deployments, in the board's order. A zone is prepared for every
// unit that is placed, and most points are another side's: they are filed by holder once, and for each zone only the
// holders are judged and only the points of ours are walked. Kept until any hex changes.
struct HeldPoints {
    struct Point {
        TileGO* hex;
        PointName name;
    };

    static const HeldPoints& OfBoard()
    {
        static HeldPoints kept;
        // The list holds bare pointers to hexes and holders, so the board and the land revision
        // are both compared before it is used again.
        if (kept.board != MapGO::instance || kept.landRevision != Tile::LandRevision())
            kept = List();
        return kept;
    }

    static HeldPoints List()
    {
        HeldPoints held{.board = MapGO::instance, .landRevision = Tile::LandRevision()};
        for (TileGO* hex : MapGO::listOfAllVps) {
            const Player* holder = hex->tile->ownerPlayer;
            if (!holder || hex->tile->CityName.contains(kNoDeploymentMark))
                continue;
            const auto found = std::ranges::find(held.holders, holder);
            // Taken before push_back, which may invalidate the iterator. For a new holder it
            // equals the old size: with two holders filed, the third gets index 2, which is where
            // both vectors then grow.
            const auto holderIndex = size_t(found - held.holders.begin());
            if (found == held.holders.end()) {
                held.holders.push_back(holder);
                held.pointsOfHolder.emplace_back();
            }
            // The size before the point is added is the index the point is about to get.
            held.pointsOfHolder[holderIndex].push_back(held.points.size());
            held.points.push_back({hex, PointName(*hex->tile)});
        }
        return held;
    }

    // The indices of the points of the holders that pass the test, in the board's order.
    std::vector<size_t> PointsOf(const auto& p_isChosen) const
    {
        std::vector<size_t> chosen;
        int chosenHolders = 0;
        for (size_t holder = 0; holder < holders.size(); ++holder) {
            if (!p_isChosen(*holders[holder]))
                continue;
            ++chosenHolders;
            chosen.insert(chosen.end(), pointsOfHolder[holder].begin(), pointsOfHolder[holder].end());
        }
        // One holder's indices already ascend. Two holders with points 0, 3 and 1, 2 are joined as
        // 0, 3, 1, 2 and need sorting to restore the board's order.
        if (chosenHolders > 1)
            std::ranges::sort(chosen);
        return chosen;
    }

    const MapGO* board = nullptr;
    uint64_t landRevision = 0;
    std::vector<const Player*> holders;
    std::vector<Point> points;
    // For each holder, its points in the board's order.
    std::vector<std::vector<size_t>> pointsOfHolder;
};

} // namespace

void OfferVictoryPoints(const Unit& p_unit, const Player& p_side)
{
    const PointSurvey survey(p_unit, p_side);
    const HeldPoints& held = HeldPoints::OfBoard();
    for (const size_t index : held.PointsOf([&](const Player& p_holder) { return survey.IsOurs(p_holder); })) {
        const HeldPoints::Point& point = held.points[index];
        survey.Visit(*point.hex, point.name);
    }
}
