/*
 * Checks the built-in unit kinds as data: that each is well formed, has its picture and sounds,
 * and that countries can go on buying what they need from 1936 to 1945. Kinds reads the file once,
 * and KindsByCountry sorts it by country. The tests on supply combine two questions: a Roles entry
 * says whether a kind does a job, and IsInService or ComputerWouldBuy says whether it can be had
 * on a date. ExpectEveryMonth joins the two and reports the months left empty.
 */
#include "content/official_content.h"
#include "engine/built_in.h"
#include "model/countries.h"
#include "model/stream/field_access.h"
#include "model/stream/object_stream.h"
#include "model/unit.h"

#include <QDate>
#include <QSet>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using KindTest = std::function<bool(const Unit&)>;
using Roles = std::map<std::string, KindTest>;

const QStringList kMajors = {"Nazi Germany", "Soviet Union", "USA", "Great Britain", "France", "Italy", "Japan"};

UnitList ReadKinds(QLatin1StringView p_file)
{
    const QString path = BuiltIn::Path(QString("%1/%2").arg(kBuiltInContentFolder, p_file));
    return ReadObjectFile(path).Root<OfficialUnits>()->ListOfficialUnits;
}

// Read on first use and then shared by all tests, so no test may change a unit in it. The lists by
// country point to the same units.
const UnitList& Kinds()
{
    static const UnitList kinds = ReadKinds(OfficialUnitsORIGINAL::kFileName);
    return kinds;
}

std::map<QString, UnitList> KindsByCountry()
{
    std::map<QString, UnitList> countries;
    for (const auto& kind : Kinds())
        countries[kind->Country].push_back(kind);
    return countries;
}

std::string Label(const Unit& p_kind)
{
    return (p_kind.Country + ": " + p_kind.Name).toStdString();
}

// From the first day of the production month to the last day of the final year: May 1940 with an
// end in 1943 means 1 May 1940 to 31 December 1943.
bool IsInService(const Unit& p_kind, QDate p_date)
{
    return QDate(p_kind.ProductionYear, p_kind.ProductionMonth, 1) <= p_date && p_date.year() <= p_kind.EndUseYear;
}

// The computer's purchasing rules, as far as they depend on the kind and the date alone.
bool ComputerWouldBuy(const Unit& p_kind, QDate p_date)
{
    // One movement point marks a towed weapon.
    const bool isTooHeavyToTow = p_kind.MaxMP == 1 && (p_kind.HardDamage > 70 || p_kind.SoftDamage > 20);
    if (!IsInService(p_kind, p_date) || p_kind.IsPrototype || isTooHeavyToTow)
        return false;

    // Kinds from before 1939 age as if built in that year, so they do not drop out in the early
    // years: June 1936 counts as June 1939.
    const QDate built(std::max<int>(p_kind.ProductionYear, 1939), p_kind.ProductionMonth, 1);
    const bool isBomber = p_kind.FilterType == UnitFilter::kBomber || p_kind.FilterType == UnitFilter::kCAS;
    const bool isGun = p_kind.FilterType == UnitFilter::kArtillery || p_kind.Type == UnitType::kAA;
    // The first matching case wins: guns and anything from 1944 on stay new for 2 years, then
    // bombers and anything from 1941 on for 3, the rest for 2.5. A tank of March 1942 is 1095 days
    // old on 28 February 1945; 1095 / 365 = 3, so it is still bought, but not a month later.
    const double years = isGun || built.year() >= 1944 ? 2 : isBomber || built.year() >= 1941 ? 3 : 2.5;
    return built.daysTo(p_date) / 365.0 <= years;
}

// Special kinds are left out, so that a missile or an armoured train cannot hide a month without
// an ordinary weapon of that class.
KindTest MainLine(QLatin1StringView p_filter)
{
    return [p_filter](const Unit& p_kind) {
        return p_kind.FilterType == p_filter && p_kind.MaxMP > 0 && !p_kind.IsRecon && !p_kind.IsMissile &&
               !p_kind.IsSupplyShip && !p_kind.IsArmouredTrain;
    };
}

// The match respects case, so "Infantry" does not find "Light infantry" or "Heavy infantry", and
// each role has to be filled by itself. Only the pointer is kept, so the text must outlive the
// test, as a literal does.
KindTest Named(const char* p_part)
{
    return [p_part](const Unit& p_kind) { return p_kind.Name.contains(p_part); };
}

const Roles kGunLines = {
    {"artillery", MainLine(UnitFilter::kArtillery)},
    {"anti-tank", MainLine(UnitFilter::kAntitank)},
    {"anti-air", MainLine(UnitFilter::kAA)},
};

const Roles kMachineLines = {
    {"tank", MainLine(UnitFilter::kTank)},
    {"fighter", MainLine(UnitFilter::kFighter)},
    {"close support", MainLine(UnitFilter::kCAS)},
    {"bomber", MainLine(UnitFilter::kBomber)},
};

// p_kinds must not be empty, since the failure message takes the country from its first kind.
void ExpectEveryMonth(const UnitList& p_kinds, const Roles& p_roles, bool (*p_isOffered)(const Unit&, QDate))
{
    for (const auto& role : p_roles) {
        QStringList gaps;
        // The 28th exists in every month, so adding months never shifts the day, and kinds that
        // start on the 1st already count. The loop covers 120 months, up to December 1945.
        for (QDate date(1936, 1, 28); date.year() <= 1945; date = date.addMonths(1)) {
            const auto fills = [&](const auto& p_kind) { return role.second(*p_kind) && p_isOffered(*p_kind, date); };
            if (std::ranges::none_of(p_kinds, fills))
                gaps << date.toString("yyyy.MM");
        }
        EXPECT_TRUE(gaps.isEmpty()) << qPrintable(p_kinds.front()->Country) << " lacks " << role.first << " in "
                                    << qPrintable(gaps.join(u' '));
    }
}

TEST(UnitDatabase, KindsAreUniqueAndWellFormed)
{
    // The file of units in use and the pristine one must hold the same number of kinds.
    EXPECT_EQ(ReadKinds(OfficialUnits::kFileName).size(), Kinds().size());
    QSet<std::pair<QString, QString>> keys;
    for (const auto& kind : Kinds()) {
        SCOPED_TRACE(Label(*kind));
        EXPECT_FALSE(keys.contains({kind->Country, kind->Name}));
        keys.insert({kind->Country, kind->Name});
        EXPECT_GE(kind->ProductionYear, 1936);
        // A kind must appear by 1945 and not after its own last year of use.
        EXPECT_LE(kind->ProductionYear, std::min<int>(kind->EndUseYear, 1945));
        EXPECT_GT(kind->Cost, 0);
        // Holds both ways: a commander needs targets, and no other kind may have any.
        EXPECT_EQ(kind->IsCommander, !kind->CommanderTargets.isEmpty());
        EXPECT_TRUE(kind->IsFilterBoat() || !kind->NameHas(NameWord::Cruiser)) << "the word makes it give flak support";

        const bool isArmed = kind->SoftDamage + kind->HardDamage + kind->AirDamage > 0;
        // Mines and commanders may do damage without range or ammunition; for other kinds a weapon
        // lacking either could not be used.
        EXPECT_TRUE(!isArmed || kind->IsMine || kind->IsCommander || (kind->Range > 0 && kind->MaxAmmo > 0));
        const bool isTowed = kind->MaxMP == 1;
        EXPECT_TRUE(!isTowed || kind->Armour == 0);
        const bool takesLoads = kind->CanCarryBombs || kind->CanCarryTorpedo || kind->CanCarryDropTank;
        // Bombs, torpedoes and drop tanks are only for kinds with more than 3 movement points and
        // an autonomy of at least 45.
        EXPECT_TRUE(!takesLoads || (kind->MaxMP > 3 && kind->MaxAutonomy >= 45));
    }
}

TEST(UnitDatabase, EveryPictureAndSoundExists)
{
    QStringList pictures = {"Units/Null"};
    for (const char* name :
         {"Ship", "Fighter", "CAS", "Bomber", "AA", "AT", "Artillery", "Building", "Infantry", "Tank", "Null"})
        pictures << QString("Units/Null/") + name;
    for (const auto& [country, kinds] : KindsByCountry()) {
        for (const char* name : {"Landing craft", "Infantry Landing craft", "Train", "Droppable"})
            pictures << "Units/" + country + u'/' + name;
        for (const auto& kind : kinds) {
            // Buildings look the same everywhere, so their pictures lie in one shared folder and
            // not in that of the country.
            pictures << "Units/" + (kind->FilterType == UnitFilter::kBuilding ? "Shared" : country) + u'/' + kind->Name;
            EXPECT_FALSE(BuiltIn::FindSound("Sounds/Attacking/" + kind->AttackSound).isNull()) << Label(*kind);
            EXPECT_FALSE(BuiltIn::FindSound("Sounds/Moving/" + kind->MovementSound).isNull()) << Label(*kind);
        }
    }
    for (const QString& picture : pictures)
        EXPECT_TRUE(BuiltIn::HasPicture(picture)) << qPrintable(picture);
}

TEST(UnitDatabase, EveryCapabilityBelongsToSomeKind)
{
    // What happens to a unit in play, and what is bought with it as an option.
    const QStringList notOfAKind = QString("IsReserve HasAttacked HasMoved IsDead IsTrain IsDefensive IsCoreUnit "
                                           "IsDropable IsOnBoat IsSubmerged HasOverrun IsKillGoal AutoSupplies "
                                           "NoAmmoTurn1 NoEntrenchmentTurn1 HasBuilt HasResuppliedAmmo "
                                           "HasResuppliedFuel IsHorsed IsMotorized IsMechanized IsEliteUnit "
                                           "IsPoliticalUnit HasRockets HasBombs HasDropTank HasTorpedo HasABomb")
                                       .split(u' ');
    // Goes through every yes-or-no field of Unit by name, so a newly added one is tested without a
    // change here.
    for (const std::string_view flag : FieldsOfType<bool, Unit>()) {
        const auto hasFlag = [&](const auto& p_kind) { return *FindField<bool>(*p_kind, flag); };
        // Exactly one of the two must be true. It fails for a capability that no kind has, and
        // also for a flag listed above that some kind has set.
        EXPECT_NE(std::ranges::any_of(Kinds(), hasFlag), notOfAKind.contains(QString::fromUtf8(flag))) << flag;
    }
}

TEST(UnitDatabase, EveryCountryCanAlwaysRaiseAnArmy)
{
    const Roles troops = {
        {"garrison", Named("Garrison")},
        {"light infantry", Named("Light infantry")},
        {"infantry", Named("Infantry")},
        {"heavy infantry", Named("Heavy infantry")},
        {"engineers", &Unit::IsEngineers},
        {"partisans", &Unit::IsPartisans},
        {"towed anti-air", [](const Unit& p_kind) { return p_kind.Type == UnitType::kAA; }},
    };
    const auto countries = KindsByCountry();
    EXPECT_EQ(countries.size(), 47u);
    for (const auto& [country, kinds] : countries) {
        ExpectEveryMonth(kinds, troops, IsInService);
        // Minor countries only need a gun still in service; the others need one new enough for the
        // computer to buy.
        ExpectEveryMonth(kinds, kGunLines, Countries::IsMinor(country) ? IsInService : ComputerWouldBuy);
    }
}

TEST(UnitDatabase, MajorsHaveEveryArmAndNeverRunOutOfNewModels)
{
    auto countries = KindsByCountry();
    for (const QString& country : kMajors) {
        const UnitList& kinds = countries[country];
        // The lookup above creates an empty list for an unknown name; stopping here keeps
        // ExpectEveryMonth from being handed one.
        ASSERT_GE(kinds.size(), 70u) << qPrintable(country);
        ExpectEveryMonth(kinds, kMachineLines, ComputerWouldBuy);
        // Ships only have to be in service, so an old destroyer is enough, unlike the tanks and
        // aircraft above.
        ExpectEveryMonth(kinds, {{"destroyer", &Unit::IsDestroyer}, {"submarine", &Unit::IsSubmarine}}, IsInService);
        // For these, one kind at any date will do.
        for (const char* flag :
             {"IsRecon", "IsParatrooper", "IsCommander", "IsSupplyDepot", "IsPontoonBridge", "IsArmourObstacle",
              "IsLaunchSite", "IsMissile", "IsMine", "IsArmouredTrain", "IsCarrier", "CanBeRefueledOnCarrier",
              "CanCatapultPlanes", "IsCatapultPlane", "IsPatrolBoat"}) {
            const auto hasFlag = [&](const auto& p_kind) { return *FindField<bool>(*p_kind, flag); };
            EXPECT_TRUE(std::ranges::any_of(kinds, hasFlag)) << qPrintable(country) << " lacks " << flag;
        }
    }
}

// Fixed prices stand beside computed ones, so a better kind could slip in below a worse one.
TEST(UnitDatabase, PricesRiseWithStrength)
{
    // Better means more damage against both soft and hard targets and no loss elsewhere. Kinds
    // that trade one strength for another are not compared.
    const auto outclasses = [](const Unit& p_better, const Unit& p_worse) {
        return p_better.SoftDamage > p_worse.SoftDamage && p_better.HardDamage > p_worse.HardDamage &&
               p_better.AirDamage >= p_worse.AirDamage && p_better.Armour >= p_worse.Armour &&
               p_better.MaxMP >= p_worse.MaxMP && p_better.MaxAutonomy >= p_worse.MaxAutonomy &&
               p_better.Range >= p_worse.Range && p_better.Visibility >= p_worse.Visibility;
    };
    const auto capabilities = [](const Unit& p_kind) {
        std::vector<bool> flags;
        // The fields come in the same order for every kind, so two lists can be compared place by
        // place.
        for (const std::string_view flag : FieldsOfType<bool, Unit>())
            flags.push_back(*FindField<bool>(p_kind, flag));
        return flags;
    };
    for (const auto& [country, kinds] : KindsByCountry()) {
        for (const auto& better : kinds) {
            for (const auto& worse : kinds) {
                // Equal prices pass, and a kind never fails against itself. The flags must match
                // because a special ability may justify a higher price; they are compared last, as
                // that takes the most work.
                if (better->Cost < worse->Cost && better->FilterType == worse->FilterType &&
                    outclasses(*better, *worse) && capabilities(*better) == capabilities(*worse))
                    ADD_FAILURE() << Label(*better) << " is cheaper than " << Label(*worse);
            }
        }
    }
}

} // namespace
