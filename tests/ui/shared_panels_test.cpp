/*
 * Checks the message and question windows that the scenes share, and the change signals behind
 * them. The fixture registers the main menu with the shared objects as its content and enters it,
 * which is what sets the static instances used by the tests. The last test needs no scene: it
 * watches the signals of a bare row list.
 */
#include "engine/input.h"
#include "engine/scenes.h"
#include "model/player_settings.h"
#include "support/model_test.h"
#include "ui/confirmation.h"
#include "ui/scenes.h"
#include "ui/toasts.h"

#include <QCoreApplication>

namespace {
class SharedPanels : public ModelTest {
protected:
    SharedPanels()
    {
        Scenes::Register(0, SceneNames::kMainMenu, CreateSharedObjects);
        EnterScene(SceneNames::kMainMenu);
    }
};
} // namespace

TEST_F(SharedPanels, ToastsCloseByTimeOnlyWhenBriefOrAllowedTo)
{
    Toasts& toasts = *Toasts::instance;
    // Game time stands still, so the toasts can close only by unscaled time.
    Scheduler::SetTimeScale(0);
    toasts.ShowMessage("hides", 2);
    // The setting counts at the moment a toast is shown: "hides" came before this line and still
    // closes. "brief" closes although the setting is off, because it lasts just one second.
    PlayerSettings::GetInstance().AutomaticallyHidePopups = false;
    toasts.ShowMessage("stays", 2);
    toasts.ShowMessage("brief", 1);
    Scheduler::Tick(0.1);
    EXPECT_EQ(toasts.rows.Count(), 3);
    Scheduler::RunUntil([] { return Scheduler::UnscaledTime() > 5; });
    ASSERT_EQ(toasts.rows.Count(), 1);
    EXPECT_EQ(toasts.rows[0].text, "stays");

    Input::FeedKey(KeyCode::Escape, true);
    Scheduler::Step();
    EXPECT_EQ(toasts.rows.Count(), 0);
}

TEST_F(SharedPanels, OnlyTheNewestQuestionIsAnsweredAndOnlyOnce)
{
    Confirmation& dialog = *Confirmation::instance;
    QString done;
    StaticClass::ShowConfirmationWindow("First?", [&] { done += "first"; });
    // The callback notes whether the dialog is still up while it runs, so the answer has to be
    // carried out before the dialog is hidden.
    StaticClass::ShowConfirmationWindow("Second?", [&] { done += dialog.IsShown() ? "second" : "too late"; });
    EXPECT_EQ(dialog.text(), "Second?");
    dialog.Yes();
    // The question has already been answered, and a second Yes must not run it again.
    dialog.Yes();
    StaticClass::ShowConfirmationWindow("Third?", [&] { done += "third"; });
    dialog.No();
    EXPECT_EQ(done, "second");
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_FALSE(StaticClass::activeConfirmationWindow);
}

TEST_F(SharedPanels, ManyChangesAreAnnouncedOnce)
{
    Confirmation& dialog = *Confirmation::instance;
    int announcements = 0;
    QObject::connect(&dialog, &Panel::Changed, [&] { ++announcements; });
    dialog.text = "a";
    dialog.text = "b";
    QCoreApplication::processEvents();
    // Assigning an equal value is no change. The two assignments before it fell into one pass of
    // the event loop and made one signal.
    dialog.text = "b";
    QCoreApplication::processEvents();
    EXPECT_EQ(announcements, 1);
}

TEST(Rows, ARefreshTouchesOnlyWhatDiffers)
{
    Rows<int> rows;
    rows = {1, 2, 3};
    QStringList news;
    QObject::connect(&rows, &RowModel::dataChanged, [&](auto p_at) { news << QString("change %1").arg(p_at.row()); });
    QObject::connect(&rows, &RowModel::rowsInserted,
                     [&](auto, int p_from, int p_to) { news << QString("add %1-%2").arg(p_from).arg(p_to); });
    QObject::connect(&rows, &RowModel::rowsRemoved,
                     [&](auto, int p_from, int p_to) { news << QString("drop %1-%2").arg(p_from).arg(p_to); });
    // Row 1 goes from 2 to 9 and rows 3 and 4 are new; rows 0 and 2 are equal and stay silent. The
    // first filling is not in the news because nothing was connected yet.
    rows = {1, 9, 3, 4, 5};
    EXPECT_EQ(rows[4], 5);
    rows = {1, 9};
    EXPECT_EQ(news.join(", "), "change 1, add 3-4, drop 2-4");
}
