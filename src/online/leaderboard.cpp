/*
 * Works out each user's wins, losses and ratio from the archived games and orders the leaderboard.
 * CalculateAndOrderUsersRatio fills _users in the order of the day; OrganizeLeaderboard later
 * sorts that same list again by the column pressed and redraws the slots. The sorts are stable, so
 * users who tie keep the order they had before.
 */
#include "model/helpers.h"
#include "online/multiplayer_menu.h"

#include <QDate>

namespace {
constexpr int kRatioDigits = 2;

using Entry = std::pair<QString, OnlineUser>;

// The column buttons of the leaderboard, and how each orders the users.
const std::vector<std::pair<QString, std::function<bool(const OnlineUser&, const OnlineUser&)>>>& Columns()
{
    // Each entry pairs the key that a button sends with an ascending "less than"; the descending
    // order is made from it by the caller. The table is built once, on the first call.
    static const std::vector<std::pair<QString, std::function<bool(const OnlineUser&, const OnlineUser&)>>> columns = {
        {"won", [](const OnlineUser& p_a, const OnlineUser& p_b) { return p_a.matchWon < p_b.matchWon; }},
        {"lost", [](const OnlineUser& p_a, const OnlineUser& p_b) { return p_a.matchLost < p_b.matchLost; }},
        {"ratio", [](const OnlineUser& p_a, const OnlineUser& p_b) { return p_a.ratio < p_b.ratio; }},
        {"username", [](const OnlineUser& p_a,
                        const OnlineUser& p_b) { return p_a.username.localeAwareCompare(p_b.username) < 0; }},
        {"platform", [](const OnlineUser& p_a,
                        const OnlineUser& p_b) { return p_a.platform.localeAwareCompare(p_b.platform) < 0; }},
        {"last login", [](const OnlineUser& p_a,
                          const OnlineUser& p_b) { return p_a.last_login.localeAwareCompare(p_b.last_login) < 0; }},
        {"join date", [](const OnlineUser& p_a,
                         const OnlineUser& p_b) { return p_a.created_on.localeAwareCompare(p_b.created_on) < 0; }},
    };
    return columns;
}
} // namespace

void MultiplayerMenu::CalculateAndOrderUsersRatio(std::vector<Entry> p_users, QDate p_today)
{
    for (auto& [name, user] : p_users) {
        for (const auto& [id, game] : _games) {
            // A game with any other status adds to neither count.
            if (game.status != "archived")
                continue;
            if (game.userWin == user.username)
                ++user.matchWon;
            if (game.userLost == user.username)
                ++user.matchLost;
        }
        // Without a defeat there is nothing to divide by, so the wins themselves are the ratio: 3
        // wins and no loss give 3, while 5 wins and 3 losses give 1.666, cut to two digits.
        user.ratio = user.matchLost == 0
                         ? float(user.matchWon)
                         : StaticClass::Truncate(float(user.matchWon) / float(user.matchLost), kRatioDigits);
    }
    // Friday is the loser's day: the most defeats come first.
    if (p_today.dayOfWeek() == Qt::Friday) {
        std::ranges::stable_sort(p_users, std::greater{},
                                 [](const Entry& p_entry) { return p_entry.second.matchLost; });
        isLoserDayShown = true;
    } else {
        std::ranges::stable_sort(p_users, std::greater{}, [](const Entry& p_entry) { return p_entry.second.matchWon; });
    }
    _users = std::move(p_users);
}

void MultiplayerMenu::OrganizeLeaderboard(const QString& p_key)
{
    PlayClick();
    // A key that is not in the table leaves the order alone, though the direction still turns and
    // the slots are redrawn.
    const auto column = std::ranges::find(Columns(), p_key, [](const auto& p_column) { return p_column.first; });
    if (column != Columns().end()) {
        const auto& less = column->second;
        std::ranges::stable_sort(_users, [&](const Entry& p_a, const Entry& p_b) {
            // Descending swaps the arguments instead of negating the result. A negated "less"
            // would be true both ways for equal users, which breaks the strict ordering that
            // stable_sort requires.
            return _ascending ? less(p_a.second, p_b.second) : less(p_b.second, p_a.second);
        });
    }
    // One direction serves all columns, so the next press runs the other way even on a different
    // column.
    _ascending = !_ascending;
    GenerateAllSlotsUI();
}
