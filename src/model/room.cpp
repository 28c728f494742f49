#include "model/room.h"

Room::Room(QObject* p_parent) : QObject(p_parent)
{
    _current = this;
}

Room::~Room()
{
    if (_current == this)
        _current = nullptr;
}
