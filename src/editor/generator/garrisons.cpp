/*
 * Puts one ground unit on each victory point on land that a side owns. The side's country and the
 * map's date narrow the known kinds down to candidates, from which one list for ordinary tiles and
 * one for air defence are drawn up before the tiles are gone through. For each tile a kind is
 * drawn at random and made into a unit with chance extras and an ID, which the side's list and the
 * tile then share.
 */
#include "content/databases.h"
#include "editor/garrison_units.h"
#include "editor/generator/generator_steps.h"
#include "editor/unit_ids.h"
#include "engine/random.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/tile.h"
#include "model/unit.h"

namespace {

// Compared for equality, so infantry passes on one roll in a hundred, not on fifteen.
constexpr int kInfantryRidesOnRoll = 15;
// Rolls start at 0, so 0 to 8 make nine chances in a hundred.
constexpr int kHighestEliteRoll = 8;
constexpr int kEliteHP = 100;
constexpr int kEliteCost = 100;

// The flag says which member of Unit to set, so Equip needs no case of its own for each transport.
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

// What a generated garrison takes from its kind beside what every garrison takes.
constexpr std::string_view kOwnFieldsOfKind[] = {"MaxPurchaseTime", "PermanentDeath"};

using Kinds = std::vector<const Unit*>;

bool IsFitForGarrison(const Unit& p_kind)
{
    // The word "Bunker" rules a kind out wherever it stands in the name.
    return !Contains(kKindsLeftOut, p_kind.Name) && !p_kind.Name.contains(kBunker) && !p_kind.IsFilterBoat() &&
           !p_kind.IsBoat() && !p_kind.IsPlane() && !p_kind.IsTank() && !p_kind.IsPartisans && !p_kind.IsCavalry &&
           !p_kind.IsArmouredTrain && !p_kind.CoastalBattery && !p_kind.IsMine && !p_kind.IsCommander &&
           !p_kind.IsSupplyShip && !p_kind.IsParatrooper && !p_kind.IsRADAR && p_kind.MaxPurchaseTime <= 0;
}

Kinds ListCandidates(const Player& p_side)
{
    const DateTime date = CurrentMap().Date;
    Kinds kinds;
    for (const auto& kind : StaticClass::GetAllUnits()) {
        if (kind->Country != p_side.Country || !IsFitForGarrison(*kind))
            continue;
        if (GarrisonUnits::IsInService(*kind, date))
            kinds.push_back(kind.get());
    }
    return kinds;
}

Kinds Prefer(const Kinds& p_kinds, QLatin1StringView p_filter, const Kinds& p_otherwise)
{
    Kinds preferred;
    std::ranges::copy_if(p_kinds, std::back_inserter(preferred),
                         [&](const Unit* p_kind) { return p_kind->FilterType == p_filter; });
    // The result is empty only if both lists are. SpawnGarrisons relies on this: with at least one
    // candidate, troops and airDefence each hold something to draw from.
    return preferred.empty() ? p_otherwise : preferred;
}

// Null for none.
const Transport* DrawTransport(const Unit& p_unit)
{
    const Transport* transport = std::array{&kMechanized, &kMotorized, &kHorsed}[Random::Range(0, 3)];
    if (p_unit.Armour != 0)
        return nullptr;
    // Artillery takes whichever transport was drawn. Otherwise horses go only to anti-aircraft
    // units, and the two motor transports only to infantry, which must also make its roll.
    const bool gets =
        p_unit.IsArtillery() ||
        (transport == &kHorsed ? p_unit.IsAA() : p_unit.IsInfantry() && RollPercent() == kInfantryRidesOnRoll);
    return gets ? transport : nullptr;
}

void Equip(Unit& o_unit)
{
    // Drawn before any armour is added, so the test for armour inside sees the kind's own figure.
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
    const auto unit = GarrisonUnits::Make(p_kind, p_side, kOwnFieldsOfKind);
    Equip(*unit);
    unit->ID = p_ids.Draw();
    // The flag can also come from the kind itself, copied by Make. Such a unit gets full morale
    // too, but not the health and cost that go with Equip's roll.
    if (unit->IsEliteUnit)
        unit->Morale = Unit::kMaxMorale;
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
        const Kinds& choice = GarrisonUnits::NeedsAirDefence(*tile) ? airDefence : troops;
        // Only the name of the drawn kind is used. Both lists are taken from the candidates, so
        // the search by name below always finds an entry.
        const QString& name = choice[Random::Range(0, static_cast<int>(choice.size()))]->Name;
        // A mod's entry for the kind comes later, and has the say.
        const Unit* kind = *std::ranges::find(candidates.rbegin(), candidates.rend(), name, &Unit::Name);
        tile->GroundUnit = p_side.ListOfUnits.emplace_back(MakeGarrison(*kind, p_side, ids));
    }
}
