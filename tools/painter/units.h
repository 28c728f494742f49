#pragma once

struct AssetFolders;

// Everything under "Units/" that shows a silhouette: each kind in its country's paint, transports and stand-ins.
void PaintUnits(const AssetFolders& p_folders);
