#pragma once

struct AssetFolders;

// The menu's wallpaper, which has too many shapes to draw at every start.
void PaintWallpaper(const AssetFolders& p_folders);
// The files that every new mod starts with.
void PaintModTemplates(const AssetFolders& p_folders);
