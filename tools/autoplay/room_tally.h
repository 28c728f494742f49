#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <map>
#include <vector>

// What the members of a self-play room tell, turn by turn: the digest each gave after each turn, the rounds that every
// member still playing has passed, and where the room stood when it went silent.
class RoomTally {
public:
    struct Turn {
        QString key;
        int round = 0;
        std::map<int, QString> hashes; // by member
        bool IsDisagreed() const;
    };

    explicit RoomTally(int p_members);

    // `{"member","turn","round","hash"}`.
    void HearTurn(int p_member, const QJsonObject& p_line);
    // It has finished or left, or its process has ended: it holds back no round.
    void SetDone(int p_member);
    // `{"round","turns","members","disagreements"}` of each round that every member still playing has passed, once
    // each and in order; at the end, of every round not yet taken.
    QList<QJsonObject> TakeRounds(bool p_isEnd = false);

    // In the order they were first told.
    const std::vector<Turn>& Turns() const { return _turns; }
    int CountRounds() const { return int(_rounds.size()); }
    int CountDisagreements() const;
    // `{"turn","not_told_by"}`: the last turn told, and the members still playing that had not told it.
    QJsonObject Stall() const;

private:
    QJsonObject RoundLine(int p_round) const;

    std::vector<Turn> _turns;
    // Every round told, and whether its line has been taken.
    std::map<int, bool> _rounds;
    // By member: the latest round that it told, and whether it is done.
    std::vector<int> _latestRound;
    std::vector<bool> _isDone;
};
