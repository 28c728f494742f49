/*
 * Gathers a panel's changes into one queued signal, and gives commands their click and their error
 * toast.
 */
#include "ui/panel.h"

#include "engine/error.h"
#include "model/model_events.h"

void Panel::Announce()
{
    if (std::exchange(_isAnnouncing, true))
        return;
    const auto announce = [this] {
        // Cleared before the signal, so that a change made by one of its receivers queues another
        // announcement.
        _isAnnouncing = false;
        emit Changed();
    };
    // Observed announces before it stores the new value; the queue delays the signal until the
    // value is in place.
    QMetaObject::invokeMethod(this, announce, Qt::QueuedConnection);
}

void Panel::OnShownChanged()
{
    emit ShownChanged();
}

void PlayClick()
{
    emit ModelEvents::Get().UISoundRequested("Click");
}

bool Attempt(const std::function<void()>& p_command)
{
    constexpr float kSecondsToRead = 5;
    try {
        p_command();
        return true;
    } catch (const Error& error) {
        emit ModelEvents::Get().ToastRequested(QString::fromUtf8(error.what()), kSecondsToRead);
        return false;
    }
}
