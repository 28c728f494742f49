#pragma once

struct AssetFolders;

// Every tile of assets/tables/tiles.txt, with its variants, its frozen form and its ruin.
void PaintTerrain(const AssetFolders& p_folders);
