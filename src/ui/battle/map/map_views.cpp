/*
 * Creates the camera, then the layers and tools that lie over the map. The camera comes first
 * because the drawing tools and the minimap use CameraGO::instance without a null check.
 */
#include "ui/battle/map/map_views.h"

#include "battlefield/camera/camera_go.h"
#include "battlefield/scenery/board_markers.h"
#include "battlefield/scenery/cloud_manager.h"
#include "engine/scenes.h"
#include "ui/battle/map/drawing_manager.h"
#include "ui/battle/map/map_overlay_manager.h"
#include "ui/battle/map/new_minimap.h"
#include "ui/battle/map/political_map.h"

void CreateMapViews()
{
    Scenes::Create<CameraGO>();
    Scenes::Create<CloudManager>();
    Scenes::Create<BoardMarkers>();
    Scenes::Create<DrawingManager>();
    Scenes::Create<PoliticalMap>();
    Scenes::Create<MapOverlayManager>();
    Scenes::Create<NewMinimap>();
}
