#pragma once

#include <memory>

class TileGO;
class Unit;
class UnitGO;

// Units that come on to the board, or leave it, without their owner's order.

// A unit that the hex refuses stays in the reserve.
void DeployAt(std::shared_ptr<Unit> p_unit, TileGO& p_hex);
// It takes two turns to be ready again.
void SendToReserve(UnitGO& p_counter);
