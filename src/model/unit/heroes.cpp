/*
 * Gives a unit a named hero whose random bonuses are drawn from ranges that fit its class and are
 * added to its figures. AddHero drives it: it gathers the names of the right type and country that
 * no unit on the owner's list holds, picks one, has GenerateHerostats draw the bonuses, applies
 * them, writes the history and signals the interface. A building, a unit without an owner or a
 * side with no free names is left unchanged. GenerateHerostats writes through Hero, so Hero must
 * be set before it runs.
 */
#include "content/hero_names.h"
#include "content/mod.h"
#include "engine/random.h"
#include "localisation/localization_manager.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/turn_state.h"
#include "model/unit.h"

namespace {

// Both ends are included.
struct BonusRange {
    int least = 0;
    int most = 0;

    // Random::Range leaves out its upper end, hence the added one: {5, 15} asks for Range(5, 16).
    // A range whose most is 0 returns without drawing, so it uses up no random number.
    int Draw() const { return most == 0 ? 0 : Random::Range(least, most + 1); }
};

struct BonusRanges {
    BonusRange soft;
    BonusRange hard;
    BonusRange movement;
};

constexpr BonusRanges kBomberBonuses{{0, 5}, {0, 5}, {0, 1}};
constexpr BonusRanges kCASBonuses{{3, 10}, {3, 10}, {0, 2}};
constexpr BonusRanges kFighterBonuses{{0, 5}, {0, 5}, {0, 2}};
constexpr BonusRanges kAntitankBonuses{{0, 10}, {5, 20}, {0, 1}};
constexpr BonusRanges kTankBonuses{{3, 10}, {3, 10}, {0, 1}};
// The empty movement range means artillery gets no movement bonus and makes no draw for one.
constexpr BonusRanges kArtilleryBonuses{{1, 5}, {1, 5}, {}};
constexpr BonusRanges kOtherGroundBonuses{{1, 5}, {1, 5}, {0, 1}};
constexpr BonusRanges kSubmarineBonuses{{}, {5, 15}, {0, 2}};
constexpr BonusRanges kShipBonuses{{}, {5, 15}, {0, 1}};
constexpr BonusRange kShipVisibilityBonus{0, 1};
constexpr int kBigShipArmour = 31;

bool FliesByItself(const Unit& p_unit)
{
    return p_unit.IsPlane() && !p_unit.IsDropable;
}

QLatin1StringView HeroTypeFor(const Unit& p_unit)
{
    if (FliesByItself(p_unit))
        return HeroType::kAir;
    // The IsOnBoat test gives a land unit at sea a ground hero even when IsBoat() holds for it.
    return p_unit.IsBoat() && !p_unit.IsOnBoat ? HeroType::kNaval : HeroType::kGround;
}

std::vector<QString> BuiltInNames(QLatin1StringView p_type, const QString& p_country)
{
    if (p_type == HeroType::kAir)
        return AirHeroes::PopulateAirHeroes(p_country);
    return p_type == HeroType::kNaval ? BoatHeroes::PopulateAirHeroes(p_country)
                                      : GroundHeroes::PopulateAirHeroes(p_country);
}

void AppendModdedNames(std::vector<QString>& o_names, QLatin1StringView p_type, const QString& p_country)
{
    const int year = CurrentMap().Date.Year();
    for (const auto& mod : MenuState::activeMods) {
        if (!mod->moddedHeroes)
            continue;
        for (const auto& hero : mod->moddedHeroes->heroes) {
            // Both years are included.
            const bool isInDate = hero->YearStartAvailability <= year && year <= hero->YearStopAvailability;
            if (isInDate && hero->Country == p_country && hero->Type == p_type)
                o_names.push_back(hero->Name);
        }
    }
}

std::vector<QString> FreeNames(QLatin1StringView p_type, const Player& p_side)
{
    std::vector<QString> names = BuiltInNames(p_type, p_side.Country);
    AppendModdedNames(names, p_type, p_side.Country);
    for (const auto& unit : p_side.ListOfUnits) {
        // std::erase removes each copy of the name, so one that is both built in and modded
        // disappears entirely. Duplicates that nobody holds stay in the list and are more likely
        // to be drawn.
        if (unit->Hero)
            std::erase(names, unit->Hero->Name);
    }
    return names;
}

const BonusRanges& RangesFor(const Unit& p_unit)
{
    if (p_unit.IsFilterBoat())
        return p_unit.IsSubmarine ? kSubmarineBonuses : kShipBonuses;
    // A flying unit that is neither bomber nor CAS falls through to the fighter ranges.
    if (FliesByItself(p_unit))
        return p_unit.IsFilterBomber() ? kBomberBonuses : p_unit.IsFilterCAS() ? kCASBonuses : kFighterBonuses;
    if (p_unit.IsFilterAntitank())
        return kAntitankBonuses;
    if (p_unit.IsFilterTank())
        return kTankBonuses;
    return p_unit.IsFilterArtillery() ? kArtilleryBonuses : kOtherGroundBonuses;
}

BonusRange AirRangeFor(const Unit& p_unit)
{
    if (p_unit.IsFilterBoat()) {
        // Stands before the submarine test, so a heavily armoured ship gets the high range
        // whatever its type.
        if (p_unit.IsCarrier || p_unit.Armour >= kBigShipArmour)
            return {5, 15};
        return p_unit.IsSubmarine ? BonusRange{0, 5} : BonusRange{3, 10};
    }
    if (FliesByItself(p_unit))
        return p_unit.IsFilterBomber() || p_unit.IsFilterCAS() ? BonusRange{0, 10} : BonusRange{1, 5};
    if (p_unit.IsAA())
        return {3, 10};
    // A ground unit without air damage of its own gets the empty range, so a hero cannot give it
    // any.
    return p_unit.BaseAirDamage >= 1 ? BonusRange{0, 5} : BonusRange{};
}

// The base copies keep the damage bonuses only until the unit is next refreshed from its kind.
void ApplyBonuses(Unit& p_unit, const Hero& p_hero)
{
    // The bonuses are plain additions with no mark that they were made, so a second call for the
    // same hero would count them twice.
    p_unit.SoftDamage += p_hero.SoftDamageBonus;
    p_unit.BaseSoftDamage += p_hero.SoftDamageBonus;
    p_unit.HardDamage += p_hero.HardDamageBonus;
    p_unit.BaseHardDamage += p_hero.HardDamageBonus;
    p_unit.AirDamage += p_hero.AirDamageBonus;
    p_unit.BaseAirDamage += p_hero.AirDamageBonus;
    p_unit.MaxMP += p_hero.MPBonus;
    p_unit.Visibility += p_hero.VisibilityBonus;
}

} // namespace

void Unit::AddHero()
{
    if (IsFilterBuilding() || !OwnerPlayer)
        return;
    const std::vector<QString> names = FreeNames(HeroTypeFor(*this), *OwnerPlayer);
    if (names.empty())
        return;

    // Reached only when a name is certain to be given, so a failed attempt does not reseed.
    Random::SeedFromClock();
    // Inside the class, Hero names the member; the leading colons reach the type.
    Hero = std::make_shared<::Hero>();
    // The size is a valid upper end because Range excludes it, and the empty list was turned away
    // above.
    Hero->Name = names[Random::Range(0, static_cast<int>(names.size()))];
    Hero->Country = OwnerPlayer->Country;
    GenerateHerostats();
    // Must follow GenerateHerostats, which fills in the bonuses added here.
    ApplyBonuses(*this, *Hero);
    AddToHistory(" : " + Hero->Name + LocalizationManager::Translate("history-got hero"));

    // The announcement is for the human player's units alone, while the change of look below is
    // signalled for any owner's unit on the board.
    if (IsOnBoard() && OwnerPlayer == TurnState::humanPlayer)
        emit ModelEvents::Get().HeroReceived(*this);
    Sync(true);
    if (IsOnBoard())
        emit ModelEvents::Get().UnitLookChanged(*this);
}

// Each branch draws in its own order, and a seed's game depends on it.
void Unit::GenerateHerostats()
{
    const BonusRanges& ranges = RangesFor(*this);
    // Ground units draw air damage before soft and hard damage, planes and ships after them, and
    // ships draw visibility first. That is why AirDamageBonus is set in two places.
    const bool isGround = !IsFilterBoat() && !FliesByItself(*this);
    if (IsFilterBoat())
        Hero->VisibilityBonus = static_cast<uint8_t>(kShipVisibilityBonus.Draw());
    if (isGround)
        Hero->AirDamageBonus = static_cast<int16_t>(AirRangeFor(*this).Draw());
    Hero->SoftDamageBonus = static_cast<int16_t>(ranges.soft.Draw());
    Hero->HardDamageBonus = static_cast<int16_t>(ranges.hard.Draw());
    if (!isGround)
        Hero->AirDamageBonus = static_cast<int16_t>(AirRangeFor(*this).Draw());
    Hero->MPBonus = static_cast<uint8_t>(ranges.movement.Draw());
}
