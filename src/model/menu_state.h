#pragma once

#include "engine/color.h"
#include "engine/containers.h"
#include "engine/stopwatch.h"
#include "model/game_settings.h"
#include "model/modded_media.h"

#include <QString>
#include <memory>
#include <vector>

class Mod;
class Player;

// The choices and lists that outlive a scene. The main menu inherits them. Files are held as full paths.
struct MenuState {
    // Back to the state in which the process starts.
    static void ResetMenuState();

    static inline bool isEditor = false;
    static inline bool isMainMenu = false;
    static inline bool isTablet = false;
    static inline bool isLoadedGame = false;
    // The running game of a realtime room, as its host sent it: the battle opens it without refreshing its units from
    // the databases, which the host did when the game began.
    static inline bool isHostsRunningGame = false;
    static inline bool needsToLoadMultiplayerMenu = false;
    // A toast of the battle that the menu is to show, since the battle's toasts go with its scene. Translated.
    static inline QString messageOnReturn;
    static inline QString selectedMap;               // The scenario or save of the next scene; null for none.
    static inline GameSettings gameSettingsBackup;   // The player's own rules while a battle runs.
    static inline Stopwatch stopwatchAttackMovement; // Since the last attack or resupply order.

    static inline std::vector<QString> listOfAllCampaigns;
    static inline std::vector<QString> listOfAllMapsQuickGame;
    static inline Nullable<std::vector<std::shared_ptr<Player>>> listOfPlayersToBeSavedBetweenCampaign;

    static inline std::vector<std::shared_ptr<Mod>> activeMods;
    static inline std::shared_ptr<Mod> selecteMod; // The mod open in a content editor.
    static inline std::vector<QString> moddedMaps;
    static inline std::vector<QString> moddedVideos;
    static inline std::vector<QString> moddedWallpapers;
    static inline ModdedMedia moddedMusics;
    static inline ModdedMedia moddedMovementSounds;
    static inline ModdedMedia moddedAttackSounds;
    static inline ModdedMedia moddedUnitsGraphics;
    static inline ModdedMedia moddedHeroesGraphics;
    static inline ModdedMedia moddedTilesGraphics;
    static inline std::vector<QString> moddedCountries;
    static inline std::vector<QString> listOfAllCountries;

    static const std::vector<QString> listOfAllFactions;
    static const std::vector<QString> listOfAllIdeologies;
    static const std::vector<QString> listOfAllSeasons;
    static const std::vector<QString> listOfAllNATOtypes;
    static const std::vector<QString> listOfAllUnitsTypes;
    static const std::vector<QString> listOfAllUnitsFilterTypes;

    static constexpr Color fogOfWarColor{128, 128, 128};
    static constexpr Color redColor{153, 33, 33};
    static constexpr Color greenColor{32, 163, 32};
    static constexpr Color yellowColor{222, 186, 39};
    static constexpr Color greyColor{153, 153, 158};
    static constexpr Color blackColor{22, 22, 24};
};
