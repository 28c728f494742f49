/*
 * Turns experience into levels, hit points and heroes, and keeps a unit's morale, kill counters
 * and dated history. AddXP is the main path: it adjusts the gain, clamps the total, derives the
 * level anew from that total, refits the maximum hit points and then considers a hero. A level
 * therefore follows from XP and falls when enough XP is taken away. Kill counts and history
 * entries end in Sync(), while AddMorale and SetCommissionDate leave that to their callers.
 */
#include "localisation/localization_manager.h"
#include "model/display_texts.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/shares.h"
#include "model/unit.h"
#include "model/unit/bands.h"

namespace {

// Total XP needed to hold each level, indexed by level minus one. The figures must rise, because
// LevelFor stops at the first one that is not reached.
constexpr int kXPForLevel[Unit::kMaxLevel] = {0, 15, 40, 75, 120};
constexpr int kHPPerLevel = 10;

// Each number is the lowest morale of its state, so 60 to 84 is GOOD. The last row starts at 0 so
// that low values find a state too.
constexpr Band<MoraleStates> kMoraleStates[] = {
    {85, MoraleStates::EXCELLENT}, {60, MoraleStates::GOOD}, {41, MoraleStates::NORMAL},
    {21, MoraleStates::BAD},       {0, MoraleStates::AWFUl},
};

uint8_t LevelFor(int p_xp)
{
    uint8_t level = 1;
    // Index level holds the threshold of the next level. With 40 XP the loop passes 15 and 40,
    // stops at 75 and yields level 3.
    while (level < Unit::kMaxLevel && p_xp >= kXPForLevel[level])
        ++level;
    return level;
}

int DifficultyBonus(const Unit& p_unit)
{
    if (!p_unit.OwnerPlayer || !p_unit.OwnerPlayer->IsComputer)
        return 0;
    switch (PlayerSettings::GetInstance().DifficultyLevel) {
    case Difficulty::kHard: return 1;
    case Difficulty::kHardcore: return 2;
    default: return 0;
    }
}

int AdjustedGain(const Unit& p_unit, int p_amount)
{
    const int gain =
        Saturate(int64_t{p_amount} + DifficultyBonus(p_unit) + p_unit.OwnerHasPolicy(Policies::Lessons_of_war));
    // Those that strike from afar learn at half the pace.
    return p_unit.IsFilterBoat() || p_unit.IsArtillery() ? std::max(1, gain / 2) : gain;
}

void FitHPToLevel(Unit& p_unit)
{
    // Must be read before MaxHP changes. A unit at full strength stays full at the new maximum,
    // while a damaged one keeps its hit points unless they exceed it. With a BaseMaxHP of 100,
    // level 3 gives 120.
    const bool wasAtFullStrength = p_unit.CurrHP == p_unit.MaxHP;
    p_unit.MaxHP = Saturate(int64_t{p_unit.BaseMaxHP} + int64_t{kHPPerLevel} * (p_unit.Lvl - 1));
    if (wasAtFullStrength || p_unit.CurrHP > p_unit.MaxHP)
        p_unit.CurrHP = p_unit.MaxHP;
}

bool DeservesHero(const Unit& p_unit)
{
    // The policy lowers the bar by one level.
    const int level = p_unit.OwnerHasPolicy(Policies::War_experience) ? Unit::kMaxLevel - 1 : Unit::kMaxLevel;
    return !p_unit.Hero && !p_unit.IsCommander && p_unit.Lvl >= level;
}

// Null for a victim that only the total counts.
uint16_t Unit::*KillCounterFor(const Unit& p_victim)
{
    // Comes first so that a unit lost aboard a ship counts as a boat, whatever its own class.
    if (p_victim.IsOnBoat || p_victim.IsBoat())
        return &Unit::BoatKill;
    if (p_victim.IsPlane() || p_victim.IsDropable) {
        if (p_victim.IsFilterFighter())
            return &Unit::FighterKill;
        if (p_victim.IsFilterCAS())
            return &Unit::CASKill;
        return p_victim.IsFilterBomber() || p_victim.IsDropable ? &Unit::HeavyBomberKill : nullptr;
    }
    // Tested before the gun classes, so a gun for which IsTank() holds counts as a tank.
    if (p_victim.IsTank())
        return &Unit::TankKill;
    if (p_victim.IsFilterAntitank())
        return &Unit::AntitankKill;
    if (p_victim.IsFilterArtillery())
        return &Unit::ArtilleryKill;
    if (p_victim.IsFilterInfantry() || p_victim.IsParatrooper)
        return &Unit::InfantryKill;
    return p_victim.IsAA() ? &Unit::AAKill : nullptr;
}

QString Dated(const QString& p_text)
{
    return StaticClass::GetLocalizedDate(CurrentMap().Date) + p_text;
}

} // namespace

int Unit::GetXPForLevel(int p_level)
{
    return kXPForLevel[std::clamp(p_level, 1, kMaxLevel) - 1];
}

int Unit::XPForLevel(int p_level)
{
    return kXPForLevel[std::clamp(p_level, 1, kMaxLevel) - 1];
}

void Unit::AddXP(int p_xpAmount, bool p_canAddHero, bool p_showXPUI)
{
    // Losses bypass AdjustedGain, so neither the bonuses nor the halving touch them.
    const int amount = p_xpAmount < 0 ? p_xpAmount : AdjustedGain(*this, p_xpAmount);
    const bool isShown = p_showXPUI && IsOnBoard();
    // Clamped because XP is a 16-bit field. The signal below reports the requested change, not the
    // part that survived the clamp.
    XP = static_cast<int16_t>(std::clamp<int64_t>(int64_t{XP} + amount, 0, INT16_MAX));
    if (isShown)
        emit ModelEvents::Get().UnitXPChanged(*this, (amount >= 1 ? "+" : "") + QString::number(amount));

    const uint8_t oldLevel = Lvl;
    Lvl = LevelFor(XP);
    if (isShown && Lvl > oldLevel)
        emit ModelEvents::Get().UnitLevelledUp(*this);
    // Needs the new Lvl, from which the maximum is computed.
    FitHPToLevel(*this);

    if (p_canAddHero && DeservesHero(*this))
        AddHero();
}

void Unit::AddMorale(int p_amount)
{
    int change = p_amount;
    int ceiling = kMaxMorale;
    // Political units gain double, lose half and may reach kMaxMorale: +10 becomes +20, -10
    // becomes -5, and -1 truncates to nothing. Others are capped by their share of hit points, so
    // at half strength the ceiling is half of kMaxMorale.
    if (IsPoliticalUnit)
        change = p_amount >= 1 ? p_amount * 2 : p_amount / 2;
    else
        ceiling = Truncate(GetHPPercent() * kMaxMorale);
    Morale = static_cast<uint8_t>(std::clamp(Morale + change, 0, ceiling));
}

MoraleStates Unit::GetMoraleState() const
{
    return ValueFor(kMoraleStates, Morale);
}

void Unit::AddToKillCount(const Unit& p_unitKilled)
{
    if (const auto counter = KillCounterFor(p_unitKilled))
        ++(this->*counter);
    ++TotalKill;
    Sync();
}

void Unit::AddToHistory(const QString& p_text)
{
    StuffThatHappened.push_back(Dated(p_text));
    Sync();
}

void Unit::SetCommissionDate()
{
    // The check keeps a later call from adding the commissioning line to a history that has
    // already begun.
    if (StuffThatHappened.IsNull())
        StuffThatHappened.push_back(Dated(" : " + Name + LocalizationManager::Translate("history-commissioned")));
}
