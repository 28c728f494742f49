#pragma once

#include <QString>

#include <vector>

// The built-in heroes (assets/tables/heroes.txt). Each call returns a list of the caller's own, which is empty for a
// country that has no heroes.

struct AirHeroes {
    static std::vector<QString> PopulateAirHeroes(const QString& p_country);
};

struct BoatHeroes {
    static std::vector<QString> PopulateAirHeroes(const QString& p_country);
};

struct GroundHeroes {
    static std::vector<QString> PopulateAirHeroes(const QString& p_country);
};
