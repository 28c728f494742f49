#pragma once

#include "model/countries.h"
#include "model/tile_kinds.h"

#include <vector>

struct GeneratedSide {
    QString name;
    QString country;
    QString faction = Factions::kNeutral;
    bool isComputer = false;
    bool playsFirst = false;
};

// How the victory points are shared out: in bands of columns, in bands of rows, or whichever way the dice fall.
enum class TerritoryLayout { Random, Vertical, Horizontal };

// All that a random scenario is made from. The defaults give a temperate country with some lakes.
struct GeneratorSettings {
    static constexpr int kSmallestSize = 5;
    static constexpr int kLargestSize = 500;

    std::vector<GeneratedSide> sides; // in turn order
    int sizeX = 40;
    int sizeY = 30;
    int year = 1941;
    int month = 6;
    int day = 1;
    int daysPerTurn = 3;
    QString season = Seasons::kSummer;

    // Per cent by which each like neighbour makes a terrain likelier; for cities, by which they are likelier anywhere.
    // 0 leaves it out altogether.
    float water = 20;
    float thickForest = 20;
    float thinForest = 10;
    float hills = 10;
    float cities = 3;
    float dunes = 20;
    float desertRocks = 10;
    float bocage = 5;
    float marsh = 10;
    float mountains = 20;

    bool waterPropagation = false;
    bool islandsOnly = false;
    bool airfields = true;
    bool factories = true;
    bool spawnUnits = true;
    bool roads = true;
    bool everySideAlone = false; // each is a faction of its own
    TerritoryLayout layout = TerritoryLayout::Random;
};

// The countries that can be drawn, those of the active mods last.
std::vector<QString> ListCountriesForRandomization();
// "Player1", "Player2" and so on, as yet without a country: at least two, and no more than there are countries to draw.
std::vector<GeneratedSide> MakeGeneratedSides(int p_count);
// A different one for each side.
void DrawCountries(std::vector<GeneratedSide>& o_sides);

// Replaces the game in GameData with a new one. Settings that will not do throw an Error, and change nothing.
void GenerateGame(const GeneratorSettings& p_settings);
// Writes that game to the maps folder and makes it the selected map. Throws an Error when it cannot.
void SaveGeneratedMap();
