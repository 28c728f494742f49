/*
 * Runs the main menu: it resets what the last game left behind, loads the settings, writes the
 * game's files to disk, and picks wallpaper, video and music. OnCreate does the reset and the
 * loading, OnBegin adds mods and the media that depend on them, and OnFrame copies the loading
 * progress into properties. The other panels start a game by preparing GameData and then calling
 * StartBattle. Model events bring the language list and the media up to date later on.
 */
#include "menus/main_menu.h"

#include "battlefield/map_go.h"
#include "content/databases.h"
#include "content/mod_loader.h"
#include "content/official_content.h"
#include "engine/built_in.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/scenes.h"
#include "localisation/locale.h"
#include "localisation/localization_manager.h"
#include "menus/saves_panel.h"
#include "menus/scenario_files.h"
#include "menus/settings_menu.h"
#include "menus/sound_manager.h"
#include "model/desktop.h"
#include "model/game_data.h"
#include "model/model_events.h"
#include "model/platform.h"
#include "model/player_settings.h"
#include "model/turn_state.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

constexpr QLatin1StringView kBuiltInWallpaper{"UI/Wallpaper"};
// Long enough for the loading screen to be drawn before the battle is built.
constexpr float kLoadingScreenSeconds = 0.05f;

// A link shows once it is given an address.
constexpr struct {
    const char* tooltipKey;
    const char* iconName;
    const char* address;
} kLinks[] = {
    {"tooltip-discord", "chat", ""},
    {"tooltip-youtube", "play", ""},
    {"tooltip-other game information", "store", ""},
    {"tooltip-instagram", "camera", ""},
    {"tooltip-facebook", "players", ""},
    {"tooltip-reddit", "news", ""},
    {"tooltip-gameplay video", "tutorial", ""},
    {"tooltip-map editor video", "brush", ""},
    {"tooltip-beer support", "heart", ""},
    {"tooltip-android", "download", ""},
    {"tooltip-iOS", "download", ""},
};

// Each language under its own name, in the order of the panel.
constexpr std::pair<GameLanguages, const char*> kLanguageNames[] = {
    {GameLanguages::EN, "English"},
    {GameLanguages::FR, "Français"},
    {GameLanguages::DE, "Deutsch"},
    {GameLanguages::ES, "Español"},
    {GameLanguages::IT, "Italiano"},
    {GameLanguages::PT, "Português"},
    {GameLanguages::BR, "Português (Brasil)"},
    {GameLanguages::CA, "Català"},
    {GameLanguages::NL, "Nederlands"},
    {GameLanguages::SE, "Svenska"},
    {GameLanguages::NO, "Norsk"},
    {GameLanguages::FI, "Suomi"},
    {GameLanguages::PL, "Polski"},
    {GameLanguages::CZ, "Čeština"},
    {GameLanguages::RU, "Русский"},
    {GameLanguages::GR, "Ελληνικά"},
    {GameLanguages::TR, "Türkçe"},
    {GameLanguages::CNS, "简体中文"},
    {GameLanguages::JP, "日本語"},
    {GameLanguages::KR, "한국어"},
};

QString FlagOf(GameLanguages p_language)
{
    return "UI/Languages/" + LanguageCode(p_language);
}

// English and the languages whose table is installed.
std::vector<LanguageRow> TranslatedLanguages()
{
    // A language missing from kLanguageNames is not offered, even if its table is installed.
    const GameLanguages current = PlayerSettings::GetInstance().Language;
    std::vector<LanguageRow> rows;
    for (const auto& [language, name] : kLanguageNames)
        if (language == GameLanguages::EN || QFileInfo::exists(Locale_Base::FilePath(language)))
            rows.push_back({LanguageCode(language), QString::fromUtf8(name), FlagOf(language), language == current});
    return rows;
}

// The list must not be empty; the callers test that first. The size is passed as the upper bound,
// so Range must leave that bound out: three entries need 0, 1 or 2.
template <class List> const auto& RandomEntry(const List& p_list)
{
    return p_list[Random::Range(0, int(p_list.size()))];
}

} // namespace

// A step that fails is reported, and the menu opens all the same.
void MainMenu::OnCreate()
{
    instance = this;
    version = "v " + QCoreApplication::applicationVersion();
    wallpaper = kBuiltInWallpaper;
    // Links without an address get no row, so a row number belongs to links and not to kLinks.
    for (const auto& link : kLinks)
        if (*link.address)
            links.Append({link.tooltipKey, link.iconName, link.address});
    ForgetLastGame();

    // The order matters: the settings are loaded before the vsync value is applied and before the
    // countries are sorted by their names in the chosen language. Each Attempt stands alone, so a
    // failure in one does not stop the next.
    Attempt(CreateAllDirectories);
    Attempt(PlayerSettings::Load);
    DisplayDevice::Current().SetVsync(PlayerSettings::GetInstance().VsyncValue);
    StaticClass::GenerateListOfCountries();
    WriteAllFilesToDisk();
    isTablet = StaticClass::IsTablet();

    // A reset of the settings may choose another language too.
    // The countries are listed in the order of the names that the player reads.
    connect(&ModelEvents::Get(), &ModelEvents::LanguageChanged, this, [this] {
        SetLanguageFlag();
        StaticClass::GenerateListOfCountries();
    });
    connect(&ModelEvents::Get(), &ModelEvents::ModsLoaded, this, [this] {
        ChangeWallpaperVideo();
        ChangeWallpaper();
        PlayRandomModdedMusic();
    });
}

// Much of this state is static or belongs to a singleton, so it outlives the battle and would leak
// into the next game. Dropping the map also lets code such as RefreshValidations see that no game
// is loaded.
void MainMenu::ForgetLastGame()
{
    Scheduler::SetTimeScale(1);
    stopwatchAttackMovement.Restart();
    selectedMap.clear();
    isLoadedGame = false;
    isEditor = false;
    isMainMenu = true;
    selecteMod = nullptr;
    listOfPlayersToBeSavedBetweenCampaign.SetNull();
    CounterStyle::isNATO = false;
    MapGO::IsAIOnly = false;
    TurnState::ResetTurnState();
    GameData::GetInstance().map = nullptr;
}

void MainMenu::WriteAllFilesToDisk()
{
    // Cleared first, so that a return to the menu does not add the same maps a second time.
    listOfAllMapsQuickGame.clear();
    Attempt(WriteBuiltInScenarios);
    ListCampaignScenarios();
    // Success ends the method. The two updates are the fallback for a failed installation, and
    // each is attempted on its own.
    if (Attempt(StaticClass::InstallBaseContent))
        return;
    // The files that could not be renewed are better than no units and no terrain.
    Attempt(StaticClass::UpdateUnitsStatsFromModsChanges);
    Attempt(StaticClass::UpdateTilesStatsFromModsChanges);
}

void MainMenu::OnBegin()
{
    DisplayDevice::Current().SetTargetFrameRate(PlayerSettings::GetInstance().MaxFramerate);
    // Mods stay loaded between visits to the menu, so they are loaded just once.
    if (!StaticClass::hasLoadedAllMods)
        StaticClass::LoadAllMods();
    ChangeWallpaperVideo();
    // With a modded video the built-in wallpaper set in OnCreate stays in place behind it.
    if (moddedVideos.empty())
        ChangeWallpaper();
    PlayRandomModdedMusic();
    CheckContinueButton();
    SetLanguageFlag();
    if (gameSettingsBackup.isBackup)
        gameSettingsBackup.LoadBackup();
}

void MainMenu::OnFrame()
{
    // Ignored while a battle is loading, because CloseAllPanel would clear selectedMap.
    if (Input::WasPressed(KeyCode::Escape) && !isLoadingBattle)
        CloseAllPanel();
    isLoadingMods = StaticClass::isContentBeingLoaded;
    modBeingLoaded = StaticClass::contentBeingLoaded;
    // The divisor is at least 1, so the progress is 0 and not a division by zero before any files
    // are counted; 30 of 120 files give 0.25.
    modProgress = StaticClass::numberOfFilesLoaded / std::max(StaticClass::numberOfFilesToLoad, 1.0f);
}

void MainMenu::StartBattle(std::function<void()> p_prepare)
{
    // A second call during the delay is dropped together with its p_prepare, so a double click
    // loads one battle.
    if (isLoadingBattle)
        return;
    isLoadingBattle = true;
    // The function is moved into the closure because it runs after StartBattle has returned.
    Invoke(kLoadingScreenSeconds, [prepare = std::move(p_prepare)] { Scenes::Load(SceneNames::kGame, prepare); });
}

void MainMenu::ChooseMenu(const QString& p_section)
{
    PlayClick();
    // "Back" is turned into the empty section, which stands for the top of the menu.
    section = p_section == "Back" ? QString() : p_section;
    StaticClass::HideToolTip();
}

void MainMenu::CloseAllPanel()
{
    PlayClick();
    videoVolume = PlayerSettings::GetInstance().MusicVolume;
    // The settings panel stays open while it waits for a new key, since Escape may be the very key
    // being pressed for it.
    for (Panel* panel : _panels)
        if (!(Settings::listeningForNewKeybind && qobject_cast<Settings*>(panel)))
            panel->SetShown(false);
    isLanguagePanelShown = false;
    StaticClass::HideToolTip();
    selectedMap.clear();
    Attempt(PlayerSettings::Save);
    CheckContinueButton();
}

void MainMenu::CheckContinueButton()
{
    // Looked up again after panels close, as the saves may have changed meanwhile.
    canContinue = !FindSaveToContinue().isEmpty();
}

void MainMenu::ContinueLastSave()
{
    PlayClick();
    // The save is searched for anew instead of relying on canContinue, which may be out of date.
    // If loading fails, selectedMap and isLoadedGame keep their values and no battle starts.
    const QString save = FindSaveToContinue();
    if (save.isEmpty() || !Attempt([&] { GameData::GetInstance().Load(save); }))
        return;
    selectedMap = save;
    isLoadedGame = true;
    StartBattle();
}

void MainMenu::ManageLanguagesPanel()
{
    PlayClick();
    isLanguagePanelShown = !isLanguagePanelShown;
}

// A language whose choice cannot be saved stays unchosen, and the player is told why.
void MainMenu::SelectLanguage_Button(const QString& p_code)
{
    const auto chosen = ParseLanguageCode(p_code);
    if (!chosen)
        return;
    // The panel closes on success alone, but the flag and the marked row are refreshed either way,
    // so they show the language that is really set.
    if (Attempt([&] { PlayerSettings::GetInstance().SetLanguage(*chosen); }))
        isLanguagePanelShown = false;
    SetLanguageFlag();
}

// Works out which language to present. The stored one counts if it is in kLanguageNames, its table
// file exists, and the active locale did not fall back to English; a locale that is not there yet
// counts as read.
void MainMenu::SetLanguageFlag()
{
    languages = TranslatedLanguages();
    const GameLanguages current = PlayerSettings::GetInstance().Language;
    const auto named = std::ranges::find(kLanguageNames, current, &std::pair<GameLanguages, const char*>::first);
    // A stored language whose table could no longer be read leaves the texts in English, and the flag with them.
    const bool isRead = current == GameLanguages::EN || !LocalizationManager::activeLocale ||
                        LocalizationManager::activeLocale->language != GameLanguages::EN;
    const bool isKnown =
        named != std::end(kLanguageNames) && isRead && QFileInfo::exists(Locale_Base::FilePath(current));
    // The first entry of kLanguageNames must stay English, because it is the fallback name. The
    // test for a known language comes first, so named is not read when it points past the end.
    languageName = QString::fromUtf8(isKnown ? named->second : kLanguageNames[0].second);
    languageFlag = FlagOf(isKnown ? current : GameLanguages::EN);
    translator = LocalizationManager::GetActiveLocaleTranslator();
}

void MainMenu::ChangeWallpaperVideo()
{
    // The sound manager is told as well when there is no video, so that it can leave the video
    // state again.
    video = moddedVideos.empty() ? QString() : RandomEntry(moddedVideos);
    videoVolume = PlayerSettings::GetInstance().MusicVolume;
    SoundManager::instance->SetVideoPlaying(!moddedVideos.empty());
}

void MainMenu::ChangeWallpaper()
{
    wallpaper = moddedWallpapers.empty() ? QString(kBuiltInWallpaper) : RandomEntry(moddedWallpapers);
}

void MainMenu::PlayRandomModdedMusic()
{
    // A video takes precedence over modded music, so this must run after the lists of both have
    // been filled.
    if (moddedMusics.empty() || !moddedVideos.empty())
        return;
    Random::SeedFromClock();
    SoundSources::music_Source.SetClip(RandomEntry(moddedMusics).path, true);
    SoundSources::music_Source.Play();
}

void MainMenu::OpenGuide()
{
    PlayClick();
    Desktop::Current().OpenPath(BuiltIn::Path("manual.html"));
}

void MainMenu::OpenLink(int p_row)
{
    PlayClick();
    // The row comes from QML, so it is checked before it is used as an index.
    if (links.Has(p_row))
        Desktop::Current().OpenUrl(links[p_row].address);
}

void MainMenu::Quit()
{
    PlayClick();
    Scenes::Quit();
}
