#pragma once

#include "content/record_lists.h"

class UnitKindIndex;

// Gives the sides that have no relations yet those that follow from their factions.
void SetupDiplomacyOnMapStarts();
// Hands the core units and the career of the last scenario to the humans of this one.
void LoadPrevCampaignPlayers();
// Mends what older files lack, and links every unit to its side.
void InitializePlayers(const UnitList& p_catalogue, const UnitKindIndex& p_kinds);
// Settles whose turn it is and through whose eyes the board is seen. A new game also gets its starting money.
void ChooseCurrentAndHumanPlayer();
