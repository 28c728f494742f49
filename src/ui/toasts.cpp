#include "ui/toasts.h"

#include "engine/input.h"
#include "model/model_events.h"
#include "model/player_settings.h"

namespace {
// So brief a toast is not worth a click, whatever the settings say.
constexpr float kFleetingSeconds = 1;
} // namespace

void Toasts::OnCreate()
{
    instance = this;
    connect(&ModelEvents::Get(), &ModelEvents::ToastRequested, this, &Toasts::ShowMessage);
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
