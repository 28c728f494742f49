/*
 * Holds the one shared instance, built on first use.
 */
#include "ai/ai_events.h"

AIEvents& AIEvents::Get()
{
    static AIEvents events;
    return events;
}
