/*
 * Tries the shared controls on a gallery page instead of a real screen: buttons, dropdowns,
 * tables, tooltips, text fields, toasts and confirmations. The fixture loads a main menu scene
 * made only of the shared objects, then shows Gallery.qml, which keeps counters and choices as
 * properties for State to read. Tests send mouse, touch and key input and compare those
 * properties, the visible texts or what Input reports to the game. Each test gets a fresh fixture,
 * so the click counts start at 0.
 */
#include "engine/files.h"
#include "engine/input.h"
#include "engine/scenes.h"
#include "localisation/locale.h"
#include "localisation/locale_file.h"
#include "localisation/localization_manager.h"
#include "localisation/scene_translator.h"
#include "model/desktop.h"
#include "model/model_events.h"
#include "model/player_settings.h"
#include "support/window/window_test.h"
#include "ui/confirmation.h"
#include "ui/scenes.h"

#include <gmock/gmock.h>

using testing::Contains;

namespace {
constexpr int kLongerThanTheTooltipDelay = 900;

class Controls : public WindowTest {
protected:
    Controls()
    {
        // A scene of the shared objects alone; its own QML gives way to the gallery.
        Scenes::Register(0, SceneNames::kMainMenu, CreateSharedObjects);
        Scenes::Load(SceneNames::kMainMenu);
        {
            // Holds back the scene's signals only for the tick below; the block ends with the
            // inner braces, so later scene signals get through again.
            const QSignalBlocker withoutQml(SceneEvents::Get());
            Scheduler::Tick(0);
        }
        Window().ShowQml(QUrl::fromLocalFile(FixturePath("Gallery.qml")));
        Settle();
    }

    // Everything is read as a number: a bool gives 0 or 1, and a property that does not exist also
    // gives 0.
    int State(const char* p_name) { return Reach("gallery").property(p_name).toInt(); }
};
} // namespace

TEST_F(Controls, FitEveryScreen)
{
    InspectAtEverySize("controls");
    Click("country");
    Screenshot("controls-dropdown");
    Press(Qt::Key_Escape);
    Click("tabs.1");
    InspectAtEverySize("controls-table");
    Click("tabs.2");
    Click("save.2");
    emit ModelEvents::Get().ToastRequested("Quicksaved!");
    // Three times the sentence makes a text long enough to test how a toast copes with its width.
    emit ModelEvents::Get().ToastRequested(QString("The 7th Armoured Division has received a new hero. ").repeated(3));
    StaticClass::ShowConfirmationWindow("Disband the 2nd Infantry Division?", [] {});
    Settle();
    InspectAtEverySize("controls-confirmation");
}

TEST_F(Controls, AnswerMouseAndFingerOnAPhone)
{
    Resize(kPhone);
    Click("buy");
    Tap("buy");
    // One click of the mouse and one tap of the finger count alike.
    EXPECT_EQ(State("clicks"), 2);
    Tap("fog");
    EXPECT_FALSE(State("fog"));
    Tap("country");
    Tap("country.4");
    EXPECT_EQ(TextOf("country"), "Poland");
    Click("volume");
    // A click in the middle of the slider sets half its range; the margin allows for whole pixels.
    EXPECT_NEAR(Reach("volume").property("value").toReal(), 0.5, 0.02);
    Tap("tabs.1");
    Tap("table.head.2");
    EXPECT_EQ(State("sortColumn"), 2);
    Click("tabs.2");
    Click("save.47");
    EXPECT_EQ(State("chosenRow"), 47);
}

TEST_F(Controls, TooltipShowsAfterARestOfMouseOrFinger)
{
    Hover("buy");
    EXPECT_FALSE(IsVisible("tooltip"));
    Wait(kLongerThanTheTooltipDelay);
    EXPECT_THAT(VisibleTexts(), Contains("Buy\na unit"));
    Screenshot("controls-tooltip");
    // Taken away by hand, so the next check cannot find this tooltip still standing.
    StaticClass::HideToolTip();
    Settle();
    EXPECT_FALSE(IsVisible("tooltip"));

    Hover("disabled");
    Wait(kLongerThanTheTooltipDelay);
    EXPECT_FALSE(IsVisible("tooltip"));

    TouchDown(CentreOf("buy"));
    Wait(kLongerThanTheTooltipDelay);
    EXPECT_TRUE(IsVisible("tooltip"));
    TouchUp(CentreOf("buy"));
    EXPECT_FALSE(IsVisible("tooltip"));
    EXPECT_EQ(State("clicks"), 0) << "reading about an order must not give it";

    PlayerSettings::GetInstance().ShowTooltips = false;
    Hover("buy");
    Wait(kLongerThanTheTooltipDelay);
    EXPECT_FALSE(IsVisible("tooltip"));
}

// A caption cut short is read whole where it stands, by mouse or by finger, and even with tooltips switched off.
TEST_F(Controls, ACaptionCutShortShowsItsWholeTextOnARest)
{
    PlayerSettings::GetInstance().ShowTooltips = false;
    const QString whole = "Reinforcements by sea";
    // The test means something only if the label really is cut short.
    ASSERT_TRUE(Reach("cutLabel").property("truncated").toBool());
    // The label's own text may be counted already, so the tooltip is recognised by one more: 1
    // would become 2.
    const qsizetype onScreen = VisibleTexts().count(whole);
    for (const bool byTouch : {false, true}) {
        const QPoint label = CentreOf("cutLabel");
        byTouch ? TouchDown(label) : Hover(label);
        Wait(kLongerThanTheTooltipDelay);
        EXPECT_TRUE(IsVisible("tooltip")) << byTouch;
        EXPECT_EQ(VisibleTexts().count(whole), onScreen + 1) << "its tooltip";
        // The finger must be lifted, or the touch would still be down for the steps that follow.
        if (byTouch)
            TouchUp(label);
        StaticClass::HideToolTip();
        Settle();
    }

    Hover("wholeLabel");
    Wait(kLongerThanTheTooltipDelay);
    EXPECT_FALSE(IsVisible("tooltip")) << "a text that fits needs no tooltip";

    // A button's own explanation follows its caption, and a finger held to read them gives no order.
    PlayerSettings::GetInstance().ShowTooltips = true;
    TouchDown(CentreOf("cutButton"));
    Wait(kLongerThanTheTooltipDelay);
    EXPECT_THAT(VisibleTexts(), Contains(whole + "\nLands in a harbour"));
    TouchUp(CentreOf("cutButton"));
    EXPECT_EQ(State("clicks"), 0);
    // An ordinary click still works, so the 0 above is due to the long hold and not to a dead
    // button.
    Click("cutButton");
    EXPECT_EQ(State("clicks"), 1);
}

TEST_F(Controls, TheGameKnowsWhatTheInterfaceTakes)
{
    Type("name", "Kursk 43");
    EXPECT_EQ(TextOf("name"), "Kursk 43");
    EXPECT_TRUE(Input::IsTyping());
    // Clicking elsewhere takes the keyboard from the field, and its keys belong to the game again.
    Click("modal.close");
    EXPECT_FALSE(Input::IsTyping());

    Hover("card");
    EXPECT_TRUE(Input::IsPointerOverInterface());
    // A point outside the controls: the touch counts for the game and moves the pointer away from
    // the card.
    TouchDown({600, 400});
    EXPECT_FALSE(Input::IsPointerOverInterface());
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::PointerPosition(), (Vec2{600, 400}));
    TouchUp({600, 400});
    // After the pinch both fingers are up, and no gesture may be left in progress.
    Pinch({600, 400}, 100, 300);
    EXPECT_FALSE(Input::IsBusy());

    // The modifier alone tells the keypad's plus from the one on the main keys.
    KeyDown(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_TRUE(Input::IsHeld(KeyCode::KeypadPlus));
}

TEST_F(Controls, ConfirmationAndToastsAnswerAndGoWithTheirScene)
{
    int answers = 0;
    StaticClass::ShowConfirmationWindow("Surrender?", [&] { ++answers; });
    Settle();
    // The open confirmation keeps clicks from the controls beneath it, so the count stays 0.
    Click("buy");
    EXPECT_EQ(State("clicks"), 0);
    emit ModelEvents::Get().ToastRequested("Saved");
    Settle();
    // The toast can be closed while the confirmation is still open, and doing so does not answer
    // the question.
    Click("toast.close");
    EXPECT_FALSE(IsVisible("toast"));
    Click("confirmation.yes");
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(IsVisible("confirmation"));

    StaticClass::ShowConfirmationWindow("Surrender?", [] {});
    Settle();
    // Clears the scheduler as a change of scene would; the unanswered window must go too.
    Scheduler::Reset();
    EXPECT_FALSE(IsVisible("confirmation"));
}

TEST_F(Controls, TextsAndFontsFollowTheLanguage)
{
    LocaleFile japanese;
    japanese.texts["btn-no"] = "いいえ";
    PlayerSettings::GetInstance().Language = GameLanguages::JP;
    // The locale is put in place directly with its single text, and TranslateScene then applies it
    // to the controls already shown.
    LocalizationManager::activeLocale = std::make_shared<Locale_Base>(GameLanguages::JP, japanese);
    SceneTranslator::Instance().TranslateScene();
    Settle();
    EXPECT_EQ(TextOf("no"), "いいえ");
    EXPECT_EQ(Reach("no").property("font").value<QFont>().family(), "Noto Sans CJK JP");
}

TEST_F(Controls, AScreenshotIsTwiceTheWindowsSize)
{
    Resize(kPhone);
    StaticClass::MakeScreenshot();
    Settle();
    Settle();
    const QFileInfoList files = QDir(Files::DataPath("Screenshots")).entryInfoList({"Screenshot_*.png"});
    ASSERT_EQ(files.size(), 1);
    const QImage picture(files.first().filePath());
    EXPECT_EQ(picture.size(), kPhone * 2);
    // An empty picture could have the right size too, so the middle must not be black.
    EXPECT_NE(picture.pixel(picture.rect().center()), qRgb(0, 0, 0));
}
