#pragma once

#include <QString>

class Unit;

// The names of the pictures that stand for a unit, before any folder or mod is consulted.
namespace UnitSymbols {
inline constexpr QLatin1StringView kSquareCounter{"Counter full square"};

QString NatoSymbol(const Unit& p_unit);
QString Portrait(const Unit& p_unit);
// The generic portrait of a unit that has none of its own.
QString Silhouette(const Unit& p_unit);
QString Counter(const Unit& p_unit, bool p_isNATO);
} // namespace UnitSymbols
