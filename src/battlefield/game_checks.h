#pragma once

#include <QByteArray>
#include <QStringList>

// What is wrong with the running game and its board, a line a fault. Meant for moments when no unit is on its way.
QStringList FindBrokenInvariants();

// Empty when writing the game, reading it back through the door for files and writing it again gives the same bytes;
// else where the two writings part.
QString FindSaveDifference();

// A digest of all that a save would hold, apart from the time played.
QByteArray HashGameState();
