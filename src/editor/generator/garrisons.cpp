#include "content/databases.h"
#include "editor/generator/generator_steps.h"
#include "editor/unit_ids.h"
#include "engine/random.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/stream/field_access.h"
#include "model/tile.h"
#include "model/unit.h"

namespace {

constexpr int kInfantryRidesOnRoll = 15;
constexpr int kHighestEliteRoll = 8;
constexpr int kEliteHP = 100;
constexpr int kEliteCost = 100;
constexpr uint8_t kMorale = 75;

struct Transport {
    bool Unit::*flag;
    int movement;
    int armour;
    int cost;
};

constexpr Transport kMechanized{&Unit::IsMechanized, 2, 5, 100};
constexpr Transport kMotorized{&Unit::IsMotorized, 4, 0, 80};
constexpr Transport kHorsed{&Unit::IsHorsed, 3, 0, 50};

constexpr const char* kKindsLeftOut[] = {"Garrison", "Militia", "Volkssturm", "Morser Karl"};
constexpr QLatin1StringView kBunker{"Bunker"};

// clang-format off
constexpr std::string_view kFieldsOfKind[] = {
    "Name", "Type", "FilterType", "AttackSound", "MovementSound", "ProductionYear", "ProductionMonth", "MaxHP",
    "SoftDamage", "HardDamage", "AirDamage", "MaxMP", "Visibility", "Range", "Armour", "MaxAmmo", "MaxAutonomy",
    "CustomCost", "MaxPurchaseTime", "CanCarryRockets", "HasRockets", "CanCarryBombs", "HasBombs", "CanCarryDropTank",
    "HasDropTank", "CanCarryTorpedo", "HasTorpedo", "CanCarryABomb", "HasABomb", "IsHorsed", "IsMotorized",
    "IsMechanized", "IsEliteUnit", "IsCoreUnit", "IsArmouredTrain", "IsMountaineer", "IsDropable", "IsParatrooper",
    "IsSubmarine", "IsCarrier", "IsCatapultPlane", "IsDestroyer", "CanCatapultPlanes", "IsRecon", "IsCommander",
    "IsSupplyShip", "PermanentDeath", "CanBeRefueledOnCarrier", "HasFlamethrower", "IsPrototype", "IsMine", "IsRADAR",
    "IsSupplyDepot", "IsPartisans", "IsMineFlail", "IsLaunchSite", "IsCavalry",
};
// clang-format on

using Kinds = std::vector<const Unit*>;

bool IsFitForGarrison(const Unit& p_kind)
{
    return !Contains(kKindsLeftOut, p_kind.Name) && !p_kind.Name.contains(kBunker) && !p_kind.IsFilterBoat() &&
           !p_kind.IsBoat() && !p_kind.IsPlane() && !p_kind.IsTank() && !p_kind.IsPartisans && !p_kind.IsCavalry &&
           !p_kind.IsArmouredTrain && !p_kind.CoastalBattery && !p_kind.IsMine && !p_kind.IsCommander &&
           !p_kind.IsSupplyShip && !p_kind.IsParatrooper && !p_kind.IsRADAR && p_kind.MaxPurchaseTime <= 0;
}

Kinds ListCandidates(const Player& p_side)
{
    const DateTime date = CurrentMap().Date;
    const std::pair<int, int> today{date.Year(), date.Month()};
    Kinds kinds;
    for (const auto& kind : StaticClass::GetAllUnits()) {
        if (kind->Country != p_side.Country || !IsFitForGarrison(*kind))
            continue;
        kind->ProductionMonth = std::max<uint8_t>(kind->ProductionMonth, 1);
        if (std::pair<int, int>(kind->ProductionYear, kind->ProductionMonth) <= today &&
            kind->EndUseYear >= today.first)
            kinds.push_back(kind.get());
    }
    return kinds;
}

Kinds Prefer(const Kinds& p_kinds, QLatin1StringView p_filter, const Kinds& p_otherwise)
{
    Kinds preferred;
    std::ranges::copy_if(p_kinds, std::back_inserter(preferred),
                         [&](const Unit* p_kind) { return p_kind->FilterType == p_filter; });
    return preferred.empty() ? p_otherwise : preferred;
}

bool NeedsAirDefence(const Tile& p_tile)
{
    return p_tile.Type == TileType::kAirport || p_tile.Type == TileType::kFactory || p_tile.Type == TileType::kRefinery;
}

void CopyKind(Unit& o_unit, const Unit& p_kind)
{
    CopyFields(o_unit, p_kind, kFieldsOfKind);
    o_unit.OriginalType = p_kind.Type;
    o_unit.CurrHP = o_unit.BaseMaxHP = p_kind.MaxHP;
    o_unit.BaseSoftDamage = p_kind.SoftDamage;
    o_unit.BaseHardDamage = p_kind.HardDamage;
    o_unit.BaseAirDamage = p_kind.AirDamage;
    o_unit.CurrMP = o_unit.TampMaxMP = o_unit.BaseMaxMP = p_kind.MaxMP;
    o_unit.CurrAutonomy = o_unit.TampAutonomy = o_unit.TampMaxAutonomy = o_unit.BaseMaxAutonomy = p_kind.MaxAutonomy;
    o_unit.BaseVisibility = p_kind.Visibility;
    o_unit.CurrAmmo = p_kind.MaxAmmo;
    o_unit.Lvl = 1;
}

// Null for none.
const Transport* DrawTransport(const Unit& p_unit)
{
    const Transport* transport = std::array{&kMechanized, &kMotorized, &kHorsed}[Random::Range(0, 3)];
    if (p_unit.Armour != 0)
        return nullptr;
    const bool gets =
        p_unit.IsArtillery() ||
        (transport == &kHorsed ? p_unit.IsAA() : p_unit.IsInfantry() && RollPercent() == kInfantryRidesOnRoll);
    return gets ? transport : nullptr;
}

void Equip(Unit& o_unit)
{
    if (const Transport* transport = DrawTransport(o_unit)) {
        o_unit.*transport->flag = true;
        o_unit.MaxMP = static_cast<uint8_t>(o_unit.MaxMP + transport->movement);
        o_unit.Armour = static_cast<int16_t>(o_unit.Armour + transport->armour);
        o_unit.Cost += transport->cost;
    }
    if (RollPercent() <= kHighestEliteRoll) {
        o_unit.IsEliteUnit = true;
        o_unit.CurrHP = o_unit.BaseMaxHP = o_unit.MaxHP = kEliteHP;
        o_unit.Cost += kEliteCost;
    }
}

std::shared_ptr<Unit> MakeGarrison(const Unit& p_kind, Player& p_side, TakenIDs& p_ids)
{
    const auto unit = std::make_shared<Unit>();
    CopyKind(*unit, p_kind);
    unit->OwnerName = p_side.Name;
    unit->Country = p_side.Country;
    unit->CalculateAndSetUnitPrice();
    Equip(*unit);
    unit->ID = p_ids.Draw();
    unit->IsDefensive = true;
    unit->Morale = unit->IsEliteUnit ? Unit::kMaxMorale : kMorale;
    unit->OwnerPlayer = &p_side;
    return unit;
}

} // namespace

void SpawnGarrisons(Player& p_side)
{
    const Kinds candidates = ListCandidates(p_side);
    if (candidates.empty())
        return;
    const Kinds troops = Prefer(candidates, UnitFilter::kInfantry, candidates);
    const Kinds airDefence = Prefer(candidates, UnitFilter::kAA, troops);
    TakenIDs ids;

    for (const auto& tile : CurrentMap().TilesTable) {
        if (!tile->IsVictoryPoint || tile->OwnerName != p_side.Name || tile->Type == TileType::kSea)
            continue;
        const Kinds& choice = NeedsAirDefence(*tile) ? airDefence : troops;
        const QString& name = choice[Random::Range(0, static_cast<int>(choice.size()))]->Name;
        // A mod's entry for the kind comes later, and has the say.
        const Unit* kind = *std::ranges::find(candidates.rbegin(), candidates.rend(), name, &Unit::Name);
        tile->GroundUnit = p_side.ListOfUnits.emplace_back(MakeGarrison(*kind, p_side, ids));
    }
}
