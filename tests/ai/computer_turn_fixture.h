#pragma once

#include "ai/ai.h"
#include "battlefield/board_scene.h"
#include "engine/scenes.h"
#include "support/battle_test.h"

// The computer plays Germany, with a city at the west end of a plain; the human has Poland's at the east end.
class ComputerTurnFixture : public BattleTest {
protected:
    ComputerTurnFixture()
    {
        germany->IsComputer = true;
        rules.ISHistoricalFocus = rules.Manpower = rules.Upkeep = rules.TechTree = rules.ProductionTakesTime = false;
        DrawMap({"....................", ".C.......C.C......C.", "...................."}).Date = DateTime(1941, 6, 1);
        GiveVP(*germany, 1, 1);
        GiveVP(*poland, 18, 1);
    }

    void BuildScene() override
    {
        CreateBoardScene();
        Scenes::Create<AI>();
    }

    // As at the start of a turn, but nothing is played.
    static AI& TakeStock()
    {
        if (!AI::instance)
            throw std::logic_error("The battle is not open");
        AI& ai = *AI::instance;
        MapGO::RefreshAlliancesAndWarsForCurrentPlayers();
        ai.LoadContext();
        ai.CountOurUnits();
        ai.CountEnemyUnits();
        ai.CalculateIncomeForAllPlayers();
        ai.GetListOfEnemyVPs();
        ai.CheckWinningWar();
        return ai;
    }

    void FinishTurn() const
    {
        ASSERT_TRUE(Scheduler::RunUntil([this] { return Turns::currPlayer != germany; }, 60)) << "The turn is stuck";
    }
};
