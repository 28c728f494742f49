#include "computer_turn_fixture.h"

namespace {
using namespace UnitType;
namespace F = UnitFilter;

// Germany's rear city at (3, 1) is threatened by whatever stands at (5, 1); its front city at (20, 1) is the nearer to
// Poland's at (27, 1). Each case has one unit ready in Germany's reserve.
struct DeploymentCase {
    const char* what;
    QLatin1StringView type;
    QLatin1StringView filter;
    int16_t hardAttack;
    bool isCommander;
    bool isDamaged;
    // What Poland has two hexes east of the rear city: ground or air, of which type, with which armour.
    QLatin1StringView threatType;
    QLatin1StringView threatFilter;
    int16_t threatArmour;
    // A German commander already in the field, near the front city.
    bool hasCommanderAtTheFront;
    int expectedColumn;
};

constexpr int kRear = 3;
constexpr int kFront = 20;

// The first pass goes to the city in danger, if the unit suits its hexes; what is left goes to the front.
const DeploymentCase kCases[] = {
    {"infantry defends the threatened city", kInfantry, F::kInfantry, 10, false, false, kInfantry, F::kInfantry, 0,
     false, kRear},
    {"a damaged unit waits for the front", kInfantry, F::kInfantry, 10, false, true, kInfantry, F::kInfantry, 0, false,
     kFront},
    {"flak stays away from a city that no plane threatens", kAA, F::kAA, 10, false, false, kInfantry, F::kInfantry, 0,
     false, kFront},
    {"flak covers the city that a plane threatens", kAA, F::kAA, 10, false, false, kPlane, F::kFighter, 0, false,
     kRear},
    {"a gun that cannot pierce the tank goes to the front", kArtillery, F::kAntitank, 5, false, false, kTank, F::kTank,
     10, false, kFront},
    {"a gun that pierces the tank meets it", kArtillery, F::kAntitank, 20, false, false, kTank, F::kTank, 10, false,
     kRear},
    {"a commander goes to the front", kInfantry, F::kInfantry, 10, true, false, kInfantry, F::kInfantry, 0, false,
     kFront},
    {"a commander keeps away from another, even to a threatened city", kInfantry, F::kInfantry, 10, true, false,
     kInfantry, F::kInfantry, 0, true, kRear},
};

class ComputerDeployment : public ComputerTurnFixture, public testing::WithParamInterface<DeploymentCase> {
protected:
    ComputerDeployment()
    {
        DrawMap({"..............................", "...C................C......C..", ".............................."})
            .Date = DateTime(1941, 6, 1);
        GiveVP(*germany, kRear, 1);
        GiveVP(*germany, kFront, 1);
        GiveVP(*poland, 27, 1);
        germany->MoneyAmount = 10000;
        rules.IsFogOfWar = false;
    }
};

TEST_P(ComputerDeployment, PlacesEachUnitWhereItSuits)
{
    const DeploymentCase& c = GetParam();
    Unit& unit = AddReserve(*germany, c.type, c.filter);
    unit.HardDamage = unit.BaseHardDamage = c.hardAttack;
    unit.IsCommander = c.isCommander;
    if (c.isCommander)
        unit.CommanderTargets = F::kInfantry;
    Unit& threat = AddUnit(*poland, kRear + 2, 1, c.threatType, c.threatFilter);
    threat.Armour = c.threatArmour;
    if (c.hasCommanderAtTheFront) {
        Unit& general = AddUnit(*germany, kFront + 2, 0);
        general.IsCommander = true;
        general.CommanderTargets = F::kInfantry;
    }
    OpenBattle();
    if (c.isDamaged)
        unit.CurrHP = unit.MaxHP / 2;

    TakeStock().DeployUnits();
    ASSERT_FALSE(unit.IsReserve || unit.IsDead) << c.what;
    ASSERT_TRUE(unit.unitGO) << c.what;
    EXPECT_LE(std::abs(unit.unitGO->tileGO->tile->PosX - c.expectedColumn), 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, ComputerDeployment, testing::ValuesIn(kCases));

} // namespace
