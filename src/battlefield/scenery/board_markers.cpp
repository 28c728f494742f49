/*
 * Holds the waypoint owners, objectives and building icon switch that are pinned to the map. The
 * static calls change the current instance and then announce the Markers overlay, while board
 * events drive the waypoints by themselves.
 */
#include "battlefield/scenery/board_markers.h"

#include "battlefield/board_events.h"
#include "battlefield/unit_go.h"

namespace {
void Announce()
{
    emit BoardEvents::Get().OverlayChanged(BoardOverlay::Markers);
}

QString BuildingName(const Tile& p_tile)
{
    // A bridge goes before any building on the same hex.
    if (p_tile.Bridge)
        return p_tile.IsBridgeDestroyed ? "Bridge destroyed" : "Bridge";
    // Relies on the order of TileTypes: only types from CITY to REFINERY have an icon, so a new
    // building type must be placed between them.
    if (!p_tile.IsVictoryPoint || p_tile.enumType < TileTypes::CITY || p_tile.enumType > TileTypes::REFINERY)
        return {};
    // Cities return before the low production test and so never get the destroyed suffix.
    if (p_tile.enumType == TileTypes::CITY)
        return p_tile.GetIntactName();
    if (p_tile.NumberOfTurnsAtLowProd != 0)
        return p_tile.Type + TileNames::kDestroyedSuffix;
    if (p_tile.enumType == TileTypes::HARBOUR)
        return p_tile.Name.contains("small", Qt::CaseInsensitive) ? "Small Harbour" : "Big Harbour";
    return p_tile.Type;
}
} // namespace

void BoardMarkers::OnCreate()
{
    instance = this;
    connect(&BoardEvents::Get(), &BoardEvents::WaypointsShown, this, [](Unit& p_unit) { ShowWaypoints({&p_unit}); });
    // An empty list removes all waypoints and is still announced.
    connect(&BoardEvents::Get(), &BoardEvents::SelectionCleared, this, [] { ShowWaypoints({}); });
}

void BoardMarkers::OnRemove()
{
    instance = nullptr;
}

void BoardMarkers::ShowWaypoints(const std::vector<Unit*>& p_units)
{
    if (!instance)
        return;
    instance->waypointOwners.clear();
    // Units in reserve or off the board are left out, having no place on the map to mark.
    for (const Unit* unit : p_units)
        if (!unit->IsReserve && unit->IsOnBoard())
            instance->waypointOwners.push_back(unit->unitGO);
    Announce();
}

void BoardMarkers::ShowObjectives(std::vector<Objective> p_objectives)
{
    if (!instance)
        return;
    instance->objectives = std::move(p_objectives);
    Announce();
}

void BoardMarkers::ToggleBuildingIcons()
{
    if (!instance)
        return;
    instance->showsBuildingIcons = !instance->showsBuildingIcons;
    Announce();
}

QString BoardMarkers::BuildingIcon(const Tile& p_tile)
{
    const QString name = BuildingName(p_tile);
    return name.isEmpty() ? name : "Prefabs/Buildings icons/" + name;
}
