/*
 * Describes the settings menu as plain data: a page lists its sliders and toggles, and each of
 * these points at a PlayerSettings member, so a row can be read and written without code of its
 * own.
 */
#pragma once

#include "model/player_settings.h"

#include <variant>

// Which setting stands on which page of the settings menu, under which words.

struct ToggleSetting {
    bool PlayerSettings::*value;
    const char* labelKey;
    const char* tooltipKey = "";
};

struct SliderSetting {
    enum class Shown { Plain, Factor, Percent, ShareAsPercent, Framerate, Vsync };

    // Either a whole number or a float, so code that goes through it must handle both.
    std::variant<int32_t PlayerSettings::*, float PlayerSettings::*> value;
    const char* labelKey;
    float from;
    float to;
    float step;
    Shown shown;
    const char* tooltipKey = "";
};

struct KeySetting {
    const char* name;
    const char* labelKey;
};

struct SettingsPage {
    enum class Extra { None, Difficulty, Display, SoundFolders, Keys };

    const char* tabKey;
    const char* headingKey;
    Extra extra;
    std::vector<SliderSetting> sliders;
    std::vector<ToggleSetting> toggles;
};

const std::vector<SettingsPage>& SettingsPages();
const std::vector<KeySetting>& KeySettings();
