/*
 * Copies the game rules between the player's settings and a GameSettings snapshot. Two tables pair
 * each snapshot member with its setting, and ForEachRule walks both, so capturing and applying
 * cover the same rules. Backup must come before LoadBackup; a locked game takes its own snapshot
 * through GenerateGameSettings.
 */
#include "model/game_settings.h"

#include "model/game_data.h"
#include "model/player_settings.h"

namespace {
// Both members share the type T, so a bool rule cannot be paired with a number by mistake.
template <class T> struct Rule {
    T GameSettings::*snapshot;
    T PlayerSettings::*setting;
};

constexpr Rule<bool> kRuleSwitches[] = {
    {&GameSettings::historicalFocusON, &PlayerSettings::ISHistoricalFocus},
    {&GameSettings::fogOfWarON, &PlayerSettings::IsFogOfWar},
    {&GameSettings::researchON, &PlayerSettings::TechTree},
    {&GameSettings::manpowerON, &PlayerSettings::Manpower},
    {&GameSettings::policiesON, &PlayerSettings::Policies},
    {&GameSettings::weatherON, &PlayerSettings::IsWeather},
    {&GameSettings::partisansON, &PlayerSettings::Partisans},
    {&GameSettings::realisticPlanesON, &PlayerSettings::RealisticPlanes},
    {&GameSettings::overrunON, &PlayerSettings::Overrun},
    {&GameSettings::moraleON, &PlayerSettings::IsMorale},
    {&GameSettings::productionTakesTimeON, &PlayerSettings::ProductionTakesTime},
    {&GameSettings::infiniteAmmoAndFuelON, &PlayerSettings::IsInfiniteAmmoAndFuel},
    {&GameSettings::complexSuppliesON, &PlayerSettings::ComplexSupplies},
    {&GameSettings::planeMoveAfterAttackON, &PlayerSettings::OneMoreTilePlanes},
    {&GameSettings::upkeepON, &PlayerSettings::Upkeep},
    {&GameSettings::zoneOfControlON, &PlayerSettings::ZoneOfControl},
    {&GameSettings::damageReductionRepeatedAttacks, &PlayerSettings::DamageReductionRepeatedAttacks},
    {&GameSettings::finiteManpower, &PlayerSettings::FiniteManpower},
    {&GameSettings::prototypesDisabled, &PlayerSettings::PrototypesDisabled},
    {&GameSettings::noAAsupportDuringAirFight, &PlayerSettings::NoAAsupportDuringAirFight},
    {&GameSettings::stricterFogOfWar, &PlayerSettings::StricterFogOfWar},
};

constexpr Rule<int32_t> kRuleValues[] = {
    {&GameSettings::difficultyValue, &PlayerSettings::DifficultyLevel},
    {&GameSettings::winterDamageValue, &PlayerSettings::WinterDamageValue},
    {&GameSettings::randomDamageValue, &PlayerSettings::RandomDamageModifier},
};

// The visitor must accept both Rule<bool> and Rule<int32_t>, hence the generic lambdas below.
void ForEachRule(auto p_visit)
{
    for (const auto& rule : kRuleSwitches)
        p_visit(rule);
    for (const auto& rule : kRuleValues)
        p_visit(rule);
}
} // namespace

void PlayerSettings::ApplyGameSettings(const GameSettings& p_rules)
{
    GetInstance().SetRules(p_rules);
}

void PlayerSettings::SetRules(const GameSettings& p_rules)
{
    // The dot binds tighter than the member-pointer operators, so p_rule.setting is read first and
    // then applied to this object.
    ForEachRule([&](const auto& p_rule) { this->*p_rule.setting = p_rules.*p_rule.snapshot; });
}

void PlayerSettings::CaptureGameSettings(GameSettings& o_rules)
{
    ForEachRule([&](const auto& p_rule) { o_rules.*p_rule.snapshot = GetInstance().*p_rule.setting; });
}

void GameSettings::Backup()
{
    // From one battle straight into the next, the settings may still hold the rules of a locked game.
    if (isBackup)
        return;
    // While this flag is set, a second Backup returns early and the first capture survives.
    isBackup = true;
    PlayerSettings::CaptureGameSettings(*this);
}

void GameSettings::LoadBackup()
{
    // Clearing the flag lets the next Backup capture again. The flag is not tested, so the members
    // must already hold captured rules.
    isBackup = false;
    PlayerSettings::ApplyGameSettings(*this);
}

void GameData::GenerateGameSettings(bool p_lockSaveFile)
{
    // This replaces the whole snapshot: members not named here, isBackup included, return to their
    // defaults. Without a lock they stay that way.
    gameSettings = {.saveLocked = p_lockSaveFile};
    if (p_lockSaveFile)
        PlayerSettings::CaptureGameSettings(gameSettings);
}
