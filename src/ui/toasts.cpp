#include "ui/toasts.h"

#include "engine/input.h"
#include "localisation/localization_manager.h"
#include "model/model_events.h"
#include "model/player_settings.h"

namespace {
// So brief a toast is not worth a click, whatever the settings say.
constexpr float kFleetingSeconds = 1;
// A reply that comes sooner is not worth a line that flickers.
constexpr float kNoticedWaitSeconds = 0.5f;
} // namespace

void Toasts::OnCreate()
{
    instance = this;
    connect(&ModelEvents::Get(), &ModelEvents::ToastRequested, this, &Toasts::ShowMessage);
    connect(&ModelEvents::Get(), &ModelEvents::ServerWaitChanged, this, &Toasts::ShowWait);
}

void Toasts::ShowWait(bool p_isWaiting)
{
    const int wait = ++_wait;
    if (!p_isWaiting) {
        progress = QString();
        return;
    }
    Scheduler::After(
        kNoticedWaitSeconds, this,
        [this, wait] {
            if (wait == _wait)
                progress = LocalizationManager::Translate("info-waiting for server");
        },
        Clock::Unscaled);
}

void Toasts::OnFrame()
{
    if (Input::IsHeld(KeyCode::Escape))
        rows.Clear();
}

int Toasts::ShowMessage(const QString& p_text, float p_timeOverride)
{
    const int id = ++_lastId;
    rows.Insert(0, {id, p_text});
    // In real time, so that toasts do not pile up over a paused game.
    if (p_timeOverride <= kFleetingSeconds || PlayerSettings::GetInstance().AutomaticallyHidePopups)
        Scheduler::After(
            p_timeOverride, this, [this, id] { CloseMessageBox(id); }, Clock::Unscaled);
    return id;
}

void Toasts::CloseMessageBox(int p_id)
{
    const auto toast = std::ranges::find(rows, p_id, &ToastRow::id);
    if (toast != rows.end())
        rows.Remove(int(toast - rows.begin()));
}
