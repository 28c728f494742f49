#pragma once

struct AssetFolders;

// Turns every source in assets/scenarios/ into its game files and their preview pictures.
void BakeScenarios(const AssetFolders& p_folders);
