#pragma once

struct AssetFolders;

// Soft heaps of puffs, each picture different.
void PaintClouds(const AssetFolders& p_folders);
