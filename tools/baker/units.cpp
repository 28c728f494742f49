/*
 * Builds one Unit for each catalogue entry and writes the list, serialised once, under two file
 * names. Table headings are paired with property names, and a property is looked up by name and
 * type before its cell is converted. A unit is filled in layers: table columns, then traits, then
 * service dates, then the values copied from those. A later layer may overwrite an earlier one, so
 * the order of the calls matters.
 */
#include "units.h"

#include "content/official_content.h"
#include "model/stream/field_access.h"
#include "model/stream/object_stream.h"
#include "model/unit.h"
#include "unit_catalogue.h"

#include <QDate>
#include <utility>

namespace {

// Pairs a table's column heading with the name of the Unit field that takes its cells.
struct Column {
    const char* heading;
    const char* property;
};

// A kind's own row may overrule its archetype in these.
constexpr Column kModelColumns[] = {
    {"Armour", "Armour"}, {"Soft", "SoftDamage"}, {"Hard", "HardDamage"}, {"Air", "AirDamage"}, {"MP", "MaxMP"},
};

// These it can change only through its traits.
constexpr Column kArchetypeColumns[] = {
    {"Type", "Type"},        {"Filter", "FilterType"},    {"HP", "MaxHP"},
    {"Fuel", "MaxAutonomy"}, {"Ammo", "MaxAmmo"},         {"Sight", "Visibility"},
    {"Range", "Range"},      {"Moving", "MovementSound"}, {"Attacking", "AttackSound"},
};

// False means either that the unit has no T of that name or that the text does not fit one, so a
// caller can go on to try the next type.
template <class T> bool SetNumber(Unit& o_kind, std::string_view p_property, const QString& p_value)
{
    T* field = FindField<T>(o_kind, p_property);
    if (!field)
        return false;
    bool isValid = false;
    if constexpr (std::is_floating_point_v<T>) {
        *field = p_value.toFloat(&isValid);
    } else {
        const int number = p_value.toInt(&isValid);
        // The cast alone would wrap: 300 for a uint8_t would be stored as 44 and still look valid.
        isValid = isValid && std::in_range<T>(number);
        *field = static_cast<T>(number);
    }
    return isValid;
}

void SetProperty(Unit& o_kind, const Table::Row& p_row, const QString& p_property, const QString& p_value)
{
    const std::string name = p_property.toStdString();
    if (QString* text = FindField<QString>(o_kind, name)) {
        *text = p_value;
        return;
    }
    // The first type that accepts the text ends the chain. An unknown property and an unreadable
    // number both fall through to the same failure.
    const bool isSet = SetNumber<uint8_t>(o_kind, name, p_value) || SetNumber<int16_t>(o_kind, name, p_value) ||
                       SetNumber<int32_t>(o_kind, name, p_value) || SetNumber<float>(o_kind, name, p_value);
    if (!isSet)
        p_row.Fail(QString("a unit's %1 cannot be \"%2\"").arg(p_property, p_value));
}

void ApplyTraits(Unit& o_kind, const Table::Row& p_row)
{
    // A trait is either "Property=value" or a bare flag, which can only be switched on. Only the
    // first equals sign splits, so "A=b=c" gives A the text "b=c".
    for (const QString& trait : p_row.List("Traits")) {
        if (trait.contains(u'='))
            SetProperty(o_kind, p_row, trait.section(u'=', 0, 0), trait.section(u'=', 1));
        else if (bool* flag = FindField<bool>(o_kind, trait.toStdString()))
            *flag = true;
        else
            p_row.Fail(QString("a unit has no flag \"%1\"").arg(trait));
    }
}

void SetServiceDates(Unit& o_kind, const Table::Row& p_row)
{
    const QDate from = QDate::fromString(p_row.Text("From"), "yyyy.MM");
    if (!from.isValid())
        p_row.Fail("From must be a year and a month, such as 1941.06");
    o_kind.ProductionYear = static_cast<int16_t>(from.year());
    o_kind.ProductionMonth = static_cast<uint8_t>(from.month());
    SetProperty(o_kind, p_row, "EndUseYear", p_row.Text("Until"));
    // Only years are compared: from 1941.06 until 1941 passes, until 1940 fails.
    if (o_kind.EndUseYear < o_kind.ProductionYear)
        p_row.Fail("the service ends before it begins");
}

// Copies the maxima and damages into their current and base twins. It must follow the traits,
// which may still change the originals; run earlier, the copies would keep the old numbers.
void FillDerivedValues(Unit& o_kind)
{
    o_kind.OriginalType = o_kind.Type;
    o_kind.CurrHP = o_kind.BaseMaxHP = o_kind.MaxHP;
    o_kind.CurrMP = o_kind.BaseMaxMP = o_kind.MaxMP;
    o_kind.CurrAutonomy = o_kind.BaseMaxAutonomy = o_kind.MaxAutonomy;
    o_kind.CurrAmmo = o_kind.MaxAmmo;
    o_kind.BaseSoftDamage = o_kind.SoftDamage;
    o_kind.BaseHardDamage = o_kind.HardDamage;
    o_kind.BaseAirDamage = o_kind.AirDamage;
    o_kind.BaseVisibility = o_kind.Visibility;
    o_kind.Lvl = 1;
    // The silhouettes are side views: even a plane may only be mirrored.
    o_kind.AllowedRotation = AllowedRotations::LEFT_RIGHT;
    o_kind.CalculateAndSetUnitPrice();
}

std::shared_ptr<Unit> MakeKind(const CatalogueEntry& p_entry, int p_id)
{
    auto kind = std::make_shared<Unit>();
    kind->ID = p_id;
    kind->Country = p_entry.country;
    kind->Name = p_entry.Name();
    for (const auto& [heading, property] : kArchetypeColumns)
        SetProperty(*kind, p_entry.archetype, property, p_entry.archetype.Text(heading));
    for (const auto& [heading, property] : kModelColumns) {
        // The row that supplies the value is also the one that a failure is reported on.
        const Table::Row& row = p_entry.RowWith(heading);
        SetProperty(*kind, row, property, row.Text(heading));
    }
    ApplyTraits(*kind, p_entry.archetype);
    // The model's traits come second, so where both set the same property the model's value
    // stands.
    ApplyTraits(*kind, p_entry.model);
    SetServiceDates(*kind, p_entry.service);
    FillDerivedValues(*kind);
    return kind;
}

} // namespace

UnitList ReadUnitKinds(const AssetFolders& p_folders)
{
    const UnitCatalogue catalogue(p_folders);
    UnitList kinds;
    // IDs count from 1 in catalogue order, so an entry inserted early renumbers those after it.
    for (const CatalogueEntry& entry : catalogue.Entries())
        kinds.push_back(MakeKind(entry, static_cast<int>(kinds.size()) + 1));
    return kinds;
}

void BakeUnits(const AssetFolders& p_folders)
{
    OfficialUnits units;
    units.ListOfficialUnits = ReadUnitKinds(p_folders);
    const QByteArray stream = StaticClass::ObjectToByteArray(units);
    for (const QLatin1StringView file : {OfficialUnits::kFileName, OfficialUnitsORIGINAL::kFileName})
        p_folders.Write(QString("%1/%2").arg(kBuiltInContentFolder, file), stream);
}
