/*
 * Checks unit rules that depend on the tile under a unit or that are announced through
 * ModelEvents. The fixture itself answers the model's board queries, giving fielded units one
 * shared tile and reserve units none. The tests run turns, healing and capitulation, and watch the
 * levels, texts and removals that follow.
 */
#include "model/board_queries.h"
#include "sides_fixture.h"

// Every unit that is not in the reserve stands on one and the same hex.
class UnitOnBoard : public SidesTest, private BoardQueries {
    std::vector<Tile*> ListVictoryPointTiles() const override { return {}; }
    Tile* FindTileUnder(const Unit& p_unit) const override { return p_unit.IsReserve ? nullptr : &_hex; }

    // Mutable because the const query above hands out a pointer through which the tile can be
    // changed.
    mutable Tile _hex;
};

TEST_F(UnitOnBoard, AUnitThatStandsStillDigsInUpToItsCap)
{
    Unit& unit = NewUnit();
    const auto levelsOver = [&](int p_turns) {
        std::vector<int> levels;
        for (int turn = 1; turn <= p_turns; ++turn) {
            CurrentMap().turnCount = turn;
            unit.NextTurn();
            levels.push_back(unit.EntrenchmentLevel);
        }
        return levels;
    };
    // One movement point short of the maximum means the unit has moved, so the first turn gives
    // level 0; digging in starts with the second and stops at 3.
    unit.CurrMP = unit.MaxMP - 1;
    EXPECT_EQ(levelsOver(5), (std::vector{0, 1, 2, 3, 3}));
    Adopt(Policies::Dug_deep);
    EXPECT_EQ(levelsOver(6), (std::vector{3, 4, 4, 5, 5, 5}));

    us->ListActivePolicies.clear();
    TurnState::isRaining = true;
    unit.CurrMP = unit.MaxMP - 1;
    EXPECT_EQ(levelsOver(1), std::vector{3});
}

TEST_F(UnitOnBoard, TheExperienceLostByHealingShowsOnTheHealedUnit)
{
    Unit& unit = NewUnit();
    unit.CurrHP = 85;
    us->MoneyAmount = 100;
    QStringList shown;
    On(&ModelEvents::UnitXPChanged, [&](Unit& p_unit, const QString& p_text) {
        EXPECT_EQ(&p_unit, &unit);
        shown << p_text;
    });
    unit.ResupplyHP();
    unit.AddXP(3, false, true);
    EXPECT_EQ(shown, (QStringList{"-2", "+3"}));
}

TEST_F(UnitOnBoard, CapitulationClearsTheBoardTheReserveAndTheOrdinals)
{
    const int fielded = NewUnit().ID;
    NewUnit().IsReserve = true;
    std::vector<int> removed;
    On(&ModelEvents::UnitLeavesBoard, [&](Unit& p_unit) { removed.push_back(p_unit.ID); });
    us->DestroyAndResetAllUnits();
    // The reserve unit stood on no tile, so no departure is announced for it.
    EXPECT_EQ(removed, std::vector{fielded});
    EXPECT_TRUE(us->ListOfUnits.empty());
    EXPECT_EQ(NewUnit().CategoryID, 1);
}
