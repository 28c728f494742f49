#pragma once

#include <QStringList>

#include <vector>

class Player;

// The sides as the events editor offers them. Two sides may share a country, so a choice names a side, never a
// country.
namespace SideChoices {
// "None", then each country of the sides once, in turn order.
std::vector<QString> Countries();
// The text of p_noneKey, then a label for each side in turn order.
QStringList Labels(const char* p_noneKey);
// 0 for none, else the side's place in turn order plus one.
int ChoiceOf(const QString& p_name);
Player* SideAt(int p_choice);
} // namespace SideChoices
