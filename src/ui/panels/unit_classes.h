#pragma once

#include "model/unit_kinds.h"

#include <QStringList>
#include <array>

// The ten classes of unit, in the order in which every panel lists them.
struct UnitClass {
    QLatin1StringView filter;
    const char* nameKey;
};

inline constexpr std::array<UnitClass, 10> kUnitClasses{{
    {UnitFilter::kInfantry, "oob-infantry"},
    {UnitFilter::kTank, "oob-tanks"},
    {UnitFilter::kAntitank, "oob-antitanks"},
    {UnitFilter::kArtillery, "oob-artillery"},
    {UnitFilter::kAA, "oob-antiair"},
    {UnitFilter::kFighter, "oob-fighters"},
    {UnitFilter::kCAS, "oob-light bombers"},
    {UnitFilter::kBomber, "oob-heavy bombers"},
    {UnitFilter::kBoat, "oob-ships"},
    {UnitFilter::kBuilding, "oob-buildings"},
}};

// 0 for a filter that is none of them.
int UnitClassIndex(const QString& p_filter);
QStringList UnitClassNames();
// A picture of each class as that country fields it in the map's year. A year between two eras keeps the pictures
// shown so far, the generic ones at first. The two panels date the earliest era differently.
QStringList UnitClassPictures(const QStringList& p_shown, const QString& p_country, int p_earlyEraFrom,
                              int p_earlyEraTo);
