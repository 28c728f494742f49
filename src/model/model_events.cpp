/*
 * Keeps one ModelEvents for the whole program, built on first use.
 */
#include "model/model_events.h"

ModelEvents& ModelEvents::Get()
{
    static ModelEvents events;
    return events;
}
