/*
 * Picks the names of the pictures that stand for a unit: NATO symbol, portrait, silhouette and
 * counter. Each choice is a chain of tests in which the first match wins, so the order of the
 * tests is the precedence. Type tells how the unit moves at present and FilterType what it is, and
 * the two can differ for a carried unit. The unit is only read.
 */
#include "model/unit_symbols.h"

#include "model/unit.h"
#include "model/unit_kinds.h"

namespace {
constexpr QLatin1StringView kRoundCounter{"Counter full round"};
constexpr QLatin1StringView kNavyCounter{"Counter navy"};
constexpr QLatin1StringView kMarinesCounter{"Counter marines"};

// Armour 5 still counts as an unarmoured gun; 6 is the first armoured value.
constexpr int kThickestUnarmouredGun = 5;

// Infantry and tank filters have no row, because Silhouette falls back to Type for them.
constexpr std::pair<QLatin1StringView, const char*> kSilhouettes[] = {
    {UnitFilter::kBoat, "Ship"},
    {UnitFilter::kFighter, "Fighter"},
    {UnitFilter::kCAS, "CAS"},
    {UnitFilter::kBomber, "Bomber"},
    {UnitFilter::kAA, "AA"},
    {UnitFilter::kAntitank, "AT"},
    {UnitFilter::kArtillery, "Artillery"},
    {UnitFilter::kBuilding, "Building"},
};

// A piece of a ship's name and its symbol; the first that fits decides.
constexpr std::pair<const char*, const char*> kShipClasses[] = {
    {"battleship", "Battleship"},       {"Battleship", "Battleship"},       {"coastal defence", "Battleship"},
    {"Battlecruiser", "Battlecruiser"}, {"battlecruiser", "Battlecruiser"}, {"Heavy cruiser", "Heavy cruiser"},
    {"heavy cruiser", "Heavy cruiser"}, {"Light cruiser", "Light cruiser"}, {"light cruiser", "Light cruiser"},
    {"destroyer", "Destroyer"},
};

// Case matters here, which is why kShipClasses lists both spellings of several classes.
bool NameHas(const Unit& p_unit, const char* p_piece)
{
    return p_unit.Name.contains(QLatin1StringView(p_piece));
}

// Ignores case, so it also matches Submarine. Callers ask only about infantry, or about armoured
// units once Counter has dealt with ships.
bool IsMarine(const Unit& p_unit)
{
    return p_unit.Name.contains(QLatin1StringView("marine"), Qt::CaseInsensitive);
}

// The symbol of a special role, whatever the arm; null for an ordinary unit.
const char* RoleSymbol(const Unit& p_unit)
{
    const bool isBuilding = p_unit.FilterType == UnitFilter::kBuilding;
    // A commander on a train shows as Commander, and a paratrooper ready to drop as Droppable
    // rather than Paratroopers. All conditions are evaluated before the loop starts.
    const std::pair<bool, const char*> roles[] = {
        {p_unit.IsCommander, "Commander"},
        {p_unit.IsMine, p_unit.Type == UnitType::kBoat ? "Naval mines" : "Land mines"},
        {p_unit.IsPatrolBoat, "Gunboat"},
        {p_unit.IsArmourObstacle, "Armour obstacle"},
        {p_unit.IsRADAR && isBuilding, "RADAR"},
        {p_unit.IsPontoonBridge && isBuilding, "Bridge"},
        {p_unit.IsDropable, "Droppable"},
        {p_unit.IsPartisans, "Partisans"},
        {NameHas(p_unit, "Garrison"), "Garrison"},
        {p_unit.IsParatrooper, "Paratroopers"},
        {p_unit.IsSubmarine, "Submarine"},
        {p_unit.IsCarrier || (NameHas(p_unit, "carrier") && p_unit.FilterType == UnitFilter::kBoat), "Carrier"},
        {p_unit.IsArmouredTrain || p_unit.CoastalBattery, "Armoured artillery"},
        {NameHas(p_unit, "Bunker"), "Bunker"},
        {p_unit.IsTrain, "Train"},
        {p_unit.HasFlamethrower && p_unit.FilterType != UnitFilter::kInfantry, "Flamethrower tank"},
        {p_unit.IsSupplyShip, p_unit.Type == UnitType::kPlane ? "Supply plane" : "Supply ship"},
    };
    for (const auto& [applies, symbol] : roles) {
        // The symbols are string literals, so the pointer outlives the local array.
        if (applies)
            return symbol;
    }
    return nullptr;
}

QString ReconSymbol(const Unit& p_unit)
{
    if (p_unit.Type == UnitType::kPlane)
        return "Plane recon";
    if (p_unit.Type == UnitType::kInfantry)
        return "Infantry recon";
    return p_unit.Armour >= 1 ? "Armoured recon" : p_unit.Type;
}

// Marines come before transport and engineers, so motorized marine engineers show as plain
// Marines.
QString InfantrySymbol(const Unit& p_unit)
{
    if (IsMarine(p_unit))
        return "Marines";
    if (p_unit.IsMotorized)
        return p_unit.IsEngineers ? "Motorized engineers" : "Motorized infantry";
    if (p_unit.IsMechanized)
        return p_unit.IsEngineers ? "Armoured engineers" : "Armoured infantry";
    return p_unit.IsEngineers ? "Engineers" : "Infantry";
}

// p_onFoot is separate from p_arm because of case: artillery gives Motorized artillery, but plain
// Artillery when no transport applies. An antitank gun with Armour 6 is Armoured AT; with Armour 5
// and IsMotorized it is Motorized AT.
QString GunSymbol(const Unit& p_unit, const QString& p_arm, const QString& p_onFoot)
{
    if (p_unit.Armour > kThickestUnarmouredGun || p_unit.IsMechanized)
        return "Armoured " + p_arm;
    if (p_unit.IsMotorized)
        return "Motorized " + p_arm;
    return p_unit.IsHorsed ? QString("Horse " + p_arm) : p_onFoot;
}

QString ShipSymbol(const Unit& p_unit)
{
    for (const auto& [piece, symbol] : kShipClasses) {
        if (NameHas(p_unit, piece))
            return symbol;
    }
    // Catches destroyers whose name matches no row of the table.
    if (p_unit.IsDestroyer)
        return "Destroyer";
    return NameHas(p_unit, "dreadnought") ? "Dreadnought" : p_unit.Type;
}

QString PlaneSymbol(const Unit& p_unit)
{
    if (p_unit.FilterType == UnitFilter::kCAS)
        return "CAS";
    return p_unit.FilterType == UnitFilter::kBomber ? "Bomber" : "Fighter";
}

// Engineers come before marines here, the reverse of InfantrySymbol, so marine engineers get the
// engineer counter with the Marines symbol.
QString InfantryCounter(const Unit& p_unit)
{
    if (p_unit.IsEngineers)
        return "Counter engineers";
    if (IsMarine(p_unit))
        return kMarinesCounter;
    if (p_unit.IsParatrooper)
        return "Counter paratroopers";
    return p_unit.IsRecon ? "Counter recon" : "Counter infantry";
}

QString ArmCounter(const Unit& p_unit)
{
    if (p_unit.FilterType == UnitFilter::kCAS)
        return "Counter CAS";
    // Tested before infantry, so a droppable paratrooper gets the Fighter counter instead of the
    // paratrooper one.
    if (p_unit.FilterType == UnitFilter::kFighter || p_unit.IsDropable)
        return "Counter Fighter";
    if (p_unit.FilterType == UnitFilter::kBomber)
        return "Counter Bomber";
    if (p_unit.FilterType == UnitFilter::kInfantry)
        return InfantryCounter(p_unit);
    if (p_unit.Armour >= 1 && IsMarine(p_unit))
        return kMarinesCounter;
    return "Counter ground";
}
} // namespace

QString UnitSymbols::NatoSymbol(const Unit& p_unit)
{
    if (const char* role = RoleSymbol(p_unit))
        return role;
    // Recon is settled before the class, so an armoured recon tank is Armoured recon and not Tank.
    if (p_unit.IsRecon)
        return ReconSymbol(p_unit);
    if (p_unit.FilterType == UnitFilter::kInfantry)
        return InfantrySymbol(p_unit);
    if (p_unit.FilterType == UnitFilter::kArtillery)
        return GunSymbol(p_unit, "artillery", "Artillery");
    if (p_unit.FilterType == UnitFilter::kAA)
        return GunSymbol(p_unit, "AA", "AA");
    if (p_unit.FilterType == UnitFilter::kAntitank)
        return GunSymbol(p_unit, "AT", "AT");
    if (p_unit.FilterType == UnitFilter::kTank)
        return "Tank";
    if (p_unit.FilterType == UnitFilter::kBoat)
        return ShipSymbol(p_unit);
    return p_unit.Type == UnitType::kPlane ? PlaneSymbol(p_unit) : p_unit.Type;
}

QString UnitSymbols::Portrait(const Unit& p_unit)
{
    // A commander at sea skips the landing craft and goes on to the checks below.
    if (p_unit.IsOnBoat && !p_unit.IsCommander)
        return p_unit.Armour < 1 ? "Infantry Landing craft" : "Landing craft";
    if (p_unit.IsTrain)
        return "Train";
    return p_unit.IsDropable && p_unit.IsParatrooper ? "Droppable" : p_unit.Name;
}

QString UnitSymbols::Silhouette(const Unit& p_unit)
{
    for (const auto& [filter, silhouette] : kSilhouettes) {
        if (p_unit.FilterType == filter)
            return silhouette;
    }
    // Any other Type gives the text Null; infantry at sea has Type Boat and ends here.
    return p_unit.Type == UnitType::kInfantry || p_unit.Type == UnitType::kTank ? p_unit.Type : "Null";
}

QString UnitSymbols::Counter(const Unit& p_unit, bool p_isNATO)
{
    const bool isPlane = p_unit.Type == UnitType::kPlane;
    // The NATO style looks only at Type, so infantry waiting to drop gets the round counter.
    if (p_isNATO)
        return isPlane ? kRoundCounter : kSquareCounter;
    if (p_unit.IsCommander)
        return isPlane || p_unit.Type == UnitType::kBoat ? kRoundCounter : kSquareCounter;
    if (p_unit.FilterType == UnitFilter::kBoat)
        return p_unit.IsMine ? kRoundCounter : kNavyCounter;
    if (p_unit.FilterType == UnitFilter::kBuilding)
        return kSquareCounter;
    // Being at sea outweighs the arm: a carried tank gets the navy counter.
    return p_unit.IsOnBoat ? kNavyCounter : ArmCounter(p_unit);
}
