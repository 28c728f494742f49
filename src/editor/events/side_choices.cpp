/*
 * Turns the sides in the game data into dropdown entries and back. Positions follow listOfPlayers
 * with 0 kept for none, so a choice fits its label only while that list keeps its order.
 */
#include "editor/events/side_choices.h"

#include "engine/containers.h"
#include "localisation/localization_manager.h"
#include "model/display_texts.h"
#include "model/event.h"
#include "model/game_data.h"
#include "model/player.h"

#include <algorithm>

namespace {

auto& Sides()
{
    return GameData::GetInstance().listOfPlayers;
}

// The country alone where it tells the side apart, else with the side's name.
QString LabelOf(const Player& p_side)
{
    if (p_side.Country.isEmpty())
        return p_side.Name;
    const QString country = StaticClass::GetLocalizedCountry(p_side.Country);
    // The side counts itself, so a count of 1 means that its country is enough; from 2 on, each
    // label adds the side's name.
    const auto sharing =
        std::ranges::count(Sides(), p_side.Country, [](const auto& p_other) { return p_other->Country; });
    return sharing > 1 ? country + " (" + p_side.Name + ')' : country;
}

} // namespace

std::vector<QString> SideChoices::Countries()
{
    std::vector<QString> countries{QString(kNoEventGroup)};
    for (const auto& side : Sides()) {
        // A side without a country yet is no group.
        if (!side->Country.isEmpty() && !Contains(countries, side->Country))
            countries.push_back(side->Country);
    }
    return countries;
}

QStringList SideChoices::Labels(const char* p_noneKey)
{
    QStringList labels{LocalizationManager::Translate(p_noneKey)};
    for (const auto& side : Sides())
        labels << LabelOf(*side);
    return labels;
}

int SideChoices::ChoiceOf(const QString& p_name)
{
    if (p_name.isEmpty())
        return 0;
    const auto& sides = Sides();
    // The third side gives 3 and an unknown name gives 0. If two sides share a name, the first is
    // found.
    const auto found = std::ranges::find(sides, p_name, [](const auto& p_side) { return p_side->Name; });
    return found == sides.end() ? 0 : int(found - sides.begin()) + 1;
}

// The reverse of ChoiceOf: 3 gives sides[2], while 0 or a position out of range gives null. The
// list keeps ownership.
Player* SideChoices::SideAt(int p_choice)
{
    const auto& sides = Sides();
    return p_choice >= 1 && p_choice <= int(sides.size()) ? sides[size_t(p_choice - 1)].get() : nullptr;
}
