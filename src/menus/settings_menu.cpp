/*
 * Shows the settings one page at a time and writes each change straight into the shared
 * PlayerSettings. The pages are tables whose entries hold pointers to members, so one method
 * serves all toggles and another all sliders: the row number picks the entry, and the entry picks
 * the stored field. Most changes end in RefreshSettings, which builds the whole page again from
 * the stored values. Rebinding a key spans several frames, from SetNewKey, which starts to listen,
 * to the OnFrame that finds a key held.
 */
#include "menus/settings_menu.h"

#include "engine/files.h"
#include "engine/input.h"
#include "engine/numerics.h"
#include "localisation/localization_manager.h"
#include "menus/settings_pages.h"
#include "model/desktop.h"
#include "model/display_texts.h"
#include "model/helpers.h"
#include "model/model_events.h"
#include "model/platform.h"
#include "ui/confirmation.h"

#include <QFileInfo>

namespace {

using Extra = SettingsPage::Extra;

// The stored vsync value is the index into these names, so their order matters.
constexpr std::array kVsyncNames{"txt-vsync off", "txt-vsync every blank", "txt-vsync every second blank"};
constexpr std::array kSoundFolders{"Custom musics", "Custom unit sounds"};
// At most one of these is on.
constexpr std::array kComputerSpeeds{&PlayerSettings::FastAI, &PlayerSettings::IsAISlowMode,
                                     &PlayerSettings::FastAllies};

PlayerSettings& Stored()
{
    return PlayerSettings::GetInstance();
}

QString ValueText(SliderSetting::Shown p_shown, float p_value)
{
    // A step of the slider may fall a hair short of its decimal, which truncation would show as the step below.
    constexpr float kHair = 1e-6f;
    using enum SliderSetting::Shown;
    switch (p_shown) {
    case Factor: return u'x' + StaticClass::GetNumberText(StaticClass::Truncate(p_value + kHair, 2));
    case Percent: return StaticClass::GetNumberText(p_value) + u'%';
    // Here the value is a share of one, so 0.5 is shown as 50%, whereas Percent shows the stored
    // number as it stands.
    case ShareAsPercent: return QString::number(Truncate((p_value + kHair) * 100)) + u'%';
    case Framerate: return QString::number(p_value) + u' ' + LocalizationManager::Translate("txt-fps");
    case Vsync:
        // The cast turns a negative number into a huge one, so a single comparison rejects both -1
        // and 3, and the text is then empty.
        return size_t(Truncate(p_value)) < kVsyncNames.size()
                   ? LocalizationManager::Translate(kVsyncNames[Truncate(p_value)])
                   : QString();
    case Plain: break;
    }
    return QString::number(p_value);
}

SliderRow RowOf(const SliderSetting& p_slider)
{
    // The entry points to either a whole number or a float, and both are shown as a float.
    const float value = std::visit([](auto p_member) { return float(Stored().*p_member); }, p_slider.value);
    return {p_slider.labelKey, p_slider.tooltipKey, ValueText(p_slider.shown, value), value, p_slider.from,
            p_slider.to,       p_slider.step};
}

std::vector<KeyRow> KeyRows()
{
    std::vector<KeyRow> rows;
    // Every name in this table must be one that FindKeyBinding knows, because the result is used
    // without a test.
    for (const auto& [name, labelKey] : KeySettings()) {
        // A key goes by the name on its cap in every language; no key at all is said in the player's.
        const KeyCode key = *Stored().FindKeyBinding(name);
        rows.push_back(
            {name, labelKey, key == KeyCode::None ? LocalizationManager::Translate("txt-no key bound") : KeyName(key)});
    }
    return rows;
}

void ApplyPaceAndVolumes()
{
    DisplayDevice::Current().SetVsync(Stored().VsyncValue);
    DisplayDevice::Current().SetTargetFrameRate(Stored().MaxFramerate);
    emit ModelEvents::Get().VolumesLoaded();
}

void ApplyWindow()
{
    DisplayDevice::Current().SetResolution(Stored().WindowSize(), Stored().Fullscreen);
}

} // namespace

void Settings::Open()
{
    PlayClick();
    SetShown(true);
}

void Settings::RefreshSettings()
{
    QStringList titles;
    for (const SettingsPage& each : SettingsPages())
        titles << LocalizationManager::Translate(each.tabKey);
    tabs = titles;

    // SelectSettingsCategory keeps the page number within the table, which this access depends on.
    const SettingsPage& shown = SettingsPages()[page];
    headingKey = shown.headingKey;
    std::vector<SliderRow> sliderRows;
    std::ranges::transform(shown.sliders, std::back_inserter(sliderRows), RowOf);
    sliders = std::move(sliderRows);
    std::vector<ToggleRow> toggleRows;
    toggleRows.reserve(shown.toggles.size());
    for (const ToggleSetting& toggle : shown.toggles)
        toggleRows.push_back({toggle.labelKey, toggle.tooltipKey, Stored().*toggle.value});
    toggles = std::move(toggleRows);
    keys = shown.extra == Extra::Keys ? KeyRows() : std::vector<KeyRow>();
    difficulty =
        shown.extra == Extra::Difficulty ? PlayerSettings::GetLocalizedDifficulty(Stored().DifficultyLevel) : QString();

    QStringList sizes;
    for (const QSize size : DisplayDevice::Current().Resolutions()) {
        // The size is not yet in the list, so the length so far is its index: for the third entry
        // two sizes are listed, and the result is 2.
        if (size == Stored().WindowSize())
            resolution = int(sizes.size());
        sizes << QString("%1 x %2").arg(size.width()).arg(size.height());
    }
    resolutions = shown.extra == Extra::Display ? sizes : QStringList();
    backgroundColour = Stored().CameraBackgroundColor;

    QStringList folders;
    // Only folders that exist are offered, and only on the page that has this extra.
    for (const char* folder : kSoundFolders)
        if (shown.extra == Extra::SoundFolders && QFileInfo(Files::DataPath(folder)).isDir())
            folders << folder;
    soundFolders = folders;
}

void Settings::SelectSettingsCategory(int p_page)
{
    PlayClick();
    page = std::clamp(p_page, 0, int(SettingsPages().size()) - 1);
    RefreshSettings();
}

void Settings::Toggle(int p_row)
{
    // The rows were built from this page's toggles in the same order, so a valid row number is
    // also valid in the table.
    if (!toggles.Has(p_row))
        return;
    PlayClick();
    const auto member = SettingsPages()[page].toggles[p_row].value;
    const bool isOn = !(Stored().*member);
    // Switching one of these on first clears all three, so with FastAI on, choosing FastAllies
    // leaves only FastAllies. Switching one off does not touch the others.
    if (isOn && Contains(kComputerSpeeds, member))
        for (const auto speed : kComputerSpeeds)
            Stored().*speed = false;
    Stored().*member = isOn;
    if (member == &PlayerSettings::Fullscreen)
        ApplyWindow();
    RefreshSettings();
}

void Settings::Slide(int p_row, float p_value)
{
    if (!sliders.Has(p_row))
        return;
    const SliderSetting& slider = SettingsPages()[page].sliders[p_row];
    const float value = Clamp(p_value, slider.from, slider.to);
    // A whole-number setting drops the fraction, so 60.7 is stored as 60. Anything else must be a
    // float member, as std::get throws for another type.
    if (const auto* member = std::get_if<int32_t PlayerSettings::*>(&slider.value))
        Stored().** member = Truncate(value);
    else
        Stored().*std::get<float PlayerSettings::*>(slider.value) = value;
    // Runs for every slider, whichever setting it changes, so pace and volume follow while the
    // player drags.
    ApplyPaceAndVolumes();
    // Replaces this one row, where the other changes rebuild the page.
    sliders.Set(p_row, RowOf(slider));
}

void Settings::StepDifficulty(int p_step)
{
    PlayClick();
    // Stops at both ends and does not wrap round: a step up from the hardest level changes
    // nothing.
    Stored().DifficultyLevel = std::clamp(Stored().DifficultyLevel + p_step, Difficulty::kEasy, Difficulty::kHardcore);
    RefreshSettings();
}

void Settings::SetResolution(int p_option)
{
    PlayClick();
    const std::vector<QSize> sizes = DisplayDevice::Current().Resolutions();
    // The option counts in the device's own order, the one RefreshSettings lists. The cast makes
    // this test catch negative numbers as well.
    if (size_t(p_option) >= sizes.size())
        return;
    Stored().SetWindowSize(sizes[p_option]);
    ApplyWindow();
    RefreshSettings();
}

void Settings::SetCameraBackgroundColor(const QString& p_text)
{
    backgroundColour = Stored().CameraBackgroundColor = p_text;
}

void Settings::OpenSoundFolder(int p_option)
{
    PlayClick();
    Desktop::Current().OpenPath(Files::DataPath(soundFolders().value(p_option)));
}

void Settings::SetNewKey(const QString& p_name)
{
    PlayClick();
    // Has to be set before Bind, which finds the binding by this name. The old key is given up at
    // once, before a new one is pressed.
    keyToChangeName = p_name;
    Bind(KeyCode::None);
    listeningForNewKeybind = true;
    // The button that clicked the row may still be held, and without this it would be taken as the
    // new key.
    _isClickOver = false;
    Scheduler::RequestFrame();
}

void Settings::OnFrame()
{
    // Once true, this stays true until the next SetNewKey. The first click is thus ignored until
    // its release, but a second press of the same button can be bound.
    _isClickOver |= !Input::IsHeld(KeyCode::Mouse0);
    if (!listeningForNewKeybind || !_isClickOver || Input::HeldKeys().empty())
        return;
    PlayClick();
    const KeyCode key = Input::HeldKeys().front();
    // Escape leaves the action without a key, and so cannot be bound itself. If several keys are
    // held, the first in the list is taken.
    Bind(key == KeyCode::Escape ? KeyCode::None : key);
    // Comes after Bind, as it clears the name that Bind needs.
    StopListening();
}

void Settings::Bind(KeyCode p_key)
{
    // An unknown name changes no binding.
    if (KeyCode* binding = Stored().FindKeyBinding(keyToChangeName))
        *binding = p_key;
    // The tooltips that name keys keep the old one until the texts are built again, on the main menu.
    RefreshSettings();
}

void Settings::StopListening()
{
    listeningForNewKeybind = false;
    keyToChangeName = QString();
}

void Settings::ResetSettingsToDefault()
{
    // The reset is handed over as a function to run on the player's consent. It puts the defaults
    // in place first, since the steps after it read the stored values.
    StaticClass::ShowConfirmationWindow(LocalizationManager::Translate("info-are you sure war"), [this] {
        PlayerSettings::ResetValuesToDefault();
        ApplyPaceAndVolumes();
        ApplyWindow();
        // The default language may be another one: the screen follows it at once.
        LocalizationManager::RefreshActiveLocale();
        // Sent once the new locale is active, so that listeners fetch their texts in the right
        // language. The page is built again last for the same reason.
        emit ModelEvents::Get().LanguageChanged();
        RefreshSettings();
    });
}
