#pragma once

#include <QByteArray>
#include <QStringList>

// What is wrong with the running game and its board, a line a fault. Meant for moments when no unit is on its way.
QStringList FindBrokenInvariants();

// A digest of all that a save would hold, apart from the time played.
QByteArray HashGameState();
