/*
 * Plays out fixed consequences of a country's fall in one scenario: France falling to Germany
 * gives rise to Vichy France, Yugoslavia falling to the Axis gives rise to Croatia, and Poland's
 * fall hands its east to the Soviet Union. The entry point checks game mode, setting and scenario,
 * then calls the scripts in turn, and each acts only when loser and captor fit. They walk the list
 * of victory points, pick hexes by coordinates and original country, and reassign them. A new side
 * must be added before it can receive land, and its manpower is set after that.
 */
#include "battlefield/map_go.h"
#include "model/game_data.h"
#include "model/helpers.h"
#include "model/hex_grid.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "turns/events/actions.h"
#include "turns/turns.h"

#include <span>

namespace {

constexpr QLatin1StringView kEurope1939{"Europe: 1 September 1939"};
// The title that the scenario bore before its date was written like the others', which older saves still carry.
constexpr QLatin1StringView kEurope1939Before{"Europe : 1st September 1939"};

constexpr int kVichyTurnOrder = 7;
// The largest PosY that Vichy can receive; the row itself is included, since only greater values
// are dropped.
constexpr int kLastVichyRow = 101;
constexpr int kCroatiaTurnOrder = 8;
constexpr int kCroatiaIncome = 100;

// Vichy capitulates when it has lost all of these.
constexpr HexCell kVichyCore[] = {{32, 37}, {35, 39}, {41, 42}, {43, 43}};
// These points lie within the row limit, {94, 101} exactly on it, so they have to be excluded by
// name.
constexpr HexCell kOccupiedZone[] = {{88, 88}, {93, 94}, {94, 93}, {94, 94}, {94, 98}, {94, 101}, {116, 100}};
constexpr HexCell kCroatia[] = {{148, 91}, {149, 92}, {150, 89}, {146, 84}, {150, 84}, {151, 84},
                                {152, 84}, {155, 87}, {157, 89}, {158, 83}, {158, 84}, {157, 81},
                                {156, 80}, {163, 82}, {155, 78}, {160, 78}, {157, 74}, {158, 74}};
constexpr HexCell kEasternPoland[] = {{182, 132}, {181, 132}, {182, 131}, {176, 128}, {177, 128}, {181, 129},
                                      {174, 125}, {174, 124}, {182, 125}, {183, 126}, {176, 121}, {176, 120},
                                      {183, 121}, {183, 120}, {179, 116}, {180, 115}, {183, 115}, {177, 112},
                                      {176, 111}, {177, 111}, {182, 110}, {174, 108}, {179, 107}};

bool IsAmong(const Tile& p_tile, std::span<const HexCell> p_cells)
{
    return Contains(p_cells, HexCell{p_tile.PosX, p_tile.PosY});
}

// Sends nothing to other members; the entry point has already returned in real-time multiplayer.
void Reassign(Tile& p_tile, Player& p_owner)
{
    p_tile.OwnerName = p_owner.Name;
    p_tile.ownerPlayer = p_tile.terrainOwner = &p_owner;
    p_tile.tileGO->SetVPFlag();
}

// Tests the original country and not the present owner, so a point that a third side has taken
// meanwhile is ceded as well.
void Cede(std::span<const HexCell> p_region, const Player& p_losing, Player& p_gaining)
{
    for (const TileGO* hex : MapGO::listOfAllVps) {
        if (IsAmong(*hex->tile, p_region) && hex->tile->OriginalCountryOwner == p_losing.Country)
            Reassign(*hex->tile, p_gaining);
    }
}

void CallUpManpower(Player& p_side)
{
    // With a maximum of 500 and 120 in the field, 380 remain. This runs after land and garrisons
    // have moved, so both figures are taken from the side as it ends up.
    p_side.SetAvailableManpower(p_side.CalculateMaxManpower() - p_side.GetFieldedManpower());
}

void HandOverGarrison(const Tile& p_tile, Player& p_from, Player& p_to)
{
    const std::shared_ptr<Unit> garrison = p_tile.GroundUnit;
    // A unit of another side, such as the captor's own, stays where it is listed.
    if (!garrison || garrison->OwnerName != p_from.Name)
        return;
    p_to.ListOfUnits.push_back(garrison);
    std::erase(p_from.ListOfUnits, garrison);
    garrison->OwnerName = p_to.Name;
    garrison->OwnerPlayer = &p_to;
    if (garrison->unitGO)
        garrison->unitGO->SetSprite();
}

std::shared_ptr<Event> MakeFallOfVichy(const Player& p_vichy)
{
    const auto event = std::make_shared<Event>(CurrentMap().GetNewEventID());
    event->Name = "Capitulation : Vichy France";
    // The event is tied to the country, whereas its action further down finds the side by player
    // name.
    event->MasterPlayer = event->Group = p_vichy.Country;
    event->ExecutionsLeft = 1;
    event->AIonly = event->HistoricalFocusOnly = true;
    event->SetCheckType(CheckTypes::VPS_LOSSES);
    for (const HexCell cell : kVichyCore)
        event->VPsToBeLost.emplace_back(cell.x, cell.y);

    EventAction& action = *event->EventActions.emplace_back(std::make_shared<EventAction>());
    action.Type = ActionTypes::CAPITULATION;
    action.TargetPlayerName1 = p_vichy.Name;
    return event;
}

void CreateVichyFrance(const Player& p_capturing, Player& p_losing)
{
    if (p_losing.Country != Countries::kFrance || p_capturing.Country != Countries::kNaziGermany)
        return;

    p_losing.ChangeFaction(Factions::kNeutral, false, true);
    Player& vichy = Turns::AddPlayer(Countries::kVichyFrance, Factions::kAxis, true, kVichyTurnOrder);
    for (const TileGO* hex : MapGO::listOfAllVps) {
        Tile& tile = *hex->tile;
        // A French point at {100, 60} goes to Vichy; one at {90, 102} fails the row test, and {94,
        // 101} passes that test but is held back by the zone.
        if (tile.PosY > kLastVichyRow || tile.OriginalCountryOwner != p_losing.Country || IsAmong(tile, kOccupiedZone))
            continue;
        // Must come after the origin test above, which would otherwise drop the hex. The remaining
        // points keep France as their original country although Vichy now owns them.
        if (IsAmong(tile, kVichyCore))
            tile.OriginalCountryOwner = vichy.Country;
        Reassign(tile, vichy);
        HandOverGarrison(tile, p_losing, vichy);
    }
    CallUpManpower(vichy);
    Turns::instance->CR_AddEventAsync(MakeFallOfVichy(vichy));
}

void CreateCroatia(const Player& p_capturing, const Player& p_losing)
{
    // Any captor of the Axis faction will do, unlike for Vichy, where it has to be Germany itself.
    if (p_losing.Country != Countries::kYugoslavia || p_capturing.Faction != Factions::kAxis)
        return;

    Player& croatia = Turns::AddPlayer(Countries::kCroatia, Factions::kAxis, true, kCroatiaTurnOrder);
    croatia.FixedIncome = kCroatiaIncome;
    Cede(kCroatia, p_losing, croatia);
    CallUpManpower(croatia);
}

void PartitionPact(const Player& p_capturing, const Player& p_losing)
{
    // Null when no Soviet side is in play, and then Poland is not divided. The Soviets need not be
    // the captor: a fall to the Axis gives them the east too.
    Player* soviets = GameData::GetInstance().FindPlayerByCountry(Countries::kSovietUnion);
    if (soviets && p_losing.Country == Countries::kPoland &&
        (p_capturing.Faction == Factions::kAxis || p_capturing.Faction == Factions::kCommunists))
        Cede(kEasternPoland, p_losing, *soviets);
}

} // namespace

void RunHistoricalScripts(const Player& p_capturing, Player& p_losing)
{
    if (StaticClass::IsRealtimeMultiplayer() || !PlayerSettings::GetInstance().ISHistoricalFocus ||
        (CurrentMap().ScenarioName != kEurope1939 && CurrentMap().ScenarioName != kEurope1939Before))
        return;
    // Each script asks for a different losing country, so at most one takes effect per call and
    // their order does not matter.
    CreateVichyFrance(p_capturing, p_losing);
    CreateCroatia(p_capturing, p_losing);
    PartitionPact(p_capturing, p_losing);
}
