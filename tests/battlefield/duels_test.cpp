/*
 * Pits unit kinds from the official database against each other and checks the damage that each
 * side could deal, without a battle being played. The fixture keeps two units on neighbouring
 * hexes and refills both from the database for each pair, so a duel needs only two names. The
 * tests then bound the two figures: near equality for a kind against itself, a clear margin for a
 * kind against its prey.
 */
#include "battlefield/unit_go.h"
#include "content/official_content.h"
#include "content/unit_instancing.h"
#include "model/player_settings.h"
#include "support/model_test.h"

// The balance of the real unit database: fresh units, on open ground.

namespace {
class Duels : public ModelTest {
protected:
    Duels()
    {
        StaticClass::InstallBaseContent();
        NewMap(4, 4);
        PlayerSettings::GetInstance().IsMorale = false;
        _attacker.unit = std::make_shared<Unit>();
        _defender.unit = std::make_shared<Unit>();
        _attackerHex.tile = &At(2, 2);
        _defenderHex.tile = &At(2, 3);
        _attacker.tileGO = &_attackerHex;
        _defender.tileGO = &_defenderHex;
    }

    static const Unit& Kind(const QString& p_name)
    {
        for (const auto& kind : OfficialUnits::GetInstance().ListOfficialUnits) {
            if (kind->Name == p_name)
                return *kind;
        }
        // The result is a reference, so there is no null to return: a misspelt name ends the test
        // instead of comparing blank units.
        throw std::invalid_argument("No unit is called " + p_name.toStdString());
    }

    // The HP that the attacker takes from the defender, and those that it loses.
    std::pair<int, int> Trade(const Unit& p_attacker, const Unit& p_defender)
    {
        FillUnitFromKind(*_attacker.unit, p_attacker);
        FillUnitFromKind(*_defender.unit, p_defender);
        return {_attacker.unit->GetPotentialDamage(_attacker, _defender, false, false),
                _defender.unit->GetPotentialDamage(_defender, _attacker, true, false)};
    }

private:
    TileGO _attackerHex, _defenderHex;
    UnitGO _attacker, _defender;
};

TEST_F(Duels, EqualsTradeAboutAFifthOfTheirStrength)
{
    for (const char* name :
         {"Infantry", "Infantry 43", "Cavalry", "Panzer IIIE", "Panzer IVH", "Tiger I", "T-34", "M4 Sherman", "Bf 109E",
          "Spitfire IX", "Fletcher destroyer", "Hipper heavy cruiser", "Nelson battleship"}) {
        const auto [dealt, taken] = Trade(Kind(name), Kind(name));
        // The band of 15 to 25 lies around a fifth of 100, and the answer must match the blow
        // exactly.
        EXPECT_TRUE(dealt >= 15 && dealt <= 25 && taken == dealt) << name << ": " << dealt << " for " << taken;
    }
}

TEST_F(Duels, TheRightToolWinsClearly)
{
    const std::pair<const char*, const char*> duels[] = {
        {"Panther G", "Panzer IIIE"}, {"T-34-85", "Panzer 38t"},       {"37 mm Pak 36", "Panzer II"},
        {"75 mm Pak 40", "T-34"},     {"88 mm Pak 43", "Tiger I"},     {"Panzer IVH", "Infantry"},
        {"Bf 109E", "He 111"},        {"Spitfire IX", "Ju 87D Stuka"}, {"Nelson battleship", "Hipper heavy cruiser"},
    };
    for (const auto& [winner, loser] : duels) {
        const auto [dealt, taken] = Trade(Kind(winner), Kind(loser));
        // The margin is one and a half to one, kept in whole numbers: 18 for 12 passes (36 against
        // 36), 18 for 13 fails (36 against 39). The floor of 15 rejects a win in which both sides
        // do little harm.
        EXPECT_TRUE(dealt >= 15 && 2 * dealt >= 3 * taken)
            << winner << " on " << loser << ": " << dealt << " for " << taken;
    }
}
} // namespace
