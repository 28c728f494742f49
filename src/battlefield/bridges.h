#pragma once

class UnitGO;

// Blows up the bridge under the unit, or repairs it if it is down. It takes one action point, and
// is mirrored. Whether the unit may do so is for the caller to check.
void BlowUpOrRepairBridge(UnitGO& p_unitGO);
