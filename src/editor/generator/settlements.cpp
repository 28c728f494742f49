/*
 * Turns land hexes into settlements with their works and harbours, then deals the victory points
 * to the sides. PlaceSettlements visits the map in a drawn order and rolls for the hexes that can
 * be settled, while a grid of counts lowers the chance around the towns built so far. Settle picks
 * the size, may put an airfield and a factory on neighbouring hexes, and may turn the hex itself
 * into a harbour. ShareVictoryPoints works from the IsVictoryPoint marks left on the tiles, so it
 * has to run after the settlements are placed.
 */
#include "editor/generator/generator_steps.h"
#include "editor/generator/map_generator.h"
#include "engine/random.h"
#include "model/game_data.h"
#include "model/helpers.h"
#include "model/hex_grid.h"
#include "model/map.h"
#include "model/player.h"

namespace {

// Per cent. The last two are the upper ends of one roll.
constexpr float cityChance = 5;
// A roll of 70 still gives a village, 71 a town and 91 a city.
constexpr int villageChance = 70;
constexpr int townChance = 90;

constexpr int kCrowdingRadius = 5;
constexpr float kChanceLostPerCity = 5;
constexpr int kFactoryOneTimeIn = 3;
constexpr int kAnchorageRadius = 2;
constexpr int kLeastSeaForHarbour = 5;

bool IsSea(const Tile& p_tile)
{
    return p_tile.Type == TileType::kSea;
}

template <class Test> bool HasNeighbour(const Tile& p_tile, Test p_test)
{
    return std::ranges::any_of(p_tile.neighbours, [&](const Tile* p_neighbour) { return p_test(*p_neighbour); });
}

// None when the town has such works already.
std::vector<Tile*> ListSites(const Tile& p_town, QLatin1StringView p_works,
                             std::initializer_list<QLatin1StringView> p_unfit)
{
    std::vector<Tile*> sites;
    for (Tile* neighbour : p_town.neighbours) {
        // One neighbour with such works drops the sites gathered so far, so the caller sees an
        // empty list and builds nothing.
        if (neighbour->Type == p_works)
            return {};
        if (!Contains(p_unfit, neighbour->Type))
            sites.push_back(neighbour);
    }
    return sites;
}

// Needs at least one site, which both callers check. The works become a victory point of their
// own, so a town with an airfield and a factory adds three to the total that is shared out.
void BuildOnOneOf(const std::vector<Tile*>& p_sites, QLatin1StringView p_works)
{
    Tile& site = *p_sites[Random::Range(0, static_cast<int>(p_sites.size()))];
    site.Name = site.Type = p_works;
    site.IsVictoryPoint = true;
}

void PlaceAirfield(const Tile& p_town)
{
    using namespace TileType;
    if (const auto sites = ListSites(p_town, kAirport, {kSea, kCity, kFactory, kRefinery, kRiver}); !sites.empty())
        BuildOnOneOf(sites, kAirport);
}

void PlaceFactory(const Tile& p_town)
{
    using namespace TileType;
    // The airfield is placed first and its type is unfit here, so a factory cannot replace the
    // airfield just built.
    const auto sites = ListSites(p_town, kFactory, {kSea, kCity, kAirport, kRiver, kMountain});
    if (!sites.empty() && StaticClass::RandomNumber(kFactoryOneTimeIn) == 0)
        BuildOnOneOf(sites, kFactory);
}

// Pieces 1 to 6 face north and on clockwise. An unbroken shore is faced in its middle; any other gets the last piece.
int ChooseHarbourPiece(TilePieces::Edges p_sea)
{
    // The number of sea edges is the length of the shore if it is unbroken. Each side is then
    // tried as the middle of a run that long. With sea on edges 1 and 2, width is 2 and side 2
    // gives edges 1 and 2, hence piece 3: of an even run, the later of the two middle edges is
    // faced.
    const int width = std::popcount(p_sea);
    for (int side = 0; side < TilePieces::kEdgeCount; ++side) {
        TilePieces::Edges shore = 0;
        for (int i = 0; i < width; ++i)
            shore |= TilePieces::EdgeAt(side - width / 2 + i);
        // The index passed above can be below 0 or beyond the last edge, as with side 0 and width
        // 3, which asks for -1, 0 and 1; the match relies on EdgeAt counting round the hex.
        if (shore == p_sea)
            return side + 1;
    }
    return TilePieces::kEdgeCount;
}

void PlaceHarbour(Tile& p_tile)
{
    const auto anchorage = StaticClass::GetAllTilesInRadiusAround(p_tile, kAnchorageRadius);
    // With fewer than five sea hexes within two steps the settlement stays an ordinary one, even
    // though it touches water.
    if (std::ranges::count_if(anchorage, [](const Tile* p_near) { return IsSea(*p_near); }) < kLeastSeaForHarbour)
        return;
    // Has to be read before the name is overwritten below. A desert village gets the full-size
    // harbour.
    const bool isSmall = p_tile.Name == TileNames::kVillage && p_tile.Season != Seasons::kDesert;
    p_tile.Name = (isSmall ? TileNames::kSmallHarbour : TileType::kHarbour) +
                  QString::number(ChooseHarbourPiece(EdgesTowards(p_tile, IsSea)));
    p_tile.Type = TileType::kHarbour;
}

// The last condition keeps settlements off islands of a single hex.
bool CanBeSettled(const Tile& p_tile)
{
    return !IsSea(p_tile) && !HasNeighbour(p_tile, IsSettlement) && HasNeighbour(p_tile, std::not_fn(IsSea));
}

void Settle(Tile& p_tile, const GeneratorSettings& p_settings)
{
    const int size = RollPercent();
    p_tile.Name = size <= villageChance ? QString(TileNames::kVillage) : QString(size <= townChance ? "Town" : "City");
    p_tile.Type = TileType::kCity;
    p_tile.IsVictoryPoint = true;
    if (size > villageChance && p_settings.airfields)
        PlaceAirfield(p_tile);
    if (size > villageChance && p_settings.factories)
        PlaceFactory(p_tile);
    // Comes last because it replaces the type and the name that the steps above have set.
    if (HasNeighbour(p_tile, IsSea))
        PlaceHarbour(p_tile);
}

// A point beside another side's joins that side, and counts towards nobody's share.
void PlaceVictoryPoint(Tile& p_tile, int p_share)
{
    const auto& sides = GameData::GetInstance().listOfPlayers;
    // Sides are filled in list order, and one still takes a point when it holds exactly the share.
    // Starting from nothing, 10 points for 3 sides make a share of 3, and the sides get 4, 4 and
    // 2.
    const auto taker =
        std::ranges::find_if(sides, [&](const auto& p_side) { return p_side->NumberOfVPsOwned <= p_share; });
    if (taker == sides.end())
        return;
    // Neighbours not visited yet usually have no owner, so the outcome depends on the scan order.
    for (const Tile* neighbour : p_tile.neighbours) {
        if (neighbour->IsVictoryPoint && !neighbour->OwnerName.isEmpty() && neighbour->OwnerName != (*taker)->Name) {
            p_tile.OwnerName = neighbour->OwnerName;
            return;
        }
    }
    p_tile.OwnerName = (*taker)->Name;
    ++(*taker)->NumberOfVPsOwned;
}

} // namespace

void PlaceSettlements(const GeneratorSettings& p_settings)
{
    const ScanOrder order = ScanOrder::Draw();
    if (p_settings.cities == 0)
        return;

    Grid<float> citiesNearby(p_settings.sizeX, p_settings.sizeY);
    order.Visit([&](Tile& p_tile) {
        // With an amount of 20 and two towns nearby the chance is 20 + 5 - 5 * 2 = 15.
        const float chance =
            p_settings.cities + cityChance - kChanceLostPerCity * citiesNearby(p_tile.PosX, p_tile.PosY);
        if (!CanBeSettled(p_tile) || chance < static_cast<float>(RollPercent()))
            return;
        Settle(p_tile, p_settings);
        // A settlement that became a harbour does not lower the chance of those around it.
        if (p_tile.Type != TileType::kCity)
            return;
        for (const Tile* near : StaticClass::GetAllTilesInRadiusAround(p_tile, kCrowdingRadius))
            ++citiesNearby(near->PosX, near->PosY);
    });
}

void ShareVictoryPoints(const GeneratorSettings& p_settings)
{
    const auto total = std::ranges::count(CurrentMap().TilesTable, true, &Tile::IsVictoryPoint);
    // Rounded down, and at least one side is needed for the division.
    const auto share = static_cast<int>(total / std::ssize(p_settings.sides));

    // The drawn order stays for other layouts. The two fixed ones go through the map line by line,
    // so the points that fill one side lie together in a band.
    ScanOrder order = ScanOrder::Draw();
    if (p_settings.layout == TerritoryLayout::Vertical)
        order = {.byColumns = true, .westwards = true, .southwards = false};
    else if (p_settings.layout == TerritoryLayout::Horizontal)
        order = {.byColumns = false, .westwards = false, .southwards = true};
    order.Visit([&](Tile& p_tile) {
        if (p_tile.IsVictoryPoint)
            PlaceVictoryPoint(p_tile, share);
    });
}
