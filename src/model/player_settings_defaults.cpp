/*
 * Supplies values for the player's settings in two ways. A reset overwrites the shared instance
 * group by group, while a repair changes only fields that are empty, zero or out of range in the
 * object it is given. Both draw on one key table and one set of fallback constants. Loading runs
 * the repair last, after a file was read as well as after a reset, so the repair must leave fresh
 * defaults as they are. Nothing here writes to disk; that is left to the caller.
 */
#include "model/player_settings_defaults.h"

#include "localisation/localization_manager.h"
#include "model/platform.h"
#include "model/player_settings.h"

#include <algorithm>

namespace {
// The three texts below serve both reset and repair, so a field found empty in a file ends up with
// the same value as on a first start.
constexpr QLatin1StringView kDefaultChatChannel{"English"};
constexpr QLatin1StringView kDefaultServerRegion{"EU"};
constexpr QLatin1StringView kDefaultTurnServer{"localhost"};
constexpr int kDefaultWinterDamage = 1;
constexpr int kMaxWinterDamage = 5;
// Replaces a stored size of zero. A reset gives 0.37 instead, so the two paths differ on purpose
// of value and must be changed separately.
constexpr float kUnitSizeOfOlderFiles = 0.425f;
constexpr float kZoomFactorOfOlderFiles = 1.0f;

// One row ties a key to a field through a pointer to member, so the same table can drive reset and
// repair on whichever settings object is passed in. Two rows may share a key, as MoveUnit and
// AttackUnit do with Mouse0.
struct DefaultKey {
    KeyCode PlayerSettings::*binding;
    KeyCode key;
    bool essential = false; // Comes back at every load when left without a key.
};

// Gives the bare true at the end of a row a readable name.
constexpr bool kEssential = true;

// The bindings that are not listed survive a reset.
constexpr DefaultKey kDefaultKeys[] = {
    {&PlayerSettings::MoveCameraUp, KeyCode::W},
    {&PlayerSettings::MoveCameraDown, KeyCode::S},
    {&PlayerSettings::MoveCameraLeft, KeyCode::A},
    {&PlayerSettings::MoveCameraRight, KeyCode::D},
    {&PlayerSettings::ZoomInCamera, KeyCode::KeypadPlus},
    {&PlayerSettings::ZoomOutCamera, KeyCode::KeypadMinus},
    {&PlayerSettings::MoveOverlayUp, KeyCode::UpArrow},
    {&PlayerSettings::MoveOverlayDown, KeyCode::DownArrow},
    {&PlayerSettings::MoveOverlayLeft, KeyCode::LeftArrow},
    {&PlayerSettings::MoveOverlayRight, KeyCode::RightArrow},
    {&PlayerSettings::ScaleOverlayUp, KeyCode::PageUp},
    {&PlayerSettings::ScaleOverlayDown, KeyCode::PageDown},
    {&PlayerSettings::IncreaseOverlayOpacity, KeyCode::E},
    {&PlayerSettings::DecreaseOverlayOpacity, KeyCode::Q},
    {&PlayerSettings::NextUnit, KeyCode::RightBracket},
    {&PlayerSettings::PreviousUnit, KeyCode::LeftBracket},
    {&PlayerSettings::NextUnitAir, KeyCode::Alpha2},
    {&PlayerSettings::NextUnitNaval, KeyCode::Alpha3},
    {&PlayerSettings::NextUnitGround, KeyCode::Alpha1},
    {&PlayerSettings::FocusOnSelectedUnit, KeyCode::F},
    {&PlayerSettings::SwitchNATOGraphics, KeyCode::N},
    {&PlayerSettings::ShowBuilding, KeyCode::Slash},
    {&PlayerSettings::Quicksave, KeyCode::F5},
    {&PlayerSettings::ManageMinimap, KeyCode::M},
    {&PlayerSettings::ShowHideGroundAirUnit, KeyCode::Tab},
    {&PlayerSettings::ChangeParatroopersState, KeyCode::P},
    {&PlayerSettings::ChangeSubmarineState, KeyCode::S},
    {&PlayerSettings::SetDefensive, KeyCode::D},
    {&PlayerSettings::SetUnitAsGoal, KeyCode::G},
    {&PlayerSettings::MoveUnit, KeyCode::Mouse0, kEssential},
    {&PlayerSettings::AttackUnit, KeyCode::Mouse0, kEssential},
    {&PlayerSettings::ShowUnitHistory, KeyCode::Mouse1, kEssential},
    {&PlayerSettings::EyedropperTile, KeyCode::I},
    {&PlayerSettings::HideAllUnits, KeyCode::H},
    {&PlayerSettings::PutUnitToSleep, KeyCode::Z},
    {&PlayerSettings::ResupplyManpower, KeyCode::Keypad0},
    {&PlayerSettings::ResupplyAmmo, KeyCode::Keypad1},
    {&PlayerSettings::ResupplyFuel, KeyCode::Keypad2},
    {&PlayerSettings::ResupplyAmmoAndFuel, KeyCode::Keypad3},
    {&PlayerSettings::Disband, KeyCode::Delete},
    {&PlayerSettings::SkipUnit, KeyCode::Space},
    {&PlayerSettings::UnselectUnit, KeyCode::Mouse1, kEssential},
    {&PlayerSettings::Waypoints, KeyCode::LeftControl, kEssential},
    {&PlayerSettings::Disengage, KeyCode::LeftAlt, kEssential},
    {&PlayerSettings::Undo, KeyCode::U, kEssential},
    {&PlayerSettings::EndTurn, KeyCode::Delete},
    {&PlayerSettings::Objectives, KeyCode::O, kEssential},
    {&PlayerSettings::ToggleOverlay, KeyCode::None},
    {&PlayerSettings::ToggleOrderOfBattle, KeyCode::L},
    {&PlayerSettings::PauseGame, KeyCode::P, kEssential},
    {&PlayerSettings::TogglePoliticalMap, KeyCode::M},
    {&PlayerSettings::ShowHideUI, KeyCode::F10},
    {&PlayerSettings::SelectPen, KeyCode::None},
    {&PlayerSettings::SelectEraser, KeyCode::None},
};

// Clamps both the display's refresh rate and a stored value: 144 becomes 120, and the 0 of a field
// that was never filled becomes 30.
int LimitFramerate(int p_rate)
{
    return std::clamp(p_rate, PlayerSettings::kMinFramerate, PlayerSettings::kMaxFramerate);
}

void ResetAudio(PlayerSettings& o_settings)
{
    o_settings.UnitVolume = 0.5f;
    o_settings.WeatherVolume = 0.5f;
    o_settings.MusicVolume = 0.5f;
    o_settings.UIVolume = 0.5f;
    o_settings.DisableVanillaSoundtracks = false;
}

// Asks the display device for its refresh rate and size, so the device must be usable before a
// reset.
void ResetWindow(PlayerSettings& o_settings)
{
    o_settings.VsyncValue = 0;
    o_settings.AntiAliasing = 2;
    o_settings.Fullscreen = false;
    o_settings.MaxFramerate = LimitFramerate(DisplayDevice::Current().RefreshRate());
    // Once this has stored a valid size, a later load prefers the size in its file; while the
    // instance has none, the load takes the screen size.
    o_settings.SetWindowSize(DisplayDevice::Current().ScreenSize());
}

void ResetBoardDisplay(PlayerSettings& o_settings)
{
    o_settings.UnitSize = 0.37f;
    o_settings.UnitsAlwaysBlink = false;
    o_settings.ShowClouds = true;
    o_settings.IsWeatherParticles = true;
    o_settings.ShowBorders = true;
    o_settings.BlinkInactiveUnits = true;
    o_settings.ColorBlindMode = false;
    o_settings.DisplayUnitsLevelOnCounter = true;
    o_settings.MoreContrastSelectedUnit = false;
    o_settings.HideUnitsStats = false;
    o_settings.UnitIsDoneIndicator = true;
    o_settings.ShowUnitsNumbersOnCounters = false;
    o_settings.HideVisualCueCoreUnits = false;
    o_settings.InstantSeasonChange = false;
    o_settings.CensoredGermany = true;
    o_settings.UseNATObyDefault = false;
    o_settings.CameraBackgroundColor = "#000000";
}

void ResetInterface(PlayerSettings& o_settings)
{
    o_settings.InvertedMouseSroll = false;
    o_settings.FollowAIMoves = true;
    o_settings.MoveCameraWithMouseOnEdge = true;
    o_settings.ShowTooltips = true;
    o_settings.ShowInfoTile = true;
    o_settings.IsQuickMovement = false;
    o_settings.HideBattlePreview = false;
    o_settings.ZoomFactor = 2.0f;
    o_settings.MoveCameraToMousePosWhenZooming = false;
    o_settings.AutomaticallyHidePopups = true;
    o_settings.MoveCameraWithLeftClick = false;
    o_settings.ShowUnitMovePath = false;
}

void ResetAutosaves(PlayerSettings& o_settings)
{
    o_settings.AutosavesAmount = 5;
    // GetNextAutosaveNumber adds one before it returns, so starting at 0 makes the first autosave
    // number 1. With an amount of 5 the numbers run from 1 to 5 and then return to 1.
    o_settings.AutosavesCurrent = 0;
    o_settings.AutosavesFrequency = 1;
}

void ResetRules(PlayerSettings& o_settings)
{
    o_settings.DifficultyLevel = Difficulty::kNormal;
    o_settings.WinterDamageValue = kDefaultWinterDamage;
    o_settings.RandomDamageModifier = 0;
    o_settings.ComplexSupplies = true;
    o_settings.IsMorale = false;
    o_settings.IsFogOfWar = true;
    o_settings.IsInfiniteAmmoAndFuel = false;
    o_settings.IsWeather = true;
    o_settings.ISHistoricalFocus = true;
    o_settings.OneMoreTilePlanes = false;
    o_settings.Overrun = true;
    o_settings.Policies = true;
    o_settings.Manpower = true;
    o_settings.ZoneOfControl = true;
    o_settings.DamageReductionRepeatedAttacks = false;
    o_settings.TechTree = true;
    o_settings.RealisticPlanes = false;
    o_settings.Partisans = true;
    o_settings.ProductionTakesTime = true;
    o_settings.Upkeep = true;
    o_settings.FiniteManpower = true;
    o_settings.NoAAsupportDuringAirFight = false;
    o_settings.StricterFogOfWar = false;
}

void ResetPaceAndNames(PlayerSettings& o_settings)
{
    o_settings.IsAISlowMode = true;
    o_settings.FastAllies = false;
    o_settings.FastAI = false;
    o_settings.DescriptiveUnitNames = false;
    o_settings.UnitSuffix = true;
}

// Username and Password are not touched, so a reset does not sign the player out.
void ResetOnline(PlayerSettings& o_settings)
{
    o_settings.PublicChatOFF = false;
    o_settings.ChatChannel = kDefaultChatChannel;
    o_settings.DefaultServerRegion = kDefaultServerRegion;
    o_settings.TurnServer = kDefaultTurnServer;
    // The list can still be null, hence Create first; clear then drops the entries of an instance
    // that was already in use. ChatMentions is handled the same way.
    o_settings.Friends.Create();
    o_settings.Friends.clear();
    o_settings.ChatMentions.Create();
    o_settings.ChatMentions.clear();
    // Mentions are cleared once this time is three days old, so the count starts again together
    // with the emptied set.
    o_settings.LastChatMentionTime = DateTime::Now();
}

// Reads Language to pick the layout, so the language must already be set when this runs.
void ResetKeys(PlayerSettings& o_settings)
{
    // The dot in entry.binding binds tighter than the pointer-to-member operator, so the
    // expression needs no parentheses.
    for (const DefaultKey& entry : kDefaultKeys)
        o_settings.*entry.binding = entry.key;

    // The same four keys under the left hand, on an AZERTY keyboard.
    if (o_settings.Language == GameLanguages::FR) {
        // Must follow the loop, which has just written W and A here. S and D sit in the same place
        // on both layouts and keep their table keys.
        o_settings.MoveCameraUp = KeyCode::Z;
        o_settings.MoveCameraLeft = KeyCode::Q;
    }
}

// Zero or an empty text counts as a missing value here, because the fields start out that way in
// the class. Running it twice gives the same result as running it once.
void RepairValues(PlayerSettings& p_settings)
{
    p_settings.MaxFramerate = LimitFramerate(p_settings.MaxFramerate);
    // Levels start at 1, so 0 is not one of them. It becomes kEasy, whereas a reset chooses
    // kNormal.
    if (p_settings.DifficultyLevel == 0)
        p_settings.DifficultyLevel = Difficulty::kEasy;
    if (p_settings.UnitSize == 0)
        p_settings.UnitSize = kUnitSizeOfOlderFiles;
    if (p_settings.ZoomFactor == 0)
        p_settings.ZoomFactor = kZoomFactorOfOlderFiles;
    // Falls back to the default rather than to the nearest limit: 5 stays 5, but 6 becomes 1.
    if (p_settings.WinterDamageValue > kMaxWinterDamage)
        p_settings.WinterDamageValue = kDefaultWinterDamage;
    if (p_settings.ChatChannel.isEmpty())
        p_settings.ChatChannel = kDefaultChatChannel;
    if (p_settings.DefaultServerRegion.isEmpty())
        p_settings.DefaultServerRegion = kDefaultServerRegion;
    if (p_settings.TurnServer.isEmpty())
        p_settings.TurnServer = kDefaultTurnServer;
}

// Gives readers containers they can use without a null check. ListOfMods and CompletedScenarioz
// are not set by a reset, so a first start depends on this step too.
void RepairCollections(PlayerSettings& p_settings)
{
    p_settings.ListOfMods.Create();
    p_settings.Friends.Create();
    p_settings.CompletedScenarioz.Create();
    // The time is renewed only along with a new set. Doing so at every load would keep pushing
    // back the three-day expiry of mentions that were read from the file.
    if (p_settings.ChatMentions.IsNull()) {
        p_settings.ChatMentions.Create();
        p_settings.LastChatMentionTime = DateTime::Now();
    }
}

// Touches only rows marked essential whose binding is None, so a key the player chose is kept. An
// Undo without a key gets U back, while a Quicksave without one stays empty.
void RestoreEssentialKeys(PlayerSettings& p_settings)
{
    for (const DefaultKey& entry : kDefaultKeys) {
        if (entry.essential && p_settings.*entry.binding == KeyCode::None)
            p_settings.*entry.binding = entry.key;
    }
}
} // namespace

// Works directly on the shared instance, so readers see the new values at once. Mods and completed
// scenarios are kept.
void PlayerSettings::ResetValuesToDefault()
{
    PlayerSettings& settings = GetInstance();
    // Comes before ResetKeys, which would otherwise choose the camera keys by the previous
    // language.
    settings.Language = LocalizationManager::GetSupportedLanguageCode();
    ResetAudio(settings);
    ResetWindow(settings);
    ResetBoardDisplay(settings);
    ResetInterface(settings);
    ResetAutosaves(settings);
    ResetRules(settings);
    ResetPaceAndNames(settings);
    ResetOnline(settings);
    ResetKeys(settings);
}

// The three steps change separate fields and do not depend on each other's order. Load calls this
// before it hands the values to the display.
void RepairSettings(PlayerSettings& p_settings)
{
    RepairValues(p_settings);
    RepairCollections(p_settings);
    RestoreEssentialKeys(p_settings);
}
