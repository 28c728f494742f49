/*
 * Holds the fixed lists of names and clears the state that the menus and battles share. That state
 * is static, so there is one copy in the process and a value stays until something overwrites it.
 * ResetMenuState also drops the active mods and their files, so it has to run before mods are
 * loaded, not after.
 */
#include "model/menu_state.h"

#include "model/countries.h"
#include "model/tile_kinds.h"
#include "model/unit_kinds.h"

constexpr QLatin1StringView kNoKind{"None"};

// These vectors are filled while the program starts. The order between source files is not fixed,
// so the initializer of a global elsewhere must not rely on them.
const std::vector<QString> MenuState::listOfAllFactions{Factions::kNeutral, Factions::kAxis, Factions::kAllies,
                                                        Factions::kCommunists};

// Fascism and national socialism are separate entries here, though the iron man check counts them
// as one camp; the first two entries belong to no camp there.
const std::vector<QString> MenuState::listOfAllIdeologies{
    Ideologies::kNone,    Ideologies::kNeutral,           Ideologies::kDemocracy,
    Ideologies::kFascism, Ideologies::kNationalSocialism, Ideologies::kCommunism};

// GetTileSprite uses a tile's season as a folder name, so a new season needs pictures under the
// same spelling.
const std::vector<QString> MenuState::listOfAllSeasons{Seasons::kSummer, Seasons::kWinter, Seasons::kDesert};

// "None" comes first, at index 0, both here and in the filter types; an entry put before it would
// shift every index.
const std::vector<QString> MenuState::listOfAllUnitsTypes{kNoKind,          UnitType::kInfantry,  UnitType::kTank,
                                                          UnitType::kPlane, UnitType::kArtillery, UnitType::kAA,
                                                          UnitType::kBoat};

// Finer than the unit types: planes are split into fighters, CAS and bombers, and antitank units
// and buildings have entries of their own.
const std::vector<QString> MenuState::listOfAllUnitsFilterTypes{kNoKind,
                                                                UnitFilter::kInfantry,
                                                                UnitFilter::kTank,
                                                                UnitFilter::kAntitank,
                                                                UnitFilter::kArtillery,
                                                                UnitFilter::kAA,
                                                                UnitFilter::kFighter,
                                                                UnitFilter::kCAS,
                                                                UnitFilter::kBomber,
                                                                UnitFilter::kBoat,
                                                                UnitFilter::kBuilding};

// These are plain literals, so a spelling changed elsewhere has to be changed here by hand. They
// stand in character order with capitals before small letters, which puts "Armoured AT" ahead of
// "Armoured artillery". Unlike the two lists above, this one has no "None".
const std::vector<QString> MenuState::listOfAllNATOtypes{"AA",
                                                         "Armoured AA",
                                                         "Armoured AT",
                                                         "Armoured artillery",
                                                         "Artillery",
                                                         "Battleship",
                                                         "Bomber",
                                                         "CAS",
                                                         "Carrier",
                                                         "Commander",
                                                         "Destroyer",
                                                         "Droppable",
                                                         "Engineers",
                                                         "Fighter",
                                                         "Heavy cruiser",
                                                         "Horse AA",
                                                         "Horse AT",
                                                         "Horse artillery",
                                                         "Infantry",
                                                         "Infantry recon",
                                                         "Light cruiser",
                                                         "Mechanized AA",
                                                         "Mechanized AT",
                                                         "Mechanized artillery",
                                                         "Mechanized engineers",
                                                         "Mechanized infantry",
                                                         "Mine",
                                                         "Motorized AA",
                                                         "Motorized AT",
                                                         "Motorized artillery",
                                                         "Motorized engineers",
                                                         "Motorized infantry",
                                                         "Paratroopers",
                                                         "Plane",
                                                         "Plane recon",
                                                         "Submarine",
                                                         "Supply plane",
                                                         "Supply ship",
                                                         "Train"};

void MenuState::ResetMenuState()
{
    isEditor = isMainMenu = isTablet = isLoadedGame = needsToLoadMultiplayerMenu = false;
    // A null string is the mark for no chosen scenario or save.
    selectedMap = QString();
    messageOnReturn = QString();
    // The backup is thrown away, not put back into force. A caller that still needs the player's
    // own rules must take them before the reset.
    gameSettingsBackup = {};
    stopwatchAttackMovement = {};
    // Null, unlike an empty list, says that no players were saved at all.
    listOfPlayersToBeSavedBetweenCampaign.SetNull();
    // This gives up only the references held here; a mod lives on while another shared pointer
    // holds it. With no active mods, the iron man check has no mod to refuse.
    activeMods.clear();
    selecteMod.reset();
    // The loop goes over pointers, so it empties the lists themselves and not copies. They must
    // all have the same type to stand in one braced list.
    for (auto* list : {&listOfAllCampaigns, &listOfAllMapsQuickGame, &moddedMaps, &moddedVideos, &moddedWallpapers,
                       &moddedCountries, &listOfAllCountries})
        list->clear();
    // The media collections are of another type and need a loop of their own. Once they are empty,
    // the lookups of pictures and sounds fall back on the built-in resources.
    for (auto* media : {&moddedMusics, &moddedMovementSounds, &moddedAttackSounds, &moddedUnitsGraphics,
                        &moddedHeroesGraphics, &moddedTilesGraphics})
        media->clear();
}
