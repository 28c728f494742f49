#pragma once

#include "engine/containers.h"
#include "engine/date_time.h"
#include "engine/key_code.h"
#include "localisation/game_languages.h"
#include "model/stream/record.h"

#include <QSize>
#include <QString>
#include <vector>

struct GameSettings;

// Values of `PlayerSettings::DifficultyLevel`.
namespace Difficulty {
inline constexpr int kEasy = 1;
inline constexpr int kNormal = 2;
inline constexpr int kHard = 3;
inline constexpr int kHardcore = 4;
} // namespace Difficulty

// Everything the local player chooses once and keeps between runs. Readers consult it live.
class PlayerSettings {
public:
    static constexpr int kMinFramerate = 30;
    static constexpr int kMaxFramerate = 120;

    static const RecordType& Fields();

    static PlayerSettings& GetInstance()
    {
        static PlayerSettings instance;
        return instance;
    }

    static QString FilePath();
    // Reads, repairs and applies the settings. Without a readable file this is a first start.
    static void Load();
    // Throws `Error` when the file cannot be written. The password goes to the key store instead.
    static void Save();
    static void ResetValuesToDefault();

    static void ApplyGameSettings(const GameSettings& p_rules);
    void SetRules(const GameSettings& p_rules);
    // Copies the player's rules into a snapshot, leaving its two flags alone.
    static void CaptureGameSettings(GameSettings& o_rules);

    static QString GetLocalizedDifficulty(int p_level);
    void SetLanguage(GameLanguages p_language);
    // `Resolution` as a size; invalid while there is none.
    QSize WindowSize() const;
    void SetWindowSize(QSize p_size);
    int GetNextAutosaveNumber();
    void CheckNeedRefreshChatMentions();

    // The member names of the key bindings, in stored order.
    static std::vector<QString> KeyBindingNames();
    // Null when no binding has that name.
    KeyCode* FindKeyBinding(const QString& p_name);

    // Audio
    float UnitVolume = 0;
    float WeatherVolume = 0;
    float MusicVolume = 0;
    float UIVolume = 0;
    bool DisableVanillaSoundtracks = false;

    // Window
    int32_t VsyncValue = 0;
    int32_t MaxFramerate = 0;
    int32_t AntiAliasing = 0;
    bool Fullscreen = false;
    Grid<int32_t> Resolution; // Width at (0, 0), height at (1, 0); empty until the first load.

    // The board
    float UnitSize = 0;
    bool UnitsAlwaysBlink = false;
    bool ShowClouds = false;
    bool IsWeatherParticles = false;
    bool ShowBorders = false;
    bool BlinkInactiveUnits = false;
    bool ColorBlindMode = false;
    bool DisplayUnitsLevelOnCounter = false;
    bool MoreContrastSelectedUnit = false;
    bool HideUnitsStats = false;
    bool UnitIsDoneIndicator = false;
    bool ShowUnitsNumbersOnCounters = false;
    bool HideVisualCueCoreUnits = false;
    bool InstantSeasonChange = false;
    bool CensoredGermany = false;
    bool UseNATObyDefault = false;
    QString CameraBackgroundColor;

    // Camera, pointer and interface
    bool InvertedMouseSroll = false;
    bool FollowAIMoves = false;
    bool MoveCameraWithMouseOnEdge = false;
    bool ShowTooltips = false;
    bool ShowInfoTile = false;
    bool IsQuickMovement = false;
    bool HideBattlePreview = false;
    float ZoomFactor = 0;
    bool MoveCameraToMousePosWhenZooming = false;
    bool AutomaticallyHidePopups = false;
    bool MoveCameraWithLeftClick = false;
    bool ShowUnitMovePath = false;

    // Autosaves
    int32_t AutosavesAmount = 0;
    int32_t AutosavesCurrent = 0;
    int32_t AutosavesFrequency = 0;

    // Rules; a locked game replaces them while it runs
    int32_t DifficultyLevel = 0;
    int32_t WinterDamageValue = 0;
    int32_t RandomDamageModifier = 0;
    bool ComplexSupplies = false;
    bool IsMorale = false;
    bool IsFogOfWar = false;
    bool IsInfiniteAmmoAndFuel = false;
    bool IsWeather = false;
    bool ISHistoricalFocus = false;
    bool OneMoreTilePlanes = false;
    bool Overrun = false;
    bool Policies = false;
    bool Manpower = false;
    bool ZoneOfControl = false;
    bool DamageReductionRepeatedAttacks = false;
    bool TechTree = false;
    bool RealisticPlanes = false;
    bool Partisans = false;
    bool ProductionTakesTime = false;
    bool Upkeep = false;
    bool FiniteManpower = false;
    bool PrototypesDisabled = false;
    bool NoAAsupportDuringAirFight = false;
    bool StricterFogOfWar = false;

    // Computer players and unit names
    bool IsAISlowMode = false;
    bool FastAllies = false;
    bool FastAI = false;
    bool DescriptiveUnitNames = false;
    bool UnitSuffix = false;

    // Account and online play
    bool PublicChatOFF = false;
    QString Username;
    QString Password;
    QString ChatChannel;
    QString DefaultServerRegion;
    QString TurnServer; // The play-by-mail server: a host, host and port, or a whole address.
    Nullable<std::vector<QString>> Friends;
    DateTime LastChatMentionTime;
    Nullable<OrderedSet<QString>> ChatMentions;

    // Mods, progress and language
    Nullable<std::vector<QString>> ListOfMods;
    Nullable<OrderedMap<QString, QString>> CompletedScenarioz; // Scenario file to the sides it was won with.
    GameLanguages Language{};

    // Key bindings
    KeyCode MoveCameraUp{};
    KeyCode MoveCameraDown{};
    KeyCode MoveCameraLeft{};
    KeyCode MoveCameraRight{};
    KeyCode ZoomInCamera{};
    KeyCode ZoomOutCamera{};
    KeyCode MoveOverlayUp{};
    KeyCode MoveOverlayDown{};
    KeyCode MoveOverlayLeft{};
    KeyCode MoveOverlayRight{};
    KeyCode ScaleOverlayUp{};
    KeyCode ScaleOverlayDown{};
    KeyCode IncreaseOverlayOpacity{};
    KeyCode DecreaseOverlayOpacity{};
    KeyCode NextUnit{};
    KeyCode PreviousUnit{};
    KeyCode NextUnitAir{};
    KeyCode NextUnitNaval{};
    KeyCode NextUnitGround{};
    KeyCode FocusOnSelectedUnit{};
    KeyCode SwitchNATOGraphics{};
    KeyCode ShowBuilding{};
    KeyCode Quicksave{};
    KeyCode ManageMinimap{};
    KeyCode ShowHideGroundAirUnit{};
    KeyCode ChangeParatroopersState{};
    KeyCode ChangeSubmarineState{};
    KeyCode SetDefensive{};
    KeyCode SetUnitAsGoal{};
    KeyCode MoveUnit{};
    KeyCode AttackUnit{};
    KeyCode ShowUnitHistory{};
    KeyCode EyedropperTile{};
    KeyCode HideAllUnits{};
    KeyCode PutUnitToSleep{};
    KeyCode ResupplyManpower{};
    KeyCode ResupplyAmmo{};
    KeyCode ResupplyFuel{};
    KeyCode ResupplyAmmoAndFuel{};
    KeyCode Disband{};
    KeyCode SkipUnit{};
    KeyCode UnselectUnit{};
    KeyCode Waypoints{};
    KeyCode Disengage{};
    KeyCode Undo{};
    KeyCode EndTurn{};
    KeyCode Objectives{};
    KeyCode ToggleOverlay{};
    KeyCode ToggleOrderOfBattle{};
    KeyCode PauseGame{};
    KeyCode JumpLeftSideMap{};
    KeyCode JumpRightSideMap{};
    KeyCode JumpUpSideMap{};
    KeyCode JumpDownSideMap{};
    KeyCode TogglePoliticalMap{};
    KeyCode ShowHideUI{};
    KeyCode SelectPen{};
    KeyCode SelectEraser{};
    KeyCode ToggleAISpeed{};

    QString savedUsername; // Not stored: the account under which the key store was last used.
};
