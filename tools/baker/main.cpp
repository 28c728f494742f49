/*
 * Runs the unit, tile and scenario baking steps through RunAssetSteps.
 */
#include "scenarios.h"
#include "tiles.h"
#include "tool_main.h"
#include "units.h"

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    return RunAssetSteps({BakeUnits, BakeTiles, BakeScenarios});
}
