/*
 * Hides the board and reveals it again for the sides that are looking, and spreads the ownership
 * of land outwards from the victory points. Each hex has two separate marks: isInFogOfWar for the
 * screen and isVisible for the rules of the current player. RefreshFogOfWar hides everything, then
 * reveals around points, around units and across friendly land. Hexes that leave the hidden state
 * are noted, so the next hiding may need to touch only those. The spread of land is kept too, and
 * repeated only when its sources or the land have changed.
 */
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "model/game_data.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"

namespace {

// The screen follows the human's side, the rules that of the current player.
bool RevealsToScreen(const Player& p_holder)
{
    // Without a human side, the screen falls back on the current player.
    return TurnState::humanPlayer ? p_holder.isAlliedWithHumanPlayer : p_holder.isAlliedWithCurrentPlayer;
}

bool RevealsAnything(const Player& p_holder)
{
    return RevealsToScreen(p_holder) || p_holder.isAlliedWithCurrentPlayer;
}

void RevealIfFriendly(Tile& p_tile, const Player* p_holder)
{
    if (!p_holder)
        return;
    // The marks are set independently: on an enemy's turn, land of the human's ally leaves the fog
    // on screen without becoming visible to the enemy's rules.
    if (RevealsToScreen(*p_holder))
        p_tile.tileGO->RemoveFogOfWar();
    if (p_holder->isAlliedWithCurrentPlayer)
        p_tile.tileGO->MakeVisible();
}

// Column by column, which settles who gets a hex that lies as near to one as to another.
std::vector<Tile*> OwnedVictoryPoints()
{
    std::vector<Tile*> tiles = BoardQueries::VictoryPoints();
    std::erase_if(tiles, [](const Tile* p_tile) { return !p_tile->IsVictoryPoint || !p_tile->ownerPlayer; });
    // The fixed order also lets Territory::Holds compare these sources with the kept ones one by
    // one.
    const auto place = [](const Tile* p_tile) { return std::pair(p_tile->PosX, p_tile->PosY); };
    // They mostly come in the board's order already.
    if (!std::ranges::is_sorted(tiles, {}, place))
        StableSortBy(tiles, place);
    return tiles;
}

} // namespace

void TileGO::SetFogOfWar()
{
    // The exchange returns the earlier state, so listeners hear only of real changes.
    if (!std::exchange(isInFogOfWar, true))
        emit BoardEvents::Get().FogChanged(*this);
}

// A hex already seen is noted already.
void TileGO::RemoveFogOfWar()
{
    if (std::exchange(isInFogOfWar, false)) {
        if (!tile->isVisible)
            MapGO::NoteSeen(*this);
        emit BoardEvents::Get().FogChanged(*this);
    }
}

// A hex already out of the fog is noted already.
bool TileGO::MakeVisible()
{
    // The result tells LookAround whether the hex is a new discovery, so a hex already visible is
    // not listed again.
    if (std::exchange(tile->isVisible, true))
        return false;
    if (isInFogOfWar)
        MapGO::NoteSeen(*this);
    return true;
}

void TileGO::CopyTileGOFogOfWarSetting(const TileGO& p_source)
{
    if (p_source.isInFogOfWar)
        SetFogOfWar();
    else
        RemoveFogOfWar();
}

void MapGO::NoteSeen(TileGO& p_hex)
{
    // Until a full pass has hidden every hex, a list of seen hexes would be incomplete, so none is
    // kept.
    if (instance && instance->_isFogKnown)
        instance->_seenHexes.push_back(&p_hex);
}

void MapGO::PlaceFogOfWarEverywhere()
{
    const bool isFoggy = PlayerSettings::GetInstance().IsFogOfWar;
    Grid<TileGO>& hexes = instance->hexes;
    // Taking the list leaves it empty, ready for what the following steps reveal.
    std::vector<TileGO*> seen = std::exchange(instance->_seenHexes, {});
    // Where much of the board has been seen, a pass over all of it costs less than sorting.
    constexpr size_t kShareForWholeBoard = 4;
    // On a board of 4000 hexes, 900 notes give 3600 and take the short way; 1000 notes give 4000,
    // which is not less, so the whole board is passed over. Repeated notes count here, as they are
    // removed only afterwards.
    if (isFoggy && instance->_isFogKnown && seen.size() * kShareForWholeBoard < hexes.size()) {
        // In the board's order, as a pass over every hex would cover them.
        const TileGO* first = &*hexes.begin();
        std::ranges::sort(seen, {}, [first](const TileGO* p_hex) { return p_hex - first; });
        // A hex can be noted twice if it was put back into the fog and seen again between two
        // passes.
        const auto [end, last] = std::ranges::unique(seen);
        seen.erase(end, last);
        for (TileGO* hex : seen) {
            hex->tile->isVisible = false;
            hex->SetFogOfWar();
        }
    } else {
        instance->_isFogKnown = false;
        for (TileGO& hex : hexes) {
            hex.tile->isVisible = !isFoggy;
            if (isFoggy)
                hex.SetFogOfWar();
            else
                hex.RemoveFogOfWar();
        }
        // With fog switched off this stays false, so the first pass after it is switched on covers
        // every hex.
        instance->_isFogKnown = isFoggy;
    }
    CheckIfEndOfScenario();
}

void MapGO::RefreshAlliancesAndWarsForCurrentPlayers()
{
    const Player* human = TurnState::humanPlayer;
    for (const auto& side : GameData::GetInstance().listOfPlayers) {
        side->isAtWarWithCurrentPlayer = TurnState::currPlayer->IsAtWarWith(*side);
        side->isAlliedWithCurrentPlayer = TurnState::currPlayer->IsAlliedWith(*side);
        side->noRelationWithCurrentPlayer = !side->isAtWarWithCurrentPlayer && !side->isAlliedWithCurrentPlayer;
        // Without a human side, the flags for the human keep their earlier values.
        if (!human)
            continue;
        side->isAtWarWithHumanPlayer = human->IsAtWarWith(*side);
        side->isAlliedWithHumanPlayer = human->IsAlliedWith(*side);
        side->noRelationWithHumanPlayer = !side->isAtWarWithHumanPlayer && !side->isAlliedWithHumanPlayer;
    }
}

void MapGO::RemoveFogOfWarAroundVictoryPoint()
{
    // The flags come first, since everything below reads them instead of asking the players.
    RefreshAlliancesAndWarsForCurrentPlayers();
    for (TileGO* hex : listOfAllVps) {
        Tile& tile = *hex->tile;
        const Player* owner = tile.ownerPlayer;
        if (!owner)
            continue;
        RevealIfFriendly(tile, owner);

        const bool isOurs = TurnState::humanPlayer ? owner->isAlliedWithHumanPlayer : owner->isAlliedWithCurrentPlayer;
        // A point on a naval convoy route reveals its own hex but not its neighbours.
        if (!isOurs || tile.isNavalConvoyRoute)
            continue;
        for (Tile* neighbour : tile.neighbours) {
            // The neighbours take over both marks of the point. When the owner is the human's ally
            // but not the current player's, they leave the fog while isVisible is set to false.
            neighbour->tileGO->CopyTileGOFogOfWarSetting(*hex);
            if (tile.isVisible)
                neighbour->tileGO->MakeVisible();
            else
                neighbour->isVisible = false;
        }
    }
}

// The flood gives every hex the same holder for as long as the victory points that start it keep their holders and the
// land does not change; only who may see which land changes from turn to turn. So it is kept, and each hex that it
// reached is listed under the sides whose land reveals it.
struct MapGO::Territory {
    struct Source {
        const Tile* tile;
        const Player* owner;
        const Player* land;
        QString country;
        QString originalCountry;

        bool Holds(const Tile* p_tile) const
        {
            // The owner is dereferenced only after it has matched the stored one, which is never
            // null because OwnedVictoryPoints drops points without a holder.
            return p_tile == tile && p_tile->ownerPlayer == owner && p_tile->terrainOwner == land &&
                   p_tile->ownerPlayer->Country == country && p_tile->OriginalCountryOwner == originalCountry;
        }
    };

    bool Holds(const std::vector<Tile*>& p_sources) const
    {
        return landRevision == Tile::LandRevision() &&
               std::ranges::equal(p_sources, sources,
                                  [](const Tile* p_tile, const Source& p_source) { return p_source.Holds(p_tile); });
    }

    void NoteRevealedBy(const Player* p_holder, Tile& p_tile)
    {
        if (!p_holder)
            return;
        // Successive calls for one holder skip the search. The test for an empty list comes first,
        // as lastHolder has nothing to point at until then.
        if (revealed.empty() || revealed[lastHolder].first != p_holder) {
            const auto found = std::ranges::find(revealed, p_holder, &Revealed::first);
            lastHolder = size_t(found - revealed.begin());
            if (found == revealed.end())
                revealed.emplace_back(p_holder, std::vector<Tile*>{});
        }
        std::vector<Tile*>& tiles = revealed[lastHolder].second;
        // Only a repeat in direct succession is dropped. A tile listed twice is merely revealed
        // twice, with the same result.
        if (tiles.empty() || tiles.back() != &p_tile)
            tiles.push_back(&p_tile);
    }

    // Only the land of a side that the screen or the current player sees through is walked.
    void Reveal() const
    {
        for (const auto& [holder, tiles] : revealed) {
            if (!RevealsAnything(*holder))
                continue;
            for (Tile* tile : tiles)
                RevealIfFriendly(*tile, holder);
        }
    }

    using Revealed = std::pair<const Player*, std::vector<Tile*>>;
    uint64_t landRevision = 0;
    std::vector<Source> sources;
    std::vector<Revealed> revealed;
    size_t lastHolder = 0;
};

void MapGO::RemoveBordersFOW()
{
    RefreshAlliancesAndWarsForCurrentPlayers();
    // The stricter fog withholds only the revealing. The spread below still runs, because it also
    // assigns land owners and occupation.
    const bool reveals = !PlayerSettings::GetInstance().StricterFogOfWar;
    std::vector<Tile*> queue = OwnedVictoryPoints();
    std::shared_ptr<Territory>& kept = instance->_territory;
    if (kept && kept->Holds(queue)) {
        if (reveals)
            kept->Reveal();
        return;
    }

    auto territory = std::make_shared<Territory>();
    territory->landRevision = Tile::LandRevision();
    for (const Tile* source : queue) {
        territory->sources.push_back({source, source->ownerPlayer, source->terrainOwner, source->ownerPlayer->Country,
                                      source->OriginalCountryOwner});
    }

    const Grid<TileGO>& hexes = instance->hexes;
    std::vector<uint8_t> queued(hexes.size());
    const auto isQueued = [&, first = &hexes(0, 0)](const Tile* p_tile) -> uint8_t& {
        // The distance from the first hex serves as the index, so each hex has one byte in the
        // array.
        return queued[p_tile->tileGO - first];
    };
    queue.reserve(hexes.size());
    for (const Tile* source : queue)
        isQueued(source) = true;

    // All sources start in the queue together, so the spread grows one ring at a time. A hex goes
    // to the source that reaches it in the fewest steps, and on a tie to the one earlier in the
    // queue.
    for (size_t next = 0; next < queue.size(); ++next) {
        Tile& tile = *queue[next];
        territory->NoteRevealedBy(tile.terrainOwner, tile);

        Player* holder = tile.ownerPlayer ? tile.ownerPlayer : tile.terrainOwner;
        // A point is occupied when its holder's country differs from its original one, and hexes
        // reached from it inherit that answer. Other hexes just pass on what they were given.
        const bool isOccupied = tile.ownerPlayer ? holder->Country != tile.OriginalCountryOwner : tile.isOccupied;
        if (tile.IsVictoryPoint)
            tile.isOccupied = isOccupied;

        for (Tile* neighbour : tile.neighbours) {
            // Open sea stops the spread, while lakes let it through. Held points were queued at
            // the start, so another side's spread cannot take them over.
            if (isQueued(neighbour) || (neighbour->enumType == TileTypes::SEA && !neighbour->isLakeTile))
                continue;
            neighbour->terrainOwner = holder;
            neighbour->isOccupied = isOccupied;
            // Listed under the owner of this tile's land, who may differ from the holder of a
            // point. When the neighbour's own turn comes, it is listed under its new land owner as
            // well, so both sides reveal it.
            territory->NoteRevealedBy(tile.terrainOwner, *neighbour);
            isQueued(neighbour) = true;
            queue.push_back(neighbour);
        }
    }

    kept = std::move(territory);
    if (reveals)
        kept->Reveal();
}

void MapGO::RefreshFogOfWar()
{
    // The order matters: hiding wipes all earlier sight, and the step for victory points can lower
    // isVisible on neighbours, so units and land add theirs afterwards.
    PlaceFogOfWarEverywhere();
    RemoveFogOfWarAroundVictoryPoint();
    RemoveFogOfWarAroundUnits();
    RemoveBordersFOW();
    emit BoardEvents::Get().SightRefreshed();
}

void MapGO::DrawBordersOnMap()
{
    emit BoardEvents::Get().TerritoryChanged();
}
