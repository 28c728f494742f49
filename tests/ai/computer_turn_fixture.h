#pragma once

#include "ai/ai.h"
#include "ai/goals/goal_search.h"
#include "battlefield/board_scene.h"
#include "content/official_content.h"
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

    // A kind that any German city can raise, in the database from now on.
    static Unit& AddKind(const QString& p_name, int p_cost)
    {
        Unit& kind = *OfficialUnits::GetInstance().ListOfficialUnits.emplace_back(std::make_shared<Unit>());
        kind.Name = p_name;
        kind.Country = Countries::kNaziGermany;
        kind.Type = UnitType::kInfantry;
        kind.FilterType = UnitFilter::kInfantry;
        kind.CustomCost = p_cost;
        kind.MaxHP = 100;
        kind.MaxMP = 4;
        kind.ProductionYear = 1939;
        kind.EndUseYear = 1950;
        return kind;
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

    // The victory points that a unit's search aims at, in place of those that the computer would list.
    AimPoints AimAt(std::initializer_list<Tile*> p_tiles, const GoalSearch& p_search)
    {
        aimedAt.clear();
        for (Tile* tile : p_tiles)
            aimedAt.insert(tile->tileGO);
        aimedAtFiled = NearestPoints(aimedAt, [](const TileGO&) { return true; });
        return AimPoints(aimedAt, aimedAtFiled, *p_search.here.tileGO, [](const Tile&) { return true; });
    }

    void FinishTurn() const
    {
        ASSERT_TRUE(Scheduler::RunUntil([this] { return Turns::currPlayer != germany; }, 60)) << "The turn is stuck";
    }

    OrderedSet<TileGO*> aimedAt;
    NearestPoints aimedAtFiled;
};
