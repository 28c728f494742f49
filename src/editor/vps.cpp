/*
 * Fills the panel of a tile and carries out its buttons and text fields. OpenTilePanel stores the
 * tile in selectedPlacedTile, ShowTilePanel copies its values into the panel's texts, and the
 * handlers write back to that tile. SetOwner turns a button's name into one action, drops the
 * goals of a tile that is not a victory point and closes the panel. TurnState::currPlayer is the
 * side that a new victory point goes to, so without a current player none can be set.
 */
#include "battlefield/map_go.h"
#include "battlefield/tile_go.h"
#include "battlefield/unit_go.h"
#include "editor/map_editor.h"
#include "localisation/localization_manager.h"
#include "model/display_texts.h"
#include "model/event.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/tile.h"
#include "model/turn_state.h"
#include "model/unit.h"

#include <limits>

namespace {

constexpr float kNoticeSeconds = 1;
constexpr float kRefusalSeconds = 2;

// The tile panel's buttons, by the names that its handler goes by.
namespace TileButtons {
constexpr QLatin1StringView kNormalVP{"Set Normal VP"};
constexpr QLatin1StringView kMajorVP{"Set Major VP"};
constexpr QLatin1StringView kSecondaryVP{"Set Secondary VP"};
constexpr QLatin1StringView kReset{"Reset"};
constexpr QLatin1StringView kRemoveUnits{"Remove units"};
constexpr QLatin1StringView kVPToBeHeld{"VP to be held"};
constexpr QLatin1StringView kAddLevel{"Add level"};
constexpr QLatin1StringView kRemoveLevel{"Remove level"};
constexpr QLatin1StringView kNoAmmo{"No ammo"};
constexpr QLatin1StringView kNoEntrenchment{"No entrenchment"};
constexpr QLatin1StringView kDefensive{"Set defensive"};
constexpr QLatin1StringView kKillGoal{"Set kill goal"};
} // namespace TileButtons

enum class VPClass { NORMAL, MAJOR, SECONDARY };

VPClass ClassOf(const Tile& p_tile)
{
    return p_tile.PrimaryObjective ? VPClass::MAJOR : p_tile.SecondaryObjective ? VPClass::SECONDARY : VPClass::NORMAL;
}

void Tell(const QString& p_text, float p_seconds)
{
    emit ModelEvents::Get().ToastRequested(p_text, p_seconds);
}

template <class Number> std::optional<Number> ParseNumber(const QString& p_text)
{
    bool isNumber = false;
    const qlonglong value = p_text.toLongLong(&isNumber);
    // The text is read wide and then checked against the target type, so that for int16_t "40000"
    // gives nothing and does not wrap around.
    if (!isNumber || value < std::numeric_limits<Number>::min() || value > std::numeric_limits<Number>::max())
        return std::nullopt;
    return Number(value);
}

void Redraw(Tile& p_tile)
{
    if (p_tile.tileGO)
        p_tile.tileGO->SetVPFlag();
}

void ShowLevel(const Unit& p_unit)
{
    Tell(LocalizationManager::Translate("info-unit's level") + QString::number(p_unit.Lvl), kNoticeSeconds);
}

QString ClassText(const Tile& p_tile)
{
    if (!p_tile.IsVictoryPoint)
        return LocalizationManager::Translate("txt-tile no vp");
    switch (ClassOf(p_tile)) {
    case VPClass::MAJOR: return LocalizationManager::Translate("txt-tile major vp");
    case VPClass::SECONDARY: return LocalizationManager::Translate("txt-tile secondary vp");
    case VPClass::NORMAL: break;
    }
    return LocalizationManager::Translate("txt-tile normal vp");
}

// A side by its name, with its country when it has one, as the scenario settings list it.
QString SideText(const QString& p_name)
{
    const Player* player = GameData::GetInstance().FindPlayerByName(p_name);
    return player && !player->Country.isEmpty()
               ? p_name + QString(" (%1)").arg(StaticClass::GetLocalizedCountry(player->Country))
               : p_name;
}

// The first experience point of a level, and the last.
int FirstXPOf(int p_level)
{
    return Unit::XPForLevel(p_level);
}
int LastXPOf(int p_level)
{
    // The top level has no next threshold, so its band runs to the largest value that an int16_t,
    // as XP is stored, can hold.
    return p_level >= Unit::kMaxLevel ? std::numeric_limits<int16_t>::max() : Unit::XPForLevel(p_level + 1) - 1;
}

// A unit whose experience lies outside its level's band, as a file may have it, is first brought into the band, so
// that a step moves exactly one level. A rise is earned point by point, with the bonuses that a gain gets in play.
void StepLevel(Unit& o_unit, int p_step)
{
    // The caller lets in a rise only from below kMaxLevel and a fall only from level 2 up; at the
    // top level the loop below would have no higher level to reach.
    const int level = std::clamp<int>(o_unit.Lvl, 1, Unit::kMaxLevel);
    if (p_step > 0) {
        // A unit of level 2 with too few points starts at FirstXPOf(2), and one with too many at
        // LastXPOf(2), from where one point reaches level 3.
        o_unit.XP = int16_t(std::clamp<int>(o_unit.XP, FirstXPOf(level), LastXPOf(level)));
        o_unit.Lvl = uint8_t(level);
        while (o_unit.Lvl == level)
            o_unit.AddXP(1, false, false);
    } else {
        // A fall in experience is taken as it is, without the bonuses that a gain would get.
        o_unit.XP = int16_t(LastXPOf(level - 1) + 1);
        // From level 3, XP was set to the last point of level 2 plus one, and this takes the one
        // away, so the unit lands at the top of level 2.
        o_unit.AddXP(-1, false, false);
    }
    // Comes after the level change, so that the unit is at full strength by the MaxHP it has now.
    o_unit.CurrHP = o_unit.MaxHP;
    if (o_unit.unitGO)
        o_unit.unitGO->SetSprite();
    ShowLevel(o_unit);
}

} // namespace

void MapEditorGO::OpenTilePanel(Tile& o_tile, float p_x, float p_y)
{
    Map& map = CurrentMap();
    if (!map.FindTile(o_tile.PosX, o_tile.PosY))
        return;
    // The owning pointer is fetched from the map, since o_tile is only a reference and the panel
    // has to hold on to the tile.
    selectedPlacedTile = map.TilesTable(o_tile.PosX, o_tile.PosY);
    tilePanelX = p_x;
    tilePanelY = p_y;
    ShowTilePanel();
    isTilePanelShown = true;
}

void MapEditorGO::ShowTilePanel()
{
    const Tile* tile = selectedPlacedTile.get();
    if (!tile)
        return;
    tilePanelTitle = tile->GetLocalizedDisplayName() + QString("  %1, %2").arg(tile->PosX).arg(tile->PosY);
    isTileVictoryPoint = tile->IsVictoryPoint;
    tileHasUnits = tile->GroundUnit || tile->AirUnit;
    tileOriginalOwner = tile->OriginalCountryOwner;
    tileCityName = tile->CityName;
    tileVPClass = ClassText(*tile);
    tileVPOwner = tile->IsVictoryPoint && !tile->OwnerName.isEmpty()
                      ? LocalizationManager::Translate("txt-tile vp owner") + SideText(tile->OwnerName)
                      : QString();
    tileVPNextOwner = TurnState::currPlayer ? LocalizationManager::Translate("txt-tile vp goes to") +
                                                  SideText(TurnState::currPlayer->Name)
                                            : LocalizationManager::Translate("txt-tile vp no player");
    // An overwrite of 0 means none, and the tile's own income shows. With 50 written over 20, 50
    // shows; manpower follows the same rule.
    tileIncome = QString::number(tile->EditorOverwrite_income != 0 ? tile->EditorOverwrite_income
                                                                   : tile->MoneyProductionPerTurn);
    tileManpower =
        QString::number(tile->EditorOverwrite_manpower != 0 ? tile->EditorOverwrite_manpower : tile->Manpower);
    // With two units on the tile, the panel's fields go to the ground unit; the air unit is chosen
    // only when it is alone.
    if (tile->GroundUnit || tile->AirUnit)
        selectedUnitForRename = tile->GroundUnit ? tile->GroundUnit : tile->AirUnit;
    // selectedUnitForRename may still hold a unit of another tile, so an empty tile shows blank
    // unit fields.
    Unit* unit = tileHasUnits ? selectedUnitForRename.get() : nullptr;
    // A modifier that the game does not apply is shown, and kept, as full health.
    if (unit && unit->HPmodifierOnScenarioStart &&
        (*unit->HPmodifierOnScenarioStart == 0 || *unit->HPmodifierOnScenarioStart > kFullHealth))
        unit->HPmodifierOnScenarioStart = uint8_t(kFullHealth);
    unitName = unit ? unit->GetUnitName() : QString();
    unitId = unit ? QString::number(unit->ID) : QString();
    unitHealth =
        unit && unit->HPmodifierOnScenarioStart ? QString::number(*unit->HPmodifierOnScenarioStart) : QString();
    unitLevel = unit ? QString::number(unit->Lvl) : QString();
    unitEntrenchment =
        unit && unit->EntrenchmentLevelOnStart ? QString::number(*unit->EntrenchmentLevelOnStart) : QString();
}

void MapEditorGO::CloseTilePanel()
{
    isTilePanelShown = false;
}

void MapEditorGO::SetOwner(const QString& p_button)
{
    PlayClick();
    const std::shared_ptr<Tile> tile = selectedPlacedTile;
    if (!tile)
        return;
    using namespace TileButtons;
    if (p_button == kNormalVP)
        SetVictoryPoint(*tile, int(VPClass::NORMAL));
    else if (p_button == kMajorVP)
        SetVictoryPoint(*tile, int(VPClass::MAJOR));
    else if (p_button == kSecondaryVP)
        SetVictoryPoint(*tile, int(VPClass::SECONDARY));
    else if (p_button == kReset)
        ResetTile(*tile);
    else if (p_button == kRemoveUnits)
        RemoveUnits(*tile);
    else if (p_button == kVPToBeHeld)
        ManageVPToBeHeld(*tile);
    else if (p_button == kAddLevel || p_button == kRemoveLevel) {
        const int step = p_button == kAddLevel ? 1 : -1;
        for (const auto& unit : {tile->AirUnit, tile->GroundUnit}) {
            if (unit && (step > 0 ? unit->Lvl <= Unit::kMaxLevel - 1 : unit->Lvl >= 2))
                StepLevel(*unit, step);
        }
    } else if (p_button == kNoAmmo || p_button == kNoEntrenchment) {
        const bool isAmmo = p_button == kNoAmmo;
        for (const auto& unit : {tile->AirUnit, tile->GroundUnit}) {
            if (!unit)
                continue;
            // A reference, so the flip below lands in the unit's own field; each unit on the tile
            // flips by itself, and two units may end up different.
            bool& flag = isAmmo ? unit->NoAmmoTurn1 : unit->NoEntrenchmentTurn1;
            flag = !flag;
            Tell(LocalizationManager::Translate(isAmmo ? "info-no supplies start" : "info-no entrenchment start") +
                     (flag ? "True" : "False"),
                 kNoticeSeconds);
        }
    } else if (p_button == kDefensive || p_button == kKillGoal)
        ManageLittleIconOverUnit(*tile, p_button == kKillGoal);

    // Runs after every button, so a hold mark just set on a tile that is no victory point is taken
    // off again at once.
    if (!tile->IsVictoryPoint)
        ForgetVictoryPoint(*tile);
    isTilePanelShown = false;
}

void MapEditorGO::SetVictoryPoint(Tile& o_tile, int p_class)
{
    Player* player = TurnState::currPlayer;
    if (!player)
        return;
    const auto wanted = VPClass(p_class);
    // Pressing the class that a victory point already has takes the point away; pressing another
    // class keeps it and changes the class. A normal point set to major stays a point, and a
    // second press of major removes it.
    const bool isOfClass = !o_tile.IsVictoryPoint || ClassOf(o_tile) == wanted;
    // A victory point of another side is not switched off: it passes to the current player below,
    // and only a further press can remove it.
    const bool isFree = !o_tile.ownerPlayer || o_tile.OwnerName == player->Name;
    if (isOfClass && isFree)
        o_tile.IsVictoryPoint = !o_tile.IsVictoryPoint;
    o_tile.PrimaryObjective = wanted == VPClass::MAJOR;
    o_tile.SecondaryObjective = wanted == VPClass::SECONDARY;
    if (o_tile.IsVictoryPoint) {
        o_tile.OwnerName = player->Name;
        o_tile.terrainOwner = player;
        o_tile.ownerPlayer = GameData::GetInstance().FindPlayerByName(o_tile.OwnerName);
    } else {
        o_tile.OwnerName = QString();
        o_tile.ownerPlayer = nullptr;
        o_tile.terrainOwner = nullptr;
    }
    Redraw(o_tile);
    GenerateBorders();
}

void MapEditorGO::ResetTile(Tile& o_tile)
{
    RemoveUnits(o_tile);
    o_tile.CityName = QString();
    o_tile.OwnerName = QString();
    // With this off, SetOwner goes on to ForgetVictoryPoint, which clears the tile from the events
    // and the held list.
    o_tile.IsVictoryPoint = false;
    o_tile.ownerPlayer = nullptr;
    o_tile.terrainOwner = nullptr;
    o_tile.OriginalCountryOwner = QString();
    // 0 puts the tile's own income and manpower back in the panel, as ShowTilePanel reads it.
    o_tile.EditorOverwrite_income = 0;
    o_tile.EditorOverwrite_manpower = 0;
    if (o_tile.tileGO)
        o_tile.tileGO->SetSprite();
    GenerateBorders();
}

void MapEditorGO::ManageVPToBeHeld(Tile& o_tile)
{
    Player* player = TurnState::currPlayer;
    if (!player)
        return Tell(LocalizationManager::Translate("error-no player selected"), kRefusalSeconds);
    auto& held = CurrentMap().listOfVPThatNeedsToBeHeld;
    // The list is keyed by the map's shared_ptr, not by position, so o_tile itself will not do.
    const std::shared_ptr<Tile> tile = CurrentMap().TilesTable(o_tile.PosX, o_tile.PosY);
    held.Create();
    // erase tells whether the tile was listed, so one button works as a switch: a listed tile is
    // struck off, an unlisted one is added with the current side's faction.
    if (!held.erase(tile))
        held.insert(tile, player->Faction);
    Redraw(o_tile);
}

// A tile that is no longer a victory point is neither to be lost nor to be held.
void MapEditorGO::ForgetVictoryPoint(Tile& o_tile)
{
    Map& map = CurrentMap();
    for (const auto& event : map.Events) {
        // Events name victory points by coordinates, whereas the held list below goes by the
        // tile's pointer.
        std::erase_if(event->VPsToBeLost,
                      [&](const Coordinates& p_vp) { return p_vp.posX == o_tile.PosX && p_vp.posY == o_tile.PosY; });
    }
    if (map.listOfVPThatNeedsToBeHeld.erase(map.TilesTable(o_tile.PosX, o_tile.PosY)))
        Redraw(o_tile);
}

void MapEditorGO::SetflagForVP(Player& p_owner)
{
    // Other tiles of p_owner are not touched; only the panel's tile is redrawn, and only if it is
    // theirs.
    if (Tile* tile = selectedPlacedTile.get(); tile && tile->ownerPlayer == &p_owner)
        Redraw(*tile);
}

void MapEditorGO::SetOriginalOwnerVP(const QString& p_text)
{
    // The panel's texts are read again whenever one of them changes: each field's own keeps what is typed.
    if (Tile* tile = selectedPlacedTile.get(); tile && tile->IsVictoryPoint) {
        tile->OriginalCountryOwner = p_text;
        tileOriginalOwner = p_text;
    }
}

void MapEditorGO::SetEditorIncomeOverwrite(const QString& p_text)
{
    if (Tile* tile = selectedPlacedTile.get()) {
        // The typed text is kept even when it does not parse, such as a lone minus sign, while the
        // stored overwrite changes only with a valid number.
        tileIncome = p_text;
        if (const auto income = ParseNumber<int16_t>(p_text))
            tile->EditorOverwrite_income = *income;
    }
}

void MapEditorGO::SetEditorManpowerOverwrite(const QString& p_text)
{
    if (Tile* tile = selectedPlacedTile.get()) {
        tileManpower = p_text;
        // Manpower may go up to 2147483647, where income stops at 32767.
        if (const auto manpower = ParseNumber<int32_t>(p_text))
            tile->EditorOverwrite_manpower = *manpower;
    }
}

// An empty field leaves a name with no text.
void MapEditorGO::SetCityName(const QString& p_text)
{
    PlayClick();
    Tile* tile = selectedPlacedTile.get();
    if (!tile)
        return;
    tile->CityName = p_text.isNull() ? QString("") : p_text;
    tileCityName = tile->CityName;
    if (tile->tileGO)
        tile->tileGO->SetCityName();
}
