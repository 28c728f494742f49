#pragma once

#include <QString>

#include <cstdint>

// Self-play in a realtime room on a real server: one process a member, each the whole game without a window, the
// humans' turns played by the computer's own logic and the computer's sides by the host. After every turn each member
// tells the digest of its game, and the members must agree.
struct RoomPlay {
    QString file;
    int64_t seed = 1;
    int rounds = 1;
    QString server; // HOST:PORT of the turn-exchange server, whose rooms are on the port after it
    int members = 2;
    // Cuts this member's connection now and then; it comes back on its kept seat. -1: nobody's.
    int cutMember = -1;
    // This member's connection drops in its first turn and it never comes back: the room keeps its seat for the
    // server's seat time, and then the host plays its side. -1: nobody's; never the host.
    int dropMember = -1;
    // In this round the host leaves for good, and another member hosts; with a member cut, from this round on the
    // moment that member is back, before the host has handed it its game. 0: never.
    int hostLeavesInRound = 0;
    // Checks of the checker, -1 for nobody. After its first turn this member adds one to the money of the side whose
    // turn ended before it tells its digest, and takes it back after: one disagreement. Or it stops playing as the
    // first turn of the last round ends, before it tells it, and the room stalls.
    int skewMember = -1;
    int stallMember = -1;
    // Real seconds in which no member tells a turn before the room counts as stalled. In a room of three, a whole
    // round of "Europe 1939", 29 turns, takes at most 7 s; a member that is cut off waits at most 30 s to try again.
    double stallSeconds = 180;

    // Starts a process for each member and compares what they tell. Prints a line a round, then the totals; answers
    // the exit code.
    int Run() const;
    // What one member plays, in the process that Run started: `--member K --name NAME --dumps FOLDER`.
    int PlayMember(int p_member, const QString& p_name, const QString& p_dumps) const;
};
