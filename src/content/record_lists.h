/*
 * Names lists with shared ownership; forward declarations spare includers the full models.
 */
#pragma once

#include <memory>
#include <vector>

struct Hero;
class Tile;
class Unit;

using HeroList = std::vector<std::shared_ptr<Hero>>;
using TileList = std::vector<std::shared_ptr<Tile>>;
using UnitList = std::vector<std::shared_ptr<Unit>>;
