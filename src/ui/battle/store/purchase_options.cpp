/*
 * Decides which extras a unit can be given, what they cost, how they change its values and which
 * pictures stand for them. Each row of kOptions ties an option's flag to its group, price, offer
 * test and fitting function, and the other functions walk that table. A change comes in through
 * ToggleOption, which applies the rules of the group and leaves the work to Switch. The flags on
 * the unit are the record of what is fitted. Fitting functions get 1 to fit and -1 to take off,
 * and must leave the unit fit for either call.
 */
#include "ui/battle/store/purchase_options.h"

#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"
#include "model/unit.h"
#include "ui/panels/panel_kit.h"

namespace {

using namespace Countries;
using enum PurchaseOption::Group;

constexpr int kMostLoadouts = 2;

// The first year in which the buyer's country can mechanize its units. For the USA 1940 is enough
// and 1939 is not; a country without an entry waits until kLatestMechanizationYear.
constexpr std::pair<QLatin1StringView, int> kMechanizationYears[] = {
    {kNaziGermany, 1939}, {kUSA, 1940},        {kGreatBritain, 1941}, {kSovietUnion, 1942}, {kAustralia, 1942},
    {kCanada, 1942},      {kNewZealand, 1942}, {kFrance, 1943},       {kJapan, 1943},       {kItaly, 1943},
    {kHungary, 1943},     {kFinland, 1943},    {kRomania, 1943},      {kBulgaria, 1943},    {kChina, 1943},
    {kSlovakia, 1943},    {kCroatia, 1943},
};
constexpr int kLatestMechanizationYear = 1946;

int Year()
{
    return CurrentMap().Date.Year();
}

// The buyer's country, which can differ from the unit's own when it is bought abroad.
const QString& OurCountry()
{
    return TurnState::currPlayer->Country;
}

// Paratroopers stay in although they may already have the plane type, which the basket gives them.
bool IsLandForce(const Unit& p_unit)
{
    return p_unit.MaxMP > 0 && !p_unit.IsBoat() && !p_unit.IsCommander && (!p_unit.IsPlane() || p_unit.IsParatrooper);
}

bool CanBeVeteran(const Unit& p_unit)
{
    return !p_unit.IsMissile && !p_unit.IsArmouredTrain && p_unit.MaxMP != 0 && !p_unit.IsCommander && !p_unit.IsConvoy;
}

bool CanClimb(const Unit& p_unit)
{
    // Guns count as light below a damage limit: artillery with SoftDamage 14 can climb, with 15 it
    // cannot.
    const bool isLight = p_unit.IsFilterInfantry() || (p_unit.IsFilterArtillery() && p_unit.SoftDamage < 15) ||
                         (p_unit.IsFilterAntitank() && p_unit.HardDamage < 60);
    return p_unit.MaxMP > 0 && !p_unit.IsCommander && !p_unit.IsCavalry && isLight;
}

bool NeedsTransport(const Unit& p_unit)
{
    // A gun that moves 2 or more is taken to drive itself and needs no transport.
    const bool isSelfPropelledGun = (p_unit.IsFilterArtillery() || p_unit.IsFilterAntitank()) && p_unit.MaxMP >= 2;
    return p_unit.MaxMP > 0 && !p_unit.IsCavalry && !p_unit.IsCommander && !p_unit.IsPlane() &&
           !p_unit.IsFilterBoat() && p_unit.Armour <= 0 && !isSelfPropelledGun;
}

// The narrower year limits come on top of the general one: infantry can be horsed only before 1700
// and units with a range of 2 or more only before 1936. In 1941 an antitank gun with range 1 and
// HardDamage 50 still qualifies if it needs transport.
bool CanBeHorsed(const Unit& p_unit)
{
    return NeedsTransport(p_unit) && Year() < 1980 && p_unit.HardDamage < 71 &&
           (!p_unit.IsFilterInfantry() || Year() < 1700) && (!p_unit.IsFilterArtillery() || p_unit.SoftDamage < 21) &&
           (p_unit.Range < 2 || Year() < 1936);
}

bool CanBeMotorized(const Unit& p_unit)
{
    return NeedsTransport(p_unit) && Year() >= 1920;
}

bool CanBeMechanized(const Unit& p_unit)
{
    const auto entry =
        std::ranges::find_if(kMechanizationYears, [](const auto& p_entry) { return p_entry.first == OurCountry(); });
    return NeedsTransport(p_unit) &&
           Year() >= (entry == std::end(kMechanizationYears) ? kLatestMechanizationYear : entry->second);
}

bool IsRocketAvailable(const Unit& p_unit)
{
    // The comparison is strict, so rockets come in 1942 for the Soviet Union, in 1943 for Germany
    // and in 1944 for the rest.
    return p_unit.CanCarryRockets && Year() > (OurCountry() == kSovietUnion   ? 1941
                                               : OurCountry() == kNaziGermany ? 1942
                                                                              : 1943);
}

bool CanBePolitical(const Unit& p_unit)
{
    return IsLandForce(p_unit) && p_unit.MaxMP >= 2 && p_unit.Country == OurCountry() &&
           (OurCountry() == kNaziGermany || OurCountry() == kSovietUnion);
}

// Turns a plain capability flag into a function, so that it can fill the offer test column of the
// table.
template <bool Unit::*Capability> bool Has(const Unit& p_unit)
{
    return p_unit.*Capability;
}

// For options whose flag is all that changes; Switch calls the fitting function without asking
// whether there is one.
void FitNothing(Unit&, int) {}

// Taking the option off puts the unit back to level 1 without experience, whatever level it had
// before.
void FitVeterans(Unit& o_unit, int p_sign)
{
    if (p_sign > 0) {
        TrainToLevel(o_unit, kVeteranLevel);
    } else {
        o_unit.XP = 0;
        o_unit.Lvl = 1;
        o_unit.AddXP(0, false, false);
    }
    o_unit.CurrHP = o_unit.MaxHP;
}

// Sets values instead of adding to them. It relies on the option's flag being switched already:
// TransportFuelOf then finds the new transport, or nothing after a removal, in which case the base
// autonomy returns.
template <uint8_t Movement> void FitTransport(Unit& o_unit, int p_sign)
{
    o_unit.MaxMP = p_sign > 0 ? Movement : o_unit.BaseMaxMP;
    o_unit.MaxAutonomy = TransportFuelOf(o_unit).value_or(o_unit.BaseMaxAutonomy);
}

void FitHalfTracks(Unit& o_unit, int p_sign)
{
    FitTransport<5>(o_unit, p_sign);
    o_unit.Armour += 10 * p_sign;
    // Artillery and anti-aircraft guns get the armour but no extra soft damage.
    if (!o_unit.IsArtillery() && !o_unit.IsAA())
        o_unit.SoftDamage += 5 * p_sign;
}

void FitDropTank(Unit& o_unit, int p_sign)
{
    o_unit.MaxAutonomy += 30 * p_sign;
    o_unit.MaxMP -= p_sign;
}

void FitHeavyLoad(Unit& o_unit, int p_sign)
{
    // The quarter is taken from the base value, so that removal gives back exactly what fitting
    // took. From a base of 50 it is 12 both ways; a quarter of the reduced 38 would return only 9.
    o_unit.MaxAutonomy -= o_unit.BaseMaxAutonomy / 4 * p_sign;
    o_unit.MaxMP -= p_sign;
}

void FitBombs(Unit& o_unit, int p_sign)
{
    FitHeavyLoad(o_unit, p_sign);
    o_unit.HardDamage += 10 * p_sign;
    o_unit.SoftDamage += 10 * p_sign;
    // Fighters pay for bombs in the air: with a BaseAirDamage of 30 they lose 7, since the
    // division drops the fraction.
    if (o_unit.IsFilterFighter())
        o_unit.AirDamage -= o_unit.BaseAirDamage / 4 * p_sign;
}

void FitRockets(Unit& o_unit, int p_sign)
{
    o_unit.HardDamage += 10 * p_sign;
    o_unit.SoftDamage += 5 * p_sign;
}

// clang-format off
constexpr PurchaseOption kOptions[] = {
    {"Veteran",     "Elite",       "tooltip-veterans option",       &Unit::IsEliteUnit,         Training,  0,    CanBeVeteran,                 FitVeterans},
    {"Winter",      "Winter",      "tooltip-winter trained option", &Unit::IsWinterSpecialized, Training,  50,   IsLandForce,                  FitNothing},
    {"Mountaineer", "Mountaineer", "tooltip-mountaineer option",    &Unit::IsMountaineer,       Training,  50,   CanClimb,                     FitNothing},
    {"Political",   "",            "tooltip-political unit option", &Unit::IsPoliticalUnit,     Training,  200,  CanBePolitical,               FitNothing},
    {"Horse",       "Horse",       "tooltip-horse option",          &Unit::IsHorsed,            Transport, 50,   CanBeHorsed,                  FitTransport<4>},
    {"Motorized",   "Motorized",   "tooltip-motorized option",      &Unit::IsMotorized,         Transport, 100,  CanBeMotorized,               FitTransport<6>},
    {"Mechanized",  "Mechanized",  "tooltip-mechanized option",     &Unit::IsMechanized,        Transport, 200,  CanBeMechanized,              FitHalfTracks},
    {"Drop tank",   "Drop tank",   "tooltip-drop tank option",      &Unit::HasDropTank,         Loadout,   50,   Has<&Unit::CanCarryDropTank>, FitDropTank},
    {"Bombs",       "Bomb",        "tooltip-bomb option",           &Unit::HasBombs,            Loadout,   50,   Has<&Unit::CanCarryBombs>,    FitBombs},
    {"Rockets",     "Rocket",      "tooltip-rocket option",         &Unit::HasRockets,          Loadout,   50,   IsRocketAvailable,            FitRockets},
    {"Torpedo",     "Torpedo",     "tooltip-torpedo option",        &Unit::HasTorpedo,          Loadout,   50,   Has<&Unit::CanCarryTorpedo>,  FitHeavyLoad},
    {"Atom bomb",   "Atomic bomb", "tooltip-atom bomb option",      &Unit::HasABomb,            Loadout,   5000, Has<&Unit::CanCarryABomb>,    FitNothing},
};
// clang-format on

auto FittedOf(PurchaseOption::Group p_group, const Unit& p_unit)
{
    // The view is evaluated while it is walked and refers to the unit, so it must not outlive it.
    return kOptions | std::views::filter([p_group, &p_unit](const PurchaseOption& p_option) {
               return p_option.group == p_group && p_unit.*p_option.flag;
           });
}

// Turns an option over, keeping Cost, flag and values in step. Bombs at 50 take a unit from 300 to
// 350, and a second call brings it back to 300.
void Switch(const PurchaseOption& p_option, Unit& o_unit)
{
    const int sign = o_unit.*p_option.flag ? -1 : 1;
    // Veterans are paid back what was paid for them, whatever the unit costs by now.
    const bool isVeteran = p_option.flag == &Unit::IsEliteUnit;
    if (isVeteran && sign > 0)
        o_unit.SetVeterancyOptionCost(SurchargeOf(p_option, o_unit));
    o_unit.Cost += sign * (isVeteran ? o_unit.veterancyOptionCost : SurchargeOf(p_option, o_unit));
    // The flag must change before the fitting function runs, because the transport functions read
    // it to find the fuel.
    o_unit.*p_option.flag = sign > 0;
    p_option.fit(o_unit, sign);
}

} // namespace

std::span<const PurchaseOption> PurchaseOptions()
{
    return kOptions;
}

// The pointers lead into the static table and stay valid; they come in table order.
std::vector<const PurchaseOption*> OptionsOfferedFor(const Unit& p_unit, bool p_isUpgrade)
{
    std::vector<const PurchaseOption*> offered;
    for (const PurchaseOption& option : kOptions)
        if (option.isOffered(p_unit) && !(p_isUpgrade && option.flag == &Unit::IsEliteUnit))
            offered.push_back(&option);
    return offered;
}

int SurchargeOf(const PurchaseOption& p_option, const Unit& p_unit)
{
    if (p_option.flag == &Unit::IsEliteUnit)
        return p_unit.GetVeterancyOptionCost();
    // Goes by the buyer's country, so winter training is free for these two even on a foreign
    // unit.
    const bool isBornToWinter = OurCountry() == kSovietUnion || OurCountry() == kFinland;
    return p_option.flag == &Unit::IsWinterSpecialized && isBornToWinter ? 0 : p_option.price;
}

void ToggleOption(const PurchaseOption& p_option, Unit& o_unit)
{
    const bool isFitting = !(o_unit.*p_option.flag);
    // A third loadout is refused before anything has changed, while taking one off is always
    // possible.
    if (isFitting && p_option.group == Loadout && std::ranges::distance(FittedOf(Loadout, o_unit)) >= kMostLoadouts)
        return Toast("error-planes two options max");
    // A unit has one transport at a time. Motorizing a horsed unit first gives back 50 and the
    // base movement, then charges 100 and sets movement to 6. Switch clears only the flag of the
    // option being visited, so the walk over the view misses none.
    if (isFitting && p_option.group == Transport)
        for (const PurchaseOption& other : FittedOf(Transport, o_unit))
            Switch(other, o_unit);
    Switch(p_option, o_unit);
    o_unit.SetTurnToProduce();
}

// Only Germany's and the Soviet Union's political units have a badge.
QString PictureOf(const PurchaseOption& p_option, const Unit& p_unit)
{
    QString name = p_option.pictureName;
    if (p_option.flag == &Unit::IsPoliticalUnit)
        name = p_unit.Country == kSovietUnion                  ? "Guards"
               : p_unit.Country != kNaziGermany                ? QString()
               : PlayerSettings::GetInstance().CensoredGermany ? "Censored SS"
                                                               : "SS";
    // An empty name means no picture. A fitted horse option gives "Store/Options/Horse selected".
    return name.isEmpty() ? QString() : "Store/Options/" + name + (p_unit.*p_option.flag ? " selected" : "");
}

QStringList FittedOptionPictures(const Unit& p_unit)
{
    QStringList pictures;
    for (const PurchaseOption& option : kOptions)
        if (const QString picture = PictureOf(option, p_unit); p_unit.*option.flag && !picture.isEmpty())
            pictures << picture;
    return pictures;
}

QStringList AbilityPictures(const Unit& p_unit)
{
    const std::pair<bool, const char*> abilities[] = {
        {p_unit.IsRecon, "Recon"},
        {p_unit.HasFlamethrower, "Flamethrower"},
        {p_unit.IsCatapultPlane || p_unit.CanCatapultPlanes, "Seaplane"},
        {p_unit.CanBeRefueledOnCarrier, "Naval aircraft"},
        {p_unit.IsParatrooper, "Droppable"},
        {p_unit.PermanentDeath, "Permanent death"},
        {p_unit.IsPrototype, "Prototype"},
        {p_unit.IsCarrier, "Carrier"},
        {p_unit.IsRADAR, "Radar"},
        {p_unit.HasSonar, "Sonar"},
    };
    QStringList pictures;
    for (const auto& [has, name] : abilities)
        if (has)
            pictures << QString("Store/Abilities/") + name;
    return pictures;
}

// No value means that the unit has no transport, which lets the caller fall back on the base
// autonomy.
std::optional<int16_t> TransportFuelOf(const Unit& p_unit)
{
    if (p_unit.IsHorsed)
        return 80;
    if (p_unit.IsMotorized)
        return 50;
    return p_unit.IsMechanized ? std::optional<int16_t>(30) : std::nullopt;
}

// Experience is given one point at a time, so the unit stops as soon as it reaches the level. A
// unit already there is left as it is.
void TrainToLevel(Unit& o_unit, int p_level)
{
    // A kind that cannot learn must not be drilled for ever.
    for (int lesson = 0; o_unit.Lvl < p_level && lesson < Unit::GetXPForLevel(Unit::kMaxLevel); ++lesson)
        o_unit.AddXP(1, false, false);
}
