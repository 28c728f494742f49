/*
 * Turns the state of a unit and its hex into a CounterLook, a plain value that can be compared
 * with an earlier one. DescribeCounter first settles whether the counter is seen at all, then
 * passes one look through the steps for pictures, figures, badges and status, which fill separate
 * fields. The result also depends on the settings, the weather, whose turn it is and who looks on,
 * so it can change while the unit does not. The unit itself is only read.
 */
#include "battlefield/counter/counter_look.h"

#include "battlefield/counter/unit_layer.h"
#include "battlefield/map_go.h"
#include "engine/numerics.h"
#include "model/helpers.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"

namespace {

constexpr Color kGreen{51, 153, 51};
constexpr Color kRed{184, 36, 51};
constexpr Color kAmber{222, 184, 38};
constexpr Color kSpent{48, 48, 48};
constexpr Color kDoneTint{128, 128, 128};
constexpr uint8_t kSubmergedAlpha = 89;

constexpr int kCriticalFuelPercent = 10;
constexpr int kLowFuelPercent = 40;
constexpr int kLowAmmoPercent = 30;
constexpr int kSmallMagazine = 3;

// By MoraleStates and by FacingRotations.
constexpr Color kMoraleColors[] = {{0, 204, 1}, {13, 135, 0}, {135, 135, 135}, {209, 209, 0}, {217, 0, 0}};
// Measured anticlockwise from a picture that faces west, so 180 points east and -90 points north.
// The entries must stay in the order of the enumerators.
constexpr float kFacingDegrees[] = {0, 180, -90, 90, -150, -30, 150, 30};

const PlayerSettings& Settings()
{
    return PlayerSettings::GetInstance();
}

bool IsControlledHere(const Player& p_side)
{
    // In a realtime multiplayer game only the side with this user's name counts. Otherwise every
    // side not run by the computer does.
    return !p_side.IsComputer && (!StaticClass::IsRealtimeMultiplayer() || p_side.Nickname == Settings().Username);
}

bool IsArmed(const Unit& p_unit)
{
    return p_unit.SoftDamage > 0 || p_unit.HardDamage > 0 || p_unit.AirDamage > 0;
}

bool IsDone(const Unit& p_unit)
{
    // A unit that cannot move is done once it has attacked, even with action points left.
    return p_unit.ActionPoints == 0 || p_unit.AsleepState != AsleepStates::NONE ||
           (p_unit.HasAttacked && p_unit.MaxMP == 0);
}

void DescribePictures(const Unit& p_unit, CounterLook& o_look)
{
    o_look.scale = Settings().UnitSize;
    o_look.background = StaticClass::GetUnitBackground(p_unit);
    o_look.picture = StaticClass::GetUnitSprite(p_unit);
    if (p_unit.IsCoreUnit && !Settings().HideVisualCueCoreUnits)
        o_look.coreOutline = p_unit.IsBoat() || p_unit.IsPlane() ? "UI/Core outline/Round" : "UI/Core outline/Square";

    const Player& owner = *p_unit.OwnerPlayer;
    if (Settings().UnitIsDoneIndicator && &owner == TurnState::currPlayer && IsControlledHere(owner) && IsDone(p_unit))
        o_look.tint = kDoneTint;
    // Must follow the done tint, which replaces the whole colour. The other way round, a submerged
    // unit that is done would lose its transparency.
    if (p_unit.IsSubmerged)
        o_look.tint.a = kSubmergedAlpha;

    if (p_unit.AllowedRotation == AllowedRotations::ALL)
        o_look.pictureDegrees = kFacingDegrees[int(p_unit.FacingRotation)];
    // LEFT_RIGHT units are never turned, only mirrored. Their pictures face west, so EAST is the
    // case that needs it.
    o_look.isMirrored =
        p_unit.AllowedRotation == AllowedRotations::LEFT_RIGHT && p_unit.FacingRotation == FacingRotations::EAST;
}

void DescribeFigures(const Unit& p_unit, CounterLook& o_look)
{
    o_look.hp = QString::number(std::max(0, p_unit.CurrHP));
    o_look.hpColor = p_unit.IsCoreUnit ? MenuState::blackColor : MenuState::greyColor;

    // With the figures hidden, the five of them stay empty and the number may take their place.
    // Units with category 0 or without movement get no number either.
    if (Settings().HideUnitsStats) {
        if (Settings().ShowUnitsNumbersOnCounters && p_unit.CategoryID != 0 && p_unit.MaxMP != 0)
            o_look.number = QString::number(p_unit.CategoryID) + p_unit.GetSuffix();
        return;
    }
    // Mines and unarmed units that cannot move show their hit points alone. An unarmed unit that
    // moves still gets all its figures.
    if (p_unit.IsMine || (!IsArmed(p_unit) && p_unit.MaxMP == 0))
        return;

    const float strength = p_unit.GetHPPercent(true);
    const auto attack = [&](int16_t p_value, int16_t Hero::*p_bonus) {
        const int bonus = p_unit.Hero ? (*p_unit.Hero).*p_bonus : 0;
        // Strength scales the unit's own damage but not the hero's bonus, and rounding comes last.
        // At a strength of 0.5, a damage of 15 and a bonus of 2 give 7.5 + 2 = 9.5, shown as 10.
        return QString::number(RoundHalfAway(strength * float(p_value) + float(bonus)));
    };
    o_look.range = QString::number(p_unit.Range);
    o_look.movement = QString::number(p_unit.MaxMP);
    o_look.softAttack = attack(p_unit.SoftDamage, &Hero::SoftDamageBonus);
    o_look.hardAttack = attack(p_unit.HardDamage, &Hero::HardDamageBonus);
    o_look.airAttack = attack(p_unit.AirDamage, &Hero::AirDamageBonus);
}

bool WearsWinterBadge(const Unit& p_unit)
{
    const bool isNeverCold = p_unit.IsFilterBoat() || p_unit.IsFilterFighter() || p_unit.IsFilterCAS() ||
                             p_unit.IsFilterBomber() || p_unit.IsFilterBuilding();
    // Specialisation always earns the badge. Mere immunity earns it only outside the kinds listed
    // above, for which it would tell the player nothing.
    return p_unit.IsWinterSpecialized || (p_unit.ImmuneToWinterDamage && !isNeverCold);
}

void DescribeBadges(const Unit& p_unit, CounterLook& o_look)
{
    // Level 1 has no badge, so the first picture used is the one for level 2.
    if (p_unit.Lvl > 1 && Settings().DisplayUnitsLevelOnCounter && IsArmed(p_unit))
        o_look.rankBadge = "UI/Ranks/Outline/" + QString::number(p_unit.Lvl);
    o_look.heroBadge = StaticClass::GetHeroIconSprite(p_unit);
    o_look.politicalBadge = StaticClass::GetPoliticalSprite(p_unit);

    // Several traits can apply at once, and the badges appear in the order of this table. The
    // names are the last part of the picture references, so they must match the pictures.
    const std::pair<bool, const char*> traits[] = {
        {p_unit.IsHorsed, "Horse"},
        {p_unit.IsMechanized, "Mechanized"},
        {p_unit.IsMotorized, "Motorized"},
        {p_unit.IsRecon, "Recon"},
        {p_unit.HasDropTank, "Drop tank"},
        {p_unit.HasBombs, "Bomb"},
        {p_unit.HasRockets, "Rocket"},
        {p_unit.HasTorpedo, "Torpedo"},
        {p_unit.HasABomb, "Atomic bomb"},
        {p_unit.IsMountaineer, "Mountaineer"},
        {p_unit.CanBeRefueledOnCarrier || p_unit.IsCarrier, "Anchor"},
        {p_unit.IsCatapultPlane || p_unit.CanCatapultPlanes, "Seaplane"},
        {WearsWinterBadge(p_unit), "Winter"},
    };
    for (const auto& [applies, name] : traits) {
        if (applies)
            o_look.traitBadges.push_back(QString("UI/Traits/") + name);
    }
}

bool CanMove(const Unit& p_unit)
{
    const bool movesTwice = p_unit.IsRecon || p_unit.OwnerHasPolicy(Policies::Careful_planning);
    // Having moved normally ends it. A recon unit that has moved once and has 3 movement left may
    // still go, but not after its second move.
    return p_unit.ActionPoints > 0 && p_unit.CurrMP > 0 &&
           (!p_unit.HasMoved || (movesTwice && p_unit.NumberOfTimesTheUnitMoved < 2));
}

bool CanAttack(const Unit& p_unit)
{
    const bool isGrounded = TurnState::isRaining && p_unit.IsPlane() && !p_unit.OwnerHasPolicy(Policies::All_weather);
    return p_unit.ActionPoints > 0 && p_unit.CurrAmmo >= 1 && !p_unit.HasAttacked && !p_unit.IsTrain &&
           !p_unit.IsDropable && !isGrounded;
}

bool IsDownTo(int p_percent, int p_left, int p_full)
{
    // Multiplied out to stay in whole numbers, with the limit included: 4 of 10 is down to 40
    // percent, as 400 <= 400. A full value of 0 with nothing left would also pass, so callers rule
    // that out themselves.
    return 100 * p_left <= p_percent * p_full;
}

std::optional<Color> FuelWarning(const Unit& p_unit)
{
    if (p_unit.MaxAutonomy < 1 || !IsDownTo(kLowFuelPercent, p_unit.CurrAutonomy, p_unit.MaxAutonomy))
        return std::nullopt;
    // Of 10 fuel, 5 gives no warning, 4 to 2 give amber, and 1 or 0 gives red.
    return IsDownTo(kCriticalFuelPercent, p_unit.CurrAutonomy, p_unit.MaxAutonomy) ? kRed : kAmber;
}

std::optional<Color> AmmoWarning(const Unit& p_unit)
{
    if (p_unit.CurrAmmo == 0)
        return p_unit.MaxAmmo >= 1 ? std::optional(kRed) : std::nullopt;
    // The last shot of a magazine of 3 is 33 percent and would miss the 30 percent limit, so the
    // second test catches it. A magazine of 1 never turns amber: it is either full or empty.
    const bool isLow = IsDownTo(kLowAmmoPercent, p_unit.CurrAmmo, p_unit.MaxAmmo) ||
                       (p_unit.CurrAmmo == 1 && p_unit.MaxAmmo <= kSmallMagazine);
    return p_unit.MaxAmmo >= 2 && isLow ? std::optional(kAmber) : std::nullopt;
}

void DescribeStatus(const Unit& p_unit, CounterLook& o_look)
{
    const Player& owner = *p_unit.OwnerPlayer;
    if (Settings().IsMorale && p_unit.MaxMP > 0)
        o_look.morale = kMoraleColors[int(p_unit.GetMoraleState())];
    // For other sides both marks stay unset and are not drawn, which differs from the dark colour
    // for a move or attack that is spent.
    if (owner.IsPlaying && IsControlledHere(owner)) {
        o_look.canMove = CanMove(p_unit) ? kGreen : kSpent;
        o_look.canAttack = CanAttack(p_unit) ? kRed : kSpent;
    }
    if (MapGO::IsAIOnly || owner.isAlliedWithHumanPlayer)
        o_look.fuel = FuelWarning(p_unit);
    // Narrower than the fuel warning above: allies of the human show their fuel, but only the
    // human's own units show their ammunition.
    if (!p_unit.IsCommander && (MapGO::IsAIOnly || &owner == TurnState::humanPlayer))
        o_look.ammo = AmmoWarning(p_unit);
}

QString OtherUnitMarker(const UnitGO& p_counter)
{
    const TileGO& hex = *p_counter.tileGO;
    // A marker over a foreign mine would betray it, so the plane above looks as if it were alone
    // on the hex.
    if (p_counter.isMoving || !hex.airUnitGO || !hex.groundUnitGO || IsForeignMine(*hex.groundUnitGO->unit))
        return {};

    // The marker tells of the unit that is covered. With the plane on top and a hostile tank
    // below, it is "Enemy ground".
    const bool coversGround = hex.airUnitGO->IsShown();
    const Player& other = *(coversGround ? hex.groundUnitGO : hex.airUnitGO)->unit->OwnerPlayer;
    // The editor's author looks on as nobody's side, and sees every unit as if it were their own.
    const Player* viewer = MapGO::Viewer();
    const char* relation = !viewer || viewer == &other   ? "Own"
                           : viewer->IsAtWarWith(other)  ? "Enemy"
                           : viewer->IsAlliedWith(other) ? "Ally"
                                                         : "Neutral";
    return QString("UI/Two units indicator/") + relation + (coversGround ? " ground" : " air");
}

} // namespace

CounterLook DescribeCounter(const UnitGO& p_counter)
{
    CounterLook look;
    // A hidden counter returns with the defaults elsewhere, so its looks compare equal whatever
    // happens to the unit meanwhile.
    look.isVisible = p_counter.IsShown() && !p_counter.tileGO->isInFogOfWar && !p_counter.IsUndetectedMine();
    if (!look.isVisible)
        return look;

    const Unit& unit = *p_counter.unit;
    DescribePictures(unit, look);
    DescribeFigures(unit, look);
    DescribeBadges(unit, look);
    DescribeStatus(unit, look);
    look.otherUnitMarker = OtherUnitMarker(p_counter);
    if (MapGO::instance && MapGO::instance->isEditorBoard) {
        look.isMarkedDefensive = unit.IsDefensive;
        look.isMarkedGoal = unit.IsKillGoal;
    }
    return look;
}
