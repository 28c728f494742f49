/*
 * Puts the chosen reserve unit on a hex. TileGO::SpawnUnit accepts only hexes in
 * MapGO::listOfSpawnableTiles, and then either rebuilds the hex, if the unit stands for a
 * building, or commissions the unit and gives it a counter. DeploymentState::selectedUnit is the
 * input and is reset once the unit is used. Events keep the local board and reserve up to date,
 * while RPCs carry the result to the other players.
 */
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "battlefield/unit_sounds.h"
#include "model/game_data.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/stream/field_access.h"
#include "model/terrain_setup.h"
#include "model/turn_state.h"

namespace {

constexpr QLatin1StringView kAirfieldUnit{"Airfield"};
constexpr QLatin1StringView kBuildingSound{"Deploy building"};
constexpr uint8_t kTurnsHeldWhenBuilt = 100;
// Equals the limit of two moves in CanMove of counter_look.cpp, so it rules out a second move as
// well.
constexpr int16_t kAllMovesMade = 2;

// clang-format off
constexpr std::string_view kBuiltProperties[] = {
    "Name", "Type", "FilterType", "MPCost", "MoneyProductionPerTurn", "OccupiedMoneyProductionPerTurn", "Manpower",
    "OccupiedManpower", "DamageModificator", "Capturable", "IsReinforcementTile", "Railroad", "Bridge",
};
// clang-format on

void BecomeVictoryPoint(TileGO& p_hex, const Player& p_owner)
{
    Tile& tile = *p_hex.tile;
    tile.IsVictoryPoint = true;
    tile.OwnerName = p_owner.Name;
    tile.OriginalCountryOwner = p_owner.Country;
    p_hex.SetVPFlag();
    // A hex that was a victory point before is already listed and must not be added twice.
    if (!Contains(MapGO::listOfAllVps, &p_hex))
        MapGO::listOfAllVps.push_back(&p_hex);
}

void UseUpBuilding(Unit& p_building, Player& p_builder)
{
    // The computer is walking its list of units, and clears out the dead later.
    if (TurnState::currPlayer->IsComputer) {
        p_building.MaxHP = 0;
        p_building.IsDead = true;
        return;
    }
    p_builder.RemoveUnit(p_building, true);
    MapGO::DestroyPotentialTilesAboveMap();
    emit BoardEvents::Get().ReserveChanged();
}

void BuildTile(TileGO& p_hex, Unit& p_building, Player& p_builder)
{
    p_building.IsReserve = false;
    DeploymentState::selectedUnit.reset();
    // The unit and the tile design go by different names, so this has to precede the search by
    // name.
    if (p_building.Name == kAirfieldUnit)
        p_building.Name = TileType::kAirport;

    const auto database = StaticClass::GetAllTiles();
    const auto design = std::ranges::find(database, p_building.Name, &Tile::Name);
    if (design == database.end())
        return;

    emit ModelEvents::Get().UISoundRequested(kBuildingSound);
    Tile& tile = *p_hex.tile;
    // Only the listed properties are taken over. The hex keeps its own position and owner, which
    // the design knows nothing of.
    CopyFields(tile, **design, kBuiltProperties);
    tile.SetRuntimeOptimizations();
    tile.NumberOfTurnsSinceVPGotCaptured = kTurnsHeldWhenBuilt;
    tile.NumberOfTurnsAtLowProd = 0;
    // The builder gets only land that nobody owns. This must come before the next test, which
    // hands the victory point to the land's owner, not necessarily the builder.
    if (!tile.terrainOwner)
        tile.terrainOwner = &p_builder;
    if (tile.FilterType == TileFilter::kVP || tile.FilterType == TileFilter::kHarbour)
        BecomeVictoryPoint(p_hex, *tile.terrainOwner);
    p_hex.SetSprite();

    UseUpBuilding(p_building, p_builder);
    TurnState::Execute_RPC(Rpc::kSyncTile, Rpc::kOthers, tile, tile.PosX, tile.PosY);
}

void Commission(Unit& p_unit, Player& p_owner)
{
    p_unit.IsReserve = p_unit.IsDefensive = false;
    p_unit.OwnerPlayer = &p_owner;
    p_unit.AutoSupplies = p_owner.OOBautoSupplies;
    p_unit.SetCommissionDate();
    ++p_owner.TurnUnitsBought;
    ++p_owner.TotalUnitsBought;
}

void PutToSea(Unit& p_unit)
{
    p_unit.IsOnBoat = true;
    p_unit.Type = UnitType::kBoat;
    // The land values are saved before the sea values overwrite them. In the other order they
    // would be lost.
    p_unit.TampMaxMP = p_unit.MaxMP;
    p_unit.TampMaxAutonomy = p_unit.TampAutonomy = p_unit.MaxAutonomy;
    p_unit.MaxMP = p_unit.CurrMP = kBySea.movement;
    p_unit.MaxAutonomy = p_unit.CurrAutonomy = kBySea.fuel;
}

// Only partisans act in the turn in which they appear.
void SetFirstTurn(Unit& p_unit)
{
    p_unit.HasAttacked = p_unit.HasMoved = !p_unit.IsPartisans;
    p_unit.ActionPoints = p_unit.IsPartisans ? Unit::kActionPointsPerTurn : 0;
    // HasMoved alone would not hold back a unit that may move twice, so the count of moves is used
    // up too.
    if (!p_unit.IsPartisans)
        p_unit.NumberOfTimesTheUnitMoved = kAllMovesMade;
}

QString DeploymentSound(const Unit& p_unit)
{
    // The order of the tests matters. An immobile gun sounds like a building, and paratroopers are
    // kept out of the infantry test so that they reach the one for planes.
    if (p_unit.MaxMP == 0 || p_unit.IsFilterBuilding())
        return kBuildingSound;
    if (p_unit.IsBoat())
        return "Deploy ship";
    if (p_unit.IsFilterInfantry() && !p_unit.IsParatrooper)
        return "Deploy infantry";
    if (p_unit.IsArtillery() || p_unit.IsAA())
        return "Deploy artillery";
    if (p_unit.IsPlane() || p_unit.IsParatrooper)
        return "Deploy plane";
    // An empty name means silence: nothing is then played here or sent to the others.
    return p_unit.IsTank() ? "Deploy tank" : "";
}

void PlayDeploymentSound(const Unit& p_unit, const Tile& p_tile, bool p_sendRPC)
{
    const QString sound = DeploymentSound(p_unit);
    if (!sound.isEmpty())
        emit ModelEvents::Get().UISoundRequested(sound);
    if (p_sendRPC)
        TurnState::Execute_RPC(Rpc::kPlaySound, Rpc::kOthers, p_tile.PosX, p_tile.PosY, sound, QString(SoundKind::kUI));
}

void BringToFront(UnitGO& p_counter)
{
    InterfaceState::showAirUnit = p_counter.unit->IsPlane();
    // Picks the counter of the other layer, so that the newcomer is shown and a unit sharing its
    // hex is hidden.
    if (UnitGO* other = InterfaceState::showAirUnit ? p_counter.tileGO->groundUnitGO : p_counter.tileGO->airUnitGO)
        other->SetShown(false);
    p_counter.SetShown(true);
    emit BoardEvents::Get().UnitLayerChanged();
}

void GoOnWithReserve(bool p_selectNextUnitToDeploy)
{
    MapGO::RefreshIncomePerTurnUI();
    // Once the reserve is empty this is announced even if no next unit was asked for.
    if (std::ranges::none_of(TurnState::currPlayer->ListOfUnits, &Unit::IsReserve))
        emit BoardEvents::Get().ReserveEmptied();
    else if (p_selectNextUnitToDeploy)
        emit BoardEvents::Get().NextUnitToDeployRequested();
}

} // namespace

void TileGO::SpawnUnit(bool p_playSound, bool p_sendRPC, bool p_selectNextUnitToDeploy)
{
    // A pointer of its own keeps the unit alive after selectedUnit is reset and, for a building,
    // after it is removed from its owner.
    const std::shared_ptr<Unit> unit = DeploymentState::selectedUnit;
    Player* owner = unit ? GameData::GetInstance().FindPlayerByName(unit->OwnerName) : nullptr;
    if (!owner || !MapGO::listOfSpawnableTiles.contains(this))
        return;
    // Comes before the test for room, so a building can go up on a hex that units occupy.
    if (unit->TileBuilding)
        return BuildTile(*this, *unit, *owner);
    // A hex holds one plane and one ground unit, so only the layer the unit belongs to has to be
    // free.
    if (unit->IsPlane() ? airUnitGO : groundUnitGO)
        return;

    Commission(*unit, *owner);
    // A land unit placed on a sea hex starts out aboard a boat, with the movement and fuel that go
    // with it.
    if (tile->Type == TileType::kSea && !unit->IsBoat() && !unit->IsPlane())
        PutToSea(*unit);
    SetFirstTurn(*unit);
    const Handle counter = &MapGO::PutOnBoard(unit, *this);
    counter->spawnTime = Scheduler::Time();
    counter->RemoveFogOfWarAroundUnit();
    BringToFront(*counter);
    counter->SetSprite();

    DeploymentState::selectedUnit.reset();
    emit BoardEvents::Get().ReserveChanged();
    if (unit->IsCoreUnit)
        emit BoardEvents::Get().CoreUnitsChanged();
    if (p_playSound)
        PlayDeploymentSound(*unit, *tile, p_sendRPC);
    if (p_sendRPC) {
        // Sent after the owner, sea values and first turn are set, so that the others receive the
        // unit as it stands here.
        TurnState::Execute_RPC(Rpc::kSpawnUnit, Rpc::kOthers, tile->PosX, tile->PosY, *unit);
        unit->Sync(true);
    }

    // Only a ground unit captures. A plane alone over a victory point leaves it as it was.
    if (tile->IsVictoryPoint && groundUnitGO)
        CaptureVP(*groundUnitGO->unit);
    // The capture has run since the counter was made, so the handle is tested again before use.
    if (counter && !isInFogOfWar)
        emit BoardEvents::Get().CounterDeployed(*counter);
    // Taking the builder out of the hex while marking it as used keeps a later deployment here
    // from charging it again.
    if (UnitGO* builder = std::exchange(unitGOmakingThisTileAvailableForDeployment, nullptr))
        builder->unit->HasBuilt = true;
    if (!TurnState::currPlayer->IsComputer)
        GoOnWithReserve(p_selectNextUnitToDeploy);
}
