#pragma once

// Each function paints one "look" of the tile table on a fresh canvas.

#include "canvas.h"

namespace Terrain {

void PaintPlain(Canvas& p_canvas);
void PaintThinForest(Canvas& p_canvas);
void PaintThickForest(Canvas& p_canvas);
void PaintJungle(Canvas& p_canvas);
void PaintBocage(Canvas& p_canvas);
void PaintMarsh(Canvas& p_canvas);

void PaintHill(Canvas& p_canvas);
void PaintWoodedHill(Canvas& p_canvas);
void PaintMountain(Canvas& p_canvas);
void PaintDunes(Canvas& p_canvas);
void PaintRocks(Canvas& p_canvas);

void PaintSea(Canvas& p_canvas);
void PaintCoast(Canvas& p_canvas);
void PaintBeach(Canvas& p_canvas);
void PaintSands(Canvas& p_canvas);
void PaintHarbour(Canvas& p_canvas);
void PaintSmallHarbour(Canvas& p_canvas);
void PaintConvoy(Canvas& p_canvas);
void PaintAnchorage(Canvas& p_canvas);

void PaintWays(Canvas& p_canvas);
void PaintCrossways(Canvas& p_canvas);
void PaintSeaBridge(Canvas& p_canvas);

void PaintVillage(Canvas& p_canvas);
void PaintTown(Canvas& p_canvas);
void PaintCity(Canvas& p_canvas);

void PaintAirfield(Canvas& p_canvas);
void PaintFactory(Canvas& p_canvas);
void PaintRefinery(Canvas& p_canvas);
void PaintMuster(Canvas& p_canvas);
void PaintTrench(Canvas& p_canvas);
void PaintTrenches(Canvas& p_canvas);

// On a clear canvas: a river's last reach, to lay over the strip of land of the coast hex that it flows into.
void PaintRiverMouth(Canvas& p_canvas, int p_side);

// Motifs that several looks share.

using Region = std::function<bool(QPointF)>;

// Tracks from the middle to the given edges, so that a road arriving from any side has something to meet.
std::vector<Line> PaintLanes(Canvas& p_canvas, TilePieces::Edges p_edges, QPointF p_hub = {});
void PaintRailway(Canvas& p_canvas, const std::vector<Line>& p_tracks);
// A grid of streets and houses wherever p_isBuiltUp allows.
void PaintQuarter(Canvas& p_canvas, double p_degrees, const Region& p_isBuiltUp);
void PaintBombDamage(Canvas& p_canvas, const Region& p_isTarget);
// The ring that marks a place where reinforcements arrive.
void PaintArrivalRing(Canvas& p_canvas);

} // namespace Terrain
