/*
 * Runs the editor's list of sides: it shows them as rows, edits their fields, and adds, reorders,
 * removes and sums them up. Handlers get a row index, which PlayerAt turns into a player or null,
 * and most rebuild the rows with RefreshListOfPlayerSlots afterwards, since a row's index is the
 * player's place in the shared list. Tiles and units are matched to a side mainly by its name,
 * while the turn state holds plain pointers to it. Removal therefore has to clear both kinds of
 * link before the player is released.
 */
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "battlefield/tile_go.h"
#include "battlefield/unit_go.h"
#include "content/databases.h"
#include "content/unit_instancing.h"
#include "editor/map_editor.h"
#include "localisation/capitals.h"
#include "localisation/localization_manager.h"
#include "model/display_texts.h"
#include "model/event.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/terrain_setup.h"
#include "model/tile.h"
#include "model/turn_state.h"
#include "model/unit.h"

#include <limits>

namespace {

constexpr float kRefusalSeconds = 2;
constexpr float kSummarySeconds = 5;
// RemovePlayer refuses at this count or below, so a removal leaves at least two sides.
constexpr int kFewestPlayers = 2;
constexpr QLatin1StringView kNewPlayerName{"Player"};
const QString kRule = QString(28, u'-') + u' ';

auto& Players()
{
    return GameData::GetInstance().listOfPlayers;
}

// Gives null for a negative row or one past the end, so callers test the result instead of the
// index.
Player* PlayerAt(int p_row)
{
    auto& players = Players();
    return p_row >= 0 && p_row < int(players.size()) ? players[size_t(p_row)].get() : nullptr;
}

template <class Number> std::optional<Number> ParseNumber(const QString& p_text)
{
    bool isNumber = false;
    // Reads into 64 bits first, so that a number too large for the target is refused instead of
    // wrapped: 3000000000 gives nothing for a 32-bit field.
    const qlonglong value = p_text.toLongLong(&isNumber);
    if (!isNumber || value < std::numeric_limits<Number>::min() || value > std::numeric_limits<Number>::max())
        return std::nullopt;
    return Number(value);
}

// Blank counts as 0 only where the field says so.
template <class Number> void SetFromText(Number& o_value, const QString& p_text, bool p_isBlankZero)
{
    // Truly empty text sets 0 in any field; text of spaces does so only with p_isBlankZero. Other
    // text that is no number, or is out of range, leaves the old value: "12a" changes nothing.
    if (p_text.isEmpty() || (p_isBlankZero && p_text.trimmed().isEmpty())) {
        o_value = 0;
        return;
    }
    if (const auto number = ParseNumber<Number>(p_text))
        o_value = *number;
}

// The digits of a name read as one number; a name without digits, or with too many, numbers nothing.
std::optional<int> NumberInName(const QString& p_name)
{
    QString digits;
    for (const QChar c : p_name) {
        // isDigit also accepts digits of other scripts, so the second test keeps to ASCII. Digits
        // are joined across gaps: "Player1b2" reads as 12.
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
    }
    if (digits.isEmpty())
        return std::nullopt;
    return ParseNumber<int32_t>(digits);
}

// A value missing from the list also gives 0, so the row then shows the first entry, the same as
// for a real match there.
int IndexIn(const std::vector<QString>& p_list, const QString& p_value)
{
    const auto found = std::ranges::find(p_list, p_value);
    return found == p_list.end() ? 0 : int(found - p_list.begin());
}

// Zero gets no plus sign: 5 becomes "+5", 0 stays "0" and -3 stays "-3".
QString Signed(int p_value)
{
    return p_value >= 1 ? u'+' + QString::number(p_value) : QString::number(p_value);
}

template <class Visit> void ForEachTile(Map& o_map, Visit p_visit)
{
    for (int x = 0; x < o_map.SizeX; ++x) {
        for (int y = 0; y < o_map.SizeY; ++y)
            p_visit(o_map.TileAt(x, y));
    }
}

} // namespace

void MapEditorGO::RefreshListOfPlayerSlots()
{
    QStringList countries;
    for (const QString& country : MenuState::listOfAllCountries)
        countries << StaticClass::GetLocalizedCountry(country);
    countryNames = countries;
    QStringList ideologies;
    for (const QString& ideology : MenuState::listOfAllIdeologies)
        ideologies << StaticClass::GetLocalizedIdeology(ideology);
    ideologyNames = ideologies;

    std::vector<PlayerRow> rows;
    const auto& players = Players();
    for (size_t i = 0; i < players.size(); ++i) {
        const Player& player = *players[i];
        // The faction list is built for each player because its last entry may be that player's
        // own country. With 3 factions the country sits at index 3, and SetFactionForPlayer reads
        // that index the same way, so the two must change together.
        QStringList factions;
        for (const QString& faction : MenuState::listOfAllFactions)
            factions << StaticClass::GetLocalizedFaction(faction);
        int faction = IndexIn(MenuState::listOfAllFactions, player.Faction);
        if (!player.Country.isEmpty()) {
            factions << StaticClass::GetLocalizedCountry(player.Country);
            if (player.Faction == player.Country)
                faction = int(MenuState::listOfAllFactions.size());
        }
        rows.push_back({.name = player.Name,
                        .order = QString::number(i),
                        .money = QString::number(player.MoneyAmount),
                        .income = QString::number(player.FixedIncome),
                        .hqPoints = QString::number(player.HighCommandPoints),
                        .isComputer = player.IsComputer,
                        .isPlayingFirst = player.IsPlayingFirst,
                        .isSelected = &player == TurnState::currPlayer,
                        .factionNames = factions,
                        .country = IndexIn(MenuState::listOfAllCountries, player.Country),
                        .faction = faction,
                        .ideology = IndexIn(MenuState::listOfAllIdeologies, player.Ideology)});
    }
    playerSlots = std::move(rows);
}

void MapEditorGO::SelectPlayer(int p_row)
{
    PlayClick();
    Player* player = PlayerAt(p_row);
    if (!player)
        return;
    TurnState::currPlayer = player;
    // The palette choice is dropped with the change of side, so the next click in tile placing
    // deals with units instead of painting ground.
    selectedTileName = QString();
    EditorState::selectedTile.reset();
    // The store and the reserve that were open were another side's.
    emit BoardEvents::Get().CurrentPlayerChanged();
    Populate();
    ShowTools();
    RefreshListOfPlayerSlots();
}

void MapEditorGO::SetPlaysFirst(int p_row)
{
    PlayClick();
    const Player* chosen = PlayerAt(p_row);
    if (!chosen)
        return;
    const QString name = chosen->Name;
    // Writing the flag on each side, not just the chosen one, takes it from whoever had it. The
    // comparison is by name, so sides with equal names would get it together.
    for (const auto& player : Players())
        player->IsPlayingFirst = player->Name == name;
    RefreshListOfPlayerSlots();
}

void MapEditorGO::SetPlayerAsComputer(int p_row)
{
    PlayClick();
    const Player* chosen = PlayerAt(p_row);
    if (!chosen)
        return;
    const QString name = chosen->Name;
    for (const auto& player : Players()) {
        // Unlike the first-player flag this one is a toggle, and sides with another name keep
        // theirs.
        if (player->Name == name)
            player->IsComputer = !player->IsComputer;
    }
    RefreshListOfPlayerSlots();
}

void MapEditorGO::SetMoneyAmount(int p_row, const QString& p_text)
{
    PlayClick();
    // Passing false means that spaces alone leave the money as it was, while the income and
    // command point fields read them as 0.
    if (Player* player = PlayerAt(p_row))
        SetFromText(player->MoneyAmount, p_text, false);
}

void MapEditorGO::ChangePlayerFixedIncome(int p_row, const QString& p_text)
{
    PlayClick();
    if (Player* player = PlayerAt(p_row))
        SetFromText(player->FixedIncome, p_text, true);
}

void MapEditorGO::ChangePlayerHQpoints(int p_row, const QString& p_text)
{
    PlayClick();
    if (Player* player = PlayerAt(p_row))
        SetFromText(player->HighCommandPoints, p_text, true);
}

void MapEditorGO::ReOrderPlayers(int p_row, const QString& p_text)
{
    auto& players = Players();
    if (!PlayerAt(p_row))
        return;
    const std::optional<int32_t> to = ParseNumber<int32_t>(p_text);
    // The target is the index the side has after the move. With A, B, C, D, moving row 0 to 2
    // leaves B, C, D after the erase, and inserting at 2 gives B, C, A, D. The highest accepted
    // target equals the shortened list's size, which is a valid place to insert at the end.
    if (to && *to >= 0 && *to < int(players.size())) {
        // Holds the player while it is in no list; erasing first could otherwise destroy it.
        std::shared_ptr<Player> moved = players[size_t(p_row)];
        players.erase(players.begin() + p_row);
        players.insert(players.begin() + *to, std::move(moved));
    }
    // An order that cannot be taken shows the current one again.
    RefreshListOfPlayerSlots();
}

void MapEditorGO::SetCountryForPlayer(int p_row, int p_country)
{
    PlayClick();
    Player* player = PlayerAt(p_row);
    const auto& countries = MenuState::listOfAllCountries;
    if (!player || p_country < 0 || p_country >= int(countries.size()))
        return;
    player->Country = countries[size_t(p_country)];
    // The flags on victory points and the unit sprites are set again for this side after the
    // country has changed, so the assignment above has to come first.
    ForEachTile(CurrentMap(), [&](Tile& o_tile) {
        if (o_tile.IsVictoryPoint && o_tile.OwnerName == player->Name && o_tile.tileGO)
            o_tile.tileGO->SetVPFlag();
        for (const auto& unit : {o_tile.AirUnit, o_tile.GroundUnit}) {
            if (unit && unit->OwnerName == player->Name && unit->unitGO)
                unit->unitGO->SetSprite();
        }
    });
    RefreshListOfPlayerSlots();
    GenerateBorders();
}

void MapEditorGO::SetFactionForPlayer(int p_row, int p_faction)
{
    PlayClick();
    Player* player = PlayerAt(p_row);
    const auto& factions = MenuState::listOfAllFactions;
    // There is no upper bound here because one index past the factions is valid; anything beyond
    // it matches neither branch below and changes nothing.
    if (!player || p_faction < 0)
        return;
    if (p_faction < int(factions.size()))
        player->Faction = factions[size_t(p_faction)];
    else if (p_faction == int(factions.size()) && !player->Country.isEmpty())
        player->Faction = player->Country;
    RefreshListOfPlayerSlots();
}

void MapEditorGO::SetIdeologyForPlayer(int p_row, int p_ideology)
{
    PlayClick();
    Player* player = PlayerAt(p_row);
    const auto& ideologies = MenuState::listOfAllIdeologies;
    if (player && p_ideology >= 0 && p_ideology < int(ideologies.size()))
        player->Ideology = ideologies[size_t(p_ideology)];
    // The dropdown shows what the row says.
    RefreshListOfPlayerSlots();
}

void MapEditorGO::AddNewPlayer()
{
    PlayClick();
    auto& players = Players();
    // Starting at -1 makes the first number 0 when no name has digits. With sides Player0 and
    // Player1 and land still named Player7, the new side is Player8.
    int64_t largest = -1;
    const auto count = [&](const QString& p_name) {
        if (const std::optional<int> number = NumberInName(p_name))
            largest = std::max<int64_t>(largest, *number);
    };
    for (const auto& player : players)
        count(player->Name);
    // A removed side's name stays on its land, which a new side of that name would inherit.
    ForEachTile(CurrentMap(), [&](const Tile& p_tile) { count(p_tile.OwnerName); });
    // The next number would no longer fit 32 bits, and NumberInName could not read it back, so
    // later sides could get the same name twice.
    if (largest >= std::numeric_limits<int32_t>::max())
        return;
    players.Create();
    auto player = std::make_shared<Player>(kNewPlayerName + QString::number(largest + 1));
    player->CheckForMissingUnitsCategories();
    players.push_back(std::move(player));
    RefreshListOfPlayerSlots();
}

// Takes the side out of the list first, then clears its units, land, goals, event targets and turn
// pointers. The order matters: the later steps search the list for the sides that remain.
void MapEditorGO::RemovePlayer(int p_row)
{
    PlayClick();
    auto& players = Players();
    if (int(players.size()) <= kFewestPlayers) {
        emit ModelEvents::Get().ToastRequested(LocalizationManager::Translate("error-invalid player count"),
                                               kRefusalSeconds);
        return;
    }
    if (!PlayerAt(p_row))
        return;
    // Held until every link to it is gone.
    const std::shared_ptr<Player> removed = players[size_t(p_row)];
    players.erase(players.begin() + p_row);
    Map& map = CurrentMap();

    ForEachTile(map, [&](Tile& o_tile) {
        // The braces copy both pointers, so a unit stays alive through its turn of the loop even
        // when its slot on the tile is emptied.
        for (const auto& unit : {o_tile.GroundUnit, o_tile.AirUnit}) {
            if (!unit || unit->OwnerName != removed->Name)
                continue;
            if (unit->unitGO)
                MapGO::RemoveFromBoard(*unit->unitGO);
            else
                (unit == o_tile.GroundUnit ? o_tile.GroundUnit : o_tile.AirUnit).reset();
        }
        // Land is matched by name or by pointer, as either link may be the only one set. The
        // tile's OwnerName is left as it is, which AddNewPlayer allows for when it numbers a new
        // side.
        if (o_tile.OwnerName == removed->Name || o_tile.ownerPlayer == removed.get()) {
            o_tile.ownerPlayer = nullptr;
            if (o_tile.IsVictoryPoint) {
                o_tile.IsVictoryPoint = false;
                if (o_tile.tileGO)
                    o_tile.tileGO->SetVPFlag();
                // No longer a victory point, it can be neither held nor lost.
                ForgetVictoryPoint(o_tile);
            }
        }
        if (o_tile.terrainOwner == removed.get())
            o_tile.terrainOwner = nullptr;
    });
    // Nor can any other tile that is no victory point.
    auto& held = map.listOfVPThatNeedsToBeHeld;
    // Collected first and erased afterwards, because erasing from the container while the loop
    // walks it could invalidate the loop's position.
    std::vector<std::shared_ptr<Tile>> dropped;
    for (const auto& [tile, faction] : held) {
        if (!tile->IsVictoryPoint)
            dropped.push_back(tile);
    }
    for (const auto& tile : dropped)
        held.erase(tile);

    const auto isPlayer = [&](const QString& p_name) {
        // Asks whether any remaining side has the name, so this also clears targets that already
        // matched nobody, and keeps a target whose name another side shares.
        return std::ranges::any_of(players, [&](const auto& p_player) { return p_player->Name == p_name; });
    };
    for (const auto& event : map.Events) {
        for (const auto& action : event->EventActions) {
            if (!action->TargetPlayerName1.isEmpty() && !isPlayer(action->TargetPlayerName1))
                action->TargetPlayerName1 = QString();
            if (!action->TargetPlayerName2.isEmpty() && !isPlayer(action->TargetPlayerName2))
                action->TargetPlayerName2 = QString();
        }
    }

    // The kill goals are built anew from the units still on the board and in the reserves of the
    // remaining sides, so those of the removed side drop out. A goal already listed keeps its
    // destroyed mark, and a unit flagged but not yet listed enters as not destroyed.
    auto& goals = map.listOfUnitsThatNeedToBeKilled;
    decltype(map.listOfUnitsThatNeedToBeKilled) kept;
    kept.Create();
    const auto keep = [&](const std::shared_ptr<Unit>& p_unit) {
        const bool* isDestroyed = goals.Find(p_unit);
        kept.insert(p_unit, isDestroyed && *isDestroyed);
    };
    ForEachTile(map, [&](Tile& o_tile) {
        for (const auto& unit : {o_tile.GroundUnit, o_tile.AirUnit}) {
            if (unit && unit->IsKillGoal)
                keep(unit);
        }
    });
    for (const auto& player : players) {
        for (const auto& unit : player->ListOfUnits) {
            if (unit->IsReserve && unit->IsKillGoal)
                keep(unit);
        }
    }
    // Replaces the old goals only now, because keep reads their marks until the last unit has been
    // visited.
    goals = std::move(kept);

    // These are plain pointers that do not keep the player alive; left set, they would dangle once
    // the local reference ends.
    if (TurnState::currPlayer == removed.get()) {
        TurnState::currPlayer = nullptr;
        emit BoardEvents::Get().CurrentPlayerChanged();
    }
    if (TurnState::humanPlayer == removed.get())
        TurnState::humanPlayer = nullptr;
    RefreshListOfPlayerSlots();
    GenerateBorders();
}

// Shows a summary but also writes to the model: the side's units get their owner pointer, turn-one
// stats and manpower cost set again before they are summed.
void MapEditorGO::ShowPlayerInfos(int p_row)
{
    PlayClick();
    Player* player = PlayerAt(p_row);
    if (!player)
        return;
    const UnitList database = StaticClass::GetAllUnits();
    int unitsManpower = 0;
    int upkeep = 0;
    for (const auto& unit : player->ListOfUnits) {
        unit->OwnerPlayer = player;
        StaticClass::UpdateUnitStatsOnTurnOne(*unit, database);
        unit->CalculateAndSetManpowerCost();
        unitsManpower += unit->manpowerCost;
        // Upkeep is summed as a negative number, so it is added to the income later. Costs of 5
        // and 3 give -8, and a base of 20 then shows +20, -8 and +12.
        upkeep -= unit->GetUpkeepCost(false);
    }
    StaticClass::UpdateTilesData(false);
    int base = player->FixedIncome;
    int tilesManpower = 0;
    ForEachTile(CurrentMap(), [&](const Tile& p_tile) {
        // Only victory points owned under this side's name count towards income and manpower.
        if (!p_tile.IsVictoryPoint || p_tile.OwnerName != player->Name)
            return;
        // As the game counts it: a city is occupied only when another country founded it.
        const bool isOccupied =
            !p_tile.OriginalCountryOwner.isEmpty() && p_tile.OriginalCountryOwner != player->Country;
        if (isOccupied) {
            base += p_tile.OccupiedMoneyProductionPerTurn;
            tilesManpower += p_tile.OccupiedManpower;
        } else {
            // An overwrite of 0 means that none is set, so the tile's own figure is used:
            // overwrite 0 with production 10 adds 10, overwrite 4 adds 4. Occupied tiles ignore
            // the overwrites.
            base += p_tile.EditorOverwrite_income != 0 ? p_tile.EditorOverwrite_income : p_tile.MoneyProductionPerTurn;
            tilesManpower += p_tile.EditorOverwrite_manpower != 0 ? p_tile.EditorOverwrite_manpower : p_tile.Manpower;
        }
    });
    const auto tr = [](const char* p_key) { return LocalizationManager::Translate(p_key); };
    const QString text =
        Capitals(StaticClass::GetLocalizedCountry(player->Country)) + u'\n' + kRule + u'\n' + tr("txt-income summary") +
        ": \n" + tr("txt-base income") + Signed(base) + u'\n' + tr("txt-units upkeep") + QString::number(upkeep) +
        u'\n' + tr("txt-current income") + Signed(base + upkeep) + u'\n' + kRule + u'\n' + tr("tggl-manpower") + ": " +
        StaticClass::GetManpowerForUI(unitsManpower) + " / " + StaticClass::GetManpowerForUI(tilesManpower) + " (" +
        StaticClass::GetManpowerForUI(tilesManpower - unitsManpower) + u')';
    emit ModelEvents::Get().ToastRequested(text, kSummarySeconds);
}
