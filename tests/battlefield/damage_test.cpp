/*
 * Compares the damage a unit would deal with figures worked out beforehand, without fighting. The
 * first test runs a table of small changes to one pair of units, each computed as an attack and as
 * a retaliation and then undone. The second places friends and enemies around a fight and reads
 * the preview and its breakdown.
 */
#include "battlefield/combat/battle_preview.h"
#include "combat_fixture.h"

namespace {
using namespace UnitType;
namespace Class = UnitFilter;

// The members are references, so a table entry that takes a Duel by value still changes the real
// units and hexes on the board.
struct Duel {
    Unit& a;
    Unit& t;
    Tile& aHex;
    Tile& tHex;
};

// Call this before other changes: it overwrites CanAttackShips, so a plane that is to hit ships
// gets the flag afterwards, as the torpedo plane does.
void Make(Unit& o_unit, QLatin1StringView p_type, QLatin1StringView p_class)
{
    o_unit.Type = p_type;
    o_unit.FilterType = p_class;
    o_unit.CanAttackShips = p_class == Class::kBoat;
}

// The defence works as a percentage. On a hill of 25, a gun at half strength loses a quarter of
// its full 40, not of its halved 20: 20 - 10 leaves 10.
void Cover(Tile& o_tile, TileTypes p_type, int16_t p_defence)
{
    o_tile.enumType = p_type;
    o_tile.DamageModificator = p_defence;
}

class Damage : public CombatTest {
protected:
    // Retaliation does not swap the two: p_dealer is still the one that fires, now in answer to
    // p_target.
    static int Dealt(Unit& p_dealer, Unit& p_target, bool p_isRetaliation = false)
    {
        return p_dealer.GetPotentialDamage(*p_dealer.unitGO, *p_target.unitGO, p_isRetaliation, false);
    }
};

// Some figures traced: armour of 45 against an attack of 40 leaves -5, which a hero's 10 brings to
// 5 and not to 10. Cover of 1 percent is less than a point of 40 but still costs one, giving 39. A
// barrage on a unit already attacked twice this turn is halved from 40 to 20.
TEST_F(Damage, FollowsTheRules)
{
    struct Case {
        const char* name;
        int inAttack;
        int inRetaliation;
        // A plain function pointer: entries can capture nothing, so they reach the game through
        // the Duel and static state.
        void (*arrange)(Duel);
    };
    using enum TileTypes;
    // The dealer has 40 soft, 60 hard and 20 air attack.
    // clang-format off
    const Case cases[] = {
        {"plain", 40, 40, [](Duel) {}},
        {"half strength", 20, 20, [](Duel d) { d.a.CurrHP = 50; }},
        {"veteran", 44, 44, [](Duel d) { d.a.Lvl = 3; }},
        {"no ammunition", 0, 0, [](Duel d) { d.a.CurrAmmo = 0; }},
        {"armour leaves a debt", 5, 5, [](Duel d) { d.t.Armour = 45; d.a.Hero = std::make_shared<Hero>(); d.a.Hero->SoftDamageBonus = 10; }},
        {"infantry on a tank in town", 55, 55, [](Duel d) { Make(d.t, kTank, Class::kTank); d.t.Armour = 50; Cover(d.tHex, CITY, 30); }},
        {"tank on tank", 10, 10, [](Duel d) { Make(d.a, kTank, Class::kTank); Make(d.t, kTank, Class::kTank); d.t.Armour = 50; }},
        {"tank into a wood", 22, 40, [](Duel d) { Make(d.a, kTank, Class::kTank); Cover(d.tHex, FOREST, 30); }},
        {"tank in a wood", 40, 34, [](Duel d) { Make(d.a, kTank, Class::kTank); Cover(d.aHex, FOREST, 30); }},
        {"tank on anti-tank gun", 40, 20, [](Duel d) { Make(d.a, kTank, Class::kTank); Make(d.t, kArtillery, Class::kAntitank); }},
        {"tank on ice", 120, 120, [](Duel d) { Make(d.t, kTank, Class::kTank); d.tHex.isFrozen = true; }},
        {"cover takes at least 1", 39, 40, [](Duel d) { Cover(d.tHex, PLAIN, 1); }},
        {"cover against guns goes by their base", 10, 0, [](Duel d) { Make(d.a, kArtillery, Class::kArtillery); d.a.CurrHP = 50; Cover(d.tHex, HILL, 25); }},
        {"guns are not answered", 40, 0, [](Duel d) { Make(d.t, kArtillery, Class::kArtillery); }},
        {"third barrage", 20, 0, [](Duel d) { Make(d.a, kArtillery, Class::kArtillery); d.t.AttackedAmountThisTurn = 2; }},
        {"entrenched", 28, 40, [](Duel d) { d.t.EntrenchmentLevel = 2; }},
        {"flames into a trench", 54, 54, [](Duel d) { d.a.HasFlamethrower = true; d.t.EntrenchmentLevel = 2; Cover(d.tHex, TRENCH, 0); }},
        {"mountaineer goes by the other hex", 36, 50, [](Duel d) { d.a.IsMountaineer = true; Cover(d.aHex, HILL, 50); Cover(d.tHex, PLAIN, 10); }},
        {"landing", 34, 0, [](Duel d) { d.a.IsOnBoat = true; d.a.Type = kBoat; }},
        {"marines landing", 46, 0, [](Duel d) { d.a.IsOnBoat = true; d.a.Type = kBoat; d.a.Name = "Marines"; }},
        {"engineers clear obstacles", 100, 100, [](Duel d) { d.a.IsEngineers = d.t.IsArmourObstacle = true; }},
        {"mine", 0, 0, [](Duel d) { d.t.IsMine = true; }},
        {"atomic bomb", 300, 300, [](Duel d) { d.a.HasABomb = true; d.a.CurrHP = 1; Cover(d.tHex, CITY, 50); }},
        {"cruiser on land", 21, 21, [](Duel d) { Make(d.a, kBoat, Class::kBoat); d.a.Name = "Light cruiser"; }},
        {"ship on ship", 30, 30, [](Duel d) { Make(d.a, kBoat, Class::kBoat); Make(d.t, kBoat, Class::kBoat); d.t.Armour = 40; }},
        {"submerged", 0, 0, [](Duel d) { Make(d.a, kBoat, Class::kBoat); Make(d.t, kBoat, Class::kBoat); d.t.IsSubmarine = d.t.IsSubmerged = true; }},
        {"depth charges", 42, 42, [](Duel d) { Make(d.a, kBoat, Class::kBoat); Make(d.t, kBoat, Class::kBoat); d.a.IsDestroyer = d.t.IsSubmarine = d.t.IsSubmerged = true; }},
        {"torpedo plane doubles its base", 179, 0, [](Duel d) { Make(d.a, kPlane, Class::kCAS); Make(d.t, kBoat, Class::kBoat); d.a.CanAttackShips = d.a.HasTorpedo = true; Adopt(*d.a.OwnerPlayer, Policies::Air_supremacy); }},
        {"empty bomber still answers", 0, 20, [](Duel d) { Make(d.a, kPlane, Class::kBomber); Make(d.t, kPlane, Class::kFighter); d.a.CurrAmmo = 0; }},
        {"rain", 36, 36, [](Duel) { TurnState::isRaining = true; }},
        {"plane in rain", 0, 0, [](Duel d) { Make(d.a, kPlane, Class::kCAS); TurnState::isRaining = true; }},
        {"all-weather plane", 20, 20, [](Duel d) { Make(d.a, kPlane, Class::kCAS); TurnState::isRaining = true; Adopt(*d.a.OwnerPlayer, Policies::All_weather); }},
        {"target's policy", 32, 40, [](Duel d) { Adopt(*d.t.OwnerPlayer, Policies::Organized_defenses); }},
        {"policy by battle hex and strength", 26, 20, [](Duel d) { d.a.CurrHP = 50; Cover(d.tHex, CITY, 0); Adopt(*d.a.OwnerPlayer, Policies::Urban_tactics); }},
        {"high morale", 44, 44, [](Duel d) { PlayerSettings::GetInstance().IsMorale = true; d.a.Morale = 85; }},
        {"low morale", 38, 38, [](Duel d) { PlayerSettings::GetInstance().IsMorale = true; d.a.Morale = 21; }},
    };
    // clang-format on

    const Duel duel{AddUnit(*germany, 2, 2), AddUnit(*poland, 2, 3), At(2, 2), At(2, 3)};
    StartBattle();
    // The third barrage depends on this rule, so it is set before the copies are taken and comes
    // back with them.
    rules.DamageReductionRepeatedAttacks = true;
    // Set after the start, which could otherwise leave the target entrenched, and before the
    // copies, so each case begins from 40, 60 and 20.
    duel.a.SoftDamage = 40, duel.a.HardDamage = 60, duel.a.AirDamage = 20, duel.t.EntrenchmentLevel = 0;
    const auto before = std::tuple(duel.a, duel.t, duel.aHex, duel.tHex, rules);
    for (const Case& c : cases) {
        c.arrange(duel);
        EXPECT_EQ(Dealt(duel.a, duel.t), c.inAttack) << c.name;
        EXPECT_EQ(Dealt(duel.a, duel.t, true), c.inRetaliation) << c.name << ", retaliating";

        // This undoes units, hexes and rules. Policies belong to the players and the rain is
        // static, so without the next two lines they would spill into the following case.
        std::tie(duel.a, duel.t, duel.aHex, duel.tHex, rules) = before;
        germany->ListActivePolicies = poland->ListActivePolicies = {};
        TurnState::isRaining = false;
    }
}

TEST_F(Damage, NeighboursHelpAndHinderAndThePreviewListsThem)
{
    Unit& infantry = AddUnit(*germany, 2, 2);
    infantry.SoftDamage = infantry.BaseSoftDamage = 100;
    Unit& target = AddUnit(*poland, 2, 3);
    AddUnit(*poland, 1, 2);
    AddUnit(*germany, 2, 1, kArtillery, Class::kArtillery);
    AddTank(*germany, 3, 3);
    AddTank(*germany, 2, 4).IsRecon = true;
    // Both generals offer their percentage to infantry within 2 hexes. The one at (3, 1) is near
    // enough and adds 20 to the 100; the one at (7, 1) is too far away, so its 50 must not appear.
    for (const auto& [x, percent] : {std::pair(3, 20), {7, 50}}) {
        Unit& general = AddUnit(*germany, x, 1);
        general.IsCommander = true;
        general.CommanderTargets = Class::kInfantry;
        general.Range = 2;
        general.SoftDamage = general.BaseSoftDamage = int16_t(percent);
    }
    StartBattle();
    target.EntrenchmentLevel = 0;

    BattlePreview preview;
    On(&BoardEvents::BattlePreviewShown, [&](const BattlePreview& p_preview) { preview = p_preview; });
    // The click selects the infantry, which gives the hover over the target an attacker to
    // preview.
    Click(2, 2);
    Hover(2, 3);
    EXPECT_EQ(preview.attacker.damageDealt, "-123");
    EXPECT_EQ(preview.defender.damageDealt, "-14");
    EXPECT_TRUE(preview.attacker.breakdown.empty());

    QStringList values;
    for (const BreakdownLine& line : ListBreakdown(infantry))
        values << line.value;
    // 100 + 15 + 20 + 10 - 22 gives the 123 shown in the preview, so the parts and the total are
    // tested against each other.
    EXPECT_EQ(values.join(' ').toStdString(), "100 +15 +20 +10 -22");
}
} // namespace
