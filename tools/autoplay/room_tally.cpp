/*
 * Gathers the digests that members report into turns and rounds, and draws round lines,
 * disagreement counts and the stall report from them. HearTurn feeds the shared tables, SetDone
 * takes a member out of the reckoning, and TakeRounds releases a round once no member still
 * playing is at or before it. Turns stay in the order first heard, which is how Stall finds the
 * last one.
 */
#include "autoplay/room_tally.h"

#include <QJsonArray>

#include <algorithm>
#include <limits>
#include <set>

namespace {

// Of a member that has told no turn yet.
constexpr int kNoRound = std::numeric_limits<int>::min();

} // namespace

bool RoomTally::Turn::IsDisagreed() const
{
    // Digests A, A and B make two distinct values, a disagreement; a turn that only one member has
    // told never counts as one.
    std::set<QString> distinct;
    for (const auto& [member, hash] : hashes)
        distinct.insert(hash);
    return distinct.size() > 1;
}

RoomTally::RoomTally(int p_members) : _latestRound(size_t(p_members), kNoRound), _isDone(size_t(p_members), false) {}

void RoomTally::HearTurn(int p_member, const QJsonObject& p_line)
{
    const QString key = p_line.value("turn").toString();
    auto found = std::ranges::find(_turns, key, &Turn::key);
    if (found == _turns.end())
        found = _turns.insert(_turns.end(), {.key = key, .round = p_line.value("round").toInt(), .hashes = {}});
    found->hashes[p_member] = p_line.value("hash").toString();
    // A round already known keeps its flag, so a late digest does not make its line come out
    // twice.
    _rounds.try_emplace(found->round, false);
    int& latest = _latestRound[size_t(p_member)];
    latest = std::max(latest, found->round);
}

void RoomTally::SetDone(int p_member)
{
    _isDone[size_t(p_member)] = true;
}

QList<QJsonObject> RoomTally::TakeRounds(bool p_isEnd)
{
    // A member tells its turns in order, so one that has told a later round has told all it will of this one.
    int passed = std::numeric_limits<int>::max();
    // With latest rounds 3 and 4, rounds below 3 are released. A member that has told nothing
    // holds back everything; once all are done, nothing is held back.
    for (size_t member = 0; member < _isDone.size(); ++member)
        if (!_isDone[member])
            passed = std::min(passed, _latestRound[member]);
    QList<QJsonObject> lines;
    for (auto& [round, isTaken] : _rounds) {
        if (!p_isEnd && round >= passed)
            break;
        if (!std::exchange(isTaken, true))
            lines << RoundLine(round);
    }
    return lines;
}

int RoomTally::CountDisagreements() const
{
    return int(std::ranges::count_if(_turns, &Turn::IsDisagreed));
}

QJsonObject RoomTally::Stall() const
{
    QJsonArray silent;
    for (size_t member = 0; member < _isDone.size(); ++member)
        if (!_isDone[member] && (_turns.empty() || !_turns.back().hashes.contains(int(member))))
            silent.append(int(member));
    return {{"turn", _turns.empty() ? QString() : _turns.back().key}, {"not_told_by", silent}};
}

QJsonObject RoomTally::RoundLine(int p_round) const
{
    int played = 0, told = 0, disagreements = 0;
    for (const Turn& turn : _turns) {
        if (turn.round != p_round)
            continue;
        ++played;
        // The fullest turn of the round gives the number of members.
        told = std::max(told, int(turn.hashes.size()));
        disagreements += turn.IsDisagreed();
    }
    return {{"round", p_round}, {"turns", played}, {"members", told}, {"disagreements", disagreements}};
}
