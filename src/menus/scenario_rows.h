#pragma once

#include "menus/file_list_panel.h"
#include "menus/quick_game.h"

#include <vector>

class GameData;

// The rows that the quick game and the host tab share.
namespace ScenarioRows {

// A heading over the files below it, which the list shows in capitals.
FileRow Heading(const QString& p_text);
// The name under which a scenario is shown.
QString Title(const QString& p_path);
// A scenario by its shown name, marked with the sides it was won with, with an optional suffix.
FileRow Scenario(const QString& p_path, const QString& p_suffix = {});
// A game file whose shown name holds the text sought, letter case aside; an empty search keeps all.
bool IsSought(const QString& p_path, const QString& p_search);
// The campaign scenarios under their heading, in file-name order, each with its side. No heading without campaigns.
void AppendCampaigns(std::vector<FileRow>& o_rows, const QString& p_search);
// One row for each side of the game, in turn order.
std::vector<SideRow> SidesOf(const GameData& p_game);

} // namespace ScenarioRows
