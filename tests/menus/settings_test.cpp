/*
 * Works the settings menu through its handlers and compares the stored settings with what the rows
 * show. The fixture creates and shows the menu; Flip finds a switch on whichever page has it, and
 * Hold feeds one key press through the input and the menu's frame. The tests cover switches that
 * exclude one another, the binding of a new key, and the wording of an unbound one.
 */
#include "engine/input.h"
#include "engine/scenes.h"
#include "localisation/localization_manager.h"
#include "menus/settings_menu.h"
#include "menus/settings_pages.h"
#include "model/player_settings.h"
#include "support/model_test.h"

namespace {
class SettingsMenu : public ModelTest {
protected:
    SettingsMenu() : settings(*Scenes::Create<Settings>()) { settings.SetShown(true); }

    // Turns to the page of the switch and flips it as the player would.
    void Flip(bool PlayerSettings::*p_switch)
    {
        // Toggle takes a row of the page that is open, so the page is selected first. The position
        // in the page's list serves as that row, which means both must keep the same order.
        for (int page = 0; page < int(SettingsPages().size()); ++page) {
            const auto& toggles = SettingsPages()[size_t(page)].toggles;
            const auto found = std::ranges::find(toggles, p_switch, &ToggleSetting::value);
            if (found == toggles.end())
                continue;
            settings.SelectSettingsCategory(page);
            settings.Toggle(int(found - toggles.begin()));
            return;
        }
        FAIL() << "No page has that switch";
    }

    // Sees only the page that is open. After Flip that is the flipped switch's page, so the three
    // speed switches have to share one.
    bool IsTicked(const char* p_labelKey) const
    {
        for (int row = 0; settings.toggles.Has(row); ++row)
            if (settings.toggles[row].labelKey == p_labelKey)
                return settings.toggles[row].isOn;
        ADD_FAILURE() << p_labelKey << " is not on this page";
        return false;
    }

    // Held for one frame of the menu's.
    void Hold(KeyCode p_key)
    {
        // BeginFrame has to follow the key event and precede OnFrame, so that the menu finds the
        // key down. The second BeginFrame takes in the release, so the key is not still held in
        // the next case.
        Input::FeedKey(p_key, true);
        Input::BeginFrame();
        settings.OnFrame();
        Input::FeedKey(p_key, false);
        Input::BeginFrame();
    }

    PlayerSettings& stored = PlayerSettings::GetInstance();
    Settings& settings;
};

TEST_F(SettingsMenu, TheComputersSpeedsExcludeOneAnother)
{
    using S = PlayerSettings;
    // The steps build on one another: the first flip turns FastAI on and the others off, the
    // second turns FastAI off again and leaves none on. Reordering them changes the expected
    // values.
    const struct {
        bool S::*flipped;
        bool slow;
        bool fast;
        bool allies;
    } steps[] = {
        {&S::FastAI, false, true, false},       {&S::FastAI, false, false, false},
        {&S::IsAISlowMode, true, false, false}, {&S::FastAllies, false, false, true},
        {&S::IsAISlowMode, true, false, false}, {&S::IsAISlowMode, false, false, false},
    };
    // Two switches are on at once, a state that no step expects, so the first flip has to clear
    // both.
    stored.IsAISlowMode = stored.FastAllies = true;
    stored.FastAI = false;
    for (const auto& step : steps) {
        Flip(step.flipped);
        EXPECT_EQ(std::tuple(stored.IsAISlowMode, stored.FastAI, stored.FastAllies),
                  std::tuple(step.slow, step.fast, step.allies));
        EXPECT_EQ(std::tuple(IsTicked("tggl-slow AI"), IsTicked("tggl-fast AI"), IsTicked("tggl-fast AI allies")),
                  std::tuple(step.slow, step.fast, step.allies))
            << "the toggles show it";
    }
}

TEST_F(SettingsMenu, AKeyIsClearedWhileItWaitsAndEscapeLeavesItUnbound)
{
    // Escape binds nothing, and a mouse button counts as a key like any other.
    const std::pair<KeyCode, KeyCode> cases[] = {
        {KeyCode::Escape, KeyCode::None}, {KeyCode::F, KeyCode::F}, {KeyCode::Mouse1, KeyCode::Mouse1}};
    for (const auto& [held, bound] : cases) {
        stored.Undo = KeyCode::U;
        settings.SetNewKey("Undo");
        EXPECT_EQ(stored.Undo, KeyCode::None) << "cleared at once";
        EXPECT_TRUE(Settings::listeningForNewKeybind);
        Hold(held);
        EXPECT_EQ(stored.Undo, bound);
        EXPECT_FALSE(Settings::listeningForNewKeybind);
    }

    stored.Undo = KeyCode::U;
    // Undo still holds U here, so a key given to the wrong action would show.
    settings.SetNewKey("No such action");
    Hold(KeyCode::G);
    EXPECT_EQ(stored.Undo, KeyCode::U) << "only the key that was asked for changes";
}

// A bound action shows the name on the key's cap in every language; an unbound one says so in the player's.
TEST_F(SettingsMenu, AnUnboundActionIsSaidInThePlayersLanguage)
{
    stored.Language = GameLanguages::BR;
    // The language was set directly and not through the menu, so the active locale has to be
    // brought up to date by hand.
    LocalizationManager::RefreshActiveLocale();
    stored.Undo = KeyCode::U;
    stored.Quicksave = KeyCode::Delete;
    // Found by what the page holds and not by number, so the pages may be reordered.
    const auto keysPage = std::ranges::find(SettingsPages(), SettingsPage::Extra::Keys, &SettingsPage::extra);
    ASSERT_NE(keysPage, SettingsPages().end());
    settings.SelectSettingsCategory(int(keysPage - SettingsPages().begin()));
    settings.SetNewKey("Undo");
    Hold(KeyCode::Escape);
    const auto shown = [&](const QString& p_action) {
        for (int row = 0; settings.keys.Has(row); ++row)
            if (settings.keys[row].name == p_action)
                return settings.keys[row].key;
        // A missing row gives a text that can be read in the failure message.
        return QString("no row");
    };
    // Undo was cleared and shows the Portuguese word, while Delete is the name of a key and stays
    // as it is.
    EXPECT_EQ(shown("Undo"), "Nenhuma");
    EXPECT_EQ(shown("Quicksave"), "Delete");
}
} // namespace
