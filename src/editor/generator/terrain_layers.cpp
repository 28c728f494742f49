/*
 * Builds the terrain as a grid of small numbers and copies the result onto newly made tiles.
 * GenerateTerrain replaces the tiles and links them, TerrainLayers::LayAll goes over the map once
 * for each kind of ground in use, and the names and types are then looked up by number. A later
 * layer can cover an earlier one except for the sea, so the order of the layers shapes the map.
 * The layers read the grid while they change it, which is how clusters grow within a single pass.
 */
#include "editor/generator/generator_steps.h"
#include "editor/generator/map_generator.h"
#include "engine/random.h"
#include "model/game_data.h"
#include "model/helpers.h"
#include "model/hex_grid.h"
#include "model/map.h"

namespace {

// Per cent, for a hex with no like neighbour.
constexpr float seaChance = 1;
constexpr float thickForestsChance = 5;
constexpr float thinForestsChance = 10;
constexpr float hillChance = 3;
constexpr float dunesChance = 5;
constexpr float desertRocksChance = 3;
constexpr float bocageChance = 5;

constexpr int kLeastIslandsBonus = 30;
constexpr int kIslandsBonusEnd = 50;
constexpr int kPropagationBonusEnd = 15;

// The values index both kGrounds and the counts in Around, so a new ground needs its row at the
// same position.
enum Ground : uint8_t { Plain, Sea, ThickForest, ThinForest, Bocage, Hill, HillForest, Dunes, Rocks, Mountain, Marsh };

struct GroundNames {
    QString name;
    QString type;
};

// In the order of Ground.
const GroundNames kGrounds[] = {
    {"Plain", TileType::kPlain},           {TileNames::kSea, TileType::kSea}, {"ThickForest", TileType::kThickForest},
    {"ThinForest", TileType::kThinForest}, {"Bocage", TileType::kBocage},     {"Hill", TileType::kHill},
    {"HillForest", TileType::kHill},       {"Dunes", TileType::kPlain},       {"Desert rocks", TileType::kPlain},
    {"Mountain", TileType::kMountain},     {"Marsh", TileType::kMarsh},
};

// How many of a hex's neighbours are of each ground.
using Around = std::array<float, std::size(kGrounds)>;

// Lays one terrain over another. Each is likelier beside its own or a kindred one, and so grows in clusters.
class TerrainLayers {
public:
    // The settings are kept by reference and have to outlive this object.
    explicit TerrainLayers(const GeneratorSettings& p_settings)
        : _settings(p_settings), _isDesert(p_settings.season == Seasons::kDesert),
          _grounds(p_settings.sizeX, p_settings.sizeY, Plain)
    {}

    Grid<Ground> LayAll()
    {
        const GeneratorSettings& amount = _settings;
        // The sea goes first because the layers after it leave sea hexes alone. With an amount of
        // 10 and two sea neighbours the chance is 10 * 2 + 1 = 21, before the bonus.
        Lay(Sea, amount.water,
            [&](const Around& p_near) { return amount.water * p_near[Sea] + seaChance + WaterBonus(); });
        Lay(ThickForest, UnlessDesert(amount.thickForest),
            [&](const Around& p_near) { return amount.thickForest * p_near[ThickForest] + thickForestsChance; });
        // Outside the desert thin forest gathers around thick forest, which therefore has to be
        // laid before it. A desert has no thick forest, so there it clusters around its own kind.
        Lay(ThinForest, amount.thinForest, [&](const Around& p_near) {
            return amount.thinForest * p_near[_isDesert ? ThinForest : ThickForest] + thinForestsChance;
        });
        Lay(Bocage, UnlessDesert(amount.bocage),
            [&](const Around& p_near) { return amount.bocage * p_near[Bocage] + bocageChance + p_near[ThickForest]; });
        LayHills();
        if (_isDesert) {
            Lay(Dunes, amount.dunes, [&](const Around& p_near) { return amount.dunes * p_near[Dunes] + dunesChance; });
            // Rocks gather around dunes rather than other rocks, so the dunes have to be there
            // first.
            Lay(Rocks, amount.desertRocks,
                [&](const Around& p_near) { return amount.desertRocks * p_near[Dunes] + desertRocksChance; });
        }
        // There is no base chance: without a mountain or hill beside it a hex has a chance of 0,
        // so ranges start from the hills laid earlier.
        Lay(Mountain, amount.mountains,
            [&](const Around& p_near) { return amount.mountains * p_near[Mountain] + Hills(p_near); });
        // Marsh likewise has no base chance and starts beside the sea, at one per cent for each
        // sea neighbour.
        Lay(Marsh, UnlessDesert(amount.marsh),
            [&](const Around& p_near) { return amount.marsh * p_near[Marsh] + p_near[Sea]; });
        return _grounds;
    }

private:
    static float Hills(const Around& p_near) { return p_near[Hill] + p_near[HillForest]; }
    float UnlessDesert(float p_amount) const { return _isDesert ? 0 : p_amount; }

    float WaterBonus() const
    {
        // Drawn anew for each hex the sea layer asks about. The islands setting takes precedence
        // over propagation.
        if (_settings.islandsOnly)
            return static_cast<float>(Random::Range(kLeastIslandsBonus, kIslandsBonusEnd));
        return _settings.waterPropagation ? StaticClass::RandomNumber(kPropagationBonusEnd) : 0;
    }

    template <class Rule> void ForEachLandHex(float p_amount, Rule p_rule)
    {
        // Drawn before the amount is looked at, so a layer that is switched off still draws an
        // order.
        const ScanOrder order = ScanOrder::Draw();
        if (p_amount == 0)
            return;
        order.Visit([&](const Tile& p_tile) {
            Ground& ground = _grounds(p_tile.PosX, p_tile.PosY);
            if (ground == Sea)
                return;
            // Hexes changed earlier in this pass are counted with their new ground.
            Around near{};
            for (const Tile* neighbour : p_tile.neighbours)
                ++near[_grounds(neighbour->PosX, neighbour->PosY)];
            p_rule(ground, near, static_cast<float>(RollPercent()));
        });
    }

    template <class Chance> void Lay(Ground p_ground, float p_amount, Chance p_chance)
    {
        ForEachLandHex(p_amount, [&](Ground& o_ground, const Around& p_near, float p_roll) {
            if (p_chance(p_near) >= p_roll)
                o_ground = p_ground;
        });
    }

    void LayHills()
    {
        ForEachLandHex(_settings.hills, [&](Ground& o_ground, const Around& p_near, float p_roll) {
            // One roll serves both rules. Bare hills spread from hills already there, away from
            // thick forest; the base chance belongs to the wooded ones. Outside the desert, with
            // one hill and no thick forest beside the hex, a roll of 1 gives a bare hill and 2 to
            // 4 a wooded one, since 0 + 3 + 1 = 4.
            if (p_near[ThickForest] == 0 && p_roll <= Hills(p_near))
                o_ground = Hill;
            else if (!_isDesert && _settings.hills * p_near[ThickForest] + hillChance + Hills(p_near) >= p_roll)
                o_ground = HillForest;
        });
    }

    const GeneratorSettings& _settings;
    bool _isDesert;
    Grid<Ground> _grounds;
};

} // namespace

void GenerateTerrain(const GeneratorSettings& p_settings)
{
    Map& map = CurrentMap();
    // Owners, victory points and other marks on the old tiles go with them, and pointers to those
    // tiles no longer lead to the map.
    for (auto& tile : map.TilesTable)
        tile = std::make_shared<Tile>();
    // Has to come before the layers, which read the neighbours of the new tiles.
    StaticClass::GetAllTilesNeighbours();

    // The grid is sized by the settings but indexed by the map's tile positions, so the two sizes
    // must agree.
    const Grid<Ground> grounds = TerrainLayers(p_settings).LayAll();
    for (const auto& tile : map.TilesTable) {
        const GroundNames& ground = kGrounds[grounds(tile->PosX, tile->PosY)];
        tile->Name = ground.name;
        tile->Type = ground.type;
        tile->Season = p_settings.season;
    }
}
