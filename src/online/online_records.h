#pragma once

#include "engine/containers.h"

#include <QByteArray>
#include <QString>

#include <vector>

// One game of the server's list. Every field is text, as the server sends it.
struct OnlineGame {
    QString mapID, mapName, mapYear, mapSize, mapNation, userHost, userJoin, userWin, userLost, userTurn, status,
        created_on, last_turn, start, end, totalTurns;
};

// One user of the server's list.
struct OnlineUser {
    QString username, platform, created_on, last_login;
    int32_t matchWon = 0;
    int32_t matchLost = 0;
    float ratio = 0;
};

// The server's lists: a JSON object whose members, in their order, are the records keyed by id or name. Members are
// matched to fields without regard to case; a number given for a text, or a numeric text for a number, is converted.
// Throws Error when the reply is not such an object.
std::vector<std::pair<QString, OnlineGame>> ReadOnlineGames(const QByteArray& p_json);
std::vector<std::pair<QString, OnlineUser>> ReadOnlineUsers(const QByteArray& p_json);
