#pragma once

struct AssetFolders;

// Each counter shape in each country's colour.
void PaintCounters(const AssetFolders& p_folders);
// Everything that is an icon on a frame: policies, traits, store options, buildings and marks.
void PaintBadges(const AssetFolders& p_folders);
void PaintStoreHeaders(const AssetFolders& p_folders);
