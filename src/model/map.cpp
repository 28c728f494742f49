/*
 * Sets up a new scenario's defaults, looks up its tiles and events, and repairs its event lists.
 * The size constructor creates the nullable lists that the default one leaves to a reader.
 */
#include "model/map.h"

#include "content/unit_instancing.h"
#include "model/event.h"

#include <algorithm>

Map::Map(int p_x, int p_y)
    : SizeX(p_x), SizeY(p_y), TilesTable(p_x, p_y), DamageToWinFaction(kBothFactions),
      TilesToBombFaction(kBothFactions), Date(1939, 9, 1), XPPerScenario(5), XPperSecondaryVP(3), BaseCoreUnitValue(5),
      NumberOfNewCoreUnitPerRank(2), OverlayOpacity(1)
{
    GenerateDefaultWeatherTable();
    listOfVPThatNeedsToBeHeld.Create();
    listOfUnitsThatNeedToBeKilled.Create();
    Events.Create();
    Notifications.Create();
}

Tile* Map::FindTile(int p_x, int p_y) const
{
    return TilesTable.Contains(p_x, p_y) ? TilesTable(p_x, p_y).get() : nullptr;
}

void Map::RemoveEvent(int p_eventID)
{
    const auto found = std::ranges::find(Events, p_eventID, &Event::ID);
    // An unknown identifier leaves the list as it was.
    if (found != Events.end())
        Events.erase(found);
}

void Map::CheckIncorrectEvents()
{
    // The list must exist before the loop can run over it; the same holds for each event's actions
    // below.
    Events.Create();
    for (const auto& event : Events) {
        event->EventActions.Create();
        for (const auto& action : event->EventActions) {
            if (action->Unit)
                action->Unit = StaticClass::CloneUnit(*action->Unit, true);
        }
    }
}

bool Map::IsDateWinter(DateTime p_date)
{
    constexpr std::pair kFirstDay{11, 15};
    constexpr std::pair kLastDay{3, 14};
    const std::pair day{p_date.Month(), p_date.Day()};
    // Winter spans the new year, so either bound is enough: 20 January passes as (1, 20) <= (3,
    // 14), while 14 November fails both.
    return day >= kFirstDay || day <= kLastDay;
}
