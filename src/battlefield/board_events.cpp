/*
 * Keeps the one BoardEvents that all callers share, built on the first call to Get.
 */
#include "battlefield/board_events.h"

BoardEvents& BoardEvents::Get()
{
    static BoardEvents events;
    return events;
}
