/*
 * Plays out fights on the board and checks what both sides have left: hit points, ammunition,
 * action points and places. A typical test adds units, calls Start, gives an order through Fight
 * or Order and then reads the units and hexes themselves. Several tests go on from the state that
 * an earlier fight or step left, so their steps cannot be reordered. The last fixture adds a
 * camera to test the floating figures.
 */
#include "combat_fixture.h"

#include "battlefield/board_scene.h"
#include "battlefield/camera/camera_go.h"
#include "engine/scenes.h"

namespace {
class Combat : public CombatTest {
protected:
    // Current and base values are set together, as some damage rules work from the base. The same
    // unit is returned, so the call can wrap AddUnit; its air attack stays as it was.
    static Unit& Armed(Unit& p_unit, int16_t p_attack)
    {
        p_unit.SoftDamage = p_unit.BaseSoftDamage = p_unit.HardDamage = p_unit.BaseHardDamage = p_attack;
        p_unit.NoEntrenchmentTurn1 = true;
        return p_unit;
    }

    static Unit& AddGun(Player& p_owner, int p_x, int p_y)
    {
        Unit& gun = AddUnit(p_owner, p_x, p_y, UnitType::kArtillery, UnitFilter::kArtillery);
        gun.Range = 2;
        return gun;
    }

    // Entrenchment is cleared after the battle has started, since it would lower the 20 points an
    // attack is expected to take. Only Polish units added before this call are covered; a German
    // target would need the same treatment.
    void Start()
    {
        StartBattle();
        for (const auto& unit : poland->ListOfUnits)
            unit->EntrenchmentLevel = 0;
    }

    // Returns a copy, so a later call leaves an earlier result alone. The callers compare it with
    // ==, so the order of the hexes counts.
    static std::vector<TileGO*> TargetsOf(Unit& p_unit)
    {
        p_unit.unitGO->ShowPotentialTargets();
        return MapGO::listOfTargetedUnit;
    }

    // Runs after each test here and in CombatOnScreen, so a fight that leaves the board
    // inconsistent fails even if its own checks pass.
    void TearDown() override { ExpectSoundGame(); }
};

TEST_F(Combat, BothSidesFireAtOnceAndSupportLandsAfterwards)
{
    Unit& attacker = AddUnit(*germany, 2, 2);
    Unit& defender = AddUnit(*poland, 2, 3);
    Unit& gun = AddGun(*poland, 2, 4);
    // This gun is two hexes from the defender but three from the attacker, beyond its range of 2,
    // so it must stay silent.
    AddGun(*poland, 2, 5);
    Start();
    const int gunPoints = gun.ActionPoints;

    Order(attacker, defender);
    EXPECT_EQ(defender.CurrHP, 80);
    EXPECT_EQ(attacker.CurrHP, 80);
    Settle();
    EXPECT_EQ(attacker.CurrHP, 60) << "only the adjacent gun supports";
    EXPECT_LT(attacker.CurrAmmo, 9) << "and suppresses";
    EXPECT_TRUE(attacker.HasAttacked);
    EXPECT_FALSE(defender.HasAttacked || gun.HasAttacked);
    EXPECT_EQ(gun.ActionPoints, gunPoints);
    EXPECT_EQ(gun.CurrAmmo, 9);

    Fight(attacker, defender);
    EXPECT_EQ(defender.CurrHP, 80) << "one attack a turn";
}

TEST_F(Combat, TheDeadStillAnswerAndMayTakeTheirKillerWithThem)
{
    // Shared pointers keep both units alive after the fight has removed them from play, because
    // their flags are read afterwards.
    const auto attacker = Armed(AddUnit(*germany, 2, 2), 1000).shared_from_this();
    const auto defender = Armed(AddUnit(*poland, 2, 3), 100).shared_from_this();
    Unit& gun = AddGun(*poland, 2, 4);
    Start();
    Fight(*attacker, *defender);

    EXPECT_TRUE(attacker->IsDead && defender->IsDead);
    EXPECT_EQ(gun.CurrAmmo, 10);
    EXPECT_FALSE(MapGO::selectedUnitGO);
    for (const Player* side : {germany, poland}) {
        EXPECT_EQ(side->TotalUnitsLost, 1);
        EXPECT_EQ(side->TotalUnitsDestroyed, 1);
    }
}

TEST_F(Combat, AShakenDefenderFallsBackAndTheTankOverruns)
{
    Unit& tank = Armed(AddTank(*germany, 2, 2), 30);
    Unit& defender = AddUnit(*poland, 2, 3);
    Start();
    std::function<void()> confirm;
    On(&BoardEvents::ConfirmationRequested, [&](const QString&, const auto& p_onYes) { confirm = p_onYes; });

    Fight(tank, defender);
    EXPECT_EQ(At(2, 4).GroundUnit.get(), &defender);
    EXPECT_EQ(tank.CurrHP, 90) << "it fires first, although nobody has hovered over it";
    ASSERT_TRUE(confirm);
    // Emptying confirm before the stored call runs means that a second question would fill it
    // again, which the last check rules out.
    std::exchange(confirm, {})();
    Settle();
    EXPECT_EQ(At(2, 3).GroundUnit.get(), &tank);

    defender.CurrHP = 1;
    Fight(tank, defender);
    EXPECT_TRUE(poland->ListOfUnits.empty()) << "the overrun gave back the attack";
    EXPECT_FALSE(confirm) << "but only once";
}

TEST_F(Combat, WhatMakesADefenderHold)
{
    Unit& tank = Armed(AddTank(*germany, 2, 2), 30);
    Unit& defender = AddUnit(*poland, 2, 3);
    Unit& neighbour = AddUnit(*poland, 2, 4);
    Start();
    const std::pair<const char*, std::function<void()>> reasons[] = {
        {"a lighter blow", [&] { tank.SoftDamage = 29; }},
        {"experience", [&] { defender.Lvl = 2; }},
        {"an order to stand", [&] { Adopt(*poland, Policies::No_step_back); }},
        {"a blocking detachment", [&] { neighbour.Name = "NKVD regiment"; }},
        {"high morale", [&] { rules.IsMorale = true, defender.Morale = 75; }},
    };
    // The tuple holds copies, and assigning them back through std::tie changes the objects the
    // board already points to. That also gives the tank its attack back for the next reason.
    // Policies belong to the player, so they are cleared separately.
    const auto before = std::tuple(tank, defender, neighbour, rules);
    for (const auto& [name, arrange] : reasons) {
        arrange();
        Fight(tank, defender);
        EXPECT_LT(defender.CurrHP, 100) << name;
        // Hexes are not part of the copied state, so a defender that did move could not be put
        // back; the assertion ends the test in that case.
        ASSERT_EQ(At(2, 3).GroundUnit.get(), &defender) << name;
        std::tie(tank, defender, neighbour, rules) = before;
        poland->ListActivePolicies.clear();
    }
}

TEST_F(Combat, ATrappedTankSurrendersUnlessAFriendIsAtItsBack)
{
    // Counted from the bottom row, the strip of land runs from (2, 2) to (2, 4). The tank stands
    // in its middle, with the attacker on one side and its friend on the other.
    DrawMap({"~~~~~", "~~.~~", "~~.~~", "~~.~~", "~~~~~", "..~.."});
    Unit& attacker = Armed(AddUnit(*germany, 2, 2), 50);
    const auto tank = Armed(AddTank(*poland, 2, 3), 1).shared_from_this();
    tank->Country = poland->Country;
    Unit& friendAtItsBack = AddUnit(*poland, 2, 4);
    Start();

    Fight(attacker, *tank);
    EXPECT_EQ(tank->NumberOfTimesTheUnitMoved, Unit::kRetreatedMark);

    friendAtItsBack.unitGO->KillUnit(true, true);
    // With the friend gone and the last hex of the strip turned into sea, the tank has no way back
    // and has to surrender.
    At(2, 4).enumType = TileTypes::SEA;
    attacker.NextTurn();
    tank->CurrHP = 100;
    Fight(attacker, *tank);
    EXPECT_TRUE(poland->ListOfUnits.empty());
    EXPECT_EQ(germany->FindUnit(tank->ID), tank);
    EXPECT_TRUE(tank->IsReserve && !tank->IsDead);
    EXPECT_EQ(tank->CurrHP, 30);
}

TEST_F(Combat, FlakAndFightersAnswerAnAirRaid)
{
    Unit& raider = AddPlane(*germany, 2, 3, UnitFilter::kCAS);
    Unit& target = AddUnit(*poland, 2, 3);
    Unit& flak = AddUnit(*poland, 2, 4, UnitType::kAA, UnitFilter::kAA);
    flak.AirDamage = flak.BaseAirDamage = 30;
    AddPlane(*poland, 2, 4, UnitFilter::kFighter);
    Start();
    Fight(raider, target);
    // 100 less 30 from the flak and 20 from the fighter.
    EXPECT_EQ(raider.CurrHP, 50);

    raider.NextTurn();
    TurnState::isRaining = true;
    // Without this policy the plane itself could do no damage in the rain. The flak's 9 rounds
    // mean that it fired in the first raid alone.
    Adopt(*germany, Policies::All_weather);
    Fight(raider, target);
    EXPECT_EQ(flak.CurrAmmo, 9) << "guns cannot see through the rain";
}

TEST_F(Combat, AnAtomicBlastClearsTheNeighbouringHexesOfFriendFoeAndMines)
{
    Unit& bomber = AddPlane(*germany, 2, 3, UnitFilter::kBomber);
    Unit& target = AddUnit(*poland, 2, 3);
    AddUnit(*poland, 2, 4, UnitType::kInfantry, UnitFilter::kBuilding).IsMine = true;
    AddUnit(*germany, 2, 2);
    AddUnit(*poland, 2, 5);
    Start();
    bomber.HasABomb = true;
    Fight(bomber, target);

    EXPECT_FALSE(At(2, 2).GroundUnit || At(2, 3).GroundUnit || At(2, 4).GroundUnit);
    EXPECT_TRUE(At(2, 5).GroundUnit);
    EXPECT_EQ(bomber.CurrAmmo, 0);
}

TEST_F(Combat, ABomberHitsATownAndItsGarrisonInOneAction)
{
    DrawMap({"C...C", ".....", "..C..", "....."});
    Tile& town = GiveVP(*poland, 2, 1);
    town.MoneyProductionPerTurn = 10;
    Unit& bomber = AddPlane(*germany, 2, 1, UnitFilter::kBomber);
    Unit& garrison = AddUnit(*poland, 2, 1);
    rules.OneMoreTilePlanes = false;
    Start();
    Fight(bomber, garrison);

    EXPECT_EQ(town.Name, "City destroyed");
    EXPECT_EQ(town.NumberOfTurnsAtLowProd, 5);
    EXPECT_EQ(garrison.CurrHP, 80);
    EXPECT_EQ(bomber.ActionPoints, 1);
    EXPECT_EQ(bomber.CurrAmmo, 9);
}

TEST_F(Combat, AMissileIsLostOnce)
{
    DrawMap({"C...C", ".....", "..C..", "....."});
    GiveVP(*poland, 2, 1);
    Unit& missile = AddPlane(*germany, 2, 1, UnitFilter::kBomber);
    missile.IsMissile = true;
    missile.Name = "V2";
    Unit& garrison = AddUnit(*poland, 2, 1);
    Start();
    Fight(missile, garrison);

    EXPECT_EQ(germany->TotalUnitsLost, 1);
    EXPECT_TRUE(garrison.CurrHP >= 50 && garrison.CurrHP <= 90) << garrison.CurrHP;
}

TEST_F(Combat, WhoMayFireAtWhom)
{
    DrawMap({"~~....", "~~....", "~~....", "~~....", "~~...."});
    Unit& flak = AddUnit(*germany, 4, 2, UnitType::kAA, UnitFilter::kAA);
    flak.Range = 2;
    AddUnit(*poland, 4, 3);
    AddUnit(*poland, 4, 0);
    AddPlane(*poland, 4, 4, UnitFilter::kCAS);
    Unit& ours = AddUnit(*germany, 0, 2, UnitType::kBoat, UnitFilter::kBoat);
    Unit& theirs = AddUnit(*poland, 0, 3, UnitType::kBoat, UnitFilter::kBoat);
    ours.CanAttackShips = theirs.IsSubmarine = true;
    Start();
    using Hexes = std::vector<TileGO*>;

    // Flak with range 2 reaches a plane two hexes away at (4, 4), but a ground unit only next to
    // it: (4, 0) is just as far and is not listed.
    EXPECT_EQ(TargetsOf(flak), (Hexes{&Hex(4, 3), &Hex(4, 4)}));
    TurnState::isRaining = true;
    EXPECT_EQ(TargetsOf(flak), Hexes{&Hex(4, 3)});
    At(4, 3).isVisible = false;
    EXPECT_EQ(TargetsOf(flak), Hexes{});

    theirs.IsSubmerged = true;
    EXPECT_EQ(TargetsOf(ours), Hexes{});
    // Each change adds to the ones before: a destroyer may hit the submerged boat, being a
    // submarine as well takes that away, and the date of 1950 gives it back.
    ours.IsDestroyer = true;
    EXPECT_EQ(TargetsOf(ours), Hexes{&Hex(0, 3)});
    ours.IsSubmarine = true;
    EXPECT_EQ(TargetsOf(ours), Hexes{});
    CurrentMap().Date = DateTime(1950, 1, 1);
    EXPECT_EQ(TargetsOf(ours), Hexes{&Hex(0, 3)});
}

TEST_F(Combat, ACrippledSubmarineCannotDive)
{
    DrawMap({"~~.", "~~."});
    Unit& boat = AddUnit(*germany, 0, 0, UnitType::kBoat, UnitFilter::kBoat);
    boat.IsSubmarine = true;
    Start();
    // The order matters: 15 points are too few to dive and 16 are enough, so the last case starts
    // submerged and the call brings the boat up even with 1 point.
    for (const auto& [hp, submerged] : {std::pair(15, false), {16, true}, {1, false}}) {
        boat.CurrHP = hp;
        boat.unitGO->DiveUndiveSubmarine(true);
        EXPECT_EQ(boat.IsSubmerged, submerged) << hp;
    }
}

class CombatOnScreen : public Combat {
protected:
    void BuildScene() override
    {
        Combat::BuildScene();
        Scenes::Create<CameraGO>();
    }
};

// Only the figures are left out: the fight itself is the same at every zoom. The fuel lost is told all the same.
TEST_F(CombatOnScreen, DamageAndAmmunitionFiguresShowOnlyCloseUpAndInView)
{
    struct Case {
        const char* what;
        int x;
        float size;
        Vec2 look;
        bool isShown;
    };
    // The third camera is closer than the first, 5 against 20, so only its distance from the fight
    // can hide the figures. Each case has its own pair of units, as a unit attacks once a turn.
    const Case cases[] = {
        {"close up", 0, 20, {}, true}, {"zoomed out", 2, 80, {}, false}, {"out of view", 4, 5, {500, 500}, false}};
    for (const Case& c : cases) {
        AddGun(*germany, c.x, 2);
        AddUnit(*poland, c.x, 3);
    }
    Start();
    std::map<FloatingText, int> figures;
    On(&BoardEvents::TextFloats, [&figures](FloatingText p_kind) { ++figures[p_kind]; });
    for (const Case& c : cases) {
        CameraGO& camera = *CameraGO::instance;
        camera.SetSize(c.size);
        camera.SetPosition(Hex(c.x, 3).position + c.look);
        figures.clear();
        Unit& defender = *Hex(c.x, 3).groundUnitGO->unit;
        Fight(*Hex(c.x, 2).groundUnitGO->unit, defender);
        EXPECT_EQ(defender.CurrHP, 80) << c.what;
        EXPECT_LT(defender.CurrAmmo, defender.MaxAmmo) << c.what << ": the gun suppresses";
        EXPECT_EQ(figures[FloatingText::Damage] > 0, c.isShown) << c.what;
        EXPECT_EQ(figures[FloatingText::AmmoLoss], c.isShown ? 1 : 0) << c.what;
        EXPECT_EQ(figures[FloatingText::FuelLoss], 1) << c.what;
    }
}
} // namespace
