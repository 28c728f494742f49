#pragma once

#include "engine/scene_object.h"

#include <QObject>
#include <QString>

#include <vector>

class Tile;
class TileGO;
class Unit;
class UnitGO;

// What the interface pins to the map. Without an instance there is nobody to see it, and the calls do nothing.
class BoardMarkers : public QObject, public SceneObject {
public:
    struct Objective {
        TileGO* hex = nullptr;
        bool isMajor = false;
    };

    static inline BoardMarkers* instance = nullptr;

    void OnCreate() override;
    void OnRemove() override;

    // Each replaces what was shown before.
    static void ShowWaypoints(const std::vector<Unit*>& p_units);
    static void ShowObjectives(std::vector<Objective> p_objectives);
    static void ToggleBuildingIcons();

    // The picture for a hex while the building icons are shown; empty if it takes none.
    static QString BuildingIcon(const Tile& p_tile);

    std::vector<Handle<UnitGO>> waypointOwners;
    std::vector<Objective> objectives;
    bool showsBuildingIcons = false;
};
