/*
 * Hands the painting steps to RunAssetSteps and returns its result, keeping the Qt application
 * object alive meanwhile.
 */
#include "badges.h"
#include "clouds.h"
#include "stills.h"
#include "terrain/terrain.h"
#include "tool_main.h"
#include "units.h"

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    return RunAssetSteps({PaintTerrain, PaintUnits, PaintCounters, PaintBadges, PaintStoreHeaders, PaintClouds,
                          PaintWallpaper, PaintModTemplates});
}
