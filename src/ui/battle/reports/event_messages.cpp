/*
 * Queues the messages that BoardEvents announces and keeps the panel open until the last one has
 * been closed; an empty text is dropped.
 */
#include "ui/battle/reports/event_messages.h"

#include "battlefield/board_events.h"

void EventMessages::OnCreate()
{
    connect(&BoardEvents::Get(), &BoardEvents::EventMessageShown, this, &EventMessages::ShowEventMessageWindow);
}

void EventMessages::ShowEventMessageWindow(const QString& p_text)
{
    if (p_text.isEmpty())
        return;
    messages = messages() + QStringList{p_text};
    SetShown(true);
}

void EventMessages::CloseFirst()
{
    PlayClick();
    messages = messages().mid(1);
    SetShown(!messages().isEmpty());
}
