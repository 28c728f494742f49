/*
 * Edits units in bulk and one at a time: it clears the board, fills victory points with garrisons,
 * sends a tile's units to the reserve and applies the texts typed for the chosen unit. The text
 * handlers work on selectedUnitForRename and change no unit when none is chosen. A unit can be
 * held by a tile's slot, its side's ListOfUnits and, as a goal, the map's kill list, so a removal
 * has to deal with each of them. SpawnUnitsOnMap goes from GarrisonCandidates through DrawKind to
 * GarrisonUnits::Make.
 */
#include "battlefield/map_go.h"
#include "battlefield/tile_go.h"
#include "battlefield/unit_go.h"
#include "content/databases.h"
#include "content/official_content.h"
#include "editor/garrison_units.h"
#include "editor/map_editor.h"
#include "editor/unit_ids.h"
#include "engine/random.h"
#include "localisation/localization_manager.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/stream/field_access.h"
#include "model/tile.h"
#include "model/unit.h"
#include "ui/battle/reserve/reserve_panel.h"
#include "ui/confirmation.h"

#include <limits>

namespace {

// Bounds the search in DrawKind, which would otherwise never end when no kind has the wanted
// filter.
constexpr int kMostDraws = 503;
constexpr float kRefusalSeconds = 2;
constexpr int kDeepestEntrenchment = 10;
constexpr int kFirstFreeYear = 1931;
constexpr int kLastFreeYear = 1945;
constexpr QLatin1StringView kGarrison{"Garrison"};
constexpr QLatin1StringView kLightInfantry{"Light infantry"};
constexpr QLatin1StringView kHeavyInfantry{"Heavy infantry"};

// What a garrison of the editor takes from its kind beside what every garrison takes.
constexpr std::string_view kOwnFieldsOfKind[] = {"IsPatrolBoat"};

std::optional<uint8_t> ParseByte(const QString& p_text)
{
    bool isNumber = false;
    // "255" gives 255, while "256", "-1" and an empty text give nothing.
    const uint value = p_text.toUInt(&isNumber);
    return isNumber && value <= std::numeric_limits<uint8_t>::max() ? std::optional(uint8_t(value)) : std::nullopt;
}

// The purchase of a limited kind is given back, never below none.
void GiveBackPurchase(const Unit& p_unit)
{
    Player* owner = GameData::GetInstance().FindPlayerByName(p_unit.OwnerName);
    if (!owner || p_unit.MaxPurchaseTime <= 0)
        return;
    if (int32_t* bought = owner->PurchasedUnits.Find(p_unit.Name))
        *bought = std::max(*bought - 1, 0);
}

void TakeOffBoard(std::shared_ptr<Unit>& o_slot)
{
    if (o_slot && o_slot->unitGO)
        MapGO::RemoveFromBoard(*o_slot->unitGO);
    o_slot.reset();
}

bool IsGarrisonKind(const Unit& p_kind, bool p_garrisonOnly, bool p_isFreeInfantry)
{
    // Air defence qualifies whatever the two flags say, unless it is a tank; the flags choose
    // among infantry, and p_garrisonOnly wins over p_isFreeInfantry.
    if (p_kind.FilterType == UnitFilter::kAA)
        return p_kind.Type != UnitType::kTank;
    if (p_kind.FilterType != UnitFilter::kInfantry)
        return false;
    if (p_garrisonOnly)
        return p_kind.Name == kGarrison;
    if (p_isFreeInfantry)
        return p_kind.MaxMP != 0;
    return p_kind.Name.contains(kLightInfantry) || p_kind.Name.contains(kHeavyInfantry);
}

std::vector<const Unit*> GarrisonCandidates(const Player& p_side, bool p_garrisonOnly, bool p_isFreeInfantry)
{
    std::vector<const Unit*> kinds;
    for (const auto& kind : OfficialUnits::GetInstance().ListOfficialUnits)
        kinds.push_back(kind.get());
    // Sorted by name, and stable, so that kinds of one name stand together in the order of the
    // official list.
    std::ranges::stable_sort(kinds, {}, &Unit::Name);
    const DateTime date = CurrentMap().Date;
    std::erase_if(kinds, [&](const Unit* p_kind) {
        // With a limit of 3, a side that has bought 3 no longer gets the kind; a limit of 0 never
        // bars it.
        const bool isAtLimit =
            p_kind->MaxPurchaseTime > 0 && p_side.PurchasedUnits.ValueOr(p_kind->Name) >= p_kind->MaxPurchaseTime;
        return p_kind->Country != p_side.Country || !IsGarrisonKind(*p_kind, p_garrisonOnly, p_isFreeInfantry) ||
               isAtLimit || !GarrisonUnits::IsInService(*p_kind, date);
    });
    return kinds;
}

const Unit& DrawKind(const std::vector<const Unit*>& p_kinds, QLatin1StringView p_wanted)
{
    const Unit* drawn = nullptr;
    // Draws at random until the filter fits. If 503 draws bring none, the last kind drawn is taken
    // even though its filter differs. The list must not be empty, which SpawnUnitsOnMap checks
    // first.
    for (int draw = 0; draw < kMostDraws; ++draw) {
        drawn = p_kinds[size_t(Random::Range(0, int(p_kinds.size())))];
        if (drawn->FilterType == p_wanted)
            break;
    }
    return *drawn;
}

} // namespace

void MapEditorGO::SpawnTheUnit(const std::shared_ptr<Unit>& p_unit, Tile& o_tile)
{
    for (const auto& player : GameData::GetInstance().listOfPlayers) {
        if (player->Name == p_unit->OwnerName)
            p_unit->OwnerPlayer = player.get();
    }
    DeploymentState::selectedUnit = p_unit;
    SpawnUnit(o_tile);
}

void MapEditorGO::RemoveAllUnits_Button(bool p_fromVPsonly)
{
    StaticClass::ShowConfirmationWindow(LocalizationManager::Translate("txt-confirmation remove all units"),
                                        [this, p_fromVPsonly] { RemoveAllUnits(p_fromVPsonly); });
}

void MapEditorGO::RemoveAllUnits(bool p_fromVPsonly)
{
    Map& map = CurrentMap();
    const auto remove = [&](std::shared_ptr<Unit>& o_slot) {
        if (!o_slot)
            return;
        const std::shared_ptr<Unit> unit = o_slot;
        GiveBackPurchase(*unit);
        map.listOfUnitsThatNeedToBeKilled.erase(unit);
        // Striking the unit from its side's list here also keeps the reserve pass below from
        // giving back its purchase a second time.
        if (Player* owner = GameData::GetInstance().FindPlayerByName(unit->OwnerName))
            std::erase(owner->ListOfUnits, unit);
        TakeOffBoard(o_slot);
    };
    for (int x = 0; x < map.SizeX; ++x) {
        for (int y = 0; y < map.SizeY; ++y) {
            Tile& tile = map.TileAt(x, y);
            if (p_fromVPsonly && !tile.IsVictoryPoint)
                continue;
            remove(p_fromVPsonly ? tile.GroundUnit : tile.AirUnit);
            remove(p_fromVPsonly ? tile.AirUnit : tile.GroundUnit);
        }
    }
    if (p_fromVPsonly)
        return;
    // The reserves go as well, and with them their purchases and goals.
    for (const auto& player : GameData::GetInstance().listOfPlayers) {
        for (const auto& unit : std::vector(player->ListOfUnits)) {
            GiveBackPurchase(*unit);
            map.listOfUnitsThatNeedToBeKilled.erase(unit);
        }
        player->ListOfUnits.clear();
    }
    selectedUnitForRename.reset();
}

void MapEditorGO::SendUnitBackIntoReserve()
{
    const std::shared_ptr<Tile> tile = selectedPlacedTile;
    if (!tile)
        return;
    for (std::shared_ptr<Unit>* slot : {&tile->GroundUnit, &tile->AirUnit}) {
        // Nothing here strikes the unit from its side's list: the flag marks it as reserve, and
        // then its slot is emptied.
        if (*slot)
            (*slot)->IsReserve = true;
        TakeOffBoard(*slot);
    }
    isTilePanelShown = false;
    if (ReservePanelGO::instance)
        ReservePanelGO::instance->OnShow();
}

void MapEditorGO::RenameSelectedUnit(const QString& p_text)
{
    PlayClick();
    // The field keeps what is typed whenever another of the panel's texts changes.
    unitName = p_text;
    // Typing the unit's own name drops the custom one instead of storing a copy of it.
    if (Unit* unit = selectedUnitForRename.get())
        unit->ForcedCustomName = p_text == unit->Name ? QString() : p_text;
}

void MapEditorGO::ChangeHPmodifierOnScenarioStart(const QString& p_text)
{
    PlayClick();
    unitHealth = p_text;
    Unit* unit = selectedUnitForRename.get();
    if (!unit)
        return;
    bool isNumber = false;
    const int health = p_text.trimmed().toInt(&isNumber);
    // Text that is no number changes nothing and brings no message; a number outside the range
    // keeps the old modifier and brings the toast.
    if (isNumber && health >= 1 && health <= kFullHealth) {
        unit->HPmodifierOnScenarioStart = uint8_t(health);
        return;
    }
    // 0 would play as full health and read back as 100.
    if (isNumber)
        emit ModelEvents::Get().ToastRequested(LocalizationManager::Translate("error-health on start"),
                                               kRefusalSeconds);
}

void MapEditorGO::ChangeUnitLevel(const QString& p_text)
{
    PlayClick();
    unitLevel = p_text;
    Unit* unit = selectedUnitForRename.get();
    // An empty field counts as level 1, and 0 is raised to 1 by the clamp; a text that is no byte
    // leaves the unit as it is.
    const std::optional<uint8_t> typed = p_text.isEmpty() ? std::optional<uint8_t>(1) : ParseByte(p_text);
    if (!unit || !typed)
        return;
    const int level = std::clamp<int>(*typed, 1, Unit::kMaxLevel);
    // The experience goes with the level, or the next gain would set the level back.
    if (level != unit->Lvl || unit->XP < Unit::XPForLevel(level) ||
        (level < Unit::kMaxLevel && unit->XP >= Unit::XPForLevel(level + 1))) {
        // Reached only if the level differs or the experience lies outside its band, so retyping
        // the same level loses no points. XP starts one point above the threshold and is lowered
        // by one, so that AddXP settles the level: for level 3 the unit ends with XPForLevel(3).
        unit->XP = int16_t(Unit::XPForLevel(level) + 1);
        unit->AddXP(-1, false, false);
    }
}

void MapEditorGO::ChangeEntrenchmentLevelOnScenarioStart(const QString& p_text)
{
    PlayClick();
    unitEntrenchment = p_text;
    Unit* unit = selectedUnitForRename.get();
    if (!unit)
        return;
    // An empty field takes the setting away, which is not the same as 0; "12" is stored as 10, and
    // "300", being no byte, is ignored.
    if (p_text.isEmpty()) {
        unit->EntrenchmentLevelOnStart.reset();
        return;
    }
    if (const auto level = ParseByte(p_text))
        unit->EntrenchmentLevelOnStart = uint8_t(std::min<int>(*level, kDeepestEntrenchment));
}

void MapEditorGO::ManageToolsPanel()
{
    PlayClick();
    isToolsShown = !isToolsShown && hasBoard;
    InterfaceState::isUIOpen = isToolsShown;
}

void MapEditorGO::SpawnUnitsOnMap(bool p_garrisonOnly)
{
    PlayClick();
    Map& map = CurrentMap();
    const int year = map.Date.Year();
    // With modded units present, 1930 and 1946 count as free years, 1931 and 1945 do not.
    const bool isFreeInfantry =
        !StaticClass::GetModdedUnits().empty() && (year > kLastFreeYear || year < kFirstFreeYear);
    // Built once, before any unit is added; Draw records what it gives out, so the new units do
    // not collide with each other.
    TakenIDs ids;
    for (const auto& side : GameData::GetInstance().listOfPlayers) {
        const std::vector<const Unit*> kinds = GarrisonCandidates(*side, p_garrisonOnly, isFreeInfantry);
        if (kinds.empty())
            continue;
        // Without this check, a side that has no air defence would use up all the draws on each
        // tile that needs it.
        const bool hasAirDefence =
            std::ranges::any_of(kinds, [](const Unit* p_kind) { return p_kind->FilterType == UnitFilter::kAA; });
        for (int x = 0; x < map.SizeX; ++x) {
            for (int y = 0; y < map.SizeY; ++y) {
                Tile& tile = map.TileAt(x, y);
                if (!tile.IsVictoryPoint || tile.Type == TileType::kSea || tile.IsReinforcementTile ||
                    tile.OwnerName != side->Name || tile.GroundUnit)
                    continue;
                const auto wanted =
                    hasAirDefence && GarrisonUnits::NeedsAirDefence(tile) ? UnitFilter::kAA : UnitFilter::kInfantry;
                const Unit& drawn = DrawKind(kinds, wanted);
                // Of kinds of one name, the last listed.
                const auto last = std::ranges::find(kinds.rbegin(), kinds.rend(), drawn.Name, &Unit::Name);
                auto unit = GarrisonUnits::Make(**last, *side, kOwnFieldsOfKind);
                unit->ID = ids.Draw();
                side->ListOfUnits.push_back(unit);
                // PutOnBoard needs a hex; without one, just the tile's slot is filled.
                if (tile.tileGO)
                    MapGO::PutOnBoard(unit, *tile.tileGO).SetSprite();
                else
                    tile.GroundUnit = unit;
            }
        }
    }
}
