/*
 * Fills the history panel from a single unit when BoardEvents asks for it. Open copies the
 * experience, kills, log and hero into the panel's properties, so what it shows is the state at
 * that moment and does not follow later changes. The helpers above it build the rows of kills and
 * bonuses and look for the hero's portrait.
 */
#include "ui/battle/cards/unit_history.h"

#include "battlefield/board_events.h"
#include "battlefield/unit_go.h"
#include "engine/built_in.h"
#include "model/hero.h"
#include "model/media_lookup.h"
#include "model/player.h"
#include "ui/battle/ui_manager.h"
#include "ui/panels/unit_classes.h"

namespace {
// The order here is the order of the rows. Each filter name leads both to the icon and, through
// UnitClassIndex, to the class name, so it must be one that kUnitClasses knows.
constexpr std::pair<QLatin1StringView, uint16_t Unit::*> kKillCounts[] = {
    {UnitFilter::kInfantry, &Unit::InfantryKill},
    {UnitFilter::kTank, &Unit::TankKill},
    {UnitFilter::kAA, &Unit::AAKill},
    {UnitFilter::kArtillery, &Unit::ArtilleryKill},
    {UnitFilter::kAntitank, &Unit::AntitankKill},
    {UnitFilter::kFighter, &Unit::FighterKill},
    {UnitFilter::kCAS, &Unit::CASKill},
    {UnitFilter::kBomber, &Unit::HeavyBomberKill},
    {UnitFilter::kBoat, &Unit::BoatKill},
};

// Classes without kills keep their row, but with the figure's mark set.
std::vector<CardFigure> KillsOf(const Unit& p_unit)
{
    std::vector<CardFigure> kills;
    for (const auto& [filter, count] : kKillCounts) {
        kills.push_back({"Filter types/" + filter, kUnitClasses[UnitClassIndex(filter)].nameKey,
                         QString::number(p_unit.*count), p_unit.*count == 0});
    }
    return kills;
}

// Bonuses of zero or less get no row; a bonus of 2 reads "+2".
std::vector<CardFigure> BonusesOf(const Hero& p_hero)
{
    std::vector<CardFigure> bonuses;
    const auto add = [&](const char* p_icon, const char* p_key, int p_bonus) {
        if (p_bonus > 0)
            bonuses.push_back({p_icon, p_key, '+' + QString::number(p_bonus), false});
    };
    add("soft-attack", "txt-soft attack", p_hero.SoftDamageBonus);
    add("hard-attack", "txt-hard attack", p_hero.HardDamageBonus);
    add("air-attack", "txt-air attack", p_hero.AirDamageBonus);
    add("movement", "txt-movement points", p_hero.MPBonus);
    add("eye", "txt-visibility", p_hero.VisibilityBonus);
    return bonuses;
}

// Needs a unit with a hero. The search goes from the hero's own picture to a modded one and then
// to two general ones. If none is found the path is empty and a warning is logged.
QString HeroPortrait(const Unit& p_unit)
{
    const QString arm = p_unit.IsPlane() ? "Air" : p_unit.IsFilterBoat() ? "Boat" : "Ground";
    // A copy, because the owner's country replaces the hero's for the lookup and the model must
    // stay untouched.
    Hero hero = *p_unit.Hero;
    if (p_unit.OwnerPlayer)
        hero.Country = p_unit.OwnerPlayer->Country;

    if (const QString own = "Heroes/" + hero.Country + '/' + arm + '/' + hero.Name; BuiltIn::HasPicture(own))
        return own;
    if (const QString modded = StaticClass::GetModdedHeroSprite(hero); !modded.isEmpty())
        return modded;
    for (const QString& picture :
         {StaticClass::GetHeroIconSprite(p_unit), QString("Heroes/Generic/%1/%1 generic").arg(arm)}) {
        if (BuiltIn::HasPicture(picture))
            return picture;
    }
    qWarning("MISSING HERO IMAGE");
    return {};
}
} // namespace

void UnitStatsPanelUI::OnCreate()
{
    UIManager::Register(BattlePanel::History, this);
    connect(&BoardEvents::Get(), &BoardEvents::UnitHistoryRequested, this, &UnitStatsPanelUI::Open);
}

void UnitStatsPanelUI::Open(UnitGO& p_unitGO)
{
    const Unit& unit = *p_unitGO.unit;
    face = FaceOf(unit);
    kind = unit.Name;
    experience = unit.XP;
    level = unit.Lvl;
    kills = KillsOf(unit);
    log = QStringList(unit.StuffThatHappened.begin(), unit.StuffThatHappened.end());

    // The hero's fields are written even without a hero, so nothing remains of the unit shown
    // before.
    hasHero = unit.Hero != nullptr;
    heroName = unit.Hero ? unit.Hero->Name : QString();
    heroPicture = unit.Hero ? HeroPortrait(unit) : QString();
    heroBonuses = unit.Hero ? BonusesOf(*unit.Hero) : std::vector<CardFigure>();
    SetShown(true);
}

void UnitStatsPanelUI::ManageStatsPanel()
{
    PlayClick();
    SetShown(!IsShown());
    // Closing this panel must not release the board while the hand-over panel is still open.
    InterfaceState::isUIOpen = IsShown() || UIManager::IsOpen(BattlePanel::HandOver);
}
