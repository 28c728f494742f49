#include "model/player_settings.h"

#include "engine/error.h"
#include "engine/files.h"
#include "localisation/locale.h"
#include "localisation/localization_manager.h"
#include "model/menu_state.h"
#include "model/model_events.h"
#include "model/platform.h"
#include "model/player_settings_defaults.h"
#include "model/stream/field_access.h"
#include "model/stream/object_stream.h"

#include <QFile>

namespace {
constexpr int kChatMentionDays = 3;

void StorePassword(const PlayerSettings& p_settings)
{
    if (p_settings.Username.isEmpty())
        return;
    if (p_settings.Password.isEmpty())
        KeyStore::Current().RemovePassword(p_settings.Username);
    else
        KeyStore::Current().WritePassword(p_settings.Username, p_settings.Password);
}

// An account that was deleted or left must not leave its password behind.
void ForgetFormerAccount(PlayerSettings& p_settings)
{
    const QString former = std::exchange(p_settings.savedUsername, p_settings.Username);
    if (!former.isEmpty() && former != p_settings.Username)
        KeyStore::Current().RemovePassword(former);
}

// Null when there is no file, or when it is damaged; a damaged one is kept under another name.
std::shared_ptr<PlayerSettings> ReadSettingsFile()
{
    const QString path = PlayerSettings::FilePath();
    if (!QFile::exists(path))
        return nullptr;
    try {
        return ReadObjectFile(path).Root<PlayerSettings>();
    } catch (const Error& error) {
        qWarning("Starting with default settings: %s", error.what());
        Files::MoveAside(path);
        return nullptr;
    }
}

void RecoverPassword(PlayerSettings& p_stored, const PlayerSettings& p_current)
{
    if (!p_stored.Password.isEmpty()) {
        StorePassword(p_stored);
        return;
    }
    if (p_stored.Username.isEmpty())
        return;

    p_stored.Password = KeyStore::Current().ReadPassword(p_stored.Username);
    // Without a key store the player still stays signed in until the game is closed.
    if (p_stored.Password.isEmpty() && p_stored.Username == p_current.Username)
        p_stored.Password = p_current.Password;
}

QSize ChooseWindowSize(const PlayerSettings& p_stored, const PlayerSettings& p_current)
{
    if (!p_current.WindowSize().isValid())
        return DisplayDevice::Current().ScreenSize();
    return p_stored.WindowSize().isValid() ? p_stored.WindowSize() : p_current.WindowSize();
}

void Adopt(PlayerSettings& p_stored)
{
    PlayerSettings& settings = PlayerSettings::GetInstance();
    p_stored.SetWindowSize(ChooseWindowSize(p_stored, settings));
    RecoverPassword(p_stored, settings);
    CopyFields(settings, p_stored);
    settings.savedUsername = settings.Username;
}

void ReadOrCreateFile()
{
    if (const std::shared_ptr<PlayerSettings> stored = ReadSettingsFile()) {
        Adopt(*stored);
    } else {
        PlayerSettings::ResetValuesToDefault();
        PlayerSettings::Save();
    }
}

void RepairAndApply(PlayerSettings& p_settings)
{
    RepairSettings(p_settings);
    DisplayDevice& display = DisplayDevice::Current();
    display.SetResolution(p_settings.WindowSize(), p_settings.Fullscreen);
    display.SetAntiAliasing(p_settings.AntiAliasing);
    emit ModelEvents::Get().VolumesLoaded();
    display.SetTargetFrameRate(p_settings.MaxFramerate);
    LocalizationManager::RefreshActiveLocale();
}
} // namespace

QString PlayerSettings::FilePath()
{
    return Files::DataPath("playerSettings.sav");
}

void PlayerSettings::Load()
{
    try {
        ReadOrCreateFile();
    } catch (const Error&) {
        // The player is told of a data folder that cannot be written, and plays on with the defaults.
        ResetValuesToDefault();
        RepairAndApply(GetInstance());
        throw;
    }
    RepairAndApply(GetInstance());
}

void PlayerSettings::Save()
{
    PlayerSettings written = GetInstance();
    written.Password = QString();
    // A game's rules are only on loan: quitting in battle must not make them the player's own.
    if (MenuState::gameSettingsBackup.isBackup)
        written.SetRules(MenuState::gameSettingsBackup);

    Files::MakeFolder(Files::DataFolder()); // At the very first start nothing else has made it yet.
    WriteObjectFile(FilePath(), written);
    ForgetFormerAccount(GetInstance());
    StorePassword(GetInstance());
}

void PlayerSettings::SetLanguage(GameLanguages p_language)
{
    // A choice that cannot be kept is not made: the texts, the flag and the file keep agreeing. The table is read
    // before anything is stored, so a damaged one leaves the language as it was.
    std::shared_ptr<const Locale_Base> table = Locale_Base::Read(p_language);
    const GameLanguages before = std::exchange(Language, p_language);
    try {
        Save();
    } catch (const Error&) {
        Language = before;
        throw Error(LocalizationManager::Translate("error-language not saved"));
    }
    LocalizationManager::activeLocale = std::move(table);
    emit ModelEvents::Get().LanguageChanged();
}

QSize PlayerSettings::WindowSize() const
{
    if (Resolution.SizeX() < 2 || Resolution.SizeY() < 1)
        return {};
    return {Resolution(0, 0), Resolution(1, 0)};
}

void PlayerSettings::SetWindowSize(QSize p_size)
{
    Resolution = Grid<int32_t>(2, 2);
    Resolution(0, 0) = p_size.width();
    Resolution(1, 0) = p_size.height();
}

int PlayerSettings::GetNextAutosaveNumber()
{
    AutosavesCurrent = AutosavesCurrent < AutosavesAmount ? AutosavesCurrent + 1 : 1;
    return AutosavesCurrent;
}

QString PlayerSettings::GetLocalizedDifficulty(int p_level)
{
    switch (p_level) {
    case Difficulty::kEasy: return LocalizationManager::Translate("txt-easy");
    case Difficulty::kHard: return LocalizationManager::Translate("txt-hard");
    case Difficulty::kHardcore: return LocalizationManager::Translate("txt-hardcore");
    default: return LocalizationManager::Translate("txt-normal");
    }
}

void PlayerSettings::CheckNeedRefreshChatMentions()
{
    if (LastChatMentionTime <= DateTime::Now().AddDays(-kChatMentionDays))
        ChatMentions.clear();
}

std::vector<QString> PlayerSettings::KeyBindingNames()
{
    std::vector<QString> names;
    for (const std::string_view name : FieldsOfType<KeyCode, PlayerSettings>())
        names.push_back(QString::fromLatin1(name));
    return names;
}

KeyCode* PlayerSettings::FindKeyBinding(const QString& p_name)
{
    return FindField<KeyCode>(*this, p_name.toStdString());
}
