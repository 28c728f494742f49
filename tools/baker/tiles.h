#pragma once

#include "content/record_lists.h"

struct AssetFolders;

// The tiles of assets/tables/tiles.txt, in every season.
TileList ReadTileKinds(const AssetFolders& p_folders);

// Writes them as the two base tile content files.
void BakeTiles(const AssetFolders& p_folders);
