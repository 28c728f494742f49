#pragma once

class PlayerSettings;

// Gives a usable value to whatever an older file lacks or holds out of range.
void RepairSettings(PlayerSettings& p_settings);
