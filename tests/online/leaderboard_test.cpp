/*
 * Feeds made-up player lists to the multiplayer menu and checks the ratios it works out, the order
 * it sorts by and the rows it shows. No server takes part: User builds an entry,
 * CalculateAndOrderUsersRatio takes the list with an optional date, and Order reads back the
 * sorted names. The rows in leaderboard are read only after the filter is set to players and
 * OrganizeLeaderboard has run. The sort direction carries over from one call to the next, so the
 * order of calls within a test matters.
 */
#include "engine/scenes.h"
#include "model/player_settings.h"
#include "online/multiplayer_menu.h"
#include "support/model_test.h"

#include <QDate>

namespace {

class Leaderboard : public ModelTest {
protected:
    Leaderboard() { menu = Scenes::Create<MultiplayerMenu>(); }

    static std::pair<QString, OnlineUser> User(const QString& p_name, int p_won, int p_lost,
                                               const QString& p_platform = "Android")
    {
        OnlineUser user;
        user.username = p_name;
        user.platform = p_platform;
        user.matchWon = p_won;
        user.matchLost = p_lost;
        return {p_name, user};
    }

    // Reads the sorted list itself and not the visible rows, so players whom the table hides are
    // in the result too.
    QStringList Order() const
    {
        QStringList names;
        for (const auto& [name, user] : menu->Users())
            names << name;
        return names;
    }

    MultiplayerMenu* menu = nullptr;
};

TEST_F(Leaderboard, RatiosAreTruncatedQuotientsOfSinglePrecision)
{
    // 29 / 100 as a float lies just below 0.29, so cutting after two decimals gives 0.28 where
    // rounding would give 0.29. Without defeats the wins stand as the ratio, 3 for 3 / 0, and 0 /
    // 0 gives 0.
    const struct {
        int won, lost;
        float ratio;
    } cases[] = {{2, 3, 0.66f}, {1, 3, 0.33f}, {3, 0, 3}, {29, 100, 0.28f}, {58, 100, 0.57f}, {0, 0, 0}};
    for (const auto& c : cases) {
        menu->CalculateAndOrderUsersRatio({User("a", c.won, c.lost)});
        EXPECT_FLOAT_EQ(menu->Users().front().second.ratio, c.ratio) << c.won << '/' << c.lost;
    }
}

TEST_F(Leaderboard, OneDirectionServesEveryColumnAndHiddenUsersStillSort)
{
    const QDate thursday(2026, 12, 31);
    menu->CalculateAndOrderUsersRatio(
        {User("few", 1, 5), User("many", 9, 1), User("pc", 5, 2, "PC"), User("idle", 0, 0)}, thursday);
    EXPECT_EQ(Order(), QStringList({"many", "pc", "few", "idle"}));
    menu->gameFilter = QString("players");
    // The click on won sorts falling, 9, 5, 1, 0, and the one on lost rising, 0, 1, 2, 5. The
    // unknown column leaves the list alone but still turns the direction, so the last click sorts
    // rising again.
    menu->OrganizeLeaderboard("won");
    EXPECT_EQ(Order(), QStringList({"many", "pc", "few", "idle"}));
    menu->OrganizeLeaderboard("lost");
    EXPECT_EQ(Order(), QStringList({"idle", "many", "pc", "few"})) << "the first click turned the direction";
    menu->OrganizeLeaderboard("nothing");
    EXPECT_EQ(Order(), QStringList({"idle", "many", "pc", "few"}));
    menu->OrganizeLeaderboard("lost");
    EXPECT_EQ(Order(), QStringList({"idle", "many", "pc", "few"})) << "an unknown column only turned it back";
    // Neither the computer's platform nor a player without results gets a row.
    ASSERT_EQ(menu->leaderboard.Count(), 2);
    EXPECT_EQ(menu->leaderboard[0].username, "many");
}

// Friday is the loser's day; on the day after, the order is by wins again, and the day's label stays.
TEST_F(Leaderboard, OnAFridayTheMostDefeatsComeFirst)
{
    const QDate friday(2027, 1, 1);
    ASSERT_EQ(friday.dayOfWeek(), Qt::Friday);
    // few and even both have 5 defeats and come in this order, which lets the Friday check show
    // that ties are not reordered.
    const std::vector<std::pair<QString, OnlineUser>> users = {User("few", 1, 5), User("many", 9, 1),
                                                               User("even", 4, 5)};
    menu->CalculateAndOrderUsersRatio(users, friday.addDays(-1));
    EXPECT_EQ(Order(), QStringList({"many", "even", "few"}));
    EXPECT_FALSE(menu->isLoserDayShown());
    menu->CalculateAndOrderUsersRatio(users, friday);
    EXPECT_EQ(Order(), QStringList({"few", "even", "many"})) << "equal defeats keep the order of the reply";
    EXPECT_TRUE(menu->isLoserDayShown());
    menu->CalculateAndOrderUsersRatio(users, friday.addDays(1));
    EXPECT_EQ(Order(), QStringList({"many", "even", "few"}));
    EXPECT_TRUE(menu->isLoserDayShown());
}

TEST_F(Leaderboard, DatesAreWrittenAsTheChosenLanguageWritesThem)
{
    auto user = User("dated", 1, 0);
    // Noon, so that no time zone of the device moves the day.
    user.second.created_on = "2026-03-04T12:00:00Z";
    user.second.last_login = "not a date";
    // Day and month differ, so a pattern that swapped them would show.
    const struct {
        GameLanguages language;
        const char* joined;
    } cases[] = {{GameLanguages::EN, "3/4/26"}, {GameLanguages::DE, "04.03.26"}, {GameLanguages::FR, "04/03/2026"}};
    for (const auto& c : cases) {
        PlayerSettings::GetInstance().Language = c.language;
        menu->CalculateAndOrderUsersRatio({user});
        menu->gameFilter = QString("players");
        menu->OrganizeLeaderboard("won");
        ASSERT_EQ(menu->leaderboard.Count(), 1);
        EXPECT_EQ(menu->leaderboard[0].joinDate, c.joined);
        EXPECT_EQ(menu->leaderboard[0].lastLogin, "not a date") << "what is no date is shown as it came";
    }
}

} // namespace
