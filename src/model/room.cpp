/*
 * Sets the current room, and clears it only when that very room dies.
 */
#include "model/room.h"

Room::Room(QObject* p_parent, bool p_isCurrent) : QObject(p_parent)
{
    if (p_isCurrent)
        _current = this;
}

Room::~Room()
{
    if (_current == this)
        _current = nullptr;
}
