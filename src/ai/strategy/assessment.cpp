/*
 * Takes stock of the war for the computer and leaves the figures in members that its other
 * decisions read, such as the purchase odds. Units are counted from the sides' lists, terrain from
 * a survey that is kept between calls, and victory points from the map's list.
 * CalculateIncomeForAllPlayers has to run before CheckWinningWar, which reuses its incomes and
 * reckons afresh only our own and those of sides it does not find.
 */
#include "ai/ai.h"
#include "ai/tactics/hex_tests.h"
#include "battlefield/map_go.h"
#include "model/board_queries.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/turn_state.h"

namespace {

constexpr float kWinningIncomeRatio = 0.7f;

const auto& Sides()
{
    return GameData::GetInstance().listOfPlayers;
}

// A reserve unit is accepted before its hex is asked for, and the chain to the tile is followed
// only for a unit on the board. One that is in neither place does not count.
bool IsFieldInfantry(const Unit& p_unit)
{
    return p_unit.IsReserve || (p_unit.IsOnBoard() && !p_unit.unitGO->tileGO->tile->IsVictoryPoint);
}

// The terrain and who holds which hex, counted once for every side until any of it changes.
struct LandSurvey {
    struct Homeland {
        QString country;
        // The hexes with a holder that were the country's own, and those of them that it still holds.
        int hexes = 0;
        int held = 0;
    };

    // Keeps a single survey and recounts only when the map's address or the land revision differs.
    // Code that changes a hex's type, season or holder therefore has to move the revision on, or
    // old counts are served. A recount overwrites the survey behind a reference handed out
    // earlier.
    static const LandSurvey& Of(const Map& p_map)
    {
        static LandSurvey kept;
        if (kept.map != &p_map || kept.landRevision != Tile::LandRevision())
            kept = Count(p_map);
        return kept;
    }

    static LandSurvey Count(const Map& p_map)
    {
        LandSurvey survey{.map = &p_map, .landRevision = Tile::LandRevision()};
        for (const auto& tile : p_map.TilesTable) {
            ++survey.hexesOfType[size_t(tile->enumType)];
            survey.desert += tile->enumSeason == TileSeason::DESERT;
            if (!tile->ownerPlayer)
                continue;
            // A hex without a holder has counted towards its type but does not get here: of 10
            // original hexes, with 1 unheld and 6 still the country's own, held / hexes is 6 / 9.
            Homeland& homeland = survey.HomelandEntry(tile->OriginalCountryOwner);
            ++homeland.hexes;
            homeland.held += tile->ownerPlayer->Country == tile->OriginalCountryOwner;
        }
        return survey;
    }

    Homeland HomelandOf(const QString& p_country) const
    {
        const auto found = std::ranges::find(homelands, p_country, &Homeland::country);
        return found == homelands.end() ? Homeland{p_country} : *found;
    }

    // Tries the last entry before searching, which pays when hexes in a row share a country. If
    // the search fails, lastHomeland equals the old size, which is just where push_back puts the
    // new entry. The reference is good only until a call adds another country, since the vector
    // may then move.
    Homeland& HomelandEntry(const QString& p_country)
    {
        if (homelands.empty() || homelands[lastHomeland].country != p_country) {
            const auto found = std::ranges::find(homelands, p_country, &Homeland::country);
            lastHomeland = size_t(found - homelands.begin());
            if (found == homelands.end())
                homelands.push_back({p_country});
        }
        return homelands[lastHomeland];
    }

    const Map* map = nullptr;
    uint64_t landRevision = 0;
    // Indexed by the value of the tile type, so TRENCH has to stay the highest; a type beyond it
    // would fall outside the array.
    std::array<int, size_t(TileTypes::TRENCH) + 1> hexesOfType{};
    int desert = 0;
    std::vector<Homeland> homelands;
    size_t lastHomeland = 0;
};

} // namespace

void AI::CountOurUnits()
{
    // Resets only the OwnForces part of the object; the sighted forces, the terrain and the offer
    // keep their figures.
    static_cast<OwnForces&>(*this) = {};
    for (const auto& unit : TurnState::currPlayer->ListOfUnits) {
        if (!unit->IsDead && unit->CurrHP != 0)
            CountOurUnit(*unit);
    }
    _ownsEngineers = _numberOfOurEngineers > 0;

    const int surface = _numberOfOurInfantry + _numberOfOurTanks + _numberOfOurArtillery + _numberOfOurShips +
                        _numberOfOurAA + _numberOfOurAntitanks;
    // Without surface units the planes are divided by themselves: 6 planes over 12 surface units
    // give 0.5, 6 over none give 1.
    _ourPlanesToGroundUnitsRatio = float(_numberOfOurPlanes) / float(surface != 0 ? surface : _numberOfOurPlanes);
}

void AI::CountOurUnit(const Unit& p_unit)
{
    _numberOfOurCommanders += p_unit.IsCommander;
    _numberOfOurRadars += p_unit.IsRADAR;
    _numberOfOurLaunchSites += p_unit.IsLaunchSite;
    _numberOfOurEngineers += p_unit.IsEngineers;

    if (p_unit.IsFilterBoat()) {
        _numberOfOurShips += !p_unit.IsCarrier;
        _numberOfOurCarriers += p_unit.IsCarrier;
        _numberOfOurDestroyers += p_unit.IsDestroyer;
        _numberOfOurSubmarines += p_unit.IsSubmarine;
        return;
    }

    if (p_unit.IsFilterInfantry() && !p_unit.IsCommander && !p_unit.NameHas(NameWord::Garrison)) {
        // AT infantry on a victory point is left out of this count but kept in the next one.
        _numberOfOurInfantry += IsFieldInfantry(p_unit);
        _numberOfOurATinfantry += p_unit.NameHas(ExactWord::AT_infantry);
    }
    _numberOfOurFighters += p_unit.IsFilterFighter() && !p_unit.IsRecon;
    _numberOfOurBombers += (p_unit.IsFilterCAS() || p_unit.IsFilterBomber()) && !p_unit.IsRecon;
    _numberOfOurArtillery += p_unit.IsFilterArtillery();
    _numberOfOurAA += p_unit.IsFilterAA();
    _numberOfOurAntitanks += p_unit.IsFilterAntitank();
    _numberOfOurTanks += p_unit.MaxMP > 0 && p_unit.IsFilterTank();
    _numberOfOurPlanes += p_unit.MaxMP > 0 && p_unit.IsPlane() && !p_unit.IsDropable;
    _numberOfOurLandingCrafts += p_unit.IsOnBoat;
    _numberOfOurArmouredTrains += p_unit.IsArmouredTrain;
}

// There are far fewer units than hexes, so this goes by the sides' lists. A unit neither of an enemy nor of an ally
// counts for nothing, and every unit is its own side's, so such a side's are passed over.
void AI::CountEnemyUnits()
{
    static_cast<SightedForces&>(*this) = {};
    if (TurnState::currPlayer->IsAtPeace())
        return;
    for (const auto& side : Sides()) {
        if (!IsEnemy(side.get()) && !IsAllied(side.get()))
            continue;
        for (const auto& unit : side->ListOfUnits) {
            const Tile* tile = unit->IsOnBoard() ? unit->unitGO->tileGO->tile : nullptr;
            if (!tile || !tile->isVisible)
                continue;
            // The hex's own slots decide, so a unit on the board that fills neither slot is passed
            // over. Allied units on the surface do not count.
            if (tile->AirUnit == unit)
                CountSightedPlane(*unit);
            else if (tile->GroundUnit == unit && IsEnemy(unit))
                CountEnemyOnSurface(*unit);
        }
    }
}

void AI::CountSightedPlane(const Unit& p_unit)
{
    if (p_unit.MaxMP == 0 || p_unit.IsParatrooper || p_unit.IsRecon || p_unit.IsSupplyShip)
        return;
    if (!IsEnemy(p_unit.OwnerPlayer)) {
        _numberOfAlliedFighters += IsAllied(p_unit.OwnerPlayer) && p_unit.IsFilterFighter();
        return;
    }
    ++_numberOfEnemyPlanes;
    if (p_unit.IsFilterFighter()) {
        ++_numberOfEnemyFighters;
    } else {
        // A bomber with a torpedo counts in both figures, a fighter with one in neither.
        _numberOfEnemyHeavyBombers += p_unit.IsFilterBomber();
        _numberOfEnemyTorpedoBombers += p_unit.HasTorpedo;
    }
}

void AI::CountEnemyOnSurface(const Unit& p_unit)
{
    if (p_unit.IsFilterBoat()) {
        ++_numberOfEnemyShips;
        _numberOfEnemySubmarines += p_unit.IsSubmarine;
    } else {
        _numberOfEnemyTanks += p_unit.IsTank() && p_unit.MaxMP > 0;
        _numberOfEnemyAT += p_unit.IsFilterAntitank();
    }
}

void AI::CalculateIncomeForAllPlayers()
{
    const SteadyVictoryPoints steady;
    // Cleared first, so that a side no longer in the list leaves no old income behind.
    _dicOfPlayersAndTheirIncome.clear();
    for (const auto& side : Sides()) {
        side->CalculateTurnIncome();
        _dicOfPlayersAndTheirIncome.insert(side.get(), side->baseIncome);
    }
    SurveyTerrain();
}

void AI::SurveyTerrain()
{
    const LandSurvey& land = LandSurvey::Of(CurrentMap());
    const auto count = [&](TileTypes p_type) { return land.hexesOfType[size_t(p_type)]; };
    const auto percentage = [this](int p_hexes) { return float(p_hexes) / float(_totalMapSize) * 100; };
    _numberOfRivers = count(TileTypes::RIVER);
    _hillAndMountainsPercentage = percentage(count(TileTypes::HILL) + count(TileTypes::MOUNTAIN));
    // Desert goes by season and not by type, so a desert hill counts in both percentages, and
    // together they may exceed 100.
    _desertTilesPercentage = percentage(land.desert);
    _seaTilesPercentage = percentage(count(TileTypes::SEA));
    _forestPercentage = percentage(count(TileTypes::FOREST));
    const LandSurvey::Homeland homeland = land.HomelandOf(_currPlayerCountry);
    _coreTerritoryPercent = float(homeland.held) / float(homeland.hexes);
}

void AI::GetListOfEnemyVPs()
{
    // All of this is emptied before the neutral check, so a neutral side ends up with no targets
    // and no means of production.
    needToRefreshEnemyVPs = _hasAirport = _hasHarbour = _hasHeavyProductionMeans = false;
    _enemyVPsGO.clear();
    _enemyVPsFiled = {};
    _ourLandMassesIndexes.clear();
    const Player& us = *TurnState::currPlayer;
    if (us.Faction == Factions::kNeutral)
        return;

    OrderedSet<QString> targets;
    for (const auto& side : Sides()) {
        if (targets.contains(side->Country))
            continue;
        side->canAIattackPlayer = ShouldWeAttackPlayer(side->Country);
        if (side->canAIattackPlayer)
            targets.insert(side->Country);
    }

    // Neighbouring points mostly share a holder, whose country is looked up once for a run of them; a point's holder's
    // name mostly shares its characters with the holder's, and then whether it is ours is known too.
    const Player* holder = nullptr;
    bool isHolderATarget = false;
    bool isHolderUs = false;
    for (TileGO* hex : MapGO::listOfAllVps) {
        const Tile& point = *hex->tile;
        if (!point.ownerPlayer)
            continue;
        if (point.ownerPlayer != holder) {
            holder = point.ownerPlayer;
            isHolderATarget = targets.contains(holder->Country);
            isHolderUs = holder->Name == us.Name;
        }
        if (holder->Country.isEmpty())
            continue;
        // The same address and length mean the same text, so the remembered answer holds without
        // comparing characters. Otherwise the names are compared in full.
        const bool isNamedAsHolder =
            point.OwnerName.constData() == holder->Name.constData() && point.OwnerName.size() == holder->Name.size();
        if (isNamedAsHolder ? isHolderUs : point.OwnerName == us.Name)
            NoteMeansOfProduction(point);
        else if (point.Capturable && isHolderATarget)
            _enemyVPsGO.insert(hex);
    }
    _enemyVPsFiled = NearestPoints(_enemyVPsGO, [](const TileGO&) { return true; });
}

void AI::NoteMeansOfProduction(const Tile& p_ourVP)
{
    if (p_ourVP.landAreaIndex)
        _ourLandMassesIndexes.insert(*p_ourVP.landAreaIndex);

    // One such hex stands for an airport and heavy production at once, and for a harbour too if it
    // is sea.
    if (p_ourVP.IsReinforcementTile) {
        _hasAirport = _hasHeavyProductionMeans = true;
        _hasHarbour |= IsSea(p_ourVP);
        return;
    }
    // From here the flags can only rise, so one fitting point is enough and the order of points
    // does not matter.
    _hasAirport |= p_ourVP.enumType == TileTypes::AIRPORT;
    _hasHarbour |= IsHarbour(p_ourVP) && !p_ourVP.Name.contains(u"Small");
    _hasHeavyProductionMeans = _hasHeavyProductionMeans || p_ourVP.Name.contains(u"city", Qt::CaseInsensitive) ||
                               p_ourVP.Type == TileType::kFactory;
}

void AI::CheckWinningWar()
{
    // At peace this stays 0, which makes BuyReinforcements turn back, while _areWeWinning keeps
    // its earlier value.
    _enemies_production = 0;
    if (TurnState::currPlayer->IsAtPeace())
        return;

    // Since the incomes were reckoned this turn only our deployments have changed anything, and only for us.
    int64_t allianceProduction = 0;
    for (const auto& side : Sides()) {
        if (side.get() == TurnState::currPlayer || !_dicOfPlayersAndTheirIncome.contains(side.get()))
            side->CalculateTurnIncome();
        if (side->isAtWarWithCurrentPlayer)
            _enemies_production += side->baseIncome;
        else if (side->isAlliedWithCurrentPlayer)
            allianceProduction += side->baseIncome;
    }
    // An alliance at 750 against 1000 gives 0.75 and counts as winning. Enemies without income
    // make the quotient infinite, which passes too, unless the alliance has none either: 0 / 0
    // fails the comparison.
    _areWeWinning = float(allianceProduction) / float(_enemies_production) >= kWinningIncomeRatio;
}
