#pragma once

#include "content/record_lists.h"

struct AssetFolders;

// The kinds of assets/tables/units/, country by country.
UnitList ReadUnitKinds(const AssetFolders& p_folders);

// Writes them as the two base unit content files.
void BakeUnits(const AssetFolders& p_folders);
