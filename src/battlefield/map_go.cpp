/*
 * Puts counters on the board, takes them off and answers questions about the hexes. Unit record,
 * counter, hex and tile point at each other: PutOnBoard sets these links, and RemoveFromBoard
 * empties the slots before the counter is destroyed. ListenToModel ties in the model, whose
 * signals make the handlers here update the counter, hex or selection concerned. The selection and
 * the list of commanders are static state that these functions share.
 */
#include "battlefield/map_go.h"

#include "battlefield/board_events.h"
#include "engine/scenes.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/turn_state.h"

namespace {

bool IsNamed(const Tile& p_tile, const char* p_word)
{
    return p_tile.Name.contains(QLatin1StringView(p_word), Qt::CaseInsensitive);
}

bool Offers(const Tile& p_tile, Facility p_facility)
{
    // A railroad serves whoever asks. Everything else needs an owner allied with the current
    // player, so a hex without an owner can offer only its railroad.
    if (p_facility == Facility::Railroad)
        return p_tile.Railroad;
    if (!p_tile.ownerPlayer || !p_tile.ownerPlayer->isAlliedWithCurrentPlayer)
        return false;

    // A single turn at low production is enough to put a facility out of use.
    const auto isWorking = [&](TileTypes p_type) {
        return p_tile.enumType == p_type && p_tile.NumberOfTurnsAtLowProd == 0;
    };
    switch (p_facility) {
    case Facility::Harbour: return isWorking(TileTypes::HARBOUR);
    // Size is read from the name, whatever its case. A harbour called "Small Port" is small and
    // one without that word is big, while a CITY tile with none of the three words in its name is
    // neither village, town nor city.
    case Facility::SmallHarbour: return isWorking(TileTypes::HARBOUR) && IsNamed(p_tile, "small");
    case Facility::BigHarbour: return isWorking(TileTypes::HARBOUR) && !IsNamed(p_tile, "small");
    case Facility::Village: return isWorking(TileTypes::CITY) && IsNamed(p_tile, "village");
    case Facility::Town: return isWorking(TileTypes::CITY) && IsNamed(p_tile, "town");
    case Facility::City: return isWorking(TileTypes::CITY) && IsNamed(p_tile, "city");
    case Facility::Factory: return isWorking(TileTypes::FACTORY);
    case Facility::Airport: return isWorking(TileTypes::AIRPORT);
    case Facility::Reinforcement: return p_tile.IsReinforcementTile;
    default: return false;
    }
}

void Vacate(const UnitGO& p_leaving, Handle<UnitGO>& o_counter, std::shared_ptr<Unit>& o_record)
{
    // Each pointer is cleared only if it holds the leaving unit, so RemoveFromBoard can try both
    // slots without harming the other unit on the hex.
    if (o_counter == &p_leaving)
        o_counter = nullptr;
    if (o_record == p_leaving.unit)
        o_record.reset();
}

void TakeOffAndUnselect(Unit& p_unit)
{
    UnitGO& counter = *p_unit.unitGO;
    // Unselecting comes first, while the counter is still in place, as RemoveFromBoard destroys it
    // at once when no delay is given.
    if (MapGO::selectedUnitGO == &counter)
        MapGO::UnselectUnit();
    MapGO::RemoveFromBoard(counter);
}

} // namespace

TileGO* MapGO::FindHex(int p_x, int p_y)
{
    // Null when there is no board or the coordinates lie outside it, so callers need no range
    // check of their own.
    return instance && instance->hexes.Contains(p_x, p_y) ? &instance->hexes(p_x, p_y) : nullptr;
}

bool MapGO::IsThereACertainTileAround(const TileGO& p_tileGO, Facility p_facility)
{
    const auto offers = [p_facility](const Tile* p_tile) { return Offers(*p_tile, p_facility); };
    return offers(p_tileGO.tile) || std::ranges::any_of(p_tileGO.tile->neighbours, offers);
}

Player* MapGO::Viewer()
{
    return TurnState::humanPlayer ? TurnState::humanPlayer : TurnState::currPlayer;
}

UnitGO& MapGO::PutOnBoard(std::shared_ptr<Unit> p_unit, TileGO& p_tileGO)
{
    UnitGO& counter = *Scenes::Create<UnitGO>();
    counter.unit = p_unit;
    counter.tileGO = &p_tileGO;
    p_unit->unitGO = &counter;
    if (p_unit->IsCommander)
        listOfAllGeneralsOnTheMap.emplace_back(&counter);

    // Read before the move below leaves p_unit empty. A plane and a ground unit can share a hex,
    // but the chosen slot is overwritten without a look, so it must be free beforehand.
    const bool flies = p_unit->IsPlane();
    (flies ? p_tileGO.airUnitGO : p_tileGO.groundUnitGO) = &counter;
    (flies ? p_tileGO.tile->AirUnit : p_tileGO.tile->GroundUnit) = std::move(p_unit);
    // Sent last, so that listeners find all the links in place.
    emit BoardEvents::Get().CounterChanged(counter);
    return counter;
}

void MapGO::RemoveFromBoard(UnitGO& p_unitGO, float p_counterLingersSeconds)
{
    TileGO& hex = *p_unitGO.tileGO;
    Vacate(p_unitGO, hex.groundUnitGO, hex.tile->GroundUnit);
    Vacate(p_unitGO, hex.airUnitGO, hex.tile->AirUnit);
    // Handles that have become empty are swept out along with the leaving commander.
    std::erase_if(listOfAllGeneralsOnTheMap, [&](UnitGO* p_general) { return !p_general || p_general == &p_unitGO; });

    // With a slot free, the unit left in the other one may have been hidden until now, so it is
    // shown. When both are free, remaining is null and nothing happens.
    if (!hex.groundUnitGO || !hex.airUnitGO) {
        if (UnitGO* remaining = hex.groundUnitGO ? hex.groundUnitGO : hex.airUnitGO) {
            remaining->SetShown(true);
            remaining->UpdateAllUnitsInfo();
        }
    }

    // Only a counter that lingers is announced as falling. It has already given up its slot, so
    // the hex can be taken before it disappears.
    if (p_counterLingersSeconds <= 0)
        return p_unitGO.Destroy();
    emit BoardEvents::Get().CounterFalls(p_unitGO);
    p_unitGO.DestroyAfter(p_counterLingersSeconds);
}

void MapGO::RefreshIncomePerTurnUI()
{
    if (TurnState::currPlayer)
        TurnState::currPlayer->CalculateTurnIncome();
    emit BoardEvents::Get().IncomeChanged();
}

void MapGO::ListenToModel()
{
    // With this as the context object, Qt drops the connections when the board is destroyed.
    const auto on = [this](auto p_signal, auto p_handler) { connect(&ModelEvents::Get(), p_signal, this, p_handler); };

    on(&ModelEvents::TileChanged, [](Tile& p_tile) {
        if (p_tile.tileGO)
            p_tile.tileGO->SetSprite();
    });
    // The handlers for units follow unitGO directly, so these signals must concern units that have
    // a counter.
    on(&ModelEvents::UnitLookChanged, [](Unit& p_unit) { p_unit.unitGO->SetSprite(); });
    on(&ModelEvents::UnitXPChanged, [](Unit& p_unit, const QString& p_text) { p_unit.unitGO->DisplayXPGain(p_text); });
    on(&ModelEvents::UnitLevelledUp, [](Unit& p_unit) { p_unit.unitGO->DisplayLevelUp(); });
    on(&ModelEvents::UnitChangedTrains, [](Unit& p_unit) {
        p_unit.unitGO->RemoveFogOfWarAroundUnit();
        p_unit.unitGO->ShowPotentialPaths();
    });
    on(&ModelEvents::UnitLeavesBoard, TakeOffAndUnselect);
    on(&ModelEvents::UnitRedeployed, RefreshIncomePerTurnUI);
    on(&ModelEvents::SuppliesDelivered, [] {
        if (!selectedUnitGO)
            return;
        selectedUnitGO->RemoveFogOfWarAroundUnit();
        selectedUnitGO->canUndo = false;
    });
}

std::vector<Tile*> MapGO::ListVictoryPointTiles() const
{
    std::vector<Tile*> tiles(listOfAllVps.size());
    // The vector is sized beforehand because transform writes over existing elements. The result
    // keeps the order of listOfAllVps.
    std::ranges::transform(listOfAllVps, tiles.begin(), &TileGO::tile);
    return tiles;
}

Tile* MapGO::FindTileUnder(const Unit& p_unit) const
{
    // Null for a unit without a counter, such as one in reserve.
    return p_unit.unitGO && p_unit.unitGO->tileGO ? p_unit.unitGO->tileGO->tile : nullptr;
}
