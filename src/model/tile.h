#pragma once

#include "model/stream/record.h"
#include "model/tile_kinds.h"

#include <QString>
#include <array>
#include <limits>
#include <memory>
#include <optional>

class Player;
class Tile;
class TileGO;
class Unit;

// A tile's adjacent tiles, held inline. Their order settles the ties of every search.
class Neighbours {
public:
    Tile* const* begin() const { return _tiles.data(); }
    Tile* const* end() const { return _tiles.data() + _count; }
    Tile* operator[](int p_index) const { return _tiles[p_index]; }
    int size() const { return _count; }
    bool empty() const { return _count == 0; }

    void Add(Tile* p_tile) { _tiles[_count++] = p_tile; }

private:
    std::array<Tile*, 6> _tiles{};
    uint8_t _count = 0;
};

// What the running path search has noted about one tile.
struct TileSearch {
    static constexpr int32_t kUnreached = std::numeric_limits<int32_t>::max();

    Tile* parent = nullptr;
    int32_t cost = kUnreached;
    bool visited = false;
    bool OnQueue = false;
    bool applyZoneOfControl = false;
    bool isSonarTile = false;
    bool isRADARtile = false;
};

// One hex of the board, or one entry of the tile database (no position, owner or units).
class Tile : public std::enable_shared_from_this<Tile> {
public:
    static const RecordType& Fields();

    // Derives the terrain kind, the season and the flags that follow from them.
    void SetRuntimeOptimizations();
    void SetTileType();
    void SetTileSeason();

    // True for a trench in any year but those of the Great War.
    bool IsWW1TrenchTile() const;
    bool HasOwnerPlayer() const { return ownerPlayer != nullptr; }
    bool HasTerrainOwnerPlayer() const { return terrainOwner != nullptr; }

    uint8_t GetDestroyedTurnsAmount() const;
    bool IsDestroyable() const;
    void DestroyTile(bool p_sendRPC);
    QString GetIntactName() const;

    uint8_t GetMinimumOccupancyForWork() const;
    QString GetLocalizedDisplayName() const;
    int32_t GetAnnexTileCost(const Player& p_requester) const;
    int32_t GetRequestOwnershipCost(const Player& p_requester) const;
    int32_t GetTileSuppliesPenalty(const Unit& p_unit) const;
    // Answers for the side last given to `Player::CacheAllianceAndWarForGivenPlayer`.
    bool IsValidSupplySource() const;

    // Counts the changes to any hex's terrain or holder, for what is worked out from them and kept across turns.
    static uint64_t LandRevision() { return _landRevision; }
    static void NoteLandChanged() { ++_landRevision; }

    // Resets the search state of every tile at once: each forgets its notes when it is next asked for them.
    static void SetupAllForAStar() { ++_currentSearch; }
    void SetupForAStar()
    {
        _search = {};
        _searchStamp = _currentSearch;
    }
    TileSearch& Search()
    {
        if (_searchStamp != _currentSearch)
            SetupForAStar();
        return _search;
    }

    QString Name;
    QString Type;
    QString FilterType;
    QString Season;
    QString OwnerName;
    QString OriginalCountryOwner;
    QString CityName;
    uint8_t MPCost = 0;
    uint8_t NumberOfTurnsAtLowProd = 0;
    int16_t DamageModificator = 0;
    int16_t MoneyReward = 0;
    int16_t MoneyProductionPerTurn = 0;
    int16_t OccupiedMoneyProductionPerTurn = 0;
    uint8_t NumberOfTurnsSinceVPGotCaptured = 0;
    int32_t EditorOverwrite_manpower = 0;
    int16_t EditorOverwrite_income = 0;
    int32_t Manpower = 0;
    int32_t OccupiedManpower = 0;
    bool IsVictoryPoint = false;
    bool PrimaryObjective = false;
    bool SecondaryObjective = false;
    bool IsBridgeDestroyed = false;
    bool IsOfficial = false;
    bool IsReinforcementTile = false;
    bool Bridge = false;
    bool Railroad = false;
    bool Capturable = false;
    bool CanFreezeInWinter = false;
    bool SeasonNeverChanges = false;
    std::shared_ptr<Unit> GroundUnit;
    std::shared_ptr<Unit> AirUnit;

    // Nothing below is stored: the board's set-up rebuilds it.
    Neighbours neighbours;
    Player* ownerPlayer = nullptr;
    Player* terrainOwner = nullptr;
    TileGO* tileGO = nullptr; // Set by the board, which clears it again when it goes.
    std::optional<int16_t> landAreaIndex;
    std::optional<int16_t> seaAreaIndex;
    std::optional<int16_t> riverAreaIndex;
    int16_t PosX = 0;
    int16_t PosY = 0;
    TileTypes enumType = TileTypes::NONE;
    TileSeason enumSeason = TileSeason::SUMMER;
    bool isFrozen = false;
    bool isVisible = false;
    bool isRoadOrPlain = false;
    bool isCoastLineTile = false;
    bool isJungleTile = false;
    bool isLakeTile = false;
    bool isNavalConvoyRoute = false;
    bool isValidHarbourForAI = false;

    // Working flags, each of one pass over the map.
    bool isOccupied = false;
    bool searched = false;
    bool isPartOfArea = false;
    bool unreachable = false;
    bool hasRoads = false;
    bool hasBeenLinked = false;
    uint64_t lastRadiusWalk = 0;

private:
    static inline uint64_t _currentSearch = 0;
    static inline uint64_t _landRevision = 0;

    uint64_t _searchStamp = 0;
    TileSearch _search;
};
